/*
 * Builds a test set by running the teacher's project and writing down what it does as the expected
 * values. parseConstantCombinations expands a text such as "A=1,3 B=0..15" into one case for each
 * combination of values, and the two smaller parsers read the stop condition and the check mode.
 * makeTestSet then runs the cases in turn and adds to each its checks and, with a stop condition,
 * the step it stopped at. A bad text or a case that does not settle gives a Failure, not a partial
 * set.
 */
#include "tools/runner/make_tests.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <sstream>

#include "model/message_text.h"
#include "model/test_case_run.h"
#include "tools/runner/run_session.h"

namespace {

constexpr int kMaxCombinations = 65536;  // every value of all four constants

// from_chars skips no blanks and stops at the first character it cannot use, so the end it reports
// must be the end of the text: 7 passes, while 7x, 16, -1 and an empty text do not.
std::optional<int> constantValue(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 15) return std::nullopt;
    return v;
}

Failure badValues(const std::string& item) {
    return Failure{message(RV_TEXT("rovelan-run",
                                   "--constants: «%1» — ожидалось ИМЯ=значения, имя A, B, C или CT2, значения — число "
                                   "от 0 до 15, список через запятую, диапазон 0..15 или all"),
                           escapeControlBytes(item))};
}

// "3", "1,3,5", "0..15", "all", and lists of ranges.
std::optional<std::vector<int>> constantValues(std::string_view text) {
    std::vector<int> values;
    if (text == "all") text = "0..15";
    // 1,3..5 gives 1, 3, 4, 5. A comma at the end leaves an empty item, which constantValue
    // refuses, and a range that runs down, such as 5..3, is refused as well.
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (const std::size_t dots = item.find(".."); dots != std::string_view::npos) {
            const auto low = constantValue(item.substr(0, dots));
            const auto high = constantValue(item.substr(dots + 2));
            if (!low || !high || *low > *high) return std::nullopt;
            for (int v = *low; v <= *high; ++v) values.push_back(v);
        } else if (const auto v = constantValue(item)) {
            values.push_back(*v);
        } else {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

// One constant and the values it takes.
struct Axis {
    int constant = 0;
    std::vector<int> values;
};

Result<std::vector<Axis>> parseAxes(const std::string& text) {
    std::vector<Axis> axes;
    std::istringstream words(text);
    // Words are split at white space, so a list of values cannot hold a blank. An empty text is no
    // failure: it gives no axes.
    for (std::string item; words >> item;) {
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) return badValues(item);
        int k = -1;
        for (int i = 0; i < kConstantCount; ++i)
            if (item.substr(0, eq) == constantName(i)) k = i;
        const auto values = constantValues(std::string_view(item).substr(eq + 1));
        if (k < 0 || !values) return badValues(item);
        // Two axes for one constant would write to the same place in combination, and the name
        // would show one value twice.
        if (std::any_of(axes.begin(), axes.end(), [k](const Axis& a) { return a.constant == k; }))
            return Failure{
                message(RV_TEXT("rovelan-run", "--constants: константа %1 названа дважды"), constantName(k))};
        axes.push_back({k, *values});
    }
    return axes;
}

// Case c of the combinations, the last axis changing fastest.
TestCase combination(const std::vector<Axis>& axes, std::size_t c) {
    TestCase tc;
    // Reads c as a number whose digits are the axes, the last one lowest. With A in {3, 5} and B
    // in {1, 2, 4}, c = 4 gives B index 4 % 3 = 1, so 2, then c = 4 / 3 = 1 and A index 1, so 5:
    // the case A5_B2. Constants without an axis keep the default of TestCase.
    for (std::size_t a = axes.size(); a-- > 0;) {
        tc.constants[static_cast<std::size_t>(axes[a].constant)] = axes[a].values[c % axes[a].values.size()];
        c /= axes[a].values.size();
    }
    for (const Axis& axis : axes)
        tc.name += (tc.name.empty() ? "" : "_") + std::string(constantName(axis.constant)) +
                   std::to_string(tc.constants[static_cast<std::size_t>(axis.constant)]);
    // Without axes the total is 1, and that single case still needs a name.
    if (tc.name.empty()) tc.name = "base";
    return tc;
}

}  // namespace

Result<std::vector<TestCase>> parseConstantCombinations(const std::string& text) {
    const Result<std::vector<Axis>> axes = parseAxes(text);
    if (!axes) return axes.failure();
    std::size_t total = 1;
    for (const Axis& axis : *axes) total *= axis.values.size();
    // Four constants with 16 different values each give exactly 65536, which passes; it takes
    // repeated values in a list to go over.
    if (total > kMaxCombinations)
        return Failure{
            message(RV_TEXT("rovelan-run", "--constants: %1 сочетаний, больше чем %2"), total, kMaxCombinations)};
    std::vector<TestCase> cases;
    for (std::size_t c = 0; c < total; ++c) cases.push_back(combination(*axes, c));
    return cases;
}

Result<RegisterStopCondition> parseUntilCondition(const std::string& text) {
    // The same words the test set's "until:" line takes.
    const Result<TestSet> read = parseTestSet("until: " + text + "\npulses: 1\ncase a:\n");
    // The failure of parseTestSet would speak of a test set the user never wrote, so it is
    // replaced by one that names the option.
    if (!read)
        return Failure{message(RV_TEXT("rovelan-run", "--until: «%1» — ожидалось РЕГИСТР=значение, например CT2=0"),
                               escapeControlBytes(text))};
    return read->until;
}

Result<CheckMode> parseCheckMode(const std::string& text) {
    if (text == "steps") return CheckMode::Steps;
    if (text == "end") return CheckMode::End;
    return Failure{
        message(RV_TEXT("rovelan-run", "--check: «%1» — ожидалось steps или end"), escapeControlBytes(text))};
}

Result<TestSet> makeTestSet(const ProjectState& reference, std::vector<TestCase> cases,
                            const MakeTestsOptions& options) {
    TestSet set;
    set.pulses = options.pulses;
    set.until = options.until;
    // The cases run on a copy because reference must stay as loaded; the copy and its runner serve
    // all the cases.
    auto copy = std::make_unique<ProjectState>(reference);
    CaseRunner runner(*copy);
    for (TestCase& tc : cases) {
        std::vector<Observation> seen;
        // The step number is dropped, and the position in seen stands for it below. That holds as
        // long as the runner reports the steps in order from the reset.
        const CaseResult ran = runner.run(set, tc, [&](long long, const Observation& o) { seen.push_back(o); });
        if (ran.verdict == CaseVerdict::NotSettled) {
            // Built just to have unstableElementList word the elements.
            SettleReport report{false, ran.unstableElements};
            return Failure{message(RV_TEXT("rovelan-run", "эталон не установился в случае %1 на шаге %2 (меняются %3)"),
                                   tc.name, ran.unsettledStep, unstableElementList(report))};
        }
        // A register the project does not hold has no value to expect, so it becomes a don't-care
        // and not a check for kAbsent.
        auto checkOf = [](long long step, const Observation& o) {
            StepCheck check;
            check.step = step;
            for (std::size_t i = 0; i < o.values.size(); ++i)
                check.expected[i] = o.values[i] == kAbsent ? kDontCare : o.values[i];
            return check;
        };
        // Steps gives one check for each observation; otherwise a single check at kEndStep takes
        // the last one, so the run must have reported at least one.
        if (options.check == CheckMode::Steps)
            for (std::size_t n = 0; n < seen.size(); ++n)
                tc.checks.push_back(checkOf(static_cast<long long>(n), seen[n]));
        else
            tc.checks.push_back(checkOf(kEndStep, seen.back()));
        if (options.until.enabled) tc.stops = ran.lastStep;
    }
    // tc refers into cases, so they move into the set after the loop.
    set.cases = std::move(cases);
    return set;
}

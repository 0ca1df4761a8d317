#pragma once
// A test set: the cases a project is checked on, each with the constants it starts from and
// what must hold at chosen steps or at the end, and the rules a submission must keep. Kept as
// a UTF-8 text file (*.rvt) that people read, write and diff:
//
//     # a comment
//     title: Умножение 4 × 4
//     pulses: 40              # with "until": the most pulses a case may take
//     until: CT2 = 0          # a case ends after the pulse that makes it true
//     automaton: moore        # rules: the automaton type,
//     allow: И, ИЛИ, Триггер  # the element types allowed,
//     max-elements: 40        # at most so many elements
//
//     case A3_B5: A=3 B=5 weight=2
//       at 0: RGA=0 RGB=0 RGC=0 CT2=0 TP=0 fires=none
//       at 1: RGA=3 RGC=X fires=y1+y4
//       end: RGC=15, TP=0
//       stops: 17
//
// A value is checked only where a line names it; X names it as "anything". `fires` lists the
// micro-operations that fire and says that the other ones must not; a later yK=X on the same
// line lets one of them be anything. Later entries of a line override earlier ones.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/observation.h"
#include "model/result.h"
#include "model/stop_condition.h"

constexpr int kDontCare = -1;       // X: any value passes
constexpr long long kEndStep = -1;  // a check of the step the case ends at
constexpr int kConstantCount = 4;   // A, B, C, CT2: the constants of RGA, RGB, RGC and CT2
constexpr int kConstantUnset = -1;  // the case keeps the project's constant
constexpr long long kMaxTestPulses = 1000000;
constexpr std::size_t kMaxTestSetFileSize = 64u << 20;

// "A", "B", "C", "CT2".
std::string_view constantName(int index);

// The values one step must show: every entry of `expected` not kDontCare.
struct StepCheck {
    long long step = 0;  // 0 the reset, n the n-th pulse, kEndStep the last step run
    std::array<int, kGradedValues> expected{};

    StepCheck() { expected.fill(kDontCare); }
    bool operator==(const StepCheck&) const = default;
};

struct TestCase {
    std::string name;  // UTF-8, one word
    std::array<int, kConstantCount> constants{kConstantUnset, kConstantUnset, kConstantUnset, kConstantUnset};
    int weight = 1;
    std::vector<StepCheck> checks;  // ordered by step, the end's check last
    long long stops = -1;           // the step the case must end at, -1 when it may end anywhere
    int line = 0;                   // where the case begins in its file, 0 for a made one

    bool operator==(const TestCase& other) const {
        return name == other.name && constants == other.constants && weight == other.weight && checks == other.checks &&
               stops == other.stops;
    }
};

// Checked before any case runs; each broken one is a verdict of its own.
struct TestRules {
    std::optional<std::uint8_t> automaton;  // kAutomatonMoore or kAutomatonMealy
    std::vector<std::string> allowedTypes;  // UTF-8 element type names; empty: any type
    std::optional<int> maxElements;

    bool operator==(const TestRules&) const = default;
};

struct TestSet {
    std::string title;
    long long pulses = 0;
    RegisterStopCondition until;  // enabled: a case ends when it becomes true, pulses is then the maximum
    TestRules rules;
    std::vector<TestCase> cases;

    bool weighted() const;
    bool operator==(const TestSet&) const = default;
};

// "A=3 B=5": the constants a case sets, as the file and the reports write them.
std::string caseConstantsText(const TestCase& c);

// A refused text names the line and the column (counted in characters from 1) and what was
// expected there.
Result<TestSet> parseTestSet(std::string_view utf8);
std::string writeTestSet(const TestSet& set);
Result<TestSet> readTestSetFile(const std::filesystem::path& file);

/*
 * Turns the words of the command line into a RunOptions, or into the first failure met.
 * parseRunOptions walks the words with readArgument, which splits "--name=value", finds the field
 * in one of two tables or handles the name itself, and steps over a value taken from the next
 * word. Only when all words are read does checkCombination judge the finished options, so their
 * order does not matter to it. It settles --graph first, then the test set modes, then grading,
 * then a plain run. A field still holding its default counts there as an option not given.
 */
#include "tools/runner/run_options.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "model/message_text.h"

// One message, so --help translates and prints the whole text as a unit. The defaults, allowed
// combinations and exit codes it describes are set elsewhere: in RunOptions, in the checks below
// and in the kExit constants of runner_main.cpp. A change there needs one here too.
const MessageTemplate kRunUsage =
    RV_TEXT("rovelan-run",
            "Использование: rovelan-run [--library ФАЙЛ] [--clocks N] [--per-delay] [--quiet] [--vcd ФАЙЛ] [--save "
            "ФАЙЛ] ПРОЕКТ.kfq\n"
            "  или:  rovelan-run --grade ЭТАЛОН.kfq --clocks N [--library ФАЙЛ] [--bom] [--all] [--report КАТАЛОГ] "
            "РАБОТА.kfq...\n"
            "  или:  rovelan-run --grade НАБОР.rvt [--jobs N] [--report КАТАЛОГ] РАБОТА.kfq...\n"
            "  или:  rovelan-run --make-tests ЭТАЛОН.kfq --clocks N [--constants \"A=0..15 B=all\"] [--until CT2=0] "
            "[--check steps|end] -o НАБОР.rvt\n"
            "  или:  rovelan-run --test НАБОР.rvt [--json] [--jobs N] ПРОЕКТ.kfq...\n"
            "  или:  rovelan-run --graph [--library ФАЙЛ] [-o ФАЙЛ.svg|.dot|.json] ПРОЕКТ.kfq\n"
            "\n"
            "Загружает библиотеку элементов и проект, выполняет сброс автомата и N тактов (по умолчанию 0)\n"
            "и печатает после сброса и после каждого такта одну строку JSON: регистры, значения всех\n"
            "связей, состояния элементов и признак установившейся схемы. Без --library библиотека\n"
            "ищется так же, как её ищет программа: elements.lib в текущем каталоге, рядом с проектом\n"
            "(при проверке - рядом с эталоном), библиотека пользователя; если это не файл текущего\n"
            "каталога, он называется в стандартном потоке ошибок.\n"
            "\n"
            "  --library ФАЙЛ  файл библиотеки элементов\n"
            "  --clocks N      число тактов после сброса\n"
            "  --per-delay     отсчёт диаграмм на каждой итерации (с точностью до задержки на элементе)\n"
            "  --quiet         печатать только последнюю строку\n"
            "  --vcd ФАЙЛ      записать отсчёты временных диаграмм в формате VCD\n"
            "  --save ФАЙЛ     сохранить проект после прогона\n"
            "  --grade ЭТАЛОН  сравнить каждую работу с эталоном после сброса и каждого из N тактов\n"
            "                  (--clocks N, N >= 1): регистры и то, какие из микроопераций y1..y24\n"
            "                  срабатывают; вывод CSV со строкой заголовка\n"
            "                  file,verdict,step,what,expected,actual,graph и строкой на работу: file - файл,\n"
            "                  verdict - итог (match, diverged, refused, not-settled), step - шаг (reset\n"
            "                  или номер такта), what - что различается, expected - у эталона, actual -\n"
            "                  у работы, graph - чем различаются графы автоматов (при diverged);\n"
            "                  значение регистра - байт после шага, выше разряда 3 в нём перенос\n"
            "                  (24 у RGA - это 8 и перенос)\n"
            "  --bom           с --grade: начать CSV с метки порядка байтов UTF-8 (для табличных программ)\n"
            "  --all           с --grade: перечислить все различия на всех шагах, а не только первое\n"
            "  --report КАТАЛОГ\n"
            "                  с --grade: записать ещё и отчёт для просмотра в браузере (index.html и\n"
            "                  страница каждой несовпавшей работы); каталог должен быть новым, пустым\n"
            "                  или прежним отчётом, который тогда заменяется целиком\n"
            "  --grade НАБОР.rvt\n"
            "                  проверить каждую работу на всех случаях набора тестов; в CSV ещё столбцы\n"
            "                  case (первый непройденный случай и его константы), passed и total (и score,\n"
            "                  если у случаев есть веса); итог rule - нарушено правило набора\n"
            "  --constants СОЧЕТАНИЯ\n"
            "                  с --make-tests или с --grade ЭТАЛОН.kfq: константы случаев, например\n"
            "                  \"A=0..15 B=1,3,5 CT2=all\" (каждое сочетание - отдельный случай)\n"
            "  --make-tests ЭТАЛОН\n"
            "                  выполнить эталон во всех сочетаниях констант и записать набор тестов в файл -o\n"
            "  --until УСЛОВИЕ с --make-tests: случай кончается, когда выполнится условие (например CT2=0),\n"
            "                  но не позже --clocks тактов\n"
            "  --check steps|end\n"
            "                  с --make-tests: проверять каждый шаг (по умолчанию) или только конец\n"
            "  -o ФАЙЛ         с --make-tests: файл набора тестов; с --graph: файл графа SVG, DOT или JSON\n"
            "                  (по расширению)\n"
            "  --test НАБОР    проверить проекты на наборе тестов: по строке CSV на случай (файл, случай,\n"
            "                  константы, итог passed/failed/not-settled, шаг, что, ожидалось, получено);\n"
            "                  код возврата 0 - все пройдены, 1 - есть непройденные, 2 - отказ\n"
            "  --json          с --test: строки JSON вместо CSV\n"
            "  --jobs N        с --grade и --test: число потоков (по умолчанию по числу ядер); вывод тот же\n"
            "  --graph         граф переходов управляющего автомата: состояния с кодами, переходы с\n"
            "                  условиями, микрооперации; без -o JSON в стандартный вывод\n"
            "  --help          эта справка\n"
            "\n"
            "Код возврата прогона: 0 - успешно; 2 - файл отвергнут, неверный параметр или файл не\n"
            "записан (сообщение в стандартный поток ошибок, в стандартный вывод и в файлы ничего не\n"
            "попадает); 3 - схема не установилась за предельное число итераций.\n"
            "Код возврата проверки (--grade): 0 - все работы проверены, итог каждой в CSV (в том числе\n"
            "refused и not-settled); 2 - отвергнуты эталон или библиотека, неверный параметр или отчёт\n"
            "не записан (CSV не печатается); 3 - схема эталона не установилась, CSV напечатан.\n"
            "Код возврата графа (--graph) - как у прогона; 3 - какой-то такт не установился, граф записан.\n");

const MessageTemplate kRunHelpHint = RV_TEXT("rovelan-run", "справка: rovelan-run --help");

namespace {

// The whole text must be the number: "12" gives 12, "12x" stops short of the end, and "", "+5" and
// " 5" do not parse, since from_chars takes neither a plus nor leading blanks. A value beyond long
// long is nullopt as well; isTooLargeCount tells that case apart.
std::optional<long long> parseCount(const std::string& s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || s.empty() || v < 0) return std::nullopt;
    return v;
}

// Digits that do not fit are a count too large, not a malformed one.
bool isTooLargeCount(const std::string& s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, v);
    // On overflow from_chars still moves p past all the digits, so "99999999999999999999" is too
    // large but the same with an "x" after it is malformed. front() is reached only after an
    // out-of-range result, which an empty text cannot give. A huge negative number is left to the
    // other message.
    return ec == std::errc::result_out_of_range && p == end && s.front() != '-';
}

// One word of the command line: an option's name with the value of "--name=value", or a file.
struct Argument {
    std::string name;
    std::string value;
    // Tells "--vcd=" from a bare "--vcd": value is empty in both, but only the bare form may take
    // the next word.
    bool inlineValue = false;
};

// Only a word starting with "--" is split, and at its first '=': "--constants=A=0..15" gives the
// value "A=0..15", while the file name "a=b.kfq" stays whole. So does "-o=x.svg", which is then
// refused as unknown: -o takes its value from the next word.
Argument splitArgument(const std::string& word) {
    Argument a{word, {}, false};
    if (word.rfind("--", 0) == 0)
        if (const auto eq = word.find('='); eq != std::string::npos)
            a = {word.substr(0, eq), word.substr(eq + 1), true};
    return a;
}

// Options that take a value, and options that are switches (and so take no "=value").
constexpr std::pair<const char*, std::string RunOptions::*> kValueOptions[] = {
    {"--library", &RunOptions::library},  {"--vcd", &RunOptions::vcdFile},
    {"--save", &RunOptions::saveFile},    {"--grade", &RunOptions::gradeReference},
    {"--report", &RunOptions::reportDir}, {"--make-tests", &RunOptions::makeTestsReference},
    {"--test", &RunOptions::testSet},     {"--until", &RunOptions::until},
    {"--check", &RunOptions::check},      {"-o", &RunOptions::output},
    {"--output", &RunOptions::output},
};
// Each entry pairs a name with the member it sets to true. A new switch needs a line here and a
// place in the --graph test of checkCombination, which lists what it refuses one by one.
constexpr std::pair<const char*, bool RunOptions::*> kSwitches[] = {
    {"--per-delay", &RunOptions::perDelay}, {"--quiet", &RunOptions::quiet}, {"--bom", &RunOptions::bom},
    {"--all", &RunOptions::everyStep},      {"--json", &RunOptions::json},   {"--graph", &RunOptions::graph},
};

// --clocks and --jobs from their text.
Status readCount(const std::string& name, const std::string& n, RunOptions& o) {
    const auto count = parseCount(n);
    if (name == "--jobs") {
        // The upper limit keeps the cast to int in range. Refusing 0 leaves jobs == 0 free to mean
        // that the option was not given, which the combination checks rely on.
        if (!count || *count < 1 || *count > 1024)
            return Failure{message(RV_TEXT("rovelan-run", "--jobs: «%1» — ожидалось число потоков от 1 до 1024"),
                                   escapeControlBytes(n))};
        o.jobs = static_cast<int>(*count);
        return {};
    }
    // Overflow and malformed text both come back as nullopt, so overflow is asked about first:
    // 9223372036854775808, one above the limit, would otherwise be reported as not being a
    // non-negative integer.
    if (!count && isTooLargeCount(n))
        return Failure{message(RV_TEXT("rovelan-run", "--clocks: «%1» больше наибольшего числа тактов (%2)"),
                               escapeControlBytes(n), std::numeric_limits<long long>::max())};
    if (!count)
        return Failure{message(RV_TEXT("rovelan-run", "--clocks: «%1» не является неотрицательным целым числом"),
                               escapeControlBytes(n))};
    // Zero passes here, since a plain run may consist of the reset alone; the modes that need at
    // least one clock refuse it in their own checks.
    o.clocks = *count;
    return {};
}

// --constants may be given empty: one case keeping the project's constants.
Status readConstants(const std::vector<std::string>& args, std::size_t& i, const Argument& arg, RunOptions& o,
                     const Failure& missing) {
    // Only a missing word is a failure here; an empty one is accepted, unlike in takeValue.
    if (!arg.inlineValue && i + 1 >= args.size()) return missing;
    o.constants = arg.inlineValue ? arg.value : args[++i];
    // An empty constants string cannot show whether the option was given, so the checks and the
    // choice of mode in runnerMain go by this flag.
    o.constantsGiven = true;
    return {};
}

// Reads the word at `i` into `o`, and the value after it when it takes one (`i` then moves on).
Status readArgument(const std::vector<std::string>& args, std::size_t& i, RunOptions& o) {
    const Argument arg = splitArgument(args[i]);
    // Serves every option with a value except --constants; false means there was no next word or
    // the value was empty. The next word is taken whatever it begins with, so "--clocks -5"
    // reaches readCount and is refused there as a bad count, not here as a missing value.
    auto takeValue = [&](std::string& into) -> bool {
        if (arg.inlineValue) {
            into = arg.value;
        } else {
            if (i + 1 >= args.size()) return false;
            // Advancing the caller's index keeps parseRunOptions from reading the value again as
            // an option or a project.
            into = args[++i];
        }
        // An empty string in RunOptions means the option was not given, so "--vcd=" has to fail
        // here; let through, it would be silently ignored.
        return !into.empty();
    };
    const Failure missing{message(RV_TEXT("rovelan-run", "после %1 нужно значение"), escapeControlBytes(arg.name))};

    if (arg.name == "--help" || arg.name == "-h") {
        // Reading goes on after this, so an unknown option elsewhere on the line is still refused
        // even next to --help.
        o.help = true;
        return {};
    }
    // A repeated option overwrites its field, so the last one wins; -o and --output share a field
    // and override each other in the same way.
    for (const auto& [name, field] : kValueOptions)
        if (arg.name == name) return takeValue(o.*field) ? Status{} : missing;
    // A switch written with a value, such as "--quiet=1", skips this table and ends at the unknown
    // option failure below.
    if (!arg.inlineValue)
        for (const auto& [name, field] : kSwitches)
            if (arg.name == name) {
                o.*field = true;
                return {};
            }
    // Kept out of kValueOptions because takeValue would refuse the empty value that is allowed
    // here.
    if (arg.name == "--constants") return readConstants(args, i, arg, o, missing);
    // Counts are read into a local text first, as the table can point only at string fields.
    if (std::string n; arg.name == "--clocks" || arg.name == "--jobs")
        return takeValue(n) ? readCount(arg.name, n, o) : Status{missing};
    // The index has not moved on any path that gets here, so args[i] is still the whole word, with
    // its "=value" if it had one. A lone "-" is too short for this test and counts as a file name.
    if (arg.name.size() > 1 && arg.name[0] == '-')
        return Failure{message(RV_TEXT("rovelan-run", "неизвестный параметр «%1»"), escapeControlBytes(args[i]))};
    o.projects.push_back(arg.name);
    return {};
}

Status checkMakeTests(const RunOptions& o) {
    // Clocks are needed even with --until, where they bound the length of a case whose condition
    // does not come true.
    if (o.clocks < 1) return Failure{RV_TEXT("rovelan-run", "--make-tests требует --clocks N с N ≥ 1")};
    if (o.output.empty()) return Failure{RV_TEXT("rovelan-run", "--make-tests требует -o ФАЙЛ.rvt")};
    if (!o.projects.empty()) return Failure{RV_TEXT("rovelan-run", "--make-tests не принимает файлов работ")};
    if (o.json || o.jobs) return Failure{RV_TEXT("rovelan-run", "--json и --jobs не относятся к --make-tests")};
    return {};
}

// --test SET and --grade SET.rvt: the set gives the pulses.
Status checkOverTestSet(const RunOptions& o) {
    // An empty testSet here means --grade with a .rvt file, as this function is called for those
    // two modes only.
    if (!o.testSet.empty()) {
        if (o.constantsGiven || o.clocks)
            return Failure{RV_TEXT("rovelan-run", "--constants и --clocks не сочетаются с --test: их задаёт набор")};
        if (o.projects.empty())
            return Failure{RV_TEXT("rovelan-run", "после набора тестов нужен хотя бы один файл проекта")};
        return {};
    }
    // --all is tested here and not in the branch above, because with --test checkTestSetOptions
    // has already refused it.
    if (o.constantsGiven || o.clocks || o.everyStep)
        return Failure{
            RV_TEXT("rovelan-run", "--constants, --clocks и --all не сочетаются с набором тестов: такты задаёт набор")};
    if (o.projects.empty())
        return Failure{RV_TEXT("rovelan-run", "после набора тестов нужен хотя бы один файл работы")};
    return {};
}

// The test sets' modes and options, before the others; nullopt when none of them is asked for.
std::optional<Status> checkTestSetOptions(const RunOptions& o) {
    // A Status returned from this function, even a successful one, is final: checkCombination
    // passes it on and skips its later checks. nullopt leaves a plain run, or --grade with a
    // reference project, to be judged there.
    const bool testModes = !o.makeTestsReference.empty() || !o.testSet.empty();
    // Once testModes holds, either a --grade beside it or both of its own modes together make a
    // clash, so any two of the three are refused.
    if (testModes && (!o.gradeReference.empty() || (!o.makeTestsReference.empty() && !o.testSet.empty())))
        return Failure{RV_TEXT("rovelan-run", "--grade, --make-tests и --test не сочетаются друг с другом")};
    if (testModes &&
        (o.quiet || !o.vcdFile.empty() || !o.saveFile.empty() || o.bom || o.everyStep || !o.reportDir.empty()))
        return Failure{RV_TEXT(
            "rovelan-run", "--quiet, --vcd, --save, --bom, --all и --report не сочетаются с --make-tests и --test")};
    // Has to come before the next check, which refuses -o, --until and --check to every mode left.
    // --graph, the other user of -o, never gets this far.
    if (!o.makeTestsReference.empty()) return checkMakeTests(o);
    // check holds "steps" by default, so writing "--check steps" outright is the same as leaving
    // it out and passes.
    if (!o.output.empty() || !o.until.empty() || o.check != "steps")
        return Failure{RV_TEXT(
            "rovelan-run", "-o относится только к --make-tests и --graph, --until и --check - только к --make-tests")};
    // isTestSetFile is false for an empty name, so without --grade only testSet decides.
    if (!o.testSet.empty() || isTestSetFile(o.gradeReference)) return checkOverTestSet(o);
    if (o.json) return Failure{RV_TEXT("rovelan-run", "--json относится только к --test")};
    if (o.constantsGiven && o.everyStep)
        return Failure{
            RV_TEXT("rovelan-run", "--all не сочетается с --constants: по случаям называется первое различие")};
    // With a reference project these two stay allowed: --constants makes a test set from it, and
    // --jobs spreads the students over threads.
    if (o.gradeReference.empty() && (o.jobs || o.constantsGiven))
        return Failure{RV_TEXT("rovelan-run", "--jobs и --constants относятся к --grade, --make-tests и --test")};
    return std::nullopt;
}

// Which options go together, and how many projects each mode takes.
Status checkCombination(const RunOptions& o) {
    // Comes first because checkTestSetOptions would refuse -o without --make-tests. Everything
    // except --library and -o is listed, so a new option has to be added here to be refused with
    // --graph.
    if (o.graph) {
        if (!o.gradeReference.empty() || !o.makeTestsReference.empty() || !o.testSet.empty() || o.constantsGiven ||
            !o.until.empty() || o.check != "steps" || o.json || o.jobs || o.quiet || o.perDelay || o.clocks != 0 ||
            !o.vcdFile.empty() || !o.saveFile.empty() || o.bom || o.everyStep || !o.reportDir.empty())
            return Failure{RV_TEXT("rovelan-run", "--graph сочетается только с --library и -o")};
        if (o.projects.size() != 1) return Failure{RV_TEXT("rovelan-run", "--graph читает граф одного файла проекта")};
        return {};
    }
    if (std::optional<Status> testSets = checkTestSetOptions(o)) return *testSets;
    // Only grading against a reference project is left here, with or without --constants; a .rvt
    // file was settled above.
    if (!o.gradeReference.empty()) {
        if (o.quiet || !o.vcdFile.empty() || !o.saveFile.empty())
            return Failure{RV_TEXT("rovelan-run", "--quiet, --vcd и --save не сочетаются с --grade")};
        if (o.clocks < 1)
            return Failure{
                RV_TEXT("rovelan-run", "--grade требует --clocks N с N ≥ 1: без тактов сравнивается только сброс")};
        if (o.projects.empty()) return Failure{RV_TEXT("rovelan-run", "после эталона нужен хотя бы один файл работы")};
        return {};
    }
    // From here on only a plain run remains, so grading options are refused and exactly one
    // project is required: run() opens projects.front() and looks at no other.
    if (o.bom) return Failure{RV_TEXT("rovelan-run", "--bom относится только к --grade")};
    if (o.everyStep || !o.reportDir.empty())
        return Failure{RV_TEXT("rovelan-run", "--all и --report относятся только к --grade")};
    if (o.projects.empty()) return Failure{RV_TEXT("rovelan-run", "не указан файл проекта")};
    if (o.projects.size() > 1) return Failure{RV_TEXT("rovelan-run", "указано больше одного файла проекта")};
    return {};
}

}  // namespace

// The length test keeps a bare ".rvt" from counting, and the match is case-sensitive: "a.rvt" is a
// test set, "a.RVT" a reference project. runnerMain picks the mode with this same function, so the
// checks and the dispatch agree.
bool isTestSetFile(const std::string& file) { return file.size() > 4 && file.ends_with(".rvt"); }

Result<RunOptions> parseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (const Status read = readArgument(args, i, o); !read) return read.failure();
    // Help leaves before the combination check, which would refuse a lone --help for naming no
    // project.
    if (o.help) return o;
    if (const Status combined = checkCombination(o); !combined) return combined.failure();
    return o;
}

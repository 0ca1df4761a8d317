#include "tools/runner/run_options.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "model/message_text.h"

const MessageTemplate kRunUsage = RV_TEXT("rovelan-run",
    "Использование: rovelan-run [--library ФАЙЛ] [--clocks N] [--per-delay] [--quiet] [--vcd ФАЙЛ] [--save ФАЙЛ] ПРОЕКТ.kfq\n"
    "  или:  rovelan-run --grade ЭТАЛОН.kfq --clocks N [--library ФАЙЛ] [--bom] [--all] [--report КАТАЛОГ] РАБОТА.kfq...\n"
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
    "                  file,verdict,step,what,expected,actual и строкой на работу: file - файл,\n"
    "                  verdict - итог (match, diverged, refused, not-settled), step - шаг (reset\n"
    "                  или номер такта), what - что различается, expected - у эталона, actual -\n"
    "                  у работы; значение регистра - байт после шага, выше разряда 3 в нём\n"
    "                  перенос (24 у RGA - это 8 и перенос)\n"
    "  --bom           с --grade: начать CSV с метки порядка байтов UTF-8 (для табличных программ)\n"
    "  --all           с --grade: перечислить все различия на всех шагах, а не только первое\n"
    "  --report КАТАЛОГ\n"
    "                  с --grade: записать ещё и отчёт для просмотра в браузере (index.html и\n"
    "                  страница каждой несовпавшей работы); каталог должен быть новым, пустым\n"
    "                  или прежним отчётом, который тогда заменяется целиком\n"
    "  --help          эта справка\n"
    "\n"
    "Код возврата прогона: 0 - успешно; 2 - файл отвергнут, неверный параметр или файл не\n"
    "записан (сообщение в стандартный поток ошибок, в стандартный вывод и в файлы ничего не\n"
    "попадает); 3 - схема не установилась за предельное число итераций.\n"
    "Код возврата проверки (--grade): 0 - все работы проверены, итог каждой в CSV (в том числе\n"
    "refused и not-settled); 2 - отвергнуты эталон или библиотека, неверный параметр или отчёт\n"
    "не записан (CSV не печатается); 3 - схема эталона не установилась, CSV напечатан.\n");

const MessageTemplate kRunHelpHint = RV_TEXT("rovelan-run", "справка: rovelan-run --help");

namespace {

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
    return ec == std::errc::result_out_of_range && p == end && s.front() != '-';
}

// One word of the command line: an option's name with the value of "--name=value", or a file.
struct Argument {
    std::string name;
    std::string value;
    bool inlineValue = false;
};

Argument splitArgument(const std::string& word) {
    Argument a{word, {}, false};
    if (word.rfind("--", 0) == 0)
        if (const auto eq = word.find('='); eq != std::string::npos) a = {word.substr(0, eq), word.substr(eq + 1), true};
    return a;
}

// Options that take a value, and options that are switches (and so take no "=value").
constexpr std::pair<const char*, std::string RunOptions::*> kValueOptions[] = {
    {"--library", &RunOptions::library},
    {"--vcd", &RunOptions::vcdFile},
    {"--save", &RunOptions::saveFile},
    {"--grade", &RunOptions::gradeReference},
    {"--report", &RunOptions::reportDir},
};
constexpr std::pair<const char*, bool RunOptions::*> kSwitches[] = {
    {"--per-delay", &RunOptions::perDelay},
    {"--quiet", &RunOptions::quiet},
    {"--bom", &RunOptions::bom},
    {"--all", &RunOptions::everyStep},
};

// Reads the word at `i` into `o`, and the value after it when it takes one (`i` then moves on).
Status readArgument(const std::vector<std::string>& args, std::size_t& i, RunOptions& o) {
    const Argument arg = splitArgument(args[i]);
    auto takeValue = [&](std::string& into) -> bool {
        if (arg.inlineValue) {
            into = arg.value;
        } else {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
        }
        return !into.empty();
    };
    const Failure missing{message(RV_TEXT("rovelan-run", "после %1 нужно значение"), escapeControlBytes(arg.name))};

    if (arg.name == "--help" || arg.name == "-h") {
        o.help = true;
        return {};
    }
    for (const auto& [name, field] : kValueOptions)
        if (arg.name == name) return takeValue(o.*field) ? Status{} : missing;
    if (!arg.inlineValue)
        for (const auto& [name, field] : kSwitches)
            if (arg.name == name) {
                o.*field = true;
                return {};
            }
    if (arg.name == "--clocks") {
        std::string n;
        if (!takeValue(n)) return missing;
        const auto count = parseCount(n);
        if (!count && isTooLargeCount(n))
            return Failure{message(RV_TEXT("rovelan-run", "--clocks: «%1» больше наибольшего числа тактов (%2)"), escapeControlBytes(n),
                                   std::numeric_limits<long long>::max())};
        if (!count)
            return Failure{message(RV_TEXT("rovelan-run", "--clocks: «%1» не является неотрицательным целым числом"), escapeControlBytes(n))};
        o.clocks = *count;
        return {};
    }
    if (arg.name.size() > 1 && arg.name[0] == '-') return Failure{message(RV_TEXT("rovelan-run", "неизвестный параметр «%1»"), escapeControlBytes(args[i]))};
    o.projects.push_back(arg.name);
    return {};
}

// Which options go together, and how many projects each mode takes.
Status checkCombination(const RunOptions& o) {
    if (!o.gradeReference.empty()) {
        if (o.quiet || !o.vcdFile.empty() || !o.saveFile.empty())
            return Failure{RV_TEXT("rovelan-run", "--quiet, --vcd и --save не сочетаются с --grade")};
        if (o.clocks < 1)
            return Failure{RV_TEXT("rovelan-run", "--grade требует --clocks N с N ≥ 1: без тактов сравнивается только сброс")};
        if (o.projects.empty()) return Failure{RV_TEXT("rovelan-run", "после эталона нужен хотя бы один файл работы")};
        return {};
    }
    if (o.bom) return Failure{RV_TEXT("rovelan-run", "--bom относится только к --grade")};
    if (o.everyStep || !o.reportDir.empty()) return Failure{RV_TEXT("rovelan-run", "--all и --report относятся только к --grade")};
    if (o.projects.empty()) return Failure{RV_TEXT("rovelan-run", "не указан файл проекта")};
    if (o.projects.size() > 1) return Failure{RV_TEXT("rovelan-run", "указано больше одного файла проекта")};
    return {};
}

}  // namespace

Result<RunOptions> parseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (const Status read = readArgument(args, i, o); !read) return read.failure();
    if (o.help) return o;
    if (const Status combined = checkCombination(o); !combined) return combined.failure();
    return o;
}

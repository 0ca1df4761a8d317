#include "tools/runner/run_options.h"

#include <charconv>

const MessageTemplate kRunUsage = RV_TEXT("rovelan-run",
    "Использование:\n"
    "  rovelan-run [--library ФАЙЛ] [--clocks N] [--per-delay] [--quiet] [--vcd ФАЙЛ] [--save ФАЙЛ] ПРОЕКТ.kfq\n"
    "  rovelan-run --grade ЭТАЛОН.kfq --clocks N [--library ФАЙЛ] [--bom] РАБОТА.kfq...\n"
    "\n"
    "Загружает библиотеку элементов (по умолчанию elements.lib в текущем каталоге) и проект,\n"
    "выполняет сброс автомата и N тактов (по умолчанию 0) и печатает после сброса и после\n"
    "каждого такта одну строку JSON: регистры, значения всех связей, состояния элементов и\n"
    "признак установившейся схемы.\n"
    "\n"
    "  --library ФАЙЛ  файл библиотеки элементов\n"
    "  --clocks N      число тактов после сброса\n"
    "  --per-delay     отсчёт диаграмм на каждой итерации (с точностью до задержки на элементе)\n"
    "  --quiet         печатать только последнюю строку\n"
    "  --vcd ФАЙЛ      записать отсчёты временных диаграмм в формате VCD\n"
    "  --save ФАЙЛ     сохранить проект после прогона\n"
    "  --grade ЭТАЛОН  сравнить каждую работу с эталоном после сброса и каждого из N тактов\n"
    "                  (--clocks N, N >= 1): регистры и то, какие из микроопераций y1..y24\n"
    "                  срабатывают; вывод CSV: строка заголовка, затем по строке на работу:\n"
    "                  файл, итог (match, diverged, refused, not-settled), шаг (reset или номер\n"
    "                  такта), что различается, ожидалось, получено\n"
    "  --bom           с --grade: начать CSV с метки порядка байтов UTF-8 (для табличных программ)\n"
    "  --help          эта справка\n"
    "\n"
    "Код возврата: 0 - успешно; 2 - файл отвергнут, неверный параметр или файл не записан\n"
    "(сообщение в стандартный поток ошибок, в стандартный вывод и в файлы ничего не попадает);\n"
    "3 - схема не установилась за предельное число итераций.\n");

const MessageTemplate kRunHelpHint = RV_TEXT("rovelan-run", "справка: rovelan-run --help");

namespace {

std::optional<long long> parseCount(const std::string& s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || s.empty() || v < 0) return std::nullopt;
    return v;
}

}  // namespace

ParsedOptions parseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        auto takeValue = [&](std::string& into) -> bool {
            if (inlineValue) {
                into = value;
            } else {
                if (i + 1 >= args.size()) return false;
                into = args[++i];
            }
            return !into.empty();
        };
        auto missing = [&] { return ParsedOptions{std::nullopt, message(RV_TEXT("rovelan-run", "после %1 нужно значение"), arg)}; };

        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--library") {
            if (!takeValue(o.library)) return missing();
        } else if (arg == "--clocks") {
            std::string n;
            if (!takeValue(n)) return missing();
            const auto count = parseCount(n);
            if (!count)
                return {std::nullopt,
                        message(RV_TEXT("rovelan-run", "--clocks: «%1» не является неотрицательным целым числом"), n)};
            o.clocks = *count;
        } else if (arg == "--per-delay" && !inlineValue) {
            o.perDelay = true;
        } else if (arg == "--quiet" && !inlineValue) {
            o.quiet = true;
        } else if (arg == "--vcd") {
            if (!takeValue(o.vcdFile)) return missing();
        } else if (arg == "--save") {
            if (!takeValue(o.saveFile)) return missing();
        } else if (arg == "--grade") {
            if (!takeValue(o.gradeReference)) return missing();
        } else if (arg == "--bom" && !inlineValue) {
            o.bom = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return {std::nullopt, message(RV_TEXT("rovelan-run", "неизвестный параметр «%1»"), args[i])};
        } else {
            o.projects.push_back(arg);
        }
    }
    if (o.help) return {o, {}};
    if (!o.gradeReference.empty()) {
        if (o.quiet || !o.vcdFile.empty() || !o.saveFile.empty())
            return {std::nullopt, RV_TEXT("rovelan-run", "--quiet, --vcd и --save не сочетаются с --grade")};
        if (o.clocks < 1)
            return {std::nullopt, RV_TEXT("rovelan-run", "--grade требует --clocks N с N ≥ 1: без тактов сравнивается только сброс")};
        if (o.projects.empty()) return {std::nullopt, RV_TEXT("rovelan-run", "после эталона нужен хотя бы один файл работы")};
        return {o, {}};
    }
    if (o.bom) return {std::nullopt, RV_TEXT("rovelan-run", "--bom относится только к --grade")};
    if (o.projects.empty()) return {std::nullopt, RV_TEXT("rovelan-run", "не указан файл проекта")};
    if (o.projects.size() > 1) return {std::nullopt, RV_TEXT("rovelan-run", "указано больше одного файла проекта")};
    return {o, {}};
}

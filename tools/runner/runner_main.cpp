// rovelan-run: runs a project headless (reset and clock pulses) and prints every step as a
// JSON line, or grades students' projects against a teacher's.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/project_file.h"
#include "model/vcd_writer.h"
#include "tools/runner/grading.h"
#include "tools/runner/run_options.h"
#include "tools/runner/run_session.h"
#include "translations/language.h"

namespace {

constexpr int kExitRefused = 2;
constexpr int kExitNotSettled = 3;

int refuse(const ProgramTranslation& text, const Message& message) {
    std::cerr << "rovelan-run: " << text(message) << "\n";
    return kExitRefused;
}

// Where the JSON lines go: straight to standard output, or held in a temporary spool file
// (a long run's lines may not fit in memory) until release() copies them out.
class LineOutput {
public:
    explicit LineOutput(bool hold) {
        if (!hold) return;
        spool_ = std::tmpfile();
        if (!spool_)
            error_ = message(RV_TEXT("rovelan-run", "не удалось создать временный файл для строк вывода: %1"),
                             std::strerror(errno));
    }
    ~LineOutput() {
        if (spool_) std::fclose(spool_);
    }
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    bool ok() const { return error_.empty(); }
    const Message& error() const { return error_; }

    void write(const std::string& line) {
        if (!spool_) {
            std::cout << line << '\n';
            return;
        }
        if (!ok()) return;
        if (std::fwrite(line.data(), 1, line.size(), spool_) != line.size() || std::fputc('\n', spool_) == EOF)
            error_ = message(RV_TEXT("rovelan-run", "не удалось записать строки вывода во временный файл: %1"),
                             std::strerror(errno));
    }

    void release() {
        if (spool_) {
            std::rewind(spool_);
            char buffer[65536];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, spool_)) > 0;)
                std::cout.write(buffer, static_cast<std::streamsize>(n));
        }
        std::cout.flush();
    }

private:
    std::FILE* spool_ = nullptr;
    Message error_;
};

void reportUnsettled(const ProgramTranslation& text, const StepResult& step) {
    const std::string list = unstableElementList(step.report);
    const Message said =
        list.empty() ? message(RV_TEXT("rovelan-run", "%1: схема не установилась за %2 итераций"), stepName(step),
                               kSettleIterationLimit)
                     : message(RV_TEXT("rovelan-run", "%1: схема не установилась за %2 итераций; меняются %3"),
                               stepName(step), kSettleIterationLimit, list);
    std::cerr << "rovelan-run: " << text(said) << "\n";
}

int run(const RunOptions& o, const ProgramTranslation& text) {
    LoadOutcome library = loadLibraryForRun(o.library);
    if (!library.state) return refuse(text, library.error);
    if (!library.warning.empty()) std::cerr << "rovelan-run: " << text(library.warning) << "\n";
    LoadOutcome project = openProjectForRun(*library.state, o.projects.front());
    if (!project.state) return refuse(text, project.error);
    library.state.reset();
    ProjectState& state = *project.state;
    state.perDelaySampling = o.perDelay;

    // A run that also writes files prints its lines only once every file is in place, so a
    // failed write leaves nothing behind, neither a file nor a line.
    const bool writesFiles = !o.vcdFile.empty() || !o.saveFile.empty();
    LineOutput lines(writesFiles);
    if (!lines.ok()) return refuse(text, lines.error());

    Machine machine(state);
    bool allSettled = true;
    StepResult step;
    for (long long n = 0; n <= o.clocks; ++n) {
        step = n == 0 ? runReset(machine) : runClock(machine, n);
        if (!step.report.settled) {
            allSettled = false;
            reportUnsettled(text, step);
        }
        // A line is built only to be printed: with --quiet, the last one, from the state as it ends.
        if (!o.quiet) lines.write(stepJson(state, step));
    }
    if (o.quiet) lines.write(stepJson(state, step));
    if (!lines.ok()) return refuse(text, lines.error());

    StagedFiles outputs;
    if (!o.vcdFile.empty()) {
        const std::string vcd = writeVcd(state);
        const std::vector<std::uint8_t> bytes(vcd.begin(), vcd.end());
        if (const Message error = outputs.stage(o.vcdFile, bytes); !error.empty()) return refuse(text, error);
    }
    if (!o.saveFile.empty()) {
        if (const Message error = outputs.stage(o.saveFile, encodeProject(state)); !error.empty()) return refuse(text, error);
    }
    if (const Message error = outputs.commit(); !error.empty()) return refuse(text, error);
    lines.release();
    return allSettled ? 0 : kExitNotSettled;
}

int grade(const RunOptions& o, const ProgramTranslation& text) {
    LoadOutcome library = loadLibraryForRun(o.library);
    if (!library.state) return refuse(text, library.error);
    if (!library.warning.empty()) std::cerr << "rovelan-run: " << text(library.warning) << "\n";
    LoadOutcome reference = openProjectForRun(*library.state, o.gradeReference);
    if (!reference.state) return refuse(text, Message::joined("%1: %2", {Message::plain(o.gradeReference), reference.error}));

    if (o.bom) std::cout << "\xEF\xBB\xBF";
    std::cout << gradeCsvHeader();
    bool referenceSettled = true;
    for (const std::string& file : o.projects) {
        LoadOutcome student = openProjectForRun(*library.state, file);
        const GradeResult result =
            student.state ? gradeProject(*reference.state, *student.state, o.clocks) : refusedResult(text(student.error));
        referenceSettled = referenceSettled && result.referenceSettled;
        std::cout << gradeCsvLine(file, result);
    }
    std::cout.flush();
    if (!referenceSettled) {
        std::cerr << "rovelan-run: "
                  << text(message(RV_TEXT("rovelan-run", "%1: эталонная схема не установилась за %2 итераций"),
                                     o.gradeReference, kSettleIterationLimit))
                  << "\n";
        return kExitNotSettled;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ProgramTranslation translation(argc > 0 ? argv[0] : nullptr);
    const ParsedOptions parsed = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "rovelan-run: " << translation(parsed.error) << " (" << translation(kRunHelpHint) << ")\n";
        return kExitRefused;
    }
    const RunOptions& o = *parsed.options;
    if (o.help) {
        std::cout << translation(kRunUsage);
        return 0;
    }
    return o.gradeReference.empty() ? run(o, translation) : grade(o, translation);
}

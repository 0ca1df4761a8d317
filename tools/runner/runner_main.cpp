// rovelan-run: runs a project headless (reset and clock pulses) and prints every step as a
// JSON line, or grades students' projects against a teacher's.
#include <QCoreApplication>
#include <QStandardPaths>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/element_library.h"
#include "model/input_guard.h"
#include "model/library_places.h"
#include "model/message_text.h"
#include "model/project_file.h"
#include "model/system_error_text.h"
#include "model/vcd_writer.h"
#include "tools/runner/class_report.h"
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

// Standard output has taken what was written to it so far, or why not. Asked right after a
// write, while errno still holds the reason: a full disk shows only when a buffer goes out.
Status standardOutputState() {
    if (std::cout) return {};
    return Failure{message(RV_TEXT("rovelan-run", "не удалось записать в стандартный вывод: %1"), systemErrorText(errno))};
}

Status flushedStandardOutput() {
    std::cout.flush();
    return standardOutputState();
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
                             systemErrorText(errno));
    }
    ~LineOutput() {
        if (spool_) std::fclose(spool_);
    }
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    bool ok() const { return error_.empty(); }
    const Message& error() const { return error_; }

    void write(const std::string& line) {
        if (!ok()) return;
        if (!spool_) {
            std::cout << line << '\n';
            if (const Status written = standardOutputState(); !written) error_ = written.message();
            return;
        }
        if (std::fwrite(line.data(), 1, line.size(), spool_) != line.size() || std::fputc('\n', spool_) == EOF)
            error_ = message(RV_TEXT("rovelan-run", "не удалось записать строки вывода во временный файл: %1"),
                             systemErrorText(errno));
    }

    // The held lines onto standard output, and all of them out of its buffer.
    Status release() {
        if (spool_) {
            std::rewind(spool_);
            char buffer[65536];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, spool_)) > 0;) {
                std::cout.write(buffer, static_cast<std::streamsize>(n));
                if (Status written = standardOutputState(); !written) return written;
            }
        }
        return flushedStandardOutput();
    }

private:
    std::FILE* spool_ = nullptr;
    Message error_;
};

// The library named by --library, else the one the window would read for this project: the
// working folder's, the one beside the project, the user's own. The note names the file when it
// is not the working folder's, as the window's status bar does.
struct RunLibrary {
    std::filesystem::path file;  // a found one as the file system names it (Cyrillic on Windows too)
    Message note;
};

RunLibrary runLibrary(const RunOptions& o) {
    if (!o.library.empty()) return {o.library, {}};
    namespace fs = std::filesystem;
    // The data folder is named after the program, as the window names it.
    QCoreApplication::setApplicationName(QString::fromUtf8(kUserDataFolderName));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::error_code ec;
    const fs::path project = fs::absolute(o.gradeReference.empty() ? o.projects.front() : o.gradeReference, ec);
    const LibraryFolders folders{fs::current_path(ec), project.parent_path(),
                                 data.isEmpty() ? fs::path() : fs::path(data.toStdU16String())};
    const std::optional<FoundLibrary> found = findLibraryFile(folders);
    if (!found) return {kLibraryFileName, {}};  // loading it then says that there is none
    if (found->source == LibrarySource::WorkingFolder) return {kLibraryFileName, {}};
    return {found->file,
            message(RV_TEXT("rovelan-run", "библиотека элементов: %1"), quotedPath(found->file.lexically_normal()))};
}

Result<LoadedLibrary> loadRunLibrary(const RunOptions& o, const ProgramTranslation& text, std::filesystem::path& file) {
    const RunLibrary library = runLibrary(o);
    file = library.file;
    if (!library.note.empty()) std::cerr << "rovelan-run: " << text(library.note) << "\n";
    return loadLibraryForRun(library.file);
}

// An output that is one of the run's inputs would destroy it: refused before anything runs.
Status outputRefusal(const std::string& output, const std::vector<std::filesystem::path>& inputs) {
    if (output.empty()) return {};
    if (Message reason = inputOverwriteReason(output, inputs); !reason.empty())
        return Failure{writeFailureText(output, std::move(reason))};
    return {};
}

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
    std::filesystem::path libraryFile;
    Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
    if (!library->warning.empty()) std::cerr << "rovelan-run: " << text(library->warning) << "\n";
    Result<std::unique_ptr<ProjectState>> project = openProjectForRun(*library->state, o.projects.front());
    if (!project) return refuse(text, project.message());
    for (const std::string* output : {&o.vcdFile, &o.saveFile})
        if (const Status refused = outputRefusal(*output, {libraryFile, o.projects.front()}); !refused)
            return refuse(text, refused.message());
    library->state.reset();
    ProjectState& state = **project;
    state.perDelaySampling = o.perDelay;

    // A run that also writes files prints its lines only once every file is in place, so a
    // failed write leaves nothing behind, neither a file nor a line.
    const bool writesFiles = !o.vcdFile.empty() || !o.saveFile.empty();
    LineOutput lines(writesFiles);
    if (!lines.ok()) return refuse(text, lines.error());

    Run machine(state);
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
        if (!lines.ok()) break;  // nothing more can be said: the rest of the run would be lost
    }
    if (o.quiet) lines.write(stepJson(state, step));
    if (!lines.ok()) return refuse(text, lines.error());

    StagedFiles outputs;
    if (!o.vcdFile.empty()) {
        const std::string vcd = writeVcd(state);
        const std::vector<std::uint8_t> bytes(vcd.begin(), vcd.end());
        if (const Status staged = outputs.stage(o.vcdFile, bytes); !staged) return refuse(text, staged.message());
    }
    if (!o.saveFile.empty()) {
        if (const Status staged = outputs.stage(o.saveFile, encodeProject(state)); !staged)
            return refuse(text, staged.message());
    }
    if (const Status committed = outputs.commit(); !committed) return refuse(text, committed.message());
    if (const Status released = lines.release(); !released) return refuse(text, released.message());
    return allSettled ? 0 : kExitNotSettled;
}

// A file name from the command line as the CSV and the report show it, in UTF-8: on Windows
// the command line is in the system's code page.
std::string shownName(const std::string& file) { return utf8Path(std::filesystem::path(file)); }

int grade(const RunOptions& o, const ProgramTranslation& text) {
    std::filesystem::path libraryFile;
    const Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
    if (!library->warning.empty()) std::cerr << "rovelan-run: " << text(library->warning) << "\n";
    const Result<std::unique_ptr<ProjectState>> reference = openProjectForRun(*library->state, o.gradeReference);
    if (!reference)
        return refuse(text,
                      Message::joined("%1: %2", {Message::plain(escapeControlBytes(shownName(o.gradeReference))), reference.message()}));

    // With a report the CSV waits until the report is in place, so that a report that cannot
    // be written leaves nothing printed.
    const bool report = !o.reportDir.empty();
    if (report) {
        if (const Status refused = reportFolderRefusal(o.reportDir); !refused) return refuse(text, refused.message());
        std::vector<std::filesystem::path> inputs{libraryFile, o.gradeReference};
        inputs.insert(inputs.end(), o.projects.begin(), o.projects.end());
        if (Message reason = inputOverwriteReason(o.reportDir, inputs); !reason.empty())
            return refuse(text, reportFolderFailure(o.reportDir, Message::joined("%1.", {std::move(reason)})));
    }
    GradeDetail detail = report ? reportGradeDetail(o.everyStep) : GradeDetail{};
    detail.everyStep = o.everyStep;
    ClassReport classReport{shownName(o.gradeReference), (*reference)->automatonType, o.clocks, o.everyStep, {}};
    std::ostringstream held;
    std::ostream& csv = report ? held : std::cout;
    if (o.bom) csv << "\xEF\xBB\xBF";
    csv << gradeCsvHeader();
    bool referenceSettled = true;
    TeacherRun teacher(**reference);
    for (const std::string& file : o.projects) {
        const Result<std::unique_ptr<ProjectState>> student = openProjectForRun(*library->state, file);
        GradeResult result =
            student ? gradeProject(teacher, **student, o.clocks, detail) : refusedResult(text(student.message()));
        referenceSettled = referenceSettled && result.referenceSettled;
        csv << gradeCsvLines(shownName(file), result, o.everyStep);
        if (report) classReport.entries.push_back({shownName(file), std::move(result)});
        else if (const Status written = standardOutputState(); !written) return refuse(text, written.message());
    }
    if (report) {
        if (const Status written = writeReportFolder(o.reportDir, classReportFiles(classReport, text.translator())); !written)
            return refuse(text, written.message());
        std::cout << held.str();
    }
    if (const Status written = flushedStandardOutput(); !written) return refuse(text, written.message());
    if (!referenceSettled) {
        std::cerr << "rovelan-run: "
                  << text(message(RV_TEXT("rovelan-run", "%1: эталонная схема не установилась за %2 итераций"),
                                     escapeControlBytes(o.gradeReference), kSettleIterationLimit))
                  << "\n";
        return kExitNotSettled;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // The file names on the command line come in the system's code page; the paths made from
    // them are converted in it too.
    std::setlocale(LC_CTYPE, "");
#endif
    const ProgramTranslation translation(argc > 0 ? argv[0] : nullptr);
    const Result<RunOptions> parsed = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::cerr << "rovelan-run: " << translation(parsed.message()) << " (" << translation(kRunHelpHint) << ")\n";
        return kExitRefused;
    }
    const RunOptions& o = *parsed;
    if (o.help) {
        std::cout << translation(kRunUsage);
        return 0;
    }
    return o.gradeReference.empty() ? run(o, translation) : grade(o, translation);
}

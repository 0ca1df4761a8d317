// rovelan-run: runs a project headless (reset and clock pulses) and prints every step as a
// JSON line, or grades students' projects against a teacher's.
#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>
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
#include "tools/runner/graph_grading.h"
#include "tools/runner/graph_output.h"
#include "tools/runner/make_tests.h"
#include "tools/runner/ordered_jobs.h"
#include "tools/runner/run_options.h"
#include "tools/runner/run_session.h"
#include "tools/runner/similarity.h"
#include "tools/runner/test_grading.h"
#include "translations/language.h"

namespace {

constexpr int kExitFailedCases = 1;
constexpr int kExitRefused = 2;
constexpr int kExitNotSettled = 3;

// A line on standard error, in the user's language.
void say(const ProgramTranslation& text, const Message& message) {
    std::cerr << "rovelan-run: " << text(message) << "\n";
}

int refuse(const ProgramTranslation& text, const Message& message) {
    say(text, message);
    return kExitRefused;
}

// Standard output has taken what was written to it so far, or why not. Asked right after a
// write, while errno still holds the reason: a full disk shows only when a buffer goes out.
Status standardOutputState() {
    if (std::cout) return {};
    return Failure{
        message(RV_TEXT("rovelan-run", "не удалось записать в стандартный вывод: %1"), systemErrorText(errno))};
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
    // The project the library is looked for beside: the reference (or the test set) first.
    const std::string& anchor = !o.gradeReference.empty()       ? o.gradeReference
                                : !o.makeTestsReference.empty() ? o.makeTestsReference
                                                                : o.projects.front();
    const fs::path project = fs::absolute(anchor, ec);
    const LibraryFolders folders{fs::current_path(ec), project.parent_path(),
                                 data.isEmpty() ? fs::path() : fs::path(data.toStdU16String())};
    const std::optional<FoundLibrary> found = findLibraryFile(folders);
    if (!found) return {kLibraryFileName, {}};  // loading it then says that there is none
    if (found->source == LibrarySource::WorkingFolder) return {kLibraryFileName, {}};
    return {found->file,
            message(RV_TEXT("rovelan-run", "библиотека элементов: %1"), quotedPath(found->file.lexically_normal()))};
}

// The library loaded, with its note and any warning said on standard error.
Result<LoadedLibrary> loadRunLibrary(const RunOptions& o, const ProgramTranslation& text, std::filesystem::path& file) {
    const RunLibrary library = runLibrary(o);
    file = library.file;
    if (!library.note.empty()) say(text, library.note);
    Result<LoadedLibrary> loaded = loadLibraryForRun(library.file);
    if (loaded && !loaded->warning.empty()) say(text, loaded->warning);
    return loaded;
}

// A file name from the command line as the CSV, the report and the messages show it, in UTF-8:
// on Windows the command line is in the system's code page.
std::string shownName(const std::string& file) { return utf8Path(std::filesystem::path(file)); }

// A message about a file named on the command line, its name first.
Message aboutFile(const std::string& file, Message said) {
    return Message::joined("%1: %2", {Message::plain(escapeControlBytes(shownName(file))), std::move(said)});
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
    const Message said = list.empty()
                             ? message(RV_TEXT("rovelan-run", "%1: схема не установилась за %2 итераций"),
                                       stepName(step), kSettleIterationLimit)
                             : message(RV_TEXT("rovelan-run", "%1: схема не установилась за %2 итераций; меняются %3"),
                                       stepName(step), kSettleIterationLimit, list);
    say(text, said);
}

// The files a run writes (--vcd, --save), put in place together or not at all.
Status writeRunFiles(const RunOptions& o, ProjectState& state) {
    StagedFiles outputs;
    if (!o.vcdFile.empty()) {
        const std::string vcd = writeVcd(state);
        const std::vector<std::uint8_t> bytes(vcd.begin(), vcd.end());
        if (Status staged = outputs.stage(o.vcdFile, bytes); !staged) return staged;
    }
    if (!o.saveFile.empty())
        if (Status staged = outputs.stage(o.saveFile, encodeProject(state)); !staged) return staged;
    return outputs.commit();
}

int run(const RunOptions& o, const ProgramTranslation& text) {
    std::filesystem::path libraryFile;
    Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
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

    if (const Status written = writeRunFiles(o, state); !written) return refuse(text, written.message());
    if (const Status released = lines.release(); !released) return refuse(text, released.message());
    return allSettled ? 0 : kExitNotSettled;
}

// A report folder that cannot take the report, or that is one of the inputs, refused before
// anything runs.
Status reportRefusal(const RunOptions& o, const std::filesystem::path& libraryFile) {
    if (o.reportDir.empty()) return {};
    if (Status refused = reportFolderRefusal(o.reportDir); !refused) return refused;
    std::vector<std::filesystem::path> inputs{libraryFile, o.gradeReference};
    inputs.insert(inputs.end(), o.projects.begin(), o.projects.end());
    if (Message reason = inputOverwriteReason(o.reportDir, inputs); !reason.empty())
        return Failure{reportFolderFailure(o.reportDir, Message::joined("%1.", {std::move(reason)}))};
    return {};
}

int jobCount(const RunOptions& o) { return o.jobs > 0 ? o.jobs : defaultJobCount(); }

// One student as a worker leaves it for the printing thread, which alone translates.
struct GradedStudent {
    GradeResult result;
    Message refusal;
    std::optional<std::uint64_t> fingerprint;
    ReferenceGraph::Grade byGraph{};
};

// The grading CSV. With a report it is held back until the report is in place, so that a
// report that cannot be written leaves nothing printed; else each student's lines go out as
// they come.
class GradeCsv {
public:
    GradeCsv(bool heldBack, bool bom) : heldBack_(heldBack) {
        if (bom) out() << "\xEF\xBB\xBF";
    }

    std::ostream& out() { return heldBack_ ? held_ : std::cout; }
    // After each student's lines: whether standard output still takes them.
    bool wentOut() {
        if (!heldBack_) written_ = standardOutputState();
        return bool(written_);
    }
    const Status& written() const { return written_; }
    // Whatever was held back onto standard output, and all of it out of its buffer.
    Status release() {
        if (heldBack_) std::cout << held_.str();
        return flushedStandardOutput();
    }

private:
    bool heldBack_;
    std::ostringstream held_;
    Status written_;
};

// The end of grading either way: with a report, the similar groups found and the report put in
// place before the CSV is released.
Status finishGrading(const RunOptions& o, const ProgramTranslation& text, ClassReport& classReport,
                     const std::vector<std::optional<std::uint64_t>>& prints, GradeCsv& csv) {
    if (!o.reportDir.empty()) {
        classReport.similarGroups = similarGroups(prints);
        if (Status saved = writeReportFolder(o.reportDir, classReportFiles(classReport, text.translator())); !saved)
            return saved;
    }
    return csv.release();
}

int grade(const RunOptions& o, const ProgramTranslation& text) {
    std::filesystem::path libraryFile;
    const Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
    const Result<std::unique_ptr<ProjectState>> reference = openProjectForRun(*library->state, o.gradeReference);
    if (!reference) return refuse(text, aboutFile(o.gradeReference, reference.message()));

    const bool report = !o.reportDir.empty();
    if (const Status refused = reportRefusal(o, libraryFile); !refused) return refuse(text, refused.message());
    GradeDetail detail = report ? reportGradeDetail(o.everyStep) : GradeDetail{};
    detail.everyStep = o.everyStep;
    ClassReport classReport{
        shownName(o.gradeReference), (*reference)->automatonType, o.clocks, o.everyStep, {}, {}, {}};
    GradeCsv csv(report, o.bom);
    csv.out() << withGraphColumn(gradeCsvHeader(), kGraphColumn);
    bool referenceSettled = true;
    // The teacher's run is kept per worker: it fills in as students reach its steps.
    const int jobs = jobCount(o);
    std::vector<std::unique_ptr<TeacherRun>> teachers(static_cast<std::size_t>(jobs));
    const ReferenceGraph teacherGraph(**reference);
    std::vector<std::optional<std::uint64_t>> prints;
    runInOrder(
        o.projects.size(), jobs,
        [&](std::size_t i, int worker) {
            auto& teacher = teachers[static_cast<std::size_t>(worker)];
            if (!teacher) teacher = std::make_unique<TeacherRun>(**reference);
            const Result<std::unique_ptr<ProjectState>> student = openProjectForRun(*library->state, o.projects[i]);
            if (!student) return GradedStudent{{}, student.message(), std::nullopt};
            // Taken before the run: grading leaves the student's machine as its last step left it.
            const std::uint64_t print = circuitFingerprint(**student);
            GradeResult result = gradeProject(*teacher, **student, o.clocks, detail);
            // A divergence is also looked for in the automaton's graph.
            ReferenceGraph::Grade byGraph = result.verdict == Verdict::Diverged
                                                ? teacherGraph.grade(**student, report, text.translator())
                                                : ReferenceGraph::Grade{};
            return GradedStudent{std::move(result), {}, print, std::move(byGraph)};
        },
        [&](std::size_t i, GradedStudent&& graded) {
            GradeResult result =
                graded.refusal.empty() ? std::move(graded.result) : refusedResult(text(graded.refusal));
            const std::string file = shownName(o.projects[i]);
            referenceSettled = referenceSettled && result.referenceSettled;
            prints.push_back(graded.fingerprint);
            csv.out() << withGraphColumn(gradeCsvLines(file, result, o.everyStep), text(graded.byGraph.text));
            if (report) classReport.entries.push_back({file, std::move(result), {}, graded.byGraph.reportSection});
            return csv.wentOut();
        });
    if (!csv.written()) return refuse(text, csv.written().message());
    if (const Status finished = finishGrading(o, text, classReport, prints, csv); !finished)
        return refuse(text, finished.message());
    if (!referenceSettled) {
        say(text, message(RV_TEXT("rovelan-run", "%1: эталонная схема не установилась за %2 итераций"),
                          escapeControlBytes(shownName(o.gradeReference)), kSettleIterationLimit));
        return kExitNotSettled;
    }
    return 0;
}

// The test set of --test and of --grade НАБОР.rvt, or the one made from the reference of
// --grade with --constants.
Result<TestSet> loadOrMakeTestSet(const RunOptions& o, const ProjectState& withLibrary) {
    const std::string& file = !o.testSet.empty() ? o.testSet : o.gradeReference;
    if (isTestSetFile(file)) return readTestSetFile(file);
    const Result<std::unique_ptr<ProjectState>> reference = openProjectForRun(withLibrary, file);
    if (!reference) return Failure{aboutFile(file, reference.message())};
    Result<std::vector<TestCase>> cases = parseConstantCombinations(o.constants);
    if (!cases) return cases.failure();
    return makeTestSet(**reference, std::move(*cases), {o.clocks, {}, CheckMode::Steps});
}

// The students' projects over a test set, on worker threads, each handed to `emit` in the
// order given; the similarity fingerprints come with them.
struct TestedStudent {
    TestGradeResult result;
    std::optional<std::uint64_t> fingerprint;
};

template <class Emit>
void gradeStudentsOnTestSet(const RunOptions& o, const ProjectState& withLibrary, const TestSet& set, bool timeline,
                            Emit deliver) {
    runInOrder(
        o.projects.size(), jobCount(o),
        [&](std::size_t i, int) {
            const Result<std::unique_ptr<ProjectState>> student = openProjectForRun(withLibrary, o.projects[i]);
            if (!student) return TestedStudent{refusedTestResult(student.message()), std::nullopt};
            const std::uint64_t print = circuitFingerprint(**student);
            return TestedStudent{gradeOnTestSet(set, **student, timeline), print};
        },
        deliver);
}

// What the class report shows of a student graded over a test set.
ClassReportEntry reportEntry(const std::string& file, const TestSet& set, TestGradeResult&& r,
                             const Translator& translate) {
    ClassReportEntry entry;
    entry.file = file;
    GradeResult& g = entry.result;
    g.verdict = r.verdict;
    g.studentAutomaton = r.automaton;
    g.referenceAutomaton = r.automaton;  // a test set has no automaton of its own; its rule says which
    g.reason = noCaseRanText(r, translate);
    if (r.verdict == Verdict::Diverged)
        g.differences.push_back({r.first.difference.step, r.first.difference.value, r.first.difference.expected,
                                 r.first.difference.actual});
    if (r.verdict == Verdict::NotSettled) {
        g.unsettledStep = r.first.unsettledStep;
        g.unsettledElements = unstableElementList(SettleReport{false, r.first.unstableElements});
    }
    g.timeline = std::move(r.timeline);
    TestReportEntry tests{r.passed, r.total, r.score, r.maxScore, {}};
    for (std::size_t c : r.failedCases) tests.failedCases.push_back(caseLabel(set.cases[c]));
    entry.tests = std::move(tests);
    return entry;
}

int gradeOverTestSet(const RunOptions& o, const ProgramTranslation& text) {
    std::filesystem::path libraryFile;
    const Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
    const Result<TestSet> set = loadOrMakeTestSet(o, *library->state);
    if (!set) return refuse(text, set.message());

    const bool report = !o.reportDir.empty();
    if (const Status refused = reportRefusal(o, libraryFile); !refused) return refuse(text, refused.message());
    ClassReport classReport{shownName(o.gradeReference), kAutomatonMoore, set->pulses, false, {}, {}, {}};
    classReport.tests = ClassReportTests{set->title, static_cast<int>(set->cases.size()), set->weighted()};
    std::vector<std::optional<std::uint64_t>> prints;
    GradeCsv csv(report, o.bom);
    csv.out() << testGradeCsvHeader(set->weighted());
    gradeStudentsOnTestSet(o, *library->state, *set, report, [&](std::size_t i, TestedStudent&& s) {
        csv.out() << testGradeCsvLine(shownName(o.projects[i]), *set, s.result, text.translator());
        prints.push_back(s.fingerprint);
        if (report)
            classReport.entries.push_back(
                reportEntry(shownName(o.projects[i]), *set, std::move(s.result), text.translator()));
        return csv.wentOut();
    });
    if (!csv.written()) return refuse(text, csv.written().message());
    if (const Status finished = finishGrading(o, text, classReport, prints, csv); !finished)
        return refuse(text, finished.message());
    return 0;
}

int checkOnTestSet(const RunOptions& o, const ProgramTranslation& text) {
    std::filesystem::path libraryFile;
    const Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
    const Result<TestSet> set = loadOrMakeTestSet(o, *library->state);
    if (!set) return refuse(text, set.message());
    if (!o.json) std::cout << testCheckCsvHeader();
    bool allPassed = true;
    Message refused;
    Status written;
    gradeStudentsOnTestSet(o, *library->state, *set, false, [&](std::size_t i, TestedStudent&& s) {
        if (s.result.verdict == Verdict::Refused && refused.empty())
            refused = aboutFile(o.projects[i], s.result.refusal);
        allPassed = allPassed && s.result.verdict == Verdict::Match;
        for (const std::string& line :
             testCheckLines(shownName(o.projects[i]), *set, s.result, o.json, text.translator()))
            std::cout << line;
        written = standardOutputState();
        return bool(written);
    });
    if (!written) return refuse(text, written.message());
    if (const Status flushed = flushedStandardOutput(); !flushed) return refuse(text, flushed.message());
    if (!refused.empty()) return refuse(text, refused);
    return allPassed ? 0 : kExitFailedCases;
}

int makeTests(const RunOptions& o, const ProgramTranslation& text) {
    std::filesystem::path libraryFile;
    const Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
    const Result<std::unique_ptr<ProjectState>> reference = openProjectForRun(*library->state, o.makeTestsReference);
    if (!reference) return refuse(text, aboutFile(o.makeTestsReference, reference.message()));
    // The set must not take the place of the project or the library it was made from.
    if (const Status refused = outputRefusal(o.output, {libraryFile, o.makeTestsReference}); !refused)
        return refuse(text, refused.message());
    Result<std::vector<TestCase>> cases = parseConstantCombinations(o.constants);
    if (!cases) return refuse(text, cases.message());
    MakeTestsOptions options{o.clocks, {}, CheckMode::Steps};
    if (!o.until.empty()) {
        const Result<RegisterStopCondition> until = parseUntilCondition(o.until);
        if (!until) return refuse(text, until.message());
        options.until = *until;
    }
    const Result<CheckMode> check = parseCheckMode(o.check);
    if (!check) return refuse(text, check.message());
    options.check = *check;
    const Result<TestSet> set = makeTestSet(**reference, std::move(*cases), options);
    if (!set) return refuse(text, aboutFile(o.makeTestsReference, set.message()));
    const std::string written = writeTestSet(*set);
    StagedFiles outputs;
    if (const Status staged = outputs.stage(o.output, std::vector<std::uint8_t>(written.begin(), written.end()));
        !staged)
        return refuse(text, staged.message());
    if (const Status committed = outputs.commit(); !committed) return refuse(text, committed.message());
    return 0;
}

int graph(const RunOptions& o, const ProgramTranslation& text) {
    std::filesystem::path libraryFile;
    Result<LoadedLibrary> library = loadRunLibrary(o, text, libraryFile);
    if (!library) return refuse(text, library.message());
    const Result<std::unique_ptr<ProjectState>> project = openProjectForRun(*library->state, o.projects.front());
    if (!project) return refuse(text, project.message());
    if (const Status refused = outputRefusal(o.output, {libraryFile, o.projects.front()}); !refused)
        return refuse(text, refused.message());
    const AutomatonGraph automaton = readAutomatonGraph(**project);
    if (o.output.empty()) {
        std::cout << automatonGraphJson(**project, automaton, text.translator());
    } else {
        const Result<std::string> contents = automatonGraphFile(**project, automaton, o.output, text.translator());
        if (!contents) return refuse(text, contents.message());
        const std::vector<std::uint8_t> bytes(contents->begin(), contents->end());
        if (const Status written = writeFileAtomically(o.output, bytes); !written)
            return refuse(text, written.message());
    }
    if (const Status written = flushedStandardOutput(); !written) return refuse(text, written.message());
    // As a run that hit the iteration bound: the graph is written all the same.
    const bool unsettled = std::any_of(automaton.findings.begin(), automaton.findings.end(),
                                       [](const GraphFinding& f) { return f.kind == GraphFindingKind::NotSettled; });
    return unsettled ? kExitNotSettled : 0;
}

int runnerMain(int argc, char** argv) {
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
    if (o.graph) return graph(o, translation);
    if (!o.makeTestsReference.empty()) return makeTests(o, translation);
    if (!o.testSet.empty()) return checkOnTestSet(o, translation);
    if (!o.gradeReference.empty() && (isTestSetFile(o.gradeReference) || o.constantsGiven))
        return gradeOverTestSet(o, translation);
    return o.gradeReference.empty() ? run(o, translation) : grade(o, translation);
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever escapes (memory running out, a failure of the file system's own) ends the run as
    // a refusal that says so, never as an abort without a word.
    try {
        return runnerMain(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "rovelan-run: " << escapeControlBytes(e.what()) << "\n";
    } catch (...) {
        std::cerr << "rovelan-run: ?\n";
    }
    return kExitRefused;
}

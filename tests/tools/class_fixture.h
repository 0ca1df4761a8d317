#pragma once
// A small class graded against the worked example: one student of each verdict, a Mealy copy,
// and a file name full of markup characters. Shared by the report's tests.
#include <string>
#include <vector>

#include "model/cp1251.h"
#include "model/project_model.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"
#include "tools/runner/class_report.h"
#include "tools/runner/run_session.h"
#include "tools/runner/similarity.h"

namespace tooltest {

// How often `part` stands in `text`, without overlaps.
inline std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// From the first `from` up to the next `to` after it (or the end); empty when `from` is missing.
inline std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const auto a = text.find(from);
    if (a == std::string::npos) return {};
    const auto b = text.find(to, a);
    return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

struct ClassStudent {
    std::string file;
    const char* verdict;  // as the CSV writes it
};

// A student's file name that needs escaping on the report's pages. Windows allows none of
// < > " in a file name; there the name keeps the markup characters it can hold.
#if defined(_WIN32)
inline const std::string kMarkupName = "&o'neil.kfq";
inline const std::string kMarkupNameInCsv = kMarkupName;
inline const std::string kMarkupNameInHtml = "&amp;o&#39;neil";
#else
inline const std::string kMarkupName = "<b>&\"o'neil\".kfq";
inline const std::string kMarkupNameInCsv = "\"<b>&\"\"o'neil\"\".kfq\"";
inline const std::string kMarkupNameInHtml = "&lt;b&gt;";
#endif

// Pulses the class is graded over: the example halts at 6, two more show it stays.
constexpr int kClassClocks = kShiftExampleClocks + 2;
// Their order on the command line.
inline const std::vector<ClassStudent>& classStudents() {
    static const std::vector<ClassStudent> students = {
        {"ivanov.kfq", "match"},            // the teacher's with other link names
        {"petrova.kfq", "diverged"},        // ¬x1 taken from x1: RGA differs from pulse 2 on
        {"sidorov.kfq", "refused"},         // truncated
        {"smirnov.kfq", "diverged"},        // y5 also fires in the last state, from pulse 6
        {"kuznetsova.kfq", "not-settled"},  // an inverter feeding itself
        {"popov.kfq", "diverged"},          // Mealy: the reset no longer loads the constants
        {kMarkupName, "diverged"},          // petrova's, under a name that needs escaping
    };
    return students;
}

inline std::unique_ptr<ProjectState> classReference() {
    auto state = starterState();
    buildShiftExample(*state);
    return state;
}

// Writes teacher.kfq and every student's file into `dir`.
inline void writeClass(const fs::path& dir) {
    saveOrFail(*classReference(), dir / "teacher.kfq");

    auto renamed = classReference();
    for (int i = 0; i < renamed->linkCount; ++i)
        renamed->links[static_cast<std::size_t>(i)].name.assign(cp1251("L" + std::to_string(i)));
    saveOrFail(*renamed, dir / "ivanov.kfq");

    constexpr std::int16_t kToA2 = 7;  // the example's AND gate a1·¬x1 → a2
    auto wrongCondition = classReference();
    CircuitBuilder(*wrongCondition).input(kToA2, 1, "X1");
    purgeOrphanLinks(*wrongCondition);
    saveOrFail(*wrongCondition, dir / "petrova.kfq");
    saveOrFail(*wrongCondition, dir / kMarkupName);

    auto bytes = readBytes(dir / "teacher.kfq");
    bytes.resize(20);
    writeBytes(dir / "sidorov.kfq", bytes);

    auto extraFiring = classReference();
    CircuitBuilder(*extraFiring).bindMicroOperation(5, "A3");
    saveOrFail(*extraFiring, dir / "smirnov.kfq");

    auto ring = classReference();
    CircuitBuilder b(*ring);
    const auto inv = b.place("НЕ");  // D11
    b.input(inv, 0, "OSC");
    b.output(inv, 0, "OSC");
    saveOrFail(*ring, dir / "kuznetsova.kfq");

    auto mealy = classReference();
    mealy->automatonType = kAutomatonMealy;
    saveOrFail(*mealy, dir / "popov.kfq");
}

inline std::vector<std::string> classFiles() {
    std::vector<std::string> files;
    for (const ClassStudent& s : classStudents()) files.push_back(s.file);
    return files;
}

// The class of writeClass graded in this process as rovelan-run grades it for its report.
inline ClassReport gradeClass(const fs::path& dir, bool everyStep) {
    const Result<LoadedLibrary> library = loadLibraryForRun(ROVELAN_STARTER_LIBRARY);
    EXPECT_TRUE(library) << library.message().str();
    const Result<std::unique_ptr<ProjectState>> reference =
        openProjectForRun(*library->state, (dir / "teacher.kfq").string());
    EXPECT_TRUE(reference) << reference.message().str();
    ClassReport report{"teacher.kfq", (*reference)->automatonType, kClassClocks, everyStep, {}, {}, {}};
    TeacherRun teacher(**reference);
    std::vector<std::optional<std::uint64_t>> prints;
    for (const std::string& file : classFiles()) {
        const Result<std::unique_ptr<ProjectState>> student = openProjectForRun(*library->state, (dir / file).string());
        prints.push_back(student ? std::optional(circuitFingerprint(**student)) : std::nullopt);
        report.entries.push_back({file,
                                  student ? gradeProject(teacher, **student, kClassClocks, reportGradeDetail(everyStep))
                                          : refusedResult(student.message().str()),
                                  {}});
    }
    report.similarGroups = similarGroups(prints);
    return report;
}

}  // namespace tooltest

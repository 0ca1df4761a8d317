/*
 * Exports a project's traces to a value change dump and reads the file back with a small parser,
 * comparing the levels with the samples in the model. The fixture prepares three traces of 40
 * samples; a test replaces the exporter's chooseFile with a fixed answer, so no dialog opens, and
 * then runs the export directly or through its menu item. Cancelling and a failed write are told
 * apart by the messages collected from the error box handler.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "diagrams/vcd_export.h"
#include "platform/failure_box.h"
#include "tests/diagrams/diagram_probe.h"
#include "tests/support/test_circuit.h"

namespace {

// The scalar variables of a value change dump: name → level at every time 0…end−1.
struct Dump {
    std::vector<std::string> names;  // in declaration order
    std::map<std::string, std::vector<int>> levels;
    bool ok = false;
};

// Expands the changes into one level per time unit. Times #0, #3 and #5 give five levels: three
// with the values set after #0 and two with those set after #3. Unexpected input returns early
// with ok still false.
Dump parseVcd(const std::string& text) {
    Dump dump;
    std::map<std::string, std::string> nameOf;  // identifier code → name
    std::map<std::string, int> current;
    std::istringstream in(text);
    std::string token;
    long time = -1;
    bool definitions = true;
    // Records the levels in force up to, but not including, t. The first timestamp records nothing
    // because time is still -1, and the last one merely closes the dump, so 40 levels need a final
    // #40.
    auto advanceTo = [&](long t) {
        for (; time >= 0 && time < t; ++time)
            for (const auto& [code, name] : nameOf) dump.levels[name].push_back(current[code]);
        time = t;
    };
    while (in >> token) {
        if (definitions) {
            if (token == "$var") {
                std::string type, width, code, name, end;
                in >> type >> width >> code >> name >> end;
                // Scalars only. A name of several words, or one with a bit range, would also fail
                // here, as its second part lands where $end is expected.
                if (width != "1" || end != "$end") return dump;
                nameOf[code] = name;
                dump.names.push_back(name);
            } else if (token == "$enddefinitions") {
                in >> token;
                // The $end just read closes the definitions; from here on tokens are times and
                // value changes.
                definitions = false;
            }
            // Other header sections, such as the time scale and scopes, are passed over word by
            // word.
            continue;
        }
        if (token[0] == '#') {
            // Runs before the values that follow the timestamp are read, so the gap is filled with
            // the old levels.
            advanceTo(std::stol(token.substr(1)));
        } else if (token == "$dumpvars" || token == "$end") {
        } else if (token[0] == '0' || token[0] == '1') {
            // A scalar change has no space between level and code: "1!" sets the variable with
            // code "!" to 1.
            const std::string code = token.substr(1);
            if (nameOf.count(code) == 0) return dump;
            current[code] = token[0] - '0';
        } else {
            return dump;  // nothing else belongs in this dump
        }
    }
    dump.ok = !definitions && time >= 0;
    return dump;
}

std::string readFile(const QString& path) {
    QFile f(path);
    // An empty text has no end of definitions, so parseVcd reports it as not ok and the test fails
    // there.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

class VcdExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state->links[0].name.assign("A");
        state->links[1].name.assign("B");
        state->linkCount = 2;
        // The dump must tell the two A traces apart by name: levels are collected per name, so a
        // shared one would gather 80 values instead of 40.
        const int indices[] = {0, 1, 0};  // A is traced twice
        for (int t = 0; t < 3; ++t) {
            state->traces[static_cast<std::size_t>(t)].kind = TraceLink;
            state->traces[static_cast<std::size_t>(t)].index = static_cast<std::int16_t>(indices[t]);
            // The arguments run over 0–39, 100–139 and 200–239, so no two traces draw on the same
            // ones.
            for (int j = 0; j < 40; ++j)
                state->sampleRows[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)] =
                    static_cast<std::uint8_t>(probeBit(100 * t + j));
        }
        state->traceCount = 3;
        state->sampleCount = 40;
        setErrorBoxHandler([this](const QString& m) { messages.push_back(m); });
    }
    void TearDown() override { setErrorBoxHandler({}); }

    std::vector<int> expected(int trace) const { return test_circuit::samples(*state, trace); }
    // Relies on variables being declared in trace order, since names[t] is compared with trace t.
    void expectSamples(const Dump& dump) const {
        ASSERT_TRUE(dump.ok);
        ASSERT_EQ(dump.names.size(), 3u);
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(dump.levels.at(dump.names[static_cast<std::size_t>(t)]), expected(t)) << t;
    }

    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    QTemporaryDir dir;
    std::vector<QString> messages;
};

}  // namespace

TEST_F(VcdExportTest, WritesEveryTraceAsAVariableWithItsSamples) {
    const QString file = dir.filePath(QStringLiteral("run.vcd"));
    VcdExport exporter(*state, nullptr);
    exporter.chooseFile = [&](QWidget*) { return file; };
    ASSERT_TRUE(exporter.run());
    EXPECT_TRUE(messages.empty());
    expectSamples(parseVcd(readFile(file)));
}

// GTKWave's converters read the dump: to FST and back gives the same levels.
TEST_F(VcdExportTest, GtkwaveConvertersReadTheDump) {
    const QString vcd2fst = QStandardPaths::findExecutable(QStringLiteral("vcd2fst"));
    const QString fst2vcd = QStandardPaths::findExecutable(QStringLiteral("fst2vcd"));
    // The converters are optional tools, so their absence skips the test instead of failing it.
    if (vcd2fst.isEmpty() || fst2vcd.isEmpty()) GTEST_SKIP() << "gtkwave's converters are not installed";

    const QString file = dir.filePath(QStringLiteral("run.vcd"));
    VcdExport exporter(*state, nullptr);
    exporter.chooseFile = [&](QWidget*) { return file; };
    ASSERT_TRUE(exporter.run());

    const QString fst = dir.filePath(QStringLiteral("run.fst"));
    QProcess toFst;
    toFst.start(vcd2fst, {file, fst});
    // Also false when the program could not start, so the exit code is read only from a finished
    // process.
    ASSERT_TRUE(toFst.waitForFinished(30000));
    ASSERT_EQ(toFst.exitCode(), 0) << toFst.readAllStandardError().toStdString();
    ASSERT_GT(QFile(fst).size(), 0);

    QProcess back;
    // Without an output file the converter writes the dump to standard output, which is parsed
    // below.
    back.start(fst2vcd, {fst});
    ASSERT_TRUE(back.waitForFinished(30000));
    ASSERT_EQ(back.exitCode(), 0);
    const Dump dump = parseVcd(back.readAllStandardOutput().toStdString());
    expectSamples(dump);
}

TEST_F(VcdExportTest, CancelledDialogWritesNothing) {
    VcdExport exporter(*state, nullptr);
    // An empty path stands for a cancelled choice: run() reports false, but this is no error and
    // no message may appear.
    exporter.chooseFile = [](QWidget*) { return QString(); };
    EXPECT_FALSE(exporter.run());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(VcdExportTest, FailedWriteSaysSo) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString file = dir.filePath(QStringLiteral("missing/run.vcd"));
    VcdExport exporter(*state, nullptr);
    exporter.chooseFile = [&](QWidget*) { return file; };
    EXPECT_FALSE(exporter.run());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("run.vcd"))) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(VcdExportTest, MenuItemRunsTheExport) {
    QMenu menu;
    QAction* item = addVcdExportAction(&menu, *state, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Экспорт в VCD..."));
    EXPECT_EQ(item->objectName(), QStringLiteral("N22"));
    EXPECT_EQ(menu.actions().value(0), item);

    const QString file = dir.filePath(QStringLiteral("menu.vcd"));
    // The exporter is a child of the action, which is how a caller holding just the menu item can
    // reach it.
    auto* exporter = item->findChild<VcdExport*>();
    ASSERT_NE(exporter, nullptr);
    exporter->chooseFile = [&](QWidget*) { return file; };
    item->trigger();
    expectSamples(parseVcd(readFile(file)));
}

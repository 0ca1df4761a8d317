// The graph window over the worked example: the marks follow the machine pulse by pulse, the
// export writes each format, zoom stays within its bounds.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPushButton>

#include "graph/automaton_graph_window.h"
#include "model/element_library.h"
#include "model/machine.h"
#include "model/project_model.h"
#include "tests/support/named_child.h"
#include "tests/support/temp_dir.h"
#include "tools/example/shift_example.h"

namespace {

// The Windows cross-build has no Graphviz: the window draws nothing there and says why.
constexpr bool kDraws = ROVELAN_HAS_GRAPHVIZ;

struct ShiftWindow {
    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    std::unique_ptr<AutomatonGraphWindow> window;

    ShiftWindow() {
        initProjectState(*state);
        EXPECT_EQ(loadLibrary(*state, ROVELAN_STARTER_LIBRARY).kind, LibraryLoadStatus::Kind::Loaded);
        buildShiftExample(*state);
        window = std::make_unique<AutomatonGraphWindow>(*state);
    }
};

TEST(AutomatonGraphWindow, MarksFollowEveryPulse) {
    ShiftWindow w;
    Machine machine(*w.state);
    machine.reset();
    w.window->setRunMode(true);
    // a0 -> a1 is edge 0, a1 -> a2 (¬x1) 1, a1 -> a3 (x1) 2, a2 -> a1 3, a3 -> a3 4. CT2 counts
    // 2, 1, 0 in a2, so x1 holds from the fifth pulse on.
    struct Step {
        const char* what;
        int state;
        int transition;
    };
    const Step steps[] = {
        {"reset", 0, -1},  {"pulse 1", 1, 0}, {"pulse 2", 2, 1}, {"pulse 3", 1, 3},      {"pulse 4", 2, 1},
        {"pulse 5", 1, 3}, {"pulse 6", 3, 2}, {"pulse 7", 3, 4}, {"reset again", 0, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::string what = s.what;
        if (what.rfind("pulse", 0) == 0) {
            machine.clock();
            w.window->followMachine();
        } else if (what != "reset") {
            machine.reset();
            w.window->showMachineState();
        }
        EXPECT_EQ(w.window->marks().state, s.state);
        EXPECT_EQ(w.window->marks().transition, s.transition);
        if (!kDraws) continue;
        // The drawing fills the marked state's node.
        const QByteArray svg = w.window->svg();
        const auto node = svg.indexOf("<g id=\"state_a" + QByteArray::number(s.state) + "\"");
        ASSERT_GE(node, 0);
        EXPECT_TRUE(svg.mid(node, svg.indexOf("</g>", node) - node).contains("fill=\"#ffe9a8\""));
    }
    w.window->setRunMode(false);
    EXPECT_EQ(w.window->marks().state, -1);
}

TEST(AutomatonGraphWindow, ShowsThePositionItIsGiven) {
    if (!kDraws) GTEST_SKIP() << "no Graphviz in this build";
    ShiftWindow w;
    w.window->refresh();
    const QByteArray plain = w.window->svg();
    w.window->showPosition(2, 3);
    EXPECT_EQ(w.window->marks().state, 2);
    EXPECT_EQ(w.window->marks().transition, 3);
    EXPECT_NE(w.window->svg(), plain);
    w.window->showPosition(9, 99);  // beyond the graph: nothing marked
    EXPECT_EQ(w.window->svg(), plain);
}

TEST(AutomatonGraphWindow, ExportsEachFormat) {
    if (!kDraws) GTEST_SKIP() << "no Graphviz in this build";
    ShiftWindow w;
    w.window->refresh();
    TempDir dir;
    const auto file = [&](const char* name) { return QString::fromStdString((dir.path() / name).string()); };
    ASSERT_TRUE(w.window->exportTo(file("g.svg")));
    ASSERT_TRUE(w.window->exportTo(file("g.dot")));
    ASSERT_TRUE(w.window->exportTo(file("g.png")));
    QFile svg(file("g.svg")), dot(file("g.dot"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly) && dot.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    EXPECT_TRUE(dot.readAll().startsWith("digraph"));
    EXPECT_FALSE(QImage(file("g.png")).isNull());

    EXPECT_FALSE(w.window->exportTo(file("g.gif")));
    EXPECT_FALSE(QFile::exists(file("g.gif")));

    // The button asks for the file; cancelling writes nothing.
    w.window->askExportFile = [](QWidget*) -> std::optional<QString> { return std::nullopt; };
    namedChild<QPushButton>(*w.window, "ExportButton")->click();
    EXPECT_FALSE(QFile::exists(file("g2.svg")));
}

TEST(AutomatonGraphWindow, ZoomStaysWithinItsBounds) {
    if (!kDraws) GTEST_SKIP() << "no Graphviz in this build";
    ShiftWindow w;
    w.window->refresh();
    auto* in = namedChild<QPushButton>(*w.window, "ZoomIn");
    auto* out = namedChild<QPushButton>(*w.window, "ZoomOut");
    auto* picture = namedChild<QWidget>(*w.window, "GraphPicture");
    ASSERT_TRUE(in && out && picture);
    const int width = picture->width();
    in->click();
    EXPECT_GT(picture->width(), width);
    for (int i = 0; i < 20; ++i) in->click();
    EXPECT_DOUBLE_EQ(w.window->zoom(), 4.0);
    for (int i = 0; i < 40; ++i) out->click();
    EXPECT_DOUBLE_EQ(w.window->zoom(), 0.25);
}

}  // namespace

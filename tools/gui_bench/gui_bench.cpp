// Run offscreen: QT_QPA_PLATFORM=offscreen build/release/tools/gui_bench/rovelan_gui_bench
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/continuous_run.h"
#include "app/tform1.h"
#include "diagrams/diagram_view.h"
#include "editor/schematic_render.h"
#include "model/byte_io.h"
#include "model/element_library.h"
#include "model/engine.h"
#include "model/project_model.h"
#include "model/run.h"
#include "testkit/test_entries.h"

using test_circuit::inverter;

namespace {

// The window made here has loaded no library: the generators come as a library load gives them,
// or the pulse generator would drive nothing.
void useBuiltInGenerators(ProjectState& state) {
    state.library[kPulseGeneratorIndex] = builtInPulseGenerator();
    state.library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
}

// A new project whose library is the two generators and `third`.
void newBenchProject(ProjectState& state, const LibraryElement& third) {
    newProject(state);
    useBuiltInGenerators(state);
    state.library[2] = third;
    state.libraryCount = 3;
}

// Element i of the picture's grid: ten columns, rows 30 apart.
std::int16_t placeInGrid(ProjectState& state, int libraryIndex, int i, std::uint16_t initialState) {
    const int column = i % 10, row = i / 10;
    return *placeElement(state, static_cast<std::int16_t>(libraryIndex), static_cast<std::int16_t>(110 * column + 55),
                         static_cast<std::int16_t>(20 + 30 * row), initialState, true, true);
}

// 256 elements: a pulse generator driving `chains` chains of inverters, every pin named, laid
// out over all ten columns of the picture. The depth of the chains sets the settle length.
void buildProject(ProjectState& state, int chains) {
    newBenchProject(state, inverter());
    auto place = [&](int libraryIndex, int i) { return placeInGrid(state, libraryIndex, i, 0); };
    const std::int16_t clock = *createLink(state, "C");
    connectPin(state, place(0, 0), PinKind::Output, 0, clock);
    // The 255 inverters shared out as evenly as the chains allow.
    int placed = 1;
    for (int c = 0; c < chains; ++c) {
        const int length = (kElementCapacity - 1) / chains + (c < (kElementCapacity - 1) % chains ? 1 : 0);
        std::int16_t in = clock;
        for (int k = 0; k < length; ++k, ++placed) {
            const std::int16_t e = place(2, placed);
            const std::string name = std::to_string(placed % 1000);
            const std::int16_t out = *createLink(state, name);
            connectPin(state, e, PinKind::Input, 0, in);
            connectPin(state, e, PinKind::Output, 0, out);
            in = out;
        }
    }
}

// 256 elements whose levels change with every pulse: a Johnson ring of 254 D flip-flops on one
// pulse generator (each pulse one stage flips: its output box and the next stage's D box), and
// a set-signal generator. The ring uses all 256 links.
void buildRing(ProjectState& state) {
    newBenchProject(state, test_circuit::dFlipFlop());
    auto place = [&](int libraryIndex, int i) { return placeInGrid(state, libraryIndex, i, 2); };
    constexpr int kStages = kElementCapacity - 2;
    const std::int16_t clock = *createLink(state, "C");
    connectPin(state, place(0, 0), PinKind::Output, 0, clock);
    std::vector<std::int16_t> q;
    q.reserve(kStages);
    const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < kStages; ++i) q.push_back(*createLink(state, std::string{'Q', digits[i / 36], digits[i % 36]}));
    const std::int16_t last = *createLink(state, "N");
    for (int i = 0; i < kStages; ++i) {
        const std::int16_t e = place(2, i + 1);
        connectPin(state, e, PinKind::Input, 0, clock);
        connectPin(state, e, PinKind::Input, 1, i == 0 ? last : q[static_cast<std::size_t>(i - 1)]);
        connectPin(state, e, PinKind::Output, 0, q[static_cast<std::size_t>(i)]);
        if (i == kStages - 1) connectPin(state, e, PinKind::Output, 1, last);
    }
    place(1, kStages + 1);
}

// A working folder with a small library, as the program starts in.
class WorkingFolder {
public:
    WorkingFolder() {
        saved_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ByteWriter out;
        for (int i = 0; i < 40; ++i) writeLibraryElement(out, inverter());
        QFile f(QStringLiteral("elements.lib"));
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(out.bytes().data()), static_cast<qint64>(out.bytes().size()));
    }
    ~WorkingFolder() { QDir::setCurrent(saved_); }

private:
    QTemporaryDir dir_;
    QString saved_;
};

// The main window in a working folder, at its real size, with a project built in it (the chains
// of buildProject, or 0 for the ring) and put in run mode, which resets it.
class BenchWindow {
public:
    explicit BenchWindow(int chains) : window_(*state_, transfer_) {
        window_.show();  // the right pane takes its real size
        QApplication::processEvents();
        if (chains == 0)
            buildRing(*state_);
        else
            buildProject(*state_, chains);
        window_.findChild<QAbstractButton*>(QStringLiteral("SpeedButton7"))->click();
    }

    ProjectState& state() { return *state_; }
    TForm1& window() { return window_; }

    // Пуск at "Как можно быстрее".
    ContinuousRun& startFastestRun() {
        ContinuousRun& run = window_.parts().continuousRun();
        run.setRate(ContinuousRun::Rate::AsFastAsRedrawn);
        run.start();
        return run;
    }

private:
    WorkingFolder folder_;  // before the window, which reads its library
    std::unique_ptr<ProjectState> state_ = std::make_unique<ProjectState>();
    DialogTransfer transfer_;
    TForm1 window_;
};

void BM_ClockPulseWithBothRedraws(benchmark::State& bench) {
    BenchWindow bw(static_cast<int>(bench.range(0)));
    TForm1& window = bw.window();
    const ProjectState& state = bw.state();
    for (auto _ : bench) {
        window.BitBtn2Click();
        benchmark::DoNotOptimize(window.parts().image1().image().constBits());
    }
    bench.counters["elements"] = state.elementCount;
    // Pulses did run: flip-flops hold 1 (state 1) somewhere in the ring.
    int ones = 0;
    for (int e = 0; e < state.elementCount; ++e) ones += state.elements[static_cast<std::size_t>(e)].state == 1;
    bench.counters["stages_at_1"] = ones;
}
// 32 chains of 8 (a typical automaton's depth), one chain of 255 (the worst settle), and (0)
// the ring, whose level boxes change with every pulse.
BENCHMARK(BM_ClockPulseWithBothRedraws)->Arg(32)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Пуск at "Как можно быстрее" on the same project: the window's event loop runs a frame's time
// per iteration, and the rate is of the pulses given meanwhile, drawings included.
void BM_RunAsFastAsPossible(benchmark::State& bench) {
    BenchWindow bw(32);
    ContinuousRun& run = bw.startFastestRun();
    const auto before = run.pulsesDone();
    for (auto _ : bench) {
        QElapsedTimer frame;
        frame.start();
        while (frame.elapsed() < 16) QApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    bench.counters["pulses"] =
        benchmark::Counter(static_cast<double>(run.pulsesDone() - before), benchmark::Counter::kIsRate);
    run.stop();
}
BENCHMARK(BM_RunAsFastAsPossible)->UseRealTime()->Unit(benchmark::kMillisecond);

// How long an event posted to the window waits while Пуск runs at its fastest: the time each
// iteration measures, with the longest wait as a counter.
void BM_EventWaitDuringFastestRun(benchmark::State& bench) {
    BenchWindow bw(32);
    ContinuousRun& run = bw.startFastestRun();
    QApplication::processEvents();
    double longestMs = 0;
    for (auto _ : bench) {
        QElapsedTimer waited;
        waited.start();
        bool handled = false;
        QMetaObject::invokeMethod(
            &bw.window(), [&] { handled = true; }, Qt::QueuedConnection);
        while (!handled) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longestMs = std::max(longestMs, static_cast<double>(waited.nsecsElapsed()) / 1e6);
    }
    bench.counters["longest_ms"] = longestMs;
    run.stop();
}
BENCHMARK(BM_EventWaitDuringFastestRun)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RedrawSchematic(benchmark::State& bench) {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    loadLibrary(*state, "no-such-file.lib");
    buildProject(*state, 32);
    QImage image(1024, 768, QImage::Format_RGB32);
    Canvas canvas(image);
    for (auto _ : bench) {
        redrawSchematic(*state, canvas, true);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RedrawSchematic)->Unit(benchmark::kMillisecond);

// A pulse of the same project and the diagrams of 16 of its links drawn after it, in a pane
// of 190 × 560 at the longest window fitted to it (16,383 cycles, "Вписать", so the new
// samples are added to the picture): Arg 1 adds them, Arg 0 draws the whole picture each
// time; Arg 2 gives the pulse alone, Arg 3 the pulse without keeping the history.
void BM_PulseWithDiagrams(benchmark::State& bench) {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    loadLibrary(*state, "no-such-file.lib");
    buildProject(*state, 32);
    for (std::int16_t l = 0; l < 16; ++l) addTrace(*state, TraceLink, 0, l);
    const auto mode = bench.range(0);
    Run run(*state);
    if (mode != 3) run.keepHistory();
    run.reset();
    DiagramSettings settings(kMaxVisibleCycles);
    settings.lanes.registers = settings.lanes.fired = true;
    settings.window.history = run.history();
    settings.window.sampleWidth = 180.0 / (2 * kMaxVisibleCycles);
    QImage image(190, 560, QImage::Format_RGB32);
    Canvas canvas(image);
    int pulses = 0;
    for (auto _ : bench) {
        // Before the history's ring is full (then every pulse shifts the picture): a reset
        // every 500 pulses.
        if (++pulses % 500 == 0) run.reset();
        run.pulse();
        if (mode == 0) settings.window.drawn = DiagramDrawn{};
        if (mode < 2) drawDiagrams(*state, settings, canvas, 190, 560);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PulseWithDiagrams)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// From creating the main window (state defaults, library, first drawings) to its first
// painted frame.
void BM_StartUpToFirstPaintedWindow(benchmark::State& bench) {
    WorkingFolder folder;
    for (auto _ : bench) {
        auto state = std::make_unique<ProjectState>();
        DialogTransfer transfer;
        TForm1 window(*state, transfer);
        window.show();
        const QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_StartUpToFirstPaintedWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer appTimer;
    appTimer.start();
    QApplication app(argc, argv);
    const double appMs = static_cast<double>(appTimer.nsecsElapsed()) / 1e6;
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("application_object_ms", std::to_string(appMs));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

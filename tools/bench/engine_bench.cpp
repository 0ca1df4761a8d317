// Engine benchmark. B1: a Johnson ring of 254 D flip-flops on one pulse generator. B2: a ripple
// counter of 254 T flip-flops, each clocked by the previous stage's ~Q (and one of 16). B3: the
// reset of a 256-element project. Each runs on the engine (a Run over the project) and on
// the plain transcription of the settle loop; the summary prints the rates and their ratio, both
// taken in this run. Then rovelan-run on B1 and B2 against the engine's rate, and grading.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/element_library.h"
#include "model/engine.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model/run.h"
#include "testkit/reference_engine.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"
#include "tools/runner/grading.h"
#include "tools/runner/make_tests.h"
#include "tools/runner/ordered_jobs.h"
#include "tools/runner/test_grading.h"

namespace {

constexpr int kStages = 254;
constexpr int kShortStages = 16;

std::string linkName(char prefix, int i) {
    const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return {prefix, digits[i / 36], digits[i % 36]};
}

std::unique_ptr<ProjectState> withStarterLibrary() {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    const LibraryLoadStatus status = loadLibrary(*state, ROVELAN_STARTER_LIBRARY);
    if (status.kind != LibraryLoadStatus::Kind::Loaded) {
        std::fprintf(stderr, "%s\n", status.message.str().c_str());
        std::exit(2);
    }
    return state;
}

constexpr std::uint16_t kQ0 = 2;  // flip-flop state with Q = 0, ~Q = 1

// D of each stage from the previous stage's Q, D of the first from the last stage's ~Q:
// 256 links, the table's capacity.
std::unique_ptr<ProjectState> johnsonRing(int stages, bool withSetSignalGenerator = false) {
    auto state = withStarterLibrary();
    CircuitBuilder b(*state);
    b.output(b.placePulseGenerator(), 0, "C");
    for (int i = 0; i < stages; ++i) {
        const auto ff = b.place("Триггер D", kQ0);
        b.input(ff, 0, i == 0 ? linkName('N', stages - 1) : linkName('Q', i - 1));
        b.input(ff, 1, "C");
        b.output(ff, 0, linkName('Q', i));
        if (i == stages - 1) b.output(ff, 1, linkName('N', i));
    }
    // The 256th element; its output stays unconnected, since the ring already uses all 256 links.
    if (withSetSignalGenerator) b.placeSetSignalGenerator();
    return state;
}

// Each stage toggles on the rising edge of the previous stage's ~Q: a binary up-counter.
std::unique_ptr<ProjectState> rippleCounter(int stages) {
    auto state = withStarterLibrary();
    CircuitBuilder b(*state);
    b.output(b.placePulseGenerator(), 0, "C");
    for (int i = 0; i < stages; ++i) {
        const auto ff = b.place("Триггер T", kQ0);
        b.input(ff, 0, i == 0 ? std::string("C") : linkName('N', i - 1));
        b.output(ff, 1, linkName('N', i));
    }
    return state;
}

// The two ways to run a project: a Run, or the plain transcription on the state itself.
class EngineRun {
public:
    explicit EngineRun(ProjectState& state) : machine_(state) {}
    const SettleReport& reset() { return machine_.reset(); }
    const SettleReport& clock() { return machine_.pulse(); }

private:
    Run machine_;
};

class ReferenceRun {
public:
    explicit ReferenceRun(ProjectState& state) : state_(state) {}
    SettleReport reset() { return reference::resetAutomaton(state_); }
    SettleReport clock() { return reference::clockAutomaton(state_); }

private:
    ProjectState& state_;
};

using Build = std::unique_ptr<ProjectState> (*)(int stages);

template <typename Run>
void clockPulses(benchmark::State& bench, Build build, int stages) {
    auto state = build(stages);
    Run run(*state);
    if (!run.reset().settled) bench.SkipWithError("the reset did not settle");
    for (auto _ : bench) {
        const SettleReport& r = run.clock();
        if (!r.settled) bench.SkipWithError("a clock pulse did not settle");
    }
    bench.counters["pulses/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

std::unique_ptr<ProjectState> ring(int stages) { return johnsonRing(stages); }
std::unique_ptr<ProjectState> ring256() { return johnsonRing(kStages, true); }
// The ring with the table's 128 traces, on its first 128 links: every settle samples them all.
std::unique_ptr<ProjectState> tracedRing(int stages) {
    auto state = johnsonRing(stages);
    for (std::int16_t link = 0; link < kTraceCapacity && link < state->linkCount; ++link)
        addTrace(*state, TraceLink, 0, link);
    return state;
}

template <typename Run>
void resets(benchmark::State& bench) {
    auto state = ring256();
    if (state->elementCount != 256) bench.SkipWithError("the project does not have 256 elements");
    Run run(*state);
    for (auto _ : bench) {
        if (!run.reset().settled) bench.SkipWithError("the reset did not settle");
    }
    bench.counters["resets/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void B1_JohnsonRing_Engine(benchmark::State& s) { clockPulses<EngineRun>(s, ring, kStages); }
void B1_JohnsonRing_Reference(benchmark::State& s) { clockPulses<ReferenceRun>(s, ring, kStages); }
void B1_JohnsonRing128Traces_Engine(benchmark::State& s) { clockPulses<EngineRun>(s, tracedRing, kStages); }
void B2_RippleCounter_Engine(benchmark::State& s) { clockPulses<EngineRun>(s, rippleCounter, kStages); }
void B2_RippleCounter_Reference(benchmark::State& s) { clockPulses<ReferenceRun>(s, rippleCounter, kStages); }
// The same counter with 16 stages: an event-driven pulse costs about the same at either size.
void B2_RippleCounter16_Engine(benchmark::State& s) { clockPulses<EngineRun>(s, rippleCounter, kShortStages); }
void B2_RippleCounter16_Reference(benchmark::State& s) { clockPulses<ReferenceRun>(s, rippleCounter, kShortStages); }
void B3_Reset256_Engine(benchmark::State& s) { resets<EngineRun>(s); }
void B3_Reset256_Reference(benchmark::State& s) { resets<ReferenceRun>(s); }

BENCHMARK(B1_JohnsonRing_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B1_JohnsonRing_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(B1_JohnsonRing128Traces_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B2_RippleCounter_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B2_RippleCounter_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(B2_RippleCounter16_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B2_RippleCounter16_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(B3_Reset256_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B3_Reset256_Reference)->Unit(benchmark::kMicrosecond);

// rovelan-run --quiet --clocks K on the B1 and B2 projects saved to files, as a user runs it:
// loading, the reset and K pulses, one JSON line at the end. The rate counts the pulses over
// the whole run.
class RunnerFiles {
public:
    RunnerFiles() : dir_(std::filesystem::temp_directory_path() / ("rovelan_bench_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        save(*ring(kStages), "b1.kfq");
        save(*rippleCounter(kStages), "b2.kfq");
    }
    ~RunnerFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string project(const char* name) const { return (dir_ / name).string(); }

private:
    void save(ProjectState& state, const char* name) {
        if (const Status saved = saveProjectFile(state, dir_ / name); !saved) {
            std::fprintf(stderr, "%s\n", saved.message().str().c_str());
            std::exit(2);
        }
    }
    std::filesystem::path dir_;
};

const RunnerFiles& runnerFiles() {
    static const RunnerFiles files;
    return files;
}

void runnerPulses(benchmark::State& bench, const char* project, long long clocks) {
    const std::string command = std::string("'") + ROVELAN_RUN + "' --quiet --library '" + ROVELAN_STARTER_LIBRARY +
                                "' --clocks " + std::to_string(clocks) + " '" + runnerFiles().project(project) +
                                "' > /dev/null";
    for (auto _ : bench) {
        if (std::system(command.c_str()) != 0) bench.SkipWithError("rovelan-run failed");
    }
    bench.counters["pulses/s"] = benchmark::Counter(
        static_cast<double>(bench.iterations()) * static_cast<double>(clocks), benchmark::Counter::kIsRate);
}

void B1_JohnsonRing_Runner(benchmark::State& s) { runnerPulses(s, "b1.kfq", 1000000); }
void B2_RippleCounter_Runner(benchmark::State& s) { runnerPulses(s, "b2.kfq", 3000000); }
BENCHMARK(B1_JohnsonRing_Runner)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(B2_RippleCounter_Runner)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Grading as rovelan-run --grade does it: 300 students' projects of 256 elements against the
// teacher's, 1,000 pulses each, every one matching. The teacher's project runs once; each
// student's is a fresh copy, as the runner opens each file into a copy of the library state.
// The students spread over worker threads as rovelan-run --grade --jobs N spreads them, each
// worker with its teacher's run of its own; Arg is the number of threads, 0 every core.
void B4_Grade300_Engine(benchmark::State& bench) {
    constexpr int kProjects = 300;
    constexpr long long kClocks = 1000;
    const int jobs = bench.range(0) > 0 ? static_cast<int>(bench.range(0)) : defaultJobCount();
    const auto teacherProject = ring256();
    const auto studentProject = ring256();
    for (auto _ : bench) {
        std::vector<std::unique_ptr<TeacherRun>> teachers(static_cast<std::size_t>(jobs));
        bool allMatch = true;
        runInOrder(
            kProjects, jobs,
            [&](std::size_t, int worker) {
                auto& teacher = teachers[static_cast<std::size_t>(worker)];
                if (!teacher) teacher = std::make_unique<TeacherRun>(*teacherProject);
                auto student = std::make_unique<ProjectState>(*studentProject);
                return gradeProject(*teacher, *student, kClocks).verdict;
            },
            [&](std::size_t, Verdict v) {
                allMatch = allMatch && v == Verdict::Match;
                return true;
            });
        if (!allMatch) bench.SkipWithError("a copy of the teacher's project did not match");
    }
    bench.counters["gradings/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(B4_Grade300_Engine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A class over a test set: 300 students × 256 cases (A and B over 0..15) × 40 pulses of the
// worked example, on every core.
void B5_TestSet300x256(benchmark::State& bench) {
    const int jobs = bench.range(0) > 0 ? static_cast<int>(bench.range(0)) : defaultJobCount();
    auto reference = withStarterLibrary();
    buildShiftExample(*reference);
    Result<std::vector<TestCase>> cases = parseConstantCombinations("A=all CT2=all");
    const Result<TestSet> set = makeTestSet(*reference, std::move(*cases), {40, {}, CheckMode::Steps});
    if (!set) {
        bench.SkipWithError("the test set was not made");
        return;
    }
    for (auto _ : bench) {
        int passed = 0;
        runInOrder(
            300, jobs,
            [&](std::size_t, int) {
                auto student = std::make_unique<ProjectState>(*reference);
                return gradeOnTestSet(*set, *student).passed;
            },
            [&](std::size_t, int p) {
                passed += p;
                return true;
            });
        if (passed != 300 * 256) bench.SkipWithError("a copy of the reference failed a case");
    }
    bench.counters["classes/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(B5_TestSet300x256)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Keeps each run's rate so the summary can set engine against reference.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // Keyed by the name and its argument, without the "/iterations:3/real_time" a few runs carry.
            std::string name = run.benchmark_name();
            for (const char* tail : {"/iterations", "/real_time"}) name = name.substr(0, name.find(tail));
            for (const auto& [counterName, counter] : run.counters) rates[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

void printSummary(const SummaryReporter& r) {
    auto rate = [&r](const std::string& name) {
        const auto found = r.rates.find(name);
        return found == r.rates.end() ? 0.0 : found->second;
    };
    auto verdict = [](bool reached) { return reached ? "достигнута" : "НЕ достигнута"; };
    struct Line {
        const char* name;
        const char* unit;
        double target;  // engine rate the bench aims at; 0 = none
    };
    const Line lines[] = {
        {"B1_JohnsonRing", "тактов/с", 1000000},
        {"B2_RippleCounter", "тактов/с", 3000000},
        {"B2_RippleCounter16", "тактов/с", 0},
        {"B3_Reset256", "сбросов/с", 0},
    };
    std::printf("\n");
    for (const Line& l : lines) {
        const double engine = rate(std::string(l.name) + "_Engine");
        const double reference = rate(std::string(l.name) + "_Reference");
        if (engine == 0 || reference == 0) continue;
        std::printf("%s: движок %.0f %s, эталонный цикл %.0f %s, ускорение %.1fx", l.name, engine, l.unit, reference,
                    l.unit, engine / reference);
        if (l.target > 0)
            std::printf("; цель %.0f %s: %s", l.target, l.unit, verdict(engine >= l.target));
        else
            std::printf("; %.2f мкс на операцию", 1e6 / engine);
        std::printf("\n");
    }
    if (const double longer = rate("B2_RippleCounter_Engine"), shorter = rate("B2_RippleCounter16_Engine");
        longer > 0 && shorter > 0)
        std::printf("B2: такт при %d разрядах дороже такта при %d в %.2f раза; цель не более 1.5: %s\n", kStages,
                    kShortStages, shorter / longer, verdict(shorter / longer <= 1.5));
    if (const double traced = rate("B1_JohnsonRing128Traces_Engine"), plain = rate("B1_JohnsonRing_Engine");
        traced > 0 && plain > 0)
        std::printf("B1 со 128 диаграммами: %.2f скорости без них; цель не менее 0.8: %s\n", traced / plain,
                    verdict(traced / plain >= 0.8));
    for (const char* circuit : {"B1_JohnsonRing", "B2_RippleCounter"}) {
        const double runner = rate(std::string(circuit) + "_Runner");
        const double engine = rate(std::string(circuit) + "_Engine");
        if (runner == 0 || engine == 0) continue;
        std::printf("%s: rovelan-run --quiet %.0f тактов/с, %.2f скорости движка; цель не менее 0.8: %s\n", circuit,
                    runner, runner / engine, verdict(runner / engine >= 0.8));
    }
    const double oneThread = rate("B4_Grade300_Engine/1"), allCores = rate("B4_Grade300_Engine/0");
    if (oneThread > 0)
        std::printf("B4_Grade300: %.2f с на 300 работ по 1000 тактов в один поток; цель менее 2 с: %s\n", 1 / oneThread,
                    verdict(1 / oneThread < 2));
    if (oneThread > 0 && allCores > 0)
        std::printf("B4_Grade300: на всех ядрах (%d) %.2f с, %.2f времени одного потока; цель не более 0.25: %s\n",
                    defaultJobCount(), 1 / allCores, oneThread / allCores, verdict(oneThread / allCores <= 0.25));
    if (const double classes = rate("B5_TestSet300x256/0"); classes > 0)
        std::printf(
            "B5_TestSet300x256: 300 работ × 256 случаев × 40 тактов на всех ядрах за %.2f с (в один поток %.2f с)\n",
            1 / classes, rate("B5_TestSet300x256/1") > 0 ? 1 / rate("B5_TestSet300x256/1") : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}

// Engine benchmark. B1: a Johnson ring of 254 D flip-flops on one pulse generator. B2: a ripple
// counter of 254 T flip-flops, each clocked by the previous stage's ~Q. B3: the reset of a
// 256-element project. Each runs on the engine and on the plain transcription of the settle
// loop; the summary prints the rates and their ratio, both taken in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "model/element_library.h"
#include "model/engine.h"
#include "model/project_model.h"
#include "reference_engine.h"
#include "tools/example/circuit_builder.h"

namespace {

constexpr int kStages = 254;

std::string linkName(char prefix, int i) {
    const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return {prefix, digits[i / 36], digits[i % 36]};
}

std::unique_ptr<ProjectState> withStarterLibrary() {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    const LibraryLoadStatus status = loadLibrary(*state, ROVELAN_STARTER_LIBRARY);
    if (status.kind != LibraryLoadStatus::Kind::Loaded) {
        std::fprintf(stderr, "%s\n", status.message.c_str());
        std::exit(2);
    }
    return state;
}

constexpr std::uint16_t kQ0 = 2;  // flip-flop state with Q = 0, ~Q = 1

// D of each stage from the previous stage's Q, D of the first from the last stage's ~Q:
// 256 links, the table's capacity.
std::unique_ptr<ProjectState> johnsonRing(bool withSetSignalGenerator = false) {
    auto state = withStarterLibrary();
    CircuitBuilder b(*state);
    b.output(b.placePulseGenerator(), 0, "C");
    for (int i = 0; i < kStages; ++i) {
        const auto ff = b.place("Триггер D", kQ0);
        b.input(ff, 0, i == 0 ? linkName('N', kStages - 1) : linkName('Q', i - 1));
        b.input(ff, 1, "C");
        b.output(ff, 0, linkName('Q', i));
        if (i == kStages - 1) b.output(ff, 1, linkName('N', i));
    }
    // The 256th element; its output stays unconnected, since the ring already uses all 256 links.
    if (withSetSignalGenerator) b.placeSetSignalGenerator();
    return state;
}

// Each stage toggles on the rising edge of the previous stage's ~Q: a binary up-counter.
std::unique_ptr<ProjectState> rippleCounter() {
    auto state = withStarterLibrary();
    CircuitBuilder b(*state);
    b.output(b.placePulseGenerator(), 0, "C");
    for (int i = 0; i < kStages; ++i) {
        const auto ff = b.place("Триггер T", kQ0);
        b.input(ff, 0, i == 0 ? std::string("C") : linkName('N', i - 1));
        b.output(ff, 1, linkName('N', i));
    }
    return state;
}

using Step = SettleReport (*)(ProjectState&, int);

void clockPulses(benchmark::State& bench, std::unique_ptr<ProjectState> (*build)(), Step reset, Step clock) {
    auto state = build();
    if (!reset(*state, kSettleIterationLimit).settled) bench.SkipWithError("the reset did not settle");
    for (auto _ : bench) {
        const SettleReport r = clock(*state, kSettleIterationLimit);
        if (!r.settled) bench.SkipWithError("a clock pulse did not settle");
    }
    bench.counters["pulses/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

std::unique_ptr<ProjectState> ring() { return johnsonRing(); }
std::unique_ptr<ProjectState> ring256() { return johnsonRing(true); }

void resets(benchmark::State& bench, Step reset) {
    auto state = ring256();
    if (state->elementCount != 256) bench.SkipWithError("the project does not have 256 elements");
    for (auto _ : bench) {
        if (!reset(*state, kSettleIterationLimit).settled) bench.SkipWithError("the reset did not settle");
    }
    bench.counters["resets/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

SettleReport engineReset(ProjectState& s, int limit) { return resetAutomaton(s, limit); }
SettleReport engineClock(ProjectState& s, int limit) { return clockAutomaton(s, limit); }
SettleReport referenceReset(ProjectState& s, int limit) { return reference::resetAutomaton(s, limit); }
SettleReport referenceClock(ProjectState& s, int limit) { return reference::clockAutomaton(s, limit); }

void B1_JohnsonRing_Engine(benchmark::State& s) { clockPulses(s, ring, engineReset, engineClock); }
void B1_JohnsonRing_Reference(benchmark::State& s) { clockPulses(s, ring, referenceReset, referenceClock); }
void B2_RippleCounter_Engine(benchmark::State& s) { clockPulses(s, rippleCounter, engineReset, engineClock); }
void B2_RippleCounter_Reference(benchmark::State& s) { clockPulses(s, rippleCounter, referenceReset, referenceClock); }
void B3_Reset256_Engine(benchmark::State& s) { resets(s, engineReset); }
void B3_Reset256_Reference(benchmark::State& s) { resets(s, referenceReset); }

BENCHMARK(B1_JohnsonRing_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B1_JohnsonRing_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(B2_RippleCounter_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B2_RippleCounter_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(B3_Reset256_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(B3_Reset256_Reference)->Unit(benchmark::kMicrosecond);

// Keeps each run's rate so the summary can set engine against reference.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            for (const auto& [name, counter] : run.counters) rates[run.benchmark_name()] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

void printSummary(const SummaryReporter& r) {
    struct Line {
        const char* name;
        const char* unit;
        double target;  // engine rate the bench aims at; 0 = none
    };
    const Line lines[] = {
        {"B1_JohnsonRing", "тактов/с", 300000},
        {"B2_RippleCounter", "тактов/с", 400000},
        {"B3_Reset256", "сбросов/с", 0},
    };
    std::printf("\n");
    for (const Line& l : lines) {
        const auto engine = r.rates.find(std::string(l.name) + "_Engine");
        const auto reference = r.rates.find(std::string(l.name) + "_Reference");
        if (engine == r.rates.end() || reference == r.rates.end()) continue;
        const double ratio = engine->second / reference->second;
        std::printf("%s: движок %.0f %s, эталонный цикл %.0f %s, ускорение %.1fx", l.name, engine->second, l.unit,
                    reference->second, l.unit, ratio);
        if (l.target > 0)
            std::printf("; цель %.0f %s и 100x: %s", l.target, l.unit,
                        engine->second >= l.target && ratio >= 100 ? "достигнута" : "НЕ достигнута");
        else
            std::printf("; %.1f мкс на сброс", 1e6 / engine->second);
        std::printf("\n");
    }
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

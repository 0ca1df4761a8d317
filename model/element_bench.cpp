#include "model/element_bench.h"

#include <memory>
#include <optional>
#include <string>

#include "model/element_library.h"
#include "model/project_model.h"
#include "model/run.h"

namespace {

constexpr std::int16_t kBenchEntry = 2;  // the record's index in the bench's own library

std::uint16_t inputMask(int count) { return static_cast<std::uint16_t>((1u << count) - 1u); }

// What the bench's circuit holds between two settles: the element's fields and the links.
struct Snapshot {
    CircuitElement element;
    std::vector<Link> links;

    bool operator==(const Snapshot&) const = default;
};

// The record placed once, input k on link k and output k on link inputCount + k, nothing else.
class BenchCircuit {
public:
    BenchCircuit(const LibraryElement& entry, std::uint16_t initialState, int iterationLimit)
        : state_(std::make_unique<ProjectState>()) {
        ProjectState& s = *state_;
        initProjectState(s);
        s.library[kPulseGeneratorIndex] = builtInPulseGenerator();
        s.library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
        s.library[kBenchEntry] = entry;
        s.libraryCount = kBenchEntry + 1;
        placeElement(s, kBenchEntry, 55, 20, initialState, true, true);
        inputCount_ = entry.usedInputCount();
        for (int k = 0; k < inputCount_; ++k) connect(PinKind::Input, k, "I" + std::to_string(k));
        for (int k = 0; k < entry.usedOutputCount(); ++k) connect(PinKind::Output, k, "O" + std::to_string(k));
        run_.emplace(s, iterationLimit);  // the structure is final: compiled once for every run of the table
    }

    int inputCount() const { return inputCount_; }

    // A reset with the inputs held at the levels given.
    bool reset(std::uint16_t inputs) {
        clearCircuit();
        setInputs(inputs, false);
        return run(Drive::Reset);
    }

    // A fresh placement whose inputs hold these levels from the start: no edge is ever seen.
    bool hold(std::uint16_t inputs) {
        clearCircuit();
        setInputs(inputs, false);
        const bool initialised = run(Drive::Initialise);
        return run(Drive::Propagate) && initialised;
    }

    // The inputs change as the outputs driving them would (a changed link is flagged), then the
    // circuit settles.
    bool step(std::uint16_t inputs) {
        setInputs(inputs, true);
        return run(Drive::Propagate);
    }

    std::uint16_t elementState() const { return state_->elements[0].state; }

    Snapshot snapshot() const {
        const ProjectState& s = *state_;
        return {s.elements[0], std::vector<Link>(s.links.begin(), s.links.begin() + s.linkCount)};
    }

    void restore(const Snapshot& snap) {
        state_->elements[0] = snap.element;
        std::copy(snap.links.begin(), snap.links.end(), state_->links.begin());
    }

private:
    enum class Drive { Reset, Initialise, Propagate };

    // Everything the bench asks of the engine goes through here. Each run starts as on a
    // machine of its own: the fields and links were written from outside since the last one.
    bool run(Drive drive) {
        run_->restart();
        switch (drive) {
            case Drive::Reset: return run_->reset().settled;
            case Drive::Initialise: return run_->settle(true).settled;
            case Drive::Propagate: return run_->settle(false).settled;
        }
        return true;
    }

    void connect(PinKind kind, int pin, const std::string& linkName) {
        if (const auto link = createLink(*state_, linkName)) connectPin(*state_, 0, kind, pin, *link);
    }

    // The element as placed (its fields cleared, the initial state kept) and every link at 0.
    void clearCircuit() {
        CircuitElement& e = state_->elements[0];
        e.inputs = e.state = e.inputChanges = e.stateChanges = 0;
        for (int l = 0; l < state_->linkCount; ++l) {
            state_->links[static_cast<std::size_t>(l)].value = 0;
            state_->links[static_cast<std::size_t>(l)].changed = 0;
        }
    }

    void setInputs(std::uint16_t levels, bool flagChanges) {
        for (int k = 0; k < inputCount_; ++k) {
            Link& l = state_->links[static_cast<std::size_t>(k)];
            const std::int16_t v = (levels >> k) & 1;
            l.changed = flagChanges && l.value != v ? 1 : 0;
            l.value = v;
        }
    }

    std::unique_ptr<ProjectState> state_;
    int inputCount_ = 0;
    std::optional<Run> run_;  // over *state_, made once the circuit is placed
};

BenchRow rowOf(const BenchCircuit& c, std::uint16_t inputs, bool settled) {
    return {inputs, c.elementState(), settled};
}

std::vector<int> unsettledRows(const std::vector<BenchRow>& rows) {
    std::vector<int> result;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (!rows[r].settled) result.push_back(static_cast<int>(r));
    return result;
}

std::vector<int> constantOutputs(const std::vector<BenchRow>& rows, int outputCount) {
    std::vector<int> result;
    if (rows.size() < 2) return result;  // nothing could have changed
    for (int k = 0; k < outputCount; ++k) {
        const unsigned first = (rows.front().state >> k) & 1u;
        bool constant = true;
        for (const BenchRow& r : rows) constant = constant && ((r.state >> k) & 1u) == first;
        if (constant) result.push_back(k);
    }
    return result;
}

// The sequence with the circuit's state after each row kept, so that a variant can start
// from any row.
struct RecordedRun {
    std::vector<BenchRow> rows;
    std::vector<Snapshot> after;  // after[r]: the circuit once row r has settled
};

RecordedRun recordSequence(BenchCircuit& c, const SequencePlan& plan) {
    const std::uint16_t mask = inputMask(c.inputCount());
    RecordedRun run;
    const std::uint16_t resetInputs = plan.resetInputs & mask;
    run.rows.push_back(rowOf(c, resetInputs, c.reset(resetInputs)));
    run.after.push_back(c.snapshot());
    for (std::uint16_t levels : plan.steps) {
        const std::uint16_t inputs = levels & mask;
        run.rows.push_back(rowOf(c, inputs, c.step(inputs)));
        run.after.push_back(c.snapshot());
    }
    return run;
}

bool sameOutcome(const BenchRow& a, const BenchRow& b) { return a.state == b.state && a.settled == b.settled; }

// Whether flipping input k in row `row` alone changes the state, the outputs or the settling
// of that row or of any later one. The variant runs only until its circuit is again the one
// of the plain run: from there on both go the same way.
bool flipChangesAnything(BenchCircuit& c, const SequencePlan& plan, const RecordedRun& base, int k, std::size_t row) {
    const std::uint16_t mask = inputMask(c.inputCount());
    const auto bit = static_cast<std::uint16_t>(1u << k);
    bool settled;
    if (row == 0) {
        settled = c.reset(static_cast<std::uint16_t>((plan.resetInputs & mask) ^ bit));
    } else {
        c.restore(base.after[row - 1]);
        settled = c.step(static_cast<std::uint16_t>((plan.steps[row - 1] & mask) ^ bit));
    }
    if (!sameOutcome(rowOf(c, 0, settled), base.rows[row])) return true;
    for (std::size_t m = row + 1; m < base.rows.size(); ++m) {
        if (c.snapshot() == base.after[m - 1]) return false;
        settled = c.step(plan.steps[m - 1] & mask);
        if (!sameOutcome(rowOf(c, 0, settled), base.rows[m])) return true;
    }
    return false;
}

}  // namespace

TruthTable truthTable(const LibraryElement& entry, int iterationLimit) {
    BenchCircuit c(entry, 0, iterationLimit);
    TruthTable table;
    table.inputCount = entry.usedInputCount();
    table.outputCount = entry.usedOutputCount();
    const std::uint32_t combinations = 1u << table.inputCount;
    table.rows.reserve(combinations);
    for (std::uint32_t v = 0; v < combinations; ++v) {
        const auto inputs = static_cast<std::uint16_t>(v);
        table.rows.push_back(rowOf(c, inputs, c.hold(inputs)));
    }
    return table;
}

SequenceRun runSequence(const LibraryElement& entry, const SequencePlan& plan, int iterationLimit) {
    BenchCircuit c(entry, plan.initialState, iterationLimit);
    SequenceRun run;
    run.inputCount = entry.usedInputCount();
    run.outputCount = entry.usedOutputCount();
    run.rows = recordSequence(c, plan).rows;
    return run;
}

SequencePlan defaultSequence(const LibraryElement& entry) {
    SequencePlan plan;
    plan.initialState = defaultInitialState(entry);
    const int n = entry.usedInputCount();
    const std::uint16_t all = inputMask(n);
    for (int k = 0; k < n; ++k) {
        plan.steps.push_back(static_cast<std::uint16_t>(1u << k));
        plan.steps.push_back(0);
    }
    if (n > 0) plan.steps.push_back(all);
    for (int k = 0; k < n; ++k) {
        plan.steps.push_back(static_cast<std::uint16_t>(all & ~(1u << k)));
        plan.steps.push_back(all);
    }
    // A clocked element shows an input only when the clock comes with that input's level from
    // the right state (K of a JK flip-flop: a pulse with J = 0, K = 1 while Q = 1). From every
    // combination to every other one, each combination is clocked from the state that each
    // combination before it left.
    if (n <= kEveryPairInputs) {
        const std::uint32_t combinations = 1u << n;
        for (std::uint32_t from = 0; from < combinations; ++from)
            for (std::uint32_t to = 0; to < combinations; ++to) {
                if (to == from) continue;
                plan.steps.push_back(static_cast<std::uint16_t>(from));
                plan.steps.push_back(static_cast<std::uint16_t>(to));
            }
    }
    return plan;
}

BenchFlags truthTableFlags(const TruthTable& table) {
    BenchFlags flags;
    flags.unsettledRows = unsettledRows(table.rows);
    flags.constantOutputs = constantOutputs(table.rows, table.outputCount);
    const std::uint16_t outputs = inputMask(table.outputCount);
    for (int k = 0; k < table.inputCount; ++k) {
        const std::size_t bit = std::size_t{1} << k;
        bool read = false;
        for (std::size_t r = 0; r < table.rows.size() && !read; ++r) {
            if (r & bit) continue;
            const BenchRow& low = table.rows[r];
            const BenchRow& high = table.rows[r | bit];
            read = (low.state & outputs) != (high.state & outputs) || low.settled != high.settled;
        }
        if (!read) flags.unreadInputs.push_back(k);
    }
    return flags;
}

SequenceBench benchSequence(const LibraryElement& entry, const SequencePlan& plan, int iterationLimit) {
    BenchCircuit c(entry, plan.initialState, iterationLimit);
    SequenceBench bench;
    bench.run.inputCount = entry.usedInputCount();
    bench.run.outputCount = entry.usedOutputCount();
    const RecordedRun base = recordSequence(c, plan);
    bench.run.rows = base.rows;
    BenchFlags& flags = bench.flags;
    flags.unsettledRows = unsettledRows(base.rows);
    flags.constantOutputs = constantOutputs(base.rows, bench.run.outputCount);
    for (int k = 0; k < c.inputCount(); ++k) {
        bool read = false;
        for (std::size_t row = 0; row < base.rows.size() && !read; ++row)
            read = flipChangesAnything(c, plan, base, k, row);
        if (!read) flags.unreadInputs.push_back(k);
    }
    return bench;
}

BenchFlags sequenceFlags(const LibraryElement& entry, const SequencePlan& plan, int iterationLimit) {
    return benchSequence(entry, plan, iterationLimit).flags;
}

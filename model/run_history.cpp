/*
 * Keeps a snapshot of the state after the reset and after each recorded pulse, so that a run can
 * go back without computing anything again. The frames form a ring of consecutive pulse numbers:
 * start begins it at pulse 0, record appends and drops the oldest once it is full, and dropAfter
 * cuts the newest. A frame holds the levels, register values and the whole sample window, packed
 * to bits where the samples allow it; restore writes them back into a state of the same structure.
 */
#include "model/run_history.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "model/project_tables.h"

namespace {

// The first `traces` bytes of every row of the sample ring, in slot order.
template <class Row, class Visit>
void forEachRowPart(std::span<Row, kSampleCapacity> rows, int traces, Visit visit) {
    for (Row& row : rows) visit(std::span(row.data(), static_cast<std::size_t>(traces)));
}

// Eight sample bytes at a time: a pulse of a project with many traces packs every window.
std::uint64_t eightBytes(const std::uint8_t* bytes) {
    std::uint64_t w = 0;
    // Both branches must give the same word, since the gathering in packBits relies on byte 0
    // being the lowest.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, bytes, sizeof w);
    } else {
        for (int i = 7; i >= 0; --i) w = (w << 8) | bytes[i];
    }
    return w;  // byte i in bits 8i…8i+7
}

// True when no sample exceeds 1, the precondition of packBits. All samples are ORed together and
// the mask then looks at bits 1 to 7 of each byte; the leftover samples of a row land in the
// lowest byte, which the mask covers too.
bool allBits(std::span<const SampleRow, kSampleCapacity> rows, int traces) {
    std::uint64_t high = 0;
    forEachRowPart(rows, traces, [&](std::span<const std::uint8_t> part) {
        std::size_t t = 0;
        for (; t + 8 <= part.size(); t += 8) high |= eightBytes(part.data() + t);
        for (; t < part.size(); ++t) high |= part[t];
    });
    return (high & 0xFEFEFEFEFEFEFEFEull) == 0;
}

// Appends bits to a byte vector, the first bit of each byte its lowest.
class BitWriter {
public:
    explicit BitWriter(std::uint8_t* out) : out_(out) {}
    // Fewer than 8 bits stay pending between calls. The bits above count must be zero, or they
    // would be ORed into the samples that follow.
    void put(std::uint64_t bits, int count) {
        pending_ |= bits << used_;
        used_ += count;
        while (used_ >= 8) {
            *out_++ = static_cast<std::uint8_t>(pending_);
            pending_ >>= 8;
            used_ -= 8;
        }
    }
    void flush() {
        if (used_ > 0) *out_ = static_cast<std::uint8_t>(pending_);
    }

private:
    std::uint8_t* out_;
    std::uint64_t pending_ = 0;
    int used_ = 0;
};

// Sample bytes (each 0 or 1) as bits, row after row: eight at a time the product gathers the
// low bits into the top byte, byte i's at bit 56 + i.
void packBits(std::span<const SampleRow, kSampleCapacity> rows, int traces, std::uint8_t* out) {
    // Byte i has its bit at 8i, and the factor's bit at 56 - 7i moves it to 56 + i: for byte 3, 24
    // + 35 = 59. No two partial products share a position, so no carry disturbs the top byte. The
    // samples 1,0,0,1,0,0,0,0 give 9.
    auto gather = [](const std::uint8_t* eight) {
        return static_cast<std::uint8_t>((eightBytes(eight) * 0x0102040810204080ull) >> 56);
    };
    if (traces % 8 == 0) {  // whole bytes a row
        forEachRowPart(rows, traces, [&](std::span<const std::uint8_t> part) {
            for (std::size_t t = 0; t < part.size(); t += 8) *out++ = gather(part.data() + t);
        });
        return;
    }
    // Rows are not padded to whole bytes: with 10 traces, the second row starts at bit 2 of the
    // second byte. Restore counts on this when it numbers the samples straight through.
    BitWriter bits(out);
    forEachRowPart(rows, traces, [&](std::span<const std::uint8_t> part) {
        std::size_t t = 0;
        for (; t + 8 <= part.size(); t += 8) bits.put(gather(part.data() + t), 8);
        for (; t < part.size(); ++t) bits.put(part[t], 1);
    });
    bits.flush();
}

// For 3 traces the window has 1536 samples: 192 bytes packed, 1536 otherwise.
std::size_t windowBytes(int traces, bool packed) {
    const std::size_t samples = static_cast<std::size_t>(traces) * kSampleCapacity;
    return packed ? (samples + 7) / 8 : samples;
}

}  // namespace

// One slot more than the pulses asked for, because the state before the oldest of them is needed
// to step back over it. At least two slots also keep the previous frame apart from the one record
// is filling.
RunHistory::RunHistory(int capacity) : ring_(static_cast<std::size_t>(std::max(capacity, 1)) + 1) {}

// The frames themselves stay in the ring, so their buffers are used again.
void RunHistory::clear() {
    first_ = 0;
    oldest_ = 0;
    count_ = 0;
}

// The pulse must be one the ring holds. With 4 slots, first_ 1 and oldest_ 5, pulse 8 lies in slot
// (1 + 8 - 5) mod 4 = 0.
std::size_t RunHistory::ringIndex(int pulse) const {
    return static_cast<std::size_t>((first_ + pulse - oldest_) % static_cast<int>(ring_.size()));
}

PulseFrame& RunHistory::slot(int pulse) { return ring_[ringIndex(pulse)]; }

const PulseFrame& RunHistory::frame(int pulse) const { return ring_[ringIndex(pulse)]; }

void RunHistory::start(const ProjectState& state, std::uint32_t fired, bool settled) {
    clear();
    count_ = 1;
    capture(ring_[0], state, fired, settled, nullptr);
}

void RunHistory::record(const ProjectState& state, std::uint32_t fired, bool settled) {
    if (count_ == 0) {
        start(state, fired, settled);
        return;
    }
    const int pulse = newest() + 1;
    // With pulses 5 to 8 in 4 slots and first_ 1, recording pulse 9 moves first_ to 2 and oldest_
    // to 6; pulse 9 then gets slot (2 + 9 - 6) mod 4 = 1, the one pulse 5 had.
    if (count_ == static_cast<int>(ring_.size())) {
        first_ = (first_ + 1) % static_cast<int>(ring_.size());
        ++oldest_;
        --count_;
    }
    ++count_;
    // A full ring hands the dropped oldest frame's buffers to the new one.
    capture(slot(pulse), state, fired, settled, &frame(pulse - 1));
}

void RunHistory::dropAfter(int pulse) {
    if (count_ == 0) return;
    // Of pulses 5 to 8, dropAfter(6) keeps two; a pulse before the oldest leaves the history
    // empty.
    count_ = std::clamp(pulse - oldest_ + 1, 0, count_);
}

void RunHistory::capture(PulseFrame& f, const ProjectState& state, std::uint32_t fired, bool settled,
                         const PulseFrame* previous) const {
    const auto placed = elements(state);
    f.elements.resize(placed.size());
    for (std::size_t e = 0; e < placed.size(); ++e)
        f.elements[e] = {placed[e].inputs, placed[e].state, placed[e].inputChanges, placed[e].stateChanges};
    const auto connections = links(state);
    f.links.resize(connections.size());
    for (std::size_t l = 0; l < connections.size(); ++l) f.links[l] = {connections[l].value, connections[l].changed};
    const auto regs = registers(state);
    f.registers.resize(regs.size());
    for (std::size_t r = 0; r < regs.size(); ++r) f.registers[r] = regs[r].value;
    f.clockGenerator = state.clockGenerator;
    f.sampleCount = state.sampleCount;
    f.sampleStart = state.sampleStart;
    f.samplesTaken = state.samplesTaken;
    f.fired = fired;
    f.settled = settled;

    const int traceCount = static_cast<int>(traces(state).size());
    // The rows are saved in slot order, not by age, so they are only right together with the
    // sampleStart saved above.
    const std::span<const SampleRow, kSampleCapacity> rows(state.sampleRows);
    f.packed = allBits(rows, traceCount);
    f.windows.resize(windowBytes(traceCount, f.packed));
    if (f.packed) {
        packBits(rows, traceCount, f.windows.data());
    } else {
        auto out = f.windows.begin();
        forEachRowPart(rows, traceCount,
                       [&](std::span<const std::uint8_t> part) { out = std::copy(part.begin(), part.end(), out); });
    }

    // The samples taken since the previous pulse are the newest of the window.
    const int used = usedSampleCount(state);
    // The unsigned difference stays right when samplesTaken wraps. It is used instead of
    // sampleCount, which stands still at 512 once the window slides: from 510 to 515 samples
    // taken, 5 are new and j runs from 507 to 511. A first frame has no previous one and counts
    // the whole window as new.
    const std::uint32_t since =
        previous ? state.samplesTaken - previous->samplesTaken : static_cast<std::uint32_t>(used);
    f.newSamples = static_cast<int>(std::min<std::uint32_t>(since, static_cast<std::uint32_t>(used)));
    f.taken.resize(static_cast<std::size_t>(traceCount) * static_cast<std::size_t>(f.newSamples));
    for (int t = 0; t < traceCount; ++t) {
        // Unlike the window, these samples lie trace by trace, oldest first: with 3 new samples,
        // those of trace 2 start at index 6.
        auto out = f.taken.begin() + static_cast<std::ptrdiff_t>(t) * f.newSamples;
        for (int j = used - f.newSamples; j < used; ++j) *out++ = traceSample(state, t, j);
    }
}

void RunHistory::restore(ProjectState& state, int pulse) const {
    if (!holds(pulse)) return;
    const PulseFrame& f = frame(pulse);
    const auto placed = elements(state);
    // Bounded by both sizes, as the state may have gained or lost elements since the frame was
    // taken.
    for (std::size_t e = 0; e < placed.size() && e < f.elements.size(); ++e) {
        const ElementLevels& v = f.elements[e];
        placed[e].inputs = v.inputs;
        placed[e].state = v.state;
        placed[e].inputChanges = v.inputChanges;
        placed[e].stateChanges = v.stateChanges;
    }
    const auto connections = links(state);
    for (std::size_t l = 0; l < connections.size() && l < f.links.size(); ++l) {
        connections[l].value = f.links[l].value;
        connections[l].changed = f.links[l].changed;
    }
    const auto regs = registers(state);
    for (std::size_t r = 0; r < regs.size() && r < f.registers.size(); ++r) regs[r].value = f.registers[r];
    state.clockGenerator = f.clockGenerator;
    state.sampleCount = f.sampleCount;
    state.sampleStart = f.sampleStart;
    state.samplesTaken = f.samplesTaken;

    const int traceCount = static_cast<int>(traces(state).size());
    if (f.windows.size() != windowBytes(traceCount, f.packed)) return;  // the traces changed since
    std::size_t k = 0;                                                  // the sample's place in the frame: row by row
    forEachRowPart(
        std::span<SampleRow, kSampleCapacity>(state.sampleRows), traceCount, [&](std::span<std::uint8_t> part) {
            for (std::uint8_t& sample : part) {
                // Reads in the order capture wrote: packed sample 19 is bit 3 of byte 2.
                sample = f.packed ? static_cast<std::uint8_t>((f.windows[k / 8] >> (k % 8)) & 1) : f.windows[k];
                ++k;
            }
        });
}

// Counts capacities rather than sizes, since buffers of dropped frames remain allocated.
std::size_t RunHistory::memoryBytes() const {
    std::size_t bytes = ring_.capacity() * sizeof(PulseFrame);
    for (const PulseFrame& f : ring_)
        bytes += f.elements.capacity() * sizeof(ElementLevels) + f.links.capacity() * sizeof(LinkLevel) +
                 f.registers.capacity() + f.windows.capacity() + f.taken.capacity();
    return bytes;
}

#include "model/run_history.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "model/project_tables.h"

namespace {

// The traces' sample storage is read and written here alone.
std::span<const std::uint8_t> sampleWindow(const ProjectState& state, int trace) {
    return state.traces[static_cast<std::size_t>(trace)].samples;
}
std::span<std::uint8_t> sampleWindow(ProjectState& state, int trace) {
    return state.traces[static_cast<std::size_t>(trace)].samples;
}

constexpr std::size_t kPackedWindow = kSampleCapacity / 8;

// Eight sample bytes at a time: a pulse of a project with many traces packs every window.
std::uint64_t eightBytes(const std::uint8_t* bytes) {
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, bytes, sizeof w);
    } else {
        for (int i = 7; i >= 0; --i) w = (w << 8) | bytes[i];
    }
    return w;  // byte i in bits 8i…8i+7
}

bool allBits(std::span<const std::uint8_t> window) {
    std::uint64_t high = 0;
    for (std::size_t j = 0; j < window.size(); j += 8) high |= eightBytes(window.data() + j);
    return (high & 0xFEFEFEFEFEFEFEFEull) == 0;
}

// Sample j becomes bit j % 8 of byte j / 8. With every byte 0 or 1 the product gathers the
// eight low bits into the top byte, byte i's at bit 56 + i.
void packBits(std::span<const std::uint8_t> window, std::uint8_t* out) {
    for (std::size_t j = 0; j < window.size(); j += 8)
        out[j / 8] = static_cast<std::uint8_t>((eightBytes(window.data() + j) * 0x0102040810204080ull) >> 56);
}

}  // namespace

RunHistory::RunHistory(int capacity) : ring_(static_cast<std::size_t>(std::max(capacity, 1)) + 1) {}

void RunHistory::clear() {
    first_ = 0;
    oldest_ = 0;
    count_ = 0;
}

PulseFrame& RunHistory::slot(int pulse) {
    const int n = static_cast<int>(ring_.size());
    return ring_[static_cast<std::size_t>((first_ + pulse - oldest_) % n)];
}

const PulseFrame& RunHistory::frame(int pulse) const {
    const int n = static_cast<int>(ring_.size());
    return ring_[static_cast<std::size_t>((first_ + pulse - oldest_) % n)];
}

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
    f.packed = true;
    for (int t = 0; t < traceCount && f.packed; ++t) f.packed = allBits(sampleWindow(state, t));
    f.windows.resize(static_cast<std::size_t>(traceCount) * (f.packed ? kPackedWindow : kSampleCapacity));
    for (int t = 0; t < traceCount; ++t) {
        const auto window = sampleWindow(state, t);
        if (f.packed)
            packBits(window, f.windows.data() + static_cast<std::size_t>(t) * kPackedWindow);
        else
            std::copy(window.begin(), window.end(),
                      f.windows.begin() + static_cast<std::ptrdiff_t>(t) * kSampleCapacity);
    }

    // The samples taken since the previous pulse are the newest of the window.
    const int used = usedSampleCount(state);
    const std::uint32_t since =
        previous ? state.samplesTaken - previous->samplesTaken : static_cast<std::uint32_t>(used);
    f.newSamples = static_cast<int>(std::min<std::uint32_t>(since, static_cast<std::uint32_t>(used)));
    f.taken.resize(static_cast<std::size_t>(traceCount) * static_cast<std::size_t>(f.newSamples));
    for (int t = 0; t < traceCount; ++t) {
        const DiagramTrace& trace = state.traces[static_cast<std::size_t>(t)];
        auto out = f.taken.begin() + static_cast<std::ptrdiff_t>(t) * f.newSamples;
        for (int j = used - f.newSamples; j < used; ++j) *out++ = traceSample(state, trace, j);
    }
}

void RunHistory::restore(ProjectState& state, int pulse) const {
    if (!holds(pulse)) return;
    const PulseFrame& f = frame(pulse);
    const auto placed = elements(state);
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
    const std::size_t stride = f.packed ? kPackedWindow : kSampleCapacity;
    for (int t = 0; t < traceCount && (static_cast<std::size_t>(t) + 1) * stride <= f.windows.size(); ++t) {
        const auto window = sampleWindow(state, t);
        const std::uint8_t* in = f.windows.data() + static_cast<std::size_t>(t) * stride;
        for (int j = 0; j < kSampleCapacity; ++j)
            window[static_cast<std::size_t>(j)] =
                f.packed ? static_cast<std::uint8_t>((in[j / 8] >> (j % 8)) & 1) : in[j];
    }
}

std::size_t RunHistory::memoryBytes() const {
    std::size_t bytes = ring_.capacity() * sizeof(PulseFrame);
    for (const PulseFrame& f : ring_)
        bytes += f.elements.capacity() * sizeof(ElementLevels) + f.links.capacity() * sizeof(LinkLevel) +
                 f.registers.capacity() + f.windows.capacity() + f.taken.capacity();
    return bytes;
}

/*
 * Builds one uniform view of the diagrams from either a run's history or the samples stored in the
 * project. The constructor picks the source, lists the lanes and records where each pulse starts;
 * the queries afterwards only read. Sample positions map to pulses through the sorted starts in
 * pulseStart_, and a null history_ marks the project as the source. The state and the history are
 * held by reference and pointer, so both must outlive the timeline.
 */
#include "diagrams/diagram_timeline.h"

#include <QCoreApplication>
#include <algorithm>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/project_tables.h"
#include "model/trace_label.h"

namespace {

// Whether every kept pulse holds the samples of exactly these traces.
bool historyFits(const RunHistory& history, int traceCount) {
    // An empty history has no frame to read, so it is turned down before oldest() and newest() are
    // used.
    if (history.empty()) return false;
    for (int p = history.oldest(); p <= history.newest(); ++p) {
        const PulseFrame& f = history.frame(p);
        // With 3 traces and 2 new samples a frame must hold 6 entries; one frame of another size
        // rejects the whole history.
        if (f.taken.size() != static_cast<std::size_t>(traceCount) * static_cast<std::size_t>(f.newSamples))
            return false;
    }
    return true;
}

std::string registerText(int value, bool hexadecimal) {
    if (!hexadecimal) return std::to_string(value);
    // 0xC, as the datapath's tooltips write it.
    const char* digits = "0123456789ABCDEF";
    std::string out;
    // The body runs before the test so that 0 still gets a digit and reads "0x0". Digits come out
    // lowest first and go in at the front: 26 gives "A", then "1A".
    do {
        out.insert(out.begin(), digits[value % 16]);
        value /= 16;
    } while (value > 0);
    return "0x" + out;
}

}  // namespace

DiagramTimeline::DiagramTimeline(const ProjectState& state, const DiagramLanes& lanes, const RunHistory* history)
    : state_(state), hexadecimal_(lanes.hexadecimal) {
    const auto traced = traces(state);
    const int traceCount = static_cast<int>(traced.size());
    for (int t = 0; t < traceCount; ++t)
        lanes_.push_back({LaneKind::Trace, t, cp1251ToUtf8(traceLabel(state, traced[static_cast<std::size_t>(t)]))});
    // A history that does not fit leaves history_ null, and everything below falls back to the
    // project's samples.
    if (history && historyFits(*history, traceCount)) history_ = history;

    samples_.resize(static_cast<std::size_t>(traceCount));
    if (history_) {
        // The samples stay in the frames: a long history of many samples a pulse is not copied.
        firstPulse_ = history_->oldest();
        for (int p = history_->oldest(); p <= history_->newest(); ++p) {
            // The start is stored before the count grows: pulses of 4, 4 and 2 samples start at 0,
            // 4 and 8, and sampleCount_ ends at 10.
            pulseStart_.push_back(sampleCount_);
            sampleCount_ += history_->frame(p).newSamples;
        }
    } else {
        sampleCount_ = usedSampleCount(state);
        for (int t = 0; t < traceCount; ++t) {
            auto& lane = samples_[static_cast<std::size_t>(t)];
            lane.resize(static_cast<std::size_t>(sampleCount_));
            for (int j = 0; j < sampleCount_; ++j) lane[static_cast<std::size_t>(j)] = traceSample(state, t, j);
        }
    }

    if (lanes.registers)
        for (int r = 0; r < static_cast<int>(registers(state).size()); ++r)
            lanes_.push_back({LaneKind::Register, r, state.registers[static_cast<std::size_t>(r)].name.str()});
    if (lanes.fired)
        lanes_.push_back(
            {LaneKind::Fired, 0, QCoreApplication::translate("DiagramTimeline", "Микрооперации").toStdString()});
    if (lanes.automatonState) {
        const auto placed = elements(state);
        for (std::size_t e = 0; e < placed.size(); ++e) {
            const LibraryElement* entry = libraryEntryOf(state, placed[e]);
            // Indices are kept in element order, which code() and stateCode() both follow.
            if (entry && entry->hasMemory != 0) memoryElements_.push_back(static_cast<std::int16_t>(e));
        }
        lanes_.push_back({LaneKind::AutomatonState, 0,
                          QCoreApplication::translate("DiagramTimeline", "Состояние УА").toStdString()});
    }
    // Register names were added unconverted; the other labels are UTF-8 already and must not be
    // converted a second time.
    for (DiagramLane& lane : lanes_)
        if (lane.kind == LaneKind::Register) lane.label = cp1251ToUtf8(lane.label);
}

int DiagramTimeline::sample(int trace, int j) const {
    if (history_) {
        // Frames number their samples from 0, so the pulse's start is subtracted: with starts 0
        // and 4, sample 6 is number 2 of the second pulse.
        const int pulse = pulseOfSample(j);
        return history_->frame(pulse).takenSample(trace, j - pulseBegin(pulse)) != 0 ? 1 : 0;
    }
    const auto& s = samples_[static_cast<std::size_t>(trace)];
    return s[static_cast<std::size_t>(j)] != 0 ? 1 : 0;
}

int DiagramTimeline::pulseBegin(int pulse) const {
    // One past the last pulse clamps to the size of pulseStart_ and yields sampleCount_, which is
    // what lets pulseEnd() work for the last pulse.
    const int k = std::clamp(pulse - firstPulse_, 0, static_cast<int>(pulseStart_.size()));
    return k < static_cast<int>(pulseStart_.size()) ? pulseStart_[static_cast<std::size_t>(k)] : sampleCount_;
}

int DiagramTimeline::pulseEnd(int pulse) const { return pulseBegin(pulse + 1); }

int DiagramTimeline::pulseOfSample(int j) const {
    if (pulseStart_.empty()) return -1;
    // Finds the first start beyond j and steps back one. With starts 0, 4, 4 sample 4 goes to the
    // third pulse, since the second took none.
    const auto it = std::upper_bound(pulseStart_.begin(), pulseStart_.end(), j);
    const int k = static_cast<int>(it - pulseStart_.begin()) - 1;
    return firstPulse_ + std::max(k, 0);
}

long long DiagramTimeline::code(const DiagramLane& lane, int pulse) const {
    // A pulse the history does not hold leaves f null, and the cases below read the project's
    // state instead.
    const PulseFrame* f = history_ && history_->holds(pulse) ? &history_->frame(pulse) : nullptr;
    switch (lane.kind) {
        case LaneKind::Trace: {
            // A pulse without samples shows the level left by the sample before it; with no sample
            // at all the level is 0.
            const int end = f ? pulseEnd(pulse) : sampleCount_;
            return end > 0 ? sample(lane.index, end - 1) : 0;
        }
        case LaneKind::Register: {
            const std::size_t r = static_cast<std::size_t>(lane.index);
            // A register the frame has no entry for reads 0.
            if (f) return r < f->registers.size() ? f->registers[r] : 0;
            return state_.registers[r].value;
        }
        case LaneKind::Fired: {
            if (f) return f->fired;
            return 0;
        }
        case LaneKind::AutomatonState: {
            long long c = 0;
            for (std::int16_t e : memoryElements_) {
                const std::size_t i = static_cast<std::size_t>(e);
                const std::uint16_t s =
                    f ? (i < f->elements.size() ? f->elements[i].state : 0) : state_.elements[i].state;
                c = (c << 16) ^ s;
            }
            return c;
        }
    }
    return 0;
}

namespace {

// "y2 y24": the micro-operations of a fired mask.
std::string firedNames(long long mask) {
    std::string out;
    // Bit k stands for number k + 1: mask 10 has bits 1 and 3 set and gives "y2 y4".
    for (int k = 0; k < kMicroOperationCapacity; ++k)
        if ((mask >> k) & 1) out += (out.empty() ? "y" : " y") + std::to_string(k + 1);
    return out;
}

}  // namespace

// The output levels of each element with memory, "01 1" in element order.
std::string DiagramTimeline::stateCode(int pulse) const {
    const PulseFrame* f = history_ && history_->holds(pulse) ? &history_->frame(pulse) : nullptr;
    std::string out;
    for (std::int16_t e : memoryElements_) {
        const std::size_t i = static_cast<std::size_t>(e);
        const std::uint16_t s = f ? (i < f->elements.size() ? f->elements[i].state : 0) : state_.elements[i].state;
        const LibraryElement* entry = libraryEntryOf(state_, state_.elements[i]);
        const int outputs = entry ? std::clamp<int>(entry->outputCount, 0, kMaxPins) : 0;
        if (!out.empty()) out += ' ';
        // The lowest bit is written first, so state 2 on two outputs reads "01".
        for (int k = 0; k < outputs; ++k) out += ((s >> k) & 1) ? '1' : '0';
    }
    return out;
}

std::string DiagramTimeline::value(const DiagramLane& lane, int pulse) const {
    switch (lane.kind) {
        case LaneKind::Trace: return std::to_string(code(lane, pulse));
        case LaneKind::Register: return registerText(static_cast<int>(code(lane, pulse)), hexadecimal_);
        case LaneKind::Fired: return firedNames(code(lane, pulse));
        case LaneKind::AutomatonState: return stateCode(pulse);
    }
    return {};
}

#include "model/settle_loop.h"

#include <algorithm>
#include <bit>
#include <span>

#include "model/datapath_step.h"
#include "model/project_tables.h"

#if defined(__GNUC__) || defined(__clang__)
#define ROVELAN_ALWAYS_INLINE __attribute__((always_inline))
// For the tight loops over a link's readers: kept out of the large settle function, they get
// registers of their own.
#define ROVELAN_NOINLINE __attribute__((noinline))
#else
#define ROVELAN_ALWAYS_INLINE
#define ROVELAN_NOINLINE
#endif

namespace engine_detail {

SettleActivity::SettleActivity(int elementCount, int heldLineCount)
    : heldLines(static_cast<std::size_t>(heldLineCount)) {
    stale.reserve(kElementCapacity);
    publishedMasks.reserve(kElementCapacity);
    for (int e = 0; e < elementCount; ++e) publishedMasks.push_back(static_cast<std::int16_t>(e));
    pendingLinks.reserve(kLinkCapacity);
    externalElements.reserve(kElementCapacity);
    externalLinks.reserve(kLinkCapacity);
    mustWrite.reserve(2 * kElementCapacity);
    touchLinks.reserve(2 * kLinkCapacity);
    writtenLinks.reserve(2 * kLinkCapacity);
}

std::uint32_t SettleActivity::nextStamp() {
    if (++stamp == 0) {
        currentStamp.fill(0);
        writeStamp.fill(0);
        stamp = 1;
    }
    return stamp;
}

namespace {

// Element or link indices handed to an iteration; empty where nothing was written.
using Indices = std::span<const std::int16_t>;

void writeBackHeldLine(CircuitElement* elements, const CompiledCircuit& circuit, HeldLine& line, int h) {
    if (line.storedHigh == line.toldHigh) return;
    const std::int16_t link = circuit.heldLines[static_cast<std::size_t>(h)];
    const PinOfElement* const begin = circuit.readersBegin(link);
    const PinOfElement* const end = circuit.readersEnd(link);
    if (line.toldHigh != 0) {
        for (const PinOfElement* r = begin; r != end; ++r) elements[r->element].inputs |= r->bit;
    } else {
        for (const PinOfElement* r = begin; r != end; ++r)
            elements[r->element].inputs &= static_cast<std::uint16_t>(~r->bit);
    }
    line.storedHigh = line.toldHigh;
}

// An element's new state; an evaluation known to leave the state as it is (see
// CompiledEntry::levelStable, edgeStable) is skipped.
ROVELAN_ALWAYS_INLINE inline std::uint16_t newState(const CompiledEntry& entry, std::uint16_t old, std::uint16_t in,
                                                    std::uint16_t ic) {
    if (entry.tabulated) return evaluateTable(entry, old, in, ic);
    if (ic == 0 ? entry.levelStable : (ic & (ic - 1)) == 0 && (entry.edgeStable[(in & ic) != 0] & ic) != 0) return old;
    return evaluateSteps(entry, old, in, ic);
}

// One settle. The numbered steps are those of the plain loop: 1-2 gather, 3 per-delay
// sample, 4 evaluate, 5 write the outputs, 6-7 the repeat mark.
class Settler {
public:
    Settler(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity, bool initialising,
            bool recordMasks)
        : state_(state),
          circuit_(circuit),
          activity_(activity),
          elements_(state.elements.data()),
          links_(state.links.data()),
          held_(activity.heldLines.data()),
          initialising_(initialising),
          recordMasks_(recordMasks),
          plain_(circuit.multiDrivenLinks.empty() && !state.perDelaySampling) {}

    // A settle that does not settle is merged into `report`; one that settles adds nothing.
    void run(int limit, SettleReport& report) {
        const bool startFull = initialising_ || activity_.needFullIteration;
        if (!startFull && nothingWritten()) {
            // Its one iteration would find nothing to do and end the settle: only the sample
            // (per delay or at the end, one either way) and the empty masks are left.
            sample();
            if (recordMasks_) activity_.latestMasks.count = 0;
            return;
        }
        if (!startFull) takeOutsideWrites();
        int iterations = 0;
        const bool settled = iterate(startFull, limit, iterations);
        finish(iterations);
        if (!settled) report.merge(SettleReport{false, unstableElements()});
    }

private:
    // Nothing left pending by the last settle, nothing written from outside since.
    bool nothingWritten() const {
        const SettleActivity& a = activity_;
        return a.pendingLinks.empty() && a.pending.count == 0 && a.externalElements.empty() &&
               a.externalLinks.empty() && circuit_.multiDrivenLinks.empty();
    }

    // What the last settle left pending, and what was written outside the loop since: the
    // elements set from outside and the drivers of links written from outside rewrite all
    // their outputs in the first iteration.
    void takeOutsideWrites() {
        SettleActivity& a = activity_;
        // The pending list is made anew at the end of this settle: taken over, not copied.
        a.touchLinks.swap(a.pendingLinks);
        for (std::int16_t link : a.externalLinks) a.touchLinks.push_back(link);
        if (a.externalLinks.empty()) {
            mustWrite_ = a.externalElements;  // read where it stands: nothing adds to it during the settle
            return;
        }
        a.mustWrite.clear();
        for (std::int16_t e : a.externalElements) a.mustWrite.push_back(e);
        for (std::int16_t link : a.externalLinks)
            if (circuit_.driverCount(link) == 1)
                a.mustWrite.push_back(circuit_.drivers[circuit_.driverBegin[static_cast<std::size_t>(link)]].element);
        mustWrite_ = a.mustWrite;
    }

    // Iterations until one ends with its repeat mark clear (true), or `limit` of them (false).
    // A full iteration reads everything afresh, so what was written from outside is handed
    // only to a first iteration that is not full.
    bool iterate(bool full, int limit, int& iterations) {
        return full ? iterateFromFull(limit, iterations) : iterateFrom<false>(limit, iterations);
    }

    // The settles that start in full (the reset's, the first of a run) apart from those of the
    // pulses, so that neither shares the other's registers.
    ROVELAN_NOINLINE bool iterateFromFull(int limit, int& iterations) { return iterateFrom<true>(limit, iterations); }

    template <bool kStartFull>
    bool iterateFrom(int limit, int& iterations) {
        SettleActivity& a = activity_;
        bool full = kStartFull;
        Indices fresh = full ? Indices{} : Indices{a.externalElements};
        Indices flagged = full ? Indices{} : Indices{a.externalLinks};
        for (bool repeat = true; repeat;) {
            if (iterations >= limit) return false;
            ++iterations;
            track_ = iterations > limit - 2;
            if (kStartFull && full) {
                repeat = fullIteration();
            } else {
                repeat = activeIteration(fresh, flagged);
                fresh = flagged = Indices{};
                mustWrite_ = Indices{};
            }
            full = kStartFull && initialising_;
            swap(a.pending, a.next);
            a.touchLinks.swap(a.writtenLinks);
        }
        return true;
    }

    void finish(int iterations) {
        if (!state_.perDelaySampling) sample();
        if (iterations > 0) activity_.pendingLinks.swap(activity_.touchLinks);
        activity_.externalElements.clear();
        activity_.externalLinks.clear();
        // An initialising settle hides its changes (masks and flags forced to 0).
        activity_.needFullIteration = initialising_;
    }

    std::vector<std::int16_t> unstableElements() {
        std::sort(unstable_.begin(), unstable_.end());
        unstable_.erase(std::unique(unstable_.begin(), unstable_.end()), unstable_.end());
        return std::move(unstable_);
    }

    const ElementWiring& wiring(int e) const { return circuit_.wiring[static_cast<std::size_t>(e)]; }

    void sample() { sampleTracesNow(state_, circuit_, activity_); }

    int heldLineOf(int e) const { return circuit_.heldLineOfElement[static_cast<std::size_t>(e)]; }
    // An element's input bits as it was told them: a held line's pin from its told level.
    std::uint16_t inputsOf(int e) const {
        const std::uint16_t in = elements_[e].inputs;
        const int h = heldLineOf(e);
        if (h < 0) return in;
        const std::uint16_t bit = circuit_.heldBit[static_cast<std::size_t>(e)];
        return static_cast<std::uint16_t>((in & ~bit) | (held_[h].toldHigh & bit));
    }
    void noteStaleIfHeld(std::int16_t e) {
        if (heldLineOf(e) >= 0) activity_.noteStale(e);
    }

    // Whether an edge of its held line to each level would change the reader's state. Its held
    // pin is masked off whatever its stored bit says, so the stored inputs serve as they are.
    void rearm(std::int16_t e) {
        const int h = heldLineOf(e);
        if (h < 0) return;
        const HeldReader& reader = circuit_.heldReaders[static_cast<std::size_t>(e)];
        const unsigned others = elements_[e].inputs & reader.others;
        const std::uint16_t old = elements_[e].state;
        const std::uint32_t toLow = reader.row[others], toHigh = reader.row[others | reader.pin];
        const auto index = static_cast<unsigned>(e);
        const std::uint64_t mask = std::uint64_t{1} << (index % 64);
        auto& armed = held_[h].armed;
        std::uint64_t& low = armed[0][index / 64];
        std::uint64_t& high = armed[1][index / 64];
        low = (low & ~mask) | (static_cast<std::uint16_t>((old & toLow) ^ (toLow >> 16)) != old ? mask : 0);
        high = (high & ~mask) | (static_cast<std::uint16_t>((old & toHigh) ^ (toHigh >> 16)) != old ? mask : 0);
    }

    void rearmStale() {
        SettleActivity& a = activity_;
        if (a.allStale) {
            for (int e = 0; e < circuit_.elementCount; ++e) rearm(static_cast<std::int16_t>(e));
            a.allStale = false;
            for (std::int16_t e : a.stale) a.isStale[static_cast<std::size_t>(e)] = false;
        } else {
            for (std::int16_t e : a.stale) {
                rearm(e);
                a.isStale[static_cast<std::size_t>(e)] = false;
            }
        }
        a.stale.clear();
    }

    // After a full gather every reader holds its lines' levels.
    void tellHeldLines() {
        for (std::size_t h = 0; h < circuit_.heldLines.size(); ++h) {
            const std::uint16_t high = links_[circuit_.heldLines[h]].value != 0 ? 0xFFFF : 0;
            held_[h].toldHigh = held_[h].storedHigh = high;
        }
        activity_.heldLinesKnown = true;
        activity_.allStale = true;
    }
    CircuitElement& recordOf(const PinOfElement& reader) const {
        return *reinterpret_cast<CircuitElement*>(reinterpret_cast<unsigned char*>(elements_) + reader.recordOffset);
    }

    void noteUnstableDrivers(int link) {
        for (std::uint32_t i = circuit_.driverBegin[static_cast<std::size_t>(link)];
             i < circuit_.driverBegin[static_cast<std::size_t>(link) + 1]; ++i)
            unstable_.push_back(circuit_.drivers[i].element);
    }

    // Step 5 for one singly driven pin.
    void write(std::int16_t link, bool level) {
        Link& l = links_[link];
        const std::int16_t v = level ? 1 : 0;
        if (l.value != v) {
            l.changed = initialising_ ? 0 : 1;
            l.value = v;
            activity_.writtenLinks.push_back(link);
            activity_.traces.noteWritten(link);
        } else {
            l.changed = 0;
        }
    }

    // Links with several drivers: every driver writes, in element and pin order, every iteration.
    void replayMultiDriven() {
        for (std::int16_t link : circuit_.multiDrivenLinks) {
            Link& l = links_[link];
            const std::int16_t before = l.value;
            for (std::uint32_t i = circuit_.driverBegin[static_cast<std::size_t>(link)];
                 i < circuit_.driverBegin[static_cast<std::size_t>(link) + 1]; ++i) {
                const PinOfElement d = circuit_.drivers[i];
                const std::int16_t v = (elements_[d.element].state & d.bit) ? 1 : 0;
                l.changed = (initialising_ || l.value == v) ? 0 : 1;
                l.value = v;
            }
            if (l.value != before || l.changed) {
                activity_.writtenLinks.push_back(link);
                activity_.traces.noteWritten(link);
            }
        }
    }

    void writeAllOutputs(int e) {
        const ElementWiring& w = wiring(e);
        const std::uint16_t state = elements_[e].state;
        for (unsigned i = w.outputBegin; i < w.outputEnd; ++i) {
            const PinLink p = circuit_.outputPins[i];
            write(p.link, (state & p.bit) != 0);
        }
    }

    // Outputs whose bit stayed already hold their level on a singly driven link.
    void writeChangedOutputs(int e, std::uint16_t changes) {
        const ElementWiring& w = wiring(e);
        const std::uint16_t state = elements_[e].state;
        for (unsigned i = w.outputBegin; i < w.outputEnd; ++i) {
            const PinLink p = circuit_.outputPins[i];
            if (changes & p.bit) write(p.link, (state & p.bit) != 0);
        }
    }

    // Steps 1 and 2 for one element, from the links; returns its input changes.
    std::uint16_t gather(int e) {
        const ElementWiring& w = wiring(e);
        CircuitElement& el = elements_[e];
        const std::uint16_t old = el.inputs;
        std::uint16_t in = old;
        for (unsigned i = w.inputBegin; i < w.inputEnd; ++i) {
            const PinLink p = circuit_.inputPins[i];
            in = links_[p.link].value != 0 ? (in | p.bit) : (in & ~p.bit);
        }
        el.inputs = in | w.unconnectedMask;
        return initialising_ ? 0 : static_cast<std::uint16_t>(in ^ old);
    }

    bool consumeFlag(std::int16_t l) {
        Link& link = links_[l];
        if (!link.changed) return false;
        if (track_) noteUnstableDrivers(l);
        link.changed = 0;
        return true;
    }

    // Steps 1-7 over every element and link.
    bool fullIteration() {
        SettleActivity& a = activity_;
        const int n = circuit_.elementCount;
        writeBackHeldLines(state_, circuit_, a);
        for (int e = 0; e < n; ++e) a.joinedChanges[static_cast<std::size_t>(e)] = gather(e);
        tellHeldLines();
        if (state_.perDelaySampling) sample();
        bool repeat = false;
        a.next.count = 0;
        a.latestMasks.count = 0;
        for (int e = 0; e < n; ++e) {
            const std::uint16_t ic = a.joinedChanges[static_cast<std::size_t>(e)];
            const CompiledEntry& entry = *circuit_.entryOf[static_cast<std::size_t>(e)];
            const std::uint16_t old = elements_[e].state;
            const std::uint16_t w = newState(entry, old, elements_[e].inputs, ic);
            const auto sc = initialising_ ? std::uint16_t{0} : static_cast<std::uint16_t>(w ^ old);
            elements_[e].state = w;
            const auto element = static_cast<std::int16_t>(e);
            if (recordMasks_ && (ic | sc))
                a.latestMasks.items[static_cast<std::size_t>(a.latestMasks.count++)] = {element, ic, sc};
            // Evaluated again in the next iteration: a state change may change the result, an
            // edge falling back to a steady level may too, unless the entry ignores steady levels
            // (then an input change brings it back through its link anyway).
            if ((sc | ic) && !entry.levelStable) a.next.push(element);
            if (sc) {
                repeat = true;
                if (track_) unstable_.push_back(element);
            }
        }
        a.writtenLinks.clear();
        for (int e = 0; e < n; ++e) writeAllOutputs(e);
        if (!circuit_.multiDrivenLinks.empty()) replayMultiDriven();
        for (int l = 0; l < circuit_.linkCount; ++l) repeat |= consumeFlag(static_cast<std::int16_t>(l));
        return repeat;
    }

    // Calls visit(e, flips) for each reader of `link` whose input bits differ from the link's
    // level, after setting those bits.
    template <typename Visit>
    ROVELAN_ALWAYS_INLINE void forFlippedReaders(std::int16_t link, Visit visit) {
        const std::uint16_t high = links_[link].value != 0 ? 0xFFFF : 0;
        const bool feedsHeld = circuit_.feedsHeldReaders[static_cast<std::size_t>(link)] != 0;
        for (const PinOfElement *r = circuit_.readersBegin(link), *end = circuit_.readersEnd(link); r != end; ++r) {
            std::uint16_t& inputs = recordOf(*r).inputs;
            const auto flips = static_cast<std::uint16_t>((inputs ^ high) & r->bit);
            if (!flips) continue;
            inputs ^= flips;
            if (feedsHeld) noteStaleIfHeld(r->element);
            visit(r->element, flips);
        }
    }

    // The readers' input bits take the link's level; nothing else is noted.
    ROVELAN_NOINLINE void setReaderInputs(std::int16_t link) {
        const PinOfElement* const begin = circuit_.readersBegin(link);
        const PinOfElement* const end = circuit_.readersEnd(link);
        if (links_[link].value != 0) {
            for (const PinOfElement* r = begin; r != end; ++r) recordOf(*r).inputs |= r->bit;
        } else {
            for (const PinOfElement* r = begin; r != end; ++r)
                recordOf(*r).inputs &= static_cast<std::uint16_t>(~r->bit);
        }
        if (circuit_.feedsHeldReaders[static_cast<std::size_t>(link)])
            for (const PinOfElement* r = begin; r != end; ++r) noteStaleIfHeld(r->element);
    }

    // Each reader of `link` whose input bits differ from the link's level takes them and is
    // looked up in `entry`'s table; the readers whose state the table changes are listed with
    // their input changes (`changed`, returns their count): they are evaluated again in full,
    // their input bits already set, their state not yet.
    ROVELAN_NOINLINE int lookUpReaders(std::int16_t link, const CompiledEntry& entry, ElementMasks* changed) {
        const std::uint16_t high = links_[link].value != 0 ? 0xFFFF : 0;
        const unsigned used = entry.tableInputs;
        const std::uint32_t* const table = entry.table.data();
        int count = 0;
        for (const PinOfElement *r = circuit_.readersBegin(link), *end = circuit_.readersEnd(link); r != end; ++r) {
            CircuitElement& el = recordOf(*r);
            const std::uint16_t in = el.inputs;
            const auto flips = static_cast<std::uint16_t>((in ^ high) & r->bit);
            if (!flips) continue;
            const auto now = static_cast<std::uint16_t>(in ^ flips);
            el.inputs = now;
            noteStaleIfHeld(r->element);
            // A reader's pins lie below its entry's input count, so the flips are within `used`.
            const std::uint32_t t = table[(now & used) | (flips << kTabulatedInputs)];
            const std::uint16_t old = el.state;
            if (static_cast<std::uint16_t>((old & t) ^ (t >> 16)) != old) changed[count++] = {r->element, flips, 0};
        }
        return count;
    }

    // Steps 1-7 for the elements that can compute anything new: `fresh` gather all their inputs
    // from the links; the readers of touchLinks take the changed levels; `pending` are
    // evaluated again. Every other element keeps its state, and its masks are 0. mustWrite_
    // write all their outputs; `flagged` are links whose `changed` flag was set outside the loop.
    bool activeIteration(Indices fresh, Indices flagged) {
        return recordMasks_ ? ActiveIteration<true>(*this).run(fresh, flagged)
                            : ActiveIteration<false>(*this).run(fresh, flagged);
    }

    // One activity iteration, step by step. `kRecordMasks`: the command's last settle, whose
    // masks are listed.
    template <bool kRecordMasks>
    class ActiveIteration {
    public:
        explicit ActiveIteration(Settler& settler)
            : s_(settler),
              a_(settler.activity_),
              circuit_(settler.circuit_),
              st_(a_.nextStamp()),
              joined_(a_.currentStamp.data()),
              mustWriteNow_(a_.writeStamp.data()),
              joinedChanges_(a_.joinedChanges.data()),
              joinedItems_(a_.current.items.data()),
              nextItems_(a_.next.items.data()),
              masks_(a_.latestMasks.items.data()) {}

        bool run(Indices fresh, Indices flagged) {
            a_.writtenLinks.clear();
            if (onlyOneLinkTold(fresh, flagged)) return tellTheOneLink();
            if (onlyOneElementWritten(fresh, flagged)) return writeTheOneElement(fresh.front());
            if (nothingToDo(fresh, flagged)) {
                a_.next.count = 0;
                if constexpr (kRecordMasks) a_.latestMasks.count = 0;
                return false;
            }
            for (std::int16_t e : s_.mustWrite_) mustWriteNow_[e] = st_;
            if (fresh.empty() && a_.touchLinks.size() == 1 && !s_.state_.perDelaySampling) {
                if (a_.pending.count != 0)
                    tellOneLink<true>(a_.touchLinks.front());
                else
                    tellOneLink<false>(a_.touchLinks.front());
            } else {
                joinFresh(fresh);
                joinReadersOfTouchedLinks();
            }
            joinPending();
            if (s_.state_.perDelaySampling) s_.sample();
            for (int i = 0; i < joinedCount_; ++i) evaluate(joinedItems_[i], joinedChanges_[joinedItems_[i]]);
            keepLists();
            writeAllOutputsOfMustWrite();
            if (!circuit_.multiDrivenLinks.empty()) s_.replayMultiDriven();
            consumeWrittenFlags();
            for (std::int16_t l : flagged) repeat_ |= s_.consumeFlag(l);
            return repeat_;
        }

    private:
        // One link changed in the last iteration, and nothing else to gather, evaluate, write or
        // clear.
        bool onlyOneLinkTold(Indices fresh, Indices flagged) const {
            return s_.plain_ && a_.touchLinks.size() == 1 && a_.pending.count == 0 && fresh.empty() &&
                   flagged.empty() && s_.mustWrite_.empty();
        }

        // One element written from outside, to gather, evaluate and write, and nothing else.
        bool onlyOneElementWritten(Indices fresh, Indices flagged) const {
            return s_.plain_ && fresh.size() == 1 && s_.mustWrite_.size() == 1 &&
                   s_.mustWrite_.front() == fresh.front() && a_.touchLinks.empty() && a_.pending.count == 0 &&
                   flagged.empty();
        }

        // The common iteration of a clocked circuit: the steps of run() without the ones that
        // would find their lists empty.
        ROVELAN_ALWAYS_INLINE bool tellTheOneLink() {
            tellOneLink<false>(a_.touchLinks.front());
            keepLists();
            consumeWrittenFlags();
            return repeat_;
        }

        // A generator set between settles: the steps of run() for it alone.
        ROVELAN_ALWAYS_INLINE bool writeTheOneElement(std::int16_t e) {
            mustWriteNow_[e] = st_;
            evaluate(e, gatherFresh(e));
            keepLists();
            s_.writeAllOutputs(e);
            consumeWrittenFlags();
            return repeat_;
        }

        // The elements to evaluate again and the masks, as this iteration leaves them.
        ROVELAN_ALWAYS_INLINE void keepLists() {
            a_.next.count = nextCount_;
            if constexpr (kRecordMasks) a_.latestMasks.count = maskCount_;
        }

        // Steps 6-7 for the links this iteration wrote.
        ROVELAN_ALWAYS_INLINE void consumeWrittenFlags() {
            for (std::int16_t l : a_.writtenLinks) repeat_ |= s_.consumeFlag(l);
        }

        // No element to gather, tell or evaluate, no output to write, no flag to clear, no
        // sample to take: the iteration changes nothing (a settle after one that settled).
        bool nothingToDo(Indices fresh, Indices flagged) const {
            return fresh.empty() && flagged.empty() && a_.touchLinks.empty() && a_.pending.count == 0 &&
                   s_.mustWrite_.empty() && s_.plain_;
        }

        // Step 4 and, since evaluations read no link, step 5 for one element right away.
        template <bool kTabulated>
        ROVELAN_ALWAYS_INLINE void evaluateAs(const CompiledEntry& entry, std::int16_t e, std::uint16_t ic) {
            CircuitElement& el = s_.elements_[e];
            const std::uint16_t old = el.state;
            const std::uint16_t in = s_.inputsOf(e);
            const std::uint16_t w = kTabulated ? evaluateTable(entry, old, in, ic) : newState(entry, old, in, ic);
            const auto sc = static_cast<std::uint16_t>(w ^ old);
            if constexpr (kRecordMasks) {
                if (ic | sc) masks_[maskCount_++] = {e, ic, sc};
            }
            if ((sc | ic) && !entry.levelStable) nextItems_[nextCount_++] = e;
            if (sc) {
                el.state = w;
                s_.noteStaleIfHeld(e);
                repeat_ = true;
                if (s_.track_) s_.unstable_.push_back(e);
                if (mustWriteNow_[e] != st_) s_.writeChangedOutputs(e, sc);
            }
        }
        ROVELAN_ALWAYS_INLINE void evaluate(std::int16_t e, std::uint16_t ic) {
            evaluateAs<false>(*circuit_.entryOf[static_cast<std::size_t>(e)], e, ic);
        }

        // With one changed link and nothing else to gather, each of its readers has its inputs
        // complete at once: it is evaluated as it is met. The marks (kMark) only keep the
        // pending elements met here from a second evaluation.
        template <bool kMark>
        ROVELAN_ALWAYS_INLINE void tellOneLink(std::int16_t link) {
            const int level = s_.links_[link].value != 0 ? 1 : 0;
            const CompiledEntry* const shared = circuit_.sharedTabulatedEntry[static_cast<std::size_t>(link)];
            const int h = circuit_.heldLineOfLink[static_cast<std::size_t>(link)];
            if (h < 0) {
                tellReaders<kMark>(link, level, shared);
                return;
            }
            HeldLine& line = s_.held_[h];
            const std::uint16_t high = level ? 0xFFFF : 0;
            if (line.toldHigh == high) return;  // a level written again: no reader's bit flips
            if constexpr (!kMark && !kRecordMasks) {
                // The readers' bits stay implied; only those the edge changes are evaluated.
                const bool keep = circuit_.readersKeepState[static_cast<std::size_t>(link)] & (1u << level);
                if (!keep) s_.rearmStale();  // from the inputs as told before this edge
                line.toldHigh = high;
                if (!keep) evaluateArmedReaders(line, level, *shared);
            } else {
                writeBackHeldLine(s_.elements_, circuit_, line, h);
                line.toldHigh = high;
                tellReaders<kMark>(link, level, shared);
                line.storedHigh = high;
            }
        }

        // An edge of a held line to `level` (from the other level) on the readers it changes.
        void evaluateArmedReaders(const HeldLine& line, int level, const CompiledEntry& shared) {
            const auto& armed = line.armed[static_cast<std::size_t>(level)];
            for (std::size_t w = 0; w < armed.size(); ++w)
                for (std::uint64_t bits = armed[w]; bits != 0; bits &= bits - 1) {
                    const auto e = static_cast<std::int16_t>(w * 64 + static_cast<unsigned>(std::countr_zero(bits)));
                    evaluateAs<true>(shared, e, circuit_.heldBit[static_cast<std::size_t>(e)]);
                }
        }

        template <bool kMark>
        ROVELAN_ALWAYS_INLINE void tellReaders(std::int16_t link, int level, const CompiledEntry* shared) {
            if (circuit_.readersKeepState[static_cast<std::size_t>(link)] & (1u << level)) {
                // Each reader's evaluation would give its state back: only the edge is noted.
                if constexpr (!kMark && !kRecordMasks) {
                    s_.setReaderInputs(link);
                } else {
                    s_.forFlippedReaders(link, [&](std::int16_t e, std::uint16_t flips) ROVELAN_ALWAYS_INLINE {
                        if constexpr (kMark) joined_[e] = st_;
                        if constexpr (kRecordMasks) masks_[maskCount_++] = {e, flips, 0};
                    });
                }
            } else if (shared && shared->levelStable && !kMark && !kRecordMasks) {
                // A clock edge on flip-flops of one kind, where most keep their state: the ones
                // that change are evaluated again in full.
                ElementMasks* const changed = a_.changedReaders.items.data();
                const int count = s_.lookUpReaders(link, *shared, changed);
                for (int i = 0; i < count; ++i) evaluateAs<true>(*shared, changed[i].element, changed[i].inputChanges);
            } else if (shared) {
                // A clock line of one kind of element: one table for all.
                s_.forFlippedReaders(link, [&](std::int16_t e, std::uint16_t flips) ROVELAN_ALWAYS_INLINE {
                    if constexpr (kMark) joined_[e] = st_;
                    evaluateAs<true>(*shared, e, flips);
                });
            } else {
                s_.forFlippedReaders(link, [&](std::int16_t e, std::uint16_t flips) ROVELAN_ALWAYS_INLINE {
                    if constexpr (kMark) joined_[e] = st_;
                    evaluate(e, flips);
                });
            }
        }

        void join(std::int16_t e, std::uint16_t changes) {
            joined_[e] = st_;
            joinedChanges_[e] = changes;
            joinedItems_[joinedCount_++] = e;
        }

        // Steps 1-2 for the elements written from outside: all their inputs from the links.
        void joinFresh(Indices fresh) {
            for (std::int16_t e : fresh)
                if (joined_[e] != st_) join(e, gatherFresh(e));
        }

        // Steps 1-2 for one of them.
        std::uint16_t gatherFresh(std::int16_t e) {
            // Its held line's bits must hold the told level before the gather compares them.
            if (const int h = s_.heldLineOf(e); h >= 0) {
                writeBackHeldLine(s_.elements_, circuit_, s_.held_[h], h);
                a_.noteStale(e);
            }
            return s_.gather(e);
        }

        // Step 2 for the readers of the links changed in the last iteration; an element's edge
        // flags start afresh when it joins this iteration.
        void joinReadersOfTouchedLinks() {
            for (std::int16_t link : a_.touchLinks) {
                const int h = circuit_.heldLineOfLink[static_cast<std::size_t>(link)];
                if (h >= 0) writeBackHeldLine(s_.elements_, circuit_, s_.held_[h], h);
                s_.forFlippedReaders(link, [&](std::int16_t e, std::uint16_t flips) ROVELAN_ALWAYS_INLINE {
                    if (joined_[e] != st_) join(e, 0);
                    joinedChanges_[e] ^= flips;
                });
                if (h >= 0) s_.held_[h].toldHigh = s_.held_[h].storedHigh = s_.links_[link].value != 0 ? 0xFFFF : 0;
            }
        }

        void joinPending() {
            for (std::int16_t e : a_.pending)
                if (joined_[e] != st_) join(e, 0);
        }

        void writeAllOutputsOfMustWrite() {
            for (std::int16_t e : s_.mustWrite_) {
                if (mustWriteNow_[e] != st_) continue;
                mustWriteNow_[e] = st_ - 1;  // once, even when listed twice
                s_.writeAllOutputs(e);
            }
        }

        Settler& s_;
        SettleActivity& a_;
        const CompiledCircuit& circuit_;
        const std::uint32_t st_;             // this iteration's stamp
        std::uint32_t* const joined_;        // stamped: joined this iteration
        std::uint32_t* const mustWriteNow_;  // stamped: writes all its outputs this iteration
        std::uint16_t* const joinedChanges_;
        std::int16_t* const joinedItems_;
        std::int16_t* const nextItems_;
        ElementMasks* const masks_;
        int joinedCount_ = 0, nextCount_ = 0, maskCount_ = 0;
        bool repeat_ = false;
    };

    ProjectState& state_;
    const CompiledCircuit& circuit_;
    SettleActivity& activity_;
    CircuitElement* const elements_;
    Link* const links_;
    HeldLine* const held_;
    const bool initialising_;
    const bool recordMasks_;  // the command's last settle: its last iteration's masks are the result
    const bool plain_;        // no links with several drivers, no sample per delay
    Indices mustWrite_;       // write all their outputs in the next iteration
    bool track_ = false;      // collecting the elements still changing (last iterations before the limit)
    std::vector<std::int16_t> unstable_;
};

}  // namespace

void settle(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity, bool initialising,
            int iterationLimit, bool lastOfCommand, SettleReport& report) {
    Settler(state, circuit, activity, initialising, lastOfCommand).run(iterationLimit, report);
}

void setStateFromOutside(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity,
                         std::int16_t element, std::uint16_t value) {
    state.elements[static_cast<std::size_t>(element)].state = value;
    activity.externalElements.push_back(element);
    // Only a held line's readers keep a list entry that their state changes.
    if (circuit.heldLineOfElement[static_cast<std::size_t>(element)] >= 0) activity.noteStale(element);
}

std::uint32_t runDatapathStep(ProjectState& state, SettleActivity& activity) {
    const std::uint32_t fired = datapathStep(state, activity.externalLinks);
    for (std::int16_t link : activity.externalLinks) activity.traces.noteWritten(link);
    return fired;
}

void writeBackHeldLines(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity) {
    if (!activity.heldLinesKnown) return;
    for (std::size_t h = 0; h < activity.heldLines.size(); ++h)
        writeBackHeldLine(state.elements.data(), circuit, activity.heldLines[h], static_cast<int>(h));
}

void sampleTracesNow(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity) {
    if (activity.traces.readsInputs()) writeBackHeldLines(state, circuit, activity);
    activity.traces.sample(state);
}

void publishMasks(ProjectState& state, SettleActivity& activity) {
    for (std::int16_t e : activity.publishedMasks) {
        CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
        el.inputChanges = 0;
        el.stateChanges = 0;
    }
    activity.publishedMasks.clear();
    for (int i = 0; i < activity.latestMasks.count; ++i) {
        const ElementMasks m = activity.latestMasks.items[static_cast<std::size_t>(i)];
        CircuitElement& el = state.elements[static_cast<std::size_t>(m.element)];
        el.inputChanges = m.inputChanges;
        el.stateChanges = m.stateChanges;
        activity.publishedMasks.push_back(m.element);
    }
}

}  // namespace engine_detail

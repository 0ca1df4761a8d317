/*
 * Walks two automaton graphs in step from state 0 of each, pairing the states they reach and
 * stopping at the first pair and condition combination where they disagree. compareGraphs merges
 * the condition lists, runs the walk and records the place; graphComparisonMessage turns that
 * record into text and needs the same two graphs, since the record holds only indices into them.
 * Combinations are numbered over the merged conditions and translated to each graph's own
 * numbering before its steps are read.
 */
#include "model/graph_comparison.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace {

// The graph's own combination for a combination over `all`.
unsigned projected(unsigned combination, const std::vector<int>& all, const std::vector<int>& own) {
    // Bit i of the result belongs to own[i]. With all {0, 2, 5}, own {2, 5} and combination 0b110,
    // x index 2 sits at bit 1 and 5 at bit 2, so the result is 0b11. Every entry of own must occur
    // in all, which the merged list guarantees.
    unsigned c = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const auto at = static_cast<std::size_t>(std::find(all.begin(), all.end(), own[i]) - all.begin());
        if (combination >> at & 1u) c |= 1u << i;
    }
    return c;
}

// The combination must already be in this graph's own numbering. The first matching edge wins; −1
// means that no edge leaves the state under it.
int transitionOf(const AutomatonGraph& g, int from, unsigned combination) {
    for (int t = 0; t < std::ssize(g.transitions); ++t) {
        const GraphTransition& tr = g.transitions[static_cast<std::size_t>(t)];
        if (tr.from == from && tr.combinations[combination]) return t;
    }
    return -1;
}

std::string codeOf(const AutomatonGraph& g, int state) {
    return state >= 0 ? g.states[static_cast<std::size_t>(state)].code : std::string();
}

std::string operationsOrDash(MicroOperationSet fires) {
    const std::string text = microOperationsText(fires);
    return text.empty() ? "—" : text;
}

}  // namespace

namespace {

// The walk of both graphs at once: which state of one goes with which of the other.
class Pairing {
public:
    Pairing(const AutomatonGraph& reference, const AutomatonGraph& student, const std::vector<int>& conditions)
        : reference_(reference),
          student_(student),
          conditions_(conditions),
          pairOfReference_(reference.states.size(), -1),
          pairOfStudent_(student.states.size(), -1),
          encodingKept_(codeOf(reference, 0) == codeOf(student, 0)),
          codesDiffer_(!encodingKept_) {
        // Both graphs must have at least one state, as the start states are paired without a
        // check.
        pair(0, 0);
    }

    bool codesDiffer() const { return codesDiffer_; }

    // Walks the pairs in the order they are met; the first place where the graphs part, with its
    // kind, or nothing when they never do.
    std::optional<std::pair<GraphDifferenceKind, GraphComparison>> walk() {
        // Without conditions this is 1, so each pair is still compared once.
        const unsigned combinations = 1u << conditions_.size();
        // Pairs are taken in the order of discovery, so a difference near the start is found
        // before a deeper one. The loop ends because a state enters the queue at most once, when
        // it is first paired.
        while (!queue_.empty()) {
            const int r = queue_.front().first, s = queue_.front().second;
            queue_.pop_front();
            for (unsigned c = 0; c < combinations; ++c)
                if (const auto kind = compare(r, s, c)) return std::pair{*kind, where(r, s, c)};
        }
        return std::nullopt;
    }

private:
    unsigned referenceCombination(unsigned c) const { return projected(c, conditions_, reference_.conditions); }
    unsigned studentCombination(unsigned c) const { return projected(c, conditions_, student_.conditions); }
    const GraphStep& referenceStep(int r, unsigned c) const {
        return reference_.steps[static_cast<std::size_t>(r)][referenceCombination(c)];
    }
    const GraphStep& studentStep(int s, unsigned c) const {
        return student_.steps[static_cast<std::size_t>(s)][studentCombination(c)];
    }

    // The two tables are filled together and stay mirror images of each other, which lets
    // compare() test a known pair from the reference side alone.
    void pair(int r, int s) {
        pairOfReference_[static_cast<std::size_t>(r)] = s;
        pairOfStudent_[static_cast<std::size_t>(s)] = r;
        queue_.emplace_back(r, s);
    }

    // Conditional micro-operations are compared by count only; what a pair performs under each
    // combination is checked when the walk takes that pair from the queue.
    bool behaveAlike(int r, int s) const {
        const GraphState& a = reference_.states[static_cast<std::size_t>(r)];
        const GraphState& b = student_.states[static_cast<std::size_t>(s)];
        return a.fires == b.fires && a.conditionalFires.size() == b.conditionalFires.size();
    }

    // The order of the checks decides which kind is reported. For Mealy graphs the target comes
    // before the micro-operations, so an edge that differs in both is reported as OtherTarget. A
    // new pair is queued only after every check has passed.
    std::optional<GraphDifferenceKind> compare(int r, int s, unsigned c) {
        const GraphStep& sr = referenceStep(r, c);
        const GraphStep& ss = studentStep(s, c);
        // A pulse that does not settle says nothing about where it leads.
        if (!sr.settled || !ss.settled) return std::nullopt;
        const bool firesDiffer = sr.fires != ss.fires;
        // Moore: the state's own micro-operations, before anything leaves it.
        if (reference_.moore && firesDiffer) return GraphDifferenceKind::OtherMicroOperations;
        // Both targets index the pairing tables directly, so a settled step must lead to a real
        // state.
        const int tr = sr.target, ts = ss.target;
        const bool newPair =
            pairOfReference_[static_cast<std::size_t>(tr)] < 0 && pairOfStudent_[static_cast<std::size_t>(ts)] < 0;
        // Covers both ways of breaking the pairing. If reference state 3 is paired with student
        // state 4, reaching 3 with 5 fails; so does reaching an unpaired reference state with 4,
        // because its entry is still −1.
        if (!newPair && pairOfReference_[static_cast<std::size_t>(tr)] != ts) return GraphDifferenceKind::OtherTarget;
        // While every pair so far has the same code, the student kept the teacher's encoding: a
        // state reached with another code that also behaves otherwise is then another state, not
        // the same one coded anew.
        if (newPair && codeOf(reference_, tr) != codeOf(student_, ts)) {
            const bool otherwise = reference_.moore ? !behaveAlike(tr, ts) : firesDiffer;
            if (encodingKept_ && otherwise) return GraphDifferenceKind::OtherTarget;
            // From here on, differing codes no longer count as evidence of another state; only
            // broken pairings and differing micro-operations end the walk.
            encodingKept_ = false;
            codesDiffer_ = true;
        }
        if (firesDiffer) return GraphDifferenceKind::OtherMicroOperations;
        if (newPair) pair(tr, ts);
        return std::nullopt;
    }

    // Leaves kind at its default; compareGraphs sets it from the other half of the walk's result.
    GraphComparison where(int r, int s, unsigned c) const {
        GraphComparison w;
        w.combination = c;
        w.referenceState = r;
        w.studentState = s;
        w.referenceTransition = transitionOf(reference_, r, referenceCombination(c));
        w.studentTransition = transitionOf(student_, s, studentCombination(c));
        w.referenceTarget = referenceStep(r, c).target;
        w.studentTarget = studentStep(s, c).target;
        w.onTransition = !reference_.moore;
        w.expected = referenceStep(r, c).fires;
        w.actual = studentStep(s, c).fires;
        return w;
    }

    const AutomatonGraph& reference_;
    const AutomatonGraph& student_;
    // Refers to the caller's list, which must stay alive and unchanged during the walk.
    const std::vector<int>& conditions_;
    std::vector<int> pairOfReference_, pairOfStudent_;
    std::deque<std::pair<int, int>> queue_;
    // Must be declared before codesDiffer_, whose initializer reads it: members are initialized in
    // declaration order.
    bool encodingKept_;
    bool codesDiffer_;
};

}  // namespace

GraphComparison compareGraphs(const AutomatonGraph& reference, const AutomatonGraph& student) {
    std::vector<int> all = reference.conditions;
    all.insert(all.end(), student.conditions.begin(), student.conditions.end());
    // unique removes only adjacent duplicates, hence the sort. Conditions {0, 2} and {2, 3} merge
    // into {0, 2, 3}, which gives eight combinations.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());

    GraphComparison result;
    // Tested before Pairing is built, since its constructor reads state 0 of both graphs.
    if (!reference.complete || !student.complete || reference.states.empty() || student.states.empty()) {
        result.kind = GraphDifferenceKind::Unknown;
    } else {
        Pairing pairing(reference, student, all);
        if (const auto difference = pairing.walk()) {
            result = difference->second;
            result.kind = difference->first;
        } else {
            result.kind = pairing.codesDiffer() ? GraphDifferenceKind::Reencoded : GraphDifferenceKind::Same;
        }
    }
    // The list is moved out only now because the walk reads it by reference; it is filled in for
    // Unknown as well.
    result.conditions = std::move(all);
    return result;
}

Message graphComparisonMessage(const AutomatonGraph& reference, const AutomatonGraph& student,
                               const GraphComparison& c) {
    std::vector<int> numbers;
    // Conditions are stored from 0 but shown from 1, so index 0 appears as number 1.
    for (int x : c.conditions) numbers.push_back(x + 1);
    const std::string when = combinationText(c.combination, numbers);
    switch (c.kind) {
        case GraphDifferenceKind::Same:
            return RV_TEXT(
                "GraphComparison",
                "тот же автомат с теми же кодами состояний: расхождение — в подключении к операционному автомату");
        case GraphDifferenceKind::Reencoded:
            return RV_TEXT(
                "GraphComparison",
                "тот же автомат, состояния закодированы иначе: расхождение — в подключении к операционному автомату");
        case GraphDifferenceKind::Unknown:
            return RV_TEXT("GraphComparison", "граф автомата прочитан не полностью: сравнить графы нельзя");
        case GraphDifferenceKind::OtherTarget: {
            const int rt = c.referenceTarget, st = c.studentTarget;
            const auto code = [](const std::string& s) { return s.empty() ? std::string("—") : s; };
            // With no conditions there is no combination to name, so the wording leaves it out.
            if (numbers.empty())
                return message(RV_TEXT("GraphComparison",
                                       "переход в другое состояние: из %1 эталон переходит в %2 (код %3), работа — в "
                                       "состояние с кодом %4"),
                               stateName(c.referenceState), stateName(rt), code(codeOf(reference, rt)),
                               code(codeOf(student, st)));
            return message(
                RV_TEXT("GraphComparison",
                        "переход в другое состояние: из %1 при %2 эталон переходит в %3 (код %4), работа — в "
                        "состояние с кодом %5"),
                stateName(c.referenceState), when, stateName(rt), code(codeOf(reference, rt)),
                code(codeOf(student, st)));
        }
        case GraphDifferenceKind::OtherMicroOperations: {
            const std::string place = stateName(c.referenceState);
            const std::string expected = operationsOrDash(c.expected), actual = operationsOrDash(c.actual);
            // A Moore state's micro-operations are its own whatever the conditions, unless one of
            // the two depends on them.
            const bool conditional =
                !numbers.empty() &&
                (c.onTransition ||
                 !reference.states[static_cast<std::size_t>(c.referenceState)].conditionalFires.empty() ||
                 !student.states[static_cast<std::size_t>(c.studentState)].conditionalFires.empty());
            // Three wordings follow from two flags: a Mealy edge with or without conditions, then
            // a Moore state whose operations depend on them. The plain Moore state is what
            // remains.
            if (c.onTransition && conditional)
                return message(RV_TEXT("GraphComparison",
                                       "другие микрооперации на переходе из %1 при %2: у эталона %3, у работы %4"),
                               place, when, expected, actual);
            if (c.onTransition)
                return message(
                    RV_TEXT("GraphComparison", "другие микрооперации на переходе из %1: у эталона %2, у работы %3"),
                    place, expected, actual);
            if (conditional)
                return message(
                    RV_TEXT("GraphComparison", "другие микрооперации в состоянии %1 при %2: у эталона %3, у работы %4"),
                    place, when, expected, actual);
            return message(RV_TEXT("GraphComparison", "другие микрооперации в состоянии %1: у эталона %2, у работы %3"),
                           place, expected, actual);
        }
    }
    // Reached only by a kind outside the enumerators, and gives an empty message.
    return {};
}

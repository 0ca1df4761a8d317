#include "model/graph_comparison.h"

#include <algorithm>
#include <deque>

namespace {

// The graph's own combination for a combination over `all`.
unsigned projected(unsigned combination, const std::vector<int>& all, const std::vector<int>& own) {
    unsigned c = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const auto at = static_cast<std::size_t>(std::find(all.begin(), all.end(), own[i]) - all.begin());
        if (combination >> at & 1u) c |= 1u << i;
    }
    return c;
}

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

GraphComparison compareGraphs(const AutomatonGraph& reference, const AutomatonGraph& student) {
    GraphComparison result;
    std::vector<int>& all = result.conditions;
    all = reference.conditions;
    all.insert(all.end(), student.conditions.begin(), student.conditions.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());

    if (!reference.complete || !student.complete || reference.states.empty() || student.states.empty()) {
        result.kind = GraphDifferenceKind::Unknown;
        return result;
    }
    std::vector<int> pairOfReference(reference.states.size(), -1), pairOfStudent(student.states.size(), -1);
    std::deque<std::pair<int, int>> queue{{0, 0}};
    pairOfReference[0] = 0;
    pairOfStudent[0] = 0;
    // While every pair so far has the same code, the student kept the teacher's encoding: a
    // state reached with another code that also behaves otherwise is then another state, not
    // the same one coded anew.
    bool encodingKept = codeOf(reference, 0) == codeOf(student, 0);
    bool codesDiffer = !encodingKept;
    const auto behaveAlike = [&](int r, int s) {
        const GraphState& a = reference.states[static_cast<std::size_t>(r)];
        const GraphState& b = student.states[static_cast<std::size_t>(s)];
        return a.fires == b.fires && a.conditionalFires.size() == b.conditionalFires.size();
    };
    const unsigned combinations = 1u << all.size();
    while (!queue.empty()) {
        const int r = queue.front().first, s = queue.front().second;
        queue.pop_front();
        for (unsigned c = 0; c < combinations; ++c) {
            const unsigned cr = projected(c, all, reference.conditions), cs = projected(c, all, student.conditions);
            const GraphStep& sr = reference.steps[static_cast<std::size_t>(r)][cr];
            const GraphStep& ss = student.steps[static_cast<std::size_t>(s)][cs];
            // A pulse that does not settle says nothing about where it leads.
            if (!sr.settled || !ss.settled) continue;
            const auto differ = [&](GraphDifferenceKind kind) {
                result.kind = kind;
                result.combination = c;
                result.referenceState = r;
                result.studentState = s;
                result.referenceTransition = transitionOf(reference, r, cr);
                result.studentTransition = transitionOf(student, s, cs);
                result.onTransition = !reference.moore;
                result.expected = sr.fires;
                result.actual = ss.fires;
                return result;
            };
            const bool firesDiffer = sr.fires != ss.fires;
            // Moore: the state's own micro-operations, before anything leaves it.
            if (reference.moore && firesDiffer) return differ(GraphDifferenceKind::OtherMicroOperations);
            const int tr = sr.target, ts = ss.target;
            const bool newPair =
                pairOfReference[static_cast<std::size_t>(tr)] < 0 && pairOfStudent[static_cast<std::size_t>(ts)] < 0;
            if (!newPair && pairOfReference[static_cast<std::size_t>(tr)] != ts)
                return differ(GraphDifferenceKind::OtherTarget);
            if (newPair && codeOf(reference, tr) != codeOf(student, ts)) {
                const bool otherwise = reference.moore ? !behaveAlike(tr, ts) : firesDiffer;
                if (encodingKept && otherwise) return differ(GraphDifferenceKind::OtherTarget);
                encodingKept = false;
                codesDiffer = true;
            }
            if (firesDiffer) return differ(GraphDifferenceKind::OtherMicroOperations);
            if (newPair) {
                pairOfReference[static_cast<std::size_t>(tr)] = ts;
                pairOfStudent[static_cast<std::size_t>(ts)] = tr;
                queue.emplace_back(tr, ts);
            }
        }
    }
    result.kind = codesDiffer ? GraphDifferenceKind::Reencoded : GraphDifferenceKind::Same;
    return result;
}

Message graphComparisonMessage(const AutomatonGraph& reference, const AutomatonGraph& student,
                               const GraphComparison& c) {
    std::vector<int> numbers;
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
            const int rt = reference
                               .steps[static_cast<std::size_t>(c.referenceState)]
                                     [projected(c.combination, c.conditions, reference.conditions)]
                               .target;
            const int st = student
                               .steps[static_cast<std::size_t>(c.studentState)]
                                     [projected(c.combination, c.conditions, student.conditions)]
                               .target;
            const auto code = [](const std::string& s) { return s.empty() ? std::string("—") : s; };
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
    return {};
}

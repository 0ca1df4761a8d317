/*
 * Turns an automaton's graph into the text of a JSON, DOT or SVG document. automatonGraphFile
 * picks the format by the file's extension and returns the content without writing it. DOT and SVG
 * share one DOT text, which for SVG also goes through the Graphviz layout, while JSON is built
 * here from the states, transitions and findings. The translator reaches the findings' texts in
 * the JSON; the keys and the kinds of finding stay the same in any language.
 */
#include "tools/runner/graph_output.h"

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "graph/graphviz_layout.h"
#include "model/automaton_graph_dot.h"
#include "model/message_text.h"

namespace {

nlohmann::json operationList(MicroOperationSet fires) {
    // array() is needed because a default json is null: a set in which nothing fires must come out
    // as [].
    nlohmann::json list = nlohmann::json::array();
    // Bit k stands for y(k+1): fires = 5 has bits 0 and 2 set and gives y1 and y3.
    for (int k = 0; k < kMicroOperationCapacity; ++k)
        if (fires >> k & 1u) list.push_back("y" + std::to_string(k + 1));
    return list;
}

// Each product as an object of its literals, {"x1": 1, "x3": 0}; the constant 1 is {}.
nlohmann::json productList(const std::vector<Product>& products, const std::vector<int>& numbers) {
    nlohmann::json list = nlohmann::json::array();
    for (const Product& p : products) {
        nlohmann::json term = nlohmann::json::object();
        // Bit i of care and of value belongs to the condition numbers[i]. With numbers {1, 3},
        // care = 2 and value = 0, bit 0 is not in care, so x1 is left out and the term is x3: 0.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (p.care >> i & 1u) term["x" + std::to_string(numbers[i])] = (p.value >> i) & 1u;
        list.push_back(term);
    }
    return list;
}

const char* findingKindName(GraphFindingKind kind) {
    switch (kind) {
        case GraphFindingKind::NotMoore: return "not-moore";
        case GraphFindingKind::NoExit: return "no-exit";
        case GraphFindingKind::IdleCondition: return "idle-condition";
        case GraphFindingKind::NotSettled: return "not-settled";
        case GraphFindingKind::TooManyStates: return "too-many-states";
    }
    return "";
}

}  // namespace

std::string automatonGraphJson(const ProjectState& project, const AutomatonGraph& graph, const Translator& translate) {
    // Products refer to conditions by position. This list turns a position into an x number, and
    // the same one goes to the helpers below, so the texts and the terms name the same conditions.
    const std::vector<int> numbers = graph.conditionNumbers();
    nlohmann::json j;
    j["type"] = graph.moore ? "moore" : "mealy";
    j["complete"] = graph.complete;
    j["conditions"] = nlohmann::json::array();
    for (int n : numbers) j["conditions"].push_back("x" + std::to_string(n));
    j["codeBits"] = nlohmann::json::array();
    for (const CodeBit& b : graph.codeBits) j["codeBits"].push_back(codeBitName(project, b));
    j["states"] = nlohmann::json::array();
    for (int s = 0; s < std::ssize(graph.states); ++s) {
        const GraphState& state = graph.states[static_cast<std::size_t>(s)];
        // A braced list of pairs that each start with a string becomes a JSON object. The default
        // json type sorts its keys, so the order written here does not show in the output.
        nlohmann::json o{{"name", stateName(s)}, {"code", state.code}};
        // Micro-operations sit on the states of a Moore graph and on the transitions of a Mealy
        // one, so a reader of the JSON has to look at the type first.
        if (graph.moore) {
            o["microOperations"] = operationList(state.fires);
            nlohmann::json conditional = nlohmann::json::array();
            for (const ConditionalFire& cf : state.conditionalFires)
                conditional.push_back({{"microOperation", "y" + std::to_string(cf.microOperation + 1)},
                                       {"condition", sumOfProductsText(cf.condition, numbers)},
                                       {"terms", productList(cf.condition, numbers)}});
            o["conditionalMicroOperations"] = conditional;
        }
        j["states"].push_back(o);
    }
    j["transitions"] = nlohmann::json::array();
    for (const GraphTransition& t : graph.transitions) {
        nlohmann::json o{{"from", stateName(t.from)},
                         {"to", stateName(t.to)},
                         {"condition", transitionConditionText(graph, t)},
                         {"terms", productList(t.condition, numbers)}};
        if (!graph.moore) o["microOperations"] = operationList(t.fires);
        j["transitions"].push_back(o);
    }
    j["findings"] = nlohmann::json::array();
    for (const GraphFinding& f : graph.findings) {
        nlohmann::json o{{"kind", findingKindName(f.kind)}, {"text", findingMessage(graph, f).str(translate)}};
        // A negative state or condition means the finding has none, and the key is then left out
        // instead of written as null.
        if (f.state >= 0) o["state"] = stateName(f.state);
        if (f.kind == GraphFindingKind::NotSettled && f.state >= 0)
            o["combination"] = combinationText(f.combination, numbers);
        // This index counts from zero and is not a position in numbers: 2 gives x3 whatever
        // conditions the graph uses.
        if (f.condition >= 0) o["condition"] = "x" + std::to_string(f.condition + 1);
        j["findings"].push_back(o);
    }
    return j.dump(2) + "\n";
}

Result<std::string> automatonGraphFile(const ProjectState& project, const AutomatonGraph& graph,
                                       const std::string& file, const Translator& translate) {
    // extension() takes the last one with its dot. A file named just .svg has no extension by this
    // rule and ends in the failure below.
    std::string extension = std::filesystem::path(file).extension().string();
    // Lower case lets G.SVG pass; the cast is there because tolower is undefined for a negative
    // char.
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (extension == ".json") return automatonGraphJson(project, graph, translate);
    if (extension == ".dot") return automatonGraphDot(project, graph);
    // A failure of the layout goes to the caller as it is.
    if (extension == ".svg") return layoutDotAsSvg(automatonGraphDot(project, graph));
    return Failure{
        message(RV_TEXT("rovelan-run", "-o: %1: граф пишется в файл .svg, .dot или .json"), quotedPath(file))};
}

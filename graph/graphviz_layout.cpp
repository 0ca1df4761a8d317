#include "graph/graphviz_layout.h"

#include <graphviz/gvc.h>

#include <mutex>

namespace {

// Graphviz keeps global state of its own (its error handling, the parser) and is not safe to
// call from several threads at once; one context, made once, serves the whole process behind
// one lock. It loads its plugins when made, which is too dear to repeat for every drawing.
struct Graphviz {
    std::mutex lock;
    GVC_t* context = nullptr;

    Graphviz() {
        agseterr(AGMAX);  // messages would go to standard error; a failure is reported by its result
        context = gvContext();
    }
    // The context stays until the process ends: freeing it from a static destructor would race
    // with a drawing still running on another thread at exit.
};

Graphviz& graphviz() {
    static Graphviz g;
    return g;
}

Failure layoutFailure(const char* what) {
    return Failure{message(RV_TEXT("GraphLayout", "Graphviz не смог построить граф: %1"), what)};
}

}  // namespace

Result<std::string> layoutDotAsSvg(std::string_view dot) {
    Graphviz& g = graphviz();
    const std::lock_guard<std::mutex> hold(g.lock);
    if (g.context == nullptr) return layoutFailure("gvContext");
    const std::string text(dot);
    Agraph_t* graph = agmemread(text.c_str());
    if (graph == nullptr) return layoutFailure("agmemread");
    Result<std::string> svg = layoutFailure("gvLayout");
    if (gvLayout(g.context, graph, "dot") == 0) {
        char* data = nullptr;
        unsigned int length = 0;
        if (gvRenderData(g.context, graph, "svg", &data, &length) == 0 && data != nullptr)
            svg = std::string(data, length);
        else
            svg = layoutFailure("gvRenderData");
        gvFreeRenderData(data);
        gvFreeLayout(g.context, graph);
    }
    agclose(graph);
    return svg;
}

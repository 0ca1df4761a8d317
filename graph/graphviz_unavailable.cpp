// A build without Graphviz (the Windows cross-build): the layout is refused with the reason.
#include "graph/graphviz_layout.h"

Result<std::string> layoutDotAsSvg(std::string_view) {
    return Failure{RV_TEXT("GraphLayout", "В этой сборке нет Graphviz: граф можно сохранить только как DOT или JSON.")};
}

#pragma once
// Graphviz, linked as a library, lays out DOT text and renders it as SVG. No Qt: the graph
// window, rovelan-run and the class report all draw through it.
#include <string>
#include <string_view>

#include "model/result.h"

// The SVG document of the graph that `dot` describes, laid out by the dot algorithm.
Result<std::string> layoutDotAsSvg(std::string_view dot);

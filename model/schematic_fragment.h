#pragma once
// A piece of a schematic carried between projects (the clipboard): some elements with the
// links their pins hold, in the project-file encoding, so that a piece is read and checked by
// the project loader and bound to the library by type name, as an opened file is. The piece
// holds no traces and no datapath records: what the datapath drives is no part of it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/project_state.h"
#include "model/result.h"

// The elements (indices of `state`, in any order; each counted once) and the links their pins
// hold, renumbered from 0 in index order. Empty when no element is given.
std::vector<std::uint8_t> encodeFragment(ProjectState& state, std::span<const std::int16_t> chosen);

struct Fragment {
    std::vector<CircuitElement> elements;  // bound to `state`'s library; pins index `linkNames`
    std::vector<std::string> linkNames;    // Windows-1251
};

// Reads a piece (or a whole project file's schematic) against the library of `state`. Refused,
// naming them, when the library lacks a type it uses: taking another entry in its place would
// paste a different circuit.
Result<Fragment> decodeFragment(const ProjectState& state, std::span<const std::uint8_t> bytes);

struct PasteOutcome {
    std::int16_t firstElement = 0;           // the pasted elements are firstElement … elementCount − 1
    std::vector<std::string> joinedLinks;    // links the project had that pasted pins now hold
    std::vector<std::string> undrivenLinks;  // pasted outputs left unconnected: their link has a source
};

// Appends the piece's elements moved by (dx, dy) after the existing ones. A pin keeps its link
// name: a link of that name is taken when the project has one, else created. An output whose
// link some output already drives stays unconnected (a link has one source). Refused, with the
// project unchanged, when the elements or the new links would not fit. Where the elements go
// is the caller's to check.
Result<PasteOutcome> pasteFragment(ProjectState& state, const Fragment& fragment, int dx, int dy);

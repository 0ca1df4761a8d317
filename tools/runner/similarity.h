#pragma once
// Submissions that are the same circuit, for the teacher to look at: the same elements wired
// the same way to the same datapath rows, with the same conditions, constants and automaton
// type, whatever the links are called, the order the elements were placed in and where they
// stand. Never a verdict: two students may well arrive at one circuit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/project_state.h"

// Equal for two such projects. Different circuits get different values but for a collision
// of 64-bit hashes or wirings that a few rounds of neighbourhood refinement do not tell apart.
std::uint64_t circuitFingerprint(const ProjectState& project);

// The groups of two or more equal fingerprints, each in the order given, the groups by their
// first member; an absent fingerprint (a refused file) is in none.
std::vector<std::vector<std::size_t>> similarGroups(const std::vector<std::optional<std::uint64_t>>& fingerprints);

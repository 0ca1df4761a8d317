#pragma once
// Pieces of a schematic on the system clipboard, so that they pass between two running
// programs: the piece's bytes under a type of the program's own, and its picture as an image
// for any other program.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/project_state.h"

inline constexpr const char* kFragmentMimeType = "application/x-rovelan-fragment";

// The elements as the schematic draws them, cut to the columns and rows they take.
QImage fragmentPicture(const ProjectState& state, const std::vector<std::int16_t>& elements);
// Replaces the clipboard's content by the piece of these elements; false when none is given.
bool copyFragmentToClipboard(ProjectState& state, const std::vector<std::int16_t>& elements);
// The piece on the clipboard, if it holds one.
std::optional<QByteArray> fragmentOnClipboard();

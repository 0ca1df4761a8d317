#pragma once
// The elements chosen with the Properties tool. The selection names elements by where they
// stand and what they are, not by index: deleting, undoing or opening renumbers or replaces
// elements without telling it, and an element that is no longer there simply drops out
// (two elements cannot share a place). Only placed elements are selected: the datapath rows
// are never part of it.
#include <QRect>
#include <cstdint>
#include <vector>

#include "model/project_state.h"

class QPainter;

class Selection {
public:
    // The selected elements of `state`, ascending.
    std::vector<std::int16_t> indices(const ProjectState& state) const;
    bool contains(const ProjectState& state, std::int16_t element) const;
    bool empty(const ProjectState& state) const { return indices(state).empty(); }

    void set(const ProjectState& state, const std::vector<std::int16_t>& elements);
    void add(const ProjectState& state, const std::vector<std::int16_t>& elements);
    // Adds the element, or removes it when it is selected.
    void toggle(const ProjectState& state, std::int16_t element);
    void selectAll(const ProjectState& state);
    void clear() { keys_.clear(); }

private:
    struct Key {
        std::int16_t x, y, libraryIndex;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const CircuitElement& e) { return {e.x, e.y, e.libraryIndex}; }
    std::vector<Key> keys_;
};

// The elements whose body (with its pins' strip) meets the rectangle of bitmap pixels.
std::vector<std::int16_t> elementsTouching(const ProjectState& state, const QRect& band);
// The frame drawn around a selected element, in bitmap pixels.
QRect selectionFrame(const ProjectState& state, std::int16_t element);
// Frames of the selected elements and the band being drawn, over the bitmap shown at `zoom`.
void paintSelection(QPainter& painter, const ProjectState& state, const Selection& selection, const QRect& band,
                    double zoom);

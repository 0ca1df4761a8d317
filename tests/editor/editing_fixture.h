#pragma once
// Small projects for the editing tests: a library with the built-in pulse generator and
// made-up entries, elements placed directly, links by name.
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <string>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/project_model.h"
#include "model/project_state.h"
#include "model/transfer_values.h"

namespace editing_test {

// A plain body with named pins; names given as "A,B,C".
inline LibraryElement entry(const std::string& name, const std::string& inputs, const std::string& outputs,
                            int width, int height, bool memory = false) {
    LibraryElement e;
    e.name.assign(name);
    e.displayName.assign(name.substr(0, 3));
    auto fill = [](const std::string& list, auto& names) {
        int n = 0;
        std::size_t start = 0;
        while (!list.empty() && start <= list.size()) {
            const std::size_t comma = list.find(',', start);
            const std::string one = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            names[static_cast<std::size_t>(n++)].assign(one);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return static_cast<std::uint8_t>(n);
    };
    e.inputCount = fill(inputs, e.inputNames);
    e.outputCount = fill(outputs, e.outputNames);
    e.width = static_cast<std::uint8_t>(width);
    e.height = static_cast<std::uint8_t>(height);
    e.hasMemory = memory ? 1 : 0;
    return e;
}

// Real mouse events on a list row, through the list's viewport as a user's click arrives:
// the press makes the row current before it selects it.
inline void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}
// QTest's double click is the second press alone; a user's begins with a click.
inline void doubleClickRow(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

struct Project {
    std::unique_ptr<ProjectState> owned = std::make_unique<ProjectState>();
    ProjectState& state = *owned;
    DialogTransfer transfer;

    Project() {
        state.library[kPulseGeneratorIndex] = builtInPulseGenerator();
        state.libraryCount = 1;
    }
    std::int16_t addEntry(const LibraryElement& e) {
        state.library[static_cast<std::size_t>(state.libraryCount)] = e;
        return state.libraryCount++;
    }
    std::int16_t place(int libraryIndex, int x, int y) {
        return *placeElement(state, static_cast<std::int16_t>(libraryIndex), static_cast<std::int16_t>(x),
                             static_cast<std::int16_t>(y), 0, true, true);
    }
    std::int16_t link(const std::string& name) { return *createLink(state, name); }
};

}  // namespace editing_test

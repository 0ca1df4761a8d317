#pragma once
// Values the main window presets before showing a dialog and reads back afterwards.
// −1 in an index means the dialog was cancelled.
#include <cstdint>

struct DialogTransfer {
    // Add element / element properties dialog.
    std::int16_t chosenLibraryIndex = 0;
    bool chosenShowInputs = true;
    bool chosenShowOutputs = true;
    std::uint16_t chosenInitialState = 0;
    bool propertiesMode = false;
    // Add link dialog.
    std::int16_t chosenLink = -1;
    // Library entry chooser.
    std::int16_t chosenEntry = -1;
};

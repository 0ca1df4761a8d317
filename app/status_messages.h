#pragma once
// Texts the main window puts in its status bar: the engine's report of a circuit that does
// not settle, and the library's load status.
#include <QString>

#include "model/element_library.h"
#include "model/settle_report.h"

// Empty when the circuit settled; otherwise names the elements still switching, e.g.
// "Схема не устанавливается: D3, D7 продолжают переключаться".
QString settleMessage(const SettleReport& report);
QString libraryStatusMessage(const LibraryLoadStatus& status);

#pragma once
// Small projects for the editing tests: the shared test circuit with the dialogs' transfer values.
#include <QImage>

#include "model/cp1251.h"
#include "model/transfer_values.h"
#include "tests/support/test_circuit.h"

namespace editing_test {

using test_circuit::entry;

struct Project : test_circuit::Circuit {
    DialogTransfer transfer;
};

}  // namespace editing_test

// rovelan-make-example: writes the worked example project from its description in
// shift_example.cpp, with the starter library.
#include <iostream>
#include <memory>
#include <string>

#include "model/element_library.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"

// Returns 2 for wrong usage and for each failure reported here, 0 once the project is saved. The
// library has to be loaded before the build, which finds its elements by name.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Использование: rovelan-make-example elements.lib ПРОЕКТ.kfq\n";
        return 2;
    }
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    if (const LibraryLoadStatus status = loadLibrary(*state, argv[1]); status.kind != LibraryLoadStatus::Kind::Loaded) {
        std::cerr << "rovelan-make-example: " << status.message.str() << "\n";
        return 2;
    }
    try {
        buildShiftExample(*state);
    } catch (const CircuitBuildError& e) {
        std::cerr << "rovelan-make-example: " << e.what() << "\n";
        return 2;
    }
    // The project file is written only after a complete build, so a library or build error leaves
    // an existing file at that path as it was.
    if (const Status saved = saveProjectFile(*state, argv[2]); !saved) {
        std::cerr << "rovelan-make-example: " << saved.message().str() << "\n";
        return 2;
    }
    return 0;
}

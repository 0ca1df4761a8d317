#include "app/circuit_mark.h"

CircuitMark circuitMark(const ProjectState& state) {
    CircuitMark mark;
    mark.structureRevision = state.structureRevision;
    mark.automatonType = state.automatonType;
    for (std::size_t i = 0; i < mark.microOperationLinks.size(); ++i)
        mark.microOperationLinks[i] = state.microOperations[i].link;
    mark.logicConditions = state.logicConditions;
    for (std::size_t i = 0; i < mark.constants.size(); ++i) mark.constants[i] = state.registers[i].constant;
    return mark;
}

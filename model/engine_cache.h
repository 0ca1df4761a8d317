#pragma once
// The engine's compiled form of the circuit (step lists per library entry, fan-out lists
// per link). It is derived data: copying a ProjectState drops it, and the engine rebuilds
// it whenever ProjectState::structureRevision moved on.
#include <cstdint>
#include <memory>

struct CompiledCircuit;  // defined by the engine

class EngineCache {
public:
    EngineCache() = default;
    EngineCache(const EngineCache&) {}
    EngineCache& operator=(const EngineCache&) {
        compiled.reset();
        return *this;
    }
    EngineCache(EngineCache&&) noexcept = default;
    EngineCache& operator=(EngineCache&&) noexcept = default;
    ~EngineCache() = default;

    std::shared_ptr<CompiledCircuit> compiled;
};

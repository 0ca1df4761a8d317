#include "tools/runner/similarity.h"

#include <algorithm>
#include <map>

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // splitmix64 of the running value and the next one: order matters, as it should here.
    std::uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t sortedMix(std::uint64_t h, std::vector<std::uint64_t> values) {
    std::sort(values.begin(), values.end());
    for (std::uint64_t v : values) h = mix(h, v);
    return mix(h, values.size());
}

constexpr int kRounds = 4;

}  // namespace

std::uint64_t circuitFingerprint(const ProjectState& p) {
    const auto elementCount = static_cast<std::size_t>(p.elementCount);
    const auto linkCount = static_cast<std::size_t>(p.linkCount);
    auto validLink = [&](std::int16_t l) { return l >= 0 && static_cast<std::size_t>(l) < linkCount; };
    // The pins an element has; the slots past them hold nothing that counts.
    auto pins = [&](const CircuitElement& el, bool inputs) -> std::size_t {
        if (el.libraryIndex < 0 || el.libraryIndex >= p.libraryCount) return 0;
        const LibraryElement& type = p.library[static_cast<std::size_t>(el.libraryIndex)];
        return static_cast<std::size_t>(inputs ? type.usedInputCount() : type.usedOutputCount());
    };

    // What an element is on its own: its type (by name: the library's order is not the
    // student's), its pin counts and its initial state.
    std::vector<std::uint64_t> element(elementCount), link(linkCount, 1);
    for (std::size_t e = 0; e < elementCount; ++e) {
        const CircuitElement& el = p.elements[e];
        std::uint64_t h = mix(0, el.initialState);
        if (el.libraryIndex >= 0 && el.libraryIndex < p.libraryCount) {
            const LibraryElement& type = p.library[static_cast<std::size_t>(el.libraryIndex)];
            for (char c : type.name.str()) h = mix(h, static_cast<unsigned char>(c));
            h = mix(mix(h, type.inputCount), type.outputCount);
        }
        element[e] = h;
    }
    // A link is known by the datapath rows it is bound to.
    for (int k = 0; k < p.microOperationCount; ++k)
        if (const std::int16_t l = p.microOperations[static_cast<std::size_t>(k)].link; validLink(l))
            link[static_cast<std::size_t>(l)] = mix(link[static_cast<std::size_t>(l)], 100 + static_cast<unsigned>(k));
    for (int c = 0; c < p.logicConditionCount; ++c)
        if (const std::int16_t l = p.logicConditions[static_cast<std::size_t>(c)].link; validLink(l))
            link[static_cast<std::size_t>(l)] = mix(link[static_cast<std::size_t>(l)], 200 + static_cast<unsigned>(c));
    const std::vector<std::uint64_t> linkBase = link;

    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::vector<std::uint64_t>> onLink(linkCount);
        std::vector<std::uint64_t> nextElement(elementCount);
        for (std::size_t e = 0; e < elementCount; ++e) {
            const CircuitElement& el = p.elements[e];
            std::uint64_t h = element[e];
            for (std::size_t i = 0; i < kMaxPins; ++i) {
                const std::int16_t in = i < pins(el, true) ? el.inputLinks[i] : std::int16_t{-1};
                const std::int16_t out = i < pins(el, false) ? el.outputLinks[i] : std::int16_t{-1};
                h = mix(h, validLink(in) ? link[static_cast<std::size_t>(in)] : 0);
                h = mix(h, validLink(out) ? link[static_cast<std::size_t>(out)] : 0);
                if (validLink(in)) onLink[static_cast<std::size_t>(in)].push_back(mix(mix(element[e], 1), i));
                if (validLink(out)) onLink[static_cast<std::size_t>(out)].push_back(mix(mix(element[e], 2), i));
            }
            nextElement[e] = h;
        }
        for (std::size_t l = 0; l < linkCount; ++l) link[l] = sortedMix(mix(linkBase[l], link[l]), onLink[l]);
        element = std::move(nextElement);
    }

    std::uint64_t h = sortedMix(0, element);
    // Links that nothing uses do not change the circuit.
    std::vector<bool> inUse(linkCount, false);
    for (std::size_t l = 0; l < linkCount; ++l) inUse[l] = linkBase[l] != 1;
    for (std::size_t e = 0; e < elementCount; ++e)
        for (const bool inputs : {true, false})
            for (std::size_t i = 0; i < pins(p.elements[e], inputs); ++i)
                if (const std::int16_t l = inputs ? p.elements[e].inputLinks[i] : p.elements[e].outputLinks[i]; validLink(l))
                    inUse[static_cast<std::size_t>(l)] = true;
    std::vector<std::uint64_t> used;
    for (std::size_t l = 0; l < linkCount; ++l)
        if (inUse[l]) used.push_back(link[l]);
    h = sortedMix(h, used);
    h = mix(h, p.automatonType == kAutomatonMealy ? 0 : 1);
    for (int r = 0; r < kRegisterCapacity && r < p.registerCount; ++r) h = mix(h, p.registers[static_cast<std::size_t>(r)].constant);
    for (int c = 0; c < p.logicConditionCount; ++c) {
        const LogicCondition& lc = p.logicConditions[static_cast<std::size_t>(c)];
        h = mix(h, lc.enabled);
        if (!lc.enabled) continue;
        h = mix(mix(mix(h, static_cast<std::uint8_t>(lc.registerIndex)), lc.mask), lc.expected);
    }
    return h;
}

std::vector<std::vector<std::size_t>> similarGroups(const std::vector<std::optional<std::uint64_t>>& fingerprints) {
    std::map<std::uint64_t, std::vector<std::size_t>> byPrint;
    for (std::size_t i = 0; i < fingerprints.size(); ++i)
        if (fingerprints[i]) byPrint[*fingerprints[i]].push_back(i);
    std::vector<std::vector<std::size_t>> groups;
    for (auto& [print, members] : byPrint)
        if (members.size() > 1) groups.push_back(std::move(members));
    std::sort(groups.begin(), groups.end());
    return groups;
}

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

// A pin that is wired: the link, and which pin of its element it is.
struct WiredPin {
    std::size_t link = 0;
    std::uint64_t role = 0;  // 1 input, 2 output
    std::size_t index = 0;
};

// The wired pins of every element; the slots past an element's pin counts hold nothing that counts.
std::vector<std::vector<WiredPin>> wiredPins(const ProjectState& p) {
    std::vector<std::vector<WiredPin>> pins(static_cast<std::size_t>(p.elementCount));
    for (std::size_t e = 0; e < pins.size(); ++e) {
        const CircuitElement& el = p.elements[e];
        if (el.libraryIndex < 0 || el.libraryIndex >= p.libraryCount) continue;
        const LibraryElement& type = p.library[static_cast<std::size_t>(el.libraryIndex)];
        auto add = [&](std::int16_t link, std::uint64_t role, std::size_t index) {
            if (link >= 0 && link < p.linkCount) pins[e].push_back({static_cast<std::size_t>(link), role, index});
        };
        for (std::size_t i = 0; i < static_cast<std::size_t>(type.usedInputCount()); ++i) add(el.inputLinks[i], 1, i);
        for (std::size_t i = 0; i < static_cast<std::size_t>(type.usedOutputCount()); ++i) add(el.outputLinks[i], 2, i);
    }
    return pins;
}

// What an element is on its own: its type (by name: the library's order is not the student's),
// its pin counts and its initial state.
std::vector<std::uint64_t> elementLabels(const ProjectState& p) {
    std::vector<std::uint64_t> labels(static_cast<std::size_t>(p.elementCount));
    for (std::size_t e = 0; e < labels.size(); ++e) {
        const CircuitElement& el = p.elements[e];
        std::uint64_t h = mix(0, el.initialState);
        if (el.libraryIndex >= 0 && el.libraryIndex < p.libraryCount) {
            const LibraryElement& type = p.library[static_cast<std::size_t>(el.libraryIndex)];
            for (char c : type.name.str()) h = mix(h, static_cast<unsigned char>(c));
            h = mix(mix(h, type.inputCount), type.outputCount);
        }
        labels[e] = h;
    }
    return labels;
}

// A link is known by the datapath rows it is bound to; 1 for a link bound to none.
std::vector<std::uint64_t> linkLabels(const ProjectState& p) {
    std::vector<std::uint64_t> labels(static_cast<std::size_t>(p.linkCount), 1);
    auto bind = [&](std::int16_t link, std::uint64_t row) {
        if (link >= 0 && link < p.linkCount)
            labels[static_cast<std::size_t>(link)] = mix(labels[static_cast<std::size_t>(link)], row);
    };
    for (int k = 0; k < p.microOperationCount; ++k)
        bind(p.microOperations[static_cast<std::size_t>(k)].link, 100u + static_cast<unsigned>(k));
    for (int c = 0; c < p.logicConditionCount; ++c)
        bind(p.logicConditions[static_cast<std::size_t>(c)].link, 200u + static_cast<unsigned>(c));
    return labels;
}

// The settings of the datapath that make a circuit behave as it does.
std::uint64_t datapathHash(const ProjectState& p) {
    std::uint64_t h = mix(0, p.automatonType == kAutomatonMealy ? 0 : 1);
    for (int r = 0; r < kRegisterCapacity && r < p.registerCount; ++r)
        h = mix(h, p.registers[static_cast<std::size_t>(r)].constant);
    for (int c = 0; c < p.logicConditionCount; ++c) {
        const LogicCondition& lc = p.logicConditions[static_cast<std::size_t>(c)];
        h = mix(h, lc.enabled);
        if (lc.enabled) h = mix(mix(mix(h, static_cast<std::uint8_t>(lc.registerIndex)), lc.mask), lc.expected);
    }
    return h;
}

}  // namespace

std::uint64_t circuitFingerprint(const ProjectState& p) {
    const std::vector<std::vector<WiredPin>> pins = wiredPins(p);
    std::vector<std::uint64_t> element = elementLabels(p);
    const std::vector<std::uint64_t> linkBase = linkLabels(p);
    std::vector<std::uint64_t> link = linkBase;

    // Each round an element takes in the links at its pins and a link the elements on it, so
    // after a few rounds each knows its neighbourhood, whatever the names and the order.
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::vector<std::uint64_t>> onLink(link.size());
        std::vector<std::uint64_t> nextElement(element.size());
        for (std::size_t e = 0; e < element.size(); ++e) {
            std::uint64_t h = element[e];
            for (const WiredPin& pin : pins[e]) {
                h = mix(mix(mix(h, pin.role), pin.index), link[pin.link]);
                onLink[pin.link].push_back(mix(mix(element[e], pin.role), pin.index));
            }
            nextElement[e] = h;
        }
        for (std::size_t l = 0; l < link.size(); ++l) link[l] = sortedMix(mix(linkBase[l], link[l]), onLink[l]);
        element = std::move(nextElement);
    }

    // Links that nothing uses do not change the circuit.
    std::vector<bool> inUse(link.size(), false);
    for (std::size_t l = 0; l < link.size(); ++l) inUse[l] = linkBase[l] != 1;
    for (const auto& elementPins : pins)
        for (const WiredPin& pin : elementPins) inUse[pin.link] = true;
    std::vector<std::uint64_t> used;
    for (std::size_t l = 0; l < link.size(); ++l)
        if (inUse[l]) used.push_back(link[l]);
    return mix(sortedMix(sortedMix(0, element), used), datapathHash(p));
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

// Pieces of a schematic: what a copy takes, what a paste reads, joins and refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/element_group.h"
#include "model/project_file.h"
#include "model/project_tables.h"
#include "model/schematic_fragment.h"
#include "tests/support/test_circuit.h"

namespace {

using Group = std::vector<std::int16_t>;

// Lists the link name at every input pin and then at every output pin, with "-" for a pin that
// holds no link. There are 16 pins on each side whether the element uses them or not, so pins[0]
// is the first input and pins[16] the first output.
std::vector<std::string> pinLinks(const ProjectState& state, const CircuitElement& e) {
    std::vector<std::string> names;
    for (const auto* side : {&e.inputLinks, &e.outputLinks})
        for (const std::int16_t l : *side)
            names.push_back(l < 0 ? "-" : state.links[static_cast<std::size_t>(l)].name.str());
    return names;
}

// X → NOT D1 → A → NOT D2 → B, and D3 driving C from its own input A.
struct Chain : test_circuit::Circuit {
    // Initialised before the constructor body runs, so the inverter type is in the library by the
    // time elements of it are placed.
    std::int16_t inv = addEntry(test_circuit::inverter());
    Chain() {
        const std::int16_t x = link("X"), a = link("A"), b = link("B"), c = link("C");
        // The order of placing fixes the element indices that the groups below use: d1 is 0, d2 is
        // 1 and d3 is 2.
        const std::int16_t d1 = place(inv, 165, 100), d2 = place(inv, 165, 200), d3 = place(inv, 275, 100);
        input(d1, 0, x);
        output(d1, 0, a);
        input(d2, 0, a);
        output(d2, 0, b);
        input(d3, 0, a);
        output(d3, 0, c);
    }
};

}  // namespace

TEST(SchematicFragment, ACopyHoldsTheElementsAndOnlyTheLinksTheirPinsHold) {
    Chain source;
    const std::vector<std::uint8_t> bytes = encodeFragment(source.state, Group{1, 0, 1});  // any order, once each
    // A project image: two elements, the three links their pins hold, no traces or datapath.
    EXPECT_EQ(bytes.size(), projectImageLength(3, 2, 0, 0, 0, 0));
    test_circuit::Circuit other;
    // Decoding looks the piece's types up in the receiving library, so the other project needs an
    // inverter of its own.
    other.addEntry(test_circuit::inverter());
    const Result<Fragment> piece = decodeFragment(other.state, bytes);
    ASSERT_TRUE(piece) << piece.message().str();
    // C is left out because only D3 holds it, and D3 is not in the group.
    EXPECT_EQ(piece->linkNames, (std::vector<std::string>{"X", "A", "B"}));
    ASSERT_EQ(piece->elements.size(), 2u);
    // Elements come in the order of the project, not of the group: {1, 0, 1} gives D1 at y 100,
    // then D2 at y 200.
    EXPECT_EQ(piece->elements[0].y, 100);
    EXPECT_EQ(piece->elements[1].y, 200);
    EXPECT_TRUE(encodeFragment(source.state, Group{}).empty());
    EXPECT_TRUE(encodeFragment(source.state, Group{7}).empty()) << "no such element";
}

// A link may have one driver. A pasted output whose link is already driven in the target is
// therefore left unconnected and its name reported in undrivenLinks, while pasted inputs still
// join that link.
TEST(SchematicFragment, APasteKeepsLinkNamesJoinsTheProjectsOwnAndLeavesADrivenOutputFree) {
    struct Case {
        const char* what;
        std::vector<std::string> existing;  // links the target project has, undriven
        bool driveA;                        // an element of the target drives A
        std::vector<std::string> joined, undriven;
        std::vector<std::string> d1Pins;  // the first pasted element's input and output links
    };
    const Case cases[] = {
        {"an empty project", {}, false, {}, {}, {"X", "A"}},
        {"one name there already", {"X"}, false, {"X"}, {}, {"X", "A"}},
        {"A driven there", {"A"}, true, {"A"}, {"A"}, {"X", "-"}},
    };
    for (const Case& c : cases) {
        Chain source;
        const std::vector<std::uint8_t> bytes = encodeFragment(source.state, Group{0, 1});
        test_circuit::Circuit target;
        const std::int16_t inv = target.addEntry(test_circuit::inverter());
        for (const std::string& n : c.existing) target.link(n);
        // The last argument is link index 0, which is A only because a row with driveA lists A as
        // its first existing link.
        if (c.driveA) target.output(target.place(inv, 495, 100), 0, 0);
        // Counted after the driver is placed, so it is also the index the first pasted element
        // must get.
        const int before = target.state.elementCount;
        const Result<Fragment> piece = decodeFragment(target.state, bytes);
        ASSERT_TRUE(piece) << c.what;
        const Result<PasteOutcome> pasted = pasteFragment(target.state, *piece, 220, 300);
        ASSERT_TRUE(pasted) << c.what;
        EXPECT_EQ(pasted->firstElement, before) << c.what;
        EXPECT_EQ(pasted->joinedLinks, c.joined) << c.what;
        EXPECT_EQ(pasted->undrivenLinks, c.undriven) << c.what;
        ASSERT_EQ(target.state.elementCount, before + 2) << c.what;
        const CircuitElement& d1 = target.state.elements[static_cast<std::size_t>(before)];
        // The paste position is an offset added to the copied coordinates, not a new corner: 165 +
        // 220 = 385.
        EXPECT_EQ(d1.x, 165 + 220) << c.what;
        EXPECT_EQ(d1.y, 100 + 300) << c.what;
        auto pins = pinLinks(target.state, d1);
        EXPECT_EQ((std::vector<std::string>{pins[0], pins[16]}), c.d1Pins) << c.what;
        // D2's input must reach A in every row, including the one where D1's own output was left
        // free.
        pins = pinLinks(target.state, target.state.elements[static_cast<std::size_t>(before + 1)]);
        EXPECT_EQ((std::vector<std::string>{pins[0], pins[16]}), (std::vector<std::string>{"A", "B"})) << c.what;
        // Each name once: the paste took the project's links rather than making twins.
        std::vector<std::string> names;
        for (const Link& l : links(target.state)) names.push_back(l.name.str());
        // std::unique only finds equal neighbours, so the names must be sorted first.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << c.what;
    }
}

// The refusal comes from decoding, before there is a fragment to paste, and it names the missing
// type so that the user knows what to add to the library.
TEST(SchematicFragment, ATypeTheLibraryLacksIsRefusedByName) {
    Chain source;
    test_circuit::Circuit target;  // only the generators
    const Result<Fragment> piece = decodeFragment(target.state, encodeFragment(source.state, Group{0}));
    ASSERT_FALSE(piece);
    EXPECT_EQ(piece.message().str(), "Не вставлено: в этой библиотеке нет элемента «NOT».");
}

TEST(SchematicFragment, WhatDoesNotFitIsRefusedAndTheProjectStays) {
    Chain source;
    const Result<Fragment> piece = decodeFragment(source.state, encodeFragment(source.state, Group{0, 1, 2}));
    ASSERT_TRUE(piece);
    struct Case {
        const char* what;
        int elements, links;
    };
    // The piece has three elements and four links. The first row leaves room for two elements, the
    // second for one link, so each row runs out of one table only.
    for (const Case c : {Case{"elements", kElementCapacity - 2, 0}, Case{"links", 0, kLinkCapacity - 1}}) {
        test_circuit::Circuit target;
        const std::int16_t inv = target.addEntry(test_circuit::inverter());
        for (int i = 0; i < c.elements; ++i) target.place(inv, 55, 20);
        for (int i = 0; i < c.links; ++i)
            target.link(std::string{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)});
        const std::vector<std::uint8_t> before = encodeProject(target.state);
        EXPECT_FALSE(pasteFragment(target.state, *piece, 0, 300)) << c.what;
        // Comparing whole images shows that a refused paste leaves nothing half done, neither
        // elements nor links.
        EXPECT_EQ(encodeProject(target.state), before) << c.what;
    }
}

TEST(ElementGroup, DeletingAGroupIsDeletingItsElementsOneByOne) {
    for (const Group& group : {Group{0, 2}, Group{2, 0, 2}, Group{1}, Group{0, 1, 2}}) {
        Chain together, oneByOne;
        // The group is passed as it stands, unsorted and with repeats: {2, 0, 2} must delete
        // element 2 once.
        deleteElements(together.state, group);
        Group sorted = validGroup(oneByOne.state, group);
        // Going from the highest index down keeps the remaining smaller indices pointing at the
        // same elements after each deletion.
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) deleteElement(oneByOne.state, *it);
        EXPECT_EQ(encodeProject(together.state), encodeProject(oneByOne.state));
    }
}

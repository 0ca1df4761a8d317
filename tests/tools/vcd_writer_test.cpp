// The waveform export: every trace becomes one 1-bit variable named by its trace label, and
// replaying the dump gives back every sample.
#include <gtest/gtest.h>

#include "model/cp1251.h"
#include "model/vcd_writer.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"
#include "vcd_test_parser.h"

using namespace tooltest;

// Each replaced character becomes one underscore, without merging: the six characters after the 1
// in the last case give six underscores. Parentheses and the tilde stay.
TEST(VcdWriter, NamesAreTraceLabelsInUtf8MadeSafe) {
    EXPECT_EQ(vcdReferenceName(cp1251("Ж1")), "Ж1");
    EXPECT_EQ(vcdReferenceName(cp1251("D3(TT).~Q")), "D3(TT)_~Q");
    EXPECT_EQ(vcdReferenceName(cp1251("a b[1]:$#,\\")), "a_b_1______");
}

// Fills the sample table directly instead of running the circuit, so only the export and the
// replay are under test. Column t of a sample row belongs to the t-th trace added.
TEST(VcdWriter, ReplayGivesBackEverySample) {
    auto state = starterState();
    CircuitBuilder b(*state);
    const auto ff = b.place("Триггер D", 2);
    b.input(ff, 1, "Жк");
    b.output(ff, 0, "Q");
    b.traceLink("Жк");
    b.traceOutput(ff, 1);
    // The same link is traced twice on purpose: the parser refuses repeated names, so the second
    // one has to come out as "Жк_2".
    b.traceLink("Жк");
    state->sampleCount = 300;
    for (int j = 0; j < 300; ++j) {
        state->sampleRows[static_cast<std::size_t>(j)][0] = static_cast<std::uint8_t>((j / 3) % 2);
        state->sampleRows[static_cast<std::size_t>(j)][1] = j % 7 == 0;
        // A constant trace shows that a level written once holds through all later samples.
        state->sampleRows[static_cast<std::size_t>(j)][2] = 1;
    }
    const ParsedVcd vcd = parseVcdStrictly(writeVcd(*state));
    ASSERT_TRUE(vcd.ok) << vcd.error;
    EXPECT_EQ(vcd.names, (std::vector<std::string>{"Жк", "D1(TT)_~Q", "Жк_2"}));
    // This must stop the test on failure, because the loops below index all 300 units of each row.
    ASSERT_EQ(vcd.endTime, 300);
    for (std::size_t t = 0; t < 3; ++t)
        for (int j = 0; j < 300; ++j)
            ASSERT_EQ(vcd.levels[t][static_cast<std::size_t>(j)],
                      state->sampleRows[static_cast<std::size_t>(j)][t] ? '1' : '0')
                << "trace " << t << " sample " << j;
}

TEST(VcdWriter, ManyTracesGetDistinctCodes) {
    auto state = starterState();
    CircuitBuilder b(*state);
    // Two letters keep the labels distinct: t = 27 gives "Bb".
    for (int t = 0; t < kTraceCapacity; ++t)
        b.traceLink(std::string{static_cast<char>('A' + t / 26), static_cast<char>('a' + t % 26)});
    state->sampleCount = 2;
    const ParsedVcd vcd = parseVcdStrictly(writeVcd(*state));
    ASSERT_TRUE(vcd.ok) << vcd.error;
    // The parser fails on a repeated code, so a successful parse with this many names proves that
    // the codes differ.
    EXPECT_EQ(vcd.names.size(), static_cast<std::size_t>(kTraceCapacity));
}

TEST(VcdWriter, NoSamplesStillDeclaresTheVariables) {
    auto state = starterState();
    CircuitBuilder b(*state);
    b.traceLink("A");
    const ParsedVcd vcd = parseVcdStrictly(writeVcd(*state));
    ASSERT_TRUE(vcd.ok) << vcd.error;
    EXPECT_EQ(vcd.names, std::vector<std::string>{"A"});
    // Holds both for a dump without time markers and for one that ends at #0.
    EXPECT_EQ(vcd.endTime, 0);
}

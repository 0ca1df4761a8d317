/*
 * Checks the project file format by turning a ProjectState into bytes and back. The usual path
 * takes a state from withLibrary, wires it with buildProject, encodes it and decodes the bytes
 * into a second state whose library may differ; Layout gives the offsets at which single fields
 * are spoiled. Whether a state changed is judged by encoding it before and after, with
 * libraryImage covering the library, which the project bytes mention only by type name and index.
 * buildProject uses library entries 2 and 3, so withLibrary must come first with at least two
 * names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void setEntry(ProjectState& s, int index, const std::string& name, int inputs, int outputs) {
    LibraryElement e;
    e.name.assign(name);
    e.inputCount = static_cast<std::uint8_t>(inputs);
    e.outputCount = static_cast<std::uint8_t>(outputs);
    s.library[index] = e;
}

// Entries 0 and 1 are the built-in generators, so names[0] lands at index 2 and {"AND", "OR"}
// gives a count of 4. The two inputs and two outputs of a named entry are what buildProject relies
// on when it connects pin 1.
std::unique_ptr<ProjectState> withLibrary(const std::vector<std::string>& names) {
    auto s = std::make_unique<ProjectState>();
    initProjectState(*s);
    s->library[0] = builtInPulseGenerator();
    s->library[1] = builtInSetSignalGenerator();
    for (std::size_t i = 0; i < names.size(); ++i) setEntry(*s, static_cast<int>(2 + i), names[i], 2, 2);
    s->libraryCount = static_cast<std::int16_t>(2 + names.size());
    return s;
}

// Two links, two elements (AND and OR) wired through them, two traces, a bound
// micro-operation and condition, samples and levels as a run leaves them.
void buildProject(ProjectState& s) {
    // The results are dereferenced unchecked, so the library entries must exist. The state must
    // still be empty, too: then a and b are elements 0 and 1, p and q are links 0 and 1, and the
    // spoiled offsets count on these numbers.
    auto a = *placeElement(s, 2, 110, 40, 0x1, true, false);
    auto b = *placeElement(s, 3, 220, 80, 0x2, false, true);
    auto p = *createLink(s, "P");
    auto q = *createLink(s, cp1251("Щ"));
    connectPin(s, a, PinKind::Output, 0, p);
    connectPin(s, b, PinKind::Input, 1, p);
    connectPin(s, b, PinKind::Output, 1, q);
    s.links[p].value = 1;
    s.links[q].reserved = 0x5A;
    s.elements[a].state = 0xBEEF;
    s.elements[b].inputChanges = 0x0102;
    addTrace(s, TraceLink, 0, q);
    addTrace(s, TraceElementOutput, b, 1);
    for (int i = 0; i < kSampleCapacity; ++i) s.sampleRows[i][0] = static_cast<std::uint8_t>(i & 1);
    s.traces[1].reserved = 0x33;
    s.microOperations[14].link = p;
    s.logicConditions[2] = {1, 0, q, RegRGC, 0x10, 0x10, 0};
    s.registers[RegCT2].value = 0x1F;
    s.registers[RegRGA].constant = 9;
    s.automatonType = kAutomatonMealy;
}

// encodeProject does not write the library entries themselves, so a test that must prove the
// library untouched compares this image as well.
Bytes libraryImage(const ProjectState& s) {
    ByteWriter out;
    for (int i = 0; i < s.libraryCount; ++i) writeLibraryElement(out, s.library[i]);
    return out.take();
}

// Offsets inside an image with the counts of buildProject.
struct Layout {
    // The sections follow each other without gaps, and registers, micro-operations and conditions
    // have fixed counts of 5, 24 and 8. With two links, elements and traces, element(1) is 9 + 16
    // + 114 = 139, trace(0) is 253 and automaton() is 2115. Adding a link, element or trace to
    // buildProject means changing these counts too.
    int links = 2, elements = 2, traces = 2;
    std::size_t element(int e) const { return 9 + 8 * links + 114 * e; }
    std::size_t trace(int t) const { return element(elements) + 518 * t; }
    std::size_t registerAt(int r) const { return trace(traces) + 18 * r; }
    std::size_t microOperation(int m) const { return registerAt(5) + 28 * m; }
    std::size_t condition(int c) const { return microOperation(24) + 8 * c; }
    std::size_t automaton() const { return condition(8); }
};

// Low byte first. Negative values come out in two's complement, so -1 writes FF FF, while 257
// writes 01 01.
void put16(Bytes& b, std::size_t off, int v) {
    b[off] = static_cast<std::uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

// With no links, elements or traces only the fixed sections remain: 9 + 5 * 18 + 24 * 28 + 8 * 8 +
// 1 = 836. The header holds three 16-bit counts and then one byte each for registers,
// micro-operations and conditions; the first register's name begins right behind it.
TEST(ProjectFile, EmptyProjectIs836Bytes) {
    auto s = withLibrary({});
    Bytes bytes = encodeProject(*s);
    ASSERT_EQ(bytes.size(), 836u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), (Bytes{0, 0, 0, 0, 0, 0, 5, 24, 8}));
    EXPECT_EQ(bytes.back(), kAutomatonMoore);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[9])), "RGA");
}

TEST(ProjectFile, RoundTripKeepsEveryByte) {
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    const Bytes saved = encodeProject(*s);
    // This also ties Layout to the real encoder: 2115 + 1 bytes. The tests that spoil single
    // fields depend on its offsets.
    EXPECT_EQ(saved.size(), Layout{}.automaton() + 1);
    EXPECT_EQ(s->elements[0].typeName.str(), "AND");  // the copy stays in memory

    auto t = withLibrary({"AND", "OR"});
    ASSERT_TRUE(succeeded(decodeProject(*t, saved)));
    EXPECT_EQ(encodeProject(*t), saved);
    EXPECT_EQ(t->automatonType, kAutomatonMealy);
    // Equal bytes alone would not reveal a field that encoding and decoding both skip, so the
    // records are compared in memory as well.
    for (int i = 0; i < s->elementCount; ++i) EXPECT_EQ(t->elements[i], s->elements[i]);
    for (int i = 0; i < s->traceCount; ++i) EXPECT_EQ(t->traces[i], s->traces[i]);
}

// A ring that has wrapped round is saved oldest first, as one that never did, and opens as such.
TEST(ProjectFile, WrappedSamplesAreSavedOldestFirst) {
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    const Bytes straight = encodeProject(*s);
    for (const int start : {1, 200, kSampleCapacity - 1}) {
        SCOPED_TRACE(start);
        auto r = withLibrary({"AND", "OR"});
        buildProject(*r);
        r->sampleStart = static_cast<std::int16_t>(start);
        // Sample j goes to row (start + j) % kSampleCapacity. With start 200 the oldest sample
        // stands in row 200 and the series runs over the end of the array up to row 199.
        for (int t = 0; t < r->traceCount; ++t)
            for (int j = 0; j < kSampleCapacity; ++j)
                r->sampleRows[(start + j) % kSampleCapacity][t] = s->sampleRows[j][t];
        EXPECT_EQ(encodeProject(*r), straight);
        ASSERT_TRUE(succeeded(decodeProject(*r, straight)));
        EXPECT_EQ(r->sampleStart, 0);
        EXPECT_EQ(r->traces[0], s->traces[0]);
    }
}

TEST(ProjectFile, TypeNameKeepsTheBytesBehindTheTerminator) {
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    // encodeProject copies the entry's name into the element, which puts "OR" and its terminator
    // over the first three bytes. Byte 3 must still be 'x', so a copy that cleared the whole field
    // fails here.
    s->elements[1].typeName.bytes.fill('x');
    encodeProject(*s);
    EXPECT_EQ(s->elements[1].typeName.str(), "OR");
    EXPECT_EQ(s->elements[1].typeName.bytes[3], 'x');
}

TEST(ProjectFile, ElementsRebindByName) {
    auto s = withLibrary({"AND", "OR", "XOR"});
    buildProject(*s);
    placeElement(*s, 4, 0, 0, 0, false, false);  // XOR
    const Bytes saved = encodeProject(*s);

    struct Case {
        const char* what;
        std::vector<std::string> library;
        std::vector<std::int16_t> bound;
        MissingTypes policy = MissingTypes::Refuse;
    };
    // The file holds AND, OR and XOR with stored indices 2, 3 and 4. In the first library these
    // names stand at 3, 5 and 6; in the second OR stands at 2 and 4, and 2 wins. Only in the last
    // does a stored index decide: XOR is absent, so D3 takes 4, now NAND.
    const Case cases[] = {
        {"new entry in front shifts the others", {"ADD", "AND", "NOR", "OR", "XOR"}, {3, 5, 6}},
        {"the same name twice binds the lower", {"OR", "AND", "OR", "XOR"}, {3, 2, 5}},
        {"a built-in's name binds the built-in", {"AND", cp1251("Генератор Импульсов"), "OR", "XOR"}, {2, 4, 5}},
        {"a missing name takes its valid stored index when told to",
         {"AND", "OR", "NAND"},
         {2, 3, 4},
         MissingTypes::TakeStoredIndex},
    };
    for (const auto& c : cases) {
        auto t = withLibrary(c.library);
        auto result = decodeProject(*t, saved, c.policy);
        ASSERT_TRUE(succeeded(result)) << c.what;
        for (std::size_t e = 0; e < c.bound.size(); ++e)
            EXPECT_EQ(t->elements[e].libraryIndex, c.bound[e]) << c.what << " D" << e + 1;
    }
}

TEST(ProjectFile, RefusedFilesLeaveTheProjectAsItWas) {
    auto source = withLibrary({"AND", "OR"});
    buildProject(*source);
    // Renamed after the wiring, yet encodeProject takes type names from the library, so the file
    // gives D1 a type that the target libraries lack, with stored index 2.
    source->library[2].name.assign(cp1251("Счётчик"));
    const Bytes valid = encodeProject(*source);
    const Layout at;
    // D1's type is unknown; with its stored index taken, the file itself is valid.
    const MissingTypes policy = MissingTypes::TakeStoredIndex;
    // The unspoiled bytes must open under this policy; otherwise the cases below could be refused
    // for D1's type instead of the damage under test.
    ASSERT_TRUE(succeeded(decodeProject(*withLibrary({"AND", "OR"}), valid, policy)));

    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        std::string mentions;  // part of the message, UTF-8
    };
    // An element record has its library index at 0, input slots from 44 and output slots from 76,
    // two bytes each, so 76 + 30 is the sixteenth output: slots behind the entry's pin count are
    // range-checked too. Links are 0 and 1, which makes 2 the first invalid one. Messages count
    // from one, so micro-operation 23 is y24. Register indices are checked on x1 and x8 although
    // buildProject enables only x3.
    const Case cases[] = {
        {"shorter than the header", [](Bytes& b) { b.resize(5); }, ""},
        {"empty", [](Bytes& b) { b.clear(); }, ""},
        {"too many links", [](Bytes& b) { put16(b, 0, 257); }, "связей"},
        {"negative link count", [](Bytes& b) { put16(b, 0, -1); }, "связей"},
        {"too many elements", [](Bytes& b) { put16(b, 2, 257); }, "элементов"},
        {"too many traces", [](Bytes& b) { put16(b, 4, 129); }, ""},
        {"too many registers", [](Bytes& b) { b[6] = 6; }, "регистров"},
        {"too many micro-operations", [](Bytes& b) { b[7] = 25; }, ""},
        {"too many conditions", [](Bytes& b) { b[8] = 9; }, ""},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, "обрезан"},
        {"more links than the file holds", [](Bytes& b) { put16(b, 0, 200); }, "обрезан"},
        {"input slot beyond the links", [&](Bytes& b) { put16(b, at.element(0) + 44, 2); }, "D1"},
        {"unused output slot below -1", [&](Bytes& b) { put16(b, at.element(1) + 76 + 30, -2); }, "D2"},
        {"micro-operation link", [&](Bytes& b) { put16(b, at.microOperation(23) + 20, 2); }, "y24"},
        {"enabled condition link", [&](Bytes& b) { put16(b, at.condition(2) + 2, 5); }, "x3"},
        {"register index 5", [&](Bytes& b) { b[at.condition(0) + 4] = 5; }, "x1"},
        {"register index -2", [&](Bytes& b) { b[at.condition(7) + 4] = 0xFE; }, "x8"},
        {"trace kind 3", [&](Bytes& b) { b[at.trace(0)] = 3; }, ""},
        {"link trace beyond the links", [&](Bytes& b) { put16(b, at.trace(0) + 4, 2); }, ""},
        {"pin trace on a missing element", [&](Bytes& b) { put16(b, at.trace(1) + 2, 2); }, "D3"},
        {"pin trace on pin 16", [&](Bytes& b) { put16(b, at.trace(1) + 4, 16); }, ""},
        {"pin trace on pin -1", [&](Bytes& b) { put16(b, at.trace(1) + 4, -1); }, ""},
        {"a second output on link P", [&](Bytes& b) { put16(b, at.element(1) + 76, 0); },
         "связь «P» подключена к двум выходам: D1 (выход 1) и D2 (выход 1)"},
        {"unknown type with an index outside the library", [&](Bytes& b) { put16(b, at.element(0), 9); }, "Счётчик"},
    };
    for (const auto& c : cases) {
        auto target = withLibrary({"AND", "OR"});
        buildProject(*target);
        // If the target equalled the file, values copied in before the refusal would go unnoticed.
        target->elements[1].x = 999;  // differs from the file
        const Bytes before = encodeProject(*target);
        const Bytes libraryBefore = libraryImage(*target);

        Bytes spoiled = valid;
        c.spoil(spoiled);
        auto result = decodeProject(*target, spoiled, policy);

        EXPECT_FALSE(result) << c.what;
        EXPECT_FALSE(result.message().empty()) << c.what;
        // An empty mentions is found at position 0, so those cases ask only for a refusal with
        // some message.
        EXPECT_NE(result.message().str().find(c.mentions), std::string::npos)
            << c.what << ": " << result.message().str();
        EXPECT_EQ(encodeProject(*target), before) << c.what;
        EXPECT_EQ(libraryImage(*target), libraryBefore) << c.what;
    }
}

TEST(ProjectFile, AcceptedOddities) {
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    s->automatonType = kAutomatonMoore;
    // A disabled condition keeps whatever link it had when its link was purged.
    s->logicConditions[5].link = 77;
    // A slot past the entry's outputs drives nothing, whatever link it names.
    s->elements[1].outputLinks[5] = 0;
    // D2's sixth output slot now names link 0, which D1 already drives, but OR has two outputs, so
    // there is no second driver. Link 77 is far past the two links and passes because its
    // condition is disabled.
    Bytes bytes = encodeProject(*s);
    bytes.push_back(0);  // trailing bytes are not the automaton type
    bytes.push_back(0);

    auto t = withLibrary({"AND", "OR"});
    t->automatonType = kAutomatonMealy;
    auto result = decodeProject(*t, bytes);
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(t->automatonType, kAutomatonMoore);
    EXPECT_EQ(t->logicConditions[5].link, 77);
}

TEST(ProjectFile, OpeningKeepsLibraryRunSettingsAndView) {
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    const Bytes bytes = encodeProject(*s);

    auto t = withLibrary({"AND", "OR"});
    // Decoding replaces the wiring but must carry these fields over from the target instead of
    // resetting them with the rest.
    t->clockGenerator = 5;
    t->sampleCount = 17;
    t->perDelaySampling = true;
    t->columnWidth = 90;
    t->imageWidth = 2000;
    t->imageHeight = 1500;
    const Bytes libraryBefore = libraryImage(*t);
    ASSERT_TRUE(succeeded(decodeProject(*t, bytes)));
    EXPECT_EQ(t->clockGenerator, 5);
    EXPECT_EQ(t->sampleCount, 17);
    EXPECT_TRUE(t->perDelaySampling);
    EXPECT_EQ(t->columnWidth, 90);
    EXPECT_EQ(t->imageWidth, 2000);
    EXPECT_EQ(t->imageHeight, 1500);
    EXPECT_EQ(libraryImage(*t), libraryBefore);
}

TEST(ProjectFile, SaveAndOpenThroughFiles) {
    TempDir dir;
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    const auto path = dir / "p.kfq";
    ASSERT_TRUE(succeeded(saveProjectFile(*s, path)));
    EXPECT_EQ(readBytes(path), encodeProject(*s));

    auto t = withLibrary({"AND", "OR"});
    ASSERT_TRUE(succeeded(openProjectFile(*t, path)));
    EXPECT_EQ(encodeProject(*t), encodeProject(*s));

    // A folder under the target's name makes the save fail, and the failure must come back as a
    // Status.
    std::filesystem::create_directory(dir / "d.kfq");
    EXPECT_FALSE(saveProjectFile(*s, dir / "d.kfq"));

    auto u = withLibrary({});
    const Bytes before = encodeProject(*u);
    auto missing = openProjectFile(*u, dir / "none.kfq");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.message().empty());
    EXPECT_EQ(encodeProject(*u), before);
}

TEST(ProjectFile, MissingTypesAreNeverReboundSilently) {
    // D1 AND, D2 OR, D3 XOR, D4 OR, D5 XOR; the libraries below lack some of the names.
    auto s = withLibrary({"AND", "OR", "XOR"});
    buildProject(*s);
    placeElement(*s, 4, 0, 0, 0, false, false);
    placeElement(*s, 3, 0, 0, 0, false, false);
    placeElement(*s, 4, 0, 0, 0, false, false);
    const Bytes saved = encodeProject(*s);

    struct Missing {
        std::string type;
        // Zero-based, while the refusal text counts from one: {2, 4} is shown as D3 and D5.
        std::vector<int> elements;
        std::optional<std::string> replacement;
    };
    struct Case {
        const char* what;
        std::vector<std::string> library;
        std::vector<Missing> missing;
        std::vector<std::string> says;             // parts of the refusal
        std::vector<std::int16_t> boundWhenTaken;  // empty: refused even so
    };
    // In the second library NOR stands at 3 and NAND at 4, so those are what the stored indices of
    // OR and XOR now mean. With only AND and OR the count is 4, index 4 lies past the end, and
    // there is no replacement to name.
    const Case cases[] = {
        {"one type of two elements",
         {"AND", "OR", cp1251("Счетчик")},
         {{"XOR", {2, 4}, cp1251("Счетчик")}},
         {"нет типа, который использует проект", "тип «XOR» (элементы D3, D5)", "это теперь «Счетчик»"},
         {2, 3, 4, 3, 4}},
        {"two types",
         {"AND", "NOR", "NAND"},
         {{"OR", {1, 3}, "NOR"}, {"XOR", {2, 4}, "NAND"}},
         {"нет типов", "тип «OR» (элементы D2, D4): по сохранённому номеру это теперь «NOR»",
          "тип «XOR» (элементы D3, D5): по сохранённому номеру это теперь «NAND»"},
         {2, 3, 4, 3, 4}},
        {"the stored index lies beyond the library",
         {"AND", "OR"},
         {{"XOR", {2, 4}, std::nullopt}},
         {"тип «XOR» (элементы D3, D5): по сохранённому номеру в библиотеке ничего нет"},
         {}},
    };
    for (const Case& c : cases) {
        auto t = withLibrary(c.library);
        buildProject(*t);
        const Bytes before = encodeProject(*t);
        const Status refused = decodeProject(*t, saved);
        EXPECT_FALSE(refused) << c.what;
        for (const std::string& part : c.says)
            EXPECT_NE(refused.message().str().find(part), std::string::npos)
                << c.what << ": " << part << " in " << refused.message().str();
        // The same findings as data, one entry per type, compared by position, so their order
        // matters. The comparison with before further down covers this call as well as the refused
        // decode.
        const std::vector<MissingElementType> missing = missingElementTypes(*t, saved);
        ASSERT_EQ(missing.size(), c.missing.size()) << c.what;
        for (std::size_t k = 0; k < c.missing.size(); ++k) {
            EXPECT_EQ(missing[k].typeName, c.missing[k].type) << c.what;
            EXPECT_EQ(missing[k].elements, c.missing[k].elements) << c.what;
            EXPECT_EQ(missing[k].replacement, c.missing[k].replacement) << c.what;
        }
        EXPECT_EQ(encodeProject(*t), before) << c.what << ": a refused file changes nothing";

        const Status taken = decodeProject(*t, saved, MissingTypes::TakeStoredIndex);
        // The permissive policy does not lift the range check: a case without expected bindings
        // must still be refused and leave the state alone.
        EXPECT_EQ(taken.ok(), !c.boundWhenTaken.empty()) << c.what << ": " << taken.message().str();
        if (!taken) {
            EXPECT_EQ(encodeProject(*t), before) << c.what;
            continue;
        }
        for (std::size_t e = 0; e < c.boundWhenTaken.size(); ++e)
            EXPECT_EQ(t->elements[e].libraryIndex, c.boundWhenTaken[e]) << c.what << " D" << e + 1;
    }
}

TEST(ProjectFile, MissingTypeNamesAreShownEscaped) {
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    Bytes bytes = encodeProject(*s);
    const std::string name = "A\x1B[2J\r\nB";
    // The type name begins two bytes into the element record, behind the library index. These
    // eight bytes cover "AND" and its terminator, and the zero behind them ends the name after B.
    std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(Layout{}.element(0) + 2));
    const Status r = decodeProject(*withLibrary({"AND", "OR"}), bytes);
    ASSERT_FALSE(r);
    EXPECT_NE(r.message().str().find("«A\\x1B[2J\\x0D\\x0AB»"), std::string::npos) << r.message().str();
    for (char control : {'\x1B', '\r', '\n'})
        EXPECT_EQ(r.message().str().find(control), std::string::npos) << r.message().str();
}

TEST(ProjectFile, NoFileLongerThanTheFullestProjectIsRead) {
    TempDir dir;
    auto s = withLibrary({"AND", "OR"});
    buildProject(*s);
    Bytes bytes = encodeProject(*s);
    bytes.resize(kLargestProjectFile, 0);  // bytes behind the automaton type are not read
    writeBytes(dir / "full.kfq", bytes);
    auto t = withLibrary({"AND", "OR"});
    EXPECT_TRUE(succeeded(openProjectFile(*t, dir / "full.kfq")));

    // The same content padded to the limit has just opened, so only the extra byte of length can
    // cause this refusal.
    bytes.push_back(0);
    writeBytes(dir / "long.kfq", bytes);
    const Bytes before = encodeProject(*t);
    const Status r = openProjectFile(*t, dir / "long.kfq");
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().str().find("слишком велик"), std::string::npos) << r.message().str();
    EXPECT_EQ(encodeProject(*t), before);
}

// The library page: rovelan-libtool doc on the starter library (structure, one section per
// entry in file order, the pictures, known table rows) and the page writer on small cases.
#include <gtest/gtest.h>

#include "model/cp1251.h"
#include "tool_test_support.h"
#include "tools/libtool/library_doc.h"
#include "tools/libtool/library_text.h"

using namespace tooltest;

namespace {

// Decodes standard base64 by collecting six bits per character and giving out a byte whenever
// eight are ready. Decoding ends at the first character outside the alphabet, and the padding sign
// '=' is one of those, so padding needs no case of its own.
std::vector<std::uint8_t> fromBase64(std::string_view text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const std::size_t v = alphabet.find(c);
        if (v == std::string::npos) break;
        // Bits already given out stay in the upper part of the word and fall off the top as it
        // shifts; this is well defined because the word is unsigned. The cast to a byte below cuts
        // away what is left of them.
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        // count holds the bits not yet given out. For "Zg==", Z is 25 and g is 32, so bits is 25 *
        // 64 + 32 = 1632 and count reaches 12; count drops to 4 and 1632 >> 4 gives 102, the
        // letter f. The four bits left over are padding and are dropped at the '='.
        if ((count += 6) >= 8) bytes.push_back(static_cast<std::uint8_t>(bits >> (count -= 8)));
    }
    return bytes;
}

// Reads four bytes with the highest first, the order PNG uses for its numbers. There is no bounds
// check, so the caller must know that at + 3 lies inside the vector.
std::uint32_t bigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The text between `open` and `close` after position `from`; empty when missing.
std::string between(const std::string& s, const std::string& open, const std::string& close, std::size_t from = 0) {
    const std::size_t a = s.find(open, from);
    if (a == std::string::npos) return {};
    // The search starts behind the whole of the opening text. With width=" as the opening and a
    // quote as the close, searching from a would find the opening's own quote.
    const std::size_t b = s.find(close, a + open.size());
    return b == std::string::npos ? std::string() : s.substr(a + open.size(), b - a - open.size());
}

// Cuts the page into its element sections in page order, each from its opening tag up to, but
// without, the closing tag. Sections must not nest, since the first closing tag ends the piece.
std::vector<std::string> sections(const std::string& page) {
    std::vector<std::string> result;
    const std::string marker = "<section class=\"element\"";
    for (std::size_t at = page.find(marker); at != std::string::npos;) {
        // If the closing tag is missing, end is npos: the piece then runs to the end of the page,
        // and the next search from npos finds nothing, so the loop still ends.
        const std::size_t end = page.find("</section>", at);
        result.push_back(page.substr(at, end - at));
        at = page.find(marker, end);
    }
    return result;
}

// GoogleTest builds a new fixture object for each test, so every test works in a temporary folder
// of its own and files called elements.lib or library.html do not meet. The tool is started with
// that folder, which is why the arguments can be bare file names.
class LibraryDoc : public ::testing::Test {
protected:
    ProcessResult doc(const std::vector<std::string>& args) { return runProgram(ROVELAN_LIBTOOL, args, dir.path()); }
    TempDir dir;
};

TEST_F(LibraryDoc, StarterLibraryPageHasASectionPerEntryInFileOrder) {
    fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
    const ProcessResult r = doc({"doc", "elements.lib", "-o", "library.html"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string page = readText(dir / "library.html");

    // rfind with position 0 can match at the start of the page and nowhere else, so this is a
    // prefix test.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_TRUE(page.ends_with("</html>\n"));
    // Self-contained: nothing to run, nothing to fetch.
    for (const char* outside : {"<script", "<link", "http:", "https:", "url(", "@import"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // Every src attribute must hold its picture inline. The number 32 is the length of the text
    // compared with, and the two must change together, or the comparison can't give 0. The tail
    // iVBOR is how the first bytes of the PNG signature look in base64.
    for (std::size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1))
        EXPECT_EQ(page.compare(at, 32, "src=\"data:image/png;base64,iVBOR"), 0) << page.substr(at, 40);
    if (!ROVELAN_LIBTOOL_DRAWS) {  // built without Qt: no pictures, and the page says so
        EXPECT_NE(page.find("(рисунок недоступен)"), std::string::npos);
        return;
    }

    // The expected names and their order come from splitting the same file here, not from a list
    // kept in the test, so the starter library can gain entries without a change to this loop.
    const LibraryImage library = splitLibraryFile(readBytes(dir / "elements.lib"));
    const std::vector<std::string> parts = sections(page);
    // This has to stop the test on a mismatch, because the loop uses the section's index to reach
    // into library.elements.
    ASSERT_EQ(parts.size(), library.elements.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The record holds Windows-1251 and the page UTF-8. The name is compared without HTML
        // escaping, which works as long as no starter entry has a character such as & or < in its
        // name.
        const std::string name = cp1251ToUtf8(library.elements[i].name.str());
        EXPECT_EQ(between(parts[i], "<h2>", "</h2>"), name);
        // Anchors count from 1 while the vector counts from 0: the first entry is element-1.
        EXPECT_NE(page.find("<a href=\"#element-" + std::to_string(i + 1) + "\">" + name + "</a>"), std::string::npos)
            << name;
        // The picture is a real PNG, shown at twice its size.
        const std::vector<std::uint8_t> png = fromBase64(between(parts[i], "base64,", "\""));
        // A PNG begins with 8 signature bytes, a 4-byte chunk length, the 4-byte chunk type at 12,
        // the width at 16 and the height at 20. That makes 24 bytes, so the fixed offsets read
        // below are in range once this holds.
        ASSERT_GE(png.size(), 24u) << name;
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << name;
        // between takes the first width in the section, so the image must come before anything
        // else that carries one. A PNG 60 pixels wide has to be shown with width="120".
        EXPECT_EQ(between(parts[i], "width=\"", "\""), std::to_string(2 * bigEndian32(png, 16))) << name;
        EXPECT_EQ(between(parts[i], "height=\"", "\""), std::to_string(2 * bigEndian32(png, 20))) << name;
        // Comparing the two truth values checks both directions: an element with memory must have
        // a reset row, and one without memory must not.
        const bool memory = library.elements[i].hasMemory != 0;
        EXPECT_EQ(parts[i].find("<tr><td>Сброс<td>") != std::string::npos, memory) << name;
    }
}

TEST_F(LibraryDoc, KnownRowsOfTheStarterTables) {
    fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
    const ProcessResult r = doc({"doc", "elements.lib"});  // the page on standard output
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string andGate, dFlipFlop;
    // Entries are found by their heading, not by position. One that is missing leaves its string
    // empty, and the assertions on empty() below stop the test there.
    for (const std::string& s : sections(r.out)) {
        if (between(s, "<h2>", "</h2>") == "И 2") andGate = s;
        if (between(s, "<h2>", "</h2>") == "Триггер D") dFlipFlop = s;
    }
    ASSERT_FALSE(andGate.empty());
    EXPECT_NE(
        andGate.find(
            "<th colspan=\"2\">Входы</th><th colspan=\"1\">Выходы</th></tr>\n<tr><th>X1</th><th>X2</th><th>Y</th>"),
        std::string::npos);
    // The first input changes fastest: the rows run 00, 10, 01, 11 for X1 and X2. The whole body
    // is compared in one piece, so an extra row or another order fails as well.
    EXPECT_NE(andGate.find("<tbody>\n<tr><td>0<td>0<td>0</tr>\n<tr><td>1<td>0<td>0</tr>\n<tr><td>0<td>1<td>0</tr>\n"
                           "<tr><td>1<td>1<td>1</tr>\n</tbody>"),
              std::string::npos)
        << andGate;
    ASSERT_FALSE(dFlipFlop.empty());
    // Reset into ~Q = 1; C rising with D = 1 in step 5 takes the 1.
    EXPECT_NE(dFlipFlop.find("<tr><td>Сброс<td>0<td>0<td>2<td>0<td>1</tr>"), std::string::npos) << dFlipFlop;
    // The last two cells are Q and ~Q. They read 0 and 1 in the reset row and have changed places
    // here.
    EXPECT_NE(dFlipFlop.find("<tr><td>5<td>1<td>1<td>1<td>1<td>0</tr>"), std::string::npos) << dFlipFlop;
}

// Drawing the pictures starts the toolkit; what it would say about a desktop session the tool
// does not use is not the tool's to print.
TEST_F(LibraryDoc, TheToolkitSaysNothingAboutTheSession) {
    fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
#if defined(_WIN32)
    // No env program there, and none of these variables is the session's on Windows.
    const ProcessResult r = runProgram(ROVELAN_LIBTOOL, {"doc", "elements.lib", "-o", "library.html"}, dir.path());
#else
    // env -u removes each variable from the environment before it starts the tool, so the run does
    // not depend on whether the tests are started from a desktop session. What follows the last -u
    // pair is the tool's path and its own command line.
    const ProcessResult r = runProgram("env",
                                       {"-u", "XDG_RUNTIME_DIR", "-u", "QT_QPA_PLATFORM", "-u", "DISPLAY",
                                        ROVELAN_LIBTOOL, "doc", "elements.lib", "-o", "library.html"},
                                       dir.path());
#endif
    EXPECT_EQ(r.exitCode, 0);
    // Standard error must be empty to the last byte, so a single warning printed by the toolkit is
    // enough to fail.
    EXPECT_EQ(r.err, "");
}

// Three ways to fail, each with exit code 2: the input is absent, the output's folder does not
// exist, and standard output has no room.
TEST_F(LibraryDoc, ARefusedLibraryWritesNothing) {
    const ProcessResult missing = doc({"doc", "absent.lib", "-o", "library.html"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("absent.lib"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(dir / "library.html"));

    fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
    const ProcessResult unwritable = doc({"doc", "elements.lib", "-o", "no-such-folder/library.html"});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_FALSE(unwritable.err.empty());

    // Linux has a device on which every write fails for lack of space. Systems without it skip
    // this part.
    if (fs::exists("/dev/full")) {
        // With no -o the page goes to standard output, which is directed to the full device here.
        const ProcessResult full = runProgram(ROVELAN_LIBTOOL, {"doc", "elements.lib"}, dir.path(), {}, "/dev/full");
        EXPECT_EQ(full.exitCode, 2);
        EXPECT_NE(
            full.err.find("rovelan-libtool: не удалось записать в стандартный вывод: на диске нет свободного места"),
            std::string::npos)
            << full.err;
    }
}

TEST_F(LibraryDoc, SaysWhatTheProgramWouldNotTakeOfTheLibrary) {
    auto state = starterState();
    // The old count is the index of the first free slot, and the increment makes the new entry
    // part of the library before it is encoded.
    LibraryElement& wide = state->library[static_cast<std::size_t>(state->libraryCount++)];
    wide.name.assign("Wide");
    wide.outputCount = 17;
    std::vector<std::uint8_t> bytes = encodeLibrary(*state);
    // These zeros follow the encoded library, and the message has to give their number.
    bytes.resize(bytes.size() + 100, 0);
    writeBytes(dir / "odd.lib", bytes);
    const ProcessResult r = doc({"doc", "odd.lib", "-o", "library.html"});
    // Both oddities are worth a message but do not stop the page: the exit code stays 0 and the
    // file is written.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "library.html"));
    EXPECT_EQ(r.err.rfind("rovelan-libtool: ", 0), 0u) << r.err;
    // The first check finds the program's prefix at position 0, and this search from position 1
    // shows that it does not come again, so both oddities share one message.
    EXPECT_EQ(r.err.find("rovelan-libtool: ", 1), std::string::npos) << "said once: " << r.err;
    for (const char* part : {"100 байт", "«Wide» (выходов 17)"})
        EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
}

TEST(LibraryDocument, EscapesTextsAndSaysWhenAPictureIsMissing) {
    LibraryElement e;
    e.name.assign(cp1251("<Б&В>"));
    // Three characters are as much as this field takes, and all three need escaping.
    e.displayName.assign("\"&\"");
    e.inputCount = 1;
    e.inputNames[0].assign("<a>");
    // The empty picture source stands for a tool that can't draw, which brings out the note
    // checked below.
    const std::string page = libraryDocument({e}, "my<lib>.lib", {});
    EXPECT_NE(page.find("<h2>&lt;Б&amp;В&gt;</h2>"), std::string::npos);
    EXPECT_NE(page.find("«&quot;&amp;&quot;»"), std::string::npos);
    EXPECT_NE(page.find("<th>&lt;a&gt;</th>"), std::string::npos);
    EXPECT_NE(page.find("Файл «my&lt;lib&gt;.lib»"), std::string::npos);
    EXPECT_NE(page.find("(рисунок недоступен)"), std::string::npos);
    // The page's own links are written with an href, so a bare <a> could come from nothing but the
    // unescaped input name.
    EXPECT_EQ(page.find("<a>"), std::string::npos);
}

// A control byte in a name would make the page ill-formed: it reads as U+FFFD, in the heading,
// the contents and the picture's alt text alike.
TEST(LibraryDocument, ControlBytesInNamesBecomeReplacementCharacters) {
    LibraryElement e;
    // A hex escape takes in every hex digit that follows it. It ends here because '[' is not one;
    // a letter from A to F in that place would become part of the escape.
    e.name.assign("A\x1B[2JB");
    e.inputCount = 1;
    e.inputNames[0].assign("\x07X");
    // The alt text exists with a picture, so the test supplies one. Two bytes are enough, as
    // nothing here decodes the image.
    const ElementPictureSource picture = [](const LibraryElement&) { return ElementPicture{{0x89, 'P'}, 1, 1}; };
    const std::string page = libraryDocument({e}, "lib\x01.lib", picture);
    EXPECT_NE(page.find("<h2>A\xEF\xBF\xBD[2JB</h2>"), std::string::npos) << page;
    EXPECT_NE(page.find(">A\xEF\xBF\xBD[2JB</a>"), std::string::npos);
    EXPECT_NE(page.find("alt=\"A\xEF\xBF\xBD[2JB\""), std::string::npos);
    EXPECT_NE(page.find("<td>\xEF\xBF\xBDX"), std::string::npos);
    EXPECT_NE(page.find("«lib\xEF\xBF\xBD.lib»"), std::string::npos);
    for (const char control : {'\x01', '\x07', '\x1B'})
        EXPECT_EQ(page.find(control), std::string::npos) << int(control);
}

// A wide truth table shows its first 64 rows and says how many it leaves out, so that one
// element of 16 inputs does not make a page of 65,536 rows.
TEST(LibraryDocument, AWideTruthTableShowsItsFirstRowsAndCountsTheRest) {
    struct Case {
        int inputs;
        int shownRows;
        std::string leftOut;  // the note, empty when every row is shown
    };
    // n inputs have 2^n combinations. Six give exactly 64, the largest table shown whole; seven
    // give 128, leaving out 64; sixteen give 65536, leaving out 65472.
    const Case cases[] = {{6, 64, ""}, {7, 64, "Не показано строк: 64."}, {16, 64, "Не показано строк: 65472."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        LibraryElement e;
        e.name.assign("W");
        e.inputCount = static_cast<std::uint8_t>(c.inputs);
        e.outputCount = 1;
        const std::string page = libraryDocument({e}, "w.lib", {});
        const std::string body = between(page, "<table class=\"bench\">", "</table>");
        // Narrowing to the table body keeps the heading rows out of the count.
        const std::string rows = between(body, "<tbody>", "</tbody>");
        std::size_t count = 0;
        for (std::size_t at = rows.find("<tr"); at != std::string::npos; at = rows.find("<tr", at + 1)) ++count;
        EXPECT_EQ(count, static_cast<std::size_t>(c.shownRows));
        if (c.leftOut.empty()) {
            EXPECT_NE(page.find("Таблица истинности: все сочетания входов."), std::string::npos);
            // The class name must be absent from the whole page, so a style rule for it may not
            // appear either when nothing is left out.
            EXPECT_EQ(page.find("left-out"), std::string::npos);
        } else {
            EXPECT_NE(
                page.find("Таблица истинности: первые 64 из " + std::to_string(1 << c.inputs) + " сочетаний входов."),
                std::string::npos);
            EXPECT_NE(page.find("<p class=\"left-out\">" + c.leftOut + "</p>"), std::string::npos);
        }
        // With 16 inputs and one output a row takes about 95 characters, so 64 rows need about 6
        // KB, while the full table would need about 6 MB.
        EXPECT_LT(page.size(), 40000u);
    }
}

TEST(LibraryDocument, Base64) {
    // The lengths 0 to 6 go through every remainder by three, and so through no, one and two
    // padding signs. The last case has bytes above 0x7f and a zero byte; its length is given
    // because a plain literal would end at the zero. Its 24 bits split into 63, 63, 56 and 0,
    // which read //4A.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\0", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(base64(std::vector<std::uint8_t>(plain.begin(), plain.end())), encoded) << plain;
}

}  // namespace

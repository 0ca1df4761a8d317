// A Message renders as its Russian source without a translator and through one where the
// translator knows the template; arguments go in one pass, each translated in its own right.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "model/message.h"
#include "model/project_file.h"

namespace {

// A translator that knows a few templates, by context and source.
Translator knowing(std::map<std::pair<std::string, std::string>, std::string> texts) {
    // The lambda keeps its own copy of the map, since the parameter is gone once knowing returns.
    // A lookup that misses gives an empty string, and Message answers that with its own Russian
    // source, as the case with context V shows.
    return [texts](const char* context, const char* source) {
        const auto it = texts.find({context, source});
        return it == texts.end() ? std::string() : it->second;
    };
}

// The key is the pair of context and source. One Russian template stands under both T and U with
// different texts, so a lookup that ignored the context could bring out "another context" in the
// cases below.
const Translator kEnglish = knowing({
    {{"T", "Файл %1 не найден."}, "The file %1 was not found."},
    {{"T", "Не удалось прочитать файл %1: %2."}, "Could not read the file %1: %2."},
    {{"T", "это папка"}, "it is a folder"},
    {{"T", "%2, затем %1"}, "%1 after %2"},
    {{"U", "Файл %1 не найден."}, "another context"},
});

TEST(Message, RendersInRussianOrThroughTheTranslator) {
    struct Case {
        const char* what;
        Message message;
        const char* russian;
        const char* english;
    };
    // The number of a place, not its position, picks the argument: with "a" and "b" the source
    // gives "b, затем a" and the translation "a after b". The argument «%1%2» comes out unchanged
    // because text put into a place is not searched for places again.
    const Case cases[] = {
        {"no arguments", RV_TEXT("T", "это папка"), "это папка", "it is a folder"},
        {"a plain argument", message(RV_TEXT("T", "Файл %1 не найден."), "«a.kfq»"), "Файл «a.kfq» не найден.",
         "The file «a.kfq» was not found."},
        {"a translated argument",
         message(RV_TEXT("T", "Не удалось прочитать файл %1: %2."), "«d»", RV_TEXT("T", "это папка")),
         "Не удалось прочитать файл «d»: это папка.", "Could not read the file «d»: it is a folder."},
        {"numbers", message(RV_TEXT("T", "%1 из %2"), 3, std::size_t{7}), "3 из 7", "3 из 7"},
        {"the order of the translation", message(RV_TEXT("T", "%2, затем %1"), "a", "b"), "b, затем a", "a after b"},
        {"an argument's own %1 stays", message(RV_TEXT("T", "Файл %1 не найден."), "«%1%2»"), "Файл «%1%2» не найден.",
         "The file «%1%2» was not found."},
        {"a place without an argument stays", message(RV_TEXT("T", "%1 и %3"), "a"), "a и %3", "a и %3"},
        {"unknown context: the source", RV_TEXT("V", "это папка"), "это папка", "это папка"},
        {"a layout is not translated", Message::joined("%1 %2", {RV_TEXT("T", "это папка"), Message::plain("!")}),
         "это папка !", "it is a folder !"},
        {"a list", Message::list({RV_TEXT("T", "это папка"), Message::plain("x")}, "; "), "это папка; x",
         "it is a folder; x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message.str(), c.russian) << c.what;
        EXPECT_EQ(c.message.str(kEnglish), c.english) << c.what;
    }
}

TEST(Message, EmptyOnlyWhenThereIsNothingToSay) {
    EXPECT_TRUE(Message().empty());
    EXPECT_TRUE(Message::plain("").empty());
    EXPECT_FALSE(Message(RV_TEXT("T", "это папка")).empty());
    // A list without items still reports that it is not empty, so empty() cannot tell whether a
    // list holds anything.
    EXPECT_FALSE(Message::list({}).empty());
}

// A whole refusal of the core, composed of several templates, comes out translated throughout.
TEST(Message, CoreRefusalIsTranslatedPartByPart) {
    auto state = std::make_unique<ProjectState>();
    const std::uint8_t shortFile[] = {1, 0, 0};
    const Status r = decodeProject(*state, shortFile);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.message(), "Файл проекта не открыт: файл короче заголовка (3 байт из 9).");
    // Both templates must match the core's wording and context exactly; one changed letter there
    // makes the lookup miss and leaves that part in Russian. The second template fills the place
    // in the first and takes 3 and 9 as its own arguments.
    const Translator english = knowing({
        {{"ProjectFile", "Файл проекта не открыт: %1"}, "The project file was not opened: %1"},
        {{"ProjectFile", "файл короче заголовка (%1 байт из %2)."},
         "the file is shorter than its header (%1 bytes of %2)."},
    });
    EXPECT_EQ(r.message().str(english),
              "The project file was not opened: the file is shorter than its header (3 bytes of 9).");
}

}  // namespace

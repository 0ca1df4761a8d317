// What messages show of names and of system errors.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "model/cp1251.h"
#include "model/message_text.h"
#include "model/system_error_text.h"

TEST(MessageText, ControlBytesAreShownEscaped) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"\x1B[2J\x1B[H", "\\x1B[2J\\x1B[H"},
        {"one\r\ntwo", "one\\x0D\\x0Atwo"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\t\x7F", "\\x09\\x7F"},
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"},  // the C1 control CSI
        {"Триггер D", "Триггер D"},
        {"\xC2\xA0\xC2\xAB", "\xC2\xA0\xC2\xAB"},  // no-break space and «: not controls
        {"back\\slash", "back\\slash"},
        // What is not UTF-8 (a file name's raw bytes) is shown byte by byte, so the text stays UTF-8.
        {"\xC2", "\\xC2"},                             // cut off
        {"a\xFF\xFE.kfq", "a\\xFF\\xFE.kfq"},          // not UTF-8 at all
        {"\xE2\x82", "\\xE2\\x82"},                    // cut before its last byte
        {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // outside the BMP, but text
    };
    for (const Case& c : cases) EXPECT_EQ(escapeControlBytes(c.text), c.shown) << c.shown;
}

TEST(MessageText, NamesAndPathsAreQuotedEscaped) {
    EXPECT_EQ(quotedName(cp1251("Триггер\x1B[2J")), "«Триггер\\x1B[2J»");
    EXPECT_EQ(quotedName("A\x98\x98" + cp1251("Б")), "«A\\x98\\x98Б»") << "the unassigned byte, not U+FFFD";
    EXPECT_EQ(quotedPath(std::filesystem::path("dir/a\nb.kfq")), "«dir/a\\x0Ab.kfq»");
}

TEST(MessageText, CommonSystemErrorsAreRussian) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, "нет такого файла или папки"},
        {EACCES, "нет прав доступа"},
        {EPERM, "нет прав доступа"},
        {EROFS, "файловая система доступна только для чтения"},
        {ENOSPC, "на диске нет свободного места"},
        {EISDIR, "это папка"},
        {ENOTDIR, "часть пути не является папкой"},
        {EBUSY, "файл или устройство заняты другой программой"},
        {ENOTEMPTY, "папка не пуста"},
        {EXDEV, "файл нельзя переместить на другой диск одним шагом"},
        {ELOOP, "слишком много символических ссылок подряд (возможно, ссылка на саму себя)"},
#ifdef EDQUOT
        {EDQUOT, "исчерпана дисковая квота"},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemErrorText(c.error), c.text) << c.error;
        EXPECT_EQ(systemErrorText(std::error_code(c.error, std::generic_category())), c.text) << c.error;
    }
    // The filesystem library's own codes reach the same texts.
    std::error_code ec;
    (void)std::filesystem::file_size("/nonexistent-rovelan-path/x", ec);
    EXPECT_EQ(systemErrorText(ec), "нет такого файла или папки");
    // The rare rest keeps the system's wording.
    EXPECT_EQ(systemErrorText(EDOM), std::generic_category().message(EDOM));
}

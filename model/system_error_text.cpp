/*
 * Turns an error code into a message by trying three sources in order: a table of common
 * conditions, the disk quota case, then the system's own text. The errno overload wraps its number
 * in an error code and takes the same path.
 */
#include "model/system_error_text.h"

#include <cerrno>

Message systemErrorText(const std::error_code& error) {
    // The condition, not the raw code: Windows reports its own codes in the system category,
    // and they map to the same conditions.
    const std::error_condition cause = error.default_error_condition();
    using E = std::errc;
    const struct {
        E condition;
        MessageTemplate text;
    } known[] = {
        {E::no_such_file_or_directory, RV_TEXT("SystemError", "нет такого файла или папки")},
        {E::not_a_directory, RV_TEXT("SystemError", "часть пути не является папкой")},
        {E::permission_denied, RV_TEXT("SystemError", "нет прав доступа")},
        {E::operation_not_permitted, RV_TEXT("SystemError", "нет прав доступа")},
        {E::read_only_file_system, RV_TEXT("SystemError", "файловая система доступна только для чтения")},
        {E::no_space_on_device, RV_TEXT("SystemError", "на диске нет свободного места")},
        {E::is_a_directory, kIsFolderText},
        {E::file_too_large, RV_TEXT("SystemError", "файл слишком велик")},
        {E::filename_too_long, RV_TEXT("SystemError", "слишком длинное имя файла")},
        {E::io_error, RV_TEXT("SystemError", "ошибка ввода-вывода")},
    };
    for (const auto& k : known)
        if (cause == k.condition) return k.text;
#ifdef EDQUOT
    // std::errc has no name for an exceeded quota, so the number is compared directly; the
    // category check matters because the same number can mean something else in another category.
    if (cause.category() == std::generic_category() && cause.value() == EDQUOT) return RV_TEXT("SystemError", "исчерпана дисковая квота");
#endif
    return Message::plain(error.message());
}

// errno numbers belong to the generic category, where a code's default condition keeps the same
// value.
Message systemErrorText(int errnoValue) { return systemErrorText(std::error_code(errnoValue, std::generic_category())); }

#include "model/system_error_text.h"

#include <cerrno>

std::string systemErrorText(const std::error_code& error) {
    // The condition, not the raw code: Windows reports its own codes in the system category,
    // and they map to the same conditions.
    const std::error_condition cause = error.default_error_condition();
    using E = std::errc;
    const struct {
        E condition;
        const char* text;
    } known[] = {
        {E::no_such_file_or_directory, "нет такого файла или папки"},
        {E::not_a_directory, "часть пути не является папкой"},
        {E::permission_denied, "нет прав доступа"},
        {E::operation_not_permitted, "нет прав доступа"},
        {E::read_only_file_system, "файловая система доступна только для чтения"},
        {E::no_space_on_device, "на диске нет свободного места"},
        {E::is_a_directory, kIsFolderText},
        {E::file_too_large, "файл слишком велик"},
        {E::filename_too_long, "слишком длинное имя файла"},
        {E::io_error, "ошибка ввода-вывода"},
    };
    for (const auto& k : known)
        if (cause == k.condition) return k.text;
#ifdef EDQUOT
    if (cause.category() == std::generic_category() && cause.value() == EDQUOT) return "исчерпана дисковая квота";
#endif
    return error.message();
}

std::string systemErrorText(int errnoValue) { return systemErrorText(std::error_code(errnoValue, std::generic_category())); }

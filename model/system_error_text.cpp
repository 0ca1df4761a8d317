/*
 * Turns an error code into a message a user can read. On Windows a code of the system category is
 * first looked up by its raw number; whatever has no text there is reduced to a portable condition
 * and searched for in a table. EDQUOT is then tested by value, and the library's own message is
 * the last resort. The errno overload wraps its number in a std::error_code and takes the same
 * path.
 */
#include "model/system_error_text.h"

#include <cerrno>

#if defined(_WIN32)
#include <windows.h>
#endif

#if defined(_WIN32)
namespace {

// Windows' own codes, which the library's message() gives in the system's language, not the
// program's; empty for a code without a text of its own.
Message windowsErrorText(int code) {
    // A negative value becomes a large DWORD here, matches no case and ends in the default.
    switch (static_cast<DWORD>(code)) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return RV_TEXT("SystemError", "нет такого файла или папки");
        case ERROR_ACCESS_DENIED: return RV_TEXT("SystemError", "нет прав доступа");
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: return kFileBusyText;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return RV_TEXT("SystemError", "на диске нет свободного места");
        case ERROR_WRITE_PROTECT: return RV_TEXT("SystemError", "диск защищён от записи");
        case ERROR_FILENAME_EXCED_RANGE: return RV_TEXT("SystemError", "слишком длинное имя файла");
        case ERROR_INVALID_NAME: return kInvalidFileNameText;
        case ERROR_DIRECTORY: return RV_TEXT("SystemError", "часть пути не является папкой");
        // Empty sends the caller on to the condition table; ERROR_NOT_ENOUGH_MEMORY, for one, has
        // no case here.
        default: return {};
    }
}

}  // namespace
#endif

Message systemErrorText(const std::error_code& error) {
#if defined(_WIN32)
    // The same number means different things in different categories: 5 is ERROR_ACCESS_DENIED as
    // a Windows code but EIO as an errno value, so only system codes may be looked up by raw
    // number.
    if (error.category() == std::system_category())
        if (Message text = windowsErrorText(error.value()); !text.empty()) return text;
#endif
    // The condition, not the raw code: Windows reports its own codes in the system category,
    // and they map to the same conditions.
    const std::error_condition cause = error.default_error_condition();
    using E = std::errc;
    // Each condition appears once, so the order of the entries does not affect the result.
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
        {E::device_or_resource_busy, RV_TEXT("SystemError", "файл или устройство заняты другой программой")},
        {E::text_file_busy, RV_TEXT("SystemError", "файл занят выполняющейся программой")},
        {E::directory_not_empty, RV_TEXT("SystemError", "папка не пуста")},
        {E::file_exists, RV_TEXT("SystemError", "такой файл уже есть")},
        {E::cross_device_link, RV_TEXT("SystemError", "файл нельзя переместить на другой диск одним шагом")},
        {E::too_many_files_open, RV_TEXT("SystemError", "программа открыла слишком много файлов")},
        {E::too_many_files_open_in_system, RV_TEXT("SystemError", "в системе открыто слишком много файлов")},
        {E::too_many_symbolic_link_levels,
         RV_TEXT("SystemError", "слишком много символических ссылок подряд (возможно, ссылка на саму себя)")},
        {E::no_such_device, RV_TEXT("SystemError", "устройство недоступно")},
        {E::no_such_device_or_address, RV_TEXT("SystemError", "устройство недоступно")},
        {E::not_enough_memory, RV_TEXT("SystemError", "недостаточно памяти")},
        {E::resource_unavailable_try_again, RV_TEXT("SystemError", "ресурс временно недоступен, попробуйте ещё раз")},
        {E::interrupted, RV_TEXT("SystemError", "операция прервана")},
        {E::invalid_argument, RV_TEXT("SystemError", "эта файловая система не поддерживает нужную операцию")},
        {E::not_supported, RV_TEXT("SystemError", "эта файловая система не поддерживает нужную операцию")},
        {E::function_not_supported, RV_TEXT("SystemError", "эта файловая система не поддерживает нужную операцию")},
        {E::bad_file_descriptor, RV_TEXT("SystemError", "файл закрыт раньше времени")},
        {E::broken_pipe, RV_TEXT("SystemError", "программа, принимавшая вывод, завершилась")},
        {E::timed_out, RV_TEXT("SystemError", "истекло время ожидания (сетевой диск?)")},
    };
    // The comparison covers category as well as value, so a code without a portable equivalent,
    // which keeps its own category, matches no entry and falls through.
    for (const auto& k : known)
        if (cause == k.condition) return k.text;
#ifdef EDQUOT
    // std::errc has no member for an exceeded quota, so the table cannot hold it; the category
    // test keeps an equal number from another category out.
    if (cause.category() == std::generic_category() && cause.value() == EDQUOT)
        return RV_TEXT("SystemError", "исчерпана дисковая квота");
#endif
    // Uses the original error, not the condition, so the text is the one its own category gives. A
    // zero code ends here too, as the table has no entry for success.
    return Message::plain(error.message());
}

Message systemErrorText(int errnoValue) {
    // The generic category marks the number as an errno value on every platform. With the system
    // category, Windows would take 13 (EACCES) for ERROR_INVALID_DATA; this way it becomes
    // permission_denied and finds its text in the table.
    return systemErrorText(std::error_code(errnoValue, std::generic_category()));
}

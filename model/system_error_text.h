#pragma once
// The reasons a file operation fails, as the user reads them. The common causes have a Russian
// text of their own; the rare rest keeps the system's wording, which is better than nothing.
#include <string>
#include <system_error>

#include "model/message.h"

// Causes the system has no code for: the program finds them out itself.
inline constexpr MessageTemplate kReadOnlyFileText = RV_TEXT("SystemError", "файл доступен только для чтения");
inline constexpr MessageTemplate kNotRegularFileText = RV_TEXT("SystemError", "это не обычный файл");
inline constexpr MessageTemplate kIsFolderText = RV_TEXT("SystemError", "это папка");
// Windows refuses the characters < > " | ? * : in a file name.
inline constexpr MessageTemplate kInvalidFileNameText = RV_TEXT("SystemError", "недопустимое имя файла");
// Windows: another program holds the file open.
inline constexpr MessageTemplate kFileBusyText = RV_TEXT("SystemError", "файл занят другой программой");

Message systemErrorText(const std::error_code& error);
// An errno value.
Message systemErrorText(int errnoValue);

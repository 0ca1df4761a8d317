#pragma once
// The reasons a file operation fails, as the user reads them. The common causes have a Russian
// text of their own; the rare rest keeps the system's wording, which is better than nothing.
#include <string>
#include <system_error>

// Causes the system has no code for: the program finds them out itself.
inline constexpr const char* kReadOnlyFileText = "файл доступен только для чтения";
inline constexpr const char* kNotRegularFileText = "это не обычный файл";
inline constexpr const char* kIsFolderText = "это папка";

std::string systemErrorText(const std::error_code& error);
// An errno value.
std::string systemErrorText(int errnoValue);

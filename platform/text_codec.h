#pragma once
// The one crossing between the model's Windows-1251 bytes and the UI's QString.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

QString fromCp1251(std::string_view bytes);
// nullopt when the text holds a character Windows-1251 cannot hold.
std::optional<std::string> toCp1251(const QString& text);
bool representableInCp1251(const QString& text);

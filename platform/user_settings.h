#pragma once
// The program's settings file: rovelan.ini in the user's configuration folder
// (~/.config/Rovelan on Linux, %APPDATA%\Rovelan on Windows).
#include <QSettings>
#include <memory>

std::unique_ptr<QSettings> openUserSettings();

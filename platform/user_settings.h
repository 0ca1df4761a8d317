#pragma once
// The user's settings file (INI; on Linux ~/.config/Rovelan/rovelan.ini): the access code's
// digest and the last opened projects.
#include <QSettings>
#include <memory>

std::unique_ptr<QSettings> openUserSettings();

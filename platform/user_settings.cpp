/*
 * Each call makes a new QSettings object, owned by the caller.
 */
#include "platform/user_settings.h"

std::unique_ptr<QSettings> openUserSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Rovelan"),
                                       QStringLiteral("rovelan"));
}

#pragma once
// What a test program of views and windows sets before its QApplication: the offscreen
// platform, also when the test list is discovered at build time outside ctest's environment;
// and a settings folder of its own, since the windows keep the user's settings (zoom, pulse
// rate, the file dialogs' history) and the tests' own must stay out of them.
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

inline void setWidgetTestEnvironment(const QTemporaryDir& settingsFolder) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", settingsFolder.path().toLocal8Bit());
    // Windows knows no XDG_CONFIG_HOME.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
}

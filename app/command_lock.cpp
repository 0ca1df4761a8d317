/*
 * Disables a set of commands for a while and then gives them their own states back; locked_ holds
 * those states and is empty when nothing is locked.
 */
#include "app/command_lock.h"

#include <QVariant>

CommandLock::CommandLock(std::vector<QObject*> commands, QObject* parent)
    : QObject(parent), commands_(std::move(commands)) {}

void CommandLock::setEnabled(QObject& command, bool enabled) {
    for (auto& [locked, wasEnabled] : locked_)
        if (locked == &command) {
            wasEnabled = enabled;
            return;
        }
    command.setProperty("enabled", enabled);
}

void CommandLock::setLocked(bool locked) {
    if (locked) {
        // A second lock would record the disabled state as the commands' own, so it is ignored.
        if (!locked_.empty()) return;
        for (QObject* command : commands_) {
            locked_.emplace_back(command, command->property("enabled").toBool());
            command->setProperty("enabled", false);
        }
        return;
    }
    for (const auto& [command, wasEnabled] : locked_) command->setProperty("enabled", wasEnabled);
    locked_.clear();
}

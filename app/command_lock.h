#pragma once
// The commands disabled while pulses run on their own: locking disables them, unlocking gives
// them back the state they had, and a state set meanwhile (the library editor unlocked by the
// About dialog) is kept for the unlock.
#include <QObject>
#include <utility>
#include <vector>

class CommandLock : public QObject {
    Q_OBJECT
public:
    CommandLock(std::vector<QObject*> commands, QObject* parent);

    // One more command to lock, made after the lock (not while it is locked).
    void add(QObject& command) { commands_.push_back(&command); }
    // A command's own enabled state, through the lock.
    void setEnabled(QObject& command, bool enabled);

public slots:
    void setLocked(bool locked);

private:
    std::vector<QObject*> commands_;
    std::vector<std::pair<QObject*, bool>> locked_;  // with their states before the lock
};

#pragma once
// The items of "Правка" that act on the schematic's selection: cut, copy, paste through the
// system clipboard, delete, select all and clear. They belong to the schematic editing and
// live as long as it.
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class EditingWindow;
class SchematicMouse;

class SelectionCommands : public QObject {
    Q_OBJECT
public:
    SelectionCommands(EditingWindow& window, SchematicMouse& mouse, QMenu& editMenu);
    ~SelectionCommands() override;

public slots:
    void copy();
    void cut();
    void paste();
    void deleteSelected();

private:
    bool copySelected();

    EditingWindow& window_;
    SchematicMouse& mouse_;
    QList<QAction*> items_;
};

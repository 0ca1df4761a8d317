#pragma once
// "Автомат → Граф переходов": the automaton's graph in a window of its own, laid out by
// Graphviz and drawn from its SVG, with zoom, export and the teacher's points under it. In run
// mode the current state and the last transition are marked; the main window tells it when the
// machine has stepped, and a view of earlier pulses may point it at any state and transition.
#include <QHash>
#include <QPair>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/automaton_graph.h"
#include "model/automaton_graph_dot.h"
#include "model/result.h"

class QLabel;
class QListWidget;
class QScrollArea;
class GraphDrawing;
class GraphPicture;

class AutomatonGraphWindow : public QWidget {
    Q_OBJECT
public:
    AutomatonGraphWindow(ProjectState& state, QWidget* parent = nullptr);
    ~AutomatonGraphWindow() override;

    const AutomatonGraph& graph() const { return graph_; }
    const GraphMarks& marks() const { return marks_; }
    // The SVG of the graph with the present marks.
    QByteArray svg();
    double zoom() const { return zoom_; }

    // Writes the graph as SVG, PNG or DOT, by the file's extension.
    Status exportTo(const QString& file);
    // Replaceable so tests need no modal dialog: the file to export to, or nothing.
    std::function<std::optional<QString>(QWidget* parent)> askExportFile;

public slots:
    // Reads the graph anew from the project (after an edit, on entering run mode).
    void refresh();
    // Run mode on or off: the marks follow the machine only while it runs.
    void setRunMode(bool on);
    // The machine has been given a pulse: mark where it stands now and the edge it took.
    void followMachine();
    // The machine stands where no pulse led it (a reset, a step back): mark the state alone.
    void showMachineState();
    // Marks a state and a transition of the graph (-1: none), as a view of earlier pulses asks.
    void showPosition(int state, int transition);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void askAndExport();

private:
    int stateOfMachine() const;
    unsigned combinationOfMachine() const;
    void redraw();
    QByteArray layoutFor(const GraphMarks& marks);

    ProjectState& state_;
    AutomatonGraph graph_;
    GraphMarks marks_;
    bool runMode_ = false;
    // Where the machine stood at the last step, and its conditions then: the next pulse leaves
    // from there.
    int lastState_ = -1;
    unsigned lastCombination_ = 0;
    double zoom_ = 1.0;
    // One layout per set of marks: a run of many pulses visits the same few again and again.
    QHash<QPair<int, int>, QByteArray> layouts_;
    bool redrawPending_ = false;

    std::unique_ptr<GraphDrawing> drawing_;
    GraphPicture* picture_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* problem_ = nullptr;  // why nothing is drawn, when the layout failed
    QListWidget* findings_ = nullptr;
};

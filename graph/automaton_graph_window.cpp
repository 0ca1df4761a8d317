/*
 * Turns the automaton's graph into DOT text, has it laid out as SVG and paints that in a scrolled
 * picture that can be zoomed. refresh() reads graph_, and the numbers in marks_, lastState_ and
 * the layout cache hold only for that reading. Redrawing goes through redraw(), which takes the
 * SVG from layoutFor(). In run mode followMachine() matches the project's present values against
 * the states of graph_ and remembers the position, so it has to be called once after each pulse.
 * Export makes a layout of its own from the same graph and marks, independent of zoom and cache.
 */
#include "graph/automaton_graph_window.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#if ROVELAN_HAS_QT_SVG
#include <QSvgRenderer>
#endif
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "graph/graphviz_layout.h"
#include "model/atomic_file.h"
#include "model/project_tables.h"
#include "platform/failure_box.h"
#include "platform/file_path.h"

// An SVG document ready to paint; a build without Qt SVG has none to show.
class GraphDrawing {
public:
    void load(const QByteArray& svg) {
#if ROVELAN_HAS_QT_SVG
        // Empty bytes, as a failed layout gives, leave the renderer invalid; size() is then 0 by 0
        // and paint() draws nothing.
        renderer_.load(svg);
#else
        (void)svg;
#endif
    }
    QSize size() const {
#if ROVELAN_HAS_QT_SVG
        if (renderer_.isValid()) return renderer_.defaultSize();
#endif
        return {0, 0};
    }
    void paint(QPainter& painter, const QRectF& into) {
#if ROVELAN_HAS_QT_SVG
        if (renderer_.isValid()) renderer_.render(&painter, into);
#else
        (void)painter;
        (void)into;
#endif
    }

private:
#if ROVELAN_HAS_QT_SVG
    QSvgRenderer renderer_;
#endif
};

// The laid-out graph at the window's zoom; Ctrl and the wheel zoom as well.
class GraphPicture : public QWidget {
public:
    GraphPicture(AutomatonGraphWindow& window, QWidget* parent) : QWidget(parent), window_(window) {}
    // Not owned: it points at the window's drawing_ and must be set before updateSize() or the
    // first painting.
    GraphDrawing* drawing = nullptr;

    void updateSize() {
        // An SVG of 200 by 300 at zoom 1.25 makes a widget of 250 by 375; painting fills the
        // widget, so its size is what carries the zoom.
        setFixedSize((QSizeF(drawing->size()) * window_.zoom()).toSize());
        // When only the marks have changed the size stays the same and Qt would not repaint by
        // itself.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        drawing->paint(p, QRectF(rect()));
    }
    void wheelEvent(QWheelEvent* event) override {
        // Without Ctrl the event goes on to the scroll area, which scrolls as usual.
        if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
        if (event->angleDelta().y() > 0)
            window_.zoomIn();
        else if (event->angleDelta().y() < 0)
            window_.zoomOut();
        // Accepted even when the vertical delta is 0, so that the scroll area does not move while
        // Ctrl is held.
        event->accept();
    }

private:
    AutomatonGraphWindow& window_;
};

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kZoomMin = 0.25;
constexpr double kZoomMax = 4.0;
// A PNG is drawn at twice the SVG's size, sharp enough to print.
constexpr double kPngScale = 2.0;

}  // namespace

AutomatonGraphWindow::AutomatonGraphWindow(ProjectState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), drawing_(std::make_unique<GraphDrawing>()) {
    setObjectName(QStringLiteral("AutomatonGraphWindow"));
    setWindowTitle(tr("Граф переходов"));

    auto* zoomOutButton = new QPushButton(QStringLiteral("−"), this);
    zoomOutButton->setObjectName(QStringLiteral("ZoomOut"));
    zoomOutButton->setToolTip(tr("Уменьшить"));
    auto* zoomInButton = new QPushButton(QStringLiteral("+"), this);
    zoomInButton->setObjectName(QStringLiteral("ZoomIn"));
    zoomInButton->setToolTip(tr("Увеличить"));
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setObjectName(QStringLiteral("ZoomText"));
    auto* exportButton = new QPushButton(tr("Экспорт..."), this);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    for (QPushButton* b : {zoomOutButton, zoomInButton}) b->setFixedWidth(b->sizeHint().height() + 4);
    auto* tools = new QHBoxLayout;
    tools->addWidget(zoomOutButton);
    tools->addWidget(zoomInButton);
    tools->addWidget(zoomLabel_);
    tools->addStretch(1);
    tools->addWidget(exportButton);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("GraphScroll"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Base);
    picture_ = new GraphPicture(*this, scroll_);
    picture_->setObjectName(QStringLiteral("GraphPicture"));
    // Has to come before setZoom() at the end of the constructor, which reads the drawing's size.
    picture_->drawing = drawing_.get();
    scroll_->setWidget(picture_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("LayoutProblem"));
    problem_->setWordWrap(true);
    problem_->hide();

    findings_ = new QListWidget(this);
    findings_->setObjectName(QStringLiteral("Findings"));
    findings_->setMaximumHeight(90);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(problem_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(findings_);

    connect(zoomInButton, &QPushButton::clicked, this, &AutomatonGraphWindow::zoomIn);
    connect(zoomOutButton, &QPushButton::clicked, this, &AutomatonGraphWindow::zoomOut);
    connect(exportButton, &QPushButton::clicked, this, &AutomatonGraphWindow::askAndExport);

    askExportFile = [](QWidget* owner) -> std::optional<QString> {
        QString filter;
        const QString file = QFileDialog::getSaveFileName(
            owner, tr("Экспорт графа"), QString(),
            tr("Рисунок SVG (*.svg);;Рисунок PNG (*.png);;Текст Graphviz DOT (*.dot)"), &filter);
        // An empty name is how QFileDialog reports that the user cancelled.
        if (file.isEmpty()) return std::nullopt;
        return file;
    };
    resize(520, 640);
    // Comes last because it writes zoomLabel_ and resizes picture_, which must both exist.
    setZoom(1.0);
}

// Defined here, where GraphDrawing is complete, since drawing_ has to delete it.
AutomatonGraphWindow::~AutomatonGraphWindow() = default;

QByteArray AutomatonGraphWindow::svg() { return layoutFor(marks_); }

QByteArray AutomatonGraphWindow::layoutFor(const GraphMarks& marks) {
    // The two mark numbers are the whole key. They say nothing of the graph itself, so the cache
    // must be emptied whenever graph_ is read again.
    const QPair<int, int> key{marks.state, marks.transition};
    if (!layouts_.contains(key)) {
        const Result<std::string> svg = layoutDotAsSvg(automatonGraphDot(state_, graph_, marks));
        // Said once in the window rather than in a box at every pulse.
        problem_->setText(svg ? QString() : translated(svg.message()));
        problem_->setVisible(!svg);
        // A failure is not cached, so the next request for these marks tries the layout again.
        if (!svg) return {};
        layouts_.insert(key, QByteArray::fromStdString(*svg));
    }
    return layouts_.value(key);
}

void AutomatonGraphWindow::refresh() {
    graph_ = readAutomatonGraph(state_);
    // Must go together with the new graph: a cached layout for state 2 and transition 5 would
    // otherwise show the old drawing under the same numbers.
    layouts_.clear();
    marks_ = {};
    // The old number may mean another state in the new graph, so no edge may be sought from it.
    lastState_ = -1;
    findings_->clear();
    for (const GraphFinding& f : graph_.findings) findings_->addItem(translated(findingMessage(graph_, f)));
    findings_->setVisible(findings_->count() > 0);
    if (runMode_)
        followMachine();
    else
        redraw();
}

void AutomatonGraphWindow::setRunMode(bool on) {
    // Set before refresh(), which tests it to choose between following the machine and drawing
    // without marks.
    runMode_ = on;
    if (on) {
        refresh();  // the structure is fixed while the machine runs, and the reset has just happened
    } else {
        marks_ = {};
        lastState_ = -1;
        redraw();
    }
}

int AutomatonGraphWindow::stateOfMachine() const {
    // Gathers the states of the elements with memory in element order. The vectors are compared
    // place by place, so the states in graph_ must list them in the same order.
    std::vector<std::uint16_t> memory;
    for (const CircuitElement& e : elements(state_)) {
        const LibraryElement* entry = libraryEntryOf(state_, e);
        if (entry != nullptr && entry->hasMemory != 0) memory.push_back(e.state);
    }
    for (int s = 0; s < std::ssize(graph_.states); ++s) {
        const GraphState& gs = graph_.states[static_cast<std::size_t>(s)];
        // Two memory elements holding 1 and 0 match only a state with {1, 0} and the same clock
        // generator value. If none fits, the result is -1 and no state is marked.
        if (gs.memory == memory && gs.clockGenerator == state_.clockGenerator) return s;
    }
    return -1;
}

unsigned AutomatonGraphWindow::combinationOfMachine() const {
    // Bit i stands for graph_.conditions[i], not for the condition's own number: with conditions 0
    // and 2, a nonzero link on the second gives 2. A condition without a valid link counts as 0.
    // The result indexes the combinations of a transition.
    unsigned combination = 0;
    for (std::size_t i = 0; i < graph_.conditions.size(); ++i) {
        const std::int16_t link = state_.logicConditions[static_cast<std::size_t>(graph_.conditions[i])].link;
        if (link >= 0 && link < state_.linkCount && state_.links[static_cast<std::size_t>(link)].value != 0)
            combination |= 1u << i;
    }
    return combination;
}

void AutomatonGraphWindow::followMachine() {
    if (!runMode_) return;
    const int now = stateOfMachine();
    int transition = -1;
    // The edge the pulse took: from where the machine stood, under its conditions then. A reset
    // (the machine back at a0 with no pulse between) is not a transition, nor a state the walk
    // never met.
    if (lastState_ >= 0 && now >= 0) {
        // If the machine stood in state 0 under combination 2 and is now in state 3, the edge
        // wanted runs from 0 to 3 and has combinations[2] set.
        for (int t = 0; t < std::ssize(graph_.transitions); ++t) {
            const GraphTransition& tr = graph_.transitions[static_cast<std::size_t>(t)];
            if (tr.from == lastState_ && tr.to == now && tr.combinations[lastCombination_]) transition = t;
        }
    }
    // Both values are replaced only after the search, which needs those of the previous call.
    lastState_ = now;
    lastCombination_ = combinationOfMachine();
    marks_ = {now, transition};
    // Pulses given in a row come faster than drawings: the window draws once they pause.
    if (!redrawPending_) {
        redrawPending_ = true;
        // The zero timer runs when control returns to the event loop. Three pulses before that
        // leave one redraw, with the marks of the third. Passing this as context cancels the call
        // if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            redrawPending_ = false;
            redraw();
        });
    }
}

void AutomatonGraphWindow::showMachineState() {
    // With no previous state followMachine() skips the search for an edge and marks the state
    // alone. Outside run mode it returns without changing the marks.
    lastState_ = -1;
    followMachine();
}

void AutomatonGraphWindow::showPosition(int state, int transition) {
    // Numbers outside the graph become -1: with 4 states, 4 is refused and 3 is kept. lastState_
    // is left alone, so the next pulse is still followed from where the machine stood.
    marks_.state = state >= 0 && state < std::ssize(graph_.states) ? state : -1;
    marks_.transition = transition >= 0 && transition < std::ssize(graph_.transitions) ? transition : -1;
    redraw();
}

void AutomatonGraphWindow::redraw() {
    // After a failed layout the bytes are empty and the picture shrinks to nothing, leaving the
    // message in problem_ to explain it.
    drawing_->load(layoutFor(marks_));
    picture_->updateSize();
}

void AutomatonGraphWindow::setZoom(double zoom) {
    // Seven steps in from 1.0 would pass 4 and stop there; one step out then gives 3.2, not the
    // earlier 3.81.
    zoom_ = std::clamp(zoom, kZoomMin, kZoomMax);
    zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    picture_->updateSize();
}

void AutomatonGraphWindow::zoomIn() { setZoom(zoom_ * kZoomStep); }
void AutomatonGraphWindow::zoomOut() { setZoom(zoom_ / kZoomStep); }

Status AutomatonGraphWindow::exportTo(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    const std::string dot = automatonGraphDot(state_, graph_, marks_);
    // Written before any layout is tried, so DOT export works even when Graphviz cannot lay the
    // graph out.
    if (suffix == QLatin1String("dot")) return writeFileAtomically(file, QByteArray::fromStdString(dot));
    // Laid out anew rather than taken from the cache, so the reason for a failure can be returned
    // to the caller.
    const Result<std::string> svg = layoutDotAsSvg(dot);
    if (!svg) return svg.failure();
    if (suffix == QLatin1String("svg")) return writeFileAtomically(file, QByteArray::fromStdString(*svg));
    if (suffix == QLatin1String("png")) {
        GraphDrawing drawing;
        drawing.load(QByteArray::fromStdString(*svg));
        // An SVG of 200 by 300 becomes 400 by 600 pixels whatever the window's zoom. The format
        // has no transparency and a new QImage is uninitialised, hence the white fill.
        QImage image((QSizeF(drawing.size()) * kPngScale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing.paint(painter, QRectF(image.rect()));
        // Painting must be finished before the image is encoded.
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        // Encoding goes to memory first, so a failure here leaves the target file untouched. An
        // image of size 0 is null and cannot be saved, so it ends here too.
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return Failure{writeFailureText(toFilesystemPath(file),
                                            Message::plain(tr("изображение не удалось закодировать").toStdString()))};
        return writeFileAtomically(file, png);
    }
    // Reached when the extension is none of the three, or absent; nothing has been written.
    return Failure{Message::plain(tr("Граф сохраняется в файл .svg, .png или .dot: %1").arg(file).toStdString())};
}

void AutomatonGraphWindow::askAndExport() {
    const std::optional<QString> file = askExportFile(this);
    if (file) reportFailure(this, exportTo(*file));
}

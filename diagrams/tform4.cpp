#include "diagrams/tform4.h"

#include <QApplication>
#include <QProxyStyle>
#include <QShowEvent>
#include <QStyleFactory>
#include <utility>

#include "model/project_model.h"
#include "model/project_tables.h"
#include "model/trace_label.h"
#include "platform/failure_box.h"
#include "platform/text_codec.h"
#include "ui_tform4.h"

namespace {

// The values are tab positions, so they must follow the order of the addTab() calls in the
// constructor.
enum Tab { TabLinks = 0, TabInputs = 1, TabOutputs = 2 };

// These texts are only marked for translation here and translated by tr() when shown. They are
// added as ordinary rows, so the list holding one is disabled and the button handlers check
// isEnabled() before using a row.
const char* const kNoTraces = QT_TRANSLATE_NOOP("TForm4", "(Нет отображаемых сигналов)");
const char* const kNoLinks = QT_TRANSLATE_NOOP("TForm4", "(Нет связей)");
const char* const kNoElements = QT_TRANSLATE_NOOP("TForm4", "(Нет элементов)");

// The selected line, as the list's item index reports it: −1 when none.
int selectedRow(const QListWidget* list) {
    // Asks for the selection and not the current row, because a list can have a current item with
    // nothing selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Tighter tab padding, so that the three tabs fit the control's 185 pixels.
class CompactTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

TForm4::TForm4(ProjectState& state, DiagramSettings& settings, WindowControls& window, QWidget* parent)
    : QDialog(parent), state_(state), settings_(settings), window_(window), ui_(std::make_unique<Ui::TForm4>()) {
    ui_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    // The tab control is a tab bar above a framed pane holding the one list; the bar is as
    // tall as its tabs, the pane reaches down to the bottom of the control.
    QTabBar* tabs = ui_->TabControl1;
    // Parented to the dialog, created after the tab bar: destroyed after it.
    auto* tabStyle = new CompactTabStyle(QStyleFactory::create(QApplication::style()->name()));
    tabStyle->setParent(this);
    tabs->setStyle(tabStyle);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(false);
    tabs->addTab(tr("Связи"));
    tabs->addTab(tr("Входы"));
    tabs->addTab(tr("Выходы"));
    tabs->setCurrentIndex(TabLinks);
    QFrame* pane = ui_->TabControl1Pane;
    const int paneBottom = pane->geometry().bottom();
    tabs->resize(tabs->width(), tabs->sizeHint().height());
    pane->setGeometry(pane->x(), tabs->geometry().bottom(), pane->width(), paneBottom - tabs->geometry().bottom() + 1);
    pane->lower();

    // A spin box: only whole numbers from 1 up to the count whose 2N samples still fit the
    // diagrams' signed 16-bit window can be entered, so no drawing ever meets a bad number.
    ui_->Edit1->setRange(kMinVisibleCycles, kMaxVisibleCycles);
    showVisibleCycles();
    ui_->CheckBox1->setChecked(state_.perDelaySampling);

    connect(tabs, &QTabBar::currentChanged, this, &TForm4::TabControl1Change);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this, &TForm4::ListBox1DblClick);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(ui_->ListBox2, &QListWidget::itemDoubleClicked, this, &TForm4::ListBox2DblClick);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(ui_->Edit1, &QSpinBox::valueChanged, this, [this](int cycles) { settings_.visibleCycles = cycles; });
    connect(ui_->CheckBox1, &QCheckBox::toggled, this, [this](bool on) { state_.perDelaySampling = on; });
    // Lanes of the run itself: settings of the view, the project file does not change.
    const std::pair<QCheckBox*, bool DiagramLanes::*> lanes[] = {{ui_->LaneRegisters, &DiagramLanes::registers},
                                                                 {ui_->LaneHexadecimal, &DiagramLanes::hexadecimal},
                                                                 {ui_->LaneFired, &DiagramLanes::fired},
                                                                 {ui_->LaneState, &DiagramLanes::automatonState}};
    for (const auto& entry : lanes) {
        bool DiagramLanes::*lane = entry.second;
        entry.first->setChecked(settings_.lanes.*lane);
        connect(entry.first, &QCheckBox::toggled, this, [this, lane](bool on) { settings_.lanes.*lane = on; });
    }
}

TForm4::~TForm4() = default;

void TForm4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) activate();
}

void TForm4::activate() {
    const bool setup = !window_.runMode();
    // The settings live outside the dialog; show what they hold now.
    showVisibleCycles();
    if (ui_->CheckBox1->isChecked() != state_.perDelaySampling) ui_->CheckBox1->setChecked(state_.perDelaySampling);

    QListWidget* traceList = ui_->ListBox2;
    traceList->clear();
    traceList->setEnabled(setup);
    ui_->CheckBox1->setEnabled(setup);
    // In run mode the buttons would do nothing; the line under them says why they are greyed.
    ui_->Button1->setEnabled(setup);
    ui_->Button2->setEnabled(setup);
    ui_->RunModeNote->setVisible(!setup);
    for (const DiagramTrace& trace : traces(state_)) traceList->addItem(fromCp1251(traceLabel(state_, trace)));
    if (traceList->count() == 0) {
        traceList->addItem(tr(kNoTraces));
        traceList->setEnabled(false);
    }
    TabControl1Change();
}

void TForm4::showVisibleCycles() {
    // Once the constructor has connected valueChanged, a change made by setValue() is also written
    // to settings_, after clamping to the box's range.
    if (settings_.visibleCycles != ui_->Edit1->value()) ui_->Edit1->setValue(settings_.visibleCycles);
}

void TForm4::TabControl1Change() {
    QListWidget* signalList = ui_->ListBox1;
    signalList->clear();
    signalList->setEnabled(!window_.runMode());
    // The start of a running total: elements with 2, 0 and 3 pins give firstItem_ 0, 2, 2, 5. The
    // links tab needs no such table, because its row is the link's index.
    firstItem_[0] = 0;

    const int tab = ui_->TabControl1->currentIndex();
    if (tab == TabLinks) {
        for (const Link& link : links(state_)) signalList->addItem(fromCp1251(link.name.str()));
        if (links(state_).empty()) {
            signalList->addItem(tr(kNoLinks));
            signalList->setEnabled(false);
        }
        return;
    }

    const bool outputs = tab == TabOutputs;
    for (int i = 0; i < std::ssize(elements(state_)); ++i) {
        int pins = 0;
        // An element without a library entry adds no rows but still gets its firstItem_ entry, so
        // the later positions stay valid.
        if (const LibraryElement* entry = libraryEntryOf(state_, state_.elements[i]))
            pins = outputs ? entry->usedOutputCount() : entry->usedInputCount();
        for (int k = 0; k < pins; ++k) signalList->addItem(fromCp1251(pinLabel(state_, i, outputs, k)));
        firstItem_[i + 1] = static_cast<std::int16_t>(signalList->count());
    }
    if (elements(state_).empty()) {
        signalList->addItem(tr(kNoElements));
        signalList->setEnabled(false);
    }
}

void TForm4::Button1Click() {
    QListWidget* signalList = ui_->ListBox1;
    const int p = selectedRow(signalList);
    // A disabled list means run mode or a placeholder row, and neither may become a trace.
    if (p < 0 || !signalList->isEnabled()) return;

    const int n = state_.traceCount;
    // Checked before n is used below as an index into the traces array.
    if (n >= kTraceCapacity) {
        showErrorBox(this, tr("Нельзя отображать больше %1 сигналов.").arg(kTraceCapacity));
        return;
    }
    const int tab = ui_->TabControl1->currentIndex();
    if (tab == TabLinks) {
        // A link trace does not use its element field; it keeps whatever the record held.
        addTrace(state_, TraceLink, state_.traces[static_cast<std::size_t>(n)].element, static_cast<std::int16_t>(p));
    } else {
        // The last element starting at or before the row owns it. With starts 0, 2, 2 row 2 gives
        // element 2, not the pinless element 1 that shares its start, and row 4 gives element 2,
        // pin 4 - 2 = 2.
        int e = 0;
        for (int i = 0; i < std::ssize(elements(state_)); ++i)
            if (firstItem_[i] <= p) e = i;
        addTrace(state_, tab == TabInputs ? TraceElementInput : TraceElementOutput, static_cast<std::int16_t>(e),
                 static_cast<std::int16_t>(p - firstItem_[e]));
    }

    QListWidget* traces = ui_->ListBox2;
    // A disabled trace list is taken to hold only the placeholder, which has to go first or the
    // rows would be one off from the trace indexes.
    if (!traces->isEnabled()) {
        traces->clear();
        traces->setEnabled(!window_.runMode());
    }
    traces->addItem(signalList->item(p)->text());
}

void TForm4::ListBox1DblClick() { Button1Click(); }

void TForm4::Button2Click() {
    QListWidget* traces = ui_->ListBox2;
    const int k = selectedRow(traces);
    if (k < 0 || !traces->isEnabled()) return;

    removeTrace(state_, static_cast<std::int16_t>(k));
    // takeItem() hands the item over to the caller, so it must be deleted here.
    delete traces->takeItem(k);
    if (traces->count() == 0) {
        traces->addItem(tr(kNoTraces));
        traces->setEnabled(false);
    }
}

void TForm4::ListBox2DblClick() { Button2Click(); }

void TForm4::Button3Click() { accept(); }

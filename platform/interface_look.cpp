/*
 * Sets up the application's style, font and drop-down list tooltips. InterfaceStyle narrows
 * Fusion's arrow and works out the text field from what is left; its label drawing shortens the
 * text to that field, and ElidedItemToolTips measures against the same field to decide whether a
 * tooltip is needed. applyInterfaceLook() installs all of it on the QApplication, which must exist
 * by then.
 */
#include "platform/interface_look.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QToolTip>

namespace {

// Fusion's arrow takes 19 of a drop-down list's pixels and its text starts 4 inside; these
// give the text three pixels more on the right and one on the left.
constexpr int kComboArrowWidth = 16;
constexpr int kComboTextInset = 3;
constexpr int kComboFrame = 2;

class InterfaceStyle : public QProxyStyle {
public:
    // The proxy style takes ownership of the Fusion style made here.
    InterfaceStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !box || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect r = option->rect;
        QRect result;
        if (sub == SC_ComboBoxArrow) {
            // QRect::right() is the last pixel inside, hence the + 1: a list 73 wide at x 0 has
            // right() 72, so the arrow covers 57 to 72.
            result = QRect(r.right() - kComboArrowWidth + 1, r.top(), kComboArrowWidth, r.height());
        } else {
            const int left = box->editable ? kComboFrame : kComboTextInset;
            // For the same 73 pixels a non-editable list's field starts at 3 and is 73 - 3 - 16 -
            // 2 = 52 wide.
            result = QRect(r.left() + left, r.top() + kComboFrame, r.width() - left - kComboArrowWidth - kComboFrame,
                           r.height() - 2 * kComboFrame);
            if (!box->editable && (box->state & (State_Sunken | State_On))) result.translate(1, 1);
        }
        // The rectangles above are reckoned left to right; this mirrors them for right-to-left
        // layouts.
        return visualRect(option->direction, r, result);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || !box || box->editable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionComboBox shortened = *box;
        shortened.currentText = elidedComboText(*box, widget);
        QProxyStyle::drawControl(element, &shortened, painter, widget);
    }

    // The label is drawn one pixel inside the field on either side.
    QString elidedComboText(const QStyleOptionComboBox& box, const QWidget* widget) const {
        const QRect field = subControlRect(CC_ComboBox, &box, SC_ComboBoxEditField, widget);
        return box.fontMetrics.elidedText(box.currentText, Qt::ElideRight, field.width() - 2);
    }
};

// The whole current item of a drop-down list whose field shows it shortened.
class ElidedItemToolTips : public QObject {
public:
    using QObject::QObject;
    // False lets the event go on to the widget; true ends it here, so that the widget's own
    // tooltip handling does not follow.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || combo->isEditable() || !combo->toolTip().isEmpty()) return false;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.currentText = combo->currentText();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // The same 2 pixels as in elidedComboText(); if the two differed, text could be shortened
        // without a tooltip or get one needlessly.
        if (combo->fontMetrics().horizontalAdvance(opt.currentText) <= field.width() - 2) return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), opt.currentText, combo);
        return true;
    }
};

// On Windows the font is the program's own (see CMakeLists.txt); elsewhere the system has it.
void loadInterfaceFont() {
#if defined(_WIN32)
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (const char* face : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
#endif
}

}  // namespace

QFont interfaceFont() {
    QFont f(QString::fromLatin1(kInterfaceFontFamily));
    f.setPointSize(kInterfacePointSize);
    return f;
}

void applyInterfaceLook() {
    // The font must be registered before interfaceFont() asks for its family.
    loadInterfaceFont();
    QApplication::setStyle(new InterfaceStyle);
    QApplication::setFont(interfaceFont());
    const QString name = QStringLiteral("ElidedItemToolTips");
    // A repeated call sets style and font again but must not stack a second filter. The class has
    // no Q_OBJECT, so it is found by its object name.
    if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* toolTips = new ElidedItemToolTips(qApp);
    toolTips->setObjectName(name);
    qApp->installEventFilter(toolTips);
}

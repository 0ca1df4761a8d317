/*
 * Keeps the full text in text_ and paints as much of it as fits on one line. Painting and the
 * tooltip both take their text from shownText(), so they agree on what was cut. The tooltip is
 * worked out again on a new text and on a resize, since both change what fits.
 */
#include "platform/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {
// A little air on the left, as a status bar's own label has.
constexpr int kIndent = 2;

QString oneLine(const QString& text) {
    QString line = text;
    // The pair goes first so that it gives one space; the loop alone would give two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    return line;
}
}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateToolTip();
    updateGeometry();  // the size hint follows the text; the minimum does not
    update();
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(oneLine(text_), Qt::ElideRight, std::max(0, width() - kIndent));
}

QSize ElidedLabel::sizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(oneLine(text_)) + kIndent, fontMetrics().height());
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, fontMetrics().height()); }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect().adjusted(kIndent, 0, 0, 0);
    style()->drawItemText(&painter, r, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shownText(),
                          foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip() {
    // A text that fits still gets a tooltip if it has a line feed, because painting turned that
    // into a space.
    setToolTip(shownText() == oneLine(text_) && !text_.contains(QLatin1Char('\n')) ? QString() : text_);
}

#pragma once
// A one-line text that never asks for more room than it is given: a text too long for its
// width is shown shortened with "…" and whole as the tooltip, line breaks show as spaces.
// The status bar's text, so that no message can widen or heighten the window.
#include <QString>
#include <QWidget>

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // What is painted: the text on one line, shortened to the width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();

    QString text_;
};

#pragma once
// The status bar's lasting text (StatusText): what the last command found about the circuit
// (a circuit that does not settle names its elements), else how the library was read. A
// report lasts only while it is true; the window drops it where the circuit may have changed.
#include <QObject>
#include <QString>

#include "model/settle_report.h"

class ElidedLabel;
class QStatusBar;

class StatusLine : public QObject {
    Q_OBJECT
public:
    // Adds its label to `bar`, taking the room the bar's own notes leave.
    explicit StatusLine(QStatusBar& bar);

    QString text() const;
    void setLibraryMessage(const QString& message);
    // The report's own text, to put back after a step that did not touch the circuit.
    QString reportText() const { return settleMessage_; }
    void setReportText(const QString& text);

public slots:
    void showSettleReport(const SettleReport& report);
    void dropSettleReport();

private:
    void update();

    ElidedLabel* label_;
    QString libraryMessage_;
    QString settleMessage_;
};

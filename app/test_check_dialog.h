#pragma once
// "Автомат → Проверить по тестам...": the open project checked on every case of a test set.
// The cases run in the background on a copy of the project, so the project, its run and its
// undo history stay as they are while they run and after; the table lists each case with its
// verdict and first difference. A double click on a failed case shows it in the window: its
// constants go into the project (one undo step), run mode starts, and the machine runs to the
// step before the first difference, so the next pulse is the one that goes wrong.
//
// The test set chosen for a project is remembered in the user's settings, by the project's
// file (a project without one remembers it while the program runs).
#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "model/test_case_run.h"
#include "model/test_set.h"

class QLabel;
class QMenu;
class QAction;
class QProgressBar;
class QPushButton;
class QTableWidget;
class ContinuousRun;
class ReviewWindow;
class UndoHistory;

class TestCheckDialog : public QDialog {
    Q_OBJECT
public:
    // Adds "Проверить по тестам..." to `automatonMenu` before `before`. A case shown in the
    // window stops `continuousRun` and puts its constants in as a step of `history`, whose
    // document is the project the test set is remembered by.
    TestCheckDialog(ReviewWindow& window, UndoHistory& history, ContinuousRun& continuousRun, QMenu& automatonMenu,
                    QAction* before);
    ~TestCheckDialog() override;

    // Replaceable so tests need no file dialog: the set's file, or empty when none was chosen.
    std::function<QString(QWidget* parent, const QString& last)> askTestSetFile;

    // The file the project's cases come from; empty before one is chosen.
    QString testSetFile() const;
    bool running() const { return worker_.joinable(); }

public slots:
    // The menu item: shows the dialog and checks, asking for a set the first time.
    void open() override;
    void chooseTestSet();
    void startCheck();
    void cancelCheck();
    // The failed case of the table's row, shown in the window.
    void showCase(int row);

signals:
    // A check ran to its end or was cancelled.
    void checkFinished();

private:
    void finish();
    void fillTable();
    void rememberTestSet(const QString& file);
    QString settingsKey() const;

    ReviewWindow& window_;
    UndoHistory& history_;
    ContinuousRun& continuousRun_;
    QLabel* setName_;
    QPushButton* choose_;
    QPushButton* check_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QLabel* summary_;
    QTableWidget* table_;

    QString unsavedProjectSet_;  // for a project without a file
    TestSet set_;
    std::unique_ptr<ProjectState> copy_;
    std::vector<CaseResult> results_;  // written by the worker until it is joined
    std::vector<Message> brokenRules_;
    std::atomic<int> done_{0};
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

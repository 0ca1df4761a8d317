// "Проверить..." in the library editor and the bench dialog it opens: the working record as
// edited, pages of a truth table, a sequence the teacher fills, the flags, the copied text.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "editor_fixture.h"
#include "library_editor/element_bench_dialog.h"
#include "testkit/test_entries.h"
#include "tests/support/named_child.h"

namespace {

class Bench : public EditorFixture {
protected:
    // What clicking "Проверить..." opened.
    ElementBenchDialog* openBench() {
        QPushButton* button = widget<QPushButton>("Button5");
        if (!button) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        auto* dialog = editor->findChild<ElementBenchDialog*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(dialog->isVisible());
        }
        return dialog;
    }
    void TearDown() override {
        if (auto* dialog = editor->findChild<ElementBenchDialog*>()) dialog->close();
        EditorFixture::TearDown();
    }
};

template <class W>
W* part(ElementBenchDialog& d, const char* name) {
    return namedChild<W>(d, name);
}

QTableWidget* grid(ElementBenchDialog& d) { return part<QTableWidget>(d, "Table"); }

QStringList rowTexts(QTableWidget* t, int row) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << t->item(row, c)->text();
    return cells;
}

QStringList flagTexts(ElementBenchDialog& d) {
    QStringList texts;
    QListWidget* list = part<QListWidget>(d, "ListFlags");
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

TEST_F(Bench, ButtonSitsInFreeSpaceOfTheEditor) {
    QPushButton* button = widget<QPushButton>("Button5");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Проверить..."));
    for (QWidget* other : editor->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == button || other->isWindow()) continue;
        EXPECT_FALSE(button->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
    EXPECT_TRUE(editor->rect().contains(button->geometry()));
}

TEST_F(Bench, TheRecordAsEditedAndNotSavedOscillatesWhereItInvertsItself) {
    // One input, one output, "ВУ: НЕ": on a steady 1 the state inverts at every evaluation.
    pick("CBinputcount", 1);
    pick("CBoutputcount", 1);
    type("Einputfieldname", QStringLiteral("X"));
    type("Eoutputfieldname", QStringLiteral("Y"));
    pick("CB1", 4);
    ElementBenchDialog* bench = openBench();
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(state->libraryCount, 2) << "nothing was saved";

    QTableWidget* t = grid(*bench);
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), QStringLiteral("X"));
    EXPECT_EQ(rowTexts(t, 0), (QStringList{"0", "0", ""}));
    EXPECT_EQ(t->item(1, 2)->text(), QStringLiteral("не устанавливается"));
    const QStringList flags = flagTexts(*bench);
    ASSERT_FALSE(flags.isEmpty());
    EXPECT_TRUE(flags[0].contains(QStringLiteral("при входах X=1"))) << flags[0].toStdString();
    EXPECT_TRUE(part<QLabel>(*bench, "LabelRule")->text().contains(QStringLiteral("читается как 1")));
    EXPECT_FALSE(part<QWidget>(*bench, "EInitialState")->isVisibleTo(bench));

    // Changed in the editor and checked again: the bench follows the working record.
    bench->close();
    pick("CB1", 9);  // "ПРИСВАИВАНИЕ" 0 on a 1: an inverter now, with Y = 1 on a 0 by the constant
    click("CBloadconstant");
    type("Estartconstant", QStringLiteral("1"));
    bench = openBench();
    t = grid(*bench);
    EXPECT_EQ(rowTexts(t, 0), (QStringList{"0", "1"}));
    EXPECT_EQ(rowTexts(t, 1), (QStringList{"1", "0"}));
    EXPECT_EQ(flagTexts(*bench), QStringList{QStringLiteral("Замечаний нет.")});
}

TEST_F(Bench, TruthTableOfNineInputsComesInPages) {
    LibraryElement nine;
    nine.inputCount = 9;
    nine.outputCount = 1;
    nine.loadConstant = 1;
    nine.inputAlgorithms[8].operations = {OpNone, OpAssign, OpNone, OpAssign};  // Y = the ninth input
    nine.inputAlgorithms[8].parameters = {0, 1, 0, 1};
    editor->editedElement() = nine;
    ElementBenchDialog* bench = openBench();
    ASSERT_NE(bench, nullptr);
    QTableWidget* t = grid(*bench);
    auto* previous = part<QPushButton>(*bench, "ButtonPreviousPage");
    auto* next = part<QPushButton>(*bench, "ButtonNextPage");
    auto* label = part<QLabel>(*bench, "LabelPage");

    EXPECT_EQ(bench->pageCount(), 2);
    EXPECT_EQ(t->rowCount(), ElementBenchDialog::kRowsPerPage);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("Строки 1–256 из 512, страница 1 из 2"));
    EXPECT_EQ(t->item(0, 8)->text(), QStringLiteral("0"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(bench->page(), 1);
    EXPECT_EQ(t->item(0, 8)->text(), QStringLiteral("1"));  // row 256: the ninth input high
    EXPECT_EQ(t->item(0, 9)->text(), QStringLiteral("1"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("Строки 257–512 из 512, страница 2 из 2"));
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(bench->page(), 0);

    // Eight of the nine inputs change nothing; the copy holds every page.
    EXPECT_EQ(flagTexts(*bench),
              QStringList{QStringLiteral("Входы №0, №1, №2, №3, №4, №5, №6, №7 ни на что не влияют: изменение любого "
                                         "из них не меняет выходов ни в одной строке.")});
    QTest::mouseClick(part<QPushButton>(*bench, "ButtonCopy"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, bench->tableText());
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 513);
    EXPECT_TRUE(copied.endsWith(QStringLiteral("1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n")));
}

// The D flip-flop with its pins named.
LibraryElement dFlipFlop() {
    LibraryElement d = test_circuit::dFlipFlop();
    d.inputNames[0].assign("C");
    d.inputNames[1].assign("D");
    d.outputNames[0].assign("Q");
    d.outputNames[1].assign("~Q");
    return d;
}

TEST_F(Bench, SequenceIsFilledByClickingTheInputCells) {
    editor->editedElement() = dFlipFlop();
    ElementBenchDialog* bench = openBench();
    ASSERT_NE(bench, nullptr);
    QTableWidget* t = grid(*bench);
    EXPECT_TRUE(part<QWidget>(*bench, "EInitialState")->isVisibleTo(bench));
    EXPECT_EQ(part<QLineEdit>(*bench, "EInitialState")->text(), QStringLiteral("2"));  // ~Q starts at 1
    EXPECT_EQ(bench->plan(), defaultSequence(dFlipFlop()));

    // Down to the reset and one step: D high, then C rising.
    while (!bench->plan().steps.empty())
        QTest::mouseClick(part<QPushButton>(*bench, "ButtonRemoveStep"), Qt::LeftButton);
    ASSERT_EQ(t->rowCount(), 1);
    t->setCurrentCell(0, 0);
    QTest::mouseClick(part<QPushButton>(*bench, "ButtonAddStep"), Qt::LeftButton);
    ASSERT_EQ(t->rowCount(), 2);
    bench->toggleCell(1, 2);  // D in step 1
    EXPECT_EQ(rowTexts(t, 1), (QStringList{"1", "0", "1", "2", "0", "1"}));
    QTest::mouseClick(part<QPushButton>(*bench, "ButtonAddStep"), Qt::LeftButton);  // a copy of step 1
    t->setCurrentCell(2, 1);
    QTest::keyClick(t, Qt::Key_Space);  // C in step 2
    EXPECT_EQ(rowTexts(t, 2), (QStringList{"2", "1", "1", "1", "1", "0"}));
    bench->toggleCell(2, 3);  // the state column is not an input: nothing happens
    EXPECT_EQ(t->item(2, 3)->text(), QStringLiteral("1"));

    // Another initial state is what the reset row shows; the steps follow from it.
    type("EInitialState", QStringLiteral("1"));
    EXPECT_EQ(rowTexts(t, 0), (QStringList{"Сброс", "0", "0", "1", "1", "0"}));
    EXPECT_EQ(bench->tableText(), QStringLiteral("Шаг\tC\tD\tСостояние\tQ\t~Q\n"
                                                 "Сброс\t0\t0\t1\t1\t0\n"
                                                 "1\t0\t1\t1\t1\t0\n"
                                                 "2\t1\t1\t1\t1\t0\n"));
    const QStringList flags = flagTexts(*bench);
    EXPECT_TRUE(flags.contains(QStringLiteral("Выход Q не меняется: на всех шагах он равен 1.")))
        << flags.join('\n').toStdString();

    // The filled sequence is there again at the next check of a record with as many inputs.
    bench->close();
    const SequencePlan filled = bench->plan();
    openBench();
    EXPECT_EQ(bench->plan(), filled);
    QTest::mouseClick(part<QPushButton>(*bench, "ButtonResetSequence"), Qt::LeftButton);
    EXPECT_EQ(bench->plan(), defaultSequence(dFlipFlop()));
}

}  // namespace

// The data grid: rows as the dataset holds them, only the rows shown are
// calculated, the current cell follows the dataset, and typed keys, the
// ellipsis button and double clicks reach the form's handlers.
#include "DataFixture.h"

#include <QAction>
#include <QLineEdit>
#include <functional>

namespace {

// Helpers that address cells by zero-based row and column of the grid's model.
class Grid : public DataTest {
protected:
    TDBGrid* grid() { return form->ui.DBGridDetalle; }
    QModelIndex cell(int row, int column) { return grid()->model()->index(row, column); }
    QString shown(int row, int column) { return cell(row, column).data().toString(); }
    // Opens the editor of the current row's cell in `column`, as F2 does.
    QWidget* openEditor(int column)
    {
        // Works on the current row and needs the grid to have the focus. When no editor opens, the
        // widget returned is the grid itself.
        grid()->SetSelectedIndex(column);
        QTest::keyClick(grid(), Qt::Key_F2);
        return QApplication::focusWidget();
    }
};

TEST_F(Grid, ShowsTheRowsInTheDatasetsOrderAndFilterUnderTheColumnsTitles)
{
    QAbstractItemModel* m = grid()->model();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Cód Prototipo"));
    EXPECT_EQ(shown(0, 2), "Prototipo 101");
    EXPECT_EQ(grid()->columnWidth(0), 40);

    // Even rows hold P, so of the five rows only 2 and 4 pass the filter.
    dtm->QryDetalle->SetFilter("TIP_VALO = 'P'");
    dtm->QryDetalle->SetFiltered(true);
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(shown(0, 0), "2");
    EXPECT_EQ(shown(1, 0), "4");
    dtm->QryDetalle->SetFiltered(false);
    dtm->QryDetalle->SetIndexFieldNames("COD_PROT");
    EXPECT_EQ(shown(0, 1), "101");
    EXPECT_EQ(shown(4, 1), "105");

    grid()->Columns()[4]->SetVisible(false);
    EXPECT_TRUE(grid()->isColumnHidden(4));
}

TEST_F(Grid, CalculatesOnlyTheRowsItShows)
{
    dtm->LoadDetail(10000);
    dtm->QryDetalle->Open();
    // Reset after loading and opening, so that the count covers the painting alone.
    dtm->calculations = 0;
    // Grabbing paints the grid at once, without waiting for the event loop.
    grid()->grab();
    EXPECT_EQ(grid()->model()->rowCount(), 10000);
    EXPECT_GT(dtm->calculations, 0);
    // The exact count depends on how many rows fit; 100 is a loose ceiling far below the 10000
    // rows held.
    EXPECT_LT(dtm->calculations, 100);

    dtm->calculations = 0;
    grid()->scrollToBottom();
    grid()->grab();
    EXPECT_EQ(shown(9999, 0), "10000");
    EXPECT_LT(dtm->calculations, 100);
}

TEST_F(Grid, TheCurrentCellFollowsTheDatasetAndMovesIt)
{
    dtm->QryDetalle->SetRecNo(3);
    // RecNo counts from 1 and model rows from 0, so record 3 is row 2 and a click on row 4 gives
    // record 5.
    EXPECT_EQ(grid()->currentIndex().row(), 2);
    const QRect r = grid()->visualRect(cell(4, 0));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // grid.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(dtm->QryDetalle->RecNo(), 5);
    grid()->SetSelectedIndex(3);
    EXPECT_EQ(grid()->SelectedIndex(), 3);
    EXPECT_EQ(grid()->SelectedField()->FieldName(), "COD_CONC");

    form->calls.clear();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(form->calls, QStringList{"DblClick"});
}

// The row indicator is repainted where the current row goes and shows the
// record's state, whether or not the view measures its header again.
TEST_F(Grid, TheIndicatorFollowsTheCurrentRowAndItsState)
{
    // Counts the paint events of the row header and lets them through by returning false. Qt drops
    // the filter when this object is destroyed at the end of the test.
    struct Paints : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
        int count = 0;
    } paints;
    QWidget* header = grid()->verticalHeader()->viewport();
    header->installEventFilter(&paints);
    const auto marks = [&] {
        QStringList m;
        for (int r = 0; r < 3; ++r) m << grid()->model()->headerData(r, Qt::Vertical).toString();
        return m;
    };
    const QString current = QStringLiteral("\u25B6");
    // The steps build on each other: record 2 becomes current, is edited, is cancelled, and Next
    // then moves the mark to record 3.
    const struct {
        const char* step;
        std::function<void()> act;
        QStringList marks;
    } steps[] = {
        {"move", [&] { dtm->QryDetalle->SetRecNo(2); }, {"", current, ""}},
        {"edit", [&] { dtm->QryDetalle->Edit(); }, {"", "I", ""}},
        {"cancel", [&] { dtm->QryDetalle->Cancel(); }, {"", current, ""}},
        {"next", [&] { dtm->QryDetalle->Next(); }, {"", "", current}},
    };
    for (const auto& s : steps) {
        // Paints still pending from the step before are delivered first, so the count belongs to
        // this step alone.
        QApplication::processEvents();
        paints.count = 0;
        s.act();
        QApplication::processEvents();
        EXPECT_GT(paints.count, 0) << s.step;
        EXPECT_EQ(marks(), s.marks) << s.step;
    }
}

TEST_F(Grid, AKeyTypedIntoTheGridIsTheOneTheHandlerLeaves)
{
    grid()->setFocus();
    grid()->SetSelectedIndex(4);
    // The key arrives as a small m. The form's handler turns it into M before the editor opens
    // with it.
    QTest::keyClick(grid(), Qt::Key_M);
    auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentText(), "M");
    EXPECT_EQ(dtm->QryDetalle->State(), TDataSetState::Edit);
    QTest::keyClick(editor, Qt::Key_A);
    EXPECT_EQ(editor->currentText(), "MA");
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt commits the editor once the key has been handled.
    QApplication::processEvents();
    // The editor held MA, but TIP_VALO has size 1 and keeps the first character.
    EXPECT_EQ(dtm->QryDetalle->FieldByName("TIP_VALO")->AsString(), "M");

    // Another column takes the key as typed.
    grid()->SetSelectedIndex(5);
    QTest::keyClick(grid(), Qt::Key_7);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    QTest::keyClick(line, Qt::Key_E);
    // The small e survives because the form's handler changes keys for TIP_VALO only.
    EXPECT_EQ(line->text(), "7e");
}

TEST_F(Grid, TheEllipsisButtonAndCtrlEnterRaiseOnEditButtonClick)
{
    grid()->setFocus();
    // Column 3 is COD_CONC, which the form gave an ellipsis button.
    QWidget* editor = openEditor(3);
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QAction*>("EditButton");
    ASSERT_NE(button, nullptr);
    form->calls.clear();
    button->trigger();
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    // One entry comes from the button and one from Ctrl+Enter, each with the field of the selected
    // column.
    EXPECT_EQ(form->calls, (QStringList{"EditButtonClick:COD_CONC", "EditButtonClick:COD_CONC"}));
    // Opening the editor alone leaves the dataset browsing.
    EXPECT_EQ(dtm->QryDetalle->State(), TDataSetState::Browse);

    // A column without the button has none.
    grid()->SetSelectedIndex(0);
    QTest::keyClick(grid(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->calls.size(), 2);
}

TEST_F(Grid, ARefusedCellTextLeavesTheFieldAsItWas)
{
    grid()->setFocus();
    QWidget* editor = openEditor(3);
    ASSERT_NE(editor, nullptr);
    // The x replaces the whole cell text, as the next check shows, and cannot be converted to the
    // Int32 field.
    QTest::keyClicks(editor, "x");
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "x");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1);
    // Row 1 was loaded with 5000 + 1. The refusal leaves that value in place and the record in
    // edit.
    EXPECT_EQ(dtm->QryDetalle->FieldByName("COD_CONC")->AsInteger(), 5001);
    EXPECT_EQ(shown(0, 3), "5001");
    EXPECT_EQ(dtm->QryDetalle->State(), TDataSetState::Edit);
}

TEST_F(Grid, APendingCellTextReachesTheFieldBeforeThePost)
{
    grid()->setFocus();
    QWidget* editor = openEditor(5);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "9");
    // Posts while the editor is still open, so the typed 9 has to be fetched from it to replace
    // 1.5.
    dtm->QryDetalle->Post();
    EXPECT_EQ(dtm->QryDetalle->FieldByName("VAL_PARA")->AsFloat(), 9.0);
}

// Column 2 is the calculated prototype name, which the form marked read-only, so F2 leaves the
// focus on the grid.
TEST_F(Grid, AReadOnlyColumnTakesNoEditor)
{
    grid()->setFocus();
    grid()->SetSelectedIndex(2);
    QTest::keyClick(grid(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), grid());
}

}  // namespace

// Data-aware edits, memos, radio groups and combos: editing puts the dataset
// into edit, a pending value reaches the field before a post, and a value the
// field refuses leaves field and control as they were, with the message shown.
#include "DataFixture.h"

namespace {

using DataControls = DataTest;

// Reads the first two rows through each kind of control: C and V are radio items 0 and 1, NS and
// NP are combo items 0 and 1, and the null note of row 2 reads as empty text.
TEST_F(DataControls, ControlsShowTheCurrentRowThroughTheFieldsText)
{
    const Ui::DataForm& ui = form->ui;
    EXPECT_EQ(ui.DBEdtCOD_CLIE->Text(), "10");
    EXPECT_EQ(ui.DBEdtNOM_CLIE->Text(), "Almacenes La Rebaja");
    EXPECT_EQ(ui.DBRGTIP_GFAC->ItemIndex(), 0);
    EXPECT_EQ(ui.cboTiposAdmFac->Text(), "NS: Nomina + Seguridad Social");
    EXPECT_EQ(ui.DBMemo1->Text(), "Cliente antiguo");
    dtm->QryMaestro->Next();
    EXPECT_EQ(ui.DBEdtCOD_CLIE->Text(), "20");
    EXPECT_EQ(ui.DBRGTIP_GFAC->ItemIndex(), 1);
    EXPECT_EQ(ui.cboTiposAdmFac->ItemIndex(), 1);
    EXPECT_EQ(ui.DBMemo1->Text(), "");
}

TEST_F(DataControls, TypingPutsTheDatasetIntoEditAndLeavingWritesTheField)
{
    typeAndLeave(form->ui.DBEdtNOM_CLIE, " S.A.");
    // Leaving the control writes the field but does not post, so the dataset is still in edit.
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Edit);
    EXPECT_EQ(dtm->NOM_CLIE->AsString(), "Almacenes La Rebaja S.A.");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

TEST_F(DataControls, APendingTextReachesTheFieldBeforeThePost)
{
    TDBEdit* edit = form->ui.DBEdtNOM_CLIE;
    edit->setFocus();
    QTest::keyClicks(edit, "!");
    // Focus never leaves the edit, so Post itself must fetch the pending text first.
    dtm->QryMaestro->Post();
    EXPECT_EQ(dtm->NOM_CLIE->AsString(), "Almacenes La Rebaja!");
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Browse);

    // The cursor is at the start of the memo, so the x lands before the existing text; it is moved
    // to the end for the rest.
    QTest::keyClicks(form->ui.DBMemo1, "x");
    form->ui.DBMemo1->moveCursor(QTextCursor::End);
    QTest::keyClick(form->ui.DBMemo1, Qt::Key_Return);
    QTest::keyClicks(form->ui.DBMemo1, "segunda");
    dtm->QryMaestro->Post();
    // The line break typed with Return is stored as a carriage return plus line feed.
    EXPECT_EQ(dtm->OBS_ERVA->AsString(), "xCliente antiguo\r\nsegunda");
}

// One refused entry: which edit gets the text, which field must keep its value and what the
// message has to mention.
struct Refusal {
    const char* name;
    const char* control;
    const char* typed;
    const char* field;
    const char* fragment;  // of the message shown
};

class RefusedValue : public DataTest, public ::testing::WithParamInterface<Refusal> {};

// Runs the same check for three reasons to refuse a value: a validation handler, a failed
// conversion and a limit.
TEST_P(RefusedValue, LeavesFieldAndControlOnThePreviousValue)
{
    const Refusal& c = GetParam();
    auto* edit = form->findChild<TDBEdit*>(c.control);
    TField* field = dtm->QryMaestro->FieldByName(c.field);
    const QString before = field->AsString();
    edit->setFocus();
    // The typed text must replace the old one. Appended to the name, "-x" would not be at the
    // start and would pass validation.
    edit->selectAll();
    typeAndLeave(edit, QString::fromUtf8(c.typed));
    // Asserted, not just expected, because the next line reads the first message.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QString::fromUtf8(c.fragment))) << messages.shown[0].toStdString();
    EXPECT_EQ(field->AsString(), before);
    // The control must drop the refused text and show the field's own text again.
    EXPECT_EQ(edit->Text(), field->DisplayText());
    // The record stays in edit, nothing lost.
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Edit);
}

// In turn these are refused by the module's OnValidate, by the Int32 conversion and by the maximum
// of 100.
INSTANTIATE_TEST_SUITE_P(
    Edit, RefusedValue,
    ::testing::Values(Refusal{"Validation", "DBEdtNOM_CLIE", "-x", "NOM_CLIE", "Nombre no válido"},
                      Refusal{"Conversion", "DBEdtCOD_CLIE", "12x", "COD_CLIE", "12x"},
                      Refusal{"Range", "DBEdtPOR_DOT1", "150", "POR_DOT1", "150"}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing asks the dataset for edit mode before the character is accepted, so an exception in
// BeforeEdit keeps the x out of the text and the dataset in browse.
TEST_F(DataControls, ADatasetThatCannotEditRefusesTheTypedText)
{
    dtm->QryMaestro->BeforeEdit = [](TDataSet*) { throw Exception("Registro bloqueado"); };
    TDBEdit* edit = form->ui.DBEdtNOM_CLIE;
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->Text(), "Almacenes La Rebaja");
    EXPECT_EQ(messages.shown, QStringList{"Registro bloqueado"});
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Browse);
}

// The edit is never told to be read-only; it takes that from the field it is bound to. The text is
// that of detail row 1, whose prototype code is 101.
TEST_F(DataControls, ACalculatedFieldsEditTakesNoTyping)
{
    auto* edit = new TDBEdit(form);
    edit->SetDataSource(dtm->DtsNmFadpa);
    edit->SetDataField("DtfNomProt");
    EXPECT_EQ(edit->Text(), "Prototipo 101");
    EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(DataControls, PickingARadioItemEditsFirstAndRaisesOnChangeWheneverTheShownValueChanges)
{
    TDBRadioGroup* group = form->ui.DBRGTIP_GFAC;
    form->calls.clear();
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Edit);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(group->Value(), "V");
    EXPECT_EQ(form->calls, QStringList{"DBRGTIP_GFACChange"});
    // Posting stores the pick without a second OnChange, since the shown value stays V.
    dtm->QryMaestro->Post();
    EXPECT_EQ(dtm->TIP_GFAC->AsString(), "V");
    EXPECT_EQ(form->calls.size(), 1);

    // Rows 2 and 3 hold the same value: no change shown, no OnChange.
    dtm->QryMaestro->Next();
    dtm->QryMaestro->Next();
    EXPECT_EQ(form->calls.size(), 1);
    // A cancelled pick shows the stored value again.
    QTest::mouseClick(group->Button(2), Qt::LeftButton);
    dtm->QryMaestro->Cancel();
    EXPECT_EQ(group->ItemIndex(), 1);
    // The pick on row 3 raises the second call and the cancel, which brings V back, the third.
    EXPECT_EQ(form->calls.size(), 3);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A click by itself can move the mark, so the buttons are checked as well as the index: the group
// must put the mark back on item 0 and raise no OnChange.
TEST_F(DataControls, APickIsRefusedWhenTheDatasetCannotEdit)
{
    TDBRadioGroup* group = form->ui.DBRGTIP_GFAC;
    dtm->QryMaestro->BeforeEdit = [](TDataSet*) { throw Exception("Registro bloqueado"); };
    form->calls.clear();
    QTest::mouseClick(group->Button(2), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_TRUE(group->Button(0)->isChecked());
    EXPECT_FALSE(group->Button(2)->isChecked());
    EXPECT_TRUE(form->calls.isEmpty());
    EXPECT_EQ(messages.shown, QStringList{"Registro bloqueado"});

    // With the dataset closed there is no value to show, hence index -1, and a click must not mark
    // a button either.
    dtm->QryMaestro->Close();
    QTest::mouseClick(group->Button(2), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_FALSE(group->Button(2)->isChecked());
}

TEST_F(DataControls, AComboOnAFieldShowsAndStoresThroughTheFieldsText)
{
    TDBComboBox* combo = form->ui.cboTiposAdmFac;
    // Its OnKeyPress discards typed characters; the list still takes the arrow keys.
    QTest::keyClicks(combo, "N");
    // Both items begin with N, so an N that got through could have moved the selection to item 1.
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Browse);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Edit);
    dtm->QryMaestro->Post();
    // The item's full text goes through the field's OnSetText, which keeps NP.
    EXPECT_EQ(dtm->TIP_ADMF->AsString(), "NP");
}

}  // namespace

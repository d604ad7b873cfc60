// Keyboard: Tab follows the layout's tab order within each parent, a label's
// accelerator focuses its focus control, and OnKeyPress may change or discard a key.
#include "ClientForm.h"
#include "VisualFixture.h"

#include <QApplication>
#include <QTest>

namespace {

// Shows the form and waits until its window is active, because focus and accelerators depend on
// that. The assertion in SetUp stops a test whose window never became active.
class Keyboard : public VisualTest {
protected:
    void SetUp() override
    {
        app->CreateForm(form);
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // Each call moves the focus one step on, so the calls in a test depend on those before them.
    QWidget* tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    }

    TClientForm* form = nullptr;
};

TEST_F(Keyboard, TabFollowsTheLayoutsOrderAndSkipsControlsThatAreNoTabStop)
{
    const Ui::ClientForm& ui = form->ui;
    ui.DBEdtCOD_CLIE->setFocus();
    // Each radio group counts as a single stop, entered at one of its buttons, and the arrows of
    // the group are not part of the walk.
    const QList<QWidget*> expected{ui.DBEdtNIT_CLIE, ui.DBRGEST_CLIE->Button(0), ui.DBEdtDIR_CLIE,
                                   ui.DBRGTIP_GFAC->Button(2), ui.DBEdtCOD_GFAC, ui.DBEdit2,
                                   ui.btnAceptar, ui.btnCancelar};
    for (QWidget* w : expected) EXPECT_EQ(tab(), w) << w->objectName().toStdString() << " / " << w->metaObject()->className();

    // DBEdtNOM_CLIE has order 1 but is no tab stop, so the walk goes from DBEdtCOD_CLIE straight
    // to DBEdtNIT_CLIE.
    EXPECT_FALSE(ui.DBEdtNOM_CLIE->TabStop());
    EXPECT_EQ(ui.DBEdtCOD_CLIE->TabOrder(), 0);
    EXPECT_EQ(ui.DBEdtNOM_CLIE->TabOrder(), 1);
    // Numbers repeat, such as 0 for both Panel1 and DBEdtCOD_CLIE, because the order counts within
    // a parent and not over the form.
    EXPECT_EQ(ui.Panel1->TabOrder(), 0);
    EXPECT_EQ(ui.DBEdtNIT_CLIE->TabOrder(), 1);
    EXPECT_EQ(ui.DBRGEST_CLIE->TabOrder(), 2);
    EXPECT_EQ(ui.GroupBox1->TabOrder(), 4);
    EXPECT_EQ(ui.DBEdit2->TabOrder(), 5);
    EXPECT_EQ(ui.DBEdtCOD_GFAC->TabOrder(), 1);
}

TEST_F(Keyboard, ALabelsAcceleratorFocusesItsFocusControl)
{
    EXPECT_EQ(form->ui.lblDireccion->FocusControl(), form->ui.DBEdtDIR_CLIE);
    // The focus starts on another edit so that the accelerator has to move it.
    form->ui.DBEdtCOD_CLIE->setFocus();
    QTest::keyClick(form, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.DBEdtDIR_CLIE);
}

// Tries the handler with the combo as a plain list and as an editable one, since typed keys select
// an item in the first and enter text in the second.
TEST_F(Keyboard, AComboWhoseKeyPressDiscardsEveryKeyChangesOnlyFromItsList)
{
    TComboBox* combo = form->ui.cboTipProc;
    ASSERT_EQ(combo->ItemIndex(), 0);
    QTest::keyClicks(combo, "Pp");
    EXPECT_EQ(combo->ItemIndex(), 0);
    combo->setEditable(true);
    QTest::keyClicks(combo, "xy");
    EXPECT_EQ(combo->Text(), "Proceso Normal");
    EXPECT_TRUE(form->calls.filter("cboTipProcChange").isEmpty());

    // Without the handler the same keys do select and type.
    combo->OnKeyPress = nullptr;
    combo->setEditable(false);
    QTest::keyClick(combo, Qt::Key_P);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(form->calls.filter("cboTipProcChange").size(), 1);
}

// Of "axb1", a and b become capitals, x is dropped and 1 passes unchanged. That makes three
// changes, and the ñ makes the fourth.
TEST_F(Keyboard, AnEditsKeyPressMayChangeOrDiscardTheTypedCharacter)
{
    TEdit* edit = form->ui.DBEdit2;
    int changes = 0;
    edit->OnChange = [&](TComponent*) { ++changes; };
    edit->OnKeyPress = [](TComponent*, QChar& key) {
        if (key == u'x') key = QChar(0);
        else if (key >= u'a' && key <= u'z') key = key.toUpper();
    };
    QTest::keyClicks(edit, "axb1");
    // The ñ is sent as an event of its own with its text, as it is not ASCII. It lies outside a to
    // z, so the handler leaves it alone.
    QKeyEvent enye(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QString::fromUtf8("ñ"));
    QApplication::sendEvent(edit, &enye);
    EXPECT_EQ(edit->Text(), QString::fromUtf8("AB1ñ"));
    EXPECT_EQ(changes, 4);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "AB1");
}

// An exception counts as a refusal: the key is lost, the message is shown and the edit stays
// empty.
TEST_F(Keyboard, AKeyPressHandlerThatRaisesDiscardsTheKeyAndShowsTheMessage)
{
    TEdit* edit = form->ui.DBEdit2;
    edit->OnKeyPress = [](TComponent*, QChar&) { throw Exception("Tecla no permitida"); };
    QTest::keyClicks(edit, "a");
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(messages.shown, QStringList{"Tecla no permitida"});
}

TEST_F(Keyboard, MenuItemsAndSpeedButtonsRaiseTheirClickHandlers)
{
    auto* item = form->Find<TMenuItem>("Imprimir1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), "&Imprimir");
    item->Click();
    QTest::mouseClick(form->ui.spbReporte, Qt::LeftButton);
    // One handler serves both the menu item and the speed button, and the logged sender tells them
    // apart. FormCreate is in the list because the calls were not cleared.
    EXPECT_EQ(form->calls, (QStringList{"FormCreate", "ImprimirClick:Imprimir1", "ImprimirClick:spbReporte"}));
    EXPECT_EQ(form->ui.spbReporte->toolTip(), "Imprimir");
    ASSERT_NE(form->Find<TMenuItem>("Archivo1"), nullptr);
}

}  // namespace

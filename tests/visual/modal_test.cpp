// Modal dialogs: Enter presses the default button, Escape the cancel button,
// a button's result closes the dialog after its click handler, and a result
// set in code or by Close closes it too.
#include "DialogForm.h"
#include "VisualFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// One way to end the dialog: an optional preparation, the action taken while it is open, the
// result expected and the handler calls after FormShow.
struct ModalCase {
    const char* name;
    std::function<void(TDialogForm&)> setUp;
    std::function<void(TDialogForm&)> act;
    int result;
    QStringList calls;
};

// Serves both the parameterized test and the plain ones below; the plain ones have no parameter,
// so they must not call GetParam.
class Modal : public VisualTest, public ::testing::WithParamInterface<ModalCase> {
protected:
    void SetUp() override { app->CreateForm(dialog); }

    // Runs the dialog with `act` queued inside it; a dialog left open fails the test instead of hanging it.
    int run(const std::function<void(TDialogForm&)>& act)
    {
        // Has to be registered before ShowModal, which does not return until the dialog closes.
        // The action is captured by value, so the callback holds its own copy.
        TForm::WhenNextModalShows([act](TForm& d) {
            QTimer::singleShot(5000, &d, [&d] {
                // The dialog has already closed in the normal case, and the timer then does
                // nothing.
                if (!d.IsModal()) return;
                ADD_FAILURE() << "the dialog stayed open";
                d.SetModalResult(-1);
            });
            act(static_cast<TDialogForm&>(d));
        });
        return dialog->ShowModal();
    }

    TDialogForm* dialog = nullptr;
};

TEST_P(Modal, ClosesWithTheResultOfWhatTheUserDid)
{
    const ModalCase& c = GetParam();
    // Calling an empty std::function throws, so cases without a preparation are skipped here.
    if (c.setUp) c.setUp(*dialog);
    EXPECT_EQ(run(c.act), c.result);
    EXPECT_EQ(dialog->calls, QStringList{"FormShow"} + c.calls);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsModal());
}

// Cases that expect mrCancel with no calls involve no handler that writes to the log; the dialog
// closes by its cancel button or by a close request.
const ModalCase kCases[] = {
    {"EnterInAnEditPressesTheDefaultButton", nullptr,
     [](TDialogForm& d) { QTest::keyClick(d.ui.edtBusqueda, Qt::Key_Return); }, mrOk, {"BitBtnAceptarClick"}},
    {"EnterOnAFocusedButtonPressesThatButton", [](TDialogForm& d) { d.otherResult = mrYes; },
     [](TDialogForm& d) { QTest::keyClick(d.ui.btnOtro, Qt::Key_Return); }, mrYes, {"btnOtroClick"}},
    {"EscapePressesTheCancelButton", nullptr,
     [](TDialogForm& d) { QTest::keyClick(d.ui.edtBusqueda, Qt::Key_Escape); }, mrCancel, {}},
    {"TheCancelButton", nullptr, [](TDialogForm& d) { QTest::mouseClick(d.ui.BitBtn2, Qt::LeftButton); }, mrCancel, {}},
    {"CloseCancels", nullptr, [](TDialogForm& d) { d.Close(); }, mrCancel, {}},
    {"TheWindowsCloseButtonCancels", nullptr, [](TDialogForm& d) { d.close(); }, mrCancel, {}},
    {"AResultSetByAHandler", [](TDialogForm& d) { d.otherResult = mrRetry; },
     [](TDialogForm& d) { d.ui.btnOtro->Click(); }, mrRetry, {"btnOtroClick"}},
    {"AButtonWithoutResultLeavesItOpen", nullptr,
     [](TDialogForm& d) {
         // otherResult is still mrNone here, so the click runs its handler but sets no closing
         // result.
         d.ui.btnOtro->Click();
         // Gives a close that was wrongly queued the chance to happen before visibility is
         // checked.
         QApplication::processEvents();
         EXPECT_TRUE(d.isVisible());
         d.ui.BitBtn2->Click();
     },
     mrCancel, {"btnOtroClick"}},
    {"AHandlerMayTakeBackTheButtonsResult", [](TDialogForm& d) { d.acceptKeepsOpen = true; },
     [](TDialogForm& d) {
         // The button's mrOk is set first, then the handler puts mrNone back, so the dialog stays
         // until Close gives mrCancel.
         d.ui.BitBtnAceptar->Click();
         QApplication::processEvents();
         EXPECT_TRUE(d.isVisible());
         d.Close();
     },
     mrCancel, {"BitBtnAceptarClick"}},
    {"ADisabledDefaultButtonIgnoresEnter", [](TDialogForm& d) { d.ui.BitBtnAceptar->SetEnabled(false); },
     [](TDialogForm& d) {
         QTest::keyClick(d.ui.edtBusqueda, Qt::Key_Return);
         QApplication::processEvents();
         EXPECT_TRUE(d.isVisible());
         // Escape still works and ends the run, which otherwise would wait for the timeout.
         QTest::keyClick(d.ui.edtBusqueda, Qt::Key_Escape);
     },
     mrCancel, {}},
};

INSTANTIATE_TEST_SUITE_P(Dialog, Modal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler notes what it saw before it throws: the result already mrOk and the dialog still
// visible. The exception is shown as a message and does not stop the close.
TEST_F(Modal, TheButtonsResultIsSetBeforeItsHandlerAndClosesAfterItEvenWhenItRaises)
{
    dialog->acceptRaises = true;
    EXPECT_EQ(run([](TDialogForm& d) { QTest::mouseClick(d.ui.BitBtnAceptar, Qt::LeftButton); }), mrOk);
    EXPECT_EQ(dialog->resultInHandler, mrOk);
    EXPECT_TRUE(dialog->visibleInHandler);
    EXPECT_EQ(messages.shown, QStringList{"Concepto No Existe en la Base de Datos"});
}

TEST_F(Modal, ACloseHandlerMayKeepTheDialogOpen)
{
    int asked = 0;
    dialog->OnClose = [&](TComponent*, TCloseAction& action) {
        // The first close request is refused and the second, from the cancel button, goes through,
        // which makes two in all.
        if (++asked > 1) return;
        action = TCloseAction::caNone;
        // Once the refused close is over the dialog waits again, without a result.
        QTimer::singleShot(0, dialog, [this] {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->ModalResult(), mrNone);
            dialog->ui.BitBtn2->Click();
        });
    };
    // The mrOk of the refused close must not survive; the result is that of the button pressed
    // later.
    EXPECT_EQ(run([](TDialogForm& d) { d.ui.BitBtnAceptar->Click(); }), mrCancel);
    EXPECT_EQ(asked, 2);
}

TEST_F(Modal, TheDialogCanBeShownAgainAndStartsWithoutAResult)
{
    EXPECT_EQ(run([](TDialogForm& d) { d.ui.BitBtnAceptar->Click(); }), mrOk);
    EXPECT_EQ(run([](TDialogForm& d) {
                  // The mrOk of the first run has to be gone by the time the dialog shows again,
                  // or it would count as already answered.
                  EXPECT_EQ(d.ModalResult(), mrNone);
                  d.Close();
              }),
              mrCancel);
    EXPECT_EQ(dialog->calls.count("FormShow"), 2);
}

}  // namespace

// The binding step: names and owners from the layout, handlers by name on the
// most derived form, an empty name removing a binding, and clear errors for
// names that do not resolve.
#include "BindingForms.h"
#include "VisualFixture.h"
#include "classlib/DbMessages.h"

#include <QTest>

namespace {

using Binding = VisualTest;

// CreateForm gives the form its name, its layout's controls and its OnCreate call in one go, and
// deleting the form must also take it off the application's roots.
TEST_F(Binding, EveryControlIsNamedAndOwnedByItsForm)
{
    TBaseForm* form = nullptr;
    app->CreateForm(form);
    EXPECT_EQ(form->Name(), "FormaBase");
    TComponent* button = form->FindComponent("btnBase");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, static_cast<TComponent*>(form->base.btnBase));
    EXPECT_EQ(button->Owner(), form);
    EXPECT_EQ(form->Find<TEdit>("edtTag")->Tag(), 7);
    EXPECT_EQ(form->calls, QStringList{"base FormCreate"});

    delete form;
    EXPECT_EQ(app->FindRoot("FormaBase"), nullptr);
}

TEST_F(Binding, TheBaseFormsLayoutBindsTheBaseHandlers)
{
    TBaseForm* form = nullptr;
    app->CreateForm(form);
    // Drops the entry logged by FormCreate, so the list below holds just the three actions.
    form->calls.clear();
    QTest::keyClick(form->base.cmbEmpresa, Qt::Key_Down);
    form->base.btnBase->Click();
    form->Close();
    EXPECT_EQ(form->calls,
              (QStringList{"base cmbEmpresaChange", "base btnBaseClick:btnBase", "base FormClose"}));
}

// Covers a layout on top of a layout: the derived form rebinds some events, reuses a base handler
// for its own button and clears OnClose.
TEST_F(Binding, ADerivedFormsHandlerOfTheSameNameReplacesTheBaseOne)
{
    TDerivedForm* form = nullptr;
    app->CreateForm(form);
    EXPECT_EQ(form->Name(), "FormaDerivada");
    EXPECT_EQ(form->Caption(), "Forma derivada");
    // Creation logs the derived entry first, while the combo change below logs the base entry
    // first, so no fixed order of the two can be assumed.
    EXPECT_EQ(form->calls, (QStringList{"derived FormCreate", "base FormCreate"}));
    form->calls.clear();

    QTest::keyClick(form->base.cmbEmpresa, Qt::Key_Down);
    // A derived layout may bind the base form's handlers too.
    form->derived.btnDerived->Click();
    QTest::keyClicks(form->derived.edtNuevo, "x");
    // The derived layout emptied OnClose: closing runs no handler.
    form->show();
    // The form is shown beforehand so that being hidden afterwards proves the close took effect
    // without a handler.
    form->Close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->OnClose);
    // The entry btnBaseClick:btnDerived shows that a shared handler receives the button that was
    // pressed, not the one of the base layout.
    EXPECT_EQ(form->calls, (QStringList{"base cmbEmpresaChange", "derived cmbEmpresaChange",
                                        "base btnBaseClick:btnDerived", "derived edtNuevoChange"}));
    EXPECT_EQ(form->derived.edtNuevo->Owner(), form);
}

// One wrong binding to plant on btnBase: the event property, the handler name given to it and the
// exact error expected.
struct BadLayout {
    const char* name;
    const char* property;
    const char* value;
    QString message;
};

class BadBinding : public VisualTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadBinding, ANameThatDoesNotResolveFailsTheFormsCreation)
{
    const BadLayout& c = GetParam();
    // The form is built directly instead of through CreateForm, which leaves room to spoil a
    // property between the constructor and Loaded, where the names are resolved.
    auto* form = new TBaseForm(app.get());
    form->base.btnBase->setProperty(c.property, QString::fromUtf8(c.value));
    try {
        form->Loaded();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), c.message);
    }
    // The error has to come before OnCreate, so no handler runs on a half-bound form.
    EXPECT_FALSE(form->calls.contains("base FormCreate"));
    delete form;
}

// FormClose does exist on the form, but its signature does not suit OnClick, so it is reported
// like a missing handler. In the last case the handler is valid and the event name OnClik is what
// fails.
INSTANTIATE_TEST_SUITE_P(
    Layout, BadBinding,
    ::testing::Values(BadLayout{"UnknownHandler", "OnClick", "btnNoExisteClick",
                                DbMessages::HandlerNotFound("btnNoExisteClick", "FormaBase")},
                      BadLayout{"HandlerOfAnotherSignature", "OnClick", "FormClose",
                                DbMessages::HandlerNotFound("FormClose", "FormaBase")},
                      BadLayout{"UnknownEvent", "OnClik", "btnBaseClick", DbMessages::EventNotFound("btnBase", "OnClik")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

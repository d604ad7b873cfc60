// Refused input typed into the pages: its message is shown once, the client
// stays in edit with what the user typed, and nothing reaches the database
// until it is mended.
#include "FormFixture.h"

#include <QTest>

namespace {

class BadInput : public FormTest {
protected:
    // Typing needs a form that is shown and active, so the window comes up before the client is
    // chosen. Messages from the set-up are dropped, because the tests compare the whole list.
    void SetUp() override
    {
        FormTest::SetUp();
        ShowActive();
        GoTo(101);
        form->MostrarRegistro();
        messages_.shown.clear();
    }
    TDBEdit* Edit(const char* name) const { return form->findChild<TDBEdit*>(QString::fromLatin1(name)); }
    // The user types over the edit's text and leaves it with Tab.
    void TypeInto(TTabSheet* page, const char* name, const QString& text)
    {
        // An edit on a hidden page cannot take the focus, so its page is brought up first. Tab at
        // the end moves the focus away, so whatever the form does on leaving an edit has run
        // before this returns.
        form->ui.PageControl2->SetActivePage(page);
        TDBEdit* edit = Edit(name);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

TEST_P(BadInput, ARefusedValueIsToldOnceAndTheRestOfTheEditStays)
{
    const QString manager = Stored("GER_ENTE", 101);
    const struct {
        TTabSheet* page;
        const char* edit;
        const char* column;
        const char* bad;
        const char* message;
    } cases[] = {
        {form->ui.TabSheet9, "DBEdtCOD_SENA", "COD_SENA", "9999", "Concepto No Existe en la Base de Datos"},
        {form->ui.TabSheet1, "DBEdtPRO_LIQU", "PRO_LIQU", "9999", "Prototipo No Existe en la Base de Datos"},
        {form->ui.TabSheet1, "DBECodForm", "COD_FORM", "99", "El Formato Factura [99] ... No Existe."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const QString stored = Stored(c.column, 101);
        // A good change in another field goes first: it must survive the refusal in the edit and
        // still be absent from the database.
        TypeInto(form->ui.TabSheet1, "DBEdtGER_ENTE", QStringLiteral("GERENTE NUEVO"));
        messages_.shown.clear();
        TypeInto(c.page, c.edit, QString::fromLatin1(c.bad));
        EXPECT_EQ(messages_.shown, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Master()->State(), TDataSetState::Edit);
        EXPECT_EQ(Field("GER_ENTE")->AsString().trimmed(), u"GERENTE NUEVO");
        EXPECT_EQ(Stored(c.column, 101), stored);
        EXPECT_EQ(Stored("GER_ENTE", 101), manager);
        // Cancelling drops the manager typed above, so the next case starts from the stored
        // client. If the record stayed in edit, the later cases would mean nothing, hence the
        // ASSERT.
        Click(TNavigateBtn::nbCancel);
        ASSERT_EQ(Master()->State(), TDataSetState::Browse);
    }
}

TEST_P(BadInput, ABreakdownThatDoesNotAddUpKeepsTheEditUntilMended)
{
    ASSERT_EQ(Field("DES_PRES")->AsString(), u"S");
    const QString stored = Stored("POR_SENA", 101);
    const double sena = Field("POR_SENA")->AsFloat();
    TypeInto(form->ui.TabSheet9, "DBEdtPOR_SENA", QStringLiteral("99"));
    Click(TNavigateBtn::nbPost);
    EXPECT_EQ(messages_.shown, QStringList{QStringLiteral("La Suma de los Porcentajes de los Conceptos de Desglose de la "
                                                          "Prestaciones No Son Igual al Porcentaje de Prestaciones")});
    EXPECT_EQ(Master()->State(), TDataSetState::Edit);
    // The edit is compared with the field's display text, since the format may differ from the
    // typed "99"; the number itself is checked on the next line.
    EXPECT_EQ(Edit("DBEdtPOR_SENA")->Text().trimmed(), Field("POR_SENA")->DisplayText().trimmed());
    EXPECT_EQ(Field("POR_SENA")->AsFloat(), 99.0);
    EXPECT_EQ(Stored("POR_SENA", 101), stored);

    // Mended, it posts.
    messages_.shown.clear();
    // QString::number keeps six significant digits and a decimal point, so a share such as 8.33 is
    // typed back as "8.33" and the breakdown adds up again.
    TypeInto(form->ui.TabSheet9, "DBEdtPOR_SENA", QString::number(sena));
    Click(TNavigateBtn::nbPost);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    EXPECT_EQ(Master()->State(), TDataSetState::Browse);
}

OV_FORM_BACKENDS(BadInput);

}  // namespace

// The suite's components as a layout places them: the lookup button's
// settings, the combo's codes, the grid's row colours and the date button.
#include "ComponentForms.h"
#include "SuiteFixture.h"

#include <QCalendarWidget>
#include <QCoreApplication>

namespace {

// Needs no server: the form's dates live in memory, and the remote dataset is compared only as a
// pointer and never opened.
class Components : public testing::Test {
protected:
    void SetUp() override
    {
        app.CreateForm(form);
        // Opened after creation, leaving the cursor on the first row, which the colour and date
        // tests start from.
        form->QryFechas->Open();
    }
    TApplication app;
    MessageRecorder messages{MessageService::Yes};
    TFrmComponentes* form = nullptr;
};

TEST_F(Components, TheLookupButtonTakesItsSettingsFromTheLayout)
{
    TZPField* b = form->ZPFldCOD_CONC;
    EXPECT_EQ(b->SQL(), StringList{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE"});
    EXPECT_EQ(b->Variables(), StringList{"cod_conc"});
    EXPECT_EQ(b->Destino(), StringList{"COD_CONC"});
    EXPECT_EQ(b->Titulos(), (StringList{"Código", "Nombre"}));
    EXPECT_EQ(b->Titulo(), QStringLiteral("Lista de Conceptos"));
    EXPECT_EQ(b->DataBaseName(), QStringLiteral("DBZorvan"));
    // The layout held only the text "QryMaestro"; getting the object back proves that the name was
    // resolved.
    EXPECT_EQ(b->DataSet(), form->QryMaestro);
    // The layout sets no value for this, so it is the component's own default.
    EXPECT_TRUE(b->Flat());
    EXPECT_EQ(b->toolTip(), QStringLiteral("Lupa"));
    // Without a connection of its own it asks the server of the record it fills.
    EXPECT_EQ(b->Conexion(), form->Conexion);
    b->Click();
    b->AssignSQL(b);
    EXPECT_EQ(form->calls, (QStringList{"Click:ZPFldCOD_CONC", "AssignSQL:ZPFldCOD_CONC"}));
    EXPECT_EQ(form->CmbCampos->Codigos(), (StringList{"COD_CONC", "NOM_CONC"}));
}

// Fixes the order of precedence between colours: the current row over the alternating ones, and a
// column's own colour over the alternating ones too.
TEST_F(Components, TheGridPaintsAlternateRowsAndTheCurrentOne)
{
    TZorvanDBgrid* g = form->DBGrid1;
    g->SetColorFilaA(Qt::white);
    g->SetColorFilaB(Qt::yellow);
    g->SetColorFoco(Qt::cyan);
    // Row 0 would be white by alternation, but the cursor is on it, so the focus colour wins. Rows
    // count from 0, so row 1 takes colour B and row 2 colour A.
    EXPECT_EQ(g->CellColor(0, 0), QColor(Qt::cyan));
    EXPECT_EQ(g->CellColor(1, 0), QColor(Qt::yellow));
    EXPECT_EQ(g->CellColor(2, 0), QColor(Qt::white));
    form->QryFechas->Last();
    EXPECT_EQ(g->CellColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(g->CellColor(2, 1), QColor(Qt::cyan));
    // The added column becomes index 0, and its grey replaces the yellow that row 1 had.
    g->Columns().Add(QStringLiteral("COD"))->SetColor(Qt::gray);
    EXPECT_EQ(g->CellColor(1, 0), QColor(Qt::gray));
}

TEST_F(Components, TheDateButtonWritesThePickedDateIntoItsFieldInEdit)
{
    TZnFecha* f = form->ZnFecha1;
    f->Click();
    ASSERT_TRUE(f->Calendario());
    EXPECT_EQ(f->Calendario()->selectedDate(), QDate(2024, 3, 15));
    // Raises the calendar's own signal in place of a mouse click. The button then puts the dataset
    // in Edit and writes the date, but leaves posting to the user.
    emit f->Calendario()->clicked(QDate(2025, 7, 4));
    EXPECT_EQ(form->QryFechas->State(), TDataSetState::Edit);
    EXPECT_EQ(form->QryFechas->FieldByName(QStringLiteral("FEC"))->AsDateTime(), QDateTime(QDate(2025, 7, 4), QTime(0, 0)));
    // The calendar is deleted later, through the event queue. No event loop runs in the test, so
    // the deferred deletion has to be delivered by hand before the pointer can be seen to clear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f->Calendario());

    // A field that refuses the date keeps its value and says why.
    form->QryFechas->Post();
    form->QryFechas->Next();
    // Set on the second row, whose date is null: the calendar therefore opens on today, and each
    // attempt to assign a date throws.
    form->QryFechas->FieldByName(QStringLiteral("FEC"))->OnValidate = [](TField*) {
        throw EDatabaseError(QStringLiteral("Fecha no permitida"));
    };
    f->Click();
    EXPECT_EQ(f->Calendario()->selectedDate(), QDate::currentDate());
    // Uses activated where the first half used clicked, so both ways of picking a date are
    // covered.
    emit f->Calendario()->activated(QDate(2025, 7, 5));
    // The exception has to end as a message to the user and not escape from the signal handler.
    EXPECT_EQ(messages.shown, QStringList{"Fecha no permitida"});
    EXPECT_TRUE(form->QryFechas->FieldByName(QStringLiteral("FEC"))->IsNull());
}

}  // namespace

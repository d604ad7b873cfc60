// The frame of the main form as this screen sets it: its creation in order,
// the base form's components it changes, the browse grid's columns, the
// report it shows and the services it offers the data module.
#include "FormFixture.h"

#include "classlib/DBGrid.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "suite/ZInfoAyuda.h"
#include "suite/ZNDBQbe.h"
#include "suite/ZNotas.h"

#include <QAction>
#include <QDir>

namespace {

using Frame = FormTest;

// The base form's creation opens the master: what stands by then.
class FrameCreation : public FormTest {
protected:
    // Both globals are emptied before the form exists, so the values recorded later can only have
    // been written during its creation. The hook goes through the global `FrmNmYelvo`, which must
    // therefore be assigned before the master opens.
    void BeforeCreatingForm() override
    {
        gStNombProg.clear();
        gByParametro = 0;
        Master()->BeforeOpen = [this](TDataSet* ds) {
            // Only the first opening is recorded. Later ones would add four more entries and break
            // the comparison.
            if (!seen.isEmpty()) return;
            seen << gStNombProg << QString::number(gByParametro)
                 << (FrmNmYelvo->dtsFrm->DataSet() == ds ? "dtsFrm" : "-")
                 << (FrmNmYelvo->maestro.DBQbe1->DataSet() == ds ? "DBQbe1" : "-");
        };
    }
    // Program name, parameter, then one entry for each of the two bindings: the component's name
    // if it was already bound to the master, or "-" if not.
    QStringList seen;
};

TEST_P(FrameCreation, BindsTheMasterAndWritesTheContextBeforeTheBaseFormRuns)
{
    EXPECT_EQ(seen, (QStringList{"ZNmYelvo", "3", "dtsFrm", "DBQbe1"}));
    EXPECT_EQ(form->ui.PageControl2->ActivePage(), form->ui.TabSheet1);
    EXPECT_EQ(form->detalle.cboTiposAdmFac->Items(), (QStringList{QStringLiteral("NS: Nomina + Seguridad Social"),
                                                          QStringLiteral("NP: Nomina + Seguridad Social + Prestaciones")}));
    EXPECT_EQ(form->detalle.cboTiposAdmFac->ItemIndex(), -1);
    EXPECT_EQ(form->NomProgr(), u"ZNmYelvo");
    EXPECT_EQ(form->CodiUsua(), gStCodiUsua);
    EXPECT_FALSE(form->OnClose) << "the base form's close handler is removed";
    EXPECT_EQ(form->Caption(), QStringLiteral("GESTION ADMON. DE REC. HUMANOS - Nómina - Parámetros de Facturación"));
    // A company change hands the data module to the base form's report list.
    EXPECT_EQ(form->RptPreview(), QList<TComponent*>{dtm});
    // The user code is read from the global on each call and not copied at creation, so a later
    // change of the global shows through the form.
    gStCodiUsua.clear();
    EXPECT_EQ(form->CodiUsua(), QString());
}

OV_FORM_BACKENDS(FrameCreation);

TEST_P(Frame, TheInheritedComponentsStandAsThisScreenSetsThem)
{
    form->show();
    form->CambiarTamano(746, 569);
    // The order matters: showing the record area for `ScBFrm` is not undone, so `DBGFrm` has to be
    // measured in an earlier row. The widths hold for a form of 746 by 569 only.
    const struct {
        QWidget* widget;
        const char* name;
        int width;
    } widths[] = {
        {form->maestro.PnlFrmPrncpal, "PnlFrmPrncpal", 746}, {form->maestro.Panel2, "Panel2", 744},
        {form->maestro.PnlGrdFrm, "PnlGrdFrm", 740},         {form->maestro.DBGFrm, "DBGFrm", 728},
        {form->maestro.ScBFrm, "ScBFrm", 728},               {form->maestro.pnlAuditor, "pnlAuditor", 740},
        {form->maestro.PnlStatus, "PnlStatus", 740},         {form->maestro.GridPanel1, "GridPanel1", 746},
        {form->maestro.PnlMenu, "PnlMenu", 559},
    };
    for (const auto& w : widths) {
        // The grid and the record area share one place; each is measured when shown.
        if (w.widget == form->maestro.ScBFrm) form->MostrarRegistro();
        EXPECT_EQ(w.widget->width(), w.width) << w.name;
    }
    EXPECT_EQ(form->maestro.PnlZorvan->x(), 560);
    EXPECT_EQ(form->maestro.ImgZorvan->height(), 61);
    EXPECT_EQ(form->maestro.dbrgAuditor->x(), 432);
    EXPECT_EQ(form->maestro.DBEUsuario->MaxLength(), 0);
    EXPECT_TRUE(form->maestro.DBQbe1->SQLUpperCase());
    EXPECT_EQ(form->maestro.DBQbe1->ExcluirCampos(), StringList{"ADJ_GUID"});
    EXPECT_EQ(form->maestro.NotasZorvan->TituloForma(), QStringLiteral("Parámetros de Facturación"));
    EXPECT_EQ(form->maestro.NotasZorvan->Forma(), u"FrmNmYelvo");
    EXPECT_TRUE(form->maestro.ZNvgdrFrm->Hints().isEmpty());
    for (const char* column : {"COD_EMPR", "INI_EMPR", "NOM_EMPR", "BMP_REPO", "NIT_EMPR", "PAI_EMPR"})
        EXPECT_EQ(form->CdsGnEmpre->FieldByName(QString::fromLatin1(column))->Origin(), QString::fromLatin1(column));
    // These two datasets are looked up by name because they are components the form owns. They
    // must be wired to their provider and server, yet stay closed after creation.
    for (auto [name, provider] : {std::pair{"qryError", "DtsPError"}, std::pair{"QryGnUempr", "DtsPGnUempr"}}) {
        auto* ds = dynamic_cast<SClientDataSet*>(form->FindComponent(QString::fromLatin1(name)));
        ASSERT_TRUE(ds) << name;
        EXPECT_EQ(ds->ProviderName(), QString::fromLatin1(provider));
        EXPECT_EQ(ds->RemoteServer(), form->DCOMCnction);
        EXPECT_EQ(ds->Company(), 0);
        EXPECT_FALSE(ds->SAuditFields());
        EXPECT_FALSE(ds->Active());
    }
    EXPECT_TRUE(dynamic_cast<TZInfoAyuda*>(form->FindComponent(QStringLiteral("ZInfoAyuda1"))));
}

TEST_P(Frame, OnEveryResizeTheGridAreaTakesWhatTheFrameLeaves)
{
    form->show();
    // The sizes grow and then shrink below the first. A height that was only ever enlarged, or
    // adjusted from its previous value, would fail at the third size; it has to be worked out
    // again from the frame: its height less the audit panel, the status panel and 100.
    for (const QSize size : {QSize(746, 569), QSize(1024, 700), QSize(800, 420)}) {
        form->CambiarTamano(size.width(), size.height());
        EXPECT_EQ(form->maestro.PnlGrdFrm->height(), form->maestro.PnlFrmPrncpal->height() -
                                                         form->maestro.pnlAuditor->height() -
                                                         form->maestro.PnlStatus->height() - 100);
    }
}

TEST_P(Frame, TheBrowseGridHasTheClientsColumnsTitledByTheirFields)
{
    const TDBGridColumns& columns = form->maestro.DBGFrm->Columns();
    // The count is asserted first because the positions below index into the columns directly, up
    // to the last one.
    ASSERT_EQ(columns.Count(), 132);
    // Columns counted from 1, as a user counts them.
    const std::pair<int, const char*> spots[] = {
        {1, "COD_CLIE"},          {17, "TIP_ADMI"},          {18, "POR_ADM1"},          {35, "DtfNmbProtAdmin4"},
        {37, "DtfNmbConcAdmin4"}, {40, "DtfNmbProtAdmin5"},  {42, "DtfNmbConcAdmin5"},  {43, "VAL_ADMI"},
        {58, "LIQ_IIVA"},         {89, "DtfNmbCOD_RETE"},    {90, "POR_SENA"},          {125, "DtfNmbCOD_OTRO"},
        {126, "DtfNmbCOD_RICA"},  {127, "TIP_ADMF"},         {132, "SUC_MAGR"},
    };
    for (auto [position, field] : spots) EXPECT_EQ(columns[position - 1]->FieldName(), field) << position;
    // With 132 columns and no name met twice, the grid shows 132 different fields.
    QSet<QString> seen;
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn* c = columns[i];
        // Stops the test here, since the title check on the next line goes through the field.
        ASSERT_TRUE(c->Field()) << c->FieldName().toStdString();
        EXPECT_EQ(c->Title(), c->Field()->DisplayLabel()) << c->FieldName().toStdString();
        EXPECT_TRUE(c->Visible());
        EXPECT_FALSE(seen.contains(c->FieldName())) << c->FieldName().toStdString();
        seen.insert(c->FieldName());
    }
}

// The client's name is as wide as the 40-character catalogue names, so the
// first screen shows the client's code, name and NIT whole beside more columns.
TEST_P(Frame, TheClientsNameIsAsWideAsTheCatalogueNamesAndTheFirstScreenShowsTheClient)
{
    form->show();
    form->CambiarTamano(746, 569);
    form->MostrarGrilla();
    TDBGrid* grid = form->maestro.DBGFrm;
    const TDBGridColumns& columns = grid->Columns();
    ASSERT_EQ(columns[1]->FieldName(), "NOM_CLIE");
    ASSERT_EQ(columns[19]->FieldName(), "DtfNmbPRO_ADM1");
    // Column 1 is the client's name and column 19 a catalogue name, counting from 0. Equal widths
    // mean that neither is cut shorter than the other.
    EXPECT_EQ(grid->columnWidth(1), grid->columnWidth(19));
    // Counts columns from the left until one has its right edge beyond the visible area. At least
    // 4 means columns 0 to 3 are whole: code, name, NIT and one more.
    int whole = 0;
    while (grid->columnViewportPosition(whole) + grid->columnWidth(whole) <= grid->viewport()->width()) ++whole;
    EXPECT_GE(whole, 4);
    // The picture is for looking at; no expectation depends on it.
    QDir().mkpath(QStringLiteral(OV_FORM_OUTPUT));
    form->grab().save(QStringLiteral(OV_FORM_OUTPUT "/browse-grid.png"));
}

TEST_P(Frame, EveryPrintButtonAndMenuItemPreviewsTheParametersReportPreparedAfresh)
{
    const std::function<void()> triggers[] = {
        [&] { form->maestro.spbReporte->Click(); },
        [&] { form->maestro.spbPreview->Click(); },
        [&] { form->maestro.Imprimir3->trigger(); },
        [&] { form->maestro.Imprimir1->trigger(); },
    };
    // -1 until the first preview has given a page count; the other three triggers are compared
    // with the one before.
    int pages = -1;
    for (const auto& trigger : triggers) {
        bool shown = false;
        // The handler has to be registered before the trigger, because the preview is modal: it is
        // inspected and closed from inside, and only then does the trigger return.
        TForm::WhenNextModalShows([&](TForm& preview) {
            // Another modal form, such as a message, would also arrive here, so the type is
            // checked before it counts as a preview.
            shown = dynamic_cast<TReportPreview*>(&preview) != nullptr;
            const int count = dtm->frxRptNmYelvo2->PreparedPages().PageCount();
            EXPECT_GT(count, 0);
            // The same pages each time: the last preparation is discarded.
            if (pages >= 0) EXPECT_EQ(count, pages);
            pages = count;
            preview.Close();
        });
        trigger();
        EXPECT_TRUE(shown);
    }
    // The form's buttons prepare `frxRptNmYelvo2`; the other report must be left untouched by all
    // four triggers.
    EXPECT_TRUE(dtm->frxRptNmYelvo->PreparedPages().IsEmpty());
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
}

OV_FORM_BACKENDS(Frame);

}  // namespace

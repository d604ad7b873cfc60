// The form's code lookups run through the lookup dialog, driven as a user
// drives it: the query each button writes, the detail lines' code checks
// skipped exactly while a shared lookup runs, and the chosen row written into
// the button's fields, from the buttons and from the detail grid.
#include "DetailFixture.h"

#include <QRadioButton>

#include <functional>

namespace {

using CodeLookups = DetailTest;

// The queries are compared line by line, blanks included, so the leading space of the WHERE in
// kPrototipos is part of what is expected.
const StringList kConceptos{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE", "WHERE COD_EMPR = 12"};
const StringList kPrototipos{"SELECT COD_PROT, NOM_PROT FROM NM_TPROT", " WHERE COD_EMPR = 12"};
const StringList kCentros{"SELECT COD_CCOS, NOM_CCOS FROM GN_CCOST", "WHERE COD_EMPR = 12"};

// Each button is clicked with the dialog left by BitBtn2, and its query, caption and effect on
// gBoLupa are compared with the table. The flag has to be set while a shared lookup is open, clear
// during the others, and clear again after both kinds.
TEST_P(CodeLookups, EveryButtonWritesItsQueryWithTheCompanyAsDigitsAndSkipsChecksOnlyForSharedLookups)
{
    Show(0, 1);  // provision mode, for the provision button
    // The fixture works in company 1; another number with two digits shows that the query takes
    // the company from the tag when the button is clicked.
    app->SetTag(12);
    const struct {
        TZPField* button;
        StringList sql;
        bool shared;
    } cases[] = {
        {form->detalle.ZPFldCOD_CONC, kConceptos, true},
        {form->detalle.ZPFldCOD_DOTA, kConceptos, true},
        {form->ui.ZPFldCOD_SENA, kConceptos, true},
        {form->ui.ZPFldCOD_ICBF, kConceptos, true},
        {form->ui.ZPFldCOD_CAJA, kConceptos, true},
        {form->ui.ZPFldCOD_SALU, kConceptos, true},
        {form->ui.ZPFldCOD_PENS, kConceptos, true},
        {form->ui.ZPFldCOD_ADPR, kConceptos, true},
        {form->ui.ZPFldCOD_CESA, kConceptos, true},
        {form->ui.ZPFldCOD_INTE, kConceptos, true},
        {form->ui.ZPFldCOD_PRIM, kConceptos, true},
        {form->ui.ZPFldCOD_VACA, kConceptos, true},
        {form->ui.ZPFldCOD_SECO, kConceptos, true},
        {form->ui.ZPFldCOD_OTRO, kConceptos, true},
        {form->detalle.ZPFldCOD_PROT, kPrototipos, true},
        {form->ui.ZPFldPRO_LIQU, kPrototipos, true},
        {form->detalle.ZPFldCOD_PROV,
         {"SELECT COD_PROV, NOM_PROV FROM NM_BEPRO", " WHERE COD_EMPR = 12", "   AND IND_PROV IN ('P','A')"},
         true},
        {form->ui.ZPFldCOD_CCOS, kCentros, false},
        {form->ui.ZPFldCOD_GFAC_CCOS, kCentros, false},
        {form->ui.ZPFldCOD_GFAC_NIVE,
         {"SELECT NUM_NIVE, NOM_NIVE FROM GN_NIVEL", "WHERE COD_EMPR = 12", "  AND IDE_ARBO = 'BI'",
          "  AND COD_NIVE = 0"},
         false},
        {form->ui.ZPFNmFafor, {"SELECT COD_FORM, NOM_FORM", "FROM NM_FAFOR", "WHERE COD_EMPR =12"}, false},
        {form->ui.ZPField1,
         {"SELECT RMT_FANU, NUM_PREF, NUM_INIC, NUM_FINA, NUM_ACTU FROM NM_FANUM WHERE COD_EMPR = 12"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->Name().toStdString());
        // The hint shown is the one the lookup-button table gives.
        EXPECT_EQ(c.button->toolTip(), c.button == form->ui.ZPFNmFafor ? "Lupa de Ayuda Formatos Factura" : "Lupa");
        // Starts as the opposite of what is expected, so a dialog that never opens fails the case.
        // For a shared lookup it starts false, and only the callback reading gBoLupa inside the
        // dialog can make it true.
        bool checksSkipped = !c.shared;
        QString caption;
        WhenNextDialogShows<TCaptura>([&](TCaptura& d) {
            checksSkipped = dtm->gBoLupa;
            caption = d.Caption();
            d.ui.BitBtn2->Click();
        });
        // The dialog opens and closes within this call, so the callback must be registered before
        // it, and the locals it captures by reference are still alive when it runs.
        c.button->Click();
        EXPECT_EQ(c.button->SQL(), c.sql);
        EXPECT_EQ(checksSkipped, c.shared);
        EXPECT_EQ(caption, c.button->Titulo());
        EXPECT_FALSE(dtm->gBoLupa);
        EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    }
    app->SetTag(1);
    EXPECT_EQ(form->ui.ZPFNmFafor->Hint(), "Lupa de Ayuda Formatos Factura");
    EXPECT_EQ(form->ui.ZPFNmFafor->Titulos(), (StringList{"Código", "Nombre Formato"}));
    EXPECT_TRUE(form->ui.ZPFNmFafor->AssignSQL);
    EXPECT_EQ(form->ui.ZPField1->Titulos().Count(), 5);
}

TEST_P(CodeLookups, TheChecksComeBackWhenALookupFailsAndASenderThatIsNoLookupButtonIsRefused)
{
    form->detalle.ZPFldCOD_CONC->SetDataSet(nullptr);  // a lookup with no server to ask
    // The handler is called directly so that the exception reaches the test. The flag must be
    // cleared on this path too, or the detail lines' code checks would stay skipped after one
    // failed lookup.
    EXPECT_ANY_THROW(form->LupaConcepto(form->detalle.ZPFldCOD_CONC));
    EXPECT_FALSE(dtm->gBoLupa);
    form->detalle.ZPFldCOD_CONC->SetDataSet(Lines());

    using Handler = void (TFrmNmYelvo::*)(TComponent*);
    // The tab control is a valid component but no lookup button, so each handler's cast must
    // throw, and gBoLupa must be clear afterwards.
    for (Handler h : {&TFrmNmYelvo::ZPFldCOD_CONCClick, &TFrmNmYelvo::ZPFldCOD_PROTClick,
                      &TFrmNmYelvo::ZPFldCOD_PROVClick, &TFrmNmYelvo::ZPField1Click}) {
        EXPECT_THROW(std::invoke(h, form, form->detalle.TabControlDetalle), EInvalidCast);
        EXPECT_FALSE(dtm->gBoLupa);
    }
    EXPECT_TRUE(form->ui.ZPField1->SQL().Count() == 0);
}

// For each case the ellipsis is pressed twice, first while browsing, when no query may be written,
// then in edit, when the picked code and its name must arrive in the line.
TEST_P(CodeLookups, TheGridsEllipsisPicksTheCodeOfTheLinesCatalogueOnlyWhileTheLineIsEdited)
{
    // The grid column decides the field, and the tab with the process decides the catalogue. In
    // the third case, tab 0 with process 1 is the provision mode, so column 1 offers the 7
    // provisions instead of the 11 prototypes, yet the code 10 still goes into COD_PROT.
    // nameColumn is the entry of the dialog's field combo to search by: 1 for the name, 0 for the
    // code, as with "14".
    const struct {
        int tab, process, column;
        const char* field;
        int nameColumn;
        const char* typed;
        int rows, code;
        const char* name;
    } cases[] = {
        {0, 0, 3, "COD_CONC", 1, "CES", 37, 501, "CESANTÍAS"},
        {0, 0, 1, "COD_PROT", 1, "CESANT", 11, 6, "CESANTÍAS ANUALES"},
        {0, 1, 1, "COD_PROT", 1, "aporte patronal a s", 7, 10, "APORTE PATRONAL A SALUD"},
        {2, 0, 1, "COD_PROT", 0, "14", 11, 14, "FACTURACIÓN DE GASTOS FINANCIEROS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Show(c.tab, c.process);
        Grid()->SetSelectedIndex(c.column);
        // All three queries are emptied so that a sum of zero after the press proves that none of
        // the buttons wrote one.
        form->detalle.ZPFldCOD_CONC->SQL().Clear();
        form->detalle.ZPFldCOD_PROT->SQL().Clear();
        form->detalle.ZPFldCOD_PROV->SQL().Clear();
        Grid()->EditButtonClick();  // browsing: no lookup
        EXPECT_EQ(form->detalle.ZPFldCOD_CONC->SQL().Count() + form->detalle.ZPFldCOD_PROT->SQL().Count() +
                      form->detalle.ZPFldCOD_PROV->SQL().Count(),
                  0);

        Lines()->Edit();
        int rows = 0;
        bool checksSkipped = false;
        WhenNextDialogShows<TCaptura>([&](TCaptura& d) {
            // Counted before anything is typed, so it is the number of rows the dialog opened
            // with.
            rows = d.CdsTmp->RecordCount();
            d.ui.CmbCampos->SetItemIndex(c.nameColumn);
            QTest::keyClicks(d.ui.edtBusqueda, QString::fromUtf8(c.typed));
            checksSkipped = dtm->gBoLupa;
            d.ui.BitBtnAceptar->Click();
        });
        Grid()->EditButtonClick();
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(checksSkipped);
        EXPECT_FALSE(dtm->gBoLupa);
        EXPECT_EQ(Line(c.field)->AsInteger(), c.code);
        // Only the concept has a name field of its own here; prototypes and provisions share
        // DtfNomProt, as they share COD_PROT.
        const char* nameField = QLatin1String(c.field) == u"COD_CONC" ? "DtfNomConc" : "DtfNomProt";
        EXPECT_EQ(Trim(Line(nameField)->AsString()), QString::fromUtf8(c.name));
        EXPECT_EQ(Lines()->State(), TDataSetState::Edit);
        // A line left in edit would be posted by the tab or process choice of the next case, so
        // the pick is dropped here.
        Lines()->Cancel();
    }
}

TEST_P(CodeLookups, TheClientsCostCentreNamesTheClientAndBothGenerationButtonsFillTheGenerationCode)
{
    Master()->Append();
    WhenNextDialogShows<TCaptura>([](TCaptura& d) {
        QTest::keyClicks(d.ui.edtBusqueda, "102");
        d.ui.BitBtnAceptar->Click();
    });
    form->ui.ZPFldCOD_CCOS->Click();
    EXPECT_EQ(Field("COD_CLIE")->AsInteger(), 102);
    EXPECT_EQ(Trim(Field("NOM_CLIE")->AsString()), "DISTRIBUIDORA AGRÍCOLA DEL PACÍFICO LTDA.");

    // Both buttons write COD_GFAC, so the second pick has to replace 103 with 1; a button that did
    // nothing would leave 103 and fail.
    const struct {
        TZPField* button;
        const char* typed;
        int code;
    } generation[] = {{form->ui.ZPFldCOD_GFAC_CCOS, "103", 103}, {form->ui.ZPFldCOD_GFAC_NIVE, "1", 1}};
    for (const auto& g : generation) {
        WhenNextDialogShows<TCaptura>([&](TCaptura& d) {
            QTest::keyClicks(d.ui.edtBusqueda, g.typed);
            d.ui.BitBtnAceptar->Click();
        });
        g.button->Click();
        EXPECT_EQ(Field("COD_GFAC")->AsInteger(), g.code);
    }
    Master()->Cancel();
}

// What a pick or a change of the invoice type does to a code is shown at once
// in the name beside it, not only after the next move.
TEST_P(CodeLookups, TheNameBesideACodeFollowsAPickAndAClearedCode)
{
    GoTo(101);
    form->ui.PageControl2->SetActivePage(form->ui.TabSheet1);
    Master()->Edit();
    WhenNextDialogShows<TCaptura>([](TCaptura& d) {
        QTest::keyClicks(d.ui.edtBusqueda, "6");
        d.ui.BitBtnAceptar->Click();
    });
    form->ui.ZPFldPRO_LIQU->Click();
    // The text is read from the edit beside the code while the master is still in edit, so the
    // name must follow the pick without a post or a move.
    EXPECT_EQ(Trim(form->ui.DBEdtDtfNmbPRO_LIQU->Text()), "CESANTÍAS ANUALES");

    // The name must be filled beforehand, otherwise finding it empty after the click would prove
    // nothing.
    ASSERT_FALSE(Trim(form->ui.DBEdtDtfNmbCOD_GFAC->Text()).isEmpty());
    // The level view, chosen as the user does, clears the cost centre.
    QTest::mouseClick(form->ui.DBRGTIP_GFAC->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
    EXPECT_TRUE(Field("COD_GFAC")->IsNull());
    EXPECT_EQ(Trim(form->ui.DBEdtDtfNmbCOD_GFAC->Text()), "");
    Master()->Cancel();
}

// Value-parameterised tests run only once they are instantiated; this line gives every test above
// one run on SQLite and one on PostgreSQL.
OV_DETAIL_BACKENDS(CodeLookups);

}  // namespace

// The base form as a working maintenance screen on the demo clients (SQLite):
// it opens on the user's company, inserts, edits and deletes through its
// navigator with every change on the server at once, keeps what the user typed
// when the server refuses, and switches company.
#include "TestForm.h"
#include "rtl/Text.h"
#include "suite/SuiteMessages.h"
#include "suite/ZNDBQbe.h"

#include <QAction>
#include <QTest>

namespace {

using BaseForm = BaseFormTest;

// Completes the "SELECT COUNT(*) FROM " that Count puts in front, and ends in a condition so that
// a test can append more with AND.
const QString kCompanyOne = QStringLiteral("NM_YELVO WHERE COD_EMPR = 1");

// Checks the state left by creation alone: no button is pressed, so whatever is open, selected or
// captioned here comes from FormCreate and the company change it sets off.
TEST_P(BaseForm, OpensOnTheRowsOfTheUsersCompany)
{
    Create();
    // The fixture set "admin"; creation turns it into the upper-case code that the row stamps use.
    EXPECT_EQ(gStCodiUsua, QStringLiteral("ADMIN"));
    EXPECT_EQ(form->maestro.cmbEmpresa->Items(),
              (QStringList{QStringLiteral("1 - SERVICIOS TEMPORALES DEL VALLE S.A.S."),
                           QStringLiteral("2 - GESTIÓN HUMANA ANDINA LTDA.")}));
    EXPECT_EQ(form->maestro.cmbEmpresa->ItemIndex(), 0);
    EXPECT_EQ(Application->Tag(), 1);
    EXPECT_EQ(form->CdsGnEmpre->FieldByName(QStringLiteral("COD_EMPR"))->AsInteger(), 1);
    // The company goes into the master's query as a number, after its own text.
    EXPECT_EQ(LastText(QStringLiteral("DtsPNmYelvo")), kMasterText + QStringLiteral(" WHERE COD_EMPR = 1\r\n"));
    const int rows = Count(kCompanyOne);
    // Without this guard an empty table would let the count comparisons below pass with 0 on both
    // sides.
    ASSERT_GT(rows, 0);
    EXPECT_EQ(form->QryMaestro->RecordCount(), rows);
    EXPECT_TRUE(form->GrillaVisible());
    EXPECT_TRUE(form->maestro.ScBFrm->isHidden());
    // Sections count from 0 in the order of the query: COD_EMPR is 0, COD_CLIE is 1 and NOM_CLIE
    // is 2.
    EXPECT_EQ(form->maestro.DBGFrm->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("NOM_CLIE"));
    EXPECT_EQ(form->maestro.LblEstado->Caption(), QStringLiteral("Estado: Consulta"));
    EXPECT_EQ(form->maestro.LblRegistros->Caption(), QStringLiteral("Registros: %1").arg(rows));
    // The audit panel shows who changed the current row, and how.
    EXPECT_FALSE(Trim(form->maestro.DBEUsuario->Text()).isEmpty());
    EXPECT_EQ(form->maestro.DBEUsuario->Text(), form->Field("ACT_USUA")->DisplayText());
    EXPECT_EQ(form->maestro.DBEHora->Text(), form->Field("ACT_HORA")->DisplayText());
    EXPECT_EQ(form->maestro.dbrgAuditor->Value(), Trim(form->Field("ACT_ESTA")->AsString()));
    // Creation has to run the company change exactly once; a second run would mean that the master
    // was opened twice or the handler bound twice.
    EXPECT_EQ(form->empresas, 1);
    EXPECT_EQ(form->RptPreview(), (QList<TComponent*>{form->QryMaestro}));
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
}

TEST_P(BaseForm, AUserSeesOnlyTheCompaniesHeMayWorkIn)
{
    gStParUsu = QStringLiteral("mgomez");
    // Starts from a company this user may not work in. Creation has to move the Tag from 2 to 1,
    // the only code in his list, before the master is opened.
    app->SetTag(2);
    Create();
    EXPECT_EQ(gStCodiUsua, QStringLiteral("MGOMEZ"));
    EXPECT_EQ(form->CodigosEmpresa(), QList<int>{1});
    EXPECT_EQ(Application->Tag(), 1);
    EXPECT_EQ(form->QryMaestro->RecordCount(), Count(kCompanyOne));
}

TEST_P(BaseForm, AUserWithoutCompaniesIsToldSoAndNothingOpens)
{
    gStParUsu = QStringLiteral("nadie");
    Create();
    // Comparing the whole list proves that this is the only message, with no further error from
    // trying to open the master without a company.
    EXPECT_EQ(messages_.shown, QStringList{SuiteMessages::UserWithoutCompanies("NADIE")});
    EXPECT_FALSE(form->QryMaestro->Active());
    EXPECT_EQ(form->maestro.cmbEmpresa->ItemCount(), 0);
}

TEST_P(BaseForm, EveryInheritedComponentIsFoundUnderItsName)
{
    Create();
    const char* const names[] = {
        "PnlFrmPrncpal", "Panel2",     "PnlGrdFrm",   "DBGFrm",         "ScBFrm",      "pnlAuditor",  "dbrgAuditor",
        "DBEUsuario",    "PnlStatus",  "GridPanel1",  "PnlZorvan",      "ImgZorvan",   "PnlMenu",     "spbReporte",
        "spbPreview",    "DBQbe1",     "NotasZorvan", "ZNvgdrFrm",      "MMnFrm",      "Archivo1",    "Imprimir3",
        "Imprimir1",     "dtsFrm",     "CdsGnEmpre",  "DCOMCnction",    "PnlFiltQbe",  "ToolBar1",    "TBtnFiltro",
        "Exportar",      "PpMGrilla",  "ColorGrilla", "ZDtstLgFrm",     "DtsGnEmpre",  "CdsTemporal", "CdsGnUempr",
        "ApplicationEvents", "PpFiltro", "CdsTmpExpExcel", "cmbEmpresa",
    };
    // Looks the components up by text, as named references do, so a renamed or unnamed one fails
    // here with its name in the output.
    for (const char* name : names) EXPECT_TRUE(form->FindComponent(QString::fromLatin1(name))) << name;
    // Only the company code identifies a company's row.
    for (const char* field : {"COD_EMPR", "INI_EMPR", "NOM_EMPR", "BMP_REPO", "NIT_EMPR", "PAI_EMPR"}) {
        const TField* f = form->CdsGnEmpre->FindField(QString::fromLatin1(field));
        // Stops the test on a missing field, since the next line would dereference a null pointer.
        ASSERT_TRUE(f) << field;
        // The bar binds tighter than the conditional, so COD_EMPR is expected to have the default
        // flags plus InKey and the other fields the defaults alone.
        EXPECT_EQ(f->ProviderFlags(), f->FieldName() == u"COD_EMPR" ? kDefaultProviderFlags | ProviderFlag::InKey
                                                                     : kDefaultProviderFlags)
            << field;
    }
}

// Follows one row through an insert and two edits, reading the database after each save to prove
// that nothing waits in the client for a later apply.
TEST_P(BaseForm, InsertAndEditArePostedToTheServerAtOnce)
{
    Create();
    Click(TNavigateBtn::nbInsert);
    EXPECT_EQ(State(), TDataSetState::Insert);
    EXPECT_FALSE(form->maestro.ScBFrm->isHidden());
    EXPECT_EQ(form->maestro.LblEstado->Caption(), QStringLiteral("Estado: Insertando"));
    // The company is not typed: OnNewRecord fills COD_EMPR from the Tag. The code 901 must be free
    // in the demo data for company 1.
    form->Field("COD_CLIE")->SetAsInteger(901);
    form->Field("NOM_CLIE")->SetAsString(QStringLiteral("CLIENTE NUEVO"));
    Click(TNavigateBtn::nbPost);
    // A refused save would leave the dataset in Insert, so this stops early and prints the
    // server's message instead of failing on each later check.
    ASSERT_EQ(State(), TDataSetState::Browse) << messages_.shown.join(u'\n').toStdString();
    // Zero pending changes means that the post also applied the row and merged it into the
    // client's data.
    EXPECT_EQ(form->QryMaestro->ChangeCount(), 0);
    EXPECT_EQ(form->ownAfterPost, 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT NOM_CLIE, ACT_USUA, ACT_ESTA FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE = 901")),
              (QList<QStringList>{{"CLIENTE NUEVO", "ADMIN", "A"}}));

    // The same row edited twice: the second save compares with what the first stored.
    for (const char* name : {"PRIMER CAMBIO", "SEGUNDO CAMBIO"}) {
        // In the second round the original value sent must be PRIMER CAMBIO. If the client still
        // held CLIENTE NUEVO, the save would be refused as another user's change.
        Click(TNavigateBtn::nbEdit);
        form->Field("NOM_CLIE")->SetAsString(QString::fromLatin1(name));
        Click(TNavigateBtn::nbPost);
        EXPECT_EQ(StoredName(1, 901), QString::fromLatin1(name));
    }
    // The insert stored "A"; AfterEdit has since replaced it with "M".
    EXPECT_EQ(Rows(QStringLiteral("SELECT ACT_ESTA FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE = 901"))[0][0], "M");
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
}

// Plays two users on one row. The form has read it, a direct update changes it behind the form's
// back, and the form's own save then carries an outdated original value.
TEST_P(BaseForm, AConflictingEditIsShownAndTheUsersValuesStayInEdit)
{
    Create();
    const int client = form->Field("COD_CLIE")->AsInteger();
    const QString loaded = form->Field("NOM_CLIE")->AsString();
    // Runs after the form has loaded the row, on a separate database object, so the client's copy
    // is now stale and nothing tells it so.
    Run(QStringLiteral("UPDATE NM_YELVO SET NOM_CLIE = 'CAMBIADO POR OTRO' WHERE COD_EMPR = 1 AND COD_CLIE = %1").arg(client));

    Click(TNavigateBtn::nbEdit);
    form->Field("NOM_CLIE")->SetAsString(QStringLiteral("MI CAMBIO"));
    Click(TNavigateBtn::nbPost);
    // Guards the index below as well as the count, since reading element 0 of an empty list is
    // invalid.
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_NE(messages_.shown[0].indexOf(QStringLiteral("fue modificado por otro usuario")), -1)
        << messages_.shown[0].toStdString();
    // The refused post must not end in Browse, or the user would have to type the change again.
    EXPECT_EQ(State(), TDataSetState::Edit);
    EXPECT_EQ(Trim(form->Field("NOM_CLIE")->AsString()), QStringLiteral("MI CAMBIO"));
    EXPECT_EQ(form->Field("COD_CLIE")->AsInteger(), client);
    EXPECT_EQ(StoredName(1, client), QStringLiteral("CAMBIADO POR OTRO"));

    // Cancelling drops the change: the row is as it was read.
    Click(TNavigateBtn::nbCancel);
    EXPECT_EQ(State(), TDataSetState::Browse);
    // Cancelling goes back to the name first loaded, not to the other user's: the form does not
    // read the row again, so database and screen differ here.
    EXPECT_EQ(form->Field("NOM_CLIE")->AsString(), loaded);
    EXPECT_EQ(form->QryMaestro->ChangeCount(), 0);
    EXPECT_EQ(StoredName(1, client), QStringLiteral("CAMBIADO POR OTRO"));
}

// Uses the current row's own code for the new row, so the pair of company and client already
// exists and the server has to refuse it.
TEST_P(BaseForm, ARefusedInsertStaysANewRowWithWhatTheUserTyped)
{
    Create();
    // Both values are taken before the insert, because afterwards the fields belong to the new
    // row.
    const int taken = form->Field("COD_CLIE")->AsInteger();
    const int rows = form->QryMaestro->RecordCount();
    Click(TNavigateBtn::nbInsert);
    form->Field("COD_CLIE")->SetAsInteger(taken);
    form->Field("NOM_CLIE")->SetAsString(QStringLiteral("REPETIDO"));
    Click(TNavigateBtn::nbPost);
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_NE(messages_.shown[0].indexOf(QStringLiteral("Ya existe el registro")), -1) << messages_.shown[0].toStdString();
    EXPECT_EQ(State(), TDataSetState::Insert);
    EXPECT_EQ(form->Field("COD_CLIE")->AsInteger(), taken);
    EXPECT_EQ(Trim(form->Field("NOM_CLIE")->AsString()), QStringLiteral("REPETIDO"));
    // Tells a kept insert from one reopened as an edit: passing through Edit would run AfterEdit
    // and stamp "M".
    EXPECT_EQ(form->Field("ACT_ESTA")->AsString(), QStringLiteral("A"));
    // The row being typed is not counted yet. It adds one only once it is stored, as the last
    // check of this test shows.
    EXPECT_EQ(form->QryMaestro->RecordCount(), rows);

    // Corrected, it is stored.
    form->Field("COD_CLIE")->SetAsInteger(902);
    // Posts the same pending row again with only the code changed; the name typed before the
    // refusal has to reach the database with it.
    Click(TNavigateBtn::nbPost);
    EXPECT_EQ(State(), TDataSetState::Browse);
    EXPECT_EQ(StoredName(1, 902), QStringLiteral("REPETIDO"));
    EXPECT_EQ(form->QryMaestro->RecordCount(), rows + 1);
}

// Deletes one row successfully and then tries one that has changed meanwhile. The recorder answers
// Yes, so both confirmations go through and only the server can stop a delete.
TEST_P(BaseForm, DeleteGoesToTheServerAtOnceAndARefusedOneKeepsTheRow)
{
    Create();
    const int rows = Count(kCompanyOne);
    form->QryMaestro->Last();
    // The key is read now because after the delete the cursor stands on another row.
    const int last = form->Field("COD_CLIE")->AsInteger();
    Click(TNavigateBtn::nbDelete);
    EXPECT_EQ(Count(kCompanyOne), rows - 1);
    EXPECT_TRUE(StoredName(1, last).isEmpty());
    EXPECT_EQ(form->QryMaestro->RecordCount(), rows - 1);

    // Someone else changed the second row since it was read: it is not deleted.
    form->QryMaestro->SetRecNo(2);
    const int client = form->Field("COD_CLIE")->AsInteger();
    Run(QStringLiteral("UPDATE NM_YELVO SET NOM_CLIE = 'CAMBIADO POR OTRO' WHERE COD_EMPR = 1 AND COD_CLIE = %1").arg(client));
    Click(TNavigateBtn::nbDelete);
    // Entry 0 confirms the first delete, entry 1 the second, and entry 2 is the refusal read
    // below.
    ASSERT_EQ(messages_.shown.size(), 3);  // two confirmations, one refusal
    EXPECT_NE(messages_.shown[2].indexOf(QStringLiteral("otro usuario")), -1) << messages_.shown[2].toStdString();
    EXPECT_EQ(form->QryMaestro->RecordCount(), rows - 1);
    // The refused row has to come back in its old place with the cursor on it, not at the end of
    // the data.
    EXPECT_EQ(form->QryMaestro->RecNo(), 2);
    EXPECT_EQ(form->Field("COD_CLIE")->AsInteger(), client);
    // The failed delete must not stay pending, or the next save would send it again.
    EXPECT_EQ(form->QryMaestro->ChangeCount(), 0);
    EXPECT_EQ(StoredName(1, client), QStringLiteral("CAMBIADO POR OTRO"));
}

// Switches company twice: once with nothing pending, and once with an edit that cannot be saved,
// where the switch has to be abandoned as a whole.
TEST_P(BaseForm, ChangingCompanyReopensTheMasterOnThatCompanysRows)
{
    Create();
    PickCompany(1);
    EXPECT_EQ(Application->Tag(), 2);
    EXPECT_EQ(form->CdsGnEmpre->FieldByName(QStringLiteral("COD_EMPR"))->AsInteger(), 2);
    EXPECT_EQ(LastText(QStringLiteral("DtsPNmYelvo")), kMasterText + QStringLiteral(" WHERE COD_EMPR = 2\r\n"));
    const int rows = Count(QStringLiteral("NM_YELVO WHERE COD_EMPR = 2"));
    ASSERT_GT(rows, 0);
    EXPECT_EQ(form->QryMaestro->RecordCount(), rows);
    // Checks each row, since a matching count alone would not show that the rows belong to company
    // 2. The loop leaves the cursor at the end, which is why the test returns to the first row
    // before editing.
    for (form->QryMaestro->First(); !form->QryMaestro->Eof(); form->QryMaestro->Next())
        EXPECT_EQ(form->Field("COD_EMPR")->AsInteger(), 2);
    EXPECT_EQ(form->empresas, 2);

    // A pending change that the server refuses keeps the company and the change.
    form->QryMaestro->First();
    const int client = form->Field("COD_CLIE")->AsInteger();
    Run(QStringLiteral("UPDATE NM_YELVO SET NOM_CLIE = 'CAMBIADO POR OTRO' WHERE COD_EMPR = 2 AND COD_CLIE = %1").arg(client));
    Click(TNavigateBtn::nbEdit);
    form->Field("NOM_CLIE")->SetAsString(QStringLiteral("MI CAMBIO"));
    // Choosing another company first tries to save the open edit. The direct update above makes
    // that save fail, so company 1 must not be opened.
    PickCompany(0);
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_EQ(Application->Tag(), 2);
    // PickCompany had already moved the selector to 0, so the form has to put it back to 1 to
    // agree with the Tag.
    EXPECT_EQ(form->maestro.cmbEmpresa->ItemIndex(), 1);
    EXPECT_EQ(State(), TDataSetState::Edit);
    EXPECT_EQ(Trim(form->Field("NOM_CLIE")->AsString()), QStringLiteral("MI CAMBIO"));
}

// Traces typed criteria into the query sent to the server, then removes them again, with the
// company condition in place throughout.
TEST_P(BaseForm, QueryByExampleNarrowsTheCompanysRowsAndTheFilterButtonWidensThemAgain)
{
    Create();
    // This is what wraps the text column in UPPER and raises the typed pattern, so that "co*"
    // becomes LIKE 'CO%'.
    form->maestro.DBQbe1->SetSQLUpperCase(true);
    // Starts as true so that the test also fails if the dialog never shows. The lambda may hold it
    // by reference because the modal dialog ends before Click returns.
    bool companyOffered = true;
    TForm::WhenNextModalShows([&](TForm& dialog) {
        companyOffered = dynamic_cast<TQbeDialog&>(dialog).Entry(QStringLiteral("COD_EMPR")) != nullptr;
        dynamic_cast<TQbeDialog&>(dialog).Entry(QStringLiteral("NOM_CLIE"))->SetText(QStringLiteral("co*"));
        dynamic_cast<TQbeDialog&>(dialog).Entry(QStringLiteral("COD_CLIE"))->SetText(QStringLiteral("<= 110"));
        dynamic_cast<TQbeDialog&>(dialog).BtnAceptar()->Click();
    });
    form->maestro.DBQbe1->Click();
    // The company is not the user's to query; its condition stays first.
    EXPECT_FALSE(companyOffered);
    // The conditions follow the order of the fields, not of typing: the name was entered first,
    // yet COD_CLIE comes before it.
    EXPECT_EQ(LastText(QStringLiteral("DtsPNmYelvo")),
              kMasterText + QStringLiteral(" WHERE COD_EMPR = 1 AND COD_CLIE <= 110 AND UPPER(RTRIM(NOM_CLIE)) LIKE "
                                           "'CO%' ESCAPE '\\'\r\n"));
    const int narrowed = Count(kCompanyOne + QStringLiteral(" AND COD_CLIE <= 110 AND NOM_CLIE LIKE 'CO%'"));
    EXPECT_GT(narrowed, 0);
    EXPECT_EQ(form->QryMaestro->RecordCount(), narrowed);
    EXPECT_TRUE(form->maestro.TBtnFiltro->isEnabled());
    form->maestro.TBtnFiltro->Click();
    EXPECT_EQ(LastText(QStringLiteral("DtsPNmYelvo")), kMasterText + QStringLiteral(" WHERE COD_EMPR = 1\r\n"));
    EXPECT_EQ(form->QryMaestro->RecordCount(), Count(kCompanyOne));
    // With no criteria left there is nothing to remove, so the button goes back to disabled.
    EXPECT_FALSE(form->maestro.TBtnFiltro->isEnabled());
}

TEST_P(BaseForm, GridAndRecordAreaShareOnePlaceAndTheFormulaOfTheResizeFits)
{
    Create();
    // Taken while the grid is visible; the record area has to appear in exactly this rectangle.
    const QRect grid = form->maestro.DBGFrm->geometry();
    // Sent to the viewport because a Qt scroll area receives its mouse events there, not on the
    // outer widget.
    QTest::mouseDClick(form->maestro.DBGFrm->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
    EXPECT_FALSE(form->maestro.ScBFrm->isHidden());
    EXPECT_TRUE(form->maestro.DBGFrm->isHidden());
    EXPECT_EQ(form->maestro.ScBFrm->geometry(), grid);
    form->maestro.spbVista->Click();
    EXPECT_TRUE(form->GrillaVisible());

    for (const QSize size : {QSize(746, 569), QSize(1024, 700), QSize(800, 420)}) {
        form->CambiarTamano(size.width(), size.height());
        // The grid's panel takes what the audit and status panels leave, less a fixed 100. At a
        // height of 569 that is 469 minus those two heights, and at 420 it is 320 minus them.
        EXPECT_EQ(form->maestro.PnlGrdFrm->height(), form->maestro.PnlFrmPrncpal->height() -
                                                         form->maestro.pnlAuditor->height() -
                                                         form->maestro.PnlStatus->height() - 100);
        EXPECT_EQ(form->maestro.PnlFrmPrncpal->height(), size.height());
    }
}

TEST_P(BaseForm, ThePrintButtonsAndMenuItemsRaiseTheirClickEvents)
{
    Create();
    form->maestro.spbReporte->Click();
    form->maestro.spbPreview->Click();
    form->maestro.Imprimir3->trigger();
    form->maestro.Imprimir1->trigger();
    // One for each control: 3 would mean that a handler name was not bound, 5 that one was bound
    // twice.
    EXPECT_EQ(form->reportes, 4);
}

// Goes through the three answers in turn: Cancel keeps the form open and the edit alive, Yes saves
// and lets it close, No drops the edit and lets it close.
TEST_P(BaseForm, ClosingWithUnsavedChangesAsksFirst)
{
    Create();
    const int client = form->Field("COD_CLIE")->AsInteger();
    Click(TNavigateBtn::nbEdit);
    form->Field("NOM_CLIE")->SetAsString(QStringLiteral("SIN GUARDAR"));
    // The answer has to be set before CloseQuery, which asks and gets its reply within the call.
    messages_.answer = MessageService::Cancel;
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_EQ(State(), TDataSetState::Edit);
    messages_.answer = MessageService::Yes;
    EXPECT_TRUE(form->CloseQuery());
    // The edit survived the earlier Cancel, so the same typed name is what Yes stores.
    EXPECT_EQ(StoredName(1, client), QStringLiteral("SIN GUARDAR"));

    Click(TNavigateBtn::nbEdit);
    form->Field("NOM_CLIE")->SetAsString(QStringLiteral("DESCARTADO"));
    messages_.answer = MessageService::No;
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_EQ(State(), TDataSetState::Browse);
    EXPECT_EQ(StoredName(1, client), QStringLiteral("SIN GUARDAR"));
    // One question for each CloseQuery and nothing more, so the save itself raised no message.
    EXPECT_EQ(messages_.shown.size(), 3);
}

// A parameterised test runs only when instantiated; a further backend would be added to these
// values.
INSTANTIATE_TEST_SUITE_P(Db, BaseForm, testing::Values(Backend::SQLite), BackendName);

}  // namespace

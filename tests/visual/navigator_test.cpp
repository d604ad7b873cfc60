// The navigator follows the dataset's state, and data sources named by a
// layout resolve on the form or, for "Root.Name", once that root exists.
#include "DataFixture.h"
#include "classlib/DbMessages.h"

namespace {

using Navigator = DataTest;

TEST_F(Navigator, ButtonsFollowTheDatasetsStateAndRunTheirAction)
{
    TDBNavigator* nav = form->ui.ZNavegador1;
    auto enabled = [nav](TNavigateBtn b) { return nav->Button(b)->isEnabled(); };
    EXPECT_FALSE(nav->IsVisible(TNavigateBtn::nbRefresh));
    EXPECT_EQ(nav->Button(TNavigateBtn::nbFirst)->toolTip(), "Primero");
    EXPECT_FALSE(enabled(TNavigateBtn::nbPrior));
    EXPECT_TRUE(enabled(TNavigateBtn::nbNext));
    EXPECT_FALSE(enabled(TNavigateBtn::nbPost));

    // With three rows, Last lands on record 3, so Next turns off just as Prior was off on the
    // first record.
    QTest::mouseClick(nav->Button(TNavigateBtn::nbLast), Qt::LeftButton);
    EXPECT_EQ(dtm->QryMaestro->RecNo(), 3);
    EXPECT_FALSE(enabled(TNavigateBtn::nbNext));
    // Insert swaps the enabled buttons: Post becomes available and moving to First does not.
    // Cancel then drops the pending row, so the count of 3 checked below still holds.
    QTest::mouseClick(nav->Button(TNavigateBtn::nbInsert), Qt::LeftButton);
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Insert);
    EXPECT_TRUE(enabled(TNavigateBtn::nbPost));
    EXPECT_FALSE(enabled(TNavigateBtn::nbFirst));
    QTest::mouseClick(nav->Button(TNavigateBtn::nbCancel), Qt::LeftButton);
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Browse);

    // The recorder answers OK, not Yes: the question keeps the row.
    QTest::mouseClick(nav->Button(TNavigateBtn::nbDelete), Qt::LeftButton);
    EXPECT_EQ(dtm->QryMaestro->RecordCount(), 3);
    nav->SetConfirmDelete(false);
    QTest::mouseClick(nav->Button(TNavigateBtn::nbDelete), Qt::LeftButton);
    EXPECT_EQ(dtm->QryMaestro->RecordCount(), 2);
    // Two deletions but one message: the second click removed the row without asking.
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(Navigator, AnActionThatFailsShowsItsMessage)
{
    dtm->QryMaestro->BeforePost = [](TDataSet*) { throw Exception("Falta el desglose"); };
    TDBNavigator* nav = form->ui.ZNavegador1;
    // Post is disabled while browsing, so Edit must come first; otherwise the click would never
    // reach BeforePost.
    QTest::mouseClick(nav->Button(TNavigateBtn::nbEdit), Qt::LeftButton);
    QTest::mouseClick(nav->Button(TNavigateBtn::nbPost), Qt::LeftButton);
    EXPECT_EQ(messages.shown, QStringList{"Falta el desglose"});
    // The exception ends as a shown message instead of escaping the click, and the dataset stays
    // in Edit, so the unsaved row is not lost.
    EXPECT_EQ(dtm->QryMaestro->State(), TDataSetState::Edit);
}

class LayoutReferences : public VisualTest {};

TEST_F(LayoutReferences, ADataSourceInAnotherRootBindsWhenThatRootIsCreated)
{
    // The form is created before the data module on purpose: the grid's source lives in the module
    // and stays null until then, while the edit's source is on the form and binds at once.
    TDataForm* form = nullptr;
    app->CreateForm(form);
    EXPECT_EQ(form->ui.DBGridDetalle->DataSource(), nullptr);
    EXPECT_EQ(form->ui.DBEdtCOD_CLIE->DataSource(), form->dtsFrm);
    TDtmPrueba* dtm = nullptr;
    app->CreateForm(dtm);
    EXPECT_EQ(form->ui.DBGridDetalle->DataSource(), dtm->DtsNmFadpa);
    dtm->QryDetalle->Open();
    // Counting rows through the model proves the late binding carries data, not just a pointer.
    EXPECT_EQ(form->ui.DBGridDetalle->model()->rowCount(), 5);
}

struct BadReference {
    const char* name;
    const char* value;
    QString message;
};

class BadReferences : public VisualTest, public ::testing::WithParamInterface<BadReference> {};

TEST_P(BadReferences, ADataSourceThatDoesNotResolveIsAnError)
{
    // The module must exist first, since a dotted name whose root is absent is left waiting rather
    // than reported.
    TDtmPrueba* dtm = nullptr;
    app->CreateForm(dtm);
    TDataForm* form = nullptr;
    app->CreateForm(form);
    // Creating the form already bound its layout, so the property is overwritten and BindLayout
    // run again.
    form->ui.DBEdtNOM_CLIE->setProperty("DataSource", QString::fromUtf8(GetParam().value));
    try {
        BindLayout(form);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
    }
}

// The name field becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Layout, BadReferences,
    ::testing::Values(
        BadReference{"UnknownOnTheForm", "dtsNoExiste", DbMessages::ComponentNotFoundIn("dtsNoExiste", "FrmDatos")},
        BadReference{"UnknownInAnExistingRoot", "DtmPrueba.DtsNoExiste", DbMessages::ComponentNotFound("DtmPrueba.DtsNoExiste")},
        BadReference{"NotADataSource", "DBEdtCOD_CLIE",
                     DbMessages::ComponentOfWrongKind("DBEdtCOD_CLIE", "DataSource", "DBEdtNOM_CLIE")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

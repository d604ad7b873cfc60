// The master row's life cycle on the screen: defaults of a new client, the
// audit stamp of an edit, the benefit-breakdown check, the billing lines
// following the current client, and the pages following the row.
#include "FormFixture.h"

#include <QDateTime>

namespace {

using LifeCycle = FormTest;

TEST_P(LifeCycle, ANewClientGetsItsDefaultsAndTheClientPage)
{
    // Starting on another page makes the move to the client page visible; on the first page the
    // later check would pass by itself.
    form->ui.PageControl2->SetActivePage(form->ui.TabSheet13);
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    // The button is used rather than the dataset, so what the form does on an insert runs as well.
    Click(TNavigateBtn::nbInsert);
    ASSERT_EQ(Master()->State(), TDataSetState::Insert);
    EXPECT_EQ(Field("ACT_USUA")->AsString(), gStCodiUsua);
    // Two empty strings would also be equal, so the user code itself must not be empty.
    EXPECT_FALSE(gStCodiUsua.isEmpty());
    const QDateTime stamped = Field("ACT_HORA")->AsDateTime();
    EXPECT_TRUE(stamped >= before && stamped <= QDateTime::currentDateTime()) << stamped.toString().toStdString();
    EXPECT_EQ(Field("ACT_ESTA")->AsString(), u"A");
    EXPECT_EQ(Field("COD_EMPR")->AsInteger(), 1);
    for (const char* flag : {"GRA_CONT", "AUT_RETE", "ENT_DOTA", "LIQ_IIVA", "LIQ_TIMB", "LIQ_IICA", "TIP_ADMI",
                             "DES_PRES", "TIP_GFAC", "DES_PRE2", "DES_PRE3", "LIB_APOR"})
        EXPECT_EQ(Field(flag)->AsString(), u"N") << flag;
    EXPECT_EQ(Field("EST_CLIE")->AsString(), u"A");
    for (const char* none : {"LIQ_GAFI", "LIQ_REIM", "COD_CLIE"}) EXPECT_TRUE(Field(none)->IsNull()) << none;
    EXPECT_EQ(form->ui.PageControl2->ActivePage(), form->ui.TabSheet1);
    // A new client opens on the hidden invoice view, with no code.
    EXPECT_FALSE(form->ui.DBEdtCOD_GFAC->Visible());
    EXPECT_TRUE(Field("COD_GFAC")->IsNull());
}

TEST_P(LifeCycle, AnEditIsStampedAtOnceAndACancelDropsTheStamp)
{
    GoTo(102);
    // The row's own stamp is kept to compare with after the cancel, which has to bring back all
    // three fields.
    const QString user = Field("ACT_USUA")->AsString();
    const QDateTime hour = Field("ACT_HORA")->AsDateTime();
    const QString state = Field("ACT_ESTA")->AsString();
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    Click(TNavigateBtn::nbEdit);
    EXPECT_EQ(Field("ACT_ESTA")->AsString(), u"M");
    EXPECT_EQ(Field("ACT_USUA")->AsString(), gStCodiUsua);
    EXPECT_GE(Field("ACT_HORA")->AsDateTime(), before);
    Click(TNavigateBtn::nbCancel);
    EXPECT_EQ(Field("ACT_USUA")->AsString(), user);
    EXPECT_EQ(Field("ACT_HORA")->AsDateTime(), hour);
    EXPECT_EQ(Field("ACT_ESTA")->AsString(), state);
}

TEST_P(LifeCycle, TheStampIsTheMomentTheEditBeganAndReachesTheDatabase)
{
    GoTo(102);
    Click(TNavigateBtn::nbEdit);
    const QDateTime began = Field("ACT_HORA")->AsDateTime();
    Field("GER_ENTE")->SetAsString(QStringLiteral("OTRO GERENTE"));
    Click(TNavigateBtn::nbPost);
    ASSERT_EQ(Master()->State(), TDataSetState::Browse);
    // Posting keeps the time taken when the edit started and does not stamp again. The two checks
    // below read the table itself, not the dataset.
    EXPECT_EQ(Field("ACT_HORA")->AsDateTime(), began);
    EXPECT_EQ(Stored("ACT_ESTA", 102), u"M");
    EXPECT_EQ(Stored("ACT_USUA", 102), gStCodiUsua);
}

// DES_PRES "S" asks the twelve concept percentages to add up to POR_PRES.
TEST_P(LifeCycle, TheBreakdownMustAddUpToTheBenefitsPercentageWithin1e5)
{
    const QString message = QStringLiteral(
        "La Suma de los Porcentajes de los Conceptos de Desglose de la Prestaciones No Son Igual al Porcentaje de "
        "Prestaciones");
    // Each concept gets a twelfth of the wanted sum. 10.000005 and 9.999995 are 0.000005 away from
    // 10 and pass; 10.1 and 9.9 are 0.1 away and do not. Nulls count as 0, so null against nulls
    // agrees and 0.5 against nulls does not. With 'N' or no flag, twelve times 1.0 against 10
    // posts, because nothing is added up.
    const struct {
        const char* desPres;
        Variant porPres;
        Variant each;  // into each of the twelve
        bool posts;
    } cases[] = {
        {"S", Variant(10.0), Variant(10.000005 / 12), true},
        {"S", Variant(10.0), Variant(9.999995 / 12), true},
        {"S", Variant(10.0), Variant(10.1 / 12), false},
        {"S", Variant(10.0), Variant(9.9 / 12), false},
        {"S", Variant(), Variant(), true},
        {"S", Variant(0.5), Variant(), false},
        {"N", Variant(10.0), Variant(1.0), true},
        {"", Variant(10.0), Variant(1.0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.desPres) + " " + c.porPres.AsString().toStdString() + " " +
                     c.each.AsString().toStdString());
        GoTo(102);
        // Read again for each case, since the cases that post leave their percentage in the row of
        // client 102.
        const QString stored = Stored("POR_PRES", 102);
        Master()->Edit();
        if (*c.desPres)
            Field("DES_PRES")->SetAsString(QString::fromLatin1(c.desPres));
        else
            Field("DES_PRES")->Clear();
        Field("POR_PRES")->SetValue(c.porPres);
        for (const char* s : {"SENA", "ICBF", "CAJA", "CESA", "INTE", "PRIM", "SALU", "PENS", "ADPR", "VACA", "SECO", "OTRO"})
            Field(("POR_" + std::string(s)).c_str())->SetValue(c.each);
        // Messages pile up over the cases, and the comparison below expects exactly one.
        messages_.shown.clear();
        Click(TNavigateBtn::nbPost);
        if (c.posts) {
            EXPECT_EQ(Master()->State(), TDataSetState::Browse);
            EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(messages_.shown, QStringList{message});
        // A refused post keeps the edit and the entered percentage on screen, while the table
        // keeps the old one.
        EXPECT_EQ(Master()->State(), TDataSetState::Edit);
        EXPECT_EQ(Field("POR_PRES")->AsFloat(), c.porPres.AsFloat());
        EXPECT_EQ(Stored("POR_PRES", 102), stored);
        Click(TNavigateBtn::nbCancel);
    }
}

TEST_P(LifeCycle, TheLinesFollowTheCurrentClientOrderedByTheirPosition)
{
    // Client 101 comes twice, so that going back to a client is shown to fetch its lines again.
    for (int client : {101, 102, 101}) {
        SCOPED_TRACE(client);
        GoTo(client);
        SClientDataSet* lines = dtm->QryNmFadpa;
        ASSERT_TRUE(lines->Active());
        EXPECT_EQ(lines->Params().ParamByName(QStringLiteral("COD_EMPR")).Value(), Variant(1));
        EXPECT_EQ(lines->Params().ParamByName(QStringLiteral("COD_CLIE")).Value(), Variant(client));
        EXPECT_EQ(lines->IndexFieldNames(), u"REG_ORDE");
        EXPECT_EQ(lines->RecordCount(), Rows(QStringLiteral("SELECT COUNT(*) FROM NM_FADPA WHERE COD_EMPR = 1 AND "
                                                            "COD_CLIE = %1").arg(client))[0][0].toInt());
        // Starts below any order so that the first line passes. Equal orders are accepted, because
        // two lines may share one.
        int previous = INT_MIN;
        for (lines->First(); !lines->Eof(); lines->Next()) {
            EXPECT_EQ(lines->FieldByName(QStringLiteral("COD_CLIE"))->AsInteger(), client);
            EXPECT_GE(lines->FieldByName(QStringLiteral("REG_ORDE"))->AsInteger(), previous);
            previous = lines->FieldByName(QStringLiteral("REG_ORDE"))->AsInteger();
        }
    }
    // A row without client code asks for client 0.
    Click(TNavigateBtn::nbInsert);
    // Called by hand on the inserted row, whose client code is still null. The parameter has to
    // become 0 and not keep the 101 of the row left behind.
    dtm->QryNmYelvoAfterScroll(Master());
    EXPECT_EQ(dtm->QryNmFadpa->Params().ParamByName(QStringLiteral("COD_CLIE")).Value(), Variant(0));
    EXPECT_TRUE(dtm->QryNmFadpa->IsEmpty());
}

TEST_P(LifeCycle, TheConceptsPageIsEnabledOutsideEditOnlyForABrokenDownClient)
{
    const struct {
        int client;
        bool enabled;
    } rows[] = {{101, true}, {102, false}, {104, true}};
    for (const auto& r : rows) {
        GoTo(r.client);
        EXPECT_EQ(form->ui.TabSheet9->Enabled(), r.enabled) << r.client;
        EXPECT_EQ(form->ui.PageControl2->ActivePage(), form->ui.TabSheet1);
        // Enabled and shown are separate: the page may be opened, but the client page is the
        // active one.
        EXPECT_TRUE(form->ui.TabSheet9->isHidden());
    }
    // Changing the flag while editing leaves the page as it was until the post.
    Click(TNavigateBtn::nbEdit);
    // The loop ended on client 104, whose concepts page is enabled. With 'N' the sum is no longer
    // checked, so the post below goes through whatever the concepts hold.
    Field("DES_PRES")->SetAsString(QStringLiteral("N"));
    Field("POR_PRES")->Clear();
    // Runs the screen set-up in the middle of the edit, which must leave the page alone; only the
    // post applies the new flag.
    dtm->SetupPantalla();
    EXPECT_TRUE(form->ui.TabSheet9->Enabled());
    Click(TNavigateBtn::nbPost);
    ASSERT_EQ(Master()->State(), TDataSetState::Browse);
    EXPECT_FALSE(form->ui.TabSheet9->Enabled());
    EXPECT_FALSE(form->ui.PageControl2->isTabVisible(form->ui.TabSheet9->PageIndex()));
}

TEST_P(LifeCycle, AnEmptyMasterShowsTheConceptsPageAndTheHiddenInvoiceView)
{
    // The lines go before the clients, so that no line is ever left without its client.
    Run(QStringLiteral("DELETE FROM NM_FADPA WHERE COD_EMPR = 1"));
    Run(QStringLiteral("DELETE FROM NM_YELVO WHERE COD_EMPR = 1"));
    form->ui.PageControl2->SetActivePage(form->ui.TabSheet13);
    // Hidden on purpose, so that finding it visible afterwards proves that the empty master set
    // it.
    form->ui.TabSheet9->SetVisible(false);
    // Removing the filter makes the master read the table again; until then it would still hold
    // the deleted clients.
    form->maestro.DBQbe1->QuitarFiltro();
    ASSERT_TRUE(Master()->Active() && Master()->IsEmpty());
    EXPECT_TRUE(form->ui.TabSheet9->Visible());
    // The page counts as visible while its tab is not offered, so the two have to be asked for
    // separately. The active page also stays where the user was, unlike on an insert.
    EXPECT_FALSE(form->ui.PageControl2->isTabVisible(form->ui.TabSheet9->PageIndex()));
    EXPECT_EQ(form->ui.PageControl2->ActivePage(), form->ui.TabSheet13);
    EXPECT_FALSE(form->ui.DBEdtCOD_GFAC->Visible());
}

OV_FORM_BACKENDS(LifeCycle);

}  // namespace

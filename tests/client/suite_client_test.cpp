// The suite's client pieces on the billing-parameter server: the connection
// that takes its database from the context values, ReConsultar, and the query
// text kept as lines and as one text.
#include "DemoContextFixture.h"
#include "suite/DtmGnLibre.h"
#include "suite/SuiteMessages.h"

namespace {

// The tests open SClientDataSet queries through SDCOMConnection, which takes its database from
// global context values at the moment it connects, and re-run them through ReConsultar, which
// fills the parameters by position. Where requests must be counted, the connection points at the
// counting server, which feeds log_. The last test needs no server and checks that the query's
// lines and its text stay in step. The helper here returns the message of the database error an
// open must raise; if the open succeeds, it records a failure and returns an empty text, so the
// caller's checks still run.
std::string OpenError(TDataSet* ds)
{
    try {
        ds->Open();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    // Non-fatal, since googletest's fatal assertions cannot be used in a function that returns a
    // value.
    ADD_FAILURE() << "el conjunto de datos abrió";
    return {};
}

// The part is converted to UTF-8 before the search, so accented letters compare byte for byte. An
// empty part counts as found.
bool Contains(const std::string& text, const QString& part) { return text.find(part.toStdString()) != std::string::npos; }

using SDCOMConnectionTest = DemoContextTest;

TEST_P(SDCOMConnectionTest, OpensTheDatabaseOfTheContextValuesWhenItConnects)
{
    SDCOMConnection* connection = NewConnection();
    SClientDataSet* ds = NewConceptLookup(connection);
    // Building the dataset does not connect; the open below does it on demand.
    EXPECT_FALSE(connection->Connected());
    ds->Params()[0].SetValue(1);
    ds->Params()[1].SetValue(1);
    ds->Open();
    EXPECT_TRUE(connection->Connected());
    // The column is fixed at 40 characters, so the 13 of the name come back with 27 blanks.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("nom_conc"))->AsString(), QStringLiteral("SUELDO BÁSICO").leftJustified(40));

    const ConnectionParams& used = connection->Connection();
    EXPECT_EQ(used.Protocol, GetParam() == Backend::Postgres ? u"postgres" : u"sqlite");
    EXPECT_EQ(used.Alias, scratch_->params().Alias);
    EXPECT_EQ(used.Server, scratch_->params().Server);
    EXPECT_EQ(used.User, scratch_->params().User);
    // Handed to the server and not kept.
    EXPECT_TRUE(used.Password.isEmpty());

    // A later connection reads the context values again.
    ds->Close();
    // Closing the dataset alone would leave the connection up on the old database; the changed
    // alias is read only on a new connect.
    connection->Close();
    // The SQLite path lies in a directory that does not exist, because a missing file alone could
    // simply be created by the server's first run.
    gStAliasCnx = GetParam() == Backend::Postgres ? QStringLiteral("no_existe_base") : QStringLiteral("/no/existe/nm.db");
    const std::string message = OpenError(ds);
    EXPECT_TRUE(Contains(message, QStringLiteral("QryNmConce"))) << message;
    EXPECT_TRUE(Contains(message, gStAliasCnx)) << message;
    EXPECT_FALSE(connection->Connected());
}

INSTANTIATE_TEST_SUITE_P(Db, SDCOMConnectionTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

TEST(SDCOMConnection, AWrongPostgresPasswordGivesAClearErrorWithoutThePassword)
{
    TComponent owner;
    const ConnectionParams cluster = PgClusterParams();
    ConnectionParams wrong = cluster;
    // Only the password differs from the working parameters, so the failure can come from
    // authentication alone.
    wrong.Password = QStringLiteral("clave-equivocada-7731");
    SetContext(wrong, QStringLiteral("postgres"));
    // A plain TEST has no fixture to register the server class, and without it the open would fail
    // before reaching PostgreSQL.
    RegisterZNmYelvoDmr();

    auto* connection = new SDCOMConnection(&owner);
    connection->SetServerName(QString::fromLatin1(kZNmYelvoDmrClassName));
    auto* ds = new SClientDataSet(&owner);
    ds->SetName(QStringLiteral("QryNmFadpa"));
    ds->SetProviderName(QStringLiteral("DtsPNmFadpa"));
    ds->SetSQL(StringList{"SELECT *", "FROM NM_FADPA"});
    ds->SetRemoteServer(connection);
    const std::string message = OpenError(ds);
    // The context is global, so it is cleared before the checks and no later test connects with
    // the wrong password.
    SetContext({}, {});

    EXPECT_TRUE(Contains(message, QStringLiteral("QryNmFadpa: No se pudo conectar con el servidor de aplicaciones "
                                                 "'ZNmYelvo.ZNmYelvoDmr'")))
        << message;
    EXPECT_TRUE(Contains(message, QStringLiteral("base de datos '%1' en el servidor '%2'").arg(cluster.Alias, cluster.Server)))
        << message;
    // This part is PostgreSQL's own wording, passed on inside the suite's message.
    EXPECT_TRUE(Contains(message, QStringLiteral("password authentication failed"))) << message;
    EXPECT_FALSE(Contains(message, wrong.Password)) << message;
    EXPECT_FALSE(Contains(message, cluster.Password));
    EXPECT_FALSE(connection->Connected());
    EXPECT_TRUE(connection->Connection().Password.isEmpty());
}

using ReConsultarTest = DemoContextTest;

TEST_P(ReConsultarTest, BindsTheValuesByPositionAndAsksTheServerEachTime)
{
    TDtmGnLibre dtm;
    SClientDataSet* ds = NewConceptLookup(NewConnection(kCountingDemoServerName));
    // Taken while the dataset is still closed and used after each re-query: the field objects
    // outlive closing and reopening.
    TField* name = ds->FieldByName(QStringLiteral("nom_conc"));
    // (company, code): company 1's concept 2, then company 2's concept 1.
    dtm.ReConsultar(ds, {Variant(1), Variant(2)});
    EXPECT_EQ(name->AsString().trimmed(), u"HORAS EXTRAS DIURNAS");
    dtm.ReConsultar(ds, {Variant(2), Variant(1)});
    EXPECT_EQ(name->AsString().trimmed(), u"SUELDO BÁSICO");
    // The same values as the call before, yet it must count as a third request.
    dtm.ReConsultar(ds, {Variant(2), Variant(1)});
    EXPECT_EQ(log_->Count(RecordedRequest::Kind::GetRecords, QStringLiteral("DtsPNmConce")), 3);
    EXPECT_EQ(log_->Last().CommandText, ds->SQL().Text());

    // A code without a row leaves the dataset open and empty; so does one
    // beyond the 16-bit columns, which no row can hold.
    for (const Variant& code : {Variant(9999), Variant(40000), Variant()}) {
        dtm.ReConsultar(ds, {Variant(1), code});
        EXPECT_TRUE(ds->Active());
        EXPECT_TRUE(ds->IsEmpty());
        EXPECT_EQ(name->AsString(), u"");
    }
}

TEST_P(ReConsultarTest, MoreValuesThanParametersOrAServerErrorReachTheCaller)
{
    TDtmGnLibre dtm;
    SClientDataSet* ds = NewConceptLookup(NewConnection(kCountingDemoServerName));
    // Opens on a valid row first, so that the refusal below has a state to preserve.
    dtm.ReConsultar(ds, {Variant(1), Variant(1)});
    log_->Clear();

    try {
        dtm.ReConsultar(ds, {Variant(1), Variant(1), Variant(3)});
        ADD_FAILURE() << "aceptó tres valores para dos parámetros";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), SuiteMessages::ReConsultarTooManyValues("QryNmConce", 3, 2));
    }
    // Nothing asked, nothing changed.
    EXPECT_EQ(log_->Count(), 0);
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("cod_conc"))->AsInteger(), 1);

    // The text keeps both parameters and changes only the table, so the two values pass the count
    // check and the error comes from the server.
    ds->SetSQL(StringList{"select cod_conc, nom_conc", "from nm_conce_no_existe", "where cod_empr = :codempr",
                          "  and cod_conc = :codconc"});
    EXPECT_THROW(dtm.ReConsultar(ds, {Variant(1), Variant(1)}), EDatabaseError);
    // Unlike the refusal above, which left the old row in place, a failed query leaves the dataset
    // closed.
    EXPECT_FALSE(ds->Active());
}

using SClientDataSetTest = DemoContextTest;

TEST_P(SClientDataSetTest, TheMainTableNamedByTheDataSetGoesToTheProvider)
{
    SClientDataSet* ds = NewConceptLookup(NewConnection());
    ds->SetProviderName(QStringLiteral("DtsPNmFadpa"));
    // The query still reads NM_CONCE through the other provider; the table named here matters only
    // when a change is written.
    ds->SetSMainTable(QStringLiteral("NM_CONCE"));
    ds->Params()[0].SetValue(1);
    ds->Params()[1].SetValue(1);
    ds->Open();
    ds->Edit();
    ds->FieldByName(QStringLiteral("nom_conc"))->SetAsString(QStringLiteral("OTRO"));
    // The post reaches the provider at once, which refuses that table.
    EXPECT_THROW(ds->Post(), EDatabaseError);
    // A refused post loses nothing: the row stays in edit with the typed value, so it can be
    // corrected or cancelled.
    EXPECT_EQ(ds->State(), TDataSetState::Edit);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("nom_conc"))->AsString(), "OTRO");
}

INSTANTIATE_TEST_SUITE_P(Db, SClientDataSetTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);
INSTANTIATE_TEST_SUITE_P(Db, ReConsultarTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

TEST(SClientDataSet, TheQueryLinesAndTheCommandTextAreTheSameText)
{
    SClientDataSet ds;
    // All cases act on the same dataset in order, so each one also shows that the earlier text is
    // fully replaced.
    const struct {
        std::function<void()> set;
        QStringList lines;
        QString text;
    } cases[] = {
        {[&] { ds.SetSQL(StringList{"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR"}); },
         {"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR"},
         "SELECT *\r\nFROM NM_FADPA\r\nWHERE COD_EMPR = :COD_EMPR\r\n"},
        // Replaces the previous lines.
        {[&] { ds.SetSQL(StringList{"select 1"}); }, {"select 1"}, "select 1\r\n"},
        {[&] { ds.SetCommandText("select a\nfrom b\r\n  where 1=0"); }, {"select a", "from b", "  where 1=0"},
         "select a\r\nfrom b\r\n  where 1=0\r\n"},
        {[&] { ds.SetSQL(StringList{"", "select 2", ""}); }, {"", "select 2", ""}, "\r\nselect 2\r\n\r\n"},
        {[&] { ds.SetCommandText(QString()); }, {}, ""},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(ds.SQL().lines(), c.lines);
        // Each line ends in CRLF, the last one included, and a lone LF in the input is normalised.
        // Empty lines count: an empty line, select 2 and another empty line give three line ends,
        // while a null text gives no lines and no line end.
        EXPECT_EQ(ds.CommandText(), c.text);
        EXPECT_EQ(ds.SQL().Text(), ds.CommandText());
    }
}

}  // namespace

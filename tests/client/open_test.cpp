// Opening a client dataset: the text and the declared parameters go to the
// provider, the packet fills the dataset, and every open asks the server again.
#include "ClientDataSetFixture.h"
#include "remote/RemoteMessages.h"

namespace {

using OpenTest = ClientDataSetTest;

// Each parameterised case opens a TClientDataSet on T_CLIENTE, once on SQLite and once on
// PostgreSQL, and checks the rows and fields it exposes, the request recorded in log_, or both.
// Cases that count requests clear log_ just before the step they measure, so set-up traffic does
// not count. The last test needs no database: it takes one bare dataset through three connection
// failures in turn. The helper here rewinds, walks to the end and returns the COD values in row
// order, so it leaves the dataset past its last record.
QVector<int> Codes(TDataSet* ds)
{
    QVector<int> codes;
    for (ds->First(); !ds->Eof(); ds->Next()) codes << ds->FieldByName(QStringLiteral("COD"))->AsInteger();
    return codes;
}

TEST_P(OpenTest, ParametersGoByNameWithTheirDeclaredType)
{
    // Declared in another order than the text uses them: only the names tie them.
    TClientDataSet* ds = NewDataSet(QStringLiteral("SELECT COD FROM T_CLIENTE\r\nWHERE COD >= :DESDE AND COD <= :hasta\r\n"
                                                   "ORDER BY COD\r\n"));
    ds->Params().CreateParam(FieldType::Int16, QStringLiteral("HASTA"));
    ds->Params().CreateParam(FieldType::Int16, QStringLiteral("DESDE"));
    // Looked up in lower case although declared in upper case: parameter names match whatever
    // their case.
    ds->Params().ParamByName(QStringLiteral("desde")).SetValue(2);
    ds->Params().ParamByName(QStringLiteral("hasta")).SetValue(3);
    ds->Open();
    // Binding by position would give COD >= 3 AND COD <= 2, which no row meets, so getting 2 and 3
    // proves the match by name.
    EXPECT_EQ(Codes(ds), (QVector<int>{2, 3}));

    const TParams& sent = log_->Last().Parameters;
    ASSERT_EQ(sent.Count(), 2);
    // The parameters travel in declaration order, HASTA first, not in the order the text uses
    // them.
    EXPECT_EQ(sent[0].Name(), u"HASTA");
    EXPECT_EQ(sent[0].DataType(), FieldType::Int16);
    EXPECT_EQ(sent[0].Value().AsInteger(), 3);
    EXPECT_EQ(log_->Last().CommandText, ds->CommandText());
    EXPECT_EQ(log_->Last().Provider, u"DtsPCliente");
}

TEST_P(OpenTest, ADeclaredParameterWithoutValueIsSentAsNullOfItsType)
{
    TClientDataSet* ds = NewDataSet(QStringLiteral("SELECT COD FROM T_CLIENTE WHERE COD = :COD OR :COD IS NULL ORDER BY COD"));
    ds->Params().CreateParam(FieldType::Int16, QStringLiteral("COD"));
    ds->Open();
    // With a null, COD = :COD holds for no row and :COD IS NULL holds for all three; a zero sent
    // in its place would find none.
    EXPECT_EQ(Codes(ds), (QVector<int>{1, 2, 3}));
    const TParam& sent = log_->Last().Parameters[0];
    EXPECT_EQ(sent.DataType(), FieldType::Int16);
    EXPECT_TRUE(sent.Value().IsNull());
}

TEST_P(OpenTest, WithoutPersistentFieldsEachColumnBecomesAFieldOfItsTypeAndSize)
{
    TClientDataSet* ds = OpenClients();
    const auto& expected = kClientColumns;
    // Fatal on a mismatch, because the loop below indexes six fields.
    ASSERT_EQ(ds->FieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        // Compared in upper case because PostgreSQL folds unquoted column names to lower case.
        EXPECT_EQ(ds->Fields(i)->FieldName().toUpper(), expected[i].Name);
        EXPECT_EQ(ds->Fields(i)->DataType(), expected[i].Type) << expected[i].Name.toStdString();
        EXPECT_EQ(ds->Fields(i)->Size(), expected[i].Size) << expected[i].Name.toStdString();
    }
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM"))->AsString(), u"ANA       ");
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FECHA"))->AsDateTime(), kFecha1);
    ds->Next();
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("OBS"))->IsNull());
    // Exact comparison on purpose: 1/3 has no finite binary or decimal form, so a loss of digits
    // on the way would show here.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("TASA"))->AsFloat(), 1.0 / 3.0);
}

TEST_P(OpenTest, PersistentFieldsBindToColumnsByNameAndAMissingColumnIsRefused)
{
    TClientDataSet* ds = NewDataSet(QStringLiteral("SELECT * FROM T_CLIENTE ORDER BY COD"));
    TField* nom = AddField(ds, QStringLiteral("nom"), FieldType::Fixed, 10);
    TField* cod = AddField(ds, QStringLiteral("Cod"), FieldType::Int16);
    ds->Open();
    // SELECT * brings six columns, but fields created beforehand are the whole list; no others are
    // added.
    ASSERT_EQ(ds->FieldCount(), 2);
    ds->Last();
    EXPECT_EQ(cod->AsInteger(), 3);
    EXPECT_EQ(nom->AsString(), u"CARLA     ");

    ds->Close();
    AddField(ds, QStringLiteral("APELLIDO"), FieldType::Text, 20);
    const std::string message = DatabaseError([&] { ds->Open(); });
    EXPECT_TRUE(Contains(message, "Campo 'APELLIDO' no encontrado")) << message;
    EXPECT_FALSE(ds->Active());
}

TEST_P(OpenTest, EveryOpenAndRefreshAsksTheServerAgain)
{
    TClientDataSet* ds = NewDataSet(QStringLiteral("SELECT NOM FROM T_CLIENTE WHERE COD = 1"));
    ds->Open();
    EXPECT_EQ(ds->Fields(0)->AsString(), u"ANA       ");

    // Another user renames the client.
    TClientDataSet* other = OpenClients(NewConnection());
    other->Edit();
    other->FieldByName(QStringLiteral("NOM"))->SetAsString(QStringLiteral("ANITA"));
    // There is no Post before this: the edit still pending goes out with the call.
    other->ApplyUpdates();

    log_->Clear();
    ds->Refresh();
    // The re-read value comes back padded to the column's width of 10.
    EXPECT_EQ(ds->Fields(0)->AsString(), u"ANITA     ");
    ds->Close();
    ds->Open();
    ds->Close();
    ds->Open();
    // One request for the refresh and one for each of the two opens; reopening with the same text
    // is not answered from memory.
    EXPECT_EQ(log_->Count(), 3);
}

TEST_P(OpenTest, RefreshWithChangesNotAppliedIsRefusedAndKeepsThem)
{
    TClientDataSet* ds = OpenClients();
    ds->Edit();
    ds->FieldByName(QStringLiteral("NOM"))->SetAsString(QStringLiteral("ANITA"));
    log_->Clear();
    // The pending edit is posted first; then nothing is re-read over it.
    const std::string message = DatabaseError([&] { ds->Refresh(); });
    EXPECT_EQ(message, RemoteMessages::ChangesBeforeRefresh("CdsCliente", 1).toStdString());
    EXPECT_EQ(log_->Count(), 0);
    EXPECT_EQ(ds->ChangeCount(), 1);
    // Still the text as typed, without padding; a re-read would have brought back ANA padded to
    // 10.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM"))->AsString(), u"ANITA");
}

TEST_P(OpenTest, AServerErrorReachesTheCallerAndTheDataSetStaysClosed)
{
    TClientDataSet* ds = NewDataSet(QStringLiteral("DELETE FROM T_CLIENTE"));
    EXPECT_FALSE(DatabaseError([&] { ds->Open(); }).empty());
    EXPECT_FALSE(ds->Active());
    // The refused statement must not have run either: all three rows are still there.
    EXPECT_EQ(RowCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Db, OpenTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

// Without a usable connection the dataset names itself and what is missing.
TEST(ClientDataSetConnection, AMissingOrFailingConnectionIsNamed)
{
    TComponent owner;
    auto* ds = new TClientDataSet(&owner);
    ds->SetName(QStringLiteral("QryNmConce"));
    ds->SetProviderName(QStringLiteral("DtsPNmConce"));
    ds->SetCommandText(QStringLiteral("SELECT 1 AS uno"));

    // First stage: neither a connection object nor a connection name is set.
    std::string message = DatabaseError([&] { ds->Open(); });
    EXPECT_EQ(message, RemoteMessages::NoRemoteServer("QryNmConce").toStdString());

    // Second stage: a name is set but nothing answers to it, so the message must carry both the
    // dataset's name and that one.
    ds->SetRemoteServerName(QStringLiteral("FrmNoCreado.DCOMCnction"));
    message = DatabaseError([&] { ds->Open(); });
    EXPECT_TRUE(Contains(message, "QryNmConce")) << message;
    EXPECT_TRUE(Contains(message, "FrmNoCreado.DCOMCnction")) << message;

    auto* connection = new TRemoteServer(&owner);
    connection->SetServerName(QStringLiteral("Nadie.NoRegistradoDmr"));
    // Third stage: the connection object now counts instead of the unresolved name, and the
    // failure moves on to its server class, which is not registered.
    ds->SetRemoteServer(connection);
    message = DatabaseError([&] { ds->Open(); });
    EXPECT_TRUE(Contains(message, "QryNmConce: No se pudo conectar con el servidor de aplicaciones 'Nadie.NoRegistradoDmr'"))
        << message;
    EXPECT_FALSE(ds->Active());
    EXPECT_FALSE(connection->Connected());
}

}  // namespace

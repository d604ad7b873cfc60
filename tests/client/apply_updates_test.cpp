// ApplyUpdates: the change log reaches the database all or nothing; a refused
// or conflicting batch is reported with the server's message and stays in the
// log; what was saved becomes the new original, so saving again is no conflict.
#include "ClientDataSetFixture.h"
#include "remote/RemoteMessages.h"

namespace {

using ApplyUpdatesTest = ClientDataSetTest;

void Set(TDataSet* ds, const char* field, const Variant& value)
{
    ds->FieldByName(QString::fromLatin1(field))->SetValue(value);
}

TEST_P(ApplyUpdatesTest, InsertEditAndDeleteReachTheDatabase)
{
    TClientDataSet* ds = OpenClients();
    ds->Append();
    Set(ds, "COD", 4);
    Set(ds, "NOM", QStringLiteral("DIEGO"));
    Set(ds, "TASA", 0.7);
    ds->Post();
    ASSERT_TRUE(ds->Locate(QStringLiteral("COD"), Variant(2)));
    ds->Edit();
    Set(ds, "OBS", QStringLiteral("segunda"));
    ds->Post();
    ASSERT_TRUE(ds->Locate(QStringLiteral("COD"), Variant(3)));
    ds->Delete();
    ASSERT_EQ(ds->ChangeCount(), 3);

    ds->ApplyUpdates();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(log_->Count(RecordedRequest::Kind::ApplyUpdates), 1);
    EXPECT_EQ(Stored(4, "NOM").AsString(), u"DIEGO     ");
    EXPECT_EQ(Stored(4, "TASA").AsFloat(), 0.7);
    EXPECT_EQ(Stored(2, "OBS").AsString(), u"segunda");
    EXPECT_TRUE(Stored(3, "COD").IsNull());
    EXPECT_EQ(RowCount(), 3);
    // The dataset shows the rows as stored.
    ASSERT_TRUE(ds->Locate(QStringLiteral("COD"), Variant(4)));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM"))->AsString(), u"DIEGO     ");
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST_P(ApplyUpdatesTest, AConflictWithAnotherUserIsRefusedAndNothingIsLost)
{
    // Another user changes or deletes a row after we read it.
    const struct {
        int cod;
        std::function<void(TDataSet*)> change;
        const char* reason;
        Variant theirTasa;  // Null: the row is gone
    } cases[] = {
        {1, [](TDataSet* d) { d->Edit(); Set(d, "TASA", 9.5); d->Post(); }, "fue modificado por otro usuario", 9.5},
        {2, [](TDataSet* d) { d->Delete(); }, "fue eliminado por otro usuario", Variant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TClientDataSet* mine = OpenClients();
        TClientDataSet* theirs = OpenClients(NewConnection());
        ASSERT_TRUE(theirs->Locate(QStringLiteral("COD"), Variant(c.cod)));
        c.change(theirs);
        theirs->ApplyUpdates();

        ASSERT_TRUE(mine->Locate(QStringLiteral("COD"), Variant(c.cod)));
        const QString nameRead = mine->FieldByName(QStringLiteral("NOM"))->AsString();
        mine->Edit();
        Set(mine, "NOM", QStringLiteral("MIO"));
        mine->Post();
        mine->Last();
        mine->Edit();
        Set(mine, "NUM", 7);
        mine->Post();
        const std::string message = DatabaseError([&] { mine->ApplyUpdates(); });
        EXPECT_TRUE(Contains(message, "T_CLIENTE")) << message;
        EXPECT_TRUE(Contains(message, "COD = " + std::to_string(c.cod))) << message;
        EXPECT_TRUE(Contains(message, c.reason)) << message;

        // Their row stands, none of ours is saved, and our changes wait in the log.
        EXPECT_EQ(Stored(c.cod, "TASA").IsNull(), c.theirTasa.IsNull());
        if (!c.theirTasa.IsNull()) {
            EXPECT_EQ(Stored(c.cod, "TASA").AsFloat(), c.theirTasa.AsFloat());
            EXPECT_NE(Stored(c.cod, "NOM").AsString(), u"MIO       ");
        }
        EXPECT_EQ(Stored(3, "NUM").AsInteger(), 40000);
        EXPECT_EQ(mine->ChangeCount(), 2);
        ASSERT_TRUE(mine->Locate(QStringLiteral("COD"), Variant(c.cod)));
        EXPECT_EQ(mine->FieldByName(QStringLiteral("NOM"))->AsString(), u"MIO");

        // The log still holds what each row was read with.
        mine->CancelUpdates();
        ASSERT_TRUE(mine->Locate(QStringLiteral("COD"), Variant(c.cod)));
        EXPECT_EQ(mine->FieldByName(QStringLiteral("NOM"))->AsString(), nameRead);
        mine->Last();
        EXPECT_EQ(mine->FieldByName(QStringLiteral("NUM"))->AsInteger(), 40000);
    }
}

TEST_P(ApplyUpdatesTest, SavingTheSameRowAgainIsNoConflict)
{
    // Padded text, a float that does not survive decimal text, a date with
    // milliseconds, and a row inserted by this client.
    TClientDataSet* ds = OpenClients();
    ds->Edit();
    Set(ds, "NOM", QStringLiteral("ZOE"));
    Set(ds, "TASA", 1.0 / 7.0);
    Set(ds, "FECHA", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123)));
    ds->Post();
    ds->Append();
    Set(ds, "COD", 9);
    Set(ds, "NOM", QStringLiteral("NUEVO"));
    ds->Post();
    ds->ApplyUpdates();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ds->First();
        ds->Edit();
        Set(ds, "NUM", round);
        ds->Post();
        ds->Last();
        ds->Edit();
        Set(ds, "OBS", QStringLiteral("vuelta %1").arg(round));
        ds->Post();
        ds->ApplyUpdates();
        EXPECT_EQ(ds->ChangeCount(), 0);
    }
    EXPECT_EQ(Stored(1, "NUM").AsInteger(), 2);
    EXPECT_EQ(Stored(1, "TASA").AsFloat(), 1.0 / 7.0);
    EXPECT_EQ(Stored(9, "OBS").AsString(), u"vuelta 2");
}

TEST_P(ApplyUpdatesTest, ARefusedBatchAppliesNothingAndStaysInTheLog)
{
    TClientDataSet* ds = OpenClients();
    ds->Edit();
    Set(ds, "OBS", QStringLiteral("cambiada"));
    ds->Post();
    ds->Append();
    Set(ds, "COD", 2);  // the key of a row that exists
    Set(ds, "NOM", QStringLiteral("OTRA"));
    ds->Post();
    const std::string message = DatabaseError([&] { ds->ApplyUpdates(); });
    EXPECT_TRUE(Contains(message, "Ya existe el registro de la tabla T_CLIENTE con llave COD = 2")) << message;
    EXPECT_TRUE(Contains(message, "no se guardó ningún cambio")) << message;
    EXPECT_EQ(Stored(1, "OBS").AsString(), u"primera");
    EXPECT_EQ(ds->ChangeCount(), 2);

    // Fixed, the same log goes through.
    ds->Last();
    ds->Edit();
    Set(ds, "COD", 5);
    ds->Post();
    ds->ApplyUpdates();
    EXPECT_EQ(Stored(1, "OBS").AsString(), u"cambiada");
    EXPECT_EQ(Stored(5, "NOM").AsString(), u"OTRA      ");
}

TEST_P(ApplyUpdatesTest, EachFieldsProviderFlagsDecideWhatIsCheckedAndWritten)
{
    TClientDataSet* ds = NewDataSet(QStringLiteral("SELECT * FROM T_CLIENTE ORDER BY COD"));
    AddField(ds, QStringLiteral("COD"), FieldType::Int16)->SetProviderFlags(ProviderFlag::InKey | ProviderFlag::InWhere | ProviderFlag::InUpdate);
    AddField(ds, QStringLiteral("NOM"), FieldType::Fixed, 10);
    // Not compared: another user's change of it is no conflict.
    AddField(ds, QStringLiteral("OBS"), FieldType::Text, 20)->SetProviderFlags(ProviderFlag::InUpdate);
    // Never written.
    AddField(ds, QStringLiteral("NUM"), FieldType::Int32)->SetProviderFlags(ProviderFlag::InWhere);
    ds->Open();

    TClientDataSet* theirs = OpenClients(NewConnection());
    theirs->Edit();
    Set(theirs, "OBS", QStringLiteral("de otro"));
    theirs->ApplyUpdates();

    ds->Edit();
    Set(ds, "NOM", QStringLiteral("ANABEL"));
    Set(ds, "NUM", 1);
    ds->Post();
    ds->ApplyUpdates();
    EXPECT_EQ(Stored(1, "NOM").AsString(), u"ANABEL    ");
    EXPECT_EQ(Stored(1, "OBS").AsString(), u"de otro");
    EXPECT_EQ(Stored(1, "NUM").AsInteger(), 100000);

    // A new row's unwritten column is stored empty, and the dataset takes the
    // row as stored: saving it again compares with that, not with what was typed.
    ds->Append();
    Set(ds, "COD", 8);
    Set(ds, "NOM", QStringLiteral("OCHO"));
    Set(ds, "NUM", 5);
    ds->Post();
    ds->ApplyUpdates();
    EXPECT_TRUE(Stored(8, "NUM").IsNull());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("NUM"))->IsNull());
    ds->Edit();
    Set(ds, "NOM", QStringLiteral("OCHO BIS"));
    ds->Post();
    ds->ApplyUpdates();
    EXPECT_EQ(Stored(8, "NOM").AsString(), u"OCHO BIS  ");
}

TEST_P(ApplyUpdatesTest, AReadOnlyProviderRefusesAndTheLogStays)
{
    TClientDataSet* ds = NewDataSet(QStringLiteral("SELECT * FROM T_CLIENTE"), QStringLiteral("DtsPConsulta"));
    ds->Open();
    ds->Edit();
    Set(ds, "OBS", QStringLiteral("x"));
    ds->Post();
    const std::string message = DatabaseError([&] { ds->ApplyUpdates(); });
    EXPECT_TRUE(Contains(message, RemoteMessages::ProviderReadOnly("DtsPConsulta").toStdString())) << message;
    EXPECT_EQ(ds->ChangeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Db, ApplyUpdatesTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

}  // namespace

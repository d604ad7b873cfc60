// The resolver on SQLite and PostgreSQL: one transaction per batch, rows found
// by key, and a row someone else changed is never overwritten.
#include "ClientFixture.h"
#include "remote/RemoteMessages.h"

#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <cstdio>

namespace {

// Tests follow one pattern: read rows through a server, build a change log from them, apply it and
// read again. The helpers take the server as an argument so that a second one, from NewServer, can
// play another user with its own connection and its own earlier reading.
class ResolverTest : public ClientDatabaseTest {
protected:
    // The rows as a client reads them, and a change log over all their columns.
    static std::vector<std::vector<Variant>> Read(SqlAppServer& server)
    {
        // The order by COD matters: the tests address rows by position, so index 0 is client 1,
        // index 1 is client 2 and index 2 is client 3.
        return server.GetRecords(QStringLiteral("DtsPCliente"), QStringLiteral("SELECT * FROM T_CLIENTE ORDER BY COD"), {})
            .Rows;
    }

    // An empty change log whose columns follow the schema's order, which is also the order of the
    // rows from Read. The two arguments let a test mark COD, or COD and NOM, as key columns; the
    // other columns keep the default flags.
    static Delta NewDelta(ProviderFlags keyFlags = kDefaultProviderFlags, ProviderFlags nameFlags = kDefaultProviderFlags)
    {
        Delta d;
        for (const ColumnDef& c : ClientSchema().Tables[0].Columns)
            d.Columns.append({c.Name, c.Type, c.Size,
                              c.Name == u"COD" ? keyFlags : c.Name == u"NOM" ? nameFlags : kDefaultProviderFlags});
        return d;
    }

    // Takes the row by value, so the caller's row stays as read and can serve as the original
    // beside the changed copy. Calls can be nested to change two columns.
    static std::vector<Variant> With(std::vector<Variant> row, int column, const Variant& value)
    {
        row[column] = value;
        return row;
    }

    static ApplyResult Apply(SqlAppServer& server, const Delta& d)
    {
        return server.ApplyUpdates(QStringLiteral("DtsPCliente"), d, QStringLiteral("T_CLIENTE"));
    }

    // Clients with the codes 10 .. 10 + count - 1 beside the three of the fixture.
    void AddClients(int count)
    {
        // The new rows have no OBS, and NUM equals the code. A failed assertion here leaves only
        // this helper, not the test, so the callers check the row count afterwards.
        Delta more = NewDelta();
        for (int cod = 10; cod < 10 + count; ++cod)
            more.AddInsert({cod, QStringLiteral("N%1").arg(cod), Variant(), 0.5, kFecha1, cod});
        ASSERT_TRUE(Apply(*server_, more).Ok());
    }

    // Positions within a row, in the order of the schema's columns. A column added or moved there
    // has to be reflected here, or the tests would change the wrong field.
    static constexpr int COD = 0, NOM = 1, OBS = 2, TASA = 3, FECHA = 4, NUM = 5;
};

TEST_P(ResolverTest, InsertsModifiesAndDeletesInOneBatch)
{
    const auto rows = Read(*server_);
    Delta d = NewDelta(kDefaultProviderFlags | ProviderFlag::InKey);
    // The four entries touch different rows, and their order matters below: both Stored and
    // ErrorRow are indexed by position in the change log, not by key.
    d.AddInsert({4, QStringLiteral("DORA"), QStringLiteral("nueva"), 0.7, kFecha1.addDays(3), 12});
    d.AddModify(rows[0], With(rows[0], NOM, QStringLiteral("ANABEL")));
    d.AddDelete(rows[1]);
    // The row must be found by its original key 3, while 30 is only the value to be written.
    d.AddModify(rows[2], With(rows[2], COD, 30));  // a new key

    const ApplyResult r = Apply(*server_, d);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    ASSERT_EQ(r.Stored.size(), 4);
    EXPECT_EQ(r.Stored[0][NOM].AsString(), u"DORA      ");  // as now stored: padded
    EXPECT_EQ(r.Stored[1][NOM].AsString(), u"ANABEL    ");
    // A deleted row keeps its place in Stored as an empty entry, so the positions of later entries
    // do not shift.
    EXPECT_TRUE(r.Stored[2].empty());
    EXPECT_EQ(r.Stored[3][COD].AsInteger(), 30);

    const auto after = Read(*server_);
    // Three rows plus one insert minus one delete. Sorted by code they are 1, 4 and 30.
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0][NOM].AsString().trimmed(), u"ANABEL");
    EXPECT_EQ(after[0][OBS].AsString(), u"primera");
    EXPECT_EQ(after[1][COD].AsInteger(), 4);
    EXPECT_EQ(after[1][FECHA].AsDateTime(), kFecha1.addDays(3));
    EXPECT_EQ(after[2][COD].AsInteger(), 30);
    // NUM was not changed in the log, so 40000 shows that row 3 was moved to its new key with its
    // other values intact.
    EXPECT_EQ(after[2][NUM].AsInteger(), 40000);
}

TEST_P(ResolverTest, AConflictingUpdateFromAnotherConnectionIsRefused)
{
    auto other = NewServer();
    // Both users read before either saves, so mine[0] holds the old NOM once the other save is
    // done.
    const auto mine = Read(*server_);
    const auto theirs = Read(*other);

    Delta t = NewDelta();
    t.AddModify(theirs[0], With(theirs[0], NOM, QStringLiteral("ANA MARÍA")));
    ASSERT_TRUE(Apply(*other, t).Ok());

    // A change of another column of the same row, read before theirs.
    Delta m = NewDelta();
    // Only OBS changes here, yet the save must fail: the original row is compared as a whole, not
    // just in the columns being written. Otherwise two users could each save half of a row that
    // neither of them had seen complete.
    m.AddModify(mine[0], With(mine[0], OBS, QStringLiteral("mía")));
    const ApplyResult r = Apply(*server_, m);
    EXPECT_EQ(r.Status, ApplyStatus::Conflict);
    EXPECT_EQ(r.ErrorRow, 0);
    EXPECT_TRUE(r.Message.contains(u"T_CLIENTE")) << r.Message.toStdString();
    EXPECT_TRUE(r.Message.contains(u"COD = 1")) << r.Message.toStdString();
    EXPECT_TRUE(r.Message.contains(u"modificado por otro usuario (campo NOM)")) << r.Message.toStdString();
    EXPECT_TRUE(r.Message.endsWith(u"no se guardó ningún cambio.")) << r.Message.toStdString();

    const auto after = Read(*server_);
    // The other user's name stays and OBS keeps its first value, so the refused save wrote nothing
    // at all.
    EXPECT_EQ(after[0][NOM].AsString().trimmed(), u"ANA MARÍA");
    EXPECT_EQ(after[0][OBS].AsString(), u"primera");
}

TEST_P(ResolverTest, ARowDeletedByAnotherUserIsAConflict)
{
    auto other = NewServer();
    const auto mine = Read(*server_);
    Delta t = NewDelta();
    t.AddDelete(Read(*other)[2]);
    ASSERT_TRUE(Apply(*other, t).Ok());

    // Both kinds of change are tried on the missing row. A delete is a conflict too, and is not
    // taken as already done.
    for (const bool deleting : {false, true}) {
        Delta m = NewDelta();
        deleting ? m.AddDelete(mine[2]) : m.AddModify(mine[2], With(mine[2], NUM, 1));
        const ApplyResult r = Apply(*server_, m);
        EXPECT_EQ(r.Status, ApplyStatus::Conflict);
        EXPECT_TRUE(r.Message.contains(u"con llave COD = 3 fue eliminado por otro usuario")) << r.Message.toStdString();
    }
}

// Large batches read their rows by key a hundred keys at a time: a row
// changed by another user deep in the batch is still a conflict that saves
// nothing, and every row gets back the values it now holds.
TEST_P(ResolverTest, LargeBatchesCompareAndReturnEveryRowAsStored)
{
    AddClients(250);
    const auto mine = Read(*server_);
    // 250 added and 3 from the fixture. This also catches a failure inside AddClients, which would
    // not stop the test by itself.
    ASSERT_EQ(mine.size(), 253);

    auto other = NewServer();
    const auto theirs = Read(*other);
    Delta t = NewDelta();
    // Index 200 is the first row of the third hundred. Its code is 207: three fixture rows come
    // first, and the added codes start at 10.
    t.AddModify(theirs[200], With(theirs[200], NOM, QStringLiteral("OTRO")));
    ASSERT_TRUE(Apply(*other, t).Ok());

    const auto changeAll = [](const std::vector<std::vector<Variant>>& rows, const QString& obs) {
        Delta d = NewDelta();
        for (const auto& row : rows) d.AddModify(row, With(row, OBS, obs));
        return d;
    };
    const ApplyResult refused = Apply(*server_, changeAll(mine, QStringLiteral("mía")));
    EXPECT_EQ(refused.Status, ApplyStatus::Conflict);
    // The position counts from the start of the whole change log, not within the group of a
    // hundred keys in which the difference was found.
    EXPECT_EQ(refused.ErrorRow, 200);
    EXPECT_TRUE(refused.Message.contains(QStringLiteral("COD = %1").arg(mine[200][COD].AsInteger()))) << refused.Message.toStdString();
    EXPECT_TRUE(refused.Message.contains(u"modificado por otro usuario (campo NOM)")) << refused.Message.toStdString();
    // The 200 rows ahead of the conflict were good, and still none of them may show the new text.
    for (const auto& row : Read(*server_)) EXPECT_NE(row[OBS].AsString(), u"mía");

    // Read afresh: the whole batch saves, with a row deleted and its key used
    // again by a new row in the same batch.
    const auto fresh = Read(*server_);
    // Leaves out the first row, so the log starts with 252 modifications at positions 0 to 251.
    // The delete follows at 252 and the insert at 253, 254 entries in all.
    Delta d = changeAll({fresh.begin() + 1, fresh.end()}, QStringLiteral("nueva"));
    d.AddDelete(fresh[0]);
    // Uses the key of the row deleted just before. The delete has to reach the database first, or
    // this insert would hit a repeated key.
    d.AddInsert({fresh[0][COD], QStringLiteral("OTRA ANA"), QStringLiteral("reemplazo"), 0.25, Variant(), 7});
    const ApplyResult saved = Apply(*server_, d);
    ASSERT_TRUE(saved.Ok()) << saved.Message.toStdString();
    ASSERT_EQ(saved.Stored.size(), 254);
    for (int i = 0; i < 252; ++i) {
        // Stored[i] belongs to fresh[i + 1] because the first row was left out of the
        // modifications.
        EXPECT_EQ(saved.Stored[i][COD].AsInteger(), fresh[i + 1][COD].AsInteger());
        EXPECT_EQ(saved.Stored[i][OBS].AsString(), u"nueva");
        EXPECT_EQ(saved.Stored[i][NOM].AsString(), fresh[i + 1][NOM].AsString());
    }
    EXPECT_TRUE(saved.Stored[252].empty());
    EXPECT_EQ(saved.Stored[253][NOM].AsString(), u"OTRA ANA  ");

    // The stored values are the originals of the next save: no false conflict.
    Delta again = NewDelta();
    // Position 252 is skipped because it is the deleted row's empty entry and has no values to
    // serve as originals.
    for (int i = 0; i < 252; ++i) again.AddModify(saved.Stored[i], With(saved.Stored[i], NUM, i));
    again.AddModify(saved.Stored[253], With(saved.Stored[253], NUM, -1));
    const ApplyResult second = Apply(*server_, again);
    EXPECT_TRUE(second.Ok()) << second.Message.toStdString();
}

// Rows found by two key columns (one of them padded text) are read in
// batches in another form than by one: a row changed by another user deep in
// the batch is still a conflict that saves nothing, and the batch saves once
// read afresh, returning the rows as stored.
TEST_P(ResolverTest, BatchesFoundByTwoKeyColumnsCompareAndReturnEveryRowAsStored)
{
    const ProviderFlags key = kDefaultProviderFlags | ProviderFlag::InKey;
    AddClients(150);
    const auto mine = Read(*server_);
    ASSERT_EQ(mine.size(), 153);

    auto other = NewServer();
    Delta t = NewDelta();
    // Index 120 is code 127, whose NUM was 127. NUM is changed and not NOM, because NOM is part of
    // the key in the batch below: a changed name would make the row impossible to find instead of
    // different.
    t.AddModify(Read(*other)[120], With(Read(*other)[120], NUM, -5));
    ASSERT_TRUE(Apply(*other, t).Ok());

    const auto changeAll = [&](const std::vector<std::vector<Variant>>& rows, const QString& obs) {
        // Marks both COD and NOM as key, so the padded text takes part in finding the rows as well
        // as in comparing them.
        Delta d = NewDelta(key, key);
        for (const auto& row : rows) d.AddModify(row, With(row, OBS, obs));
        return d;
    };
    const ApplyResult refused = Apply(*server_, changeAll(mine, QStringLiteral("mía")));
    EXPECT_EQ(refused.Status, ApplyStatus::Conflict);
    EXPECT_EQ(refused.ErrorRow, 120);
    EXPECT_TRUE(refused.Message.contains(u"modificado por otro usuario (campo NUM)")) << refused.Message.toStdString();
    for (const auto& row : Read(*server_)) EXPECT_NE(row[OBS].AsString(), u"mía");

    const auto fresh = Read(*server_);
    const ApplyResult saved = Apply(*server_, changeAll(fresh, QStringLiteral("nueva")));
    ASSERT_TRUE(saved.Ok()) << saved.Message.toStdString();
    ASSERT_EQ(saved.Stored.size(), 153);
    // The stored rows must come back in the order of the change log, each with its own values. NUM
    // is checked as well, so the other user's -5 must be returned too.
    for (int i = 0; i < 153; ++i) {
        EXPECT_EQ(saved.Stored[i][COD].AsInteger(), fresh[i][COD].AsInteger());
        EXPECT_EQ(saved.Stored[i][NOM].AsString(), fresh[i][NOM].AsString());
        EXPECT_EQ(saved.Stored[i][OBS].AsString(), u"nueva");
        EXPECT_EQ(saved.Stored[i][NUM].AsInteger(), fresh[i][NUM].AsInteger());
    }
    Delta again = NewDelta(key, key);
    // Uses the returned rows as originals without reading again. 0.125 is exact in binary, so the
    // equality check below needs no tolerance.
    for (const auto& row : saved.Stored) again.AddModify(row, With(row, TASA, 0.125));
    const ApplyResult second = Apply(*server_, again);
    EXPECT_TRUE(second.Ok()) << second.Message.toStdString();
    for (const auto& row : Read(*server_)) EXPECT_EQ(row[TASA].AsFloat(), 0.125);
}

TEST_P(ResolverTest, AFailureInTheMiddleOfABatchAppliesNothing)
{
    const auto rows = Read(*server_);
    // Each case makes one bad insert and gives the text its refusal must contain. Code 8 is free,
    // so the last two cases fail for the name alone, not for a repeated key. 40000 exceeds the
    // 16-bit limit of 32767, and the long name has 22 characters for a field of 10.
    const struct {
        const char* what;
        std::vector<Variant> bad;
        ApplyStatus status;
        const char* message;
    } cases[] = {
        {"llave repetida", rows[1], ApplyStatus::Refused, "Ya existe el registro de la tabla T_CLIENTE con llave COD = 2"},
        {"entero de 16 bits", With(rows[1], COD, 40000), ApplyStatus::Refused, "valor 40000 no cabe en el campo COD"},
        {"texto largo", With(With(rows[1], COD, 8), NOM, QStringLiteral("NOMBRE DEMASIADO LARGO")), ApplyStatus::Refused,
         "tiene 22 caracteres y caben 10"},
        {"campo obligatorio", With(With(rows[1], COD, 8), NOM, Variant()), ApplyStatus::Refused,
         "campo NOM de la tabla T_CLIENTE no puede quedar vacío"},
    };
    for (const auto& c : cases) {
        Delta d = NewDelta();
        // Two good entries come before the bad one and one after it. The error must point at
        // position 2, and neither the earlier changes nor the later delete may remain.
        d.AddModify(rows[0], With(rows[0], NOM, QStringLiteral("CAMBIADO")));
        d.AddInsert({5, QStringLiteral("EVA"), Variant(), 1.5, Variant(), 5});
        d.AddInsert(c.bad);
        d.AddDelete(rows[2]);
        const ApplyResult r = Apply(*server_, d);
        EXPECT_EQ(r.Status, c.status) << c.what;
        EXPECT_EQ(r.ErrorRow, 2) << c.what;
        EXPECT_TRUE(r.Message.contains(QString::fromUtf8(c.message))) << c.what << ": " << r.Message.toStdString();
        EXPECT_TRUE(r.Stored.empty());

        const auto after = Read(*server_);
        // Three rows mean that EVA was not kept and client 3 was not deleted. The next case
        // depends on this too, as all of them run on the same table.
        ASSERT_EQ(after.size(), 3) << c.what;
        EXPECT_EQ(after[0][NOM].AsString().trimmed(), u"ANA") << c.what;
        EXPECT_EQ(after[2][COD].AsInteger(), 3) << c.what;
    }
}

TEST_P(ResolverTest, AStatementTheDatabaseRefusesRollsTheBatchBack)
{
    // A trigger gives a rule that only the database knows, so the batch passes the checks made
    // beforehand and fails while it is being written. That is why the status expected below is
    // Failed and not Refused.
    Database db(scratch_->params());
    if (db.Dialect() == SqlDialect::SQLite) {
        // On SQLite, ABORT undoes just the failing statement and leaves the transaction open. The
        // change to ANA disappears only if the resolver rolls back the batch itself.
        db.Execute(QStringLiteral("CREATE TRIGGER no_negativo BEFORE INSERT ON T_CLIENTE WHEN NEW.NUM < 0 "
                                  "BEGIN SELECT RAISE(ABORT, 'NUM negativo'); END"));
    } else {
        // PostgreSQL needs the trigger's function to exist before the trigger that names it.
        db.Execute(QStringLiteral("CREATE FUNCTION no_negativo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "IF NEW.num < 0 THEN RAISE EXCEPTION 'NUM negativo'; END IF; RETURN NEW; END $$"));
        db.Execute(QStringLiteral("CREATE TRIGGER no_negativo BEFORE INSERT ON t_cliente FOR EACH ROW "
                                  "EXECUTE FUNCTION no_negativo()"));
    }
    const auto rows = Read(*server_);
    Delta d = NewDelta();
    d.AddModify(rows[0], With(rows[0], NOM, QStringLiteral("CAMBIADO")));
    // The negative NUM sets off the trigger. This is the second entry, so the error must point at
    // position 1.
    d.AddInsert({6, QStringLiteral("FIDEL"), Variant(), 1.0, Variant(), -1});
    const ApplyResult r = Apply(*server_, d);
    EXPECT_EQ(r.Status, ApplyStatus::Failed);
    EXPECT_EQ(r.ErrorRow, 1);
    EXPECT_TRUE(r.Message.startsWith(u"No se pudo guardar el registro de la tabla T_CLIENTE con llave COD = 6:"))
        << r.Message.toStdString();
    EXPECT_TRUE(r.Message.contains(u"NUM negativo")) << r.Message.toStdString();
    EXPECT_EQ(Read(*server_)[0][NOM].AsString().trimmed(), u"ANA");
}

TEST_P(ResolverTest, SavingTheSameRowAgainNeedsOnlyTheStoredValuesAsOriginals)
{
    const auto rows = Read(*server_);
    Delta first = NewDelta();
    // 0.1 + 0.2 is 0.30000000000000004, not 0.3. It has to survive storing and reading back to the
    // last digit, or the second save below would find a difference that nobody made.
    first.AddModify(rows[0], With(With(rows[0], NOM, QStringLiteral("ana")), TASA, 0.1 + 0.2));
    const ApplyResult r1 = Apply(*server_, first);
    ASSERT_TRUE(r1.Ok()) << r1.Message.toStdString();

    // Saving again with the originals of the first read would be a false conflict;
    // the stored row handed back is what the client keeps as its new originals.
    Delta stale = NewDelta();
    // rows[0] still holds the old NOM and TASA, which the first save replaced.
    stale.AddModify(rows[0], With(rows[0], NUM, 7));
    EXPECT_EQ(Apply(*server_, stale).Status, ApplyStatus::Conflict);

    Delta second = NewDelta();
    second.AddModify(r1.Stored[0], With(r1.Stored[0], NUM, 7));
    const ApplyResult r2 = Apply(*server_, second);
    ASSERT_TRUE(r2.Ok()) << r2.Message.toStdString();
    EXPECT_EQ(Read(*server_)[0][NUM].AsInteger(), 7);
}

TEST_P(ResolverTest, FloatDateAndPaddedTextOriginalsCompareAsFetched)
{
    // Originals as a client may hold them: text without its padding, the
    // floats and the date exactly as they came in the packet.
    auto rows = Read(*server_);
    std::vector<Variant> original = rows[1];
    // Four characters against the ten that are stored. The missing spaces must not count as
    // another user's change.
    original[NOM] = QStringLiteral("BETO");
    Delta d = NewDelta();
    d.AddModify(original, With(original, OBS, QStringLiteral("segunda")));
    // This row brings a float (0.1) and a date as originals, while the row above brings 1/3 and an
    // empty date.
    d.AddModify(rows[0], With(rows[0], TASA, 0.25));
    const ApplyResult r = Apply(*server_, d);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    EXPECT_EQ(Read(*server_)[1][OBS].AsString(), u"segunda");
}

// A client may hold an original in another form than the database (a number
// as text or float, text without its padding): it compares by value, and what
// comes back is what the database holds, never the client's form.
TEST_P(ResolverTest, OriginalsInAnotherFormCompareByValueAndComeBackAsStored)
{
    auto other = NewServer();
    const auto theirs = Read(*other);
    Delta t = NewDelta();
    // Gives the first row a name with an accented letter, so the cases below also cover text that
    // takes more than one byte per character.
    t.AddModify(theirs[0], With(theirs[0], NOM, QStringLiteral("JOSÉ")));
    ASSERT_TRUE(Apply(*other, t).Ok());

    // Each case replaces one original value and says whether it should count as different. JOSÁ
    // and JOSÉ differ only in the second byte of the last letter in UTF-8, and an x in the tenth
    // place is no padding. 0.1 + 1e-16 is another double than 0.1, so it conflicts, while 100000
    // matches as float or as text.
    const struct {
        int row, column;
        Variant original;
        bool conflict;
    } cases[] = {
        {0, NOM, QStringLiteral("JOSÉ      "), false}, {0, NOM, QStringLiteral("JOSÉ"), false},
        {0, NOM, QStringLiteral("JOSE"), true},        {0, NOM, QStringLiteral("JOSÉ     x"), true},
        {0, NOM, QStringLiteral("JOSÁ      "), true},
        {1, NOM, QStringLiteral("BETO      "), false}, {1, NOM, QStringLiteral("BETO"), false},
        {1, NOM, QStringLiteral("BETA      "), true},  {1, NOM, QStringLiteral("BETO     x"), true},
        {0, NUM, 100000.0, false},                     {0, NUM, QStringLiteral("100000"), false},
        {0, NUM, 100001, true},                        {0, COD, 1.0, false},
        {0, TASA, 0.1, false},                         {0, TASA, 0.1 + 1e-16, true},
        {1, OBS, Variant(), false},                    {1, OBS, QString(), true},
    };
    int day = 0;
    for (const auto& c : cases) {
        // Read again for each case, because every case that saves changes the row's date.
        const auto rows = Read(*server_);
        Delta d = NewDelta();
        const std::vector<Variant> original = With(rows[c.row], c.column, c.original);
        // The odd value stands in both the original and the new row, so that column counts as
        // unchanged and only FECHA is written. A new day per case makes each save a real change.
        d.AddModify(original, With(original, FECHA, kFecha1.addDays(++day)));
        const ApplyResult r = Apply(*server_, d);
        const std::string which =
            std::to_string(c.row) + " " + std::to_string(c.column) + " " + c.original.AsString().toStdString();
        if (c.conflict) {
            EXPECT_EQ(r.Status, ApplyStatus::Conflict) << which;
            // A conflict returns no stored row to compare.
            continue;
        }
        ASSERT_TRUE(r.Ok()) << which << ": " << r.Message.toStdString();
        const auto stored = Read(*server_)[c.row];
        ASSERT_EQ(r.Stored.size(), 1) << which;
        for (size_t col = 0; col < stored.size(); ++col) {
            // Types are compared as well as texts: a NUM sent as 100000.0 or "100000" must come
            // back as the integer the database holds, and not as an echo of what was sent.
            EXPECT_EQ(r.Stored[0][col].type(), stored[col].type()) << which << ", column " << col;
            EXPECT_EQ(r.Stored[0][col].AsString(), stored[col].AsString()) << which << ", column " << col;
        }
    }
}

TEST_P(ResolverTest, OnlyTheProvidersOwnTableTakesChanges)
{
    const auto rows = Read(*server_);
    Delta d = NewDelta();
    d.AddModify(rows[0], With(rows[0], NOM, QStringLiteral("X")));
    // A provider without a table to save to, a table that is not the provider's own and an unknown
    // provider all throw. They are errors of the call, unlike the unknown column below, which
    // comes back as a result with the status Refused.
    EXPECT_THROW(server_->ApplyUpdates(QStringLiteral("DtsPConsulta"), d, {}), EDatabaseError);
    EXPECT_THROW(server_->ApplyUpdates(QStringLiteral("DtsPCliente"), d, QStringLiteral("OTRA")), EDatabaseError);
    EXPECT_THROW(server_->ApplyUpdates(QStringLiteral("DtsPNada"), d, {}), EDatabaseError);

    Delta unknown = d;
    // Only NOM is changed in this log, yet the renamed OBS column is enough to refuse it: the
    // column list is checked, not just the changed fields.
    unknown.Columns[OBS].Name = QStringLiteral("CLAVE");
    const ApplyResult r = Apply(*server_, unknown);
    EXPECT_EQ(r.Status, ApplyStatus::Refused);
    EXPECT_TRUE(r.Message.contains(u"La columna CLAVE no pertenece a la tabla T_CLIENTE")) << r.Message.toStdString();
    EXPECT_EQ(Read(*server_)[0][NOM].AsString().trimmed(), u"ANA");
}

TEST_P(ResolverTest, ASaveWaitsForALockedRowOnlyAsLongAsTheLockTimeoutAndLosesNothing)
{
    ConnectionParams limited = scratch_->params();
    // 300 ms here appears as "0.3" in the message, which is given in seconds.
    limited.LockTimeoutMs = 300;
    SqlAppServer server(std::make_unique<Database>(limited), ClientSchema(), ClientProviders());
    // Read before the other session takes its lock, so the only obstacle to the save is the lock
    // and not a difference in values.
    const auto rows = Read(server);
    Delta d = NewDelta();
    d.AddModify(rows[0], With(rows[0], NOM, QStringLiteral("MIA")));
    {
        // Another session holds the row (and, on SQLite, the write lock) meanwhile.
        Database other(scratch_->params());
        WriteTransaction tx(other);
        // Sets NUM to itself: the row is locked, but no value changes, so the originals in the
        // change log remain good for the second try.
        other.Execute(QStringLiteral("UPDATE t_cliente SET num = num WHERE cod = 1"));
        QElapsedTimer clock;
        clock.start();
        const ApplyResult r = Apply(server, d);
        // Ten times the lock timeout, to leave room for a slow machine while still failing if the
        // save waited without limit.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(r.Status, ApplyStatus::Failed);
        EXPECT_TRUE(r.Message.contains(RemoteMessages::LockTimeout("0.3"))) << r.Message.toStdString();
        EXPECT_TRUE(r.Message.endsWith(u"no se guardó ningún cambio.")) << r.Message.toStdString();
    }
    // Once the other session is done the same change log saves.
    const ApplyResult again = Apply(server, d);
    // The transaction and its connection ended with the block above, which released the lock.
    ASSERT_TRUE(again.Ok()) << again.Message.toStdString();
    EXPECT_EQ(Read(server)[0][NOM].AsString().trimmed(), u"MIA");
}

INSTANTIATE_TEST_SUITE_P(Db, ResolverTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

// What only a database server does: NaN stored by another tool, and a session
// the server drops.
class ServerResolverTest : public ResolverTest {
protected:
    // Ends every session on the scratch database but the caller's, as a server restart would.
    void DropSessions()
    {
        // Works from a connection of its own, which the condition below spares; otherwise it would
        // end itself before it could count the rest.
        Database admin(scratch_->params());
        const QString others = QStringLiteral("FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                                              "pg_backend_pid()");
        admin.Execute(QStringLiteral("SELECT pg_terminate_backend(pid) ") + others);
        // pg_terminate_backend only sends a signal and returns, so the sessions may live on for a
        // moment. Polls up to 100 times, 20 ms apart, about two seconds in all, so that the caller
        // meets a connection that is really gone.
        for (int i = 0; i < 100; ++i) {
            QSqlQuery& q = admin.Prepared(QStringLiteral("SELECT count(*) ") + others);
            admin.Execute(q);
            q.next();
            const bool gone = q.value(0).toInt() == 0;
            // Ends the result before the loop runs the same prepared statement again.
            q.finish();
            if (gone) return;
            QThread::msleep(20);
        }
        FAIL() << "las sesiones no terminaron";
    }
};

TEST_P(ServerResolverTest, ANaNStoredByAnotherToolDoesNotMakeItsRowUnsaveable)
{
    Database other(scratch_->params());
    // NaN is not equal to itself in ordinary float comparison, so a plain check of the originals
    // would report a conflict at each save of this row.
    other.Execute(QStringLiteral("UPDATE t_cliente SET tasa = 'NaN' WHERE cod = 2"));
    const auto rows = Read(*server_);
    ASSERT_TRUE(std::isnan(rows[1][TASA].AsFloat()));
    Delta d = NewDelta();
    d.AddModify(rows[1], With(rows[1], OBS, QStringLiteral("con NaN")));
    const ApplyResult r = Apply(*server_, d);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    EXPECT_TRUE(std::isnan(r.Stored[0][TASA].AsFloat()));

    // A real change of that column by someone else is still a conflict.
    other.Execute(QStringLiteral("UPDATE t_cliente SET tasa = 1 WHERE cod = 2"));
    Delta stale = NewDelta();
    // The originals still say NaN while the database now holds 1. NaN must match NaN and nothing
    // else, so the delete is a conflict.
    stale.AddDelete(r.Stored[0]);
    EXPECT_EQ(Apply(*server_, stale).Status, ApplyStatus::Conflict);
}

TEST_P(ServerResolverTest, AfterALostConnectionAReadIsRetriedAndASaveSaysSoAndCanBeRepeated)
{
    // The same text that Read uses, so the next line leaves it prepared on the server's
    // connection.
    const QString known = QStringLiteral("SELECT * FROM T_CLIENTE ORDER BY COD");
    const auto rows = Read(*server_);
    int lost = 0;

    // A text prepared before and one never prepared: both read, once reconnected.
    for (const QString& text : {known, QStringLiteral("SELECT nom FROM t_cliente WHERE cod = 3")}) {
        // Dropped anew for each text, because the read before it has already brought the
        // connection back.
        DropSessions();
        ++lost;
        EXPECT_GT(Select(text).RowCount(), 0) << text.toStdString();
    }

    DropSessions();
    ++lost;
    Delta d = NewDelta();
    d.AddModify(rows[0], With(rows[0], NOM, QStringLiteral("TRAS CORTE")));
    // Unlike a read, the save is not repeated on its own: it reports the lost connection and
    // leaves the decision to the caller.
    const ApplyResult r = Apply(*server_, d);
    EXPECT_EQ(r.Status, ApplyStatus::Failed);
    EXPECT_TRUE(r.Message.contains(u"Se perdió la conexión con la base de datos")) << r.Message.toStdString();
    EXPECT_TRUE(r.Message.endsWith(u"no se guardó ningún cambio.")) << r.Message.toStdString();
    // ANA is still there, so the originals in the change log remain valid and the same log can be
    // sent again unchanged.
    EXPECT_EQ(Read(*server_)[0][NOM].AsString().trimmed(), u"ANA");
    // The same change log saves on the next try.
    const ApplyResult again = Apply(*server_, d);
    ASSERT_TRUE(again.Ok()) << again.Message.toStdString();
    EXPECT_EQ(Read(*server_)[0][NOM].AsString().trimmed(), u"TRAS CORTE");
    std::printf("[lost connection] %d sessions dropped, 0 rows lost\n", lost);
}

// Runs on PostgreSQL alone, as SQLite has no server sessions to end. The tests of ResolverTest are
// not run again through this class: a derived fixture brings the helpers, not the tests.
INSTANTIATE_TEST_SUITE_P(Db, ServerResolverTest, testing::Values(Backend::Postgres), BackendName);

}  // namespace

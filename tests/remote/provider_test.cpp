// The generic provider on SQLite and PostgreSQL: typed columns, bound
// parameters, and nothing but one SELECT.
#include "ClientFixture.h"
#include "remote/RemoteMessages.h"
#include "remote/ParamMarkers.h"

namespace {

using ProviderTest = ClientDatabaseTest;

// Column names are upper-cased before comparing because PostgreSQL folds unquoted names to lower
// case, while the expected list is in capitals. Type and size must match exactly on both
// databases.
TEST_P(ProviderTest, ColumnsTakeTypesAndSizesFromTheSchema)
{
    const DataPacket p = Select(QStringLiteral("SELECT * FROM t_cliente ORDER BY cod"));
    const auto& expected = kClientColumns;
    // Stops the test here on a wrong count, so the loop below cannot index past the columns
    // received.
    ASSERT_EQ(p.ColumnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.Columns[i].Name.toUpper(), expected[i].Name);
        EXPECT_EQ(p.Columns[i].Type, expected[i].Type) << expected[i].Name.toStdString();
        EXPECT_EQ(p.Columns[i].Size, expected[i].Size) << expected[i].Name.toStdString();
    }
    ASSERT_EQ(p.RowCount(), 3);
    // NOM comes back padded to its 10 characters: "ANA" plus seven spaces. Asking for "nom" here
    // and "NOM" in the next line also shows that the column lookup ignores case.
    EXPECT_EQ(p.Value(0, "nom").AsString(), u"ANA       ");
    EXPECT_EQ(p.Value(1, "NOM").AsString(), u"BETO      ");
    EXPECT_EQ(p.Value(0, "OBS").AsString(), u"primera");
    EXPECT_TRUE(p.Value(1, "OBS").IsNull());
    EXPECT_EQ(p.Value(0, "COD").type(), Variant::Type::Integer);
    // Compared with plain equality, not a tolerance: 0.1 and 1/3 must arrive with the same bits
    // they were stored with, since a save later compares them as originals.
    EXPECT_EQ(p.Value(0, "TASA").AsFloat(), 0.1);
    EXPECT_EQ(p.Value(1, "TASA").AsFloat(), 1.0 / 3.0);
    EXPECT_EQ(p.Value(0, "FECHA").AsDateTime(), kFecha1);
    EXPECT_TRUE(p.Value(1, "FECHA").IsNull());
    EXPECT_EQ(p.Value(1, "NUM").AsInteger(), -5);
}

TEST_P(ProviderTest, FixedTextComparesAsOnCharColumns)
{
    // Equality ignores the padding; LIKE sees it, on both databases.
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom = 'ANA'")).RowCount(), 1);
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom = 'ANA   '")).RowCount(), 1);
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom LIKE 'AN%'")).RowCount(), 1);
    // The stored text ends in seven spaces, not in "NA", so a pattern anchored at the end finds
    // nothing.
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom LIKE '%NA'")).RowCount(), 0);
}

// Computed columns have no schema entry to take a type from, so these expectations fix what the
// provider derives from the result itself.
TEST_P(ProviderTest, ComputedColumnsGetATypeThatFitsTheirValues)
{
    const DataPacket p = Select(QStringLiteral(
        "SELECT COUNT(*) AS cuantos, MAX(tasa) AS mayor, MAX(UPPER(obs)) AS obs_may, SUM(num) AS total, "
        "MIN(fecha) AS desde FROM t_cliente"));
    ASSERT_EQ(p.RowCount(), 1);
    // PostgreSQL counts in 64 bits, yet the column must come out as Int32 on both databases.
    EXPECT_EQ(p.Columns[p.IndexOf("cuantos")].Type, FieldType::Int32);
    EXPECT_EQ(p.Value(0, "cuantos").AsInteger(), 3);
    EXPECT_EQ(p.Columns[p.IndexOf("mayor")].Type, FieldType::Float);
    EXPECT_EQ(p.Value(0, "mayor").AsFloat(), 2.5);
    EXPECT_EQ(p.Columns[p.IndexOf("obs_may")].Type, FieldType::Text);
    EXPECT_EQ(p.Columns[p.IndexOf("obs_may")].Size, 7);
    // 100000 - 5 + 40000 = 139995. The sum does not fit in 16 bits, so it needs a wider integer.
    EXPECT_EQ(p.Value(0, "total").AsInteger(), 139995);
    // PostgreSQL says it is a date (SQLite keeps the stored text).
    if (GetParam() == Backend::Postgres) {
        EXPECT_EQ(p.Columns[p.IndexOf("desde")].Type, FieldType::DateTime);
        EXPECT_EQ(p.Value(0, "desde").AsDateTime(), kFecha1);
    } else {
        EXPECT_EQ(p.Columns[p.IndexOf("desde")].Type, FieldType::Text);
    }
}

TEST_P(ProviderTest, BindsParametersByNameWhateverTheCase)
{
    const QString text = QStringLiteral("SELECT nom FROM t_cliente\nWHERE cod >= :DESDE\n  AND cod <= :hasta ORDER BY cod");
    // Builds the parameter list from the markers in the text. The lookups below use the opposite
    // case to the markers (:DESDE as "desde", :hasta as "HASTA") and must still find them.
    TParams params = ParamsFromText(text, FieldType::Int16);
    params.ParamByName(QStringLiteral("desde")).SetValue(2);
    params.ParamByName(QStringLiteral("HASTA")).SetValue(3);
    const DataPacket p = Select(text, params);
    // The range 2 to 3 leaves BETO first and one more row. Swapped bounds would give 3 to 2 and no
    // rows.
    ASSERT_EQ(p.RowCount(), 2);
    EXPECT_EQ(p.Value(0, "NOM").AsString().trimmed(), u"BETO");

    // By position, as a reopen with two values binds them.
    params.SetValues({1, 1});
    // With both bounds at 1 just client 1 is left, which shows that the new values replaced 2 and
    // 3.
    EXPECT_EQ(Select(text, params).RowCount(), 1);
}

TEST_P(ProviderTest, RepeatedMarkersLiteralsAndCommentsBindAsTheDatabaseReadsThem)
{
    // Of everything here that looks like a marker, only :c and :C count, and they are one
    // parameter. The others stand inside a literal, a line comment and a block comment, and must
    // reach the database untouched.
    const QString text = QStringLiteral(
        "SELECT ':nada' AS t, nom FROM t_cliente -- :otro ?\nWHERE cod = :c /* :x */ OR num = :C * 20000");
    TParams params = ParamsFromText(text, FieldType::Int16);
    ASSERT_EQ(params.Count(), 1);
    // One value fills both places: cod = 2 finds BETO, and num = 2 * 20000 = 40000 finds client 3.
    params[0].SetValue(2);
    const DataPacket p = Select(text, params);
    ASSERT_EQ(p.RowCount(), 2);  // cod 2, and num 40000
    EXPECT_EQ(p.Value(0, "t").AsString(), u":nada");
}

// 40001 is above 32767, the largest 16-bit value. The query has to run and find no row; an
// exception from binding or from the database would fail the test.
TEST_P(ProviderTest, A16BitParameterBeyondItsRangeMatchesNothing)
{
    const QString text = QStringLiteral("SELECT nom FROM t_cliente WHERE cod = :cod");
    TParams params = ParamsFromText(text, FieldType::Int16);
    params[0].SetValue(40001);
    EXPECT_EQ(Select(text, params).RowCount(), 0);
}

// No parameter list is passed, so :codigo has no value. The error must carry the marker's name, so
// that the caller can tell which one is missing.
TEST_P(ProviderTest, AMarkerWithoutParameterIsNamed)
{
    try {
        Select(QStringLiteral("SELECT nom FROM t_cliente WHERE cod = :codigo"));
        FAIL() << "sin error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(u"'codigo'")) << e.what();
    }
}

TEST_P(ProviderTest, ResultsAreNeverCached)
{
    const QString text = QStringLiteral("SELECT nom FROM t_cliente WHERE cod = 1");
    EXPECT_EQ(Select(text).Value(0, "NOM").AsString().trimmed(), u"ANA");
    // Writes on a connection of its own, so the server under test gets no notice of the change.
    // The same text must then read the new name from the database.
    Database other(scratch_->params());
    other.Execute(QStringLiteral("UPDATE T_CLIENTE SET NOM = 'ANITA' WHERE COD = 1"));
    EXPECT_EQ(Select(text).Value(0, "NOM").AsString().trimmed(), u"ANITA");
}

TEST_P(ProviderTest, ColumnNamesComeFromEachRun)
{
    // An alias keeps its case, an expression's name loses the quotes it was
    // written with, a schema column keeps its type.
    const DataPacket named = Select(QStringLiteral(R"(SELECT cod AS "Codigo", UPPER("nom"), Obs FROM t_cliente)"));
    // Stops here unless there are three columns, as the checks below index them directly.
    ASSERT_EQ(named.ColumnCount(), 3);
    EXPECT_EQ(named.Columns[0].Name, u"Codigo");
    EXPECT_EQ(named.Columns[1].Name, GetParam() == Backend::SQLite ? u"UPPER(nom)" : u"upper");
    EXPECT_EQ(named.Columns[2].Name.toUpper(), u"OBS");
    EXPECT_EQ(named.Columns[2].Type, FieldType::Text);
    if (GetParam() != Backend::SQLite) return;  // PostgreSQL refuses a cached plan whose columns changed

    // A column renamed under the cached statement shows under its new name,
    // with its own values, at the next run.
    const QString text = QStringLiteral("SELECT * FROM t_cliente WHERE cod = 1");
    // This first run leaves the statement prepared with the old column names, which the rename
    // below then makes stale.
    ASSERT_GE(Select(text).IndexOf(QStringLiteral("obs")), 0);
    Database other(scratch_->params());
    other.Execute(QStringLiteral("ALTER TABLE t_cliente RENAME COLUMN obs TO nota"));
    const DataPacket renamed = Select(text);
    // IndexOf gives a negative number for a name that is not there, so the old name must be gone
    // and not merely joined by the new one.
    EXPECT_LT(renamed.IndexOf(QStringLiteral("obs")), 0);
    ASSERT_GE(renamed.IndexOf(QStringLiteral("nota")), 0);
    EXPECT_EQ(renamed.Value(0, "nota").AsString(), u"primera");
    EXPECT_EQ(renamed.Value(0, "nom").AsString(), u"ANA       ");
}

TEST_P(ProviderTest, OnlyOneSelectRunsAndRefusedTextsChangeNothing)
{
    const char* refused[] = {
        "DELETE FROM t_cliente",
        "UPDATE t_cliente SET nom = 'X'",
        "SELECT 1; DELETE FROM t_cliente",
        "SELECT cod FROM t_cliente;\nDROP TABLE t_cliente",
        "PRAGMA writable_schema = ON",
        "WITH d AS (DELETE FROM t_cliente RETURNING *) SELECT * FROM d",
        "SELECT * INTO copia FROM t_cliente",
        "INSERT INTO t_cliente (cod, nom) VALUES (9, 'X')",
    };
    for (const char* text : refused) {
        try {
            Select(QString::fromUtf8(text));
            ADD_FAILURE() << "aceptada: " << text;
        } catch (const EDatabaseError& e) {
            // Checks for the provider's own wording: an error raised by the database would not
            // contain it, so this proves the text was stopped before it ran.
            EXPECT_TRUE(e.Message().contains(u"solo se admite una sentencia SELECT")) << e.what();
        }
    }
    // A single trailing semicolon is still one statement and is accepted. The three rows with ANA
    // unchanged show that none of the refused texts took effect.
    const DataPacket p = Select(QStringLiteral("SELECT cod, nom FROM t_cliente ORDER BY cod;"));
    ASSERT_EQ(p.RowCount(), 3);
    EXPECT_EQ(p.Value(0, "NOM").AsString().trimmed(), u"ANA");
}

TEST_P(ProviderTest, DatabaseErrorsReachTheCallerWithTheProvider)
{
    try {
        Select(QStringLiteral("SELECT no_existe FROM t_cliente"));
        FAIL() << "sin error";
    } catch (const EDatabaseError& e) {
        // The context goes in front of the message and is also kept in the list of contexts,
        // exactly once. A second wrapping on the way up would break the next check.
        EXPECT_TRUE(e.Message().startsWith(RemoteMessages::ProviderContext("DtsPConsulta") + ": ")) << e.what();
        EXPECT_EQ(e.Contexts(), QStringList(RemoteMessages::ProviderContext("DtsPConsulta")));
        // What the server said and the statement stay apart from the text shown.
        EXPECT_FALSE(e.ServerMessage().isEmpty());
        EXPECT_TRUE(e.Message().contains(e.ServerMessage())) << e.what();
        EXPECT_TRUE(e.Sql().contains(u"no_existe")) << e.Sql().toStdString();
    }
    EXPECT_THROW(server_->GetRecords(QStringLiteral("DtsPNoExiste"), QStringLiteral("SELECT 1"), {}), EDatabaseError);
}

// A provider is found by its name ignoring case, the first of the catalogue
// that matches, also when a later one matches exactly.
TEST(ProviderNames, TheFirstMatchIgnoringCaseServes)
{
    // The first two names differ only in case, and the first entry has no table. Which of them
    // serves therefore shows in whether a save is accepted.
    static const QVector<ProviderDef> catalogue{
        {"DtsPLectura", {}}, {"DTSPLECTURA", "T_CLIENTE"}, {"DtsPCliente", "T_CLIENTE"}};
    ScratchDatabase scratch(Backend::SQLite);
    {
        // The table and its three rows are made on a connection that is closed before the server
        // opens its own.
        Database db(scratch.params());
        CreateClientTable(db);
    }
    SqlAppServer server(std::make_unique<Database>(scratch.params()), ClientSchema(), catalogue);
    // Sends an empty change log and returns the text of the exception, or a null string if none
    // was thrown. That is enough to tell which provider answered.
    const auto saveError = [&](const char* provider) {
        try {
            server.ApplyUpdates(QLatin1String(provider), Delta{}, {});
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QString();
    };
    // The name matches the second entry exactly, yet the read-only error names the first. Had the
    // second served, the result would be empty, as for DtsPCliente below.
    EXPECT_EQ(saveError("DTSPLECTURA"), RemoteMessages::ProviderReadOnly("DtsPLectura"));
    EXPECT_EQ(saveError("dtspcliente"), QString());
    EXPECT_EQ(saveError("DtsPCliente"), QString());
    EXPECT_EQ(server.GetRecords(QStringLiteral("dtsplectura"), QStringLiteral("SELECT cod FROM t_cliente"), {}).RowCount(), 3);
    EXPECT_EQ(saveError("DtsPNadie"), RemoteMessages::NoProvider("DtsPNadie"));
}

INSTANTIATE_TEST_SUITE_P(Db, ProviderTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

}  // namespace

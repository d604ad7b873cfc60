// The demo database: made on the first run, kept afterwards, and consistent
// with what the module checks (codes that exist, breakdowns that add up).
#include "DemoServer.h"
#include "server/ZNmYelvoSchema.h"

#include <QFileInfo>
#include <cmath>

namespace {

using DemoDatabaseTest = DemoServerTest;

// Every statement names its result n, since Count reads that column from the first row. The factor
// 8 is four values of TIP_PARA times two of TIP_PROC.
TEST_P(DemoDatabaseTest, HoldsTwoCompaniesTheirUsersAndAboutTwentyClients)
{
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM GN_EMPRE"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM GN_UEMPR WHERE COD_USUA = 'ADMIN'"), 2);
    EXPECT_GE(Count("SELECT COUNT(DISTINCT COD_USUA) AS n FROM GN_UEMPR"), 2);
    EXPECT_GE(Count("SELECT COUNT(*) AS n FROM NM_YELVO"), 20);
    EXPECT_GT(Count("SELECT COUNT(*) AS n FROM NM_YELVO WHERE COD_EMPR = 2"), 0);
    // Every client has lines of each parameter type in both processes.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM (SELECT DISTINCT COD_EMPR, COD_CLIE, TIP_PARA, TIP_PROC FROM NM_FADPA) x"),
              8 * Count("SELECT COUNT(*) AS n FROM NM_YELVO"));
    // Each client must also be a cost centre of its own company with the same code and name, so
    // the count of clients without such a row is 0.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM NM_YELVO y WHERE NOT EXISTS (SELECT 1 FROM GN_CCOST c "
                           "WHERE c.COD_EMPR = y.COD_EMPR AND c.COD_CCOS = y.COD_CLIE AND c.NOM_CCOS = y.NOM_CLIE)"),
              0);
    // Rows that the lookup conditions leave out must exist, otherwise a test of those conditions
    // would pass without anything being filtered.
    EXPECT_GT(Count("SELECT COUNT(*) AS n FROM NM_BEPRO WHERE IND_PROV NOT IN ('P', 'A')"), 0);
    EXPECT_GT(Count("SELECT COUNT(*) AS n FROM GN_NIVEL WHERE IDE_ARBO = 'BI' AND COD_NIVE <> 0"), 0);
}

// Each query counts the rows whose code has no partner, so 0 is the only good answer. The match
// includes COD_EMPR, so a code known only to the other company counts as absent. In lines with
// TIP_PARA 'P' and TIP_PROC 'C', COD_PROT names a provision in NM_BEPRO, not a prototype, which is
// why those lines have a query of their own.
TEST_P(DemoDatabaseTest, EveryCodeAClientRowNamesExists)
{
    // The module raises on a format or numbering without a row, and its
    // validators refuse unknown concepts and prototypes.
    QStringList checks = {
        "SELECT COUNT(*) AS n FROM NM_YELVO y WHERE y.COD_FORM IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM NM_FAFOR f WHERE f.COD_EMPR = y.COD_EMPR AND f.COD_FORM = y.COD_FORM)",
        "SELECT COUNT(*) AS n FROM NM_YELVO y WHERE y.RMT_FANU IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM NM_FANUM f WHERE f.COD_EMPR = y.COD_EMPR AND f.RMT_FANU = y.RMT_FANU)",
        "SELECT COUNT(*) AS n FROM NM_FADPA l WHERE NOT EXISTS "
        "(SELECT 1 FROM NM_CONCE c WHERE c.COD_EMPR = l.COD_EMPR AND c.COD_CONC = l.COD_CONC)",
        "SELECT COUNT(*) AS n FROM NM_FADPA l WHERE NOT (l.TIP_PARA = 'P' AND l.TIP_PROC = 'C') AND NOT EXISTS "
        "(SELECT 1 FROM NM_TPROT p WHERE p.COD_EMPR = l.COD_EMPR AND p.COD_PROT = l.COD_PROT)",
        "SELECT COUNT(*) AS n FROM NM_FADPA l WHERE l.TIP_PARA = 'P' AND l.TIP_PROC = 'C' AND NOT EXISTS "
        "(SELECT 1 FROM NM_BEPRO b WHERE b.COD_EMPR = l.COD_EMPR AND b.COD_PROV = l.COD_PROT AND b.IND_PROV IN ('P', 'A'))",
    };
    // These checks are derived from the schema, so a code column added to NM_YELVO is picked up
    // here and only the expected total below needs changing.
    for (const ColumnDef& c : ZNmYelvoSchema().FindTable("NM_YELVO")->Columns) {
        const QString table = c.Name.startsWith(u"PRO_") ? "NM_TPROT" : "NM_CONCE";
        const QString key = c.Name.startsWith(u"PRO_") ? "COD_PROT" : "COD_CONC";
        if (c.Type != FieldType::Int16 || !(c.Name.startsWith(u"PRO_") || c.Name.startsWith(u"COD_"))) continue;
        // These share the COD_ prefix and the 16-bit type but are not concept codes; COD_FORM, for
        // one, is matched against NM_FAFOR above.
        if (QStringList{"COD_EMPR", "COD_CLIE", "COD_GFAC", "COD_FORM"}.contains(c.Name)) continue;
        checks << QStringLiteral("SELECT COUNT(*) AS n FROM NM_YELVO y WHERE y.%1 IS NOT NULL AND NOT EXISTS "
                                 "(SELECT 1 FROM %2 t WHERE t.COD_EMPR = y.COD_EMPR AND t.%3 = y.%1)")
                      .arg(c.Name, table, key);
    }
    // Five written queries plus 47 derived ones. The exact total catches a filter that stops
    // matching columns, which would otherwise leave fewer checks and still pass.
    EXPECT_EQ(checks.size(), 5 + 47);
    for (const QString& sql : checks) EXPECT_EQ(Count(sql), 0) << sql.toStdString();
}

TEST_P(DemoDatabaseTest, BrokenDownBenefitsAddUpToTheirPercentage)
{
    const DataPacket p = Query("DtsPNmYelvo", {"SELECT * FROM NM_YELVO WHERE DES_PRES = 'S'"});
    // Without a row the loop would check nothing and the test would pass.
    ASSERT_GT(p.RowCount(), 0);
    for (int r = 0; r < p.RowCount(); ++r) {
        double sum = 0;
        for (const char* c : {"POR_SENA", "POR_ICBF", "POR_CAJA", "POR_CESA", "POR_INTE", "POR_PRIM", "POR_SALU", "POR_PENS",
                              "POR_ADPR", "POR_VACA", "POR_SECO", "POR_OTRO"})
            sum += p.Value(r, c).IsNull() ? 0 : p.Value(r, c).AsFloat();
        // A null part counted as zero above. The margin of 1e-5 absorbs the floating-point error
        // of adding up to twelve parts, and a failure prints the client's code.
        EXPECT_LE(std::fabs(sum - p.Value(r, "POR_PRES").AsFloat()), 1e-5) << p.Value(r, "COD_CLIE").AsInteger();
    }
}

TEST_P(DemoDatabaseTest, ClientRowsAndLinesAreSavedThroughTheirProviders)
{
    // The master by its key fields; the lines, which mark no key, by the table's key.
    DataPacket master = Query("DtsPNmYelvo", {"SELECT * FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE = 105"});
    // The delta takes its columns from the packet in the same order, so whole rows of the packet
    // can serve as its old and new values.
    Delta m;
    for (const TColumnDef& c : master.Columns) {
        // Names are compared in upper case because PostgreSQL folds unquoted names to lower case.
        const bool key = c.Name.toUpper() == u"COD_EMPR" || c.Name.toUpper() == u"COD_CLIE";
        m.Columns.append({c.Name, c.Type, c.Size, key ? kDefaultProviderFlags | ProviderFlag::InKey : kDefaultProviderFlags});
    }
    // Changes are made on a copy, since AddModify needs the untouched row beside the changed one.
    std::vector<Variant> changed = master.Rows[0];
    changed[master.IndexOf("VEN_DEDO")] = QStringLiteral("NUEVO VENDEDOR");
    changed[master.IndexOf("ACT_ESTA")] = QStringLiteral("M");
    m.AddModify(master.Rows[0], changed);
    const ApplyResult rm = connection_.Server().ApplyUpdates("DtsPNmYelvo", m, "NM_YELVO");
    ASSERT_TRUE(rm.Ok()) << rm.Message.toStdString();

    const QStringList lineQuery = {"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR", "AND COD_CLIE = :COD_CLIE"};
    DataPacket lines = Query("DtsPNmFadpa", lineQuery, {1, 105});
    Delta l;
    for (const TColumnDef& c : lines.Columns) l.Columns.append({c});
    std::vector<Variant> line = lines.Rows[0];
    line[lines.IndexOf("VAL_PARA")] = 9.75;
    l.AddModify(lines.Rows[0], line);
    // No table name is passed here, unlike for the master, so the provider has to settle the table
    // itself.
    const ApplyResult rl = connection_.Server().ApplyUpdates("DtsPNmFadpa", l, {});
    ASSERT_TRUE(rl.Ok()) << rl.Message.toStdString();

    // Trimming keeps blank padding of the stored text out of the comparison.
    EXPECT_EQ(Query("DtsPNmYelvo", {"SELECT VEN_DEDO FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE = 105"})
                  .Value(0, "VEN_DEDO").AsString().trimmed(),
              u"NUEVO VENDEDOR");
    // Still 14 lines, and a single one with 9.75 in the whole table: the save changed one row,
    // adding none and touching no other.
    EXPECT_EQ(Query("DtsPNmFadpa", lineQuery, {1, 105}).Rows.size(), 14);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM NM_FADPA WHERE VAL_PARA = 9.75"), 1);
}

// Each TEST_P above runs once per backend, and BackendName supplies the suffix that tells the two
// runs apart.
INSTANTIATE_TEST_SUITE_P(Db, DemoDatabaseTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

TEST(DemoDatabase, IsMadeOnTheFirstRunAndKeptOnTheNext)
{
    ScratchDatabase scratch(Backend::SQLite);
    // For SQLite the alias is the path of the database file. It must not exist yet, or the Open
    // below would not be a first run.
    ASSERT_FALSE(QFileInfo::exists(scratch.params().Alias));
    // This test does without the fixture, so it registers the server class itself before the
    // connection asks for it by name.
    RegisterZNmYelvoDmr();
    RemoteConnection c;
    c.SetServerName(QString::fromLatin1(kZNmYelvoDmrClassName));
    c.SetConnection(scratch.params());
    c.Open();
    EXPECT_TRUE(QFileInfo::exists(scratch.params().Alias));

    const QString text = QStringLiteral("SELECT COD_EMPR, NOM_EMPR FROM GN_EMPRE WHERE COD_EMPR = 2");
    DataPacket p = c.Server().GetRecords("DtsPGnEmpre", text, {});
    ASSERT_EQ(p.RowCount(), 1);
    // A direct connection changes a name that the demo data had set. If the next Open filled the
    // database again, the old name would return and the last check would fail.
    Database db(scratch.params());
    db.Execute(QStringLiteral("UPDATE GN_EMPRE SET NOM_EMPR = 'OTRO NOMBRE' WHERE COD_EMPR = 2"));
    c.Close();

    c.Open();
    EXPECT_EQ(c.Server().GetRecords("DtsPGnEmpre", text, {}).Value(0, "NOM_EMPR").AsString(), u"OTRO NOMBRE");
}

}  // namespace

// Every query text the module sends runs on the demo database, through the
// provider it is sent to, with the columns the module reads.
#include "DemoServer.h"

namespace {

// One expected result column. The size is the declared length for Fx and Tx columns; the entries
// of the other types expect 0.
struct Column {
    const char* name;
    FieldType type;
    int size;
};

// One query as a dataset sends it. Query joins the lines with CR LF and binds the values to the
// parameters by position, so their order must follow the markers in the text. The dataset name
// only labels failures, and rows is the exact count in the demo data.
struct QueryCase {
    const char* dataset;
    const char* provider;
    QStringList lines;
    std::vector<Variant> values;
    int rows;
    QVector<Column> columns;  // a selection of the result's columns
};

const FieldType Fx = FieldType::Fixed, Tx = FieldType::Text, I16 = FieldType::Int16, I32 = FieldType::Int32,
                Fl = FieldType::Float, Dt = FieldType::DateTime;

const QueryCase kDatasets[] = {
    {"QryNmYelvo", "DtsPNmYelvo", {"SELECT * FROM NM_YELVO"}, {}, 21,
     {{"ACT_USUA", Fx, 8}, {"ACT_HORA", Dt, 0}, {"COD_CLIE", I16, 0}, {"NOM_CLIE", Fx, 100}, {"POR_PRES", Fl, 0},
      {"RMT_FANU", I32, 0}, {"OBS_ERVA", Fx, 255}, {"LIB_APOR", Tx, 1}, {"SUC_MAGR", Tx, 15}}},
    {"QryNmFadpa", "DtsPNmFadpa", {"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR", "AND COD_CLIE = :COD_CLIE"},
     {1, 101}, 14,
     {{"ACT_HORA", Dt, 0}, {"TIP_PARA", Fx, 1}, {"COD_PROT", I32, 0}, {"COD_CONC", I32, 0}, {"VAL_PARA", Fl, 0},
      {"TIP_PROC", Tx, 1}, {"REG_ORDE", I32, 0}, {"DES_TINO", Tx, 3}}},
    {"QryNmConce", "DtsPNmConce", {"select cod_conc, nom_conc", "from nm_conce", "where cod_empr = :codempr", "  and cod_conc = :codconc"},
     {1, 501}, 1, {{"cod_conc", I16, 0}, {"nom_conc", Fx, 40}}},
    {"QryNmTprot", "DtsPNmTprot", {"select cod_prot, nom_prot from nm_tprot", "where cod_empr = :codempr", "  and cod_prot = :codprot"},
     {2, 11}, 1, {{"cod_prot", I16, 0}, {"nom_prot", Fx, 40}}},
    {"QryGnCCost", "DtsPGnCCost", {"select cod_ccos, nom_ccos", "from gn_ccost", "where cod_empr = :codempr", "  and cod_ccos = :codccos"},
     {1, 114}, 1, {{"cod_ccos", I16, 0}, {"nom_ccos", Fx, 90}}},
    {"QryGnNivel", "DtsPGnNivel",
     {"select num_nive, nom_nive", "from gn_nivel", "where cod_empr = :codempr", "  and cod_nive = 0", "  and ide_arbo = 'BI'", "  and num_nive = :numnive"},
     {1, 2}, 1, {{"num_nive", I16, 0}, {"nom_nive", Fx, 40}}},
    {"QryNmBepro", "DtsPNmBepro",
     {"SELECT", "  COD_PROV, NOM_PROV", "FROM NM_BEPRO", "WHERE COD_EMPR = :P_COD_EMPR", "  AND IND_PROV IN ('P', 'A')", "  AND COD_PROV = :P_COD_PROV"},
     {1, 10}, 1, {{"COD_PROV", I16, 0}, {"NOM_PROV", Fx, 40}}},
    {"QryNmFadpaP", "DtsPNmFadpaP",
     {"SELECT COD_PROT, COD_CONC, TIP_VALO, VAL_PARA, COD_EMPR, TIP_PROC", "FROM NM_FADPA", "WHERE COD_EMPR = :PCODEMPR AND",
      "               COD_CLIE = :PCODCLIE AND", "               TIP_PARA = 'P'"},
     {1, 103}, 6, {{"COD_PROT", I32, 0}, {"TIP_VALO", Fx, 1}, {"COD_EMPR", I16, 0}, {"TIP_PROC", Tx, 1}}},
    {"QryNmFadpaA", "DtsPNmFadpaA",
     {"SELECT COD_PROT, COD_CONC, TIP_VALO, VAL_PARA, COD_EMPR", "FROM NM_FADPA", "WHERE COD_EMPR = :PCODEMPR AND",
      "               COD_CLIE = :PCODCLIE AND", "               TIP_PARA = 'A'"},
     {1, 103}, 3, {{"COD_CONC", I32, 0}, {"VAL_PARA", Fl, 0}}},
    {"QryNmFadpaI", "DtsPNmFadpaI",
     {"SELECT COD_PROT, COD_CONC, TIP_VALO, VAL_PARA, COD_EMPR", "FROM NM_FADPA", "WHERE COD_EMPR = :PCODEMPR AND",
      "               COD_CLIE = :PCODCLIE AND", "               TIP_PARA = 'I'"},
     {2, 204}, 3, {{"COD_CONC", I32, 0}}},
    {"QryNmFadpaG", "DtsPNmFadpaG",
     {"SELECT COD_PROT, COD_CONC, TIP_VALO, VAL_PARA, COD_EMPR", "FROM NM_FADPA", "WHERE COD_EMPR = :PCODEMPR AND",
      "               COD_CLIE = :PCODCLIE AND", "               TIP_PARA = 'G'"},
     {1, 115}, 2, {{"TIP_VALO", Fx, 1}}},
    {"QryNmFadpaRpt", "DtsPNmFadpa",
     {"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR", "AND COD_CLIE = :COD_CLIE", "ORDER BY TIP_PROC, TIP_PARA, REG_ORDE, COD_PROT"},
     {1, 110}, 14, {{"TIP_PROC", Tx, 1}, {"REG_ORDE", I32, 0}}},
    // The base form's company and user-company datasets.
    {"CdsGnEmpre", "DtsPGnEmpre", {"SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR FROM GN_EMPRE"}, {}, 2,
     {{"COD_EMPR", I16, 0}, {"NOM_EMPR", Tx, 100}, {"BMP_REPO", FieldType::Blob, 0}, {"NIT_EMPR", Fl, 0}}},
    {"QryGnUempr", "DtsPGnUempr", {"SELECT COD_EMPR FROM GN_UEMPR WHERE COD_USUA = 'ADMIN' ORDER BY COD_EMPR"}, {}, 2,
     {{"COD_EMPR", I16, 0}}},
};

using ModuleQueriesTest = DemoServerTest;

TEST_P(ModuleQueriesTest, EveryDatasetQueryRunsWithItsColumns)
{
    for (const QueryCase& c : kDatasets) {
        // All cases share one test body, so the trace is what tells which dataset a failure
        // belongs to.
        SCOPED_TRACE(c.dataset);
        const DataPacket p = Query(QString::fromLatin1(c.provider), c.lines, c.values);
        // A wrong count does not stop the case: the column checks below read the packet's column
        // list and need no rows.
        EXPECT_EQ(p.RowCount(), c.rows);
        for (const Column& col : c.columns) {
            const int i = p.IndexOf(QString::fromLatin1(col.name));
            // This has to be an ASSERT because i indexes Columns next. It ends the whole test, so
            // the datasets after the failing one are not tried in that run.
            ASSERT_GE(i, 0) << col.name;
            EXPECT_EQ(p.Columns[i].Type, col.type) << col.name;
            EXPECT_EQ(p.Columns[i].Size, col.size) << col.name;
        }
    }
}

TEST_P(ModuleQueriesTest, TheMasterHasEveryColumnOfItsTable)
{
    const DataPacket p = Query("DtsPNmYelvo", {"SELECT * FROM NM_YELVO"});
    // The total together with the first and last names pins both the extent and the ends of SELECT
    // *. The names are compared in upper case since the databases may report them in different
    // case.
    ASSERT_EQ(p.ColumnCount(), 125);
    EXPECT_EQ(p.Columns.first().Name.toUpper(), u"ACT_USUA");
    EXPECT_EQ(p.Columns.last().Name.toUpper(), u"SUC_MAGR");
    const int nom = p.IndexOf("NOM_CLIE");
    // NOM_CLIE is a fixed column of 100, so each name must arrive at full width, on SQLite too,
    // which does not pad text by itself.
    for (const auto& row : p.Rows) EXPECT_EQ(row[nom].AsString().size(), 100);
}

TEST_P(ModuleQueriesTest, LookupsFindOnlyWhatTheirConditionsSay)
{
    // Only the company and the number are bound; depth 0 and the tree 'BI' are part of the text. A
    // number that exists at another depth or in another tree must therefore find nothing.
    const QStringList level = {"select num_nive, nom_nive", "from gn_nivel", "where cod_empr = :codempr", "  and cod_nive = 0",
                               "  and ide_arbo = 'BI'", "  and num_nive = :numnive"};
    EXPECT_EQ(Query("DtsPGnNivel", level, {1, 1}).Value(0, "nom_nive").AsString().trimmed(), u"REGIONAL OCCIDENTE");
    EXPECT_EQ(Query("DtsPGnNivel", level, {1, 11}).RowCount(), 0);  // a level of depth 1
    EXPECT_EQ(Query("DtsPGnNivel", level, {1, 4}).RowCount(), 0);   // depth 0 of another tree

    const QStringList provision = {"SELECT", "  COD_PROV, NOM_PROV", "FROM NM_BEPRO", "WHERE COD_EMPR = :P_COD_EMPR",
                                   "  AND IND_PROV IN ('P', 'A')", "  AND COD_PROV = :P_COD_PROV"};
    // Provisions 1 and 20 go through the same text, so the IND_PROV condition is what separates
    // the hit from the miss.
    EXPECT_EQ(Query("DtsPNmBepro", provision, {1, 1}).RowCount(), 1);
    EXPECT_EQ(Query("DtsPNmBepro", provision, {1, 20}).RowCount(), 0);  // IND_PROV 'O'

    const QStringList costCentre = {"select cod_ccos, nom_ccos", "from gn_ccost", "where cod_empr = :codempr",
                                    "  and cod_ccos = :codccos"};
    const QString longName = Query("DtsPGnCCost", costCentre, {1, 114}).Value(0, "nom_ccos").AsString();
    // A name of 90 characters fills the column completely, so any cut on the way to the packet
    // would show here.
    EXPECT_EQ(longName.trimmed().size(), 90);
    // 40114 is above 32767, the largest 16-bit value. The query must still run and return no row;
    // it must neither raise nor wrap round to -25422.
    EXPECT_EQ(Query("DtsPGnCCost", costCentre, {40114, 114}).RowCount(), 0);  // beyond 16 bits: no match
}

TEST_P(ModuleQueriesTest, ReportLinesComeClosingFirstThenByTypeOrderAndPrototype)
{
    const DataPacket p = Query("DtsPNmFadpa", {"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR", "AND COD_CLIE = :COD_CLIE",
                                               "ORDER BY TIP_PROC, TIP_PARA, REG_ORDE, COD_PROT"},
                               {1, 110});
    // A group is noted only when it differs from the one before. If the rows of a group were not
    // together, it would appear twice and the list would no longer match.
    QStringList seen;
    for (int r = 0; r < p.RowCount(); ++r) {
        const QString group = p.Value(r, "TIP_PROC").AsString() + p.Value(r, "TIP_PARA").AsString();
        if (seen.isEmpty() || seen.last() != group) seen << group;
    }
    // C sorts before N, which puts the closing lines first; within each process the types follow
    // as A, G, I, P.
    EXPECT_EQ(seen, QStringList({"CA", "CG", "CI", "CP", "NA", "NG", "NI", "NP"}));
}

TEST_P(ModuleQueriesTest, RunTimeTextsOfTheCalculatedFields)
{
    // The codes are written into the text, so no parameters are bound. The comparison is made
    // without trimming, so the name must arrive unpadded and with its accented letters intact.
    EXPECT_EQ(Query("DtsPTemporal", {"SELECT NOM_FORM", "FROM NM_FAFOR", "WHERE COD_EMPR = 1 AND", "      COD_FORM = 2"})
                  .Value(0, "NOM_FORM").AsString(),
              u"FACTURA DE ADMINISTRACIÓN DE NÓMINA");
    EXPECT_EQ(Query("DtsPTemporal", {"SELECT NUM_PREF FROM NM_FANUM", "WHERE COD_EMPR = 2 AND", "      RMT_FANU = 2"})
                  .Value(0, "NUM_PREF").AsString(),
              u"GHAE");
    // Codes that match no row must give an empty packet, not an error.
    EXPECT_EQ(Query("DtsPTemporal", {"SELECT NOM_FORM", "FROM NM_FAFOR", "WHERE COD_EMPR = -1 AND", "      COD_FORM = -3"}).RowCount(), 0);
}

TEST_P(ModuleQueriesTest, LookupDialogTextsRunPrimedAndInFull)
{
    // Each lookup's lines as the dialog sends them (every line ended by CR LF),
    // first primed with an always-false condition, then in full.
    const struct {
        // The first line must hold the complete select list, because the column count is worked
        // out from it.
        QStringList lines;
        int rows;
    } lookups[] = {
        {{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE", "WHERE COD_EMPR = 1"}, 37},
        {{"SELECT COD_PROT, NOM_PROT FROM NM_TPROT", " WHERE COD_EMPR = 1"}, 11},
        {{"SELECT COD_PROV, NOM_PROV FROM NM_BEPRO", " WHERE COD_EMPR = 1", "   AND IND_PROV IN ('P','A')"}, 7},
        {{"SELECT COD_CCOS, NOM_CCOS FROM GN_CCOST", "WHERE COD_EMPR = 2"}, 7},
        {{"SELECT NUM_NIVE, NOM_NIVE FROM GN_NIVEL", "WHERE COD_EMPR = 1", "  AND IDE_ARBO = 'BI'", "  AND COD_NIVE = 0"}, 3},
        {{"SELECT COD_FORM, NOM_FORM", "FROM NM_FAFOR", "WHERE COD_EMPR =1"}, 3},
        {{"SELECT RMT_FANU, NUM_PREF, NUM_INIC, NUM_FINA, NUM_ACTU FROM NM_FANUM WHERE COD_EMPR = 1"}, 3},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.lines.first().toStdString());
        QString text;
        for (const QString& line : l.lines) text += line + QStringLiteral("\r\n");
        // The condition is appended after the last CR LF, so it is valid SQL only because every
        // lookup text already has a WHERE. The result has columns but no rows.
        const DataPacket primed = Temporal(text + QStringLiteral(" AND 1=0"));
        EXPECT_EQ(primed.RowCount(), 0);
        // Commas plus one gives the columns: the numbering lookup has four commas and so five
        // columns. A function call with a comma in that line would upset the count.
        EXPECT_EQ(primed.ColumnCount(), l.lines.first().count(u',') + 1);
        EXPECT_EQ(Temporal(text).RowCount(), l.rows);
    }
    // A text without a condition of its own is primed with WHERE in place of AND.
    EXPECT_EQ(Temporal(QStringLiteral("SELECT COD_EMPR, NOM_EMPR FROM GN_EMPRE\r\n WHERE 1=0")).ColumnCount(), 2);
}

TEST_P(ModuleQueriesTest, TheCatalogueRefusesUnknownProvidersAndWritesOnlyThroughItsTables)
{
    // The statement itself is valid, so the error must come from the provider name.
    EXPECT_THROW(Query("DtsPNoExiste", {"SELECT 1 AS uno"}), EDatabaseError);
    // The statement reads no table, so the single row shows that the provider name is accepted,
    // whatever the data holds.
    for (const char* p : {"DtsPNmYelvo", "DtsPNmFadpa", "DtsPNmFadpaP", "DtsPNmFadpaA", "DtsPNmFadpaI", "DtsPNmFadpaG",
                          "DtsPNmConce", "DtsPNmTprot", "DtsPGnCCost", "DtsPGnNivel", "DtsPNmBepro", "DtsPTemporal",
                          "DtsPError", "DtsPGnUempr", "DtsPGnEmpre"})
        EXPECT_EQ(Query(QString::fromLatin1(p), {"SELECT 1 AS uno"}).RowCount(), 1) << p;

    // One change is sent three ways, and each must raise: to a lookup provider with the table it
    // reads, to the general provider with no table, and to the master's provider, which does save
    // NM_YELVO, with a table that is not its own.
    Delta d;
    d.Columns = {{"COD_EMPR", I16, 0}, {"COD_CONC", I16, 0}, {"NOM_CONC", Fx, 40}};
    d.AddModify({1, 1, QStringLiteral("SUELDO BÁSICO")}, {1, 1, QStringLiteral("SUELDO")});
    EXPECT_THROW(connection_.Server().ApplyUpdates("DtsPNmConce", d, "NM_CONCE"), EDatabaseError);
    EXPECT_THROW(connection_.Server().ApplyUpdates("DtsPTemporal", d, {}), EDatabaseError);
    EXPECT_THROW(connection_.Server().ApplyUpdates("DtsPNmYelvo", d, "NM_CONCE"), EDatabaseError);
}

// One set of expectations serves both databases, so types, sizes and padding have to reach the
// packet in the same form from either.
INSTANTIATE_TEST_SUITE_P(Db, ModuleQueriesTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

}  // namespace

// The names of one master record, against one plain statement that reads the
// same client and all of its names, in the same run:
//   names_record: one calculation of a client's 50 calculated fields (every
//     code set, its generation code, invoice format and numbering prefix),
//     read afresh from the application server / one prepared SELECT reading
//     the client's row and, by a subquery each, every name it shows.
#include "Compare.h"
#include "MasterScreen.h"

namespace {

using bench::Backend;

// The client and every name its calculation shows, in one statement.
QString PlainNamesSql()
{
    QStringList names;
    const auto name = [&](const char* column, const char* table, const char* key, const QString& code,
                          const char* extra = "") {
        names << QStringLiteral("(SELECT %1 FROM %2 c WHERE c.COD_EMPR = y.COD_EMPR AND c.%3 = y.%4%5)")
                     .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key), code, QLatin1String(extra));
    };
    for (const ColumnDef& c : ZNmYelvoSchema().FindTable("NM_YELVO")->Columns) {
        if (bench::IsPrototypeColumn(c.Name)) name("NOM_PROT", "NM_TPROT", "COD_PROT", c.Name);
        if (bench::IsConceptColumn(c.Name)) name("NOM_CONC", "NM_CONCE", "COD_CONC", c.Name);
    }
    name("NOM_CCOS", "GN_CCOST", "COD_CCOS", "COD_GFAC", " AND y.TIP_GFAC = 'C'");
    name("NOM_NIVE", "GN_NIVEL", "NUM_NIVE", "COD_GFAC", " AND y.TIP_GFAC = 'V' AND c.COD_NIVE = 0 AND c.IDE_ARBO = 'BI'");
    name("NOM_FORM", "NM_FAFOR", "COD_FORM", "COD_FORM");
    name("NUM_PREF", "NM_FANUM", "RMT_FANU", "RMT_FANU");
    return QStringLiteral("SELECT y.*, %1 FROM NM_YELVO y WHERE y.COD_EMPR = ? AND y.COD_CLIE = ?")
        .arg(names.join(QStringLiteral(", ")));
}

void BM_Names(benchmark::State& state, Backend backend)
{
    const bench::BenchDatabase data(backend, 10);
    bench::Screen s(data.params());
    s.open();
    TDataSet* master = DtmNmYelvo->QryNmYelvo;
    if (!master->Locate("COD_CLIE", Variant(1000))) state.SkipWithError("no generated client");
    const int row = master->ActiveRow();
    master->First();
    // A row that is not the current one is calculated each time it is read.
    const auto module = [&] { master->ReadRow(row, [] {}); };

    QSqlDatabase db = QSqlDatabase::addDatabase(
        backend == Backend::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), QStringLiteral("names"));
    const ConnectionParams& p = data.params();
    db.setDatabaseName(p.Alias);
    if (backend == Backend::Postgres) {
        db.setHostName(p.Server.section(u':', 0, 0));
        db.setPort(p.Server.section(u':', 1, 1).toInt());
        db.setUserName(p.User);
        db.setPassword(p.Password);
    }
    if (!db.open()) state.SkipWithError("plain connection failed");
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(PlainNamesSql());
        const auto plain = [&] {
            q.bindValue(0, 1);
            q.bindValue(1, 1000);
            q.exec();
            const int columns = q.record().count();
            while (q.next())
                for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(q.value(i));
            q.finish();
        };
        s.log->Clear();
        module();
        state.counters["requests_per_record"] = double(s.log->Count());
        for (auto _ : state) bench::ratio(state, "names_record_" + bench::BackendName(backend), 1.5, module, plain);
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("names"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (Backend b : bench::Backends())
        benchmark::RegisterBenchmark(("BM_Names_" + bench::BackendName(b)).c_str(), BM_Names, b)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return bench::RunAll(argc, argv);
}

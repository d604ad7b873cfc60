// A name lookup as the data module makes it, through ReConsultar: reopen the
// concepts lookup with its two 16-bit parameters (company, code) and read the
// name of its first row, across the connection component, the application
// server and its provider, against the same prepared SELECT run straight on the
// same SQLite file through Qt SQL. Aim: at most 1.2 times the bare SELECT.
#include "Compare.h"
#include "classlib/Field.h"
#include "server/ZNmYelvoDmr.h"
#include "suite/ContextValues.h"
#include "suite/DtmGnLibre.h"
#include "suite/SClientDataSet.h"
#include "suite/SDCOMConnection.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

namespace {

const int kCodes[] = {1, 2, 3, 4, 5, 6, 500, 501};
constexpr int kCompany = 1;

// The demo database in a file of its own, made by the server's first run.
struct Lookup {
    Lookup()
    {
        gStProtocolo = QStringLiteral("sqlite");
        gStAliasCnx = dir.filePath(QStringLiteral("nmyelvo.db"));
        RegisterZNmYelvoDmr();
        connection = new SDCOMConnection(&owner);
        connection->SetServerName(QString::fromLatin1(kZNmYelvoDmrClassName));

        concepts = new SClientDataSet(&owner);
        concepts->SetName(QStringLiteral("QryNmConce"));
        concepts->SetProviderName(QStringLiteral("DtsPNmConce"));
        concepts->SetSQL(StringList{"select cod_conc, nom_conc", "from nm_conce", "where cod_empr = :codempr",
                                    "  and cod_conc = :codconc"});
        concepts->Params().CreateParam(FieldType::Int16, QStringLiteral("codempr"));
        concepts->Params().CreateParam(FieldType::Int16, QStringLiteral("codconc"));
        concepts->SetRemoteServer(connection);
        auto* code = new TField(&owner, FieldType::Int16);
        code->SetFieldName(QStringLiteral("cod_conc"));
        code->SetDataSet(concepts);
        name = new TField(&owner, FieldType::Fixed, 40);
        name->SetFieldName(QStringLiteral("nom_conc"));
        name->SetDataSet(concepts);
        dtm.ReConsultar(concepts, {Variant(kCompany), Variant(kCodes[0])});

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(gStAliasCnx);
        db.open();
        bare = QSqlQuery(db);
        bare.setForwardOnly(true);
        bare.prepare(QStringLiteral("select cod_conc, nom_conc from nm_conce where cod_empr = ? and cod_conc = ?"));
    }

    QTemporaryDir dir;
    TComponent owner;
    TDtmGnLibre dtm;
    SDCOMConnection* connection = nullptr;
    SClientDataSet* concepts = nullptr;
    TField* name = nullptr;
    QSqlQuery bare;
};

Lookup& lookup()
{
    static Lookup l;
    return l;
}

void BM_ConceptNameThroughReConsultar(benchmark::State& state)
{
    Lookup& l = lookup();
    size_t k = 0;
    bench::compare(
        state, "lookup_reconsultar_sqlite", 1.2,
        [&] {
            l.dtm.ReConsultar(l.concepts, {Variant(kCompany), Variant(kCodes[k++ % std::size(kCodes)])});
            benchmark::DoNotOptimize(l.name->AsString());
        },
        [&] {
            l.bare.bindValue(0, kCompany);
            l.bare.bindValue(1, kCodes[k++ % std::size(kCodes)]);
            l.bare.exec();
            QString name;
            if (l.bare.next()) name = l.bare.value(1).toString();
            l.bare.finish();
            benchmark::DoNotOptimize(name);
        });
    if (l.name->AsString().trimmed().isEmpty()) state.SkipWithError("the lookup found no name");
}

}  // namespace

BENCHMARK(BM_ConceptNameThroughReConsultar)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}

#pragma once
// Databases for the benchmarks: the demo data plus generated clients of
// company 1 with every concept and prototype code set, on SQLite (a file in a
// temporary folder) and, when OV_PG_CONN names the connection file of a
// cluster started by scripts/pg-test, on PostgreSQL (a database of its own).
#include "remote/ColumnValue.h"
#include "remote/Database.h"
#include "server/DemoData.h"
#include "server/ZNmYelvoSchema.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace bench {

enum class Backend { SQLite, Postgres };

inline std::string BackendName(Backend b) { return b == Backend::SQLite ? "sqlite" : "postgres"; }

// SQLite always; PostgreSQL when its cluster is given.
inline std::vector<Backend> Backends()
{
    std::vector<Backend> out{Backend::SQLite};
    if (!qEnvironmentVariable("OV_PG_CONN").isEmpty()) out.push_back(Backend::Postgres);
    return out;
}

// `run` once per backend, named `prefix` and the backend, one iteration each.
inline void RegisterPerBackend(const std::string& prefix, void (*run)(benchmark::State&, Backend))
{
    for (Backend b : Backends())
        benchmark::RegisterBenchmark((prefix + BackendName(b)).c_str(), run, b)->Iterations(1)->Unit(benchmark::kMillisecond);
}

inline ConnectionParams PgCluster()
{
    QFile f(qEnvironmentVariable("OV_PG_CONN"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("No se puede leer OV_PG_CONN");
    QHash<QString, QString> env;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            env.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    return {QStringLiteral("postgres"), env.value("PGDATABASE"), env.value("PGHOST") + u':' + env.value("PGPORT"),
            env.value("PGUSER"), env.value("PGPASSWORD")};
}

// Code columns of a client that name a concept or a prototype of the company.
inline bool IsConceptColumn(const QString& c)
{
    static const QStringList others{"COD_EMPR", "COD_CLIE", "COD_GFAC", "COD_FORM", "COD_INAC"};
    return c.startsWith(QLatin1String("COD_")) && !others.contains(c);
}
inline bool IsPrototypeColumn(const QString& c) { return c.startsWith(QLatin1String("PRO_")); }

// The demo database and `clients` more clients of company 1 (codes from
// 1000), copies of the demo ones with every code set; the first `withLines`
// of them get the 14 lines of the demo client they copy.
class BenchDatabase {
public:
    BenchDatabase(Backend backend, int clients, int withLines = 0)
    {
        if (backend == Backend::SQLite) {
            params_ = {QStringLiteral("sqlite"), dir_.filePath(QStringLiteral("bench.db")), {}, {}, {}};
        } else {
            params_ = PgCluster();
            admin_ = std::make_unique<Database>(params_);
            params_.Alias = QStringLiteral("bench_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
            admin_->Execute(QStringLiteral("CREATE DATABASE %1").arg(params_.Alias));
        }
        Database db(params_);
        CreateDemoDatabase(db);
        WriteTransaction tx(db);
        copy(db, QStringLiteral("NM_YELVO"), clients);
        copy(db, QStringLiteral("NM_FADPA"), withLines);
        tx.Commit();
    }
    ~BenchDatabase()
    {
        if (admin_) admin_->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(params_.Alias));
    }

    const ConnectionParams& params() const { return params_; }

private:
    // Copies of the rows of the demo clients of company 1 (cycling through
    // them) for the new client codes 1000 .. 1000 + count - 1.
    void copy(Database& db, const QString& table, int count)
    {
        if (count <= 0) return;
        const TableDef& t = *ZNmYelvoSchema().FindTable(table);
        QStringList names;
        for (const ColumnDef& c : t.Columns) names << c.Name;
        QSqlQuery& read = db.Prepared(QStringLiteral("SELECT %1 FROM %2 WHERE COD_EMPR = 1 ORDER BY COD_CLIE")
                                          .arg(names.join(u','), table));
        db.Execute(read);
        QMap<int, QVector<QVector<Variant>>> byClient;
        const int clientColumn = int(names.indexOf(QStringLiteral("COD_CLIE")));
        while (read.next()) {
            QVector<Variant> row;
            for (int i = 0; i < t.Columns.size(); ++i)
                row.append(ValueFromDatabase(t.Columns[i].Type, t.Columns[i].Size, read.value(i)));
            byClient[int(row[clientColumn].AsInt64())].append(row);
        }
        read.finish();
        const QList<int> seeds = byClient.keys();
        QSqlQuery& write = db.Prepared(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(table, names.join(u','), QStringList(names.size(), "?").join(u',')));
        for (int k = 0; k < count; ++k) {
            for (QVector<Variant> row : byClient[seeds[k % seeds.size()]]) {
                for (int i = 0; i < t.Columns.size(); ++i) {
                    const QString& c = t.Columns[i].Name;
                    if (c == QLatin1String("COD_CLIE")) row[i] = 1000 + k;
                    else if (c == QLatin1String("NOM_CLIE")) row[i] = QStringLiteral("CLIENTE GENERADO %1").arg(1000 + k);
                    else if (table == QLatin1String("NM_YELVO") && row[i].IsNull() && IsConceptColumn(c)) row[i] = 501;
                    else if (table == QLatin1String("NM_YELVO") && row[i].IsNull() && IsPrototypeColumn(c)) row[i] = 11;
                    write.bindValue(i, ValueToDatabase(t.Columns[i].Type, t.Columns[i].Size, row[i]));
                }
                db.Execute(write);
            }
        }
        write.finish();
    }

    QTemporaryDir dir_;
    ConnectionParams params_;
    std::unique_ptr<Database> admin_;
};

}  // namespace bench

#pragma once
// Fresh databases for the data-access tests, on SQLite and on PostgreSQL.
// PostgreSQL is the throwaway cluster that scripts/pg-test starts as a CTest
// fixture; CTest hands its connection file over in OV_PG_CONN. Without it the
// PostgreSQL cases fail: they are never skipped.
#include "remote/Database.h"
#include "rtl/Exceptions.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

enum class Backend { SQLite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::SQLite ? "SQLite" : "Postgres";
}

// The test cluster's own database, from the file scripts/pg-test writes.
inline ConnectionParams PgClusterParams()
{
    const QString path = qEnvironmentVariable("OV_PG_CONN");
    if (path.isEmpty())
        throw std::runtime_error("OV_PG_CONN no está definido: las pruebas de PostgreSQL necesitan el clúster de "
                                 "scripts/pg-test, que CTest arranca (ctest -R ...)");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("No se puede leer el archivo de conexión de PostgreSQL " + path.toStdString());
    QHash<QString, QString> env;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) env.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return ConnectionParams{QStringLiteral("postgres"), env.value("PGDATABASE"),
                            env.value("PGHOST") + u':' + env.value("PGPORT"), env.value("PGUSER"),
                            env.value("PGPASSWORD")};
}

// An empty database of its own for one test, removed afterwards.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Backend backend) : backend_(backend)
    {
        if (backend == Backend::SQLite) {
            if (!dir_.isValid()) throw std::runtime_error("No se pudo crear una carpeta temporal");
            params_ = ConnectionParams{QStringLiteral("sqlite"), dir_.filePath(QStringLiteral("prueba.db")), {}, {}, {}};
            return;
        }
        params_ = PgClusterParams();
        admin_ = std::make_unique<Database>(params_);
        params_.Alias = QStringLiteral("t_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        admin_->Execute(QStringLiteral("CREATE DATABASE %1").arg(params_.Alias));
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;
    ~ScratchDatabase()
    {
        if (!admin_) return;
        try {
            admin_->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(params_.Alias));
        } catch (const Exception&) {
            // The cluster is thrown away at the end of the run anyway.
        }
    }

    Backend backend() const { return backend_; }
    // Connection parameters of the scratch database (password included).
    const ConnectionParams& params() const { return params_; }

private:
    Backend backend_;
    QTemporaryDir dir_;
    ConnectionParams params_;
    std::unique_ptr<Database> admin_;
};

#pragma once
// A small table that shows what the provider and the resolver must get right:
// padded text, a free text, floats that do not round-trip through decimal
// text, dates with milliseconds, a 16-bit key and a 32-bit number.
#include "TestDatabases.h"
#include "classlib/DataSet.h"
#include "remote/ColumnValue.h"
#include "remote/SqlAppServer.h"

inline const Schema& ClientSchema()
{
    static const Schema schema{{{"T_CLIENTE",
                                 {{"COD", FieldType::Int16, 0, false},
                                  {"NOM", FieldType::Fixed, 10, false},
                                  {"OBS", FieldType::Text, 20},
                                  {"TASA", FieldType::Float},
                                  {"FECHA", FieldType::DateTime},
                                  {"NUM", FieldType::Int32}},
                                 {"COD"}}}};
    return schema;
}

// The columns a client reads back from the table.
inline const TColumnDef kClientColumns[] = {
    {"COD", FieldType::Int16, 0}, {"NOM", FieldType::Fixed, 10},     {"OBS", FieldType::Text, 20},
    {"TASA", FieldType::Float, 0}, {"FECHA", FieldType::DateTime, 0}, {"NUM", FieldType::Int32, 0}};

inline const QVector<ProviderDef>& ClientProviders()
{
    static const QVector<ProviderDef> providers{{"DtsPCliente", "T_CLIENTE"}, {"DtsPConsulta", {}}};
    return providers;
}

inline const QDateTime kFecha1(QDate(2024, 3, 1), QTime(10, 0, 0, 250));

// The rows every test starts from, keyed 1, 2, 3.
inline QVector<QVector<Variant>> ClientRows()
{
    return {{1, QStringLiteral("ANA"), QStringLiteral("primera"), 0.1, kFecha1, 100000},
            {2, QStringLiteral("BETO"), Variant(), 1.0 / 3.0, Variant(), -5},
            {3, QStringLiteral("CARLA"), QStringLiteral("tercera"), 2.5, QDateTime(QDate(2024, 3, 3), QTime(0, 0)), 40000}};
}

inline void CreateClientTable(Database& db)
{
    const TableDef& t = ClientSchema().Tables[0];
    for (const QString& ddl : CreateTableSql(ClientSchema(), db.Dialect())) db.Execute(ddl);
    QSqlQuery& q = db.Prepared(QStringLiteral("INSERT INTO T_CLIENTE VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QVector<Variant>& row : ClientRows()) {
        for (int i = 0; i < int(row.size()); ++i)
            q.bindValue(i, ValueToDatabase(t.Columns[i].Type, t.Columns[i].Size, row[i]));
        db.Execute(q);
    }
    q.finish();
}

// A scratch database holding T_CLIENTE, and servers on it.
class ClientDatabaseTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        scratch_ = std::make_unique<ScratchDatabase>(GetParam());
        Database db(scratch_->params());
        CreateClientTable(db);
        server_ = NewServer();
    }

    // Another user: a server instance with a connection of its own.
    std::unique_ptr<SqlAppServer> NewServer() const
    {
        return std::make_unique<SqlAppServer>(std::make_unique<Database>(scratch_->params()), ClientSchema(),
                                              ClientProviders());
    }

    DataPacket Select(const QString& sql, const TParams& params = {}) const
    {
        return server_->GetRecords(QStringLiteral("DtsPConsulta"), sql, params);
    }

    int RowCount() const { return Select(QStringLiteral("SELECT COD FROM T_CLIENTE")).RowCount(); }

    std::unique_ptr<ScratchDatabase> scratch_;
    std::unique_ptr<SqlAppServer> server_;
};

/*
 * Creates the schema's tables and fills them with the demo rows in one transaction, so a failure
 * part-way commits nothing. Each table's columns are looked up in the schema first, and every
 * value is checked against its column definition before it is bound and inserted.
 */
#include "DemoData.h"
#include "ZNmYelvoSchema.h"
#include "remote/ColumnValue.h"
#include "rtl/Exceptions.h"

namespace {

void insertRows(Database& db, const DemoTable& data)
{
    const TableDef* table = ZNmYelvoSchema().FindTable(data.Table);
    QVector<const ColumnDef*> defs;
    for (const QString& c : data.Columns) {
        // With an unknown table def is null at the first column, so the same error reports a
        // missing table and a missing column.
        const ColumnDef* def = table ? table->FindColumn(c) : nullptr;
        if (!def) throw EDatabaseError(QStringLiteral("Datos de demostración: no existe %1.%2").arg(data.Table, c));
        defs.append(def);
    }
    // One placeholder per column: a table T with columns A and B gives INSERT INTO T (A, B) VALUES
    // (?, ?).
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table->Name, data.Columns.join(QStringLiteral(", ")),
                                 QStringList(data.Columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    QSqlQuery& q = db.Prepared(sql);
    FinishGuard finish(q);
    for (const QVector<Variant>& row : data.Rows) {
        for (int i = 0; i < int(defs.size()); ++i) {
            if (const QString problem = ColumnValueProblem(table->Name, *defs[i], row.value(i)); !problem.isEmpty())
                throw EDatabaseError(QStringLiteral("Datos de demostración: %1").arg(problem));
            q.bindValue(i, ValueToDatabase(defs[i]->Type, defs[i]->Size, row.value(i)));
        }
        db.Execute(q);
    }
}

}  // namespace

void CreateDemoDatabase(Database& db)
{
    WriteTransaction tx(db);
    for (const QString& ddl : CreateTableSql(ZNmYelvoSchema(), db.Dialect())) db.Execute(ddl);
    for (const DemoTable& t : DemoCatalogs()) insertRows(db, t);
    for (const DemoTable& t : DemoClients()) insertRows(db, t);
    tx.Commit();
}

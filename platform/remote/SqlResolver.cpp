#include "SqlResolver.h"
#include "ColumnValue.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

namespace {

// Ends the batch; the transaction guard rolls it back.
struct BatchStop {
    ApplyStatus status;
    QString message;
};

class Resolver {
public:
    Resolver(Database& db, const TableDef& table, const Delta& delta) : db_(db), t_(table), d_(delta)
    {
        for (const DeltaColumn& dc : d_.Columns) {
            const ColumnDef* def = t_.FindColumn(dc.Name);
            if (!def) refuse(QStringLiteral("la columna %1 no pertenece a la tabla %2").arg(dc.Name, t_.Name));
            defs_.append(def);
        }
        for (int c = 0; c < int(defs_.size()); ++c)
            if (d_.Columns[c].Flags.testFlag(ProviderFlag::InKey)) keys_.append(c);
        if (keys_.isEmpty()) {
            for (const QString& k : t_.PrimaryKey) {
                const int c = d_.IndexOf(k);
                if (c < 0)
                    refuse(QStringLiteral("para guardar en la tabla %1 hacen falta los campos de su llave (%2)")
                               .arg(t_.Name, t_.PrimaryKey.join(QStringLiteral(", "))));
                keys_.append(c);
            }
        }
        if (keys_.isEmpty()) refuse(QStringLiteral("la tabla %1 no tiene llave con la que ubicar los registros").arg(t_.Name));

        QStringList cols, where;
        for (const ColumnDef* def : defs_) cols << def->Name;
        for (int k : keys_) where << QStringLiteral("%1 = ?").arg(defs_[k]->Name);
        whereKey_ = where.join(QStringLiteral(" AND "));
        selectByKey_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                           .arg(cols.join(QStringLiteral(", ")), t_.Name, whereKey_, LockRowSql(db_.Dialect()));
    }

    QVector<Variant> apply(const DeltaRow& row)
    {
        switch (row.Kind) {
        case ChangeKind::Insert: return insert(row.Current);
        case ChangeKind::Modify: return modify(row.Original, row.Current);
        case ChangeKind::Delete: remove(row.Original); return {};
        }
        return {};
    }

    QString keyText(const QVector<Variant>& values) const
    {
        QStringList parts;
        for (int k : keys_) parts << QStringLiteral("%1 = %2").arg(defs_[k]->Name, ValueText(values.value(k)));
        return parts.join(QStringLiteral(", "));
    }

private:
    [[noreturn]] static void refuse(const QString& reason) { throw BatchStop{ApplyStatus::Refused, reason}; }

    QString rowName(const QVector<Variant>& values) const
    {
        return QStringLiteral("el registro de la tabla %1 con llave %2").arg(t_.Name, keyText(values));
    }

    void checkWidth(const QVector<Variant>& values) const
    {
        if (values.size() != d_.Columns.size())
            refuse(QStringLiteral("el registro de cambios de la tabla %1 trae %2 valores para %3 columnas")
                       .arg(t_.Name).arg(values.size()).arg(d_.Columns.size()));
    }

    void checkValue(const ColumnDef& def, const Variant& v) const
    {
        if (const QString problem = ColumnValueProblem(t_.Name, def, v); !problem.isEmpty()) refuse(problem);
    }

    // Only values that passed checkValue are bound, so they convert.
    static void bind(QSqlQuery& q, int pos, const ColumnDef& def, const Variant& v)
    {
        q.bindValue(pos, ValueToDatabase(def.Type, def.Size, v));
    }

    // The rows of this key as stored now, locked until the end of the batch.
    QVector<QVector<Variant>> readByKey(const QVector<Variant>& values)
    {
        for (int k : keys_) {
            if (values[k].IsNull()) refuse(QStringLiteral("el campo %1 de la llave de la tabla %2 está vacío").arg(defs_[k]->Name, t_.Name));
            checkValue(*defs_[k], values[k]);
        }
        QSqlQuery& q = db_.Prepared(selectByKey_);
        FinishGuard finish(q);
        for (int i = 0; i < int(keys_.size()); ++i) bind(q, i, *defs_[keys_[i]], values[keys_[i]]);
        db_.Execute(q);
        QVector<QVector<Variant>> rows;
        while (q.next()) {
            QVector<Variant> row(defs_.size());
            for (int c = 0; c < int(defs_.size()); ++c)
                row[c] = ValueFromDatabase(defs_[c]->Type, defs_[c]->Size, q.value(c));
            rows.append(std::move(row));
        }
        return rows;
    }

    // The row the client read must be stored once and unchanged in every InWhere column.
    void requireUnchanged(const QVector<Variant>& original)
    {
        const QVector<QVector<Variant>> rows = readByKey(original);
        if (rows.isEmpty())
            throw BatchStop{ApplyStatus::Conflict,
                            QStringLiteral("%1 fue eliminado por otro usuario después de leerlo").arg(rowName(original))};
        if (rows.size() > 1) refuse(QStringLiteral("la llave no identifica un único registro: %1").arg(rowName(original)));
        for (int c = 0; c < int(defs_.size()); ++c) {
            if (keys_.contains(c) || !d_.Columns[c].Flags.testFlag(ProviderFlag::InWhere)) continue;
            if (!SameColumnValue(defs_[c]->Type, rows[0][c], original[c]))
                throw BatchStop{ApplyStatus::Conflict,
                                QStringLiteral("%1 fue modificado por otro usuario (campo %2) después de leerlo")
                                    .arg(rowName(original), defs_[c]->Name)};
        }
    }

    void requireNewKey(const QVector<Variant>& values)
    {
        if (!readByKey(values).isEmpty()) refuse(QStringLiteral("ya existe %1").arg(rowName(values)));
    }

    QVector<Variant> stored(const QVector<Variant>& values)
    {
        const QVector<QVector<Variant>> rows = readByKey(values);
        if (rows.size() != 1) throw BatchStop{ApplyStatus::Failed, QStringLiteral("no se pudo releer %1").arg(rowName(values))};
        return rows[0];
    }

    void run(const QString& sql, const QVector<std::pair<int, const Variant*>>& values, bool expectOneRow,
             const QVector<Variant>& keyValues)
    {
        QSqlQuery& q = db_.Prepared(sql);
        FinishGuard finish(q);
        for (int i = 0; i < int(values.size()); ++i) bind(q, i, *defs_[values[i].first], *values[i].second);
        db_.Execute(q);
        if (expectOneRow && q.numRowsAffected() != 1)
            throw BatchStop{ApplyStatus::Conflict,
                            QStringLiteral("%1 cambió mientras se guardaba").arg(rowName(keyValues))};
    }

    bool writes(int c) const { return d_.Columns[c].Flags.testFlag(ProviderFlag::InUpdate); }

    QVector<Variant> insert(const QVector<Variant>& current)
    {
        checkWidth(current);
        QStringList cols, marks;
        QVector<std::pair<int, const Variant*>> values;
        for (int c = 0; c < int(defs_.size()); ++c) {
            if (!writes(c)) continue;
            checkValue(*defs_[c], current[c]);
            cols << defs_[c]->Name;
            marks << QStringLiteral("?");
            values.append({c, &current[c]});
        }
        for (const ColumnDef& def : t_.Columns)
            if (!def.Nullable && !cols.contains(def.Name))
                refuse(QStringLiteral("el campo %1 de la tabla %2 no puede quedar vacío").arg(def.Name, t_.Name));
        requireNewKey(current);
        run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(t_.Name, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values, false, current);
        return stored(current);
    }

    QVector<Variant> modify(const QVector<Variant>& original, const QVector<Variant>& current)
    {
        checkWidth(original);
        checkWidth(current);
        requireUnchanged(original);
        QStringList sets;
        QVector<std::pair<int, const Variant*>> values;
        bool keyChanged = false;
        for (int c = 0; c < int(defs_.size()); ++c) {
            if (SameColumnValue(defs_[c]->Type, original[c], current[c])) continue;
            if (!writes(c)) continue;
            if (keys_.contains(c)) keyChanged = true;
            checkValue(*defs_[c], current[c]);
            sets << QStringLiteral("%1 = ?").arg(defs_[c]->Name);
            values.append({c, &current[c]});
        }
        if (keyChanged) requireNewKey(current);
        if (!sets.isEmpty()) {
            for (int k : keys_) values.append({k, &original[k]});
            run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t_.Name, sets.join(QStringLiteral(", ")), whereKey_),
                values, true, original);
        }
        return stored(keyChanged ? current : original);
    }

    void remove(const QVector<Variant>& original)
    {
        checkWidth(original);
        requireUnchanged(original);
        QVector<std::pair<int, const Variant*>> values;
        for (int k : keys_) values.append({k, &original[k]});
        run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t_.Name, whereKey_), values, true, original);
    }

    Database& db_;
    const TableDef& t_;
    const Delta& d_;
    QVector<const ColumnDef*> defs_;  // per delta column
    QVector<int> keys_;               // delta columns that find a row
    QString whereKey_;
    QString selectByKey_;
};

QString stopped(const QString& reason)
{
    QString s = reason;
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s + QStringLiteral("; no se guardó ningún cambio.");
}

}  // namespace

ApplyResult ApplyDelta(Database& db, const TableDef& table, const Delta& delta)
{
    ApplyResult result;
    if (delta.IsEmpty()) return result;
    int row = -1;
    try {
        Resolver resolver(db, table, delta);
        WriteTransaction tx(db);
        QVector<QVector<Variant>> stored;
        for (row = 0; row < int(delta.Rows.size()); ++row) {
            try {
                stored.append(resolver.apply(delta.Rows[row]));
            } catch (const EDatabaseError& e) {
                const DeltaRow& r = delta.Rows[row];
                throw BatchStop{ApplyStatus::Failed,
                                QStringLiteral("no se pudo guardar el registro de la tabla %1 con llave %2: %3")
                                    .arg(table.Name, resolver.keyText(r.Kind == ChangeKind::Insert ? r.Current : r.Original),
                                         e.Message())};
            }
        }
        row = -1;
        try {
            tx.Commit();
        } catch (const EConnectionLost& e) {
            // The server may have committed before the line broke.
            result.Status = ApplyStatus::Failed;
            result.Message = QStringLiteral("%1; no se sabe si los cambios quedaron guardados: vuelva a consultar antes "
                                            "de guardar de nuevo.")
                                 .arg(e.Message());
            return result;
        }
        result.Stored = std::move(stored);
    } catch (const BatchStop& stop) {
        result.Status = stop.status;
        result.ErrorRow = row;
        result.Message = stopped(stop.message);
    } catch (const EDatabaseError& e) {
        result.Status = ApplyStatus::Failed;
        result.ErrorRow = row;
        result.Message = stopped(QStringLiteral("no se pudo guardar en la tabla %1: %2").arg(table.Name, e.Message()));
    }
    return result;
}

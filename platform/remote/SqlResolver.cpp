#include "SqlResolver.h"
#include "ColumnValue.h"
#include "PreparedStatement.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>

namespace {

// Ends the batch; the transaction guard rolls it back.
struct BatchStop {
    ApplyStatus status;
    QString message;
};

// Keys read by one statement before the rows are written.
constexpr int kKeysPerRead = 100;

class Resolver {
public:
    Resolver(Database& db, const TableDef& table, const Delta& delta) : db_(db), t_(table), d_(delta)
    {
        for (const DeltaColumn& dc : d_.Columns) {
            const ColumnDef* def = t_.FindColumn(dc.Name);
            if (!def) refuse(RemoteMessages::ColumnNotInTable(dc.Name, t_.Name));
            defs_.push_back(def);
        }
        for (int c = 0; c < int(defs_.size()); ++c)
            if (d_.Columns[c].Flags.testFlag(ProviderFlag::InKey)) keys_.append(c);
        if (keys_.isEmpty()) {
            for (const QString& k : t_.PrimaryKey) {
                const int c = d_.IndexOf(k);
                if (c < 0)
                    refuse(RemoteMessages::KeyFieldsNeeded(t_.Name, t_.PrimaryKey.join(QStringLiteral(", "))));
                keys_.append(c);
            }
        }
        if (keys_.isEmpty()) refuse(RemoteMessages::TableWithoutKey(t_.Name));
        isKey_.assign(defs_.size(), false);
        for (int k : keys_) isKey_[size_t(k)] = true;

        for (int c = 0; c < int(defs_.size()); ++c)
            if (!keys_.contains(c) && d_.Columns[c].Flags.testFlag(ProviderFlag::InWhere)) compared_.append(c);
        isCompared_.assign(defs_.size(), false);
        for (int c : compared_) isCompared_[size_t(c)] = true;
        keyRow_.resize(defs_.size());

        QStringList columns, where;
        for (const ColumnDef* def : defs_) columns << def->Name;
        for (int k : keys_) where << QStringLiteral("%1 = ?").arg(defs_[k]->Name);
        whereKey_ = where.join(QStringLiteral(" AND "));
        selectList_ = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(columns.join(QStringLiteral(", ")), t_.Name);
        selectByKey_ = selectList_ + whereKey_ + LockRowSql(db_.Dialect());
    }

    // Reads, under lock and a batch of keys at a time, the stored rows that
    // the modified and deleted rows started from, before anything is written.
    // A row whose key an earlier row of the delta writes is read at its turn,
    // as it then stands; so is a row with a key that cannot be read (its turn
    // refuses it as before).
    void prefetchOriginals()
    {
        KeySet touched;
        QVector<int> wanted;
        for (int i = 0; i < int(d_.Rows.size()); ++i) {
            const DeltaRow& r = d_.Rows[i];
            if (r.Kind != TUpdateKind::Insert && readable(r.Original) && !touched.contains(*this, r.Original))
                wanted.append(i);
            touch(touched, r);
        }
        QVector<const std::vector<Variant>*> keys;
        for (int i : wanted) keys.append(&d_.Rows[i].Original);
        QVector<Prefetched> rows = readByKeys(keys);
        for (int j = 0; j < int(wanted.size()); ++j) prefetched_.insert(wanted[j], std::move(rows[j]));
    }

    std::vector<Variant> apply(const DeltaRow& row, int index)
    {
        index_ = index;
        switch (row.Kind) {
        case TUpdateKind::Insert: return insert(row.Current);
        case TUpdateKind::Modify: return modify(row.Original, row.Current);
        case TUpdateKind::Delete: remove(row.Original); return {};
        }
        return {};
    }

    QString keyText(const std::vector<Variant>& values) const
    {
        QStringList parts;
        for (int k : keys_)
            parts << QStringLiteral("%1 = %2").arg(defs_[k]->Name, ValueText(k < int(values.size()) ? values[k] : Variant()));
        return parts.join(QStringLiteral(", "));
    }

private:
    [[noreturn]] static void refuse(const QString& reason) { throw BatchStop{ApplyStatus::Refused, reason}; }

    // Whether two rows have the same key as the database compares keys.
    bool sameKey(const std::vector<Variant>& a, const std::vector<Variant>& b) const
    {
        for (int k : keys_)
            if (!SameColumnValue(defs_[k]->Type, a[k], b[k])) return false;
        return true;
    }
    // Keys that sameKey finds equal hash alike; only for keys that readable accepts.
    size_t keyHash(const std::vector<Variant>& values) const
    {
        size_t h = 0;
        for (int k : keys_) {
            const Variant& v = values[k];
            size_t part = 0;
            switch (defs_[k]->Type) {
            case FieldType::Int16:
            case FieldType::Int32: part = qHash(v.AsInt64()); break;
            case FieldType::Float: {
                const double d = v.AsFloat();
                part = qHash(d == 0 ? 0.0 : d);  // 0 and -0 are one key
                break;
            }
            case FieldType::DateTime: part = qHash(v.AsDateTime().date().toJulianDay()); break;
            case FieldType::Fixed: {
                const QString text = v.AsString();
                QStringView t(text);
                while (t.endsWith(u' ')) t.chop(1);
                part = qHash(t);
                break;
            }
            default: part = qHash(v.AsString()); break;
            }
            h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        }
        return h;
    }
    // Keys that rows of the delta write.
    class KeySet {
    public:
        void insert(const Resolver& r, const std::vector<Variant>& values) { byHash_.insert(r.keyHash(values), &values); }
        bool contains(const Resolver& r, const std::vector<Variant>& values) const
        {
            const auto [from, to] = byHash_.equal_range(r.keyHash(values));
            return std::any_of(from, to, [&](const std::vector<Variant>* other) { return r.sameKey(*other, values); });
        }

    private:
        QMultiHash<size_t, const std::vector<Variant>*> byHash_;
    };
    // A row with a key that cannot be read stops the batch at its turn, so only
    // readable keys count.
    void touch(KeySet& keys, const DeltaRow& r) const
    {
        if (r.Kind != TUpdateKind::Insert && readable(r.Original)) keys.insert(*this, r.Original);
        if (r.Kind != TUpdateKind::Delete && readable(r.Current)) keys.insert(*this, r.Current);
    }
    // A row whose key readByKey would read without refusing it.
    bool readable(const std::vector<Variant>& values) const
    {
        if (qsizetype(values.size()) != d_.Columns.size()) return false;
        for (int k : keys_)
            if (values[k].IsNull() || !ColumnValueProblem(t_.Name, *defs_[k], values[k]).isEmpty()) return false;
        return true;
    }

    // The read of every delta column of the rows with one of n keys, under
    // lock, in a form each database finds through the key's index. SQLite
    // scans the whole table for a list of row values (it takes one only as
    // VALUES in IN), so there the keys are a VALUES table read first and
    // joined to the table by key; PostgreSQL would read VALUES' placeholders
    // as text, so there it is the list.
    QString keyedReadSql(int n) const
    {
        QStringList names;
        for (int k : keys_) names << defs_[k]->Name;
        if (keys_.size() == 1)
            return selectList_ + QStringLiteral("%1 IN (%2)").arg(names[0], QStringList(n, QStringLiteral("?")).join(u',')) +
                   LockRowSql(db_.Dialect());
        const QString one = QStringLiteral("(%1)").arg(QStringList(keys_.size(), QStringLiteral("?")).join(u','));
        if (db_.Dialect() == SqlDialect::Postgres)
            return selectList_ + QStringLiteral("(%1) IN (%2)").arg(names.join(u','), QStringList(n, one).join(u',')) +
                   LockRowSql(db_.Dialect());
        QStringList columns, on;
        for (const ColumnDef* def : defs_) columns << QStringLiteral("%1.%2").arg(t_.Name, def->Name);
        for (int j = 0; j < int(names.size()); ++j) on << QStringLiteral("%1.%2 = k.column%3").arg(t_.Name, names[j]).arg(j + 1);
        return QStringLiteral("SELECT %1 FROM (VALUES %2) AS k CROSS JOIN %3 ON %4")
            .arg(columns.join(QStringLiteral(", ")), QStringList(n, one).join(u','), t_.Name, on.join(QStringLiteral(" AND ")));
    }

    // The stored rows of one key read before the writes, and whether each of
    // them was found to hold the original of every compared column as it was read.
    struct Prefetched {
        QVector<std::vector<Variant>> rows;
        bool unchanged = false;
    };

    // The stored rows of each key, in the order asked, locked until the end of
    // the batch; one statement per kKeysPerRead keys.
    QVector<Prefetched> readByKeys(const QVector<const std::vector<Variant>*>& keys)
    {
        QVector<Prefetched> found(keys.size());
        for (int from = 0; from < int(keys.size()); from += kKeysPerRead) {
            const int n = std::min(kKeysPerRead, int(keys.size()) - from);
            // The keys are distinct (prefetchOriginals asks each once), so a join gives each row once.
            auto text = keyedReads_.find(n);
            if (text == keyedReads_.end()) text = keyedReads_.insert(n, keyedReadSql(n));
            PreparedStatement q(db_, *text);
            QMultiHash<size_t, int> asked;  // delta key position by hash
            for (int i = 0; i < n; ++i) {
                const std::vector<Variant>& values = *keys[from + i];
                for (int j = 0; j < int(keys_.size()); ++j)
                    bind(q, i * int(keys_.size()) + j, *defs_[keys_[j]], values[keys_[j]]);
                asked.insert(keyHash(values), from + i);
            }
            q.Execute();
            while (q.Next()) {
                // The key first, to know which row of the delta this one is.
                for (int k : keys_) keyRow_[k] = stored(q, k, nullptr);
                const auto [first, last] = asked.equal_range(keyHash(keyRow_));
                QVarLengthArray<int, 4> matches;
                for (auto it = first; it != last; ++it)
                    if (sameKey(keyRow_, *keys[*it])) matches.push_back(*it);
                if (matches.empty()) continue;
                // The other columns compared with the original they should hold
                // as they are read; requireUnchanged compares again any row
                // not found unchanged here.
                const std::vector<Variant>& original = *keys[matches.back()];
                bool unchanged = true;
                std::vector<Variant> row;
                row.reserve(defs_.size());
                for (int c = 0; c < int(defs_.size()); ++c) {
                    if (isKey_[c]) {
                        row.push_back(std::move(keyRow_[c]));
                        continue;
                    }
                    bool same = false;
                    row.push_back(stored(q, c, &original[c], &same));
                    if (unchanged && isCompared_[c] && !same)
                        unchanged = SameColumnValue(defs_[c]->Type, row.back(), original[c]);
                }
                // The row goes to its last match, copies to any other.
                for (qsizetype m = 0; m + 1 < matches.size(); ++m) found[matches[m]].rows.append(row);
                Prefetched& mine = found[matches.back()];
                mine.unchanged = mine.rows.isEmpty() && unchanged;
                mine.rows.append(std::move(row));
            }
        }
        return found;
    }

    // A column of q's current row as stored. Where it holds exactly the value
    // the client sent (`same`), that value is taken as it is: most columns of
    // a changed row are, and building each again would cost more than the read.
    // `took` tells which.
    Variant stored(const PreparedStatement& q, int c, const Variant* same, bool* took = nullptr)
    {
        const ColumnDef& def = *defs_[c];
        if (same && IsStoredForm(def.Type, def.Size, *same) && q.Holds(c, *same)) {
            if (took) *took = true;
            return *same;
        }
        return reader_.Stored(def.Type, def.Size, q.Value(c));
    }

    QString rowName(const std::vector<Variant>& values) const
    {
        return RemoteMessages::RowOfTable(t_.Name, keyText(values));
    }

    void checkWidth(const std::vector<Variant>& values) const
    {
        if (qsizetype(values.size()) != d_.Columns.size())
            refuse(RemoteMessages::DeltaWidthOfTable(t_.Name, values.size(), d_.Columns.size()));
    }

    void checkValue(const ColumnDef& def, const Variant& v) const
    {
        if (const QString problem = ColumnValueProblem(t_.Name, def, v); !problem.isEmpty()) refuse(problem);
    }

    // Only values that passed checkValue are bound, so they convert.
    static void bind(PreparedStatement& q, int pos, const ColumnDef& def, const Variant& v)
    {
        q.Bind(pos, ValueToDatabase(def.Type, def.Size, v));
    }

    // The rows of this key as stored now, locked until the end of the batch;
    // a column that holds exactly what `values` has takes that value.
    QVector<std::vector<Variant>> readByKey(const std::vector<Variant>& values)
    {
        for (int k : keys_) {
            if (values[k].IsNull()) refuse(RemoteMessages::KeyFieldEmpty(defs_[k]->Name, t_.Name));
            checkValue(*defs_[k], values[k]);
        }
        PreparedStatement q(db_, selectByKey_);
        for (int i = 0; i < int(keys_.size()); ++i) bind(q, i, *defs_[keys_[i]], values[keys_[i]]);
        q.Execute();
        QVector<std::vector<Variant>> rows;
        while (q.Next()) {
            std::vector<Variant> row(defs_.size());
            for (int c = 0; c < int(defs_.size()); ++c) row[c] = stored(q, c, &values[c]);
            rows.append(std::move(row));
        }
        return rows;
    }

    // The row the client read must be stored once and unchanged in every InWhere column.
    void requireUnchanged(const std::vector<Variant>& original)
    {
        // Each row is taken once: the prefetched rows are moved out, not copied.
        const auto pre = prefetched_.find(index_);
        const bool unchanged = pre != prefetched_.end() && pre->unchanged;
        QVector<std::vector<Variant>> rows = pre != prefetched_.end() ? std::move(pre->rows) : readByKey(original);
        if (rows.isEmpty())
            throw BatchStop{ApplyStatus::Conflict,
                            RemoteMessages::DeletedByOther(rowName(original))};
        if (rows.size() > 1) refuse(RemoteMessages::KeyNotUnique(rowName(original)));
        const std::vector<Variant>& now = std::as_const(rows).front();
        // A row read before the writes was compared as it was read.
        if (!unchanged)
            for (int c : compared_)
                if (!SameColumnValue(defs_[c]->Type, now[c], original[c]))
                    throw BatchStop{ApplyStatus::Conflict,
                                    RemoteMessages::ModifiedByOther(rowName(original), defs_[c]->Name)};
        before_ = std::move(rows[0]);
    }

    void requireNewKey(const std::vector<Variant>& values)
    {
        if (!readByKey(values).isEmpty()) refuse(RemoteMessages::AlreadyExists(rowName(values)));
    }

    void execute(PreparedStatement& q, const QVector<std::pair<int, const Variant*>>& values)
    {
        for (int i = 0; i < int(values.size()); ++i) bind(q, i, *defs_[values[i].first], *values[i].second);
        q.Execute();
    }

    [[noreturn]] void changedWhileSaving(const std::vector<Variant>& keyValues) const
    {
        throw BatchStop{ApplyStatus::Conflict, RemoteMessages::ChangedWhileSaving(rowName(keyValues))};
    }

    // A write and how the values it stored in `columns` come back. On
    // PostgreSQL the write returns them (RETURNING: no second round trip); on
    // SQLite, where RETURNING builds a temporary table at every execution, a
    // read by key right after the write costs a fraction of that.
    struct StoredWrite {
        QString write;
        QString readBack;  // SQLite: the read of `columns` by key
        QVector<int> columns;
    };

    StoredWrite storedWrite(const QString& write, const QVector<int>& columns) const
    {
        QStringList names;
        for (int c : columns) names << defs_[c]->Name;
        const QString list = names.join(QStringLiteral(", "));
        if (db_.Dialect() == SqlDialect::Postgres) return {QStringLiteral("%1 RETURNING %2").arg(write, list), {}, columns};
        return {write, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(list, t_.Name, whereKey_), columns};
    }

    // Writes one row (found by `keyBefore`, now at `keyAfter`) and takes what
    // it stored in the write's columns into `row`.
    void writeStored(const StoredWrite& w, const QVector<std::pair<int, const Variant*>>& values, std::vector<Variant>& row,
                     const std::vector<Variant>& keyBefore, const std::vector<Variant>& keyAfter)
    {
        const auto take = [&](PreparedStatement& q) {
            if (!q.Next()) changedWhileSaving(keyBefore);
            for (int i = 0; i < int(w.columns.size()); ++i) {
                const ColumnDef& def = *defs_[w.columns[i]];
                row[w.columns[i]] = reader_.Stored(def.Type, def.Size, q.Value(i));
            }
            if (q.Next()) changedWhileSaving(keyBefore);
        };
        {
            PreparedStatement q(db_, w.write);
            execute(q, values);
            if (w.readBack.isEmpty()) return take(q);
            if (q.RowsAffected() != 1) changedWhileSaving(keyBefore);
        }
        PreparedStatement q(db_, w.readBack);
        for (int i = 0; i < int(keys_.size()); ++i) bind(q, i, *defs_[keys_[i]], keyAfter[keys_[i]]);
        q.Execute();
        take(q);
    }

    bool writes(int c) const { return d_.Columns[c].Flags.testFlag(ProviderFlag::InUpdate); }

    // Every insert of the batch writes the same columns: its text, and the
    // required column it leaves out, are made once.
    void planInsert()
    {
        if (!insert_.write.isEmpty()) return;
        QStringList cols;
        QVector<int> all;
        for (int c = 0; c < int(defs_.size()); ++c) {
            if (writes(c)) cols << defs_[c]->Name;
            all.append(c);
        }
        for (const ColumnDef& def : t_.Columns)
            if (!def.Nullable && !cols.contains(def.Name)) {
                insertMissing_ = def.Name;
                break;
            }
        const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        insert_ = storedWrite(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t_.Name, cols.join(QStringLiteral(", ")), marks), all);
    }

    std::vector<Variant> insert(const std::vector<Variant>& current)
    {
        checkWidth(current);
        planInsert();
        QVector<std::pair<int, const Variant*>> values;
        for (int c = 0; c < int(defs_.size()); ++c) {
            if (!writes(c)) continue;
            checkValue(*defs_[c], current[c]);
            values.append({c, &current[c]});
        }
        if (!insertMissing_.isEmpty())
            refuse(RemoteMessages::ColumnRequired(insertMissing_, t_.Name));
        requireNewKey(current);
        // The stored row, defaults of the database included.
        std::vector<Variant> row(defs_.size());
        writeStored(insert_, values, row, current, current);
        return row;
    }

    // One text per set of columns written, however many rows write them.
    const StoredWrite& update(const QVector<int>& written)
    {
        auto it = updates_.find(written);
        if (it != updates_.end()) return *it;
        QStringList sets;
        for (int c : written) sets << QStringLiteral("%1 = ?").arg(defs_[c]->Name);
        return *updates_.insert(
            written, storedWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t_.Name, sets.join(QStringLiteral(", ")), whereKey_),
                                 written));
    }

    std::vector<Variant> modify(const std::vector<Variant>& original, const std::vector<Variant>& current)
    {
        checkWidth(original);
        checkWidth(current);
        requireUnchanged(original);
        QVector<std::pair<int, const Variant*>> values;
        QVector<int> written;
        bool keyChanged = false;
        for (int c = 0; c < int(defs_.size()); ++c) {
            if (!writes(c) || SameColumnValue(defs_[c]->Type, original[c], current[c])) continue;
            if (keys_.contains(c)) keyChanged = true;
            checkValue(*defs_[c], current[c]);
            values.append({c, &current[c]});
            written.append(c);
        }
        if (keyChanged) requireNewKey(current);
        // The row was read under lock: only the columns written can differ
        // from it now, and those come back as stored.
        std::vector<Variant> row = std::move(before_);
        if (written.isEmpty()) return row;
        for (int k : keys_) values.append({k, &original[k]});
        writeStored(update(written), values, row, original, keyChanged ? current : original);
        return row;
    }

    void remove(const std::vector<Variant>& original)
    {
        checkWidth(original);
        requireUnchanged(original);
        QVector<std::pair<int, const Variant*>> values;
        for (int k : keys_) values.append({k, &original[k]});
        PreparedStatement q(db_, QStringLiteral("DELETE FROM %1 WHERE %2").arg(t_.Name, whereKey_));
        execute(q, values);
        if (q.RowsAffected() != 1) changedWhileSaving(original);
    }

    Database& db_;
    const TableDef& t_;
    const Delta& d_;
    std::vector<const ColumnDef*> defs_;  // per delta column
    QVector<int> keys_;               // delta columns that find a row
    std::vector<bool> isKey_;         // per delta column
    std::vector<bool> isCompared_;    // per delta column
    std::vector<Variant> keyRow_;     // readByKeys: the key of the row read, in place
    QVector<int> compared_;           // the other InWhere columns
    QString whereKey_;
    QString selectList_;   // SELECT of every delta column ... WHERE
    QString selectByKey_;
    StoredWrite insert_;
    QString insertMissing_;   // a required column the inserts leave out
    QHash<QVector<int>, StoredWrite> updates_;  // by the columns written
    int index_ = -1;       // the delta row being applied
    QHash<int, Prefetched> prefetched_;  // by delta row: its stored rows before the writes
    std::vector<Variant> before_;                           // the row requireUnchanged read last
    QHash<int, QString> keyedReads_;                        // by the number of keys
    ColumnReader reader_;                                   // a save is one read of its stored times
};

QString stopped(const QString& reason)
{
    QString s = reason;
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return RemoteMessages::NothingSaved(s);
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
        resolver.prefetchOriginals();
        std::vector<std::vector<Variant>> stored;
        for (row = 0; row < int(delta.Rows.size()); ++row) {
            try {
                stored.push_back(resolver.apply(delta.Rows[row], row));
            } catch (EDatabaseError& e) {
                const DeltaRow& r = delta.Rows[row];
                e.AddContext(RemoteMessages::CannotSaveRow(
                    table.Name, resolver.keyText(r.Kind == TUpdateKind::Insert ? r.Current : r.Original)));
                throw BatchStop{ApplyStatus::Failed, e.Message()};
            }
        }
        row = -1;
        try {
            tx.Commit();
        } catch (const EConnectionLost& e) {
            // The server may have committed before the line broke.
            result.Status = ApplyStatus::Failed;
            result.Message = RemoteMessages::OutcomeUnknown(e.Message());
            return result;
        }
        result.Stored = std::move(stored);
    } catch (const BatchStop& stop) {
        result.Status = stop.status;
        result.ErrorRow = row;
        result.Message = stopped(stop.message);
    } catch (EDatabaseError& e) {
        result.Status = ApplyStatus::Failed;
        result.ErrorRow = row;
        e.AddContext(RemoteMessages::CannotSaveInTable(table.Name));
        result.Message = stopped(e.Message());
    }
    return result;
}

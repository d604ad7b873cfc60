#include "SqlProvider.h"
#include "ColumnValue.h"
#include "PreparedStatement.h"
#include "RemoteMessages.h"
#include "SelectGuard.h"
#include "SqlScanner.h"
#include "rtl/Exceptions.h"

#include <QHash>
#include <limits>
#include <memory>
#include <mutex>

namespace {

// The text as it goes to the database: markers become placeholders (bound in
// the same order), comments become blanks so that the driver's own placeholder
// scan meets nothing in them, and trailing semicolons go.
struct Statement {
    QString sql;
    QVector<int> bindings;            // index of each placeholder's parameter, in placeholder order
    QVector<const TableDef*> tables;  // tables of the schema the text names
};

FieldType paramType(const TParam& p)
{
    if (p.DataType() != FieldType::Unknown) return p.DataType();
    switch (p.Value().type()) {
    case Variant::Type::Integer: return FieldType::Int32;
    case Variant::Type::Float: return FieldType::Float;
    case Variant::Type::DateTime: return FieldType::DateTime;
    case Variant::Type::Blob: return FieldType::Blob;
    case Variant::Type::Boolean: return FieldType::Boolean;
    default: return FieldType::Text;
    }
}

// Where a parameter that FindParam gave stands in the list.
int positionOf(const TParams& params, const TParam* p)
{
    int i = 0;
    while (&params[i] != p) ++i;
    return i;
}

Statement prepareStatement(const QString& text, SqlDialect dialect, const Schema& schema, const TParams& params)
{
    const QVector<SqlToken> tokens = ScanSql(text, dialect);
    RequireSingleSelect(tokens);
    Statement st;
    qsizetype copied = 0;
    for (const SqlToken& t : tokens) {
        st.sql += QStringView(text).mid(copied, t.pos - copied);
        copied = t.pos + t.length;
        switch (t.kind) {
        case SqlToken::Kind::Comment: st.sql += u' '; break;
        case SqlToken::Kind::Semicolon: break;  // only trailing ones pass the guard
        case SqlToken::Kind::Marker: {
            const TParam* p = params.FindParam(t.text);
            if (!p) throw EDatabaseError(RemoteMessages::ParameterWithoutValue(t.text));
            // Blanks around it: a '$' next to the driver's $1 would open a dollar-quoted text.
            st.sql += u' ' + ParameterSql(dialect, paramType(*p)) + u' ';
            st.bindings.append(positionOf(params, p));
            break;
        }
        case SqlToken::Kind::Word:
            if (const TableDef* table = schema.FindTable(t.text); table && !st.tables.contains(table))
                st.tables.append(table);
            st.sql += t.text;
            break;
        default: st.sql += QStringView(text).mid(t.pos, t.length); break;
        }
    }
    st.sql += QStringView(text).mid(copied);
    return st;
}

// The statement of a text that passed the one-SELECT check. Lookups send the
// same few texts again and again: each is scanned and checked once for its
// parameters' names and types (in order, so a binding's index holds). A
// refused text is never kept, so it is refused every time.
std::shared_ptr<const Statement> checkedStatement(const QString& text, SqlDialect dialect, const Schema& schema,
                                                  const TParams& params)
{
    struct Checked {
        const Schema* schema;
        SqlDialect dialect;
        QVector<std::pair<QString, FieldType>> params;
        std::shared_ptr<const Statement> statement;

        bool matches(const Schema& s, SqlDialect d, const TParams& p) const
        {
            if (schema != &s || dialect != d || params.size() != p.Count()) return false;
            for (int i = 0; i < p.Count(); ++i)
                if (params[i].second != paramType(p[i]) || params[i].first != p[i].Name()) return false;
            return true;
        }
    };
    static std::mutex mutex;
    static QHash<QString, QVector<Checked>> checked;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const auto it = checked.constFind(text); it != checked.constEnd())
            for (const Checked& c : *it)
                if (c.matches(schema, dialect, params)) return c.statement;
    }
    auto st = std::make_shared<const Statement>(prepareStatement(text, dialect, schema, params));
    QVector<std::pair<QString, FieldType>> signature;
    signature.reserve(params.Count());
    for (int i = 0; i < params.Count(); ++i) signature.append({params[i].Name(), paramType(params[i])});
    const std::lock_guard<std::mutex> lock(mutex);
    // Texts with the user's values in them (query by example) do not repeat: keep the cache small.
    if (checked.size() >= 256) checked.clear();
    checked[text].append({&schema, dialect, std::move(signature), st});
    return st;
}

const ColumnDef* knownColumn(const Statement& st, QStringView name)
{
    for (const TableDef* t : st.tables)
        if (const ColumnDef* c = t->FindColumn(name)) return c;
    return nullptr;
}

// Type of a computed column from the values it returned, else from what the
// database declares of it.
TColumnDef computedColumn(const QString& name, FieldType declared, const std::vector<std::vector<Variant>>& rows,
                          int col)
{
    TColumnDef pc{name, FieldType::Unknown, 0};
    bool anyText = false, anyFloat = false, anyInt = false, wideInt = false, anyDate = false, anyBlob = false,
         anyBool = false;
    int longest = 1;
    for (const std::vector<Variant>& row : rows) {
        const Variant& v = row[size_t(col)];
        switch (v.type()) {
        case Variant::Type::Null: break;
        case Variant::Type::Integer: {
            anyInt = true;
            const qint64 i = v.AsInt64();
            wideInt = wideInt || i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max();
            break;
        }
        case Variant::Type::Float: anyFloat = true; break;
        case Variant::Type::DateTime: anyDate = true; break;
        case Variant::Type::Blob: anyBlob = true; break;
        case Variant::Type::Boolean: anyBool = true; break;
        case Variant::Type::String: anyText = true; break;
        }
        if (v.type() != Variant::Type::Null) longest = std::max(longest, int(v.AsString().size()));
    }
    if (anyText) pc.Type = FieldType::Text;
    else if (anyFloat || wideInt) pc.Type = FieldType::Float;
    else if (anyInt) pc.Type = FieldType::Int32;
    else if (anyDate) pc.Type = FieldType::DateTime;
    else if (anyBlob) pc.Type = FieldType::Blob;
    else if (anyBool) pc.Type = FieldType::Boolean;
    else pc.Type = declared == FieldType::Unknown ? FieldType::Text : declared;
    if (pc.Type == FieldType::Text) pc.Size = longest;
    return pc;
}

}  // namespace

DataPacket RunSelect(Database& db, const Schema& schema, const QString& commandText, const TParams& params)
{
    const std::shared_ptr<const Statement> st = checkedStatement(commandText, db.Dialect(), schema, params);
    ReadOnlyScope readOnly(db);
    PreparedStatement q(db, st->sql);
    for (int i = 0; i < int(st->bindings.size()); ++i) {
        const TParam& p = params[st->bindings[i]];
        try {
            q.Bind(i, ValueToDatabase(paramType(p), 0, p.Value()));
        } catch (const EVariantError& e) {
            throw EDatabaseError(RemoteMessages::ParameterValueInvalid(p.Name(), e.Message()));
        }
    }
    q.Execute();

    DataPacket packet;
    const int n = q.ColumnCount();
    QVector<const ColumnDef*> known(n);
    QVector<FieldType> declared(n, FieldType::Unknown);  // of the computed columns
    packet.Columns.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QStringView name = q.ColumnName(i);
        known[i] = knownColumn(*st, name);
        if (!known[i]) declared[i] = q.DeclaredType(i);
        // A schema's column named exactly so lends its text rather than a copy.
        const QString text = known[i] && known[i]->Name == name ? known[i]->Name : name.toString();
        packet.Columns.append(known[i] ? TColumnDef{text, known[i]->Type, known[i]->Size}
                                       : TColumnDef{text, FieldType::Unknown, 0});
    }
    ColumnReader reader;
    while (q.Next()) {
        std::vector<Variant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            if (known[i]) row.push_back(reader.Stored(known[i]->Type, known[i]->Size, q.Value(i)));
            // A date the database hands over as text is a date among the values that type the column.
            else if (declared[i] == FieldType::DateTime) row.push_back(reader.Stored(FieldType::DateTime, 0, q.Value(i)));
            else row.push_back(q.Value(i));
        }
        packet.Rows.push_back(std::move(row));
    }
    for (int i = 0; i < n; ++i) {
        if (known[i]) continue;
        packet.Columns[i] = computedColumn(packet.Columns[i].Name, declared[i], packet.Rows, i);
        const FieldType type = packet.Columns[i].Type;
        for (std::vector<Variant>& row : packet.Rows) row[size_t(i)] = reader.Stored(type, 0, std::move(row[size_t(i)]));
    }
    return packet;
}

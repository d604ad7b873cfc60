// The SQL scanner with its one-SELECT guard, and the query-by-example
// condition builder, with SQLite itself as the oracle: what the guard accepts
// must be one read-only statement to SQLite too, and a typed value must stay
// one literal of the condition.
#include "FuzzTargets.h"
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"
#include "remote/SelectGuard.h"
#include "rtl/Exceptions.h"
#include "suite/QbeCondition.h"

#include <sqlite3.h>

namespace {

// One in-memory database for the whole run, with the columns the pieces name.
sqlite3* oracle()
{
    // Built on the first call and kept for the process. Statements are only prepared against it,
    // never stepped, so inputs cannot change it; the table must exist because SQLite resolves
    // names while preparing.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_exec(d, "CREATE TABLE t (a, b, x, nom, des, num, val, fec)", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

// How many statements SQLite finds in the text, and whether any of them writes.
struct Statements {
    int count = 0;
    bool writes = false;
    bool error = false;
};

// Prepares one statement after another, each time going on from the tail SQLite reports. At an
// error it stops and keeps the counts gathered so far.
Statements sqliteStatements(const QString& text)
{
    Statements st;
    const QByteArray utf8 = text.toUtf8();
    const char* rest = utf8.constData();
    const char* end = rest + utf8.size();
    while (rest < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(oracle(), rest, int(end - rest), &stmt, &tail) != SQLITE_OK) {
            st.error = true;
            return st;
        }
        // SQLite yields a null statement for a stretch that holds only blanks or a comment, so
        // SELECT 1; -- x counts as one.
        if (stmt) {
            ++st.count;
            st.writes = st.writes || !sqlite3_stmt_readonly(stmt);
            sqlite3_finalize(stmt);
        }
        // Without progress the loop would never end.
        if (!tail || tail <= rest) break;
        rest = tail;
    }
    return st;
}

// A text the scanner cannot read and one the guard rejects both count as refused; other exceptions
// pass through to the runner.
bool accepted(const QString& text, SqlDialect dialect)
{
    try {
        RequireSingleSelect(ScanSql(text, dialect));
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

// The members are initialized in the order written, and add uses owner and ds, so fields has to
// stay last.
struct QbeFields {
    TComponent owner;
    TMemDataSet ds{&owner};
    TField* add(const char* name, FieldType type, int size = 0)
    {
        auto* f = new TField(&owner, type, size);
        f->SetFieldName(QString::fromLatin1(name));
        f->SetDataSet(&ds);
        return f;
    }
    // The order is the meaning of the first input byte: A is 65, and 65 % 5 = 0 picks NOM. The
    // names match columns of the oracle's table, which SQLite compares without regard to case.
    TField* fields[5] = {add("NOM", FieldType::Fixed, 40), add("DES", FieldType::Text, 60), add("NUM", FieldType::Int32),
                         add("VAL", FieldType::Float), add("FEC", FieldType::DateTime)};
};

// The literal's text as the database reads it.
QString literalValue(const QString& token)
{
    // Drops the outer quotes and halves the doubled ones: 'it''s' gives it's.
    return token.mid(1, token.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

// The text as the provider sends it: comments blanked, markers bound as placeholders.
QString asSent(const QString& text)
{
    // copied marks the end of the last token handled, so whatever lies between tokens is carried
    // over unchanged. A comment leaves a blank so that its neighbours do not merge, and x = :p
    // ends in a ? placeholder.
    QString out;
    qsizetype copied = 0;
    for (const SqlToken& t : ScanSql(text, SqlDialect::SQLite)) {
        out += QStringView(text).mid(copied, t.pos - copied);
        copied = t.pos + t.length;
        if (t.kind == SqlToken::Kind::Comment) out += u' ';
        else if (t.kind == SqlToken::Kind::Marker) out += QStringLiteral(" ? ");
        else out += QStringView(text).mid(t.pos, t.length);
    }
    out += QStringView(text).mid(copied);
    return out;
}

}  // namespace

void FuzzSqlScanner(const std::uint8_t* data, std::size_t size)
{
    const QString input = FuzzText(data, size);
    // Both dialects must get through the scan without crashing, but only the SQLite reading is
    // judged below, since the oracle is SQLite.
    for (SqlDialect dialect : {SqlDialect::SQLite, SqlDialect::Postgres}) {
        try {
            ScanSql(input, dialect);
        } catch (const EDatabaseError&) {
        }
    }
    if (!accepted(input, SqlDialect::SQLite)) return;
    const Statements st = sqliteStatements(asSent(input));
    // An SQLite error is no finding here: the guard may accept a SELECT that names an unknown
    // column. The statements counted before the error are still held to the rules.
    if (st.count > 1) FuzzFail("sql_scanner", QStringLiteral("accepted, and SQLite finds %1 statements").arg(st.count), input);
    if (st.writes) FuzzFail("sql_scanner", QStringLiteral("accepted, and SQLite finds a statement that writes"), input);
}

void FuzzQbe(const std::uint8_t* data, std::size_t size)
{
    // The first two bytes choose the field and the reading; the rest, which may be empty, is the
    // typed text.
    if (size < 2) return;
    static QbeFields f;
    const TField& field = *f.fields[data[0] % 5];
    // Bit 0 asks for upper case and bit 1 for the prefix reading: B is 0x42, so only the prefix is
    // set.
    const bool upper = data[1] & 1;
    const QbeReading reading{QStringLiteral("dd/MM/yyyy"), bool(data[1] & 2)};
    const QString typed = FuzzText(data + 2, size - 2);
    std::optional<QbeCondition> c;
    try {
        c = ParseQbeEntry(field, typed, reading);
    } catch (const EConvertError&) {
        // Text that does not convert to the field's type is a proper refusal, not a finding.
        return;
    }
    if (!c) return;
    // WHERE 1 = 1 lets the built condition be appended directly.
    const QString sql = QStringLiteral("SELECT * FROM t WHERE 1 = 1") + QbeSql({*c}, true, upper);
    for (SqlDialect dialect : {SqlDialect::SQLite, SqlDialect::Postgres}) {
        if (!accepted(sql, dialect)) FuzzFail("qbe", QStringLiteral("the condition is refused by the guard: ") + sql, typed);
        const QVector<SqlToken> tokens = ScanSql(sql, dialect);
        QStringList literals;
        for (const SqlToken& t : tokens) {
            if (t.kind == SqlToken::Kind::Comment) FuzzFail("qbe", QStringLiteral("a comment in the condition"), typed);
            if (t.kind == SqlToken::Kind::Literal) literals << literalValue(t.text);
        }
        // Numbers, dates and prefix searches skip the literal comparison. For other text, a value
        // x'y must come back whole from the single literal 'x''y', in capitals when upper is set.
        const bool text = c->Type == FieldType::Fixed || c->Type == FieldType::Text;
        if (text && c->Operator != QbeOperator::StartsWith &&
            (literals.size() != 1 || literals[0] != (upper ? c->Value.AsString().toUpper() : c->Value.AsString())))
            FuzzFail("qbe", QStringLiteral("the value is not one literal of its own: ") + sql, typed);
    }
    const Statements st = sqliteStatements(sql);
    // Here an SQLite error is a finding too, because the statement around the typed value is built
    // by the code itself.
    if (st.error || st.count != 1 || st.writes) FuzzFail("qbe", QStringLiteral("SQLite does not read one SELECT: ") + sql, typed);
}

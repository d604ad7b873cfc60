/*
 * Runs one statement through libpq or SQLite's C interface, chosen in the constructor by the
 * database's dialect; a non-null pgName_ then marks PostgreSQL. Calls go Bind, Execute, Next, and
 * then Value or Holds on the current row. On SQLite and for streamed PostgreSQL rows, Execute
 * already fetches the first row and leaves it for Next through rowPending_. A streamed result
 * keeps the connection's pipeline open until its rows end, the next Execute or destruction.
 */
#include "PreparedStatement.h"

#include <QtNumeric>
#include <algorithm>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Type identifiers of PostgreSQL's built-in types (pg_type.oid), which never change.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

// A float as PostgreSQL writes it, its words for the values without digits included.
double floatFromText(QByteArrayView text)
{
    if (text == "NaN") return qQNaN();
    if (text == "Infinity") return qInf();
    if (text == "-Infinity") return -qInf();
    return text.toDouble();
}

// The type SQLite declares for a column, named as a table's column type.
FieldType sqliteDeclaredType(QByteArrayView name)
{
    // Lower case makes the comparison case-insensitive. Only numeric is matched by its beginning,
    // so "NUMERIC(10,2)" is Float, while "VARCHAR(20)" matches nothing and ends as Text.
    const QByteArray type = name.toByteArray().toLower();
    if (type == "integer" || type == "int") return FieldType::Int32;
    if (type == "double" || type == "float" || type == "real" || type.startsWith("numeric")) return FieldType::Float;
    if (type == "blob") return FieldType::Blob;
    if (type == "boolean" || type == "bool") return FieldType::Boolean;
    return FieldType::Text;
}

// Gathers the bits of all bytes with OR and tests the top bit of each byte once at the end,
// without branching per byte. Eleven bytes take one 8-byte word and three single steps. The memcpy
// allows any alignment, and an empty view counts as ASCII.
bool isAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    quint64 any = 0;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        any |= word;
    }
    for (; n > 0; ++p, --n) any |= uchar(*p);
    return (any & 0x8080808080808080ULL) == 0;
}

// Whether UTF-8 bytes spell exactly this text. As many bytes as characters
// can only be ASCII. Otherwise valid UTF-8 decodes one way only, as
// QString::fromUtf8 decodes it; for bytes that are not (and a byte order
// mark, which decoders may drop) the answer is false and the caller builds
// the value.
bool sameUtf8(QByteArrayView bytes, const QString& text)
{
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so a shorter byte string cannot
    // match. "año" has 4 bytes for 3 units and goes to the full comparison below; "ano" has 3 for
    // 3 and ends here.
    if (bytes.size() == text.size()) return isAscii(bytes) && text == QLatin1StringView(bytes.data(), bytes.size());
    return bytes.size() > text.size() && !bytes.startsWith("\xEF\xBB\xBF") && bytes.isValidUtf8() &&
           QAnyStringView::equal(QUtf8StringView(bytes), text);
}

}  // namespace

// pgName_ keeps the address of the name the database returns, not a copy, so that name must stay
// in place while this object lives.
PreparedStatement::PreparedStatement(Database& db, const QString& sql) : db_(db), sql_(sql)
{
    if (db_.Dialect() == SqlDialect::SQLite) stmt_ = db_.preparedOnSqlite(sql);
    else pgName_ = &db_.preparedOnPostgres(sql);
}

PreparedStatement::~PreparedStatement()
{
    // PQclear accepts null, so this also holds for a statement that never ran or ran on SQLite.
    // The pipeline is still open here when the rows were not read to their end.
    PQclear(pgResult_);
    if (pgStreaming_) db_.endPipelineOnPostgres();
    if (stmt_) {
        // The statement is reset, not finalized, since it belongs to the database and can be used
        // again. Clearing the bindings keeps this use's values from reaching the next one, which a
        // reset alone would not do.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

void PreparedStatement::Bind(int pos, const QVariant& value)
{
    if (pgName_) {
        // The three vectors grow together and stay the same length, as Execute indexes them in
        // step: binding position 2 first makes three entries.
        if (size_t(pos) >= pgValues_.size()) {
            pgValues_.resize(size_t(pos) + 1);
            pgNull_.resize(size_t(pos) + 1);
            pgBinary_.resize(size_t(pos) + 1);
        }
        pgNull_[size_t(pos)] = value.isNull();
        // Converts to 1 or 0, libpq's codes for binary and text format. Blobs go as raw bytes and
        // need no escaping.
        pgBinary_[size_t(pos)] = value.typeId() == QMetaType::QByteArray;
        switch (value.typeId()) {
        case QMetaType::Bool: pgValues_[size_t(pos)] = value.toBool() ? "true" : "false"; break;
        case QMetaType::Int:
        case QMetaType::LongLong: pgValues_[size_t(pos)] = QByteArray::number(value.toLongLong()); break;
        // 17 significant digits are enough to read back exactly the same double: 0.1 goes as
        // 0.10000000000000001.
        case QMetaType::Double: pgValues_[size_t(pos)] = QByteArray::number(value.toDouble(), 'g', 17); break;
        case QMetaType::QByteArray: pgValues_[size_t(pos)] = value.toByteArray(); break;
        default: pgValues_[size_t(pos)] = value.toString().toUtf8(); break;
        }
        return;
    }
    // SQLite counts placeholders from 1, callers from 0.
    const int at = pos + 1;
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, at);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, at, value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::LongLong: rc = sqlite3_bind_int64(stmt_, at, value.toLongLong()); break;
        case QMetaType::Double: rc = sqlite3_bind_double(stmt_, at, value.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes before returning; the local array is
            // gone by the time the statement is stepped. The same holds for the text below.
            rc = sqlite3_bind_blob(stmt_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) db_.failOnSqlite(sql_);
}

void PreparedStatement::Execute()
{
    if (pgName_) {
        if (pgStreaming_) {
            // Cleared before the call, so that if ending the pipeline throws, the destructor does
            // not end it again.
            pgStreaming_ = false;
            db_.endPipelineOnPostgres();
        }
        std::vector<const char*> values(pgValues_.size());
        std::vector<int> lengths(pgValues_.size());
        for (size_t i = 0; i < pgValues_.size(); ++i) {
            // A null pointer is how libpq takes an SQL NULL; an empty text keeps a valid pointer.
            // These arrays only borrow the buffers of pgValues_, which must not change until the
            // statement is sent.
            values[i] = pgNull_[i] ? nullptr : pgValues_[i].constData();
            lengths[i] = int(pgValues_[i].size());
        }
        PQclear(pgResult_);
        // Set to null at once because the calls below may throw, and the destructor would then
        // clear the same result twice.
        pgResult_ = nullptr;
        names_.clear();
        pgRow_ = -1;
        if (db_.readOnly_ && !db_.pgReadOnlyOpen_) {
            db_.sendReadOnlyOnPostgres(*pgName_, int(values.size()), values.data(), lengths.data(), pgBinary_.data(),
                                       sql_);
            // Set only once sending has returned, so a send that throws leaves no pipeline for the
            // destructor to end. nextOnPostgres fetches nothing without it.
            pgStreaming_ = true;
            // Onto the first row, or the empty result that ends them: either describes the columns.
            rowPending_ = nextOnPostgres();
            return;
        }
        // The last argument, 0, asks for the results as text, the form Value parses.
        pgResult_ = PQexecPrepared(db_.pg_, pgName_->constData(), int(values.size()), values.data(), lengths.data(),
                                   pgBinary_.data(), 0);
        db_.checkOnPostgres(pgResult_, sql_);
        return;
    }
    names_.clear();
    // Must come before the first step, since stepping is what runs the statement.
    if (db_.readOnly_) db_.requireReadOnly(stmt_);
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_.failOnSqlite(sql_);
    rowPending_ = rc == SQLITE_ROW;
    // The count belongs to the connection and later statements replace it, so it is copied right
    // after this one's step.
    changes_ = sqlite3_changes(db_.sqlite_);
}

bool PreparedStatement::nextOnPostgres()
{
    // Fetches one result per row, so the row index is 0 for each of them. With two rows, Execute
    // fetches the first, the first Next hands it over, the second fetches the other, and the third
    // meets the closing result and returns false.
    if (!pgStreaming_) return false;
    PQclear(pgResult_);
    pgResult_ = PQgetResult(db_.pg_);
    if (pgResult_ && PQresultStatus(pgResult_) == PGRES_SINGLE_TUPLE) {
        pgRow_ = 0;
        return true;
    }
    // The pipeline is ended before the result is checked: the check may throw, and the connection
    // must not be left inside the pipeline. The closing result stays in pgResult_, where
    // ColumnCount and ColumnName can still read the columns of an empty answer.
    pgStreaming_ = false;
    db_.endPipelineOnPostgres();
    db_.checkOnPostgres(pgResult_, sql_);
    return false;
}

bool PreparedStatement::Next()
{
    // Execute has already moved onto this row; stepping again would skip it.
    if (rowPending_) {
        rowPending_ = false;
        return true;
    }
    // A complete result starts at row -1: with two rows the index goes to 0, 1 and then 2, which
    // ends it. After a stream has ended, the closing result has no rows, so further calls stay
    // false.
    if (pgName_) return pgStreaming_ ? nextOnPostgres() : ++pgRow_ < PQntuples(pgResult_);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) db_.failOnSqlite(sql_);
    return false;
}

Variant PreparedStatement::Value(int column) const
{
    if (pgName_) {
        // Tested first because libpq gives an empty string for a NULL, which would otherwise pass
        // for an empty text.
        if (PQgetisnull(pgResult_, pgRow_, column)) return Variant();
        const QByteArrayView text(PQgetvalue(pgResult_, pgRow_, column), PQgetlength(pgResult_, pgRow_, column));
        switch (PQftype(pgResult_, column)) {
        case kBool: return Variant(text == "t");
        case kInt2:
        case kInt4:
        case kInt8: return Variant(qint64(text.toLongLong()));
        case kFloat4:
        case kFloat8:
        case kNumeric: return Variant(floatFromText(text));
        case kBytea: {
            size_t n = 0;
            // libpq allocates the decoded bytes; they are copied into the array and must be
            // released with PQfreemem.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.data()), &n);
            const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(n));
            PQfreemem(bytes);
            return Variant::FromBlob(out);
        }
        default: return Variant(QString::fromUtf8(text));  // texts, and dates in their stored form
        }
    }
    // SQLite types each value, not the column, so the type is asked again on every row.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return Variant();
    case SQLITE_INTEGER: return Variant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB: {
        // The pointer is fetched before the length, the order SQLite asks for: fetching may
        // convert the value and change its size. An empty blob gives a null pointer with length 0.
        const void* data = sqlite3_column_blob(stmt_, column);
        return Variant::FromBlob(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return Variant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)));
    }
    }
}

int PreparedStatement::ColumnCount() const
{
    return pgName_ ? PQnfields(pgResult_) : sqlite3_column_count(stmt_);
}

QStringView PreparedStatement::ColumnName(int column)
{
    if (pgName_) {
        // The view points into the string's own character buffer, which stays put when the vector
        // grows and moves its strings. Names given earlier therefore hold until Execute clears
        // names_.
        names_.push_back(QString::fromUtf8(PQfname(pgResult_, column)));
        return names_.back();
    }
    // Points into SQLite's own memory without a copy; only a name with quotes is stored in names_.
    const QStringView name(static_cast<const char16_t*>(sqlite3_column_name16(stmt_, column)));
    if (std::find(name.begin(), name.end(), u'"') == name.end()) return name;
    // Without the quotes of a quoted name, as the names of a table's columns are given.
    names_.push_back(name.toString().remove(u'"'));
    return names_.back();
}

FieldType PreparedStatement::DeclaredType(int column) const
{
    if (pgName_) {
        switch (PQftype(pgResult_, column)) {
        case kBool: return FieldType::Boolean;
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: return FieldType::Int32;
        case kFloat4:
        case kFloat8:
        case kNumeric: return FieldType::Float;
        case kDate:
        case kTimestamp:
        case kTimestampTz: return FieldType::DateTime;
        case kBytea: return FieldType::Blob;
        default: return FieldType::Text;
        }
    }
    // An expression such as COUNT(*) has no declared type, so the current row's value decides; a
    // NULL there gives Unknown.
    if (const char* type = sqlite3_column_decltype(stmt_, column)) return sqliteDeclaredType(type);
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return FieldType::Int32;
    case SQLITE_FLOAT: return FieldType::Float;
    case SQLITE_BLOB: return FieldType::Blob;
    case SQLITE_TEXT: return FieldType::Text;
    default: return FieldType::Unknown;
    }
}

bool PreparedStatement::Holds(int column, const Variant& value) const
{
    if (pgName_) {
        if (PQgetisnull(pgResult_, pgRow_, column)) return value.IsNull();
        const QString* text = value.IfString();
        // Numbers, booleans and blobs would have to be parsed before comparing, so they answer
        // false, which tells the caller to build the value rather than that it differs.
        switch (PQftype(pgResult_, column)) {
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8:
        case kFloat4:
        case kFloat8:
        case kNumeric:
        case kBytea: return false;
        default:
            return text && sameUtf8(QByteArrayView(PQgetvalue(pgResult_, pgRow_, column),
                                                    PQgetlength(pgResult_, pgRow_, column)),
                                     *text);
        }
    }
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return value.IsNull();
    case SQLITE_INTEGER: {
        // The kinds must agree as well as the contents: a stored 1 is not held by a float 1.0.
        const qint64* i = value.IfInteger();
        return i && *i == sqlite3_column_int64(stmt_, column);
    }
    case SQLITE_FLOAT: {
        // Bit for bit: 0.0 and -0.0 are equal but not the same value.
        const double* d = value.IfFloat();
        const double x = sqlite3_column_double(stmt_, column);
        return d && std::memcmp(d, &x, sizeof x) == 0;
    }
    case SQLITE_TEXT: {
        const QString* text = value.IfString();
        if (!text) return false;
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return sameUtf8(QByteArrayView(bytes, sqlite3_column_bytes(stmt_, column)), *text);
    }
    default: return false;
    }
}

int PreparedStatement::RowsAffected() const
{
    // libpq gives the count as text, "3" for three rows, and an empty text for commands without a
    // count, which becomes 0.
    return pgName_ ? QByteArray(PQcmdTuples(pgResult_)).toInt() : changes_;
}

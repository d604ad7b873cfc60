#include "ColumnValue.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <cmath>
#include <limits>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Dates are stored as wall-clock times: the same text on every database, read
// back as local time whatever time zone the driver assumed.
QDateTime wallClock(const QDateTime& dt)
{
    return dt.timeSpec() == Qt::LocalTime ? dt : QDateTime(dt.date(), dt.time());
}

// Digits at s[from, from + n), or -1.
int digits(QStringView s, qsizetype from, int n)
{
    if (from + n > s.size()) return -1;
    int v = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// A date and time without a time zone, as stored.
struct WallTime {
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
};

// The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd
// HH:mm:ss.z" to ".zzz" read by hand: a read of the master meets one or two of them
// in every row, and the general parser costs ten times the rest of the value.
WallTime parseStoredForm(QStringView s)
{
    const auto at = [&](qsizetype i, char16_t c) { return i < s.size() && s[i] == c; };
    const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || mo < 0 || d < 0 || !at(4, u'-') || !at(7, u'-')) return {};
    const QDate date(y, mo, d);
    if (s.size() == 10) return {date, QTime(0, 0)};
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2), sec = digits(s, 17, 2);
    if (h < 0 || mi < 0 || sec < 0 || !at(10, u' ') || !at(13, u':') || !at(16, u':')) return {};
    int ms = 0;
    if (s.size() != 19) {
        // One to three digits of the fraction: PostgreSQL drops its trailing zeros.
        const int n = int(s.size()) - 20;
        ms = n >= 1 && n <= 3 ? digits(s, 20, n) : -1;
        if (ms < 0 || !at(19, u'.')) return {};
        for (int i = n; i < 3; ++i) ms *= 10;
    }
    return {date, QTime(h, mi, sec, ms)};
}

QString padded(const QString& s, int size) { return s.size() < size ? s.leftJustified(size, u' ') : s; }

// Trailing blanks of fixed-width text carry nothing; other characters (a line
// break ending a note) do.
QStringView withoutTrailingBlanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

// A save compares every column of every row it writes: texts are compared in
// place, and whole first, since most are the same to the last blank.
bool sameText(FieldType type, const QString& a, const QString& b)
{
    if (a == b) return true;
    return type == FieldType::Fixed && withoutTrailingBlanks(a) == withoutTrailingBlanks(b);
}

}  // namespace

QDateTime ColumnReader::localTime(const QDate& date, const QTime& time)
{
    // Every local date and time asks the C library for the time zone, which
    // looks at the zone file on each call; a read meets the same few dates in
    // many rows. Kept for one read only, so a change of zone shows at the next.
    const qint64 key = date.toJulianDay() * kMsecsPerDay + time.msecsSinceStartOfDay();
    if (const auto it = times_.constFind(key); it != times_.constEnd()) return *it;
    if (times_.size() >= kMaxTimes) times_.clear();
    return *times_.insert(key, QDateTime(date, time));
}

Variant ColumnReader::Read(FieldType type, int size, const QVariant& raw)
{
    return Stored(type, size, Variant::FromQVariant(raw));
}

Variant ColumnReader::Stored(FieldType type, int size, Variant v)
{
    if (IsStoredForm(type, size, v)) return v;
    switch (type) {
    case FieldType::Fixed: return Variant(padded(v.AsString(), size));
    case FieldType::Text: return Variant(v.AsString());
    case FieldType::Int16:
    case FieldType::Int32: return Variant(v.AsInt64());
    case FieldType::Float: return Variant(v.AsFloat());
    case FieldType::DateTime:
        if (const QString* s = v.IfString()) {
            QDateTime dt;
            if (const WallTime t = parseStoredForm(*s); t.isValid()) dt = localTime(t.date, t.time);
            if (!dt.isValid()) dt = wallClock(QDateTime::fromString(*s, Qt::ISODateWithMs));
            return dt.isValid() ? Variant(dt) : v.ConvertTo(Variant::Type::DateTime);
        }
        return Variant(wallClock(v.AsDateTime()));
    case FieldType::Blob: return Variant::FromBlob(v.AsBlob());
    case FieldType::Boolean: return Variant(v.AsBoolean());
    case FieldType::Unknown: break;
    }
    return v;
}

Variant ValueFromDatabase(FieldType type, int size, const QVariant& raw) { return ColumnReader().Read(type, size, raw); }

Variant ValueFromStored(FieldType type, int size, const Variant& v) { return ColumnReader().Stored(type, size, v); }

QVariant ValueToDatabase(FieldType type, int size, const Variant& value)
{
    if (value.IsNull()) {
        switch (type) {
        case FieldType::Int16:
        case FieldType::Int32: return QVariant(QMetaType(QMetaType::LongLong));
        case FieldType::Float: return QVariant(QMetaType(QMetaType::Double));
        case FieldType::Blob: return QVariant(QMetaType(QMetaType::QByteArray));
        default: return QVariant(QMetaType(QMetaType::QString));
        }
    }
    switch (type) {
    // Stored padded on SQLite too, so that LIKE sees the blanks as it does on CHAR(n).
    case FieldType::Fixed: return QVariant(padded(value.AsString(), size));
    case FieldType::Text: return QVariant(value.AsString());
    case FieldType::Int16:
    case FieldType::Int32: return QVariant(value.AsInt64());
    case FieldType::Float: return QVariant(value.AsFloat());
    case FieldType::DateTime: return QVariant(value.AsDateTime().toString(kDateTimeFormat));
    case FieldType::Blob: return QVariant(value.AsBlob());
    case FieldType::Boolean: return QVariant(value.AsBoolean());
    case FieldType::Unknown: break;
    }
    return value.ToQVariant();
}

bool SameColumnValueByType(FieldType type, const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    switch (type) {
    case FieldType::Fixed:
    case FieldType::Text: {
        const QString* x = a.IfString();
        const QString* y = b.IfString();
        return x && y ? sameText(type, *x, *y) : sameText(type, a.AsString(), b.AsString());
    }
    case FieldType::Int16:
    case FieldType::Int32: return a.AsInt64() == b.AsInt64();
    case FieldType::Float: {
        const double *px = a.IfFloat(), *py = b.IfFloat();
        const double x = px ? *px : a.AsFloat(), y = py ? *py : b.AsFloat();
        // Another tool may have stored NaN; it still holds what the client read.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case FieldType::DateTime: return wallClock(a.AsDateTime()) == wallClock(b.AsDateTime());
    case FieldType::Blob: return a.AsBlob() == b.AsBlob();
    case FieldType::Boolean: return a.AsBoolean() == b.AsBoolean();
    case FieldType::Unknown: break;
    }
    return Variant::Compare(a, b) == 0;
}

QString ValueText(const Variant& value)
{
    switch (value.type()) {
    case Variant::Type::Null: return QStringLiteral("NULL");
    case Variant::Type::String: return QStringLiteral("'%1'").arg(TrimRight(value.AsString()));
    case Variant::Type::DateTime: return QStringLiteral("'%1'").arg(value.AsDateTime().toString(kDateTimeFormat));
    default: return value.AsString();
    }
}

QString ColumnValueProblem(const QString& table, const ColumnDef& def, const Variant& v)
{
    if (v.IsNull())
        return def.Nullable ? QString() : RemoteMessages::ColumnRequired(def.Name, table);
    try {
        switch (def.Type) {
        case FieldType::Int16:
        case FieldType::Int32: {
            const qint64 i = v.AsInt64();
            const bool small = def.Type == FieldType::Int16;
            const qint64 lo = small ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
            const qint64 hi = small ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
            if (i < lo || i > hi)
                return RemoteMessages::ValueDoesNotFit(i, def.Name, table, lo, hi);
            return {};
        }
        case FieldType::Float:
            if (!std::isfinite(v.AsFloat()))
                return RemoteMessages::ValueNotAdmitted(def.Name, table, v.AsString());
            return {};
        case FieldType::Fixed:
        case FieldType::Text: {
            const QString text = v.AsString();
            const qsizetype size = def.Type == FieldType::Fixed ? withoutTrailingBlanks(text).size() : text.size();
            if (size > def.Size)
                return RemoteMessages::TextTooLong(def.Name, table, size, def.Size);
            return {};
        }
        default: ValueToDatabase(def.Type, def.Size, v); return {};
        }
    } catch (const EVariantError&) {
        return RemoteMessages::ValueNotValid(ValueText(v), def.Name, table);
    }
}

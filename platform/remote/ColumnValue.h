#pragma once
// Values of typed columns on their way between the database and the runtime's
// variants, the same on SQLite and PostgreSQL: Fixed(n) blank-padded to n,
// integers as integers, dates as local date and time to the millisecond.
#include "Schema.h"
#include "rtl/FieldType.h"
#include "rtl/Variant.h"
#include <QHash>
#include <QVariant>

// A value as read from the database, in the column's type. Throws
// EVariantTypeCastError when the stored value does not convert.
Variant ValueFromDatabase(FieldType type, int size, const QVariant& raw);
// The same from a value already in the runtime's types, as the database holds it.
Variant ValueFromStored(FieldType type, int size, const Variant& stored);

// Whether ValueFromStored gives this value back as it is for the column's type.
inline bool IsStoredForm(FieldType type, int size, const Variant& v)
{
    switch (type) {
    case FieldType::Fixed: {
        const QString* s = v.IfString();
        return v.IsNull() || (s && s->size() >= size);
    }
    case FieldType::Text: return v.IsNull() || v.IfString();
    case FieldType::Int16:
    case FieldType::Int32: return v.IsNull() || v.IfInteger();
    case FieldType::Float: return v.IsNull() || v.IfFloat();
    default: return v.IsNull();
    }
}

// ValueFromDatabase and ValueFromStored for the values of one read: each distinct stored time
// becomes a local date and time once.
class ColumnReader {
public:
    Variant Read(FieldType type, int size, const QVariant& raw);
    Variant Stored(FieldType type, int size, Variant stored);

private:
    static constexpr qint64 kMsecsPerDay = 86'400'000;
    static constexpr qsizetype kMaxTimes = 4096;
    QDateTime localTime(const QDate& date, const QTime& time);
    QHash<qint64, QDateTime> times_;
};

// The value to bind for a column or parameter of this type; a size above 0
// pads Fixed text to it. Throws EVariantTypeCastError when it does not convert.
QVariant ValueToDatabase(FieldType type, int size, const Variant& value);

// Whether a column still holds an original value: Null only equals Null, Fixed
// text ignores trailing blanks, numbers and dates compare by value, NaN equals NaN.
bool SameColumnValueByType(FieldType type, const Variant& a, const Variant& b);
// The same, telling inline one text shared by both or two integers: most
// columns of a row a save writes are.
inline bool SameColumnValue(FieldType type, const Variant& a, const Variant& b)
{
    if (type == FieldType::Fixed || type == FieldType::Text) {
        const QString *x = a.IfString(), *y = b.IfString();
        if (x && y && x->constData() == y->constData() && x->size() == y->size()) return true;
    } else if (type == FieldType::Int16 || type == FieldType::Int32) {
        const qint64 *x = a.IfInteger(), *y = b.IfInteger();
        if (x && y) return *x == *y;
    }
    return SameColumnValueByType(type, a, b);
}

// A value as it stands in a message ('text', 12, NULL).
QString ValueText(const Variant& value);

// Why the value cannot be stored in the column of the table (null in a
// required column, a number out of range, a text too long, a value that does
// not convert), checked alike for every database; empty when it can.
QString ColumnValueProblem(const QString& table, const ColumnDef& column, const Variant& value);

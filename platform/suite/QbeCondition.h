#pragma once
// Query by example: what a user typed for one field becomes a condition on
// that field's column. The typed text never reaches the query text as it is:
// the column name comes from the field list, the operator from a fixed set,
// and the value is read as the field's type (numbers, dates) or quoted (texts).
#include "rtl/FieldType.h"
#include "rtl/Variant.h"

#include <QList>
#include <QString>
#include <optional>

class TField;

enum class QbeOperator { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, StartsWith };

struct QbeCondition {
    QString Column;
    FieldType Type = FieldType::Unknown;
    QbeOperator Operator = QbeOperator::Equal;
    // An integer, a float, a date (at midnight) or a text, as the type says.
    Variant Value;

    bool operator==(const QbeCondition& other) const = default;
};

struct QbeReading {
    // Order of day, month and year of typed dates ("dd/MM/yyyy").
    QString DateFormat;
    // A text typed without an operator matches the values that begin with it.
    bool TextAsPrefix = false;
};

// A field the user can give a condition for: a data field of a type that can be
// compared, whose name is a plain SQL name.
bool QbeAdmits(const TField& field);

// What the user typed for `field`: a value, or one of = <> < > <= >= and a
// value; a text ending in * matches the values that begin with it. Empty text
// gives no condition. A value that does not fit the field raises
// EConvertError naming the field and the value.
std::optional<QbeCondition> ParseQbeEntry(const TField& field, const QString& entry, const QbeReading& reading);

// The conditions as query text, all of them to hold: " WHERE a AND b", or
// " AND a AND b" after a query that has its own WHERE; empty without conditions.
// Texts are compared upper-cased when `upperCase` is set.
QString QbeSql(const QList<QbeCondition>& conditions, bool queryHasWhere, bool upperCase);

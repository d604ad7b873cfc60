/*
 * Turns what a user typed for a field into a typed condition, and a list of conditions into the
 * tail of a query. ParseQbeEntry splits off the operator and reads the rest by the field's type;
 * QbeSql later writes each condition through conditionSql, which picks the date, number or text
 * form. Input that does not fit raises an exception carrying a message for the user. For example,
 * ">= 10" on an Int32 column Codigo ends as " WHERE Codigo >= 10".
 */
#include "QbeCondition.h"
#include "SuiteMessages.h"
#include "classlib/DbMessages.h"
#include "classlib/Field.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct OperatorText {
    const char* text;
    QbeOperator op;
};

// Longest first, so that "<=" is not read as "<" followed by "=".
constexpr OperatorText kOperators[] = {
    {"<>", QbeOperator::NotEqual}, {"<=", QbeOperator::LessEqual}, {">=", QbeOperator::GreaterEqual},
    {"=", QbeOperator::Equal},     {"<", QbeOperator::Less},       {">", QbeOperator::Greater},
};

const char* sqlOperator(QbeOperator op)
{
    switch (op) {
    case QbeOperator::Equal: return "=";
    case QbeOperator::NotEqual: return "<>";
    case QbeOperator::Less: return "<";
    case QbeOperator::Greater: return ">";
    case QbeOperator::LessEqual: return "<=";
    case QbeOperator::GreaterEqual: return ">=";
    // StartsWith has no operator of its own; conditionSql deals with it before calling here.
    case QbeOperator::StartsWith: break;
    }
    return "=";
}

bool isText(FieldType t) { return t == FieldType::Fixed || t == FieldType::Text; }

// Column names go into the query text unquoted, so a name with a space or an accented letter is
// not admitted.
bool plainName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Messages name the field by the label the user sees; the condition itself keeps FieldName.
QString fieldName(const TField& f) { return f.DisplayLabel(); }

Variant readInteger(const TField& f, const QString& text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(SuiteMessages::QbeNotAnInteger(text, fieldName(f)));
    // The text is read as a 32-bit integer first, so 40000 on an Int16 field gets the out-of-range
    // message rather than "not an integer".
    if (f.DataType() == FieldType::Int16 &&
        (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()))
        throw EConvertError(SuiteMessages::QbeOutOfInt16(text, fieldName(f)));
    return Variant(v);
}

Variant readFloat(const TField& f, const QString& text)
{
    double v = 0;
    // Infinity and NaN are refused because numberLiteral could not write them as an SQL number.
    if (!TryStrToFloat(text, v) || !std::isfinite(v))
        throw EConvertError(DbMessages::NotANumber(text, fieldName(f)));
    return Variant(v);
}

Variant readDate(const TField& f, const QString& text, const QString& format)
{
    QDateTime v;
    if (!TryStrToDate(text, format, v))
        throw EConvertError(SuiteMessages::QbeNotADate(text, fieldName(f), format));
    return Variant(v);
}

// Doubling the quotes keeps the value inside its literal: O'Brien becomes 'O''Brien'.
QString quoted(const QString& text) { return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

// A LIKE pattern that matches exactly the values beginning with `prefix`.
QString prefixPattern(const QString& prefix)
{
    QString p;
    for (QChar c : prefix) {
        // The wildcards and the escape character itself are escaped, so the prefix 50%_a gives the
        // pattern 50\%\_a% and only the last % matches freely.
        if (c == u'\\' || c == u'%' || c == u'_') p += u'\\';
        p += c;
    }
    return quoted(p + u'%') + QStringLiteral(" ESCAPE '\\'");
}

QString dateLiteral(const QDateTime& day) { return quoted(day.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))); }

QString numberLiteral(const Variant& v)
{
    // Seventeen significant digits are enough to give back the same double; fewer could make an
    // equality miss.
    if (v.type() == Variant::Type::Float) return QString::number(v.AsFloat(), 'g', 17);
    return QString::number(v.AsInt64());
}

// A date matches by its day, whatever time the column holds.
QString dateSql(const QString& column, QbeOperator op, const QDateTime& day)
{
    // The day becomes the half-open range from its midnight to the next. For 5 March 2024, "="
    // means from 2024-03-05 00:00 up to but excluding 2024-03-06 00:00; "<=" is therefore "before
    // the 6th" and ">" is "from the 6th on".
    const QDateTime start(day.date(), QTime(0, 0));
    const QString from = dateLiteral(start);
    const QString to = dateLiteral(start.addDays(1));
    switch (op) {
    case QbeOperator::Equal: return QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(column, from, to);
    // The parentheses matter: QbeSql joins conditions with AND, which binds tighter than this OR.
    case QbeOperator::NotEqual: return QStringLiteral("(%1 < %2 OR %1 >= %3)").arg(column, from, to);
    case QbeOperator::Less: return QStringLiteral("%1 < %2").arg(column, from);
    case QbeOperator::LessEqual: return QStringLiteral("%1 < %2").arg(column, to);
    case QbeOperator::Greater: return QStringLiteral("%1 >= %2").arg(column, to);
    case QbeOperator::GreaterEqual: return QStringLiteral("%1 >= %2").arg(column, from);
    case QbeOperator::StartsWith: break;
    }
    throw EConvertError(SuiteMessages::QbeBadDateCondition(column));
}

QString conditionSql(const QbeCondition& c, bool upperCase)
{
    // Checked again here because a QbeCondition can be filled in without going through
    // ParseQbeEntry.
    if (!plainName(c.Column)) throw EDatabaseError(SuiteMessages::QbeBadColumnName(c.Column));
    if (c.Type == FieldType::DateTime) return dateSql(c.Column, c.Operator, c.Value.AsDateTime());
    if (!isText(c.Type)) {
        if (c.Operator == QbeOperator::StartsWith)
            throw EConvertError(SuiteMessages::QbeBadNumberCondition(c.Column));
        return QStringLiteral("%1 %2 %3").arg(c.Column, QLatin1String(sqlOperator(c.Operator)), numberLiteral(c.Value));
    }
    // Fixed-width columns are compared without their padding.
    QString column = c.Type == FieldType::Fixed ? QStringLiteral("RTRIM(%1)").arg(c.Column) : c.Column;
    QString value = c.Value.AsString();
    if (upperCase) {
        // Every letter, as the database's UPPER does it on the column.
        column = QStringLiteral("UPPER(%1)").arg(column);
        value = value.toUpper();
    }
    // The pattern is built from the already upper-cased value, so both sides of LIKE are in the
    // same case.
    if (c.Operator == QbeOperator::StartsWith) return QStringLiteral("%1 LIKE %2").arg(column, prefixPattern(value));
    return QStringLiteral("%1 %2 %3").arg(column, QLatin1String(sqlOperator(c.Operator)), quoted(value));
}

}  // namespace

bool QbeAdmits(const TField& field)
{
    // Only fields stored as data have a column to compare; the type list matches the cases
    // ParseQbeEntry can read.
    if (field.FieldKind() != TFieldKind::Data || !plainName(field.FieldName())) return false;
    switch (field.DataType()) {
    case FieldType::Fixed:
    case FieldType::Text:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Float:
    case FieldType::DateTime: return true;
    default: return false;
    }
}

std::optional<QbeCondition> ParseQbeEntry(const TField& field, const QString& entry, const QbeReading& reading)
{
    QString text = Trim(entry);
    if (text.isEmpty()) return std::nullopt;
    QbeCondition c{field.FieldName(), field.DataType(), QbeOperator::Equal, {}};
    bool explicitOperator = false;
    for (const OperatorText& o : kOperators) {
        if (text.startsWith(QLatin1String(o.text))) {
            c.Operator = o.op;
            text = Trim(text.mid(qsizetype(qstrlen(o.text))));
            explicitOperator = true;
            break;
        }
    }
    // Text is left out only after an operator, as in ">="; a wholly empty entry has already
    // returned without a condition.
    if (text.isEmpty())
        throw EConvertError(SuiteMessages::QbeMissingValue(fieldName(field)));
    if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; }))
        throw EConvertError(SuiteMessages::QbeControlCharacters(fieldName(field)));
    switch (field.DataType()) {
    case FieldType::Int16:
    case FieldType::Int32: c.Value = readInteger(field, text); break;
    case FieldType::Float: c.Value = readFloat(field, text); break;
    case FieldType::DateTime: c.Value = readDate(field, text, reading.DateFormat); break;
    case FieldType::Fixed:
    case FieldType::Text: {
        const bool equal = c.Operator == QbeOperator::Equal;
        // A trailing * counts with no operator or with "=": "=AB*" and "AB*" both mean begins with
        // AB. After "<>" or "<" the asterisk stays part of the value. A lone * leaves an empty
        // prefix, whose pattern is just %.
        if (equal && text.endsWith(u'*')) {
            text.chop(1);
            c.Operator = QbeOperator::StartsWith;
        } else if (equal && !explicitOperator && reading.TextAsPrefix) {
            // Typing "=" is how the user asks for an exact match when TextAsPrefix is set: "AB"
            // then finds ABC, "=AB" does not.
            c.Operator = QbeOperator::StartsWith;
        }
        c.Value = Variant(text);
        break;
    }
    default:
        throw EConvertError(SuiteMessages::QbeFieldWithoutConditions(fieldName(field)));
    }
    return c;
}

QString QbeSql(const QList<QbeCondition>& conditions, bool queryHasWhere, bool upperCase)
{
    if (conditions.isEmpty()) return {};
    QStringList parts;
    for (const QbeCondition& c : conditions) parts << conditionSql(c, upperCase);
    // The leading space lets the result be appended directly to the query. With queryHasWhere set,
    // the first condition is joined by AND to the ones already there.
    return (queryHasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + parts.join(QStringLiteral(" AND "));
}

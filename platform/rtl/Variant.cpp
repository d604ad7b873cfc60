/*
 * Converts the one value a Variant holds and orders two of them. The conversions switch on the
 * stored type and, where no rule fits, end in castError, which throws; AsString has a result for
 * every type. AsInteger narrows what AsInt64 gives, and ConvertTo picks the As method for its
 * target. Compare tries numbers or dates through the same methods and falls back to text when they
 * raise.
 */
#include "Variant.h"
#include "Exceptions.h"
#include "RuntimeMessages.h"
#include "Text.h"

#include <cmath>
#include <limits>

namespace {
const QDateTime& epoch()
{
    static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0));
    return e;
}
}  // namespace

// Sets value_ directly, as no public constructor takes bytes; the Blob wrapper gives them a type
// of their own in the std::variant.
Variant Variant::FromBlob(const QByteArray& bytes)
{
    Variant v;
    v.value_ = Blob{bytes};
    return v;
}

QString VariantTypeName(Variant::Type t)
{
    switch (t) {
    case Variant::Type::Null: return QStringLiteral("Null");
    case Variant::Type::Boolean: return QStringLiteral("Boolean");
    case Variant::Type::Integer: return QStringLiteral("Integer");
    case Variant::Type::Float: return QStringLiteral("Double");
    case Variant::Type::String: return QStringLiteral("String");
    case Variant::Type::DateTime: return QStringLiteral("Date");
    case Variant::Type::Blob: return QStringLiteral("Array Byte");
    }
    return {};
}

QString Variant::TypeName() const { return VariantTypeName(type()); }

// Declared [[noreturn]], so the As methods can end with this call and need no return after it.
void Variant::castError(Type target) const
{
    throw EVariantTypeCastError(RuntimeMessages::VariantCast(TypeName(), VariantTypeName(target)));
}

// Counts whole days between the dates and adds the time of day as a fraction, so a clock change
// does not shift the result: 1900-01-01 06:00 gives 2 + 0.25 = 2.25.
double Variant::DateTimeToDays(const QDateTime& dt)
{
    const qint64 days = epoch().date().daysTo(dt.date());
    return double(days) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime Variant::DaysToDateTime(double days)
{
    // Floor, not truncation, keeps the fraction at zero or above before the epoch too: -1.25
    // splits into -2 and 0.75, which is 1899-12-28 18:00, and DateTimeToDays turns that back into
    // -1.25.
    const double whole = std::floor(days);
    const qint64 ms = qRound64((days - whole) * 86400000.0);
    return QDateTime(epoch().date().addDays(qint64(whole)), QTime(0, 0).addMSecs(int(ms)));
}

bool Variant::AsBoolean() const
{
    switch (type()) {
    case Type::Boolean: return std::get<bool>(value_);
    case Type::Integer: return std::get<qint64>(value_) != 0;
    case Type::Float: return std::get<double>(value_) != 0;
    case Type::String: {
        // The words are tried first, then a number: " false " gives false, "2.5" gives true and
        // "0" gives false. Text that is neither leaves the switch and raises.
        const QString s = Trim(std::get<QString>(value_));
        if (SameText(s, QStringLiteral("True"))) return true;
        if (SameText(s, QStringLiteral("False"))) return false;
        double d = 0;
        if (TryStrToFloat(s, d)) return d != 0;
        break;
    }
    default: break;
    }
    castError(Type::Boolean);
}

qint64 Variant::AsInt64() const
{
    switch (type()) {
    // True counts as -1, here and in AsFloat, so a Boolean True compares equal to the Integer -1
    // and not to 1.
    case Type::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case Type::Integer: return std::get<qint64>(value_);
    case Type::Float: {
        const double d = std::get<double>(value_);
        // The bound lies just under 2^63 (about 9.223e18), so qRound64 gets only values that a
        // qint64 can hold; 2.5 becomes 3.
        if (std::isfinite(d) && std::fabs(d) < 9.2e18) return qRound64(d);
        break;
    }
    case Type::String: {
        const QString& s = std::get<QString>(value_);
        int i = 0;
        if (TryStrToInt(s, i)) return i;
        double d = 0;
        // Reached by a text such as "2.5", which TryStrToInt refuses. A NaN fails the comparison,
        // so it needs no test of its own.
        if (TryStrToFloat(s, d) && std::fabs(d) < 9.2e18) return qRound64(d);
        break;
    }
    // Days are cut down, not rounded as a Float is: 1900-01-01 18:00 is 2.75 and gives 2.
    case Type::DateTime: return qint64(std::floor(DateTimeToDays(std::get<QDateTime>(value_))));
    default: break;
    }
    castError(Type::Integer);
}

int Variant::AsInteger() const
{
    const qint64 v = AsInt64();
    // Checked in 64 bits before narrowing: 3000000000 is above 2147483647 and raises instead of
    // wrapping.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        castError(Type::Integer);
    return int(v);
}

double Variant::AsFloat() const
{
    switch (type()) {
    case Type::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case Type::Integer: return double(std::get<qint64>(value_));
    case Type::Float: return std::get<double>(value_);
    case Type::String: {
        double d = 0;
        if (TryStrToFloat(std::get<QString>(value_), d)) return d;
        break;
    }
    case Type::DateTime: return DateTimeToDays(std::get<QDateTime>(value_));
    default: break;
    }
    castError(Type::Float);
}

QString Variant::AsString() const
{
    switch (type()) {
    case Type::Null: return QString();
    case Type::Boolean: return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer: return QString::number(std::get<qint64>(value_));
    case Type::Float: return FloatToStr(std::get<double>(value_));
    case Type::String: return std::get<QString>(value_);
    case Type::DateTime: return DateTimeToStr(std::get<QDateTime>(value_));
    case Type::Blob: return QString::fromLatin1(std::get<Blob>(value_).bytes);
    }
    return {};
}

QDateTime Variant::AsDateTime() const
{
    switch (type()) {
    case Type::DateTime: return std::get<QDateTime>(value_);
    case Type::Integer: return DaysToDateTime(double(std::get<qint64>(value_)));
    case Type::Float: return DaysToDateTime(std::get<double>(value_));
    case Type::String: {
        QDateTime dt;
        if (TryStrToDateTime(std::get<QString>(value_), dt)) return dt;
        break;
    }
    default: break;
    }
    castError(Type::DateTime);
}

QByteArray Variant::AsBlob() const
{
    switch (type()) {
    case Type::Null: return QByteArray();
    case Type::Blob: return std::get<Blob>(value_).bytes;
    case Type::String: return std::get<QString>(value_).toLatin1();
    default: break;
    }
    castError(Type::Blob);
}

Variant Variant::ConvertTo(Type target) const
{
    // Null returns before the switch, since AsInt64 would raise on it and AsString would turn it
    // into an empty text.
    if (IsNull() || type() == target) return *this;
    switch (target) {
    case Type::Null: return Variant();
    case Type::Boolean: return Variant(AsBoolean());
    case Type::Integer: return Variant(AsInt64());
    case Type::Float: return Variant(AsFloat());
    case Type::String: return Variant(AsString());
    case Type::DateTime: return Variant(AsDateTime());
    case Type::Blob: return FromBlob(AsBlob());
    }
    return Variant();
}

namespace {
bool isNumeric(Variant::Type t)
{
    return t == Variant::Type::Integer || t == Variant::Type::Float || t == Variant::Type::Boolean;
}
template <typename T> int cmp(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
}  // namespace

int Variant::Compare(const Variant& a, const Variant& b, bool caseInsensitive)
{
    const Type ta = a.type(), tb = b.type();
    // The flags compare as false < true: Null against a value gives -1, a value against Null gives
    // 1, two Nulls give 0.
    if (ta == Type::Null || tb == Type::Null) return cmp(ta != Type::Null, tb != Type::Null);
    // Texts, the common case of filters, orders and searches, compare in place.
    if (ta == Type::String && tb == Type::String) {
        const QString& sa = *a.IfString();
        const QString& sb = *b.IfString();
        return caseInsensitive ? cmp(CompareText(sa, sb), 0) : cmp(sa.compare(sb), 0);
    }
    try {
        // Two Integers stay in 64 bits; a double is exact only up to 2^53, so large neighbours
        // could come out equal.
        if (ta == Type::Integer && tb == Type::Integer) return cmp(a.AsInt64(), b.AsInt64());
        if (isNumeric(ta) && isNumeric(tb)) return cmp(a.AsFloat(), b.AsFloat());
        if (ta == Type::DateTime || tb == Type::DateTime) return cmp(a.AsDateTime(), b.AsDateTime());
        // A number against a text goes by value: 9 sorts before "10", though as texts "9" comes
        // after it. A text such as "abc" makes AsFloat raise, and the two then compare as texts.
        if (isNumeric(ta) && tb == Type::String) return cmp(a.AsFloat(), b.AsFloat());
        if (ta == Type::String && isNumeric(tb)) return cmp(a.AsFloat(), b.AsFloat());
    } catch (const EVariantError&) {
        // Not comparable as numbers or dates: compare as text below.
    }
    const QString sa = a.AsString(), sb = b.AsString();
    return caseInsensitive ? cmp(CompareText(sa, sb), 0) : cmp(sa.compare(sb), 0);
}

QVariant Variant::ToQVariant() const
{
    switch (type()) {
    case Type::Null: return QVariant();
    case Type::Boolean: return QVariant(std::get<bool>(value_));
    case Type::Integer: return QVariant(std::get<qint64>(value_));
    case Type::Float: return QVariant(std::get<double>(value_));
    case Type::String: return QVariant(std::get<QString>(value_));
    case Type::DateTime: return QVariant(std::get<QDateTime>(value_));
    case Type::Blob: return QVariant(std::get<Blob>(value_).bytes);
    }
    return QVariant();
}

Variant Variant::FromQVariant(const QVariant& v)
{
    // Tested before the type, because a null QVariant of a number type would otherwise become 0.
    if (!v.isValid() || v.isNull()) return Variant();
    switch (v.typeId()) {
    case QMetaType::Bool: return Variant(v.toBool());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return Variant(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return Variant(v.toDouble());
    case QMetaType::QDateTime: return Variant(v.toDateTime());
    case QMetaType::QDate: return Variant(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QByteArray: return FromBlob(v.toByteArray());
    default: return Variant(v.toString());
    }
}

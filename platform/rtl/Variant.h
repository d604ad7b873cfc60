#pragma once
// The runtime's variant: Null or one value of a small set of types, with the
// runtime's conversions. A conversion that cannot be made raises
// EVariantTypeCastError, which callers such as the incremental search rely on.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

class Variant {
public:
    enum class Type { Null, Boolean, Integer, Float, String, DateTime, Blob };

    Variant() = default;
    Variant(bool v) : value_(v) {}
    Variant(int v) : value_(qint64(v)) {}
    Variant(qint64 v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(const QString& v) : value_(v) {}
    Variant(QString&& v) : value_(std::move(v)) {}
    Variant(const char16_t* v) : value_(QString::fromUtf16(v)) {}
    // A narrow literal would silently become a Boolean; say which text is meant.
    Variant(const char*) = delete;
    Variant(const QDateTime& v) : value_(v) {}
    static Variant FromBlob(const QByteArray& bytes);
    static Variant Null() { return Variant(); }

    // The alternatives of value_ are declared in the order of Type.
    Type type() const { return Type(value_.index()); }
    bool IsNull() const { return value_.index() == 0; }
    // The text of a String variant in place, without a copy; null for any other type.
    const QString* IfString() const { return std::get_if<QString>(&value_); }
    // The same for an Integer and a Float variant, for comparisons that need no conversion.
    const qint64* IfInteger() const { return std::get_if<qint64>(&value_); }
    const double* IfFloat() const { return std::get_if<double>(&value_); }
    QString TypeName() const;

    bool AsBoolean() const;
    int AsInteger() const;       // 32-bit; outside that range: EVariantTypeCastError
    qint64 AsInt64() const;
    double AsFloat() const;
    QString AsString() const;    // Null gives the empty text
    QDateTime AsDateTime() const;
    QByteArray AsBlob() const;

    // The same value as the given type (Null stays Null).
    Variant ConvertTo(Type target) const;

    // Ordering for sorting, filtering and locating: Null first; numbers by
    // value; texts by characters (optionally ignoring the case of a-z).
    static int Compare(const Variant& a, const Variant& b, bool caseInsensitive = false);
    bool operator==(const Variant& other) const { return Compare(*this, other) == 0 && IsNull() == other.IsNull(); }
    bool operator!=(const Variant& other) const { return !(*this == other); }

    QVariant ToQVariant() const;
    static Variant FromQVariant(const QVariant& v);

    // The runtime's day count (days since 1899-12-30, time as fraction).
    static double DateTimeToDays(const QDateTime& dt);
    static QDateTime DaysToDateTime(double days);

private:
    struct Blob { QByteArray bytes; };
    [[noreturn]] void castError(Type target) const;
    std::variant<std::monostate, bool, qint64, double, QString, QDateTime, Blob> value_;
    static_assert(std::is_same_v<std::variant_alternative_t<int(Type::String), decltype(value_)>, QString> &&
                  std::is_same_v<std::variant_alternative_t<int(Type::Blob), decltype(value_)>, Blob>);
};

QString VariantTypeName(Variant::Type t);

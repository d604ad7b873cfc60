#pragma once
// Query parameters: found by name (case of a-z ignored) or by position, each
// with a declared type and a value. A dataset declares them and sends them with
// its query text; the provider binds each marker of the text to the parameter of
// that name.
#include "rtl/FieldType.h"
#include "rtl/Variant.h"

#include <QString>
#include <deque>
#include <vector>

class TParam {
public:
    // Unknown type: the provider takes it from the value.
    TParam(const QString& name, FieldType type) : name_(name), type_(type) {}

    const QString& Name() const { return name_; }
    FieldType DataType() const { return type_; }
    const Variant& Value() const { return value_; }
    void SetValue(const Variant& value) { value_ = value; }
    bool IsNull() const { return value_.IsNull(); }
    void Clear() { value_ = Variant(); }
    int AsInteger() const { return value_.IsNull() ? 0 : value_.AsInteger(); }
    void SetAsInteger(int value) { value_ = Variant(value); }
    QString AsString() const { return value_.AsString(); }
    void SetAsString(const QString& value) { value_ = Variant(value); }

private:
    QString name_;
    FieldType type_;
    Variant value_;
};

// A deque, so that a parameter stays where it is while more are created.
class TParams {
public:
    int Count() const { return int(items_.size()); }
    // By position, from 0; outside the list: EListError. Inline: the provider
    // reads every parameter by position on each request.
    TParam& Items(int index)
    {
        checkIndex(index);
        return items_[size_t(index)];
    }
    const TParam& Items(int index) const
    {
        checkIndex(index);
        return items_[size_t(index)];
    }
    TParam& operator[](int index) { return Items(index); }
    const TParam& operator[](int index) const { return Items(index); }
    TParam& CreateParam(FieldType type, const QString& name);
    TParam* FindParam(const QString& name);
    const TParam* FindParam(const QString& name) const;
    // Missing: EDatabaseError naming the parameter.
    TParam& ParamByName(const QString& name);
    const TParam& ParamByName(const QString& name) const;
    void Clear() { items_.clear(); }

    // Binds values by position: the first to the first parameter and so on.
    // More values than parameters is an EDatabaseError; parameters past the
    // last value keep theirs.
    void SetValues(const std::vector<Variant>& values);

private:
    void checkIndex(int index) const
    {
        if (index < 0 || index >= Count()) [[unlikely]] outOfRange(index);
    }
    [[noreturn]] static void outOfRange(int index);

    std::deque<TParam> items_;
};

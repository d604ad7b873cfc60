#pragma once
// Query parameters of a dataset: found by name (case of a-z ignored) or by
// position, each with a declared type and a value.
#include "rtl/FieldType.h"
#include "rtl/Variant.h"

#include <QString>
#include <memory>
#include <vector>

class TParam {
public:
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

class TParams {
public:
    int Count() const { return int(items_.size()); }
    // By position, from 0; outside the list: EListError.
    TParam& Items(int index) const;
    TParam& operator[](int index) const { return Items(index); }
    TParam& CreateParam(FieldType type, const QString& name);
    TParam* FindParam(const QString& name) const;
    // Missing: EDatabaseError naming the parameter.
    TParam& ParamByName(const QString& name) const;
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

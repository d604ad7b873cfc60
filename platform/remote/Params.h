#pragma once
// Query parameters: the values a client sends with its query text. A text
// names them with markers (:NAME, case-insensitive, never inside a literal);
// the provider binds each marker to the parameter of that name.
#include "rtl/FieldType.h"
#include "rtl/Variant.h"
#include <QString>
#include <QStringList>
#include <QVector>

struct Param {
    QString Name;
    FieldType DataType = FieldType::Unknown;  // Unknown: taken from the value
    Variant Value;
};

class Params {
public:
    // One parameter per distinct marker of the text, in order of first
    // appearance, all of the given type and without values.
    static Params FromText(const QString& commandText, FieldType type = FieldType::Unknown);
    // The marker names of the text in order, repeats included.
    static QStringList MarkerNames(const QString& commandText);

    int Count() const { return int(items_.size()); }
    Param& operator[](int index);               // EListError outside the list
    const Param& operator[](int index) const;
    Param& Add(const QString& name, FieldType type, const Variant& value = Variant());
    void Clear() { items_.clear(); }

    // Case-insensitive; nullptr when there is none of that name.
    Param* FindParam(const QString& name);
    const Param* FindParam(const QString& name) const;
    // As FindParam; EDatabaseError naming the parameter when there is none.
    Param& ParamByName(const QString& name);
    const Param& ParamByName(const QString& name) const;

    // Binds values by position: the first to the first parameter and so on.
    // More values than parameters is an EDatabaseError; parameters past the
    // last value keep theirs.
    void SetValues(const QVector<Variant>& values);

private:
    QVector<Param> items_;
};

#pragma once
// A field of a dataset: its definition (type, size, labels, rules, events) and
// typed access to its value in the dataset's current record. Persistent fields
// are components of a data module and found there by name; a dataset without
// persistent fields makes one field per column when it opens.
#include "ComponentRef.h"
#include "rtl/FieldType.h"
#include "rtl/Variant.h"

#include <QDateTime>
#include <QString>
#include <functional>

class TDataSet;
class TField;

enum class TFieldKind { Data, Calculated, Lookup };

using TFieldNotifyEvent = std::function<void(TField* sender)>;
// `text` starts empty; `displayText` is true for showing, false for editing.
using TFieldGetTextEvent = std::function<void(TField* sender, QString& text, bool displayText)>;
using TFieldSetTextEvent = std::function<void(TField* sender, const QString& text)>;

class TField : public TComponent {
public:
    // Size counts characters for Fixed and Text; other types ignore it.
    explicit TField(TComponent* owner, FieldType type = FieldType::Text, int size = 0);
    ~TField() override;

    // --- Definition -------------------------------------------------------
    TDataSet* DataSet() const { return dataSet_; }
    // Appends the field to the dataset's fields (the dataset must be closed).
    void SetDataSet(TDataSet* dataSet);
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name) { fieldName_ = name; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    TFieldKind FieldKind() const { return kind_; }
    void SetFieldKind(TFieldKind kind) { kind_ = kind; }
    // The label set, or the field name when none is.
    QString DisplayLabel() const { return label_.isEmpty() ? fieldName_ : label_; }
    void SetDisplayLabel(const QString& label) { label_ = label; }
    bool Required() const { return required_; }
    void SetRequired(bool on) { required_ = on; }
    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    // A FormatFloat mask for numbers, a FormatDateTime pattern for dates; shown text only.
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    // Both 0: no limit besides the type's own range.
    double MinValue() const { return minValue_; }
    void SetMinValue(double v) { minValue_ = v; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double v) { maxValue_ = v; }
    // The column the field comes from, as the form declares it.
    const QString& Origin() const { return origin_; }
    void SetOrigin(const QString& origin) { origin_ = origin; }
    ::ProviderFlags ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(::ProviderFlags flags) { providerFlags_ = flags; }
    // Column number in the record store, from 1; 0 for calculated and lookup fields.
    int FieldNo() const { return column_ + 1; }
    // Position in the dataset's fields, from 0; -1 outside a dataset.
    int Index() const { return index_; }

    // Lookup fields: the value of LookupResultField in the row of LookupDataSet whose
    // LookupKeyFields equal this record's KeyFields (';' separates several). Read afresh
    // each time the record is read; a closed lookup dataset or no match gives Null.
    TDataSet* LookupDataSet() const;
    void SetLookupDataSet(TDataSet* dataSet);
    // "Root.Component": bound when that root has been created.
    void SetLookupDataSetName(const QString& path);
    const QString& KeyFields() const { return keyFields_; }
    void SetKeyFields(const QString& names) { keyFields_ = names; }
    const QString& LookupKeyFields() const { return lookupKeyFields_; }
    void SetLookupKeyFields(const QString& names) { lookupKeyFields_ = names; }
    const QString& LookupResultField() const { return lookupResultField_; }
    void SetLookupResultField(const QString& name) { lookupResultField_ = name; }

    // --- Value in the current record ---------------------------------------
    // While OnValidate runs, every getter returns the value being assigned.
    bool IsNull() const { return current().IsNull(); }
    void Clear() { assign(Variant()); }
    Variant Value() const { return current(); }
    void SetValue(const Variant& value);
    Variant AsVariant() const { return current(); }
    void SetAsVariant(const Variant& value) { SetValue(value); }
    QString AsString() const;           // Null gives ""
    void SetAsString(const QString& text);
    int AsInteger() const;              // Null gives 0
    void SetAsInteger(int value) { SetValue(Variant(value)); }
    double AsFloat() const;             // Null gives 0
    void SetAsFloat(double value) { SetValue(Variant(value)); }
    QDateTime AsDateTime() const;       // Null gives an invalid date-time
    void SetAsDateTime(const QDateTime& value) { SetValue(Variant(value)); }
    bool AsBoolean() const;             // Null gives false
    void SetAsBoolean(bool value) { SetValue(Variant(value)); }
    // The editing text (OnGetText with displayText false, else AsString).
    QString Text() const;
    // OnSetText when bound, else the text converted to the field's type.
    void SetText(const QString& text);
    // The shown text (OnGetText with displayText true, else DisplayFormat, else AsString).
    QString DisplayText() const;

    // --- Events ------------------------------------------------------------
    // Sees the value being assigned; throwing rejects it and the old value stays.
    TFieldNotifyEvent OnValidate;
    // After the value changed.
    TFieldNotifyEvent OnChange;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

private:
    friend class TDataSet;
    const Variant& current() const;
    // The value in this field's type, cut and checked; throws naming the field.
    Variant coerce(const Variant& value) const;
    Variant coerceText(const QString& text) const;
    void checkRange(const Variant& value) const;
    void checkWritable() const;
    void assign(const Variant& value);
    QString formatted(const Variant& value) const;

    TDataSet* dataSet_ = nullptr;
    FieldType type_;
    int size_;
    TFieldKind kind_ = TFieldKind::Data;
    QString fieldName_, label_, displayFormat_, origin_;
    bool required_ = false, visible_ = true, readOnly_ = false;
    double minValue_ = 0, maxValue_ = 0;
    ::ProviderFlags providerFlags_ = kDefaultProviderFlags;
    ComponentRef<TDataSet> lookupDataSet_;
    QString keyFields_, lookupKeyFields_, lookupResultField_;

    // Kept by the dataset.
    int index_ = -1;
    int column_ = -1;
    bool dynamic_ = false;
    const Variant* validating_ = nullptr;
};

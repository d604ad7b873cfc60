/*
 * Gives typed access to one field of a dataset's current record and guards what is written to it.
 * Reads go through current(), which hands back the value under validation, the dataset's value or
 * a shared Null. Writes to the record go through assign: it checks that the field may be written,
 * converts and range-checks the value, runs OnValidate, stores the result in the dataset and then
 * raises OnChange. A field joins a closed dataset with SetDataSet and leaves it on destruction.
 */
#include "Field.h"
#include "DataSet.h"
#include "DbMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <algorithm>
#include <limits>

namespace {

// One Null that outlives the calls, since current() returns a reference.
const Variant& nullValue()
{
    static const Variant v;
    return v;
}

// Both integer types share one storage type, so checkRange has to enforce the narrower Int16
// range.
Variant::Type storageType(FieldType t)
{
    switch (t) {
    case FieldType::Int16:
    case FieldType::Int32: return Variant::Type::Integer;
    case FieldType::Float: return Variant::Type::Float;
    case FieldType::DateTime: return Variant::Type::DateTime;
    case FieldType::Blob: return Variant::Type::Blob;
    case FieldType::Boolean: return Variant::Type::Boolean;
    case FieldType::Fixed:
    case FieldType::Text:
    case FieldType::Unknown: break;
    }
    return Variant::Type::String;
}

bool isText(FieldType t) { return storageType(t) == Variant::Type::String; }

// Fields hold single-byte text: cut to the size, '?' for what Latin-1 lacks.
QString fitText(QString s, int size)
{
    // A size of 0 means no cut. With size 3, "añ€x" is cut to "añ€" and leaves as "añ?".
    if (size > 0 && s.size() > size) s.truncate(size);
    // Writing through the string would copy a shared text that has nothing to replace.
    if (std::none_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() > 0xFF; })) return s;
    for (QChar& c : s)
        if (c.unicode() > 0xFF) c = u'?';
    return s;
}

}  // namespace

TField::TField(TComponent* owner, FieldType type, int size) : TComponent(owner), type_(type), size_(size) {}

TField::~TField()
{
    if (dataSet_) dataSet_->removeField(this);
}

// The open-dataset check comes before the field leaves its old dataset, so a refusal changes
// nothing. dataSet_ is set after addField, so if that throws, the field belongs to no dataset.
void TField::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_) return;
    if (dataSet && dataSet->Active()) throw EDatabaseError(DbMessages::DataSetOpen());
    if (dataSet_) dataSet_->removeField(this);
    dataSet_ = nullptr;
    if (dataSet) {
        dataSet->addField(this);
        dataSet_ = dataSet;
    }
}

TDataSet* TField::LookupDataSet() const { return lookupDataSet_.get(); }

void TField::SetLookupDataSet(TDataSet* dataSet) { lookupDataSet_ = dataSet; }

void TField::SetLookupDataSetName(const QString& path) { lookupDataSet_.setPath(path); }

// --- Reading ----------------------------------------------------------------------

const Variant& TField::current() const
{
    if (validating_) return *validating_;
    // No dataset, no position in it or a closed one reads as Null rather than failing.
    if (!dataSet_ || index_ < 0 || !dataSet_->Active()) return nullValue();
    return dataSet_->valueAt(index_);
}

QString TField::AsString() const { return current().AsString(); }

int TField::AsInteger() const
{
    const Variant& v = current();
    if (v.IsNull()) return 0;
    try {
        return v.AsInteger();
    } catch (const EVariantError&) {
        // Replaces the variant's error with one that names the field.
        throw EConvertError(DbMessages::NotAnInteger(v.AsString(), DisplayLabel()));
    }
}

double TField::AsFloat() const
{
    const Variant& v = current();
    if (v.IsNull()) return 0;
    try {
        return v.AsFloat();
    } catch (const EVariantError&) {
        throw EConvertError(DbMessages::NotANumber(v.AsString(), DisplayLabel()));
    }
}

QDateTime TField::AsDateTime() const
{
    const Variant& v = current();
    if (v.IsNull()) return QDateTime();
    try {
        return v.AsDateTime();
    } catch (const EVariantError&) {
        throw EConvertError(DbMessages::NotADate(v.AsString(), DisplayLabel()));
    }
}

bool TField::AsBoolean() const
{
    const Variant& v = current();
    if (v.IsNull()) return false;
    try {
        return v.AsBoolean();
    } catch (const EVariantError&) {
        throw EConvertError(DbMessages::NotAValue(v.AsString(), DisplayLabel()));
    }
}

QString TField::Text() const
{
    if (!OnGetText) return AsString();
    QString text;
    OnGetText(const_cast<TField*>(this), text, false);
    return text;
}

QString TField::DisplayText() const
{
    if (!OnGetText) return formatted(current());
    QString text;
    OnGetText(const_cast<TField*>(this), text, true);
    return text;
}

QString TField::formatted(const Variant& value) const
{
    if (value.IsNull()) return QString();
    if (!displayFormat_.isEmpty()) {
        switch (type_) {
        case FieldType::Int16:
        case FieldType::Int32:
        // Integers go through AsFloat as well. It reads current() again, so value must be the
        // current value, which is what DisplayText passes.
        case FieldType::Float: return FormatFloat(displayFormat_, AsFloat());
        case FieldType::DateTime: return FormatDateTime(displayFormat_, AsDateTime());
        default: break;
        }
    }
    return value.AsString();
}

// --- Writing --------------------------------------------------------------------------

void TField::SetValue(const Variant& value) { assign(value); }

void TField::SetAsString(const QString& text) { assign(Variant(text)); }

void TField::SetText(const QString& text)
{
    if (OnSetText) OnSetText(this, text);
    else SetAsString(text);
}

void TField::checkWritable() const
{
    if (!dataSet_) throw EDatabaseError(DbMessages::NoDataSet(DisplayLabel()));
    switch (kind_) {
    case TFieldKind::Data:
        // Read-only is tested before the edit state, so such a field reports that even while the
        // dataset is not editing. The flag has no effect on calculated fields.
        if (readOnly_) throw EDatabaseError(DbMessages::ReadOnlyField(DisplayLabel()));
        if (!dataSet_->canWriteData()) throw EDatabaseError(DbMessages::NotEditing(DisplayLabel()));
        break;
    case TFieldKind::Calculated:
        if (!dataSet_->calcRunning()) throw EDatabaseError(DbMessages::CalculatedOnlyInRun(DisplayLabel()));
        break;
    case TFieldKind::Lookup: throw EDatabaseError(DbMessages::LookupNotWritable(DisplayLabel()));
    }
}

Variant TField::coerceText(const QString& text) const
{
    // Text keeps its spaces and empty text becomes Null, so a single blank stays in a text field
    // but gives Null in a number field, which trims first.
    if (isText(type_)) return text.isEmpty() ? Variant() : Variant(fitText(text, size_));
    if (type_ == FieldType::Blob) return text.isEmpty() ? Variant() : Variant::FromBlob(text.toLatin1());
    const QString t = Trim(text);
    if (t.isEmpty()) return Variant();
    switch (type_) {
    case FieldType::Int16:
    case FieldType::Int32: {
        int i = 0;
        // The message shows the text as it was given, before trimming.
        if (!TryStrToInt(t, i)) throw EConvertError(DbMessages::NotAnInteger(text, DisplayLabel()));
        return Variant(i);
    }
    case FieldType::Float: {
        double d = 0;
        if (!TryStrToFloat(t, d)) throw EConvertError(DbMessages::NotANumber(text, DisplayLabel()));
        return Variant(d);
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (!TryStrToDateTime(t, dt)) throw EConvertError(DbMessages::NotADate(text, DisplayLabel()));
        return Variant(dt);
    }
    // Of the types storageType knows, Boolean is the one left for this branch; the variant does
    // the parsing.
    default:
        try {
            return Variant(t).ConvertTo(storageType(type_));
        } catch (const EVariantError&) {
            throw EConvertError(DbMessages::NotAValue(text, DisplayLabel()));
        }
    }
}

Variant TField::coerce(const Variant& value) const
{
    // Null needs neither conversion nor range check; required_ is not looked at here.
    if (value.IsNull()) return value;
    Variant v;
    if (value.type() == Variant::Type::String) {
        v = coerceText(value.AsString());
    } else {
        try {
            v = value.ConvertTo(storageType(type_));
        } catch (const EVariantError&) {
            throw EConvertError(DbMessages::NotAValue(value.AsString(), DisplayLabel()));
        }
        // A number put in a text field is cut like typed text: 12345 in a field of size 3 becomes
        // "123".
        if (isText(type_)) v = Variant(fitText(v.AsString(), size_));
    }
    checkRange(v);
    return v;
}

void TField::checkRange(const Variant& value) const
{
    if (value.IsNull()) return;
    // One nonzero limit switches both on: with MinValue 0 and MaxValue 100, -1 is refused as well
    // as 101.
    const bool limited = minValue_ != 0 || maxValue_ != 0;
    const auto refuse = [&](const QString& shown, const QString& lo, const QString& hi) {
        throw EDatabaseError(DbMessages::OutOfRange(shown, DisplayLabel(), lo, hi));
    };
    switch (type_) {
    case FieldType::Int16:
    case FieldType::Int32: {
        // Held in 64 bits so that a number beyond int, such as 3000000000, is compared rather than
        // wrapped.
        const qint64 x = value.AsInt64();
        const qint64 lo = type_ == FieldType::Int16 ? -32768 : std::numeric_limits<int>::min();
        const qint64 hi = type_ == FieldType::Int16 ? 32767 : std::numeric_limits<int>::max();
        if (x < lo || x > hi) refuse(IntToStr(x), IntToStr(lo), IntToStr(hi));
        if (limited && (double(x) < minValue_ || double(x) > maxValue_))
            refuse(IntToStr(x), FloatToStr(minValue_), FloatToStr(maxValue_));
        break;
    }
    case FieldType::Float: {
        const double x = value.AsFloat();
        if (limited && (x < minValue_ || x > maxValue_))
            refuse(FloatToStr(x), FloatToStr(minValue_), FloatToStr(maxValue_));
        break;
    }
    default: break;
    }
}

void TField::assign(const Variant& value)
{
    checkWritable();
    Variant v = coerce(value);
    if (OnValidate) {
        // Puts the old pointer back even when OnValidate throws, so validating_ does not keep the
        // address of the local v. Saving the former value lets an assignment to this field inside
        // the handler restore the outer one.
        struct Restore {
            const Variant*& slot;
            const Variant* saved;
            ~Restore() { slot = saved; }
        } restore{validating_, validating_};
        validating_ = &v;
        OnValidate(this);
    }
    // validating_ is restored by now, so no getter reads v once it is moved. A false from
    // storeValue skips OnChange.
    if (dataSet_->storeValue(this, std::move(v)) && OnChange) OnChange(this);
}

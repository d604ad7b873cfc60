#include "FieldDataLink.h"
#include "Application.h"

DataSourceBinding::DataSourceBinding(TDataLink& link) : link_(link)
{
    ref_.onChanged = [this] { link_.SetDataSource(ref_.get()); };
}

void DataSourceBinding::Set(TDataSource* source)
{
    ref_.setPath(QString());
    ref_ = source;
}

TFieldDataLink::TFieldDataLink() : source_(*this) {}

void TFieldDataLink::SetFieldName(const QString& name)
{
    fieldName_ = name;
    resolveField();
}

void TFieldDataLink::BindLayout(LayoutBinder& binder)
{
    if (const QVariant v = binder.Setting("DataField"); v.isValid()) SetFieldName(v.toString());
    source_.Bind(binder);
}

bool TFieldDataLink::CanModify() const
{
    const TField* f = Field();
    return f && f->FieldKind() == TFieldKind::Data && !f->ReadOnly();
}

bool TFieldDataLink::UserChanged(const std::function<void()>& keepUsersValue)
{
    if (!Editing()) {
        bool editing = false;
        if (CanModify()) Guarded([&] { editing = Edit(); });
        if (!editing) {
            Reset();
            return false;
        }
        keepUsersValue();
    }
    modified_ = true;
    return true;
}

void TFieldDataLink::Commit()
{
    if (modified_) Guarded([this] { write(); });
}

void TFieldDataLink::Reset()
{
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::write()
{
    try {
        if (OnUpdateData && Field()) OnUpdateData();
        modified_ = false;
    } catch (...) {
        // The field kept its value; so does the control.
        Reset();
        throw;
    }
}

void TFieldDataLink::ActiveChanged()
{
    // A field name that the dataset lacks is shown, not thrown into its Open.
    Guarded([this] { resolveField(); });
    if (OnStateChange) OnStateChange();
}

void TFieldDataLink::resolveField()
{
    field_ = nullptr;
    if (Active() && !fieldName_.isEmpty()) field_ = DataSet()->FieldByName(fieldName_);
    Reset();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    // A calculated or lookup field follows whatever field of the record changed;
    // nothing is typed into its control, so showing it again loses nothing.
    const bool follows = Field() && Field()->FieldKind() != TFieldKind::Data;
    if (!field || field == Field() || follows) Reset();
}

void TFieldDataLink::EditingChanged()
{
    if (OnStateChange) OnStateChange();
}

void TFieldDataLink::UpdateData()
{
    if (modified_) write();
}

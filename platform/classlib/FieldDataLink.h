#pragma once
// How a data-aware control stands on one field of a data source: it shows the
// field's value, puts the dataset into edit before the user's first change,
// and writes its pending value into the field when the user leaves it or
// before the record is posted. A refused value leaves field and control on
// the previous value and its message goes to the application.
#include "DataSource.h"
#include "Field.h"
#include "LayoutBinder.h"

#include <functional>

// The data source a control is on, set in code or named by the control's
// layout ("dtsFrm" on the form, or "Root.Name" bound once that root exists).
class DataSourceBinding {
public:
    explicit DataSourceBinding(TDataLink& link);
    TDataSource* Get() const { return ref_.get(); }
    void Set(TDataSource* source);
    // The layout's `DataSource`.
    void Bind(LayoutBinder& binder) { binder.Reference("DataSource", ref_); }

private:
    TDataLink& link_;
    ComponentRef<TDataSource> ref_;
};

class TFieldDataLink : public TDataLink {
public:
    TFieldDataLink();

    TDataSource* Source() const { return source_.Get(); }
    void SetSource(TDataSource* source) { source_.Set(source); }
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The layout's `DataSource` and `DataField`.
    void BindLayout(LayoutBinder& binder);

    // The field, while the dataset is open; null otherwise.
    TField* Field() const { return field_.get(); }
    // A data field that the user may change (not calculated, lookup or read-only).
    bool CanModify() const;
    bool IsModified() const { return modified_; }

    // The user changed the control. Before the first change the dataset goes
    // into edit, which shows the field again: `keepUsersValue` then puts the
    // user's value back. A dataset that cannot edit refuses the change (its
    // message shown) and the control shows the field's value. True when the change stands.
    bool UserChanged(const std::function<void()>& keepUsersValue);
    // Writes a pending change now (the user leaves the control).
    void Commit();
    // Drops a pending change and shows the field's value.
    void Reset();

    // Show the field's value (null field: nothing to show).
    std::function<void()> OnDataChange;
    // Write the control's value into Field(); a throw refuses it.
    std::function<void()> OnUpdateData;
    // The dataset went into or out of edit, opened or closed.
    std::function<void()> OnStateChange;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override { RecordChanged(nullptr); }
    void DataSetScrolled(int) override { RecordChanged(nullptr); }
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void resolveField();
    void write();

    DataSourceBinding source_;
    QString fieldName_;
    ComponentRef<TField> field_;
    bool modified_ = false;
};

// What every control on one field offers: its data source, field name and field.
class TFieldControl {
public:
    TDataSource* DataSource() const { return link_.Source(); }
    void SetDataSource(TDataSource* source) { link_.SetSource(source); }
    const QString& DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

protected:
    TFieldDataLink link_;
};

#pragma once
// A radio group on a field: item i stands for Values[i] (or its caption when
// Values has no line i). Picking an item first puts the dataset into edit and
// is refused, the item staying, when it cannot; the field receives the value
// when the user leaves the group or the record is posted. OnChange is raised
// whenever the value shown changes: a pick, another row, a cancelled edit.
#include "FieldDataLink.h"
#include "RadioGroup.h"

class TDBRadioGroup : public TRadioGroup {
    Q_OBJECT
    Q_PROPERTY(QStringList Values READ Values WRITE SetValues)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.Source(); }
    void SetDataSource(TDataSource* source) { link_.SetSource(source); }
    const QString& DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }
    const QStringList& Values() const { return values_; }
    void SetValues(const QStringList& values);
    // The value shown.
    const QString& Value() const { return value_; }

    TNotifyEvent OnChange;

    void BindLayout(LayoutBinder& binder) override;

protected:
    void ItemPicked(int index) override;

private:
    QString valueOf(int index) const;
    void show(const QString& value);

    TFieldDataLink link_;
    QStringList values_;
    QString value_;
};

#pragma once
// A radio group on a field: item i stands for Values[i] (or its caption when
// Values has no line i). Picking an item first puts the dataset into edit and
// is refused, the item staying, when it cannot; the field receives the value
// when the user leaves the group or the record is posted. OnChange is raised
// whenever the value shown changes: a pick, another row, a cancelled edit.
#include "FieldDataLink.h"
#include "RadioGroup.h"

class TDBRadioGroup : public TRadioGroup, public TFieldControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Values READ Values WRITE SetValues)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);
    ~TDBRadioGroup() override;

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

    QStringList values_;
    QString value_;
    QMetaObject::Connection focusWatch_;
};

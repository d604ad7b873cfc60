#pragma once
// An edit on a field: it shows the field's text (its display text while it
// does not have the focus) and writes what the user typed through the
// field's text when the user leaves it or the record is posted.
#include "Edit.h"
#include "FieldDataLink.h"

class TDBEdit : public TEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.Source(); }
    void SetDataSource(TDataSource* source) { link_.SetSource(source); }
    const QString& DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

    void BindLayout(LayoutBinder& binder) override;

protected:
    void Changed() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void userEdited();

    TFieldDataLink link_;
    bool quiet_ = false;
};

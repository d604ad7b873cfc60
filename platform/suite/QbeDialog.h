#pragma once
// The query-by-example dialog: one entry per field, where the user types a
// value or a simple condition. Aceptar reads every entry by its field's type;
// an entry that does not fit shows its message and the dialog stays open with
// what the user typed.
#include "QbeCondition.h"
#include "classlib/Form.h"

#include <QMap>

class TButton;
class TEdit;

class TQbeDialog : public TForm {
    Q_OBJECT
public:
    // `entries`: what was typed last time, by field name.
    TQbeDialog(const QList<TField*>& fields, const QMap<QString, QString>& entries, const QbeReading& reading);

    // After Aceptar: the conditions and the texts they came from.
    const QList<QbeCondition>& Conditions() const { return conditions_; }
    QMap<QString, QString> Entries() const;

    // The entry of a field (named "edt" + the field name).
    TEdit* Entry(const QString& fieldName) const;
    TButton* BtnAceptar() const { return aceptar_; }
    TButton* BtnCancelar() const { return cancelar_; }

private:
    void accept();

    QList<TField*> fields_;
    QList<TEdit*> edits_;
    QbeReading reading_;
    QList<QbeCondition> conditions_;
    TButton* aceptar_;
    TButton* cancelar_;
};

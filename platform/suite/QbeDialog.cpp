/*
 * Builds one labelled entry per field and, on Aceptar, turns the entries into conditions with
 * ParseQbeEntry. The lists fields_ and edits_ run in parallel: the same index gives a field and
 * its entry, and the other methods rely on it. Conditions and the modal result are set only when
 * every entry could be read. The fields are held as plain pointers, so they must outlive the
 * dialog.
 */
#include "QbeDialog.h"
#include "classlib/Button.h"
#include "classlib/Edit.h"
#include "classlib/Field.h"
#include "classlib/Label.h"
#include "classlib/MessageService.h"
#include "rtl/Exceptions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

TQbeDialog::TQbeDialog(const QList<TField*>& fields, const QMap<QString, QString>& entries, const QbeReading& reading)
    : fields_(fields), reading_(reading)
{
    SetName(QStringLiteral("QbeDialog"));
    SetCaption(QStringLiteral("Consulta por ejemplo"));
    auto* help = new TLabel(this);
    help->SetCaption(QStringLiteral("Escriba un valor o una condición (=, <>, <, >, <=, >=) por campo; un texto "
                                    "terminado en * busca los que empiezan así."));
    help->setWordWrap(true);
    // A line of its own: wrapped, the format would break at one of its slashes.
    auto* dates = new TLabel(this);
    dates->SetCaption(QStringLiteral("Las fechas van como %1.").arg(reading.DateFormat));

    auto* content = new QWidget;
    auto* rows = new QFormLayout(content);
    for (TField* f : fields_) {
        auto* edit = new TEdit(content);
        edit->setObjectName(QStringLiteral("edt") + f->FieldName());
        // A field with no earlier text starts empty. The lookup is by exact name, the same key
        // Entries() writes, so its result can be passed to the next dialog.
        edit->SetText(entries.value(f->FieldName()));
        auto* label = new TLabel(content);
        label->SetCaption(f->DisplayLabel());
        label->SetFocusControl(edit);
        rows->addRow(label, edit);
        edits_.append(edit);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of content, which was created without a parent.
    scroll->setWidget(content);

    aceptar_ = new TButton(this);
    aceptar_->setObjectName(QStringLiteral("btnAceptar"));
    aceptar_->SetCaption(QStringLiteral("Aceptar"));
    aceptar_->SetDefault(true);
    // Aceptar carries no modal result of its own, unlike Cancelar, so the dialog closes only if
    // accept() finds no error.
    aceptar_->OnClick = [this](TComponent*) { accept(); };
    cancelar_ = new TButton(this);
    cancelar_->setObjectName(QStringLiteral("btnCancelar"));
    cancelar_->SetCaption(QStringLiteral("Cancelar"));
    cancelar_->SetCancel(true);
    cancelar_->SetModalResult(mrCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(aceptar_);
    buttons->addWidget(cancelar_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(help);
    main->addWidget(dates);
    main->addWidget(scroll, 1);
    main->addLayout(buttons);
    // Each field adds 30 to the height up to 560: 5 fields give 290, 14 reach the limit, and
    // beyond that the rows scroll.
    resize(480, qMin(560, 140 + 30 * int(fields_.size())));
}

// Ignores case in the name and gives null for a field that is not in the dialog.
TEdit* TQbeDialog::Entry(const QString& fieldName) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i]->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return edits_[i];
    return nullptr;
}

// Returns the texts as typed, operators and spaces included, so they can be shown again; empty
// entries are left out.
QMap<QString, QString> TQbeDialog::Entries() const
{
    QMap<QString, QString> entries;
    for (int i = 0; i < fields_.size(); ++i)
        if (!edits_[i]->Text().isEmpty()) entries.insert(fields_[i]->FieldName(), edits_[i]->Text());
    return entries;
}

void TQbeDialog::accept()
{
    // Collected in a local list, so an error halfway leaves conditions_ as it was. The first entry
    // that fails gets the focus and those after it are not read.
    QList<QbeCondition> conditions;
    for (int i = 0; i < fields_.size(); ++i) {
        try {
            if (auto c = ParseQbeEntry(*fields_[i], edits_[i]->Text(), reading_)) conditions.append(*c);
        } catch (const Exception& e) {
            messages().ShowMessage(e.Message());
            edits_[i]->setFocus();
            return;
        }
    }
    conditions_ = conditions;
    SetModalResult(mrOk);
}

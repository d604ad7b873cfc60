/*
 * Reopens a dataset on its own query text plus a condition. A click runs EjecutarQbe, which stores
 * what the dialog returns and calls Consultar; Condicion then builds the SQL and Kquery alone
 * closes and opens the dataset. base_ is the text without a condition and sent_ the text last
 * known to be in the dataset, so a difference between sent_ and CommandText means that someone
 * else changed the query. Buttons on one dataset find each other's texts through buttons().
 */
#include "ZNDBQbe.h"
#include "QbeDialog.h"
#include "SuiteMessages.h"
#include "classlib/Field.h"
#include "remote/ClientDataSet.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"

#include <algorithm>

namespace {

// Every button alive: buttons that share a dataset read each other's texts.
QList<const TZNDBQbe*>& buttons()
{
    // Built on first use, so the list exists before the first button registers itself, whatever
    // the order of static initialisation.
    static QList<const TZNDBQbe*> all;
    return all;
}

}  // namespace

TZNDBQbe::TZNDBQbe(QWidget* parent) : TSpeedButton(parent)
{
    buttons().append(this);
    connect(this, &QToolButton::clicked, this, [this] { Guarded([this] { EjecutarQbe(); }); });
}

TZNDBQbe::~TZNDBQbe() { buttons().removeOne(this); }

void TZNDBQbe::takeBase(const QString& text)
{
    // If another button on this dataset holds base B and sent B + C, a call with B + C leaves
    // sent_ as B + C but sets base_ to B.
    base_ = sent_ = text;
    // A text another button on the dataset sent is that button's base and a
    // condition: taken as a base, the condition would be sent twice.
    for (const TZNDBQbe* other : buttons())
        if (other != this && other->DataSet() && other->DataSet() == DataSet() && other->sent_ == text) {
            base_ = other->base_;
            return;
        }
}

TClientDataSet* TZNDBQbe::clientDataSet() const
{
    // The cast gives null for an unbound button too, so callers get a usable dataset or an
    // exception.
    auto* ds = dynamic_cast<TClientDataSet*>(DataSet());
    if (!ds)
        throw EDatabaseError(SuiteMessages::QbeWithoutQuery(Name()));
    return ds;
}

void TZNDBQbe::forgetConditions()
{
    condiciones_.clear();
    entries_.clear();
}

void TZNDBQbe::SetDataset(TDataSet* dataSet)
{
    dataSet_ = dataSet;
    const auto* cds = dynamic_cast<TClientDataSet*>(dataSet);
    takeBase(cds ? cds->CommandText() : QString());
    forgetConditions();
}

void TZNDBQbe::Inicializar(bool abrir)
{
    takeBase(clientDataSet()->CommandText());
    forgetConditions();
    if (abrir) Consultar();
}

void TZNDBQbe::Kquery(const QString& condicion)
{
    TClientDataSet* ds = clientDataSet();
    // A text someone else gave the dataset since is its new base text.
    if (ds->CommandText() != sent_) takeBase(ds->CommandText());
    // The edit is ended before the changes are counted, so a row it posts is in the count.
    if (ds->Active()) ds->CheckBrowseMode();
    if (ds->ChangeCount() > 0)
        throw EDatabaseError(SuiteMessages::QbeUnsavedChanges(ds->Name()));
    ds->Close();
    ds->SetCommandText(base_ + condicion);
    // Read back and stored before Open: if the query fails, the next Kquery still recognises the
    // text as this button's and does not take the failed condition into the base.
    sent_ = ds->CommandText();
    ds->Open();
}

QString TZNDBQbe::Condicion() const { return QbeSql(fijas_ + condiciones_, BaseConWhere(), upperCase_); }

void TZNDBQbe::Consultar() { Kquery(Condicion()); }

void TZNDBQbe::QuitarFiltro()
{
    forgetConditions();
    Consultar();
}

QList<TField*> TZNDBQbe::CamposConsulta() const
{
    QList<TField*> fields;
    if (!DataSet()) return fields;
    // A column the program fixes (the company) is not the user's to change.
    const auto fixed = [this](const TField* f) {
        return std::any_of(fijas_.begin(), fijas_.end(),
                           [f](const QbeCondition& c) { return SameText(c.Column, f->FieldName()); });
    };
    for (TField* f : DataSet()->FieldList())
        if (f->Visible() && QbeAdmits(*f) && excluir_.IndexOf(f->FieldName()) < 0 && !fixed(f)) fields.append(f);
    return fields;
}

void TZNDBQbe::EjecutarQbe()
{
    // Called for its exception alone: without a client dataset no dialog appears.
    clientDataSet();
    const QList<TField*> fields = CamposConsulta();
    if (fields.isEmpty())
        throw EDatabaseError(SuiteMessages::QbeNoFields(DataSet()->Name()));
    const QString format = Trim(formatoFecha_).isEmpty() ? formatSettings().ShortDateFormat : formatoFecha_;
    TQbeDialog dialog(fields, entries_, QbeReading{format, enCaptura_});
    if (dialog.ShowModal() != mrOk) return;
    // Compared before condiciones_ is overwritten. The typed entries are kept even when no query
    // follows, since different typing can give equal conditions.
    const bool same = dialog.Conditions() == condiciones_;
    condiciones_ = dialog.Conditions();
    entries_ = dialog.Entries();
    if (same && !refrescar_) return;
    Consultar();
}

void TZNDBQbe::BindLayout(LayoutBinder& binder)
{
    TSpeedButton::BindLayout(binder);
    if (const QVariant v = binder.Setting("FormatoFecha"); v.isValid()) formatoFecha_ = v.toString();
    if (const QVariant v = binder.Setting("EnCaptura"); v.isValid()) enCaptura_ = v.toBool();
    if (const QVariant v = binder.Setting("SQLUpperCase"); v.isValid()) upperCase_ = v.toBool();
    if (const QVariant v = binder.Setting("ExcluirCampos"); v.isValid()) excluir_ = StringList(v.toStringList());
    if (const QVariant v = binder.Setting("PermiteFiltro"); v.isValid()) permiteFiltro_ = v.toBool();
    if (const QVariant v = binder.Setting("Refrescar"); v.isValid()) refrescar_ = v.toBool();
}

/*
 * Turns a table of field rows into TField objects on one dataset, in a single pass. Each field is
 * made under the dataset's owner, given its properties and then its handlers, and attached at the
 * end. An exception from a handler lookup ends the pass, so the rows before it stay attached and
 * the later ones are not made.
 */
#include "FieldLayout.h"
#include "DataSet.h"
#include "DbMessages.h"
#include "Field.h"
#include "HandlerBinding.h"

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

template <class... Args>
void bindHandler(QObject* handlers, const TField* field, const char* name, std::function<void(Args...)>& event)
{
    if (!name) return;
    // Checked after the name, so an owner that is not a QObject is accepted as long as no row
    // names a handler.
    if (!handlers)
        throw Exception(DbMessages::HandlersNotPublished(field->Name(), text(name)));
    event = HandlerByName<Args...>(handlers, text(name));
}

}  // namespace

void CreateFields(TDataSet* dataSet, std::span<const FieldDef> rows)
{
    TComponent* owner = dataSet->Owner();
    QObject* handlers = dynamic_cast<QObject*>(owner);
    for (const FieldDef& row : rows) {
        auto* f = new TField(owner, row.Type, row.Size);
        f->SetName(dataSet->Name() + text(row.Name));
        f->SetFieldName(text(row.Name));
        if (row.Label) f->SetDisplayLabel(text(row.Label));
        f->SetRequired(row.Flags.testFlag(FieldFlag::Required));
        f->SetVisible(!row.Flags.testFlag(FieldFlag::Hidden));
        if (row.Flags.testFlag(FieldFlag::Key)) f->SetProviderFlags(kDefaultProviderFlags | ProviderFlag::InKey);
        if (row.DisplayFormat) f->SetDisplayFormat(text(row.DisplayFormat));
        if (row.Origin) f->SetOrigin(text(row.Origin));
        if (row.Flags.testFlag(FieldFlag::Calculated)) f->SetFieldKind(TFieldKind::Calculated);
        // Comes after the Calculated flag, so a row with both ends as a lookup field.
        if (const FieldLookupDef* l = row.Lookup) {
            f->SetFieldKind(TFieldKind::Lookup);
            f->SetKeyFields(text(l->KeyFields));
            f->SetLookupKeyFields(text(l->LookupKeyFields));
            f->SetLookupResultField(text(l->ResultField));
            f->SetLookupDataSetName(text(l->DataSet));
        }
        bindHandler(handlers, f, row.OnValidate, f->OnValidate);
        bindHandler(handlers, f, row.OnChange, f->OnChange);
        bindHandler(handlers, f, row.OnGetText, f->OnGetText);
        bindHandler(handlers, f, row.OnSetText, f->OnSetText);
        // Attached last, when name, kind and handlers are already set.
        f->SetDataSet(dataSet);
    }
}

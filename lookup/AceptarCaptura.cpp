// The accept of the lookup dialog: checks each variable line, collects the
// chosen row's values and writes them into the destination dataset.
#include "DLLUFORM.h"
#include "classlib/Field.h"
#include "classlib/MessageService.h"
#include "data/ModuleMessages.h"
#include "rtl/Text.h"
#include "suite/SClientDataSet.h"
#include "suite/ZPField.h"

namespace {

QString normalizado(const QString& linea) { return UpperCase(Trim(linea)); }

// The query column whose name, upper-cased and trimmed, is `nombre`.
TField* columna(const TDataSet& ds, const QString& nombre)
{
    for (TField* f : ds.FieldList())
        if (normalizado(f->FieldName()) == nombre) return f;
    return nullptr;
}

// Raises a field's Tag by 1000 while it is assigned, and gives it back
// however the assignment ends.
class TagElevado {
public:
    explicit TagElevado(TField& field) : field_(field), tag_(field.Tag()) { field_.SetTag(tag_ + 1000); }
    ~TagElevado() { field_.SetTag(tag_); }
    TagElevado(const TagElevado&) = delete;
    TagElevado& operator=(const TagElevado&) = delete;

private:
    TField& field_;
    int tag_;
};

}  // namespace

void TCaptura::BitBtnAceptarClick(TComponent*)
{
    if (aceptado_) return;
    aceptado_ = true;
    // An accept that fails part-way gives back what it wrote, so the record is
    // never left half-written, and can be tried again.
    std::vector<std::pair<TField*, Variant>> escritos;
    try {
        aceptar(escritos);
    } catch (...) {
        for (auto it = escritos.rbegin(); it != escritos.rend(); ++it) it->first->SetValue(it->second);
        aceptado_ = false;
        throw;
    }
}

void TCaptura::aceptar(std::vector<std::pair<TField*, Variant>>& escritos)
{
    FValores.Clear();
    for (int i = 0; i < FVariables.Count(); ++i) {
        const QString variable = normalizado(FVariables[i]);
        if (variable.isEmpty()) {
            messages().ShowMessage(ModuleMessages::VariableLineEmpty(i + 1));
            return;
        }
        FVariables.SetStrings(i, variable);
        TField* origen = columna(*CdsTmp, variable);
        if (!origen) {
            if (FDataSet) {
                messages().ShowMessage(ModuleMessages::VariableNotInQuery(variable));
                return;
            }
            origen = CdsTmp->FieldByName(variable);
        }
        FValores.Add(origen->AsString());
        if (!FDataSet) continue;

        const QString destino = normalizado(FDestino[i]);
        FDestino.SetStrings(i, destino);
        if (destino.isEmpty()) {
            messages().ShowMessage(ModuleMessages::DestinationLineEmpty(i + 1));
            return;
        }
        const TDataSetState estado = FDataSet->State();
        if (estado != TDataSetState::Edit && estado != TDataSetState::Insert) continue;

        if (TZPField* lupa = gLupaActual.get()) {
            if (lupa->LookUpField().isEmpty()) {
                lupa->SetValorLookUp(QString());
            } else if (TField* campo = CdsTmp->FindField(Trim(lupa->LookUpField()))) {
                lupa->SetValorLookUp(campo->AsString());
            } else {
                messages().MessageBox(ModuleMessages::LookUpFieldNotInQuery(lupa->Name(), lupa->LookUpField()), QString(),
                                      MessageService::Icon::Error, MessageService::Ok);
            }
        }
        TField* campo = FDataSet->FieldByName(destino);
        const Variant antes = campo->Value();
        {
            TagElevado marca(*campo);
            campo->SetAsString(origen->AsString());
        }
        escritos.emplace_back(campo, antes);
    }
}

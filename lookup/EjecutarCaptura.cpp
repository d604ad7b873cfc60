// The lookup runner and the state of the current lookup.
#include "DLLUFORM.h"
#include "data/ModuleMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"
#include "suite/SClientDataSet.h"
#include "suite/ZPField.h"

#include <utility>

bool gBoAceptaDobleClic = false;
StringList* gSlTitulos = nullptr;
ComponentRef<TZPField> gLupaActual;
QString gStUltimaBusqueda;

namespace {

// A query with a WHERE of its own takes further conditions with AND. Any
// line that holds the word, even inside a longer one, counts.
bool tieneWhere(const StringList& sql)
{
    for (int i = 0; i < sql.Count(); ++i)
        if (UpperCase(sql[i]).contains(QStringLiteral("WHERE"))) return true;
    return false;
}

// One dialog serves every lookup: a second one while it shows would reset the first one's state.
void rehusarSiHayOtra()
{
    if (Captura->IsModal() || Captura->isVisible())
        throw Exception(ModuleMessages::LookupAlreadyOpen());
}

}  // namespace

bool MostrarLupa(TZPField* lupa)
{
    rehusarSiHayOtra();
    Captura->FBoAbrir = lupa->Tag() == 0;
    gLupaActual = lupa;
    return EjecutarCaptura(lupa->Conexion(), lupa->DataSet(), lupa->SQL(), lupa->Variables(), lupa->Destino(),
                           lupa->Valores(), lupa->Titulos(), lupa->Titulo());
}

bool EjecutarCaptura(TRemoteServer* conexion, TDataSet* dataSet, const StringList& sql, const StringList& variables,
                     const StringList& destino, StringList& valores, StringList& titulos, const QString& titulo)
{
    rehusarSiHayOtra();
    TCaptura& c = *Captura;
    gBoAceptaDobleClic = false;
    c.FVariables.Clear();
    c.FValores.Clear();
    c.FDestino.Clear();
    c.FVariables.AddStrings(variables);
    c.FDestino.AddStrings(destino);
    c.FDataSet = dataSet;
    c.SetCaption(titulo);

    c.CdsTmp->SetRemoteServer(conexion);
    c.CdsTmp->SetSQL(sql);
    c.ui.ZNDBQbe1->SetDataset(c.CdsTmp);
    gSlTitulos = &titulos;
    const bool conWhere = tieneWhere(sql);
    c.ui.ZNDBQbe1->SetBaseConWhere(conWhere);

    FormatSettings& formato = formatSettings();
    if (Trim(formato.ShortDateFormat).isEmpty()) formato.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    c.ui.ZNDBQbe1->SetFormatoFecha(formato.ShortDateFormat);
    c.ui.ZNDBQbe1->SetEnCaptura(true);
    c.ui.ZNDBQbe1->Inicializar(false);
    // Only the columns come back: the dialog learns them before it shows.
    c.ui.ZNDBQbe1->Kquery(conWhere ? QStringLiteral(" AND 1=0") : QStringLiteral(" WHERE 1=0"));
    c.ui.DBGrid1->setEnabled(true);

    c.aceptado_ = false;
    c.errorAlMostrar_ = nullptr;
    const int resultado = c.ShowModal();
    if (c.errorAlMostrar_) std::rethrow_exception(std::exchange(c.errorAlMostrar_, nullptr));
    const bool aceptada = resultado == mrOk || gBoAceptaDobleClic;
    if (c.FValores.Count() > 0) {
        valores.Clear();
        valores.AddStrings(c.FValores);
    }
    c.CdsTmp->Close();
    return aceptada;
}

// Rules of a client's billing-parameter lines. A new line takes its type and
// process from what the detail page shows; a posted line is numbered, stamped
// and checked; the prototype code of a benefit line of the closing process is
// a provision code.
#include "DNmYelvo.h"
#include "ModuleMessages.h"
#include "classlib/Application.h"
#include "classlib/Field.h"
#include "classlib/TabControl.h"
#include "form/UNmYelvo.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"
#include "suite/SClientDataSet.h"

#include <QDateTime>

namespace {

bool esPorcentaje(const TField* tipValo) { return tipValo->AsString() == u"P"; }

}  // namespace

// The lines are edited on the main form's detail page; without that form
// (a data module on its own) only what does not depend on the page is done.
void TDtmNmYelvo::QryNmFadpaNewRecord(TDataSet*)
{
    QryNmFadpaCOD_EMPR->SetAsInteger(Application->Tag());
    QryNmFadpaCOD_CLIE->SetAsVariant(QryNmYelvoCOD_CLIE->AsVariant());
    QryNmFadpaREG_ORDE->SetAsInteger(QryNmFadpa->RecordCount() + 1);
    if (!FrmNmYelvo) return;
    QryNmFadpaTIP_PROC->SetAsString(FrmNmYelvo->getTipProc());
    const int tab = FrmNmYelvo->detalle.TabControlDetalle->TabIndex();
    if (tab < 0 || tab >= int(std::size(kTiposParametro))) return;
    QryNmFadpaTIP_PARA->SetAsString(QString(QLatin1Char(kTiposParametro[tab])));
    if (tab != 0) return;
    QryNmFadpaTIP_VALO->SetAsString(QStringLiteral("P"));
    if (FrmNmYelvo->EvaluaLibroProvision()) QryNmFadpaVAL_PARA->SetAsFloat(1);
}

void TDtmNmYelvo::QryNmFadpaBeforePost(TDataSet*)
{
    if (QryNmFadpaREG_ORDE->IsNull()) QryNmFadpaREG_ORDE->SetAsInteger(QryNmFadpa->RecordCount());
    if (FrmNmYelvo) {
        QryNmFadpaTIP_PROC->SetAsString(FrmNmYelvo->getTipProc());
        QryNmFadpaACT_USUA->SetAsString(FrmNmYelvo->CodiUsua());
    }
    QryNmFadpaACT_HORA->SetAsDateTime(QDateTime::currentDateTime());
    QryNmFadpaACT_ESTA->SetAsString(QryNmFadpa->State() == TDataSetState::Insert ? QStringLiteral("A")
                                                                                   : QStringLiteral("M"));
    if (esPorcentaje(QryNmFadpaTIP_VALO) && QryNmFadpaVAL_PARA->AsFloat() > 100)
        throw Exception(ModuleMessages::ValueNotValid(FloatToStr(QryNmFadpaVAL_PARA->AsFloat())));
}

void TDtmNmYelvo::QryNmFadpaCalcFields(TDataSet*)
{
    QryNmFadpaDtfNomProt->SetAsString(NombrePrototipoOProvision(QryNmFadpa));
    QryNmFadpaDtfNomConc->SetAsString(NombreConcepto(Variant(QryNmFadpaCOD_CONC->AsInteger())));
}

// A code the form's lookup writes comes from the list of the catalogue itself.
void TDtmNmYelvo::QryNmFadpaCOD_CONCValidate(TField*)
{
    if (!gBoLupa) ValidarConcepto(QryNmFadpaCOD_CONC);
}

// The line's own type and process decide which catalogue the code belongs to.
void TDtmNmYelvo::QryNmFadpaCOD_PROTValidate(TField*)
{
    if (gBoLupa) return;
    if (QryNmFadpaTIP_PARA->AsString() != u"P" || QryNmFadpaTIP_PROC->AsString() != u"C") {
        ValidarPrototipo(QryNmFadpaCOD_PROT);
        return;
    }
    if (QryNmFadpaCOD_PROT->IsNull()) return;
    const int codigo = QryNmFadpaCOD_PROT->AsInteger();
    reconsultar(QryNmBepro, Variant(codigo));
    if (QryNmBepro->IsEmpty()) throw Exception(ModuleMessages::ProvisionNotFound(codigo));
}

// A line of type '1' carries no value. A percentage is limited to 0..100 and
// a value above that is dropped.
void TDtmNmYelvo::QryNmFadpaTIP_VALOChange(TField*)
{
    if (QryNmFadpaTIP_VALO->AsString() == u"1") QryNmFadpaVAL_PARA->SetAsFloat(0);
    limitarValor();
    if (esPorcentaje(QryNmFadpaTIP_VALO) && QryNmFadpaVAL_PARA->AsFloat() > 100) QryNmFadpaVAL_PARA->SetAsFloat(0);
}

void TDtmNmYelvo::QryNmFadpaVAL_PARAChange(TField*) {}

void TDtmNmYelvo::QryNmFadpaVAL_PARAValidate(TField*)
{
    if (esPorcentaje(QryNmFadpaTIP_VALO) && QryNmFadpaVAL_PARA->AsFloat() > 100)
        throw Exception(ModuleMessages::ValueNotValid());
}

// The field's range follows the line the user is on, so a value line shown
// after a percentage line takes any value.
void TDtmNmYelvo::QryNmFadpaAfterScroll(TDataSet*) { limitarValor(); }

// Minimum and maximum 0: no range.
void TDtmNmYelvo::limitarValor()
{
    QryNmFadpaVAL_PARA->SetMaxValue(esPorcentaje(QryNmFadpaTIP_VALO) ? 100 : 0);
}

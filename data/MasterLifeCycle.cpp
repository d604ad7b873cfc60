// The life cycle of a client's master row: its defaults, its audit stamp, the
// benefit-breakdown check before it is posted, its billing lines following it,
// and the form's pages brought in line with it after each of these.
#include "DNmYelvo.h"
#include "ModuleMessages.h"
#include "classlib/Application.h"
#include "classlib/Field.h"
#include "form/UNmYelvo.h"
#include "rtl/Exceptions.h"
#include "suite/SClientDataSet.h"

#include <QDateTime>
#include <cmath>

namespace {

const char* const kBreakdown[] = {"POR_SENA", "POR_ICBF", "POR_CAJA", "POR_CESA", "POR_INTE", "POR_PRIM",
                                  "POR_SALU", "POR_PENS", "POR_ADPR", "POR_VACA", "POR_SECO", "POR_OTRO"};

bool Editing(const TDataSet* ds) { return ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert; }

}  // namespace

TField* TDtmNmYelvo::master(const char* column) const { return QryNmYelvo->FieldByName(QString::fromLatin1(column)); }

void TDtmNmYelvo::stamp(const char* state)
{
    // The data module also serves without its form (the report of a test): no user then.
    master("ACT_USUA")->SetAsString(FrmNmYelvo ? FrmNmYelvo->CodiUsua() : QString());
    master("ACT_HORA")->SetAsDateTime(QDateTime::currentDateTime());
    master("ACT_ESTA")->SetAsString(QString::fromLatin1(state));
}

void TDtmNmYelvo::SetupPantalla()
{
    if (!FrmNmYelvo) return;
    if (QryNmYelvo->IsEmpty()) {
        FrmNmYelvo->ui.TabSheet9->SetVisible(true);
    } else {
        if (!Editing(QryNmYelvo)) {
            FrmNmYelvo->ui.TabSheet9->SetEnabled(master("DES_PRES")->AsString() == u"S");
            FrmNmYelvo->ui.PageControl2->SetActivePage(FrmNmYelvo->ui.TabSheet1);
        }
        // Through the concepts page, so that it ends hidden behind the client's page.
        FrmNmYelvo->ui.PageControl2->SetActivePage(FrmNmYelvo->ui.TabSheet9);
        FrmNmYelvo->ui.PageControl2->SetActivePage(FrmNmYelvo->ui.TabSheet1);
    }
    FrmNmYelvo->ValidarFacturas();
}

void TDtmNmYelvo::QryNmYelvoNewRecord(TDataSet*)
{
    stamp("A");
    master("COD_EMPR")->SetAsInteger(Application->Tag());
    for (const char* flag : {"GRA_CONT", "AUT_RETE", "ENT_DOTA", "LIQ_IIVA", "LIQ_TIMB", "LIQ_IICA", "TIP_ADMI"})
        master(flag)->SetAsString(QStringLiteral("N"));
    master("EST_CLIE")->SetAsString(QStringLiteral("A"));
    for (const char* flag : {"DES_PRES", "TIP_GFAC", "DES_PRE2", "DES_PRE3", "LIB_APOR"})
        master(flag)->SetAsString(QStringLiteral("N"));
    SetupPantalla();
}

void TDtmNmYelvo::QryNmYelvoAfterEdit(TDataSet*) { stamp("M"); }

void TDtmNmYelvo::QryNmYelvoBeforePost(TDataSet*)
{
    if (master("DES_PRES")->AsString() != u"S") return;
    double difference = 0;
    for (const char* column : kBreakdown) difference += master(column)->AsFloat();
    difference -= master("POR_PRES")->AsFloat();
    if (std::fabs(difference) > 0.00001)
        throw Exception(ModuleMessages::BreakdownSumDiffers());
}

// Before the master leaves its row (a move, an insert, a delete, a re-query)
// the pending line of its client is saved; refused, the master stays on the
// line's client and the line stays in edit as typed.
void TDtmNmYelvo::QryNmYelvoBeforeScroll(TDataSet*)
{
    if (QryNmFadpa->Active()) QryNmFadpa->CheckBrowseMode();
}

void TDtmNmYelvo::QryNmYelvoAfterScroll(TDataSet*)
{
    SetupPantalla();
    QryNmFadpa->Close();
    QryNmFadpa->Params().ParamByName(QStringLiteral("COD_EMPR")).SetValue(Variant(Application->Tag()));
    QryNmFadpa->Params().ParamByName(QStringLiteral("COD_CLIE")).SetValue(Variant(QryNmYelvoCOD_CLIE->AsInteger()));
    QryNmFadpa->Open();
    QryNmFadpa->SetIndexFieldNames(QStringLiteral("REG_ORDE"));
}

void TDtmNmYelvo::QryNmYelvoAfterPost(TDataSet*) { SetupPantalla(); }

void TDtmNmYelvo::QryNmYelvoAfterCancel(TDataSet*) { SetupPantalla(); }

void TDtmNmYelvo::QryNmYelvoAfterClose(TDataSet*) { SetupPantalla(); }

// Code-to-name functions of the data module. Each asks the application server
// again: a name changed there shows at the next calculation.
#include "DNmYelvo.h"
#include "classlib/Application.h"
#include "classlib/Field.h"
#include "suite/DtmGnLibre.h"
#include "suite/SClientDataSet.h"

void TDtmNmYelvo::reconsultar(SClientDataSet* dataSet, const Variant& code)
{
    DtmGnLibre->ReConsultar(dataSet, {Variant(Application->Tag()), code});
}

// The name as the dataset delivers it, padding included.
QString TDtmNmYelvo::nombre(SClientDataSet* dataSet, TField* nameField, const Variant& code)
{
    if (code.IsNull()) return {};
    reconsultar(dataSet, code);
    return dataSet->IsEmpty() ? QString() : nameField->AsString();
}

QString TDtmNmYelvo::NombreConcepto(const Variant& pVaCodigo)
{
    return nombre(QryNmConce, QryNmConcenom_conc, pVaCodigo);
}

QString TDtmNmYelvo::NombrePrototipo(const Variant& pVaCodigo)
{
    return nombre(QryNmTprot, QryNmTprotnom_prot, pVaCodigo);
}

QString TDtmNmYelvo::NombreCentroCosto(const Variant& pVaCodigo)
{
    return nombre(QryGnCCost, QryGnCCostnom_ccos, pVaCodigo);
}

QString TDtmNmYelvo::NombreNivel(const Variant& pVaCodigo)
{
    return nombre(QryGnNivel, QryGnNivelnom_nive, pVaCodigo);
}

// Benefit lines of the closing process hold a provision code in COD_PROT. A
// dataset without TIP_PARA holds benefit lines only when its Tag is 33.
QString TDtmNmYelvo::NombrePrototipoOProvision(TDataSet* pQryFadpa)
{
    const TField* codProt = pQryFadpa->FieldByName(QStringLiteral("COD_PROT"));
    if (codProt->IsNull()) return {};
    const auto closing = [pQryFadpa] { return pQryFadpa->FieldByName(QStringLiteral("TIP_PROC"))->AsString() == u"C"; };
    const TField* tipPara = pQryFadpa->FindField(QStringLiteral("TIP_PARA"));
    const bool benefits = tipPara ? tipPara->AsString() == u"P" : pQryFadpa->Tag() == 33;
    const Variant code(codProt->AsInteger());
    if (!(benefits && closing())) return NombrePrototipo(code);
    reconsultar(QryNmBepro, code);
    return QryNmBepro->IsEmpty() ? QString() : QryNmBepro->FieldByName(QStringLiteral("NOM_PROV"))->AsString();
}

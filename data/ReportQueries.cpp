// What the templates ask of the data module besides variables: the printed
// client's lines (the script function ConsultarQuerys) and the names of the
// second template's lines.
#include "DNmYelvo.h"
#include "classlib/Application.h"
#include "classlib/Field.h"
#include "rtl/Text.h"
#include "suite/DtmGnLibre.h"
#include "suite/SClientDataSet.h"

bool TDtmNmYelvo::ConsultarQuerys()
{
    const QList<Variant> cliente{Variant(Application->Tag()), Variant(QryNmYelvoCOD_CLIE->AsInteger())};
    for (SClientDataSet* ds : {QryNmFadpaP, QryNmFadpaA, QryNmFadpaI, QryNmFadpaG, QryNmFadpaRpt})
        DtmGnLibre->ReConsultar(ds, cliente);
    // The templates call it as a statement; the result only says it ran.
    return true;
}

Variant TDtmNmYelvo::frxRptNmYelvoUserFunction(const QString& MethodName, const QList<Variant>&)
{
    if (UpperCase(MethodName) == UpperCase(QStringLiteral("ConsultarQuerys"))) return Variant(ConsultarQuerys());
    return Variant();
}

void TDtmNmYelvo::QryNmFadpaRptCalcFields(TDataSet* DataSet)
{
    static const QHash<QString, QString> kTipos = {
        {"P", "Prestaciones"}, {"A", "Administracióm"}, {"I", "Impuestos"}, {"G", "Gastos Financieros"}};
    DataSet->FieldByName(QStringLiteral("DtfNomProt"))->SetAsString(NombrePrototipoOProvision(DataSet));
    // A Null code is looked up as 0.
    const Variant concepto(DataSet->FieldByName(QStringLiteral("COD_CONC"))->AsInteger());
    DataSet->FieldByName(QStringLiteral("DtfNomConc"))->SetAsString(NombreConcepto(concepto));
    const QString tipo = DataSet->FieldByName(QStringLiteral("TIP_PARA"))->AsString();
    DataSet->FieldByName(QStringLiteral("DtfNomTipPara"))->SetAsString(kTipos.value(UpperCase(tipo), tipo));
}

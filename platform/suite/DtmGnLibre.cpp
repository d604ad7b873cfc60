#include "DtmGnLibre.h"
#include "remote/ClientDataSet.h"
#include "rtl/Exceptions.h"

TDtmGnLibre* DtmGnLibre = nullptr;

TDtmGnLibre::TDtmGnLibre(TComponent* owner) : TDataModule(owner)
{
    SetName(QStringLiteral("DtmGnLibre"));
}

void TDtmGnLibre::ReConsultar(TClientDataSet* dataSet, const QList<Variant>& values)
{
    if (!dataSet) throw EDatabaseError(QStringLiteral("ReConsultar: no se indicó el conjunto de datos."));
    TParams& params = dataSet->Params();
    if (values.size() > params.Count())
        throw EDatabaseError(QStringLiteral("ReConsultar %1: se recibieron %2 valores para %3 parámetros.")
                                 .arg(dataSet->Name())
                                 .arg(values.size())
                                 .arg(params.Count()));
    dataSet->Close();
    for (int i = 0; i < values.size(); ++i) params[i].SetValue(values[i]);
    dataSet->Open();
}

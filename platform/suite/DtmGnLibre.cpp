/*
 * Reruns a dataset's query with new parameter values through ReConsultar; the shared pointer
 * DtmGnLibre starts null.
 */
#include "DtmGnLibre.h"
#include "SuiteMessages.h"
#include "remote/ClientDataSet.h"
#include "rtl/Exceptions.h"

TDtmGnLibre* DtmGnLibre = nullptr;

TDtmGnLibre::TDtmGnLibre(TComponent* owner) : TDataModule(owner)
{
    SetName(QStringLiteral("DtmGnLibre"));
}

void TDtmGnLibre::ReConsultar(TClientDataSet* dataSet, const QList<Variant>& values)
{
    if (!dataSet) throw EDatabaseError(SuiteMessages::ReConsultarWithoutDataSet());
    TParams& params = dataSet->Params();
    // Tested before Close, so a refused call changes nothing. Fewer values are accepted, and the
    // parameters beyond them are not touched.
    if (values.size() > params.Count())
        throw EDatabaseError(SuiteMessages::ReConsultarTooManyValues(dataSet->Name(), values.size(), params.Count()));
    dataSet->Close();
    for (int i = 0; i < values.size(); ++i) params[i].SetValue(values[i]);
    dataSet->Open();
}

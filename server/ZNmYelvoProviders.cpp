#include "ZNmYelvoProviders.h"

const QVector<ProviderDef>& ZNmYelvoProviders()
{
    // Only the master and its lines are posted by the module; every other
    // provider feeds lookups, reports and the base form, and writes nothing.
    static const QVector<ProviderDef> providers = {
        {"DtsPNmYelvo", "NM_YELVO"},
        {"DtsPNmFadpa", "NM_FADPA"},
        {"DtsPNmFadpaP", {}},
        {"DtsPNmFadpaA", {}},
        {"DtsPNmFadpaI", {}},
        {"DtsPNmFadpaG", {}},
        {"DtsPNmConce", {}},
        {"DtsPNmTprot", {}},
        {"DtsPGnCCost", {}},
        {"DtsPGnNivel", {}},
        {"DtsPNmBepro", {}},
        {"DtsPTemporal", {}},
        {"DtsPError", {}},
        {"DtsPGnUempr", {}},
        {"DtsPGnEmpre", {}},
    };
    return providers;
}

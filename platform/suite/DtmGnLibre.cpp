#include "DtmGnLibre.h"

TDtmGnLibre* DtmGnLibre = nullptr;

TDtmGnLibre::TDtmGnLibre(TComponent* owner) : TDataModule(owner)
{
    SetName(QStringLiteral("DtmGnLibre"));
}

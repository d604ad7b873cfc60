#include "DNmYelvo.h"

TDtmNmYelvo* DtmNmYelvo = nullptr;

TDtmNmYelvo::TDtmNmYelvo(TComponent* owner) : TDataModule(owner)
{
    SetName(QStringLiteral("DtmNmYelvo"));
}

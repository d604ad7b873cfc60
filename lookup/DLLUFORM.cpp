#include "DLLUFORM.h"

TCaptura* Captura = nullptr;

TCaptura::TCaptura(TComponent* owner) : TForm(owner)
{
    SetName(QStringLiteral("Captura"));
}

#include "UNmYelvo.h"
#include "suite/ContextValues.h"

TFrmNmYelvo* FrmNmYelvo = nullptr;

TFrmNmYelvo::TFrmNmYelvo(TComponent* owner) : TfrmFormaMaestro(owner)
{
    SetName(QStringLiteral("FrmNmYelvo"));
    SetCaption(QStringLiteral("GESTION ADMON. DE REC. HUMANOS - Nómina - Parámetros de Facturación"));
    SetClientWidth(746);
    SetClientHeight(569);
}

void TFrmNmYelvo::Loaded()
{
    TfrmFormaMaestro::Loaded();
    OnClose = nullptr;
}

// The base form's creation reads the program id and the parameter byte, so
// both are written before it runs.
void TFrmNmYelvo::FormCreate(TComponent* Sender)
{
    gStNombProg = QStringLiteral("ZNmYelvo");
    gByParametro = 3;
    TfrmFormaMaestro::FormCreate(Sender);
}

QString TFrmNmYelvo::NomProgr() const { return gStNombProg; }

QString TFrmNmYelvo::CodiUsua() const { return gStCodiUsua; }

#include "UNmYelvo.h"
#include "data/DNmYelvo.h"
#include "suite/SClientDataSet.h"
#include "suite/SDCOMConnection.h"
#include "suite/ContextValues.h"

TFrmNmYelvo* FrmNmYelvo = nullptr;

TFrmNmYelvo::TFrmNmYelvo(TComponent* owner) : TfrmFormaMaestro(owner)
{
    SetName(QStringLiteral("FrmNmYelvo"));
    SetCaption(QStringLiteral("GESTION ADMON. DE REC. HUMANOS - Nómina - Parámetros de Facturación"));
    SetClientWidth(746);
    SetClientHeight(569);
    DCOMCnction->SetServerGUID(QStringLiteral("{A42F8E3B-9FB1-4922-9AB5-BBE20D953239}"));
    DCOMCnction->SetServerName(QStringLiteral("ZNmYelvo.ZNmYelvoDmr"));
}

void TFrmNmYelvo::Loaded()
{
    TfrmFormaMaestro::Loaded();
    OnClose = nullptr;
}

// The base form's creation opens the master and reads the program id and the
// parameter byte, so the frame is bound and both are written before it runs.
void TFrmNmYelvo::FormCreate(TComponent* Sender)
{
    dtsFrm->SetDataSet(DtmNmYelvo->QryNmYelvo);
    DBQbe1->SetDataset(DtmNmYelvo->QryNmYelvo);
    gStNombProg = QStringLiteral("ZNmYelvo");
    gByParametro = 3;
    TfrmFormaMaestro::FormCreate(Sender);
}

QString TFrmNmYelvo::NomProgr() const { return gStNombProg; }

QString TFrmNmYelvo::CodiUsua() const { return gStCodiUsua; }

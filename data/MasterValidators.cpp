// Field rules of the master: concept and prototype codes must exist in the
// current company, the client code names the client, and the administration
// type of the invoice is shown and entered as its description.
#include "DNmYelvo.h"
#include "ModuleMessages.h"
#include "classlib/Field.h"
#include "rtl/Exceptions.h"
#include "suite/SClientDataSet.h"

namespace {

struct TipoAdmf {
    const char* Code;
    const char* Text;
};
constexpr TipoAdmf kTiposAdmf[] = {
    {"NS", "NS: Nomina + Seguridad Social"},
    {"NP", "NP: Nomina + Seguridad Social + Prestaciones"},
};

// The administration type a text begins with ("np..." included), or null.
const TipoAdmf* tipoAdmf(const QString& text)
{
    const QString key = (text + QStringLiteral("  ")).left(2);
    for (const TipoAdmf& t : kTiposAdmf)
        if (key.compare(QLatin1String(t.Code), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

}  // namespace

void TDtmNmYelvo::ValidarConcepto(TField* field)
{
    if (field->IsNull()) return;
    reconsultar(QryNmConce, field->AsVariant());
    if (QryNmConce->IsEmpty()) throw Exception(ModuleMessages::ConceptNotFound());
}

void TDtmNmYelvo::ValidarPrototipo(TField* field)
{
    if (field->IsNull()) return;
    reconsultar(QryNmTprot, field->AsVariant());
    if (QryNmTprot->IsEmpty()) throw Exception(ModuleMessages::PrototypeNotFound());
}

// The client code is a cost-centre code; a code without a cost centre is not
// refused, and the client's name then becomes what the lookup gives.
void TDtmNmYelvo::QryNmYelvoCOD_CLIEValidate(TField* Sender)
{
    if (Sender->IsNull()) return;
    QryNmYelvoNOM_CLIE->SetAsString(NombreCentroCosto(Variant(Sender->AsInteger())));
}

void TDtmNmYelvo::QryNmYelvoLIB_APORValidate(TField*) {}

QString TDtmNmYelvo::NombreTipoAdmf(const QString& text) const
{
    const TipoAdmf* t = tipoAdmf(text);
    return t ? QString::fromLatin1(t->Text) : QString();
}

// Shown and edited alike, so every control starts from the description.
void TDtmNmYelvo::QryNmYelvoTIP_ADMFGetText(TField* Sender, QString& Text, bool)
{
    Text = NombreTipoAdmf(Sender->AsString());
}

// An unknown text stores null, without a message.
void TDtmNmYelvo::QryNmYelvoTIP_ADMFSetText(TField* Sender, const QString& Text)
{
    if (const TipoAdmf* t = tipoAdmf(Text))
        Sender->SetAsString(QString::fromLatin1(t->Code));
    else
        Sender->Clear();
}

#define OV_CONCEPT_VALIDATOR(column) \
    void TDtmNmYelvo::QryNmYelvo##column##Validate(TField* Sender) { ValidarConcepto(Sender); }
#define OV_PROTOTYPE_VALIDATOR(column) \
    void TDtmNmYelvo::QryNmYelvo##column##Validate(TField* Sender) { ValidarPrototipo(Sender); }

OV_CONCEPT_VALIDATOR(COD_PRES)
OV_CONCEPT_VALIDATOR(COD_CESA)
OV_CONCEPT_VALIDATOR(COD_INTE)
OV_CONCEPT_VALIDATOR(COD_PRIM)
OV_CONCEPT_VALIDATOR(COD_VACA)
OV_CONCEPT_VALIDATOR(COD_SENA)
OV_CONCEPT_VALIDATOR(COD_ICBF)
OV_CONCEPT_VALIDATOR(COD_CAJA)
OV_CONCEPT_VALIDATOR(COD_SALU)
OV_CONCEPT_VALIDATOR(COD_PENS)
OV_CONCEPT_VALIDATOR(COD_SECO)
OV_CONCEPT_VALIDATOR(COD_DOTA)
OV_CONCEPT_VALIDATOR(COD_OTRO)
OV_CONCEPT_VALIDATOR(COD_ADM1)
OV_CONCEPT_VALIDATOR(COD_ADM2)
OV_CONCEPT_VALIDATOR(COD_ADPR)
OV_CONCEPT_VALIDATOR(COD_ADMI)
OV_CONCEPT_VALIDATOR(COD_IIVA)
OV_CONCEPT_VALIDATOR(COD_TIMB)
OV_CONCEPT_VALIDATOR(COD_IICA)
OV_CONCEPT_VALIDATOR(COD_RIVA)
OV_CONCEPT_VALIDATOR(COD_RICA)
OV_CONCEPT_VALIDATOR(COD_RETE)
OV_CONCEPT_VALIDATOR(COD_ADM3)
OV_CONCEPT_VALIDATOR(COD_ADM4)
OV_CONCEPT_VALIDATOR(COD_ADM5)
OV_CONCEPT_VALIDATOR(COD_PRE2)
OV_CONCEPT_VALIDATOR(COD_PRE3)
OV_CONCEPT_VALIDATOR(COD_GAFI)
OV_CONCEPT_VALIDATOR(COD_REIM)

OV_PROTOTYPE_VALIDATOR(PRO_PRES)
OV_PROTOTYPE_VALIDATOR(PRO_ADM1)
OV_PROTOTYPE_VALIDATOR(PRO_ADM2)
OV_PROTOTYPE_VALIDATOR(PRO_IIVA)
OV_PROTOTYPE_VALIDATOR(PRO_TIMB)
OV_PROTOTYPE_VALIDATOR(PRO_IICA)
OV_PROTOTYPE_VALIDATOR(PRO_RIVA)
OV_PROTOTYPE_VALIDATOR(PRO_RICA)
OV_PROTOTYPE_VALIDATOR(PRO_RETE)
OV_PROTOTYPE_VALIDATOR(PRO_ADM3)
OV_PROTOTYPE_VALIDATOR(PRO_LIQU)
OV_PROTOTYPE_VALIDATOR(PRO_ADM4)
OV_PROTOTYPE_VALIDATOR(PRO_ADM5)
OV_PROTOTYPE_VALIDATOR(PRO_PRE2)
OV_PROTOTYPE_VALIDATOR(PRO_PRE3)
OV_PROTOTYPE_VALIDATOR(PRO_GAFI)
OV_PROTOTYPE_VALIDATOR(PRO_REIM)

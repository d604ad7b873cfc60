// The master's calculated names: every code of a client's row turned into the
// name its catalogue holds, read afresh at each calculation.
#include "DNmYelvo.h"
#include "classlib/Application.h"
#include "classlib/DBRadioGroup.h"
#include "classlib/DataSet.h"
#include "classlib/Field.h"
#include "form/UNmYelvo.h"
#include "rtl/Exceptions.h"
#include "suite/SClientDataSet.h"

namespace {

enum class Catalogue { Prototype, Concept };

struct CodeName {
    const char* field;   // the calculated field
    const char* source;  // the code it names
    Catalogue catalogue;
};

// In the order one run fills them: prototypes first, then concepts.
constexpr CodeName kCodeNames[] = {
    {"DtfNmbPRO_ADM1", "PRO_ADM1", Catalogue::Prototype},
    {"DtfNmbPRO_ADM2", "PRO_ADM2", Catalogue::Prototype},
    {"DtfNmbPRO_ADM3", "PRO_ADM3", Catalogue::Prototype},
    {"DtfNmbProtAdmin4", "PRO_ADM4", Catalogue::Prototype},
    {"DtfNmbProtAdmin5", "PRO_ADM5", Catalogue::Prototype},
    {"DtfNmbPRO_PRES", "PRO_PRES", Catalogue::Prototype},
    {"DtfNmbProtPresSoci2", "PRO_PRE2", Catalogue::Prototype},
    {"DtfNmbProtPresSoci3", "PRO_PRE3", Catalogue::Prototype},
    {"DtfNmbPRO_IIVA", "PRO_IIVA", Catalogue::Prototype},
    {"DtfNmbPRO_TIMB", "PRO_TIMB", Catalogue::Prototype},
    {"DtfNmbPRO_IICA", "PRO_IICA", Catalogue::Prototype},
    {"DtfNmbPRO_RIVA", "PRO_RIVA", Catalogue::Prototype},
    {"DtfNmbPRO_RICA", "PRO_RICA", Catalogue::Prototype},
    {"DtfNmbPRO_RETE", "PRO_RETE", Catalogue::Prototype},
    {"DtfNmbPRO_LIQU", "PRO_LIQU", Catalogue::Prototype},
    {"DtfNmbPRO_GAFI", "PRO_GAFI", Catalogue::Prototype},
    {"DtfNmbPRO_REIM", "PRO_REIM", Catalogue::Prototype},
    {"DtfNmbCOD_PRES", "COD_PRES", Catalogue::Concept},
    {"DtfNmbConcPresSoci2", "COD_PRE2", Catalogue::Concept},
    {"DtfNmbConcPresSoci3", "COD_PRE3", Catalogue::Concept},
    {"DtfNmbCOD_ADM1", "COD_ADM1", Catalogue::Concept},
    {"DtfNmbCOD_ADM2", "COD_ADM2", Catalogue::Concept},
    {"DtfNmbCOD_ADM3", "COD_ADM3", Catalogue::Concept},
    {"DtfNmbConcAdmin4", "COD_ADM4", Catalogue::Concept},
    {"DtfNmbConcAdmin5", "COD_ADM5", Catalogue::Concept},
    {"DtfNmbCOD_ADPR", "COD_ADPR", Catalogue::Concept},
    {"DtfNmbCOD_ADMI", "COD_ADMI", Catalogue::Concept},
    {"DtfNmbCOD_IIVA", "COD_IIVA", Catalogue::Concept},
    {"DtfNmbCOD_TIMB", "COD_TIMB", Catalogue::Concept},
    {"DtfNmbCOD_IICA", "COD_IICA", Catalogue::Concept},
    {"DtfNmbCOD_SENA", "COD_SENA", Catalogue::Concept},
    {"DtfNmbCOD_ICBF", "COD_ICBF", Catalogue::Concept},
    {"DtfNmbCOD_CAJA", "COD_CAJA", Catalogue::Concept},
    {"DtfNmbCOD_CESA", "COD_CESA", Catalogue::Concept},
    {"DtfNmbCOD_INTE", "COD_INTE", Catalogue::Concept},
    {"DtfNmbCOD_PRIM", "COD_PRIM", Catalogue::Concept},
    {"DtfNmbCOD_VACA", "COD_VACA", Catalogue::Concept},
    {"DtfNmbCOD_SALU", "COD_SALU", Catalogue::Concept},
    {"DtfNmbCOD_PENS", "COD_PENS", Catalogue::Concept},
    {"DtfNmbCOD_SECO", "COD_SECO", Catalogue::Concept},
    {"DtfNmbCOD_DOTA", "COD_DOTA", Catalogue::Concept},
    {"DtfNmbCOD_OTRO", "COD_OTRO", Catalogue::Concept},
    {"DtfNmbCOD_RIVA", "COD_RIVA", Catalogue::Concept},
    {"DtfNmbCOD_RICA", "COD_RICA", Catalogue::Concept},
    {"DtfNmbCOD_RETE", "COD_RETE", Catalogue::Concept},
    {"DtfNmbCOD_GAFI", "COD_GAFI", Catalogue::Concept},
    {"DtfNmbCOD_REIM", "COD_REIM", Catalogue::Concept},
};
static_assert(std::size(kCodeNames) == 47);

// The invoice-generation type as the radio group's positions give it.
enum class Generacion { CentroCosto, Nivel, Ninguna };

Generacion fromPosition(int itemIndex)
{
    switch (itemIndex) {
    case 0: return Generacion::CentroCosto;
    case 1: return Generacion::Nivel;
    default: return Generacion::Ninguna;
    }
}

Generacion fromType(const QString& tipGfac)
{
    if (tipGfac == u"C") return Generacion::CentroCosto;
    if (tipGfac == u"V") return Generacion::Nivel;
    return Generacion::Ninguna;
}

// While the row is edited the user's pick shows before it reaches TIP_GFAC.
// Without the main form (the data module on its own) nothing is picked.
int generationPosition()
{
    return FrmNmYelvo ? FrmNmYelvo->DBRGTIP_GFAC->ItemIndex() : -1;
}

}  // namespace

// Runs the scratch query and gives its first row's column as text, or raises
// the message when there is no row.
QString TDtmNmYelvo::temporal(const QStringList& lines, const QString& column, const QString& missing)
{
    QryTemporal->Close();
    QryTemporal->SetSQL(StringList(lines));
    QryTemporal->Open();
    if (QryTemporal->IsEmpty()) throw Exception(missing);
    return QryTemporal->FieldByName(column)->AsString();
}

void TDtmNmYelvo::QryNmYelvoCalcFields(TDataSet* DataSet)
{
    const auto field = [DataSet](const char* name) { return DataSet->FieldByName(QString::fromLatin1(name)); };
    for (const CodeName& c : kCodeNames) {
        const Variant code = field(c.source)->Value();
        field(c.field)->SetAsString(c.catalogue == Catalogue::Prototype ? NombrePrototipo(code) : NombreConcepto(code));
    }

    const TDataSetState state = DataSet->State();
    const bool editing = state == TDataSetState::Edit || state == TDataSetState::Insert;
    const Generacion generacion = editing ? fromPosition(generationPosition()) : fromType(QryNmYelvoTIP_GFAC->AsString());
    const Variant codGfac = QryNmYelvoCOD_GFAC->Value();
    if (generacion == Generacion::CentroCosto) QryNmYelvoDtfNmbCOD_GFAC->SetAsString(NombreCentroCosto(codGfac));
    else if (generacion == Generacion::Nivel) QryNmYelvoDtfNmbCOD_GFAC->SetAsString(NombreNivel(codGfac));

    const QString empresa = QString::number(Application->Tag());
    if (const TField* codForm = field("COD_FORM"); !codForm->IsNull()) {
        const QString code = QString::number(codForm->AsInteger());
        field("DtfNmbFormato")->SetAsString(temporal(
            {QStringLiteral("SELECT NOM_FORM"), QStringLiteral("FROM NM_FAFOR"),
             QStringLiteral("WHERE COD_EMPR = ") + empresa + QStringLiteral(" AND"),
             QStringLiteral("      COD_FORM = ") + code},
            QStringLiteral("NOM_FORM"), QStringLiteral("El Formato Factura [") + code + QStringLiteral("] ... No Existe.")));
    }
    if (const TField* rmtFanu = field("RMT_FANU"); !rmtFanu->IsNull()) {
        const QString sequence = QString::number(rmtFanu->AsInteger());
        // A numbering without a prefix shows none.
        field("DtfNmbFanum")->SetAsString(temporal(
            {QStringLiteral("SELECT NUM_PREF FROM NM_FANUM"),
             QStringLiteral("WHERE COD_EMPR = ") + empresa + QStringLiteral(" AND"),
             QStringLiteral("      RMT_FANU = ") + sequence},
            QStringLiteral("NUM_PREF"),
            QStringLiteral("El Prefijo de Numeración con Secuencial [") + sequence + QStringLiteral("] ... No Existe.")));
    }
}

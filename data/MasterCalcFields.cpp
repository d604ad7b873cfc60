// The master's calculated names: every code of a client's row turned into the
// name its catalogue holds, read afresh at each calculation.
#include "DNmYelvo.h"
#include "ModuleMessages.h"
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
    return FrmNmYelvo ? FrmNmYelvo->ui.DBRGTIP_GFAC->ItemIndex() : -1;
}

}  // namespace

// Each use of the scratch dataset replaces its query and reads it afresh.
void TDtmNmYelvo::openTemporal(const QStringList& lines)
{
    QryTemporal->Close();
    QryTemporal->SetSQL(StringList(lines));
    QryTemporal->Open();
}

// The first row's column as text, or the message raised when there is no row.
QString TDtmNmYelvo::temporal(const QStringList& lines, const QString& column, const QString& missing)
{
    openTemporal(lines);
    if (QryTemporal->IsEmpty()) throw Exception(missing);
    return QryTemporal->FieldByName(column)->AsString();
}

// The names of steps 1 to 3 go to the server together: one statement whose
// column i is the name of the i-th code asked for, Null when the code has no
// row, each read as the lookups of the code-to-name functions read it.
void TDtmNmYelvo::QryNmYelvoCalcFields(TDataSet* DataSet)
{
    const auto field = [DataSet](const char* name) { return DataSet->FieldByName(QString::fromLatin1(name)); };
    const QString empresa = QString::number(Application->Tag());
    // Each name padded to its catalogue's width, as the lookup's field gives it.
    std::vector<std::pair<TField*, int>> named;
    QStringList columns;
    const auto ask = [&](TField* target, const Variant& code, const TField* lookupName, const char* column,
                         const char* table, const char* key, const char* condition) {
        if (code.IsNull()) return;
        named.emplace_back(target, lookupName->Size());
        // Every column named apart: the dataset makes one field per name.
        columns << QStringLiteral("(select %1 from %2 where cod_empr = %3%4 and %5 = %6) as n%7")
                       .arg(QLatin1String(column), QLatin1String(table), empresa, QLatin1String(condition),
                            QLatin1String(key), QString::number(code.AsInt64()))
                       .arg(named.size());
    };
    for (const CodeName& c : kCodeNames) {
        if (c.catalogue == Catalogue::Prototype)
            ask(field(c.field), field(c.source)->Value(), QryNmTprotnom_prot, "nom_prot", "nm_tprot", "cod_prot", "");
        else
            ask(field(c.field), field(c.source)->Value(), QryNmConcenom_conc, "nom_conc", "nm_conce", "cod_conc", "");
    }
    const TDataSetState state = DataSet->State();
    const bool editing = state == TDataSetState::Edit || state == TDataSetState::Insert;
    const Generacion generacion = editing ? fromPosition(generationPosition()) : fromType(QryNmYelvoTIP_GFAC->AsString());
    if (generacion == Generacion::CentroCosto)
        ask(QryNmYelvoDtfNmbCOD_GFAC, QryNmYelvoCOD_GFAC->Value(), QryGnCCostnom_ccos, "nom_ccos", "gn_ccost", "cod_ccos", "");
    else if (generacion == Generacion::Nivel)
        ask(QryNmYelvoDtfNmbCOD_GFAC, QryNmYelvoCOD_GFAC->Value(), QryGnNivelnom_nive, "nom_nive", "gn_nivel", "num_nive",
            " and cod_nive = 0 and ide_arbo = 'BI'");
    if (!named.empty()) {
        QStringList lines;
        for (qsizetype i = 0; i < columns.size(); ++i)
            lines << (i == 0 ? QStringLiteral("SELECT ") : QStringLiteral("       ")) + columns[i] +
                         (i + 1 < columns.size() ? QStringLiteral(",") : QString());
        openTemporal(lines);
        for (size_t i = 0; i < named.size(); ++i) {
            const TField* name = QryTemporal->Fields(int(i));
            const auto& [target, width] = named[i];
            target->SetAsString(name->IsNull() ? QString() : name->AsString().leftJustified(width, u' '));
        }
    }

    if (const TField* codForm = field("COD_FORM"); !codForm->IsNull()) {
        const QString code = QString::number(codForm->AsInteger());
        field("DtfNmbFormato")->SetAsString(temporal(
            {QStringLiteral("SELECT NOM_FORM"), QStringLiteral("FROM NM_FAFOR"),
             QStringLiteral("WHERE COD_EMPR = ") + empresa + QStringLiteral(" AND"),
             QStringLiteral("      COD_FORM = ") + code},
            QStringLiteral("NOM_FORM"), ModuleMessages::InvoiceFormatNotFound(code)));
    }
    if (const TField* rmtFanu = field("RMT_FANU"); !rmtFanu->IsNull()) {
        const QString sequence = QString::number(rmtFanu->AsInteger());
        // A numbering without a prefix shows none.
        field("DtfNmbFanum")->SetAsString(temporal(
            {QStringLiteral("SELECT NUM_PREF FROM NM_FANUM"),
             QStringLiteral("WHERE COD_EMPR = ") + empresa + QStringLiteral(" AND"),
             QStringLiteral("      RMT_FANU = ") + sequence},
            QStringLiteral("NUM_PREF"), ModuleMessages::NumberingPrefixNotFound(sequence)));
    }
}

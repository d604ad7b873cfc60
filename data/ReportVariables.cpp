// The report variables both templates print: texts of the master's flags, the
// company, user and program, and the names and value-type words of the line
// each parameter-type dataset stands on. Computed afresh at every request.
#include "DNmYelvo.h"
#include "classlib/Application.h"
#include "classlib/Field.h"
#include "form/UNmYelvo.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"
#include "suite/SClientDataSet.h"

#include <algorithm>
#include <functional>
#include <vector>

// Finds the requested name in a table built once and runs the provider stored with it on this
// module. A new variable needs just one more row in that table.
void TDtmNmYelvo::frxRptNmYelvoGetValue(const QString& VarName, Variant& Value)
{
    using Provider = std::function<Variant(TDtmNmYelvo&)>;
    using Lines = SClientDataSet* TDtmNmYelvo::*;
    struct ReportVariable {
        const char* Name;
        // Takes the module as an argument instead of holding one, because the table outlives the
        // call and must serve whichever module asks.
        Provider Value;
    };

    // Filled on the first request and kept until the program ends. The helpers below are locals of
    // this initializer, so the providers hold copies of them; a capture by reference would dangle
    // once the table is built.
    static const std::vector<ReportVariable> kVariables = [] {
        const auto master = [](const char* column) {
            // Captures just the pointer to the column name, which stays valid because the callers
            // pass string literals.
            return [column](TDtmNmYelvo& d) {
                return d.QryNmYelvo->FieldByName(QString::fromLatin1(column))->AsString();
            };
        };
        const auto flag = [master](const char* column) {
            return [value = master(column)](TDtmNmYelvo& d) {
                // Nothing but an exact capital "S" counts as yes: "s", a blank or another letter
                // gives "N", so the templates have two values to handle.
                return Variant(QString::fromLatin1(value(d) == u"S" ? "S" : "N"));
            };
        };
        // A variable of the line a parameter-type dataset stands on; "" when it has none.
        const auto line = [](Lines lines, std::function<QString(TDtmNmYelvo&, SClientDataSet*)> value) {
            return [lines, value](TDtmNmYelvo& d) {
                SClientDataSet* ds = d.*lines;
                // The empty test comes first: without it the codes of a line that does not exist
                // would be read and looked up.
                return Variant(ds->IsEmpty() ? QString() : value(d, ds));
            };
        };
        // A Null code is looked up as 0.
        const auto code = [](SClientDataSet* ds, const char* column) {
            return Variant(ds->FieldByName(QString::fromLatin1(column))->AsInteger());
        };
        const auto prototypeName = [code](TDtmNmYelvo& d, SClientDataSet* ds) {
            // Catalogue names come padded with blanks, which would otherwise show in the printed
            // text.
            return Trim(d.NombrePrototipo(code(ds, "COD_PROT")));
        };
        const auto conceptName = [code](TDtmNmYelvo& d, SClientDataSet* ds) {
            return Trim(d.NombreConcepto(code(ds, "COD_CONC")));
        };
        const auto valueType = [](TDtmNmYelvo&, SClientDataSet* ds) {
            static const QHash<QString, QString> kWords = {
                {"V", "Valor"}, {"P", "Porcentaje"}, {"M", "Por Mil"}, {"A", "Tarifa ATEP"}};
            // The match is case-sensitive and a type outside the table gives "": "P" prints
            // "Porcentaje", while "p" or the type "1" prints nothing.
            return kWords.value(ds->FieldByName(QStringLiteral("TIP_VALO"))->AsString());
        };
        // Benefit lines of the closing process are named by their provision.
        const auto provisionOrPrototype = [](TDtmNmYelvo& d, SClientDataSet* ds) {
            // The whole line is passed, not just its code, because COD_PROT holds a provision code
            // or a prototype code depending on the line's parameter and process types.
            return d.NombrePrototipoOProvision(ds);
        };

        // In the rows for the lines, the last letter of the name must agree with that of the
        // dataset. A mismatch would still compile and would print another parameter type's texts.
        return std::vector<ReportVariable>{
            {"gTipoAdmfac", [master](TDtmNmYelvo& d) { return Variant(d.NombreTipoAdmf(master("TIP_ADMF")(d))); }},
            {"gStDateFormat", [](TDtmNmYelvo&) { return Variant(formatSettings().ShortDateFormat); }},
            {"gSmCodEmpr", [](TDtmNmYelvo&) { return Variant(int(Application->Tag())); }},
            // The main form is their only source; there is none before it exists.
            {"gStCodUsua", [](TDtmNmYelvo&) { return Variant(FrmNmYelvo ? FrmNmYelvo->CodiUsua() : QString()); }},
            {"gStNomProg", [](TDtmNmYelvo&) { return Variant(FrmNmYelvo ? FrmNmYelvo->NomProgr() : QString()); }},
            {"gStGraCont", flag("GRA_CONT")},
            {"gStAutRete", flag("AUT_RETE")},
            {"gStEstClie",
             [master](TDtmNmYelvo& d) {
                 static const QHash<QString, QString> kEstados = {{"A", "Activo"}, {"I", "Inactivo"}};
                 // A state other than "A" or "I" prints as an empty text.
                 return Variant(kEstados.value(master("EST_CLIE")(d)));
             }},
            {"gStTipGfac",
             [](TDtmNmYelvo& d) {
                 static const QHash<QString, QString> kPrefijos = {{"C", "Tipo Centro de Costo:   "},
                                                                   {"V", "Tipo Nivel:   "}};
                 const QString tipo = d.QryNmYelvoTIP_GFAC->AsString();
                 if (tipo == u"N") return Variant(QStringLiteral("Tipo Ninguno"));
                 // Leaves before the code and name are added, so that they are not printed without
                 // a label in front.
                 if (!kPrefijos.contains(tipo)) return Variant(QString());
                 // Null is tested first because AsInteger would turn it into a printed 0.
                 const QString codigo =
                     d.QryNmYelvoCOD_GFAC->IsNull() ? QString() : QString::number(d.QryNmYelvoCOD_GFAC->AsInteger());
                 // With type "C", code 12 and name "Ventas" this gives "Tipo Centro de Costo:   12
                 // Ventas". With a Null code the label and the name remain, separated by the
                 // blanks of both texts.
                 return Variant(kPrefijos.value(tipo) + codigo + QStringLiteral("  ") +
                                d.QryNmYelvoDtfNmbCOD_GFAC->AsString());
             }},
            {"gStEntDota", flag("ENT_DOTA")},
            {"gStNomProtP", line(&TDtmNmYelvo::QryNmFadpaP, provisionOrPrototype)},
            {"gStNomProtA", line(&TDtmNmYelvo::QryNmFadpaA, prototypeName)},
            {"gStNomProtI", line(&TDtmNmYelvo::QryNmFadpaI, prototypeName)},
            {"gStNomProtG", line(&TDtmNmYelvo::QryNmFadpaG, prototypeName)},
            {"gStNomConcP", line(&TDtmNmYelvo::QryNmFadpaP, conceptName)},
            {"gStNomConcA", line(&TDtmNmYelvo::QryNmFadpaA, conceptName)},
            {"gStNomConcI", line(&TDtmNmYelvo::QryNmFadpaI, conceptName)},
            {"gStNomConcG", line(&TDtmNmYelvo::QryNmFadpaG, conceptName)},
            {"gStTipValorP", line(&TDtmNmYelvo::QryNmFadpaP, valueType)},
            {"gStTipValorA", line(&TDtmNmYelvo::QryNmFadpaA, valueType)},
            {"gStTipValorI", line(&TDtmNmYelvo::QryNmFadpaI, valueType)},
            {"gStTipValorG", line(&TDtmNmYelvo::QryNmFadpaG, valueType)},
        };
    }();

    // Letter case matters; other names are the engine's own and keep their value.
    const auto it = std::find_if(kVariables.begin(), kVariables.end(),
                                 [&VarName](const ReportVariable& v) { return VarName == QLatin1String(v.Name); });
    if (it != kVariables.end()) Value = it->Value(*this);
}

// The settings of the form's lookup buttons, in one table. They are given to
// each button as its layout would give them, so the binding step resolves the
// destination dataset and the handlers by name like every other setting.
#include "UNmYelvo.h"

#include "data/ModuleMessages.h"
#include "rtl/Exceptions.h"
#include "suite/ZPField.h"

#include <QStringList>
#include <vector>

namespace {

// Rows are filled by position, so a new member belongs at the end, with a default. Rows that stop
// at OnClick get the hint "Lupa" and no AssignSQL handler.
struct LookupButton {
    QString Name;
    QString DataSet;
    QStringList Variables;
    // Pairs with Variables by position: for ZPFldCOD_CCOS, cod_ccos goes to COD_CLIE and nom_ccos
    // to NOM_CLIE.
    QStringList Destino;
    QString Titulo;
    // Heads the columns of the query, not the variables: ZPField1 has five titles for its five
    // selected columns but returns just one of them.
    QStringList Titulos;
    QString OnClick;
    QString Hint = QStringLiteral("Lupa");
    QString AssignSQL = {};
};

const QString kMaster = QStringLiteral("DtmNmYelvo.QryNmYelvo");
const QString kLines = QStringLiteral("DtmNmYelvo.QryNmFadpa");
const QStringList kCodigoNombre{"Código", "Nombre"};

std::vector<LookupButton> lookupButtons()
{
    // ZPFldCOD_PROT and ZPFldCOD_PROV both write COD_PROT, as a line keeps either kind of code
    // there; the detail grid's button decides which one runs.
    std::vector<LookupButton> buttons = {
        {"ZPFldCOD_CCOS", kMaster, {"cod_ccos", "nom_ccos"}, {"COD_CLIE", "NOM_CLIE"}, " Lista de Centros de Costos",
         kCodigoNombre, "ZPFldCOD_CCOSClick"},
        {"ZPFNmFafor", kMaster, {"COD_FORM"}, {"COD_FORM"}, " Lista de Formatos", {"Código", "Nombre Formato"},
         "ZPFNmFaforClick", "Lupa de Ayuda Formatos Factura", "ZPFNmFaforAssignSQL"},
        {"ZPFldPRO_LIQU", kMaster, {"cod_prot"}, {"PRO_LIQU"}, " Lista de Prototipos", kCodigoNombre,
         "ZPFldPRO_LIQUClick"},
        {"ZPField1", kMaster, {"rmt_fanu"}, {"RMT_FANU"}, "Prefijos de Numeración",
         {"Secuencial", "Prefijo", "No. Inicial", "No. Final", "No. Actual"}, "ZPField1Click"},
        {"ZPFldCOD_GFAC_CCOS", kMaster, {"cod_ccos"}, {"COD_GFAC"}, " Lista de Centros de Costos", kCodigoNombre,
         "ZPFldCOD_GFAC_CCOSClick"},
        {"ZPFldCOD_GFAC_NIVE", kMaster, {"num_nive"}, {"COD_GFAC"}, " Lista de Niveles", kCodigoNombre,
         "ZPFldCOD_GFAC_NIVEClick"},
        {"ZPFldCOD_DOTA", kMaster, {"cod_conc"}, {"COD_DOTA"}, "Lista de Conceptos", kCodigoNombre,
         "ZPFldCOD_DOTAClick"},
        {"ZPFldCOD_CONC", kLines, {"cod_conc"}, {"COD_CONC"}, "Lista de Conceptos", kCodigoNombre,
         "ZPFldCOD_CONCClick"},
        {"ZPFldCOD_PROT", kLines, {"cod_prot"}, {"COD_PROT"}, "Lista de Prototipos", kCodigoNombre,
         "ZPFldCOD_PROTClick"},
        {"ZPFldCOD_PROV", kLines, {"cod_prov"}, {"COD_PROT"}, "Lista de Provisiones", kCodigoNombre,
         "ZPFldCOD_PROVClick"},
    };
    // The benefit breakdown's concepts: each button fills the code of its suffix.
    for (const char* suffix : {"SENA", "ICBF", "CAJA", "SALU", "PENS", "ADPR", "CESA", "INTE", "PRIM", "VACA", "SECO",
                               "OTRO"}) {
        // The suffix drives three names: "SENA" gives the button ZPFldCOD_SENA, the field COD_SENA
        // and the handler ZPFldCOD_SENAClick. A new suffix needs all three to exist.
        const QString name = QStringLiteral("ZPFldCOD_") + suffix;
        buttons.push_back({name, kMaster, {"cod_conc"}, {QStringLiteral("COD_") + suffix}, "Lista de Conceptos",
                           kCodigoNombre, name + QStringLiteral("Click")});
    }
    return buttons;
}

}  // namespace

// Must run once the layouts, the detail page's included, have created their buttons, and before
// the binding step reads these settings.
void TFrmNmYelvo::prepararLupas()
{
    for (const LookupButton& b : lookupButtons()) {
        auto* button = findChild<TZPField*>(b.Name);
        // A renamed or missing button stops the setup here with its name, instead of leaving a
        // lookup without settings. Buttons handled earlier keep theirs.
        if (!button) throw Exception(ModuleMessages::LookupButtonMissing(b.Name));
        const std::pair<const char*, QVariant> settings[] = {
            {"DataSet", b.DataSet},     {"Variables", b.Variables}, {"Destino", b.Destino},
            {"Titulo", b.Titulo},       {"Titulos", b.Titulos},     {"OnClick", b.OnClick},
            {"Hint", b.Hint},           {"ShowHint", true},         {"DataBaseName", QStringLiteral("DBZorvan")},
        };
        // The names must match exactly: Qt accepts an undeclared property name and stores it as a
        // dynamic property, so a misspelling raises no error.
        for (const auto& [setting, value] : settings) button->setProperty(setting, value);
        // Set just where a row names a handler, so the other buttons are not given an empty name
        // to resolve.
        if (!b.AssignSQL.isEmpty()) button->setProperty("AssignSQL", b.AssignSQL);
    }
}

#include "DNmYelvoLayout.h"

#include <iterator>

using namespace field_layout;

namespace {

// A client's billing-parameter lines: no key flags, no hidden fields; the
// names of the prototype (or provision) and of the concept are calculated.
// The report's copy shares these rows and so the handlers, which always act
// on the lines being edited.
constexpr FieldDef kDetail[] = {
    {"ACT_USUA", FieldType::Fixed, 8},
    {"ACT_HORA", FieldType::DateTime},
    {"ACT_ESTA", FieldType::Fixed, 1},
    {"COD_EMPR", FieldType::Int16},
    {"COD_CLIE", FieldType::Int16},
    {"TIP_PARA", FieldType::Fixed, 1, "Tipo Parámetro"},
    {"COD_PROT", FieldType::Int32, 0, "Cód Prototipo", 0, "QryNmFadpaCOD_PROTValidate"},
    {"DtfNomProt", FieldType::Text, 40, "Prototipo", kCalculated},
    {"COD_CONC", FieldType::Int32, 0, "Cód Concepto", 0, "QryNmFadpaCOD_CONCValidate"},
    {"DtfNomConc", FieldType::Text, 40, "Concepto", kCalculated},
    {.Name = "TIP_VALO", .Type = FieldType::Fixed, .Size = 1, .Label = "Tipo Valor", .OnChange = "QryNmFadpaTIP_VALOChange"},
    {.Name = "VAL_PARA", .Type = FieldType::Float, .Label = "Valor", .OnValidate = "QryNmFadpaVAL_PARAValidate",
     .OnChange = "QryNmFadpaVAL_PARAChange", .DisplayFormat = "###,###,##0.0000"},
    {"TIP_PROC", FieldType::Text, 1, nullptr, kRequired},
    {"REG_ORDE", FieldType::Int32, 0, "Orden", kRequired},
    {"DES_TINO", FieldType::Text, 3, "Destino Merak"},
    {"PRC_FINA", FieldType::Text, 1, "Proceso"},
};
static_assert(std::size(kDetail) == 16);

// The report's copy of the lines adds the name of the parameter type.
constexpr FieldDef kDetailReport[] = {
    {"DtfNomTipPara", FieldType::Text, 40, nullptr, kCalculated},
};

}  // namespace

std::span<const FieldDef> DetailFields() { return kDetail; }
std::span<const FieldDef> DetailReportFields() { return kDetailReport; }

#include "DNmYelvoLayout.h"

#include <iterator>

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
    {.Name = "COD_PROT", .Type = FieldType::Int32, .Label = "Cód Prototipo", .OnValidate = "QryNmFadpaCOD_PROTValidate"},
    {"DtfNomProt", FieldType::Text, 40, "Prototipo", FieldFlag::Calculated},
    {.Name = "COD_CONC", .Type = FieldType::Int32, .Label = "Cód Concepto", .OnValidate = "QryNmFadpaCOD_CONCValidate"},
    {"DtfNomConc", FieldType::Text, 40, "Concepto", FieldFlag::Calculated},
    {.Name = "TIP_VALO", .Type = FieldType::Fixed, .Size = 1, .Label = "Tipo Valor", .OnChange = "QryNmFadpaTIP_VALOChange"},
    {.Name = "VAL_PARA", .Type = FieldType::Float, .Label = "Valor", .OnValidate = "QryNmFadpaVAL_PARAValidate",
     .OnChange = "QryNmFadpaVAL_PARAChange", .DisplayFormat = "###,###,##0.0000"},
    {.Name = "TIP_PROC", .Type = FieldType::Text, .Size = 1, .Flags = FieldFlag::Required},
    {.Name = "REG_ORDE", .Type = FieldType::Int32, .Label = "Orden", .Flags = FieldFlag::Required},
    {"DES_TINO", FieldType::Text, 3, "Destino Merak"},
    {"PRC_FINA", FieldType::Text, 1, "Proceso"},
};
static_assert(std::size(kDetail) == 16);

// The report's copy of the lines adds the name of the parameter type.
constexpr FieldDef kDetailReport[] = {
    {.Name = "DtfNomTipPara", .Type = FieldType::Text, .Size = 40, .Flags = FieldFlag::Calculated},
};

}  // namespace

std::span<const FieldDef> DetailFields() { return kDetail; }
std::span<const FieldDef> DetailReportFields() { return kDetailReport; }

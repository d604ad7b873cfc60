#include "DNmYelvoLayout.h"

namespace {

// One code and its name; the callers read the name.
constexpr FieldDef kConcept[] = {{"cod_conc", FieldType::Int16}, {"nom_conc", FieldType::Fixed, 40}};
constexpr FieldDef kPrototype[] = {{"cod_prot", FieldType::Int16}, {"nom_prot", FieldType::Fixed, 40}};
constexpr FieldDef kCostCentre[] = {{"cod_ccos", FieldType::Int16}, {"nom_ccos", FieldType::Fixed, 90}};
constexpr FieldDef kLevel[] = {{"num_nive", FieldType::Int16}, {"nom_nive", FieldType::Fixed, 40}};

// The lines of one parameter type for the reports.
constexpr FieldDef kLineReport[] = {
    {"COD_PROT", FieldType::Int32},
    {"COD_CONC", FieldType::Int32},
    {"TIP_VALO", FieldType::Fixed, 1},
    {"VAL_PARA", FieldType::Float},
    {.Name = "COD_EMPR", .Type = FieldType::Int16, .Flags = FieldFlag::Required},
};
// The benefit lines carry their process type as well.
constexpr FieldDef kBenefitReport[] = {{"TIP_PROC", FieldType::Text, 1}};

}  // namespace

std::span<const FieldDef> ConceptFields() { return kConcept; }
std::span<const FieldDef> PrototypeFields() { return kPrototype; }
std::span<const FieldDef> CostCentreFields() { return kCostCentre; }
std::span<const FieldDef> LevelFields() { return kLevel; }
std::span<const FieldDef> LineReportFields() { return kLineReport; }
std::span<const FieldDef> BenefitReportFields() { return kBenefitReport; }

/*
 * Describes the module's datasets and their event handlers as two static tables, which the
 * TDtmNmYelvo constructor walks in turn, first to create the datasets and then to bind the events.
 * Event rows refer to datasets by name, so a dataset renamed in one table must be renamed in the
 * other. Handlers are also given as text and resolved on the module.
 */
#include "DNmYelvoLayout.h"

namespace {

// The report datasets of one parameter type: the same five lines but for the
// type's letter and, for the benefits, the process type.
QStringList lineReportSql(const QString& selectList, char type)
{
    // Company and client stay parameters, while the type letter becomes part of the text: 'A' ends
    // the query with TIP_PARA = 'A'. The letter goes between the quotes as it is, so pass a plain
    // letter.
    return {QStringLiteral("SELECT ") + selectList, QStringLiteral("FROM NM_FADPA"),
            QStringLiteral("WHERE COD_EMPR = :PCODEMPR AND"), QStringLiteral("               COD_CLIE = :PCODCLIE AND"),
            QStringLiteral("               TIP_PARA = '%1'").arg(QLatin1Char(type))};
}

// Columns common to the four queries by parameter type; the benefit query appends TIP_PROC to
// them, matching its additional field table.
const QString kLineColumns = QStringLiteral("COD_PROT, COD_CONC, TIP_VALO, VAL_PARA, COD_EMPR");

}  // namespace

// Parameter names must match the colon names in the row's query, and their order counts too:
// ReConsultar is given its values as a list, company first and then the code, so {1, 5} on
// QryNmConce means codempr 1 and codconc 5. Rows that leave out the last entry get no calculation
// handler.
const std::vector<DataSetLayout>& DataSetLayouts()
{
    // Built on the first call and kept until the program ends. The rows read kLineColumns, so a
    // call from another file's static initialiser could come before that string exists.
    static const std::vector<DataSetLayout> layouts = {
        {&TDtmNmYelvo::QryNmYelvo, "QryNmYelvo", "DtsPNmYelvo", {"SELECT * FROM NM_YELVO"}, {}, 0, "NM_YELVO",
         {MasterFields()}, "QryNmYelvoCalcFields"},
        {&TDtmNmYelvo::QryNmFadpa, "QryNmFadpa", "DtsPNmFadpa",
         {"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR", "AND COD_CLIE = :COD_CLIE"},
         {"COD_EMPR", "COD_CLIE"}, 0, "", {DetailFields()}, "QryNmFadpaCalcFields"},
        {&TDtmNmYelvo::QryNmConce, "QryNmConce", "DtsPNmConce",
         {"select cod_conc, nom_conc", "from nm_conce", "where cod_empr = :codempr", "  and cod_conc = :codconc"},
         {"codempr", "codconc"}, 0, "", {ConceptFields()}},
        {&TDtmNmYelvo::QryNmTprot, "QryNmTprot", "DtsPNmTprot",
         {"select cod_prot, nom_prot from nm_tprot", "where cod_empr = :codempr", "  and cod_prot = :codprot"},
         {"codempr", "codprot"}, 0, "", {PrototypeFields()}},
        {&TDtmNmYelvo::QryGnCCost, "QryGnCCost", "DtsPGnCCost",
         {"select cod_ccos, nom_ccos", "from gn_ccost", "where cod_empr = :codempr", "  and cod_ccos = :codccos"},
         {"codempr", "codccos"}, 0, "", {CostCentreFields()}},
        {&TDtmNmYelvo::QryGnNivel, "QryGnNivel", "DtsPGnNivel",
         {"select num_nive, nom_nive", "from gn_nivel", "where cod_empr = :codempr", "  and cod_nive = 0",
          "  and ide_arbo = 'BI'", "  and num_nive = :numnive"},
         {"codempr", "numnive"}, 0, "", {LevelFields()}},
        // No persistent fields: COD_PROV and NOM_PROV are made when it opens.
        {&TDtmNmYelvo::QryNmBepro, "QryNmBepro", "DtsPNmBepro",
         {"SELECT", "  COD_PROV, NOM_PROV", "FROM NM_BEPRO", "WHERE COD_EMPR = :P_COD_EMPR",
          "  AND IND_PROV IN ('P', 'A')", "  AND COD_PROV = :P_COD_PROV"},
         {"P_COD_EMPR", "P_COD_PROV"}, 0, "", {}},
        // Its text is written at run time.
        {&TDtmNmYelvo::QryTemporal, "QryTemporal", "DtsPTemporal", {}, {}, 0, "", {}},
        // Tag 33: a dataset of benefit lines only, read so by NombrePrototipoOProvision.
        {&TDtmNmYelvo::QryNmFadpaP, "QryNmFadpaP", "DtsPNmFadpaP", lineReportSql(kLineColumns + ", TIP_PROC", 'P'),
         {"PCODEMPR", "PCODCLIE"}, 33, "", {LineReportFields(), BenefitReportFields()}},
        {&TDtmNmYelvo::QryNmFadpaA, "QryNmFadpaA", "DtsPNmFadpaA", lineReportSql(kLineColumns, 'A'),
         {"PCODEMPR", "PCODCLIE"}, 0, "", {LineReportFields()}},
        {&TDtmNmYelvo::QryNmFadpaI, "QryNmFadpaI", "DtsPNmFadpaI", lineReportSql(kLineColumns, 'I'),
         {"PCODEMPR", "PCODCLIE"}, 0, "", {LineReportFields()}},
        {&TDtmNmYelvo::QryNmFadpaG, "QryNmFadpaG", "DtsPNmFadpaG", lineReportSql(kLineColumns, 'G'),
         {"PCODEMPR", "PCODCLIE"}, 0, "", {LineReportFields()}},
        {&TDtmNmYelvo::QryNmFadpaRpt, "QryNmFadpaRpt", "DtsPNmFadpa",
         {"SELECT *", "FROM NM_FADPA", "WHERE COD_EMPR = :COD_EMPR", "AND COD_CLIE = :COD_CLIE",
          "ORDER BY TIP_PROC, TIP_PARA, REG_ORDE, COD_PROT"},
         {"COD_EMPR", "COD_CLIE"}, 0, "", {DetailFields(), DetailReportFields()}, "QryNmFadpaRptCalcFields"},
    };
    return layouts;
}

// Binding is a plain assignment, so a second row for the same dataset and event would replace the
// first. One handler may serve several events, as QryNmYelvoBeforeScroll does for scrolling and
// closing. A handler named here takes a TDataSet* and is declared invokable in the module.
std::span<const DataSetEventBinding> DataSetEvents()
{
    static const DataSetEventBinding events[] = {
        {"QryNmYelvo", &TDataSet::OnNewRecord, "QryNmYelvoNewRecord"},
        {"QryNmYelvo", &TDataSet::AfterEdit, "QryNmYelvoAfterEdit"},
        {"QryNmYelvo", &TDataSet::BeforePost, "QryNmYelvoBeforePost"},
        {"QryNmYelvo", &TDataSet::AfterPost, "QryNmYelvoAfterPost"},
        {"QryNmYelvo", &TDataSet::AfterCancel, "QryNmYelvoAfterCancel"},
        {"QryNmYelvo", &TDataSet::AfterClose, "QryNmYelvoAfterClose"},
        {"QryNmYelvo", &TDataSet::AfterScroll, "QryNmYelvoAfterScroll"},
        // The client's pending line is saved while the master still shows its client.
        {"QryNmYelvo", &TDataSet::BeforeScroll, "QryNmYelvoBeforeScroll"},
        {"QryNmYelvo", &TDataSet::BeforeClose, "QryNmYelvoBeforeScroll"},
        {"QryNmFadpa", &TDataSet::OnNewRecord, "QryNmFadpaNewRecord"},
        {"QryNmFadpa", &TDataSet::BeforePost, "QryNmFadpaBeforePost"},
        // The value's range is that of the line the user is on, also after a cancel.
        {"QryNmFadpa", &TDataSet::AfterScroll, "QryNmFadpaAfterScroll"},
        {"QryNmFadpa", &TDataSet::AfterCancel, "QryNmFadpaAfterScroll"},
    };
    // The span only points at the array, which must therefore stay static to outlive the call.
    return events;
}

#pragma once
// The data module's resource as tables: its client datasets with their
// settings and, per dataset, the tables of its persistent fields.
#include "DNmYelvo.h"
#include "classlib/DataSet.h"
#include "classlib/FieldLayout.h"

#include <QStringList>
#include <span>
#include <vector>

struct DataSetLayout {
    SClientDataSet* TDtmNmYelvo::*Member;
    const char* Name;
    const char* Provider;
    QStringList Sql;          // the query text, line by line
    QStringList Params;       // declared as 16-bit integers, in this order
    int Tag = 0;
    const char* MainTable = "";
    // Field tables appended in this order (a dataset may share another's rows).
    std::vector<std::span<const FieldDef>> Fields;
    const char* OnCalcFields = nullptr;  // the module's handler, by name; null: unbound
};

const std::vector<DataSetLayout>& DataSetLayouts();

// A dataset event bound by name to the module's handler.
struct DataSetEventBinding {
    const char* DataSet;
    TDataSetNotifyEvent TDataSet::*Event;
    const char* Handler;
};
std::span<const DataSetEventBinding> DataSetEvents();

// Field tables.
std::span<const FieldDef> MasterFields();         // QryNmYelvo, 176 fields
std::span<const FieldDef> DetailFields();         // QryNmFadpa, and the first 16 of QryNmFadpaRpt
std::span<const FieldDef> DetailReportFields();   // the calculated field QryNmFadpaRpt adds
std::span<const FieldDef> ConceptFields();        // QryNmConce
std::span<const FieldDef> PrototypeFields();      // QryNmTprot
std::span<const FieldDef> CostCentreFields();     // QryGnCCost
std::span<const FieldDef> LevelFields();          // QryGnNivel
std::span<const FieldDef> LineReportFields();     // QryNmFadpaA/I/G, and the first 5 of QryNmFadpaP
std::span<const FieldDef> BenefitReportFields();  // the process type QryNmFadpaP adds

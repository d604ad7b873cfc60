// The data module's printed output: its two reports with their templates,
// the report datasets the templates name and the exports their previews offer.
#include "DNmYelvo.h"
#include "report/DataSetReportData.h"
#include "report/JpegExport.h"
#include "report/PdfExport.h"
#include "report/Report.h"
#include "report/ReportDataSet.h"
#include "suite/SClientDataSet.h"

#include <memory>

namespace {

struct ReportLayout {
    TReport* TDtmNmYelvo::*Member;
    const char* Name;
    const char* Template;
};

const ReportLayout kReports[] = {
    {&TDtmNmYelvo::frxRptNmYelvo, "frxRptNmYelvo", ":/reports/RptNmYelvo.xml"},
    {&TDtmNmYelvo::frxRptNmYelvo2, "frxRptNmYelvo2", ":/reports/RptNmYelvo2.xml"},
};

// A report dataset on one of the module's datasets, or on a dataset of
// another root named "Root.Component".
struct ReportDataSetLayout {
    TReportDataSet* TDtmNmYelvo::*Member;
    const char* Name;
    SClientDataSet* TDtmNmYelvo::*DataSet;
    const char* DataSetPath;
    const char* UserName;
    const char* Description = "";
};

const ReportDataSetLayout kReportDataSets[] = {
    {&TDtmNmYelvo::frxDBNmYelvo, "frxDBNmYelvo", &TDtmNmYelvo::QryNmYelvo, nullptr, "QryNmYelvo"},
    // The company dataset is the main form's, bound once that form exists.
    {&TDtmNmYelvo::frxDBGnEmpre, "frxDBGnEmpre", nullptr, "FrmNmYelvo.CdsGnEmpre", "QryGnEmpre"},
    {&TDtmNmYelvo::frxDBNmFadpaP, "frxDBNmFadpaP", &TDtmNmYelvo::QryNmFadpaP, nullptr, "QryNmFadpaP"},
    {&TDtmNmYelvo::frxDBNmFadpaA, "frxDBNmFadpaA", &TDtmNmYelvo::QryNmFadpaA, nullptr, "QryNmFadpaA"},
    {&TDtmNmYelvo::frxDBNmFadpaI, "frxDBNmFadpaI", &TDtmNmYelvo::QryNmFadpaI, nullptr, "QryNmFadpaI"},
    {&TDtmNmYelvo::frxDBNmFadpaG, "frxDBNmFadpaG", &TDtmNmYelvo::QryNmFadpaG, nullptr, "QryNmFadpaG"},
    {&TDtmNmYelvo::frxQryNmFadpaRpt, "frxQryNmFadpaRpt", &TDtmNmYelvo::QryNmFadpaRpt, nullptr, "frxQryNmFadpaRpt",
     "QryNmFadpaRpt"},
};

}  // namespace

void TDtmNmYelvo::createReportComponents()
{
    for (const ReportLayout& l : kReports) {
        auto* report = new TReport(this);
        report->SetName(QString::fromLatin1(l.Name));
        report->LoadFromFile(QString::fromLatin1(l.Template));
        report->PreviewOptions().Zoom = 1.0;
        report->PrintOptions().Printer.clear();  // the system's default printer
        report->OnGetValue = [this](const QString& name, Variant& value) { frxRptNmYelvoGetValue(name, value); };
        report->OnUserFunction = [this](const QString& name, const QList<Variant>& params) {
            return frxRptNmYelvoUserFunction(name, params);
        };
        this->*l.Member = report;
    }
    for (const ReportDataSetLayout& l : kReportDataSets) {
        auto* wrapper = new TReportDataSet(this);
        wrapper->SetName(QString::fromLatin1(l.Name));
        wrapper->SetUserName(QString::fromLatin1(l.UserName));
        wrapper->SetDescription(QString::fromLatin1(l.Description));
        auto data = std::make_unique<DataSetReportData>();
        if (l.DataSet)
            data->SetDataSet(this->*l.DataSet);
        else
            data->SetDataSetName(QString::fromLatin1(l.DataSetPath));
        wrapper->SetData(std::move(data));
        this->*l.Member = wrapper;
    }
    frxPDFExport1 = new TPdfExport(this);
    frxPDFExport1->SetName(QStringLiteral("frxPDFExport1"));
    // The document says which program made it and what it holds, nothing more.
    frxPDFExport1->SetAuthor(QStringLiteral("CNmYelvo"));
    frxPDFExport1->SetCreator(QStringLiteral("CNmYelvo"));
    frxPDFExport1->SetSubject(QStringLiteral("Parámetros de Facturación"));
    frxJPEGExport1 = new TJpegExport(this);
    frxJPEGExport1->SetName(QStringLiteral("frxJPEGExport1"));
}

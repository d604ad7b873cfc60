#pragma once
// Preparation: walks the template's data bands over their data sets and lays
// the bands out on pages.
//
// Each MasterData band walks its data set from First to Eof. Per row: the
// band's OnBeforePrint procedure, the band and its child chain, then each of
// its DetailData bands in template order over its own data set. Group headers
// print when their condition's value changes (and at the first row), with the
// footers of the groups that closed before them; the last row closes every
// group. Footers are laid out with the data set already on the next row (or,
// at the end, on the last). A group header or footer prints only around rows
// of its data band: a data set without rows prints none of them, but the
// child of a footer marked PrintChildIfInvisible prints all the same.
//
// Headings (KeepWithData bands) placed since the last data row move to the
// next page with the row that follows them when that row does not fit. When a
// data band's rows go on on a new page, the headings its section started
// under and its open group headers marked ReprintOnNewPage (with their
// children) print again above them.
//
// Every page starts with the PageHeader and ColumnHeader bands and ends with
// the PageFooter band at the bottom margin; the ReportSummary band follows
// the last row. A band that does not fit in what is left of a page goes to
// the next page, and so does a band with StartNewPage unless the page has no
// data band yet. A band taller than an empty page is placed all the same.
#include "PreparedPages.h"
#include "ReportData.h"

#include <functional>

// What preparation asks of the report it prepares.
struct ReportHost {
    // The rows of a data set by its user name; null when there is none.
    std::function<ReportData*(const QString& userName)> DataSet;
    // The report's variable handler: sets `value` for the names it serves.
    std::function<void(const QString& name, Variant& value)> GetValue;
    // Number of parameters of a registered function; -1 when not registered.
    std::function<int(const QString& name)> FunctionArity;
    std::function<Variant(const QString& name, const QList<Variant>& args)> CallFunction;
    // After each row of the first master band: `done` of `total` rows (0: not
    // known); false stops the preparation, which then raises EReportCancelled.
    std::function<bool(int done, int total)> Progress;
};

// Appends the pages of one preparation to `out`. Page numbers continue after
// the pages already there; TOTALPAGES# reads `totalPages`.
void PrepareReportPages(const ReportTemplate& report, const ReportHost& host, PreparedReport& out, int totalPages);

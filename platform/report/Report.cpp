/*
 * Ties a template, the host's handlers and the owner's components together into pages and their
 * output. PrepareReport wraps the handlers in a ReportHost, lets PrepareReportPages build the
 * pages on a copy, and stores them through setPrepared, as loading a file does. Showing, saving
 * and printing then work from those stored pages. Printing draws with RenderPage and gives each
 * page its own sheet layout.
 */
#include "Report.h"
#include "PageRenderer.h"
#include "PreparedReportFile.h"
#include "ReportDataSet.h"
#include "ReportEngine.h"
#include "ReportError.h"
#include "ReportExport.h"
#include "ReportMessages.h"
#include "ReportPreview.h"
#include "ReportProgress.h"
#include "TemplateLoader.h"
#include "rtl/Text.h"

#include <QHash>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

TReport::TReport(TComponent* owner) : TComponent(owner) {}

TReport::~TReport() = default;

void TReport::LoadFromFile(const QString& fileName) { template_ = LoadTemplateFile(fileName); }

void TReport::LoadFromXml(const QString& xml) { template_ = LoadTemplateXml(xml); }

void TReport::AddFunction(const QString& declaration, const QString& category, const QString& description)
{
    ScriptFunction f;
    try {
        f = ScriptFunction::Parse(declaration);
    } catch (const EReportSyntaxError& e) {
        throw EReportError(ReportMessages::FunctionDeclarationInvalid(declaration, e.Message()));
    }
    // Tested before the append, so a declaration that fails leaves the list of functions as it
    // was.
    if (findFunction(f.Name)) throw EReportError(ReportMessages::FunctionRegistered(f.Name));
    f.Category = category;
    f.Description = description;
    functions_.append(f);
}

// Null when not registered. The pointer goes into functions_ and must not be kept past the next
// AddFunction.
const ScriptFunction* TReport::findFunction(const QString& name) const
{
    for (const ScriptFunction& f : functions_)
        if (SameText(f.Name, name)) return &f;
    return nullptr;
}

TReportDataSet* TReport::FindDataSet(const QString& userName) const
{
    if (!Owner()) return nullptr;
    for (int i = 0; i < Owner()->ComponentCount(); ++i)
        if (auto* ds = dynamic_cast<TReportDataSet*>(Owner()->Components(i)); ds && SameText(ds->UserName(), userName)) return ds;
    return nullptr;
}

QList<TReportExport*> TReport::Exports() const
{
    QList<TReportExport*> found;
    if (!Owner()) return found;
    for (int i = 0; i < Owner()->ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TReportExport*>(Owner()->Components(i))) found.append(e);
    return found;
}

bool TReport::PrepareReport(bool clearLast, ReportProgress* progress)
{
    ReportHost host;
    // Every field reference asks for its dataset: each name is looked up among
    // the owner's components once per preparation.
    host.DataSet = [this, found = std::make_shared<QHash<QString, ReportData*>>()](const QString& name) -> ReportData* {
        // A name without rows is remembered as null too, so asking again does not search again.
        // The hash sits behind a shared pointer so that copies of the std::function use the same
        // one.
        if (const auto it = found->constFind(name); it != found->cend()) return *it;
        TReportDataSet* ds = FindDataSet(name);
        return *found->insert(name, ds ? ds->Data() : nullptr);
    };
    host.GetValue = [this](const QString& name, Variant& value) {
        if (OnGetValue) OnGetValue(name, value);
    };
    host.FunctionArity = [this](const QString& name) {
        const ScriptFunction* f = findFunction(name);
        return f ? int(f->Params.size()) : -1;
    };
    host.CallFunction = [this](const QString& name, const QList<Variant>& args) {
        // The engine asks FunctionArity before a call and stops at -1, so findFunction has a
        // result here. The registered spelling is passed on, not the template's.
        return OnUserFunction ? OnUserFunction(findFunction(name)->Name, args) : Variant();
    };

    if (progress) host.Progress = [progress](int done, int total) { return progress->Step(done, total); };

    // Only one report is held at a time: the old pages go before the new ones
    // are built. Appended pages join the old ones only once all are prepared.
    if (clearLast && !prepared_.IsEmpty()) setPrepared(PreparedReport());
    // The copy shares its data with prepared_ until pages are added. With 3 pages kept, the first
    // new page is number 4.
    PreparedReport result = prepared_;
    try {
        int totalPages = 0;
        if (template_.ReadsTotalPages) {
            // A first pass to count the pages.
            PreparedReport counting = prepared_;
            // Starts from the same kept pages, so its count includes them: 3 kept and 5 new give
            // 8. The data sets are walked and the handlers called again in the second pass.
            PrepareReportPages(template_, host, counting, 0);
            totalPages = counting.PageCount();
        }
        PrepareReportPages(template_, host, result, totalPages);
    } catch (const EReportCancelled&) {
        // Only a cancel ends here; other exceptions go on to the caller. Either way the unfinished
        // copy is dropped.
        return false;
    }
    setPrepared(std::move(result));
    return true;
}

void TReport::setPrepared(PreparedReport pages)
{
    prepared_ = std::move(pages);
    ++pagesVersion_;
}

void TReport::SavePreparedReport(const QString& fileName) const
{
    if (prepared_.IsEmpty()) throw EReportError(ReportMessages::NothingToSave());
    ::SavePreparedReport(prepared_, fileName);
}

void TReport::LoadPreparedReport(const QString& fileName) { setPrepared(::LoadPreparedReport(fileName)); }

void TReport::ShowReport(bool clearLast)
{
    bool prepared = false;
    {
        // The progress window goes before the preview shows.
        const std::unique_ptr<ReportProgress> progress = ProgressWindow(ReportMessages::Preparing());
        prepared = PrepareReport(clearLast, progress.get());
    }
    if (prepared) ShowPreparedReport();
}

void TReport::ShowPreparedReport()
{
    TReportPreview preview(*this);
    preview.ShowModal();
}

bool TReport::Print()
{
    // A preparation that completes has made at least one page, so the dialog's range below starts
    // from a real page. No progress is passed, so it shows none.
    if (prepared_.IsEmpty()) PrepareReport(true);
    if (QPrinterInfo::availablePrinters().isEmpty()) throw EReportError(ReportMessages::NoPrinter());
    QPrinter printer(QPrinter::HighResolution);
    if (!print_.Printer.isEmpty()) {
        if (QPrinterInfo::printerInfo(print_.Printer).isNull())
            throw EReportError(ReportMessages::PrinterNotFound(print_.Printer));
        printer.setPrinterName(print_.Printer);
    }
    if (print_.ShowDialog) {
        // The dialog writes the chosen printer and page range into `printer`, where the other
        // Print reads them.
        QPrintDialog dialog(&printer);
        dialog.setMinMax(1, prepared_.PageCount());
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    Print(printer);
    return true;
}

void TReport::Print(QPrinter& printer) const
{
    if (prepared_.IsEmpty()) throw EReportError(ReportMessages::NothingToPrint());
    // QPrinter counts pages from 1 and has 0 for no range. From 2 to 9 on a report of 5 pages
    // gives first 1 and last 4.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), prepared_.PageCount()) - 1 : prepared_.PageCount() - 1;
    // Puts the painter's origin at the paper's corner, which RenderPage counts from, rather than
    // at the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(PaperLayout(prepared_.Pages[first]));
    QPainter painter;
    if (!painter.begin(&printer)) throw EReportError(ReportMessages::CannotPrint(printer.printerName()));
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            printer.setPageLayout(PaperLayout(prepared_.Pages[i]));
            printer.newPage();
        }
        RenderPage(painter, prepared_.Pages[i], printer.resolution());
    }
    painter.end();
}

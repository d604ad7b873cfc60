// The second billing report over generated clients with 14 lines each, as
// the screen prints it: prepared by the module's data module (every client's
// lines re-queried, every name looked up) and exported to PDF, against the
// plain work in the same run:
//   report_prepare_pdf_1000_DB: preparation and PDF export / the very requests
//     the preparation sent, recorded by a counting server and replayed as
//     prepared statements, plus painting the prepared objects straight with
//     QPainter into a QPdfWriter.
//   report_pdf_export_N: the PDF export / the straight painting (SQLite).
//   report_prepare_ms_per_client_N: preparation alone, per client (SQLite).
//   report_peak_kib_per_page_1000: the process's peak memory growth over
//     preparing and exporting 1,000 clients, per page (SQLite).
//   report_second_prepare_peak_1000: the peak of a second preparation, the
//     first one's pages held when it starts, / the peak of the first (SQLite).
// Peaks are the kernel's high-water mark of resident memory, reset to what is
// resident (after the allocator gave back its free memory) before each
// measured step, so an earlier step's peak hides nothing.
#include "Compare.h"
#include "MasterScreen.h"
#include "report/PdfExport.h"
#include "report/Report.h"
#include "report/TextLayout.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <fstream>
#include <malloc.h>

namespace {

using bench::Backend;

// KiB of the process's peak resident memory since the last resetPeak().
double peakKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    qFatal("no VmHWM in /proc/self/status");
}

void resetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The prepared objects painted with nothing of the report's renderer between.
void paintStraight(const PreparedReport& report)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF());
    QPainter p(&writer);
    const double scale = writer.resolution() / 25.4;
    for (int i = 0; i < report.PageCount(); ++i) {
        if (i > 0) writer.newPage();
        for (const PlacedObject& o : report.Pages[i].Objects) {
            std::visit(
                [&](const auto& x) {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, PlacedText>) {
                        QFont f(x.Font.Name);
                        f.setPointSizeF(x.Font.Size);
                        f.setBold(x.Font.Bold);
                        p.setFont(f);
                        double y = x.Rect.top() * scale;
                        for (const QString& line : x.Lines) {
                            p.drawText(QPointF(x.Rect.left() * scale, y + p.fontMetrics().ascent()), line);
                            y += p.fontMetrics().height();
                        }
                    } else if constexpr (std::is_same_v<T, PlacedBox>) {
                        const QRectF r(x.Rect.topLeft() * scale, x.Rect.size() * scale);
                        if (x.Fill.isValid()) p.fillRect(r, x.Fill);
                        if (x.Frame.Any()) p.drawRect(r);
                    } else if constexpr (std::is_same_v<T, PlacedLine>) {
                        p.drawLine(x.From * scale, x.To * scale);
                    } else {
                        p.drawImage(QRectF(x.Rect.topLeft() * scale, x.Rect.size() * scale), x.Image);
                    }
                },
                o);
        }
    }
    p.end();
    benchmark::DoNotOptimize(out.data().size());
}

void BM_Report(benchmark::State& state, Backend backend, int clients)
{
    const bench::BenchDatabase data(backend, clients, clients);
    bench::Screen s(data.params());
    s.grid.reset();  // the report needs no browse grid
    // The company as the base form keeps it, with what the page header prints.
    auto* company = static_cast<TMemDataSet*>(s.form->FindComponent(QStringLiteral("CdsGnEmpre")));
    company->Close();
    company->LoadData({{"COD_EMPR", FieldType::Int16, 0}, {"NOM_EMPR", FieldType::Text, 100}, {"NIT_EMPR", FieldType::Text, 20},
                       {"BMP_REPO", FieldType::Blob, 0}},
                      {{1, QStringLiteral("EMPRESA UNO"), QStringLiteral("900.123.456-1"), Variant()}});
    company->Open();
    TDataSet* master = DtmNmYelvo->QryNmYelvo;
    master->SetFilter(QStringLiteral("COD_CLIE >= 1000"));
    master->SetFiltered(true);
    s.open();
    TReport* report = DtmNmYelvo->frxRptNmYelvo2;
    TPdfExport* pdf = DtmNmYelvo->frxPDFExport1;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reporte.pdf"));
    const std::string n = std::to_string(clients);
    const bool sqlite = backend == Backend::SQLite;
    for (auto _ : state) {
        // The counting server's log grows as a preparation runs: it is emptied
        // after each, so what a peak holds besides the report is the same for both.
        resetPeak();
        const double before = peakKib();
        const auto start = bench::Clock::now();
        report->PrepareReport();
        const double prepare = std::chrono::duration<double>(bench::Clock::now() - start).count();
        const double firstPeak = peakKib();
        s.log->Clear();
        if (report->PreparedPages().PageCount() < clients) state.SkipWithError("each client starts a page");
        state.counters["pages"] = report->PreparedPages().PageCount();
        pdf->Export(report->PreparedPages(), file);
        if (sqlite && clients >= 1000) {
            const double pages = report->PreparedPages().PageCount();
            bench::report("report_peak_kib_per_page_" + n, (peakKib() - before) / pages, 100);
            // A second preparation in the same process, the first one's pages still held.
            resetPeak();
            report->PrepareReport();
            bench::report("report_second_prepare_peak_" + n, peakKib() / firstPeak, 1.1);
            s.log->Clear();
        }
        if (sqlite) {
            bench::report("report_prepare_ms_per_client_" + n, 1000 * prepare / clients, 50);
            bench::ratio(state, "report_pdf_export_" + n, 2, [&] { pdf->Export(report->PreparedPages(), file); },
                         [&] { paintStraight(report->PreparedPages()); }, clients > 100 ? 3 : 5, std::chrono::milliseconds(0));
        }
        if (clients < 1000) continue;
        report->PrepareReport();
        const QVector<RecordedRequest> requests = std::exchange(s.log->Requests, {});
        state.counters["requests"] = double(requests.size());
        bench::ratio(
            state, "report_prepare_pdf_" + n + "_" + bench::BackendName(backend), 1.5,
            [&] {
                report->PrepareReport();
                pdf->Export(report->PreparedPages(), file);
                s.log->Clear();
            },
            [&] {
                for (const RecordedRequest& r : requests) s.plain->run(r);
                paintStraight(report->PreparedPages());
            },
            5, std::chrono::milliseconds(0));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (Backend backend : bench::Backends())
        for (int clients : {20, 1000}) {
            if (clients < 1000 && backend != Backend::SQLite) continue;
            const std::string name = "BM_Report_" + std::to_string(clients) + "_" + bench::BackendName(backend);
            benchmark::RegisterBenchmark(name.c_str(), BM_Report, backend, clients)->Iterations(1)->Unit(benchmark::kMillisecond);
        }
    return bench::RunAll(argc, argv);
}

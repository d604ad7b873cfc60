// The second billing report over generated clients with 14 lines each, as
// the screen prints it: prepared by the module's data module (every client's
// lines re-queried, every name looked up) and exported to PDF, against
// painting the same prepared objects straight with QPainter into a
// QPdfWriter in the same run:
//   report_pdf_export_N: the PDF export / the straight painting.
//   report_prepare_ms_per_client_N: preparation alone, per client.
//   report_peak_kib_per_page_1000: the process's peak memory growth over
//     preparing and exporting 1,000 clients, per page.
//   report_second_prepare_peak_1000: the peak after a second preparation /
//     the peak before it.
#include "Compare.h"
#include "MasterScreen.h"
#include "report/PdfExport.h"
#include "report/Report.h"
#include "report/TextLayout.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <sys/resource.h>

namespace {

using bench::Backend;

double peakKib()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss);  // KiB on Linux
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

void BM_Report(benchmark::State& state, int clients)
{
    const double before = peakKib();
    const bench::BenchDatabase data(Backend::SQLite, clients, clients);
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
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        report->PrepareReport();
        const double prepare = std::chrono::duration<double>(bench::Clock::now() - start).count();
        if (report->PreparedPages().PageCount() < clients) state.SkipWithError("each client starts a page");
        state.counters["pages"] = report->PreparedPages().PageCount();
        bench::report("report_prepare_ms_per_client_" + n, 1000 * prepare / clients, 50);
        bench::ratio(state, "report_pdf_export_" + n, 2, [&] { pdf->Export(report->PreparedPages(), file); },
                     [&] { paintStraight(report->PreparedPages()); }, clients > 100 ? 3 : 5, std::chrono::milliseconds(0));
    }
    if (clients >= 1000) {
        bench::report("report_peak_kib_per_page_" + n, (peakKib() - before) / report->PreparedPages().PageCount(), 100);
        // A second preparation in the same process, while the first one's pages are shown.
        const double first = peakKib();
        report->PrepareReport();
        bench::report("report_second_prepare_peak_" + n, peakKib() / first, 1.1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int clients : {20, 1000})
        benchmark::RegisterBenchmark(("BM_Report_" + std::to_string(clients)).c_str(), BM_Report, clients)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return bench::RunAll(argc, argv);
}

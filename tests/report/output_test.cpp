// The prepared billing pages as real output: PDF checked with the poppler
// tools, JPEG read back, printing through a PDF printer.
#include "common/RunTool.h"
#include "BillingFixture.h"
#include "report/JpegExport.h"
#include "report/PdfExport.h"
#include "report/ReportError.h"
#include "report/ReportProgress.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Takes the same prepared pages through the PDF export, the JPEG export and the printer, then
// reads the resulting files back with the poppler tools or QImage. checkPage is the measure they
// share: it samples pixels at positions given in millimetres, so one set of coordinates serves 96,
// 100 and 150 dpi. The colour tests are loose thresholds, which leaves room for smoothing and JPEG
// compression. StopAt plays a user who cancels, to show that a stopped export changes no file and
// a stopped preparation leaves no pages.
bool isDark(QRgb c) { return qGray(c) < 100; }
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

class BillingOutput : public BillingPages {
protected:

    // Checks a page drawn at `dpi`: the logo, the rules and the page's ink where the template puts it.
    static void checkPage(const QImage& page, double dpi)
    {
        // Rounds to the nearest pixel: 22.5 mm at 150 dpi is 132.87, so pixel 133.
        auto px = [dpi](double mm) { return int(mm / 25.4 * dpi + 0.5); };
        // An ASSERT here leaves checkPage only, not the test that called it; it keeps the pixel
        // reads below off a null image.
        ASSERT_FALSE(page.isNull());
        // Logo: a 2:1 picture centred in 40 x 25 mm at (10, 10): red in the middle, white above it.
        EXPECT_TRUE(isRed(page.pixel(px(30), px(22.5))));
        // Scaled to 40 x 20 mm, the picture leaves 2.5 mm free above and below in its 25 mm box.
        // It starts at 12.5 mm, so 11 mm is still paper.
        EXPECT_FALSE(isRed(page.pixel(px(30), px(11))));
        // Rules 2 px thick across the band at 36 and 42 mm; paper between them.
        for (double x : {12.0, 100.0, 200.0}) {
            EXPECT_TRUE(isDark(page.pixel(px(x), px(36) + 0))) << x;
            EXPECT_TRUE(isDark(page.pixel(px(x), px(42) + 0))) << x;
            EXPECT_FALSE(isDark(page.pixel(px(x), px(39)))) << x;
        }
        // Nothing outside the margins.
        for (int y = 0; y < page.height(); y += 3)
            for (int x = 0; x < px(9); ++x) ASSERT_GT(qGray(page.pixel(x, y)), 245) << x << "," << y;
    }
};

TEST_F(BillingOutput, PdfHasEveryPageAndItsTextsWithEmbeddedFonts)
{
    TPdfExport pdf;
    pdf.SetAuthor("Autor de prueba");
    pdf.SetSubject("Tema de prueba");
    const QString file = dir.filePath("reporte.pdf");
    // Export returns the files it wrote: a single name here whatever the page count, one per page
    // for JPEG, and an empty list when it was stopped.
    EXPECT_EQ(pdf.Export(Pages(), file), QStringList({file}));

    const QString info = RunTool("pdfinfo", {file});
    // The newline in the pattern keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("612 x 792 pts (letter)")) << info.toStdString();
    // With -meta pdfinfo prints the XMP metadata stream instead of its usual summary, so author
    // and subject must have been written there.
    const QString meta = RunTool("pdfinfo", {"-meta", file});
    EXPECT_TRUE(meta.contains("Autor de prueba")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("Tema de prueba")) << meta.toStdString();

    const QString fonts = RunTool("pdffonts", {file});
    EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
    // Each font is embedded: the first yes/no column.
    for (const QString& row : fonts.split(u'\n').mid(2, -1)) {
        // pdffonts prints two heading lines, dropped by mid(2); the final newline leaves one empty
        // row to skip.
        if (row.trimmed().isEmpty()) continue;
        // The embedded column follows the encoding, so the first word after Identity-H has to be
        // yes.
        EXPECT_TRUE(row.contains(QRegularExpression("Identity-H\\s+yes\\b"))) << row.toStdString();
    }

    // The trailing "-" sends the text to standard output, where RunTool picks it up; -f and -l
    // keep it to one page.
    const QString page1 = RunTool("pdftotext", {"-layout", "-f", "1", "-l", "1", file, "-"});
    for (const char* text : {"Código Cliente:", "Proceso de Cierre", "Tipo Paràmetro: Administracióm", "11 ADMIN CIERRE", "Porcentaje",
                             "Página: 1", "NOMINA - Parámetros de Facturación", "Programa: ZPrueba", "Observaciones"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(text))) << text << "\n" << page1.toStdString();
    const QString page3 = RunTool("pdftotext", {"-layout", "-f", "3", "-l", "3", file, "-"});
    EXPECT_TRUE(page3.contains(QRegularExpression("Número de Registros de Detalle:\\s+3"))) << page3.toStdString();
    EXPECT_TRUE(page3.contains("1,234.50"));

    // Drawn by poppler, the page has its ink where the template says.
    RunTool("pdftoppm", {"-r", "150", "-f", "1", "-l", "1", "-png", file, dir.filePath("page")});
    // pdftoppm adds the page number to the prefix, with one digit for a three-page file. The dpi
    // must equal the -r value above or the samples miss their marks.
    checkPage(QImage(dir.filePath("page-1.png")), 150);
}

TEST_F(BillingOutput, JpegGivesOneImagePerPage)
{
    TJpegExport jpeg;
    const QStringList files = jpeg.Export(Pages(), dir.filePath("reporte.jpg"));
    // With several pages the number goes between the base name and the extension, counting from 1.
    EXPECT_EQ(files, QStringList({dir.filePath("reporte_1.jpg"), dir.filePath("reporte_2.jpg"), dir.filePath("reporte_3.jpg")}));
    for (const QString& f : files) {
        QImage image(f);
        ASSERT_FALSE(image.isNull()) << f.toStdString();
        EXPECT_EQ(image.size(), QSize(816, 1056));  // Letter at 96 dpi
    }
    checkPage(QImage(files.first()), 96);

    // One page: the file name as given.
    clientes->SetRows({{2, QStringLiteral("N"), QStringLiteral("obs")}});
    // Pages() holds the result of the last preparation, so the single row set above counts only
    // after preparing again.
    Report().PrepareReport();
    jpeg.SetResolution(150);
    EXPECT_EQ(jpeg.Export(Pages(), dir.filePath("uno.jpg")), QStringList({dir.filePath("uno.jpg")}));
    // 8.5 x 11 inches at 150 dpi: 1275 x 1650.
    EXPECT_EQ(QImage(dir.filePath("uno.jpg")).size(), QSize(1275, 1650));
}

TEST_F(BillingOutput, PrintingGoesThroughTheSameRenderer)
{
    QPrinter printer(QPrinter::HighResolution);
    // Writing to a PDF file lets the print path run without a real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath("impreso.pdf");
    printer.setOutputFileName(file);
    Report().Print(printer);
    EXPECT_TRUE(RunTool("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+3\\n")));
    EXPECT_TRUE(RunTool("pdftotext", {"-f", "2", "-l", "2", file, "-"}).contains("Página: 2"));
    RunTool("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", file, dir.filePath("printed")});
    // The positions are in millimetres, so they must hold although the printer has a resolution of
    // its own.
    checkPage(QImage(dir.filePath("printed-1.png")), 100);
}

TEST_F(BillingOutput, ExportsRefuseWhatTheyCannotWrite)
{
    TPdfExport pdf;
    TJpegExport jpeg;
    EXPECT_THROW(pdf.Export(Pages(), "/nonexistent/dir/r.pdf"), EReportError);
    EXPECT_THROW(jpeg.Export(Pages(), "/nonexistent/dir/r.jpg"), EReportError);
    // A report without pages is refused even though the path can be written.
    EXPECT_THROW(pdf.Export(PreparedReport(), dir.filePath("vacio.pdf")), EReportError);
    // Without a dialog an export needs its file name.
    pdf.SetShowDialog(false);
    EXPECT_THROW(pdf.Execute(Pages()), EReportError);
    pdf.SetFileName(dir.filePath("x.pdf"));
    // Execute takes the name stored by SetFileName, where Export gets it as an argument.
    EXPECT_TRUE(pdf.Execute(Pages()));
    EXPECT_TRUE(QFile::exists(dir.filePath("x.pdf")));
}

// Stops the work when it reaches step `at`; records what it was told.
struct StopAt : ReportProgress {
    explicit StopAt(int at) : at(at) {}
    bool Step(int done, int total) override
    {
        // Recorded before the answer is given, so the call that stops the work is in the list too.
        // With `at` 2, steps 0 and 1 return true and step 2 returns false.
        seen.append({done, total});
        return done < at;
    }
    int at;
    QList<std::pair<int, int>> seen;
};

QByteArray contents(const QString& file)
{
    QFile f(file);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST_F(BillingOutput, AnExportStoppedHalfWayLeavesEveryFileAsItWas)
{
    const QString pdfFile = dir.filePath("reporte.pdf"), jpegFile = dir.filePath("reporte.jpg");
    // Only the PDF and the first JPEG exist beforehand, so a stray reporte_2.jpg would show up in
    // the directory listing.
    for (const QString& f : {pdfFile, dir.filePath("reporte_1.jpg")}) {
        QFile old(f);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antes");
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    TPdfExport pdf;
    TJpegExport jpeg;
    // The element type is spelled out because the two pointers have different types and none could
    // be deduced from them.
    for (TReportExport* e : std::initializer_list<TReportExport*>{&pdf, &jpeg}) {
        // A fresh StopAt for each exporter, so the steps seen start from an empty list.
        StopAt stop(2);
        // Stopping is not an error: the export returns no files and throws nothing.
        EXPECT_TRUE(e->Export(Pages(), e == &pdf ? pdfFile : jpegFile, &stop).isEmpty()) << e->Caption().toStdString();
        EXPECT_EQ(stop.seen, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    EXPECT_EQ(contents(pdfFile), "antes");
    EXPECT_EQ(contents(dir.filePath("reporte_1.jpg")), "antes");

    // Let through, the files are replaced whole.
    StopAt never(100);
    // The limit of 100 lies far above the three pages, so this StopAt lets the whole work through.
    EXPECT_EQ(pdf.Export(Pages(), pdfFile, &never), QStringList{pdfFile});
    EXPECT_TRUE(RunTool("pdfinfo", {pdfFile}).contains(QRegularExpression("Pages:\\s+3\\n")));
    EXPECT_EQ(jpeg.Export(Pages(), jpegFile, &never).size(), 3);
    EXPECT_FALSE(QImage(dir.filePath("reporte_1.jpg")).isNull());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.part"}).isEmpty());
}

TEST_F(BillingOutput, APreparationStoppedLeavesNoPagesAndTheNextOneAllOfThem)
{
    // There must be pages first, or finding none after the stop would prove nothing.
    ASSERT_GT(Pages().PageCount(), 0);
    StopAt stop(1);
    EXPECT_FALSE(Report().PrepareReport(true, &stop));
    EXPECT_EQ(stop.seen, (QList<std::pair<int, int>>{{1, 3}}));  // after each client, of all of them
    EXPECT_TRUE(Pages().IsEmpty());
    StopAt never(100);
    EXPECT_TRUE(Report().PrepareReport(true, &never));
    EXPECT_EQ(never.seen.size(), 3);
    EXPECT_EQ(Pages().PageCount(), 3);
}

}  // namespace

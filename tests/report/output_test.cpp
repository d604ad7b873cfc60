// The prepared billing pages as real output: PDF checked with the poppler
// tools, JPEG read back, printing through a PDF printer.
#include "BillingFixture.h"
#include "report/JpegExport.h"
#include "report/PdfExport.h"
#include "report/ReportError.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool isDark(QRgb c) { return qGray(c) < 100; }
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

class BillingOutput : public BillingReport {
protected:
    void SetUp() override
    {
        BillingReport::SetUp();
        empresa->SetRows({{QStringLiteral("EMPRESA DE PRUEBA"), 900123, PngBlob(200, 100, Qt::red)}});
        Report().PrepareReport();
        ASSERT_TRUE(dir.isValid());
    }

    // Checks a page drawn at `dpi`: the logo, the rules and the page's ink where the template puts it.
    static void checkPage(const QImage& page, double dpi)
    {
        auto px = [dpi](double mm) { return int(mm / 25.4 * dpi + 0.5); };
        ASSERT_FALSE(page.isNull());
        // Logo: a 2:1 picture centred in 40 x 25 mm at (10, 10): red in the middle, white above it.
        EXPECT_TRUE(isRed(page.pixel(px(30), px(22.5))));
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

    QTemporaryDir dir;
};

TEST_F(BillingOutput, PdfHasEveryPageAndItsTextsWithEmbeddedFonts)
{
    TPdfExport pdf;
    pdf.SetAuthor("Autor de prueba");
    pdf.SetSubject("Tema de prueba");
    const QString file = dir.filePath("reporte.pdf");
    EXPECT_EQ(pdf.Export(Pages(), file), QStringList({file}));

    const QString info = run("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("612 x 792 pts (letter)")) << info.toStdString();
    const QString meta = run("pdfinfo", {"-meta", file});
    EXPECT_TRUE(meta.contains("Autor de prueba")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("Tema de prueba")) << meta.toStdString();

    const QString fonts = run("pdffonts", {file});
    EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
    // Each font is embedded: the first yes/no column.
    for (const QString& row : fonts.split(u'\n').mid(2, -1)) {
        if (row.trimmed().isEmpty()) continue;
        EXPECT_TRUE(row.contains(QRegularExpression("Identity-H\\s+yes\\b"))) << row.toStdString();
    }

    const QString page1 = run("pdftotext", {"-layout", "-f", "1", "-l", "1", file, "-"});
    for (const char* text : {"Código Cliente:", "Proceso de Cierre", "Tipo Paràmetro: Administracióm", "11 ADMIN CIERRE", "Porcentaje",
                             "Página: 1", "NOMINA - Parámetros de Facturación", "Programa: ZPrueba", "Observaciones"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(text))) << text << "\n" << page1.toStdString();
    const QString page3 = run("pdftotext", {"-layout", "-f", "3", "-l", "3", file, "-"});
    EXPECT_TRUE(page3.contains(QRegularExpression("Número de Registros de Detalle:\\s+3"))) << page3.toStdString();
    EXPECT_TRUE(page3.contains("1,234.50"));

    // Drawn by poppler, the page has its ink where the template says.
    run("pdftoppm", {"-r", "150", "-f", "1", "-l", "1", "-png", file, dir.filePath("page")});
    checkPage(QImage(dir.filePath("page-1.png")), 150);
}

TEST_F(BillingOutput, JpegGivesOneImagePerPage)
{
    TJpegExport jpeg;
    const QStringList files = jpeg.Export(Pages(), dir.filePath("reporte.jpg"));
    EXPECT_EQ(files, QStringList({dir.filePath("reporte_1.jpg"), dir.filePath("reporte_2.jpg"), dir.filePath("reporte_3.jpg")}));
    for (const QString& f : files) {
        QImage image(f);
        ASSERT_FALSE(image.isNull()) << f.toStdString();
        EXPECT_EQ(image.size(), QSize(816, 1056));  // Letter at 96 dpi
    }
    checkPage(QImage(files.first()), 96);

    // One page: the file name as given.
    clientes->SetRows({{2, QStringLiteral("N"), QStringLiteral("obs")}});
    Report().PrepareReport();
    jpeg.SetResolution(150);
    EXPECT_EQ(jpeg.Export(Pages(), dir.filePath("uno.jpg")), QStringList({dir.filePath("uno.jpg")}));
    EXPECT_EQ(QImage(dir.filePath("uno.jpg")).size(), QSize(1275, 1650));
}

TEST_F(BillingOutput, PrintingGoesThroughTheSameRenderer)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath("impreso.pdf");
    printer.setOutputFileName(file);
    Report().Print(printer);
    EXPECT_TRUE(run("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+3\\n")));
    EXPECT_TRUE(run("pdftotext", {"-f", "2", "-l", "2", file, "-"}).contains("Página: 2"));
    run("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", file, dir.filePath("printed")});
    checkPage(QImage(dir.filePath("printed-1.png")), 100);
}

TEST_F(BillingOutput, ExportsRefuseWhatTheyCannotWrite)
{
    TPdfExport pdf;
    TJpegExport jpeg;
    EXPECT_THROW(pdf.Export(Pages(), "/nonexistent/dir/r.pdf"), EReportError);
    EXPECT_THROW(jpeg.Export(Pages(), "/nonexistent/dir/r.jpg"), EReportError);
    EXPECT_THROW(pdf.Export(PreparedReport(), dir.filePath("vacio.pdf")), EReportError);
    // Without a dialog an export needs its file name.
    pdf.SetShowDialog(false);
    EXPECT_THROW(pdf.Execute(Pages()), EReportError);
    pdf.SetFileName(dir.filePath("x.pdf"));
    EXPECT_TRUE(pdf.Execute(Pages()));
    EXPECT_TRUE(QFile::exists(dir.filePath("x.pdf")));
}

}  // namespace

// Page 1 of each template as real output: a PDF read back with the poppler
// tools and drawn by them to PNG. Both files stay in OV_TEMPLATES_OUTPUT for
// a look at the printed page.
#include "common/RunTool.h"
#include "TemplateFixture.h"
#include "report/PdfExport.h"

#include <QDir>
#include <QRegularExpression>

namespace {

struct Output {
    QString file;
    QString stem;
    std::vector<const char*> texts;  // on page 1, in pdftotext's reading
};
void PrintTo(const Output& o, std::ostream* os) { *os << o.stem.toStdString(); }

class FirstPage : public TemplateFixture, public ::testing::WithParamInterface<Output> {};

TEST_P(FirstPage, RendersAsALetterPageWithItsTexts)
{
    Load(GetParam().file).PrepareReport();
    ASSERT_GE(PageCount(), 1);
    PreparedReport first;
    first.Pages.append(Page(0));

    const QDir dir(QStringLiteral(OV_TEMPLATES_OUTPUT));
    ASSERT_TRUE(dir.mkpath("."));
    const QString pdf = dir.filePath(GetParam().stem + ".pdf");
    TPdfExport().Export(first, pdf);

    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("612 x 792 pts (letter)")) << info.toStdString();
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* t : GetParam().texts) EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();

    RunTool("pdftoppm", {"-r", "110", "-singlefile", "-png", pdf, dir.filePath(GetParam().stem)});
    const QImage png(dir.filePath(GetParam().stem + ".png"));
    ASSERT_FALSE(png.isNull());
    // The logo, a blue 8:5 picture centred in 40 x 25 mm at the top-left margin.
    auto px = [](double mm) { return int(mm / 25.4 * 110 + 0.5); };
    const QRgb logo = png.pixel(px(30), px(22.5));
    EXPECT_LT(qRed(logo), 80);
    EXPECT_GT(qBlue(logo), 120);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, FirstPage,
    ::testing::Values(Output{kFirstTemplate,
                             "RptNmYelvo-page1",
                             {"NOMINA - Parámetros de Facturación", "Código Cliente:", "Detalle Facturación", "Concepto", "Por Mil",
                              "Gastos Financieros", "Zorvan: ZNmYelvo", "Zorvan by Selvane", "Vantorel"}},
                      Output{kSecondTemplate,
                             "RptNmYelvo2-page1",
                             {"NOMINA - Parámetros de Facturación", "Proceso de Cierre", "Tipo Paràmetro: Administracióm",
                              "5 PROVISION PRIMA", "10.00", "Observaciones", "Concepto", "Usuario: ADMIN"}}),
    [](const ::testing::TestParamInfo<Output>& info) { return info.param.stem.section(u'-', 0, 0).toStdString(); });

}  // namespace

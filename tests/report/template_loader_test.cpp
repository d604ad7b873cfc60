// Reading templates: the model and band structure, and every kind of bad input.
#include "BillingTemplate.h"
#include "report/ReportError.h"
#include "report/TemplateLoader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads one complete template and checks the resulting model, then puts a table of faulty
// templates through the same loader and checks what each error says. The model keeps its bands in
// one flat list, and the page, sections, groups and child links refer to them by index, so the
// first test mostly follows indexes back to names. The faulty ones are short bodies that wrap()
// completes into a template, and each expects an EReportError containing a given text.
TEST(TemplateLoader, ReadsPageVariablesScriptAndBandStructure)
{
    const ReportTemplate t = LoadTemplateXml(BillingTemplate());
    EXPECT_EQ(t.Name, "Parametros");
    EXPECT_EQ(t.DataSets, QStringList({"Empresa", "Clientes", "Lineas"}));
    // Has to stop the test on a wrong count, since the elements are indexed right after.
    ASSERT_EQ(t.Variables.size(), 2);
    EXPECT_EQ(t.Variables[0].Name, "gStCodUsua");
    // The leading blank is part of the value and must survive the loading.
    EXPECT_EQ(t.Variables[0].Category, " Globales");
    EXPECT_TRUE(t.Script.HasProcedure("MasterData1OnBeforePrint"));
    EXPECT_EQ(t.Page.SheetWidth(), 215.9);
    // 215.9 less 20 mm of side margins; the subtraction is in floating point, hence the tolerance.
    EXPECT_NEAR(t.Page.BandWidth(), 195.9, 1e-9);

    // Turns a band index into its name. The cast is there because the model stores indexes as int.
    auto band = [&](int i) { return t.Bands[size_t(i)].Name; };
    EXPECT_EQ(band(t.PageHeader), "PageHeader1");
    EXPECT_EQ(band(t.ColumnHeader), "ColumnHeader1");
    EXPECT_EQ(band(t.ReportSummary), "ReportSummary1");
    EXPECT_EQ(band(t.PageFooter), "PageFooter1");

    // The single section belongs to the master band; its detail is nested inside it, not listed
    // beside it.
    ASSERT_EQ(t.Sections.size(), 1);
    const DataSection& master = t.Sections[0];
    EXPECT_EQ(band(master.DataBand), "MasterData1");
    // Two steps: the section gives the data band's index, and that band gives the index of its
    // child.
    EXPECT_EQ(band(t.Bands[size_t(master.DataBand)].Child), "Child6");
    ASSERT_EQ(master.Details.size(), 1);
    const DataSection& detail = master.Details[0];
    EXPECT_EQ(band(detail.DataBand), "DetailData5");
    // Headers and footers run in parallel: entry i of both lists belongs to the same group.
    ASSERT_EQ(detail.GroupHeaders.size(), 2);
    // Outer group first; its footer is the one after the inner group's footer.
    EXPECT_EQ(band(detail.GroupHeaders[0]), "GroupHeader5");
    // Footers close from the inside out, so GroupFooter1 comes first in the template but belongs
    // to the inner group, entry 1.
    EXPECT_EQ(band(detail.GroupFooters[0]), "GroupFooter2");
    EXPECT_EQ(band(detail.GroupHeaders[1]), "GroupHeader1");
    EXPECT_EQ(band(detail.GroupFooters[1]), "GroupFooter1");
    EXPECT_EQ(band(t.Bands[size_t(detail.GroupFooters[0])].Child), "Child5");

    const Band& header = t.Bands[size_t(t.PageHeader)];
    EXPECT_TRUE(header.Stretched);
    // std::get throws if the object is of another kind, so the kind is checked along with the
    // values.
    const auto& name = std::get<MemoObject>(header.Objects[1]);
    EXPECT_EQ(name.Name, "NomEmpr");
    EXPECT_EQ(name.Font.Size, 10);
    EXPECT_TRUE(name.Font.Bold);
    EXPECT_EQ(name.Stretch, StretchMode::Grow);
    EXPECT_EQ(std::get<MemoObject>(header.Objects[2]).Shift, ShiftMode::WhenOverlapped);
    EXPECT_EQ(std::get<MemoObject>(header.Objects[3]).VAlignment, VAlign::Center);
    EXPECT_EQ(std::get<PictureObject>(header.Objects[0]).Field, "LOGO");
    const Band& group = t.Bands[size_t(detail.GroupHeaders[1])];
    EXPECT_EQ(group.Color, QColor(240, 240, 240));
    const auto& value = std::get<MemoObject>(t.Bands[size_t(detail.DataBand)].Objects[2]);
    EXPECT_EQ(value.HAlignment, HAlign::Right);
    // The format is kept as written; loading does not interpret it.
    EXPECT_EQ(value.DisplayFormat, "%2.2n");
}

TEST(TemplateLoader, ReadsAFileAndSaysWhichOneIsMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BillingTemplate().toUtf8());
    // Closing flushes the text before the loader opens the file.
    f.close();
    EXPECT_EQ(LoadTemplateFile(path).Bands.size(), 13);
    try {
        LoadTemplateFile(dir.filePath("nope.xml"));
        // Reached only when nothing was thrown. FAIL returns from the test without an exception,
        // so the catch below does not swallow it.
        FAIL();
    } catch (const EReportError& e) {
        EXPECT_TRUE(e.Message().contains("nope.xml"));
    }
}

struct BadTemplate {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* body;      // inside <page>, unless it starts with '<report'
    const char* expected;  // part of the message
};

QString wrap(const char* body)
{
    const QString b = QString::fromUtf8(body);
    // Some cases need a fault in the outer elements, so these bodies are used unchanged.
    if (b.startsWith("<report")) return b;
    return QStringLiteral("<report><datasets><dataset name=\"D\"/></datasets>\n<page>\n%1\n</page></report>").arg(b);
}

// Carries no state; it ties the table of cases to the test body.
class TemplateErrors : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(TemplateErrors, SayWhatAndWhere)
{
    try {
        LoadTemplateXml(wrap(GetParam().body));
        FAIL() << "loaded";
    } catch (const EReportError& e) {
        // Only part of the message is compared, so a case need not spell out the line number or
        // other surroundings. An exception of another type is not caught here and fails the test.
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().expected))) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Report, TemplateErrors,
    ::testing::Values(
        BadTemplate{"NotXml", "<band type=\"Child\" name=\"C\"", "línea"},
        BadTemplate{"NoReport", "<report", "<report>"},
        BadTemplate{"NoPage", "<report></report>", "falta el elemento <page>"},
        BadTemplate{"UnknownElement", "<band type=\"Child\" name=\"C\"><box/></band>", "línea 3: elemento <box> desconocido"},
        BadTemplate{"UnknownAttribute", "<band type=\"Child\" name=\"C\" heigth=\"3\"/>", "atributo 'heigth' desconocido en <band>"},
        BadTemplate{"AttributeOfOtherKind", "<band type=\"Child\" name=\"C\" dataset=\"D\"/>", "atributo 'dataset' desconocido"},
        BadTemplate{"UnknownBandType", "<band type=\"Cabecera\" name=\"C\"/>", "tipo de banda 'Cabecera' desconocido"},
        BadTemplate{"BadNumber", "<band type=\"Child\" name=\"C\" height=\"3,5\"/>", "'3,5' no es una medida válida"},
        BadTemplate{"BadColour", "<band type=\"Child\" name=\"C\" color=\"verdoso\"/>", "'verdoso' no es un color"},
        BadTemplate{"BadChoice", "<band type=\"Child\" name=\"C\"><memo name=\"M\" halign=\"middle\"/></band>", "'middle' no es un valor válido de 'halign'"},
        BadTemplate{"BadStyle", "<band type=\"Child\" name=\"C\"><memo name=\"M\" style=\"BX\"/></band>", "estilo de letra 'X'"},
        BadTemplate{"MissingName", "<band type=\"Child\"/>", "falta el atributo 'name'"},
        BadTemplate{"DuplicateName", "<band type=\"Child\" name=\"C\"><memo name=\"c\"/></band>", "el nombre 'c' está repetido"},
        BadTemplate{"BadExpression", "<band type=\"Child\" name=\"C\"><memo name=\"Memo3\">Total: [IntToStr(1,2)]</memo></band>",
                    "expresión errónea en 'Memo3' (IntToStr(1,2))"},
        BadTemplate{"UnclosedBracket", "<band type=\"Child\" name=\"C\"><memo name=\"Memo4\">Total: [1 + </memo></band>",
                    "falta ']' en el texto de 'Memo4'"},
        BadTemplate{"UnknownDataSet", "<band type=\"MasterData\" name=\"M\" dataset=\"X\"/>", "'X', que no está en <datasets>"},
        BadTemplate{"DataBandWithoutDataSet", "<band type=\"MasterData\" name=\"M\"/>", "falta el atributo 'dataset'"},
        BadTemplate{"ChildNotAChild", "<band type=\"MasterData\" name=\"M\" dataset=\"D\" child=\"M\"/>", "no es una banda Child"},
        BadTemplate{"ChildTwice",
                    "<band type=\"PageHeader\" name=\"H\" child=\"C\"/><band type=\"ColumnHeader\" name=\"K\" child=\"C\"/><band type=\"Child\" name=\"C\"/>",
                    "hija de más de una banda"},
        BadTemplate{"ChildCycle", "<band type=\"Child\" name=\"A\" child=\"B\"/><band type=\"Child\" name=\"B\" child=\"A\"/>", "hija de sí misma"},
        BadTemplate{"FooterWithoutHeader", "<band type=\"MasterData\" name=\"M\" dataset=\"D\"/><band type=\"GroupFooter\" name=\"F\"/>",
                    "el pie de grupo 'F' no tiene su cabecera"},
        BadTemplate{"HeaderWithoutData", "<band type=\"GroupHeader\" name=\"G\" condition=\"1\"/>", "'G' no tiene banda de datos"},
        BadTemplate{"DetailWithoutMaster", "<band type=\"DetailData\" name=\"X\" dataset=\"D\"/>", "no tiene una banda MasterData antes"},
        BadTemplate{"TwoPageHeaders", "<band type=\"PageHeader\" name=\"A\"/><band type=\"PageHeader\" name=\"B\"/>", "más de una banda de tipo PageHeader"},
        BadTemplate{"BadCondition", "<band type=\"GroupHeader\" name=\"G\" condition='D.\"K\" = '/>", "expresión errónea en 'G'"},
        BadTemplate{"ScriptLanguage", "<report scriptLanguage=\"Basic\"><page/></report>", "lenguaje de script 'Basic'"},
        BadTemplate{"ScriptSyntax", "<report><script>\nprocedure P;\nbegin\n  Hacer(;\nend;\nbegin end.</script><page/></report>",
                    "Error en el script de la plantilla: línea 4, columna 9"},
        BadTemplate{"NoRoomOnPage", "<report><page width=\"100\" leftMargin=\"60\" rightMargin=\"40\"/></report>", "no dejan espacio"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

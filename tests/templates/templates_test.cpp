// The module's two report templates: what they declare, and the pages they
// print for three clients.
#include "TemplateFixture.h"
#include "report/TemplateLoader.h"

#include <QRegularExpression>

namespace {

const Band& band(const ReportTemplate& t, const QString& name)
{
    // A negative index means the band is missing. Throwing here makes the test fail with the
    // band's name, where the cast to size_t would turn -1 into a huge index. The returned
    // reference points into the template, so the template must outlive it.
    const int i = t.FindBand(name);
    if (i < 0) throw std::runtime_error("no band " + name.toStdString());
    return t.Bands[size_t(i)];
}
// Child is an index into the same Bands list, negative for a band without a child, which gives a
// null string. An unknown band name still throws in band(), so a missing band is not mistaken for
// a missing child.
QString childOf(const ReportTemplate& t, const QString& name)
{
    const int c = band(t, name).Child;
    return c < 0 ? QString() : t.Bands[size_t(c)].Name;
}
// For the band indexes a template or section keeps. A negative one becomes a null string, so a
// comparison with an expected name fails as an ordinary mismatch.
QString bandName(const ReportTemplate& t, int i) { return i < 0 ? QString() : t.Bands[size_t(i)].Name; }

const MemoObject& memo(const ReportTemplate& t, const QString& name)
{
    // Bands and their objects are searched in order and the first memo with the name wins. get_if
    // gives null for the other kinds of object, so these are passed over whatever their names.
    for (const Band& b : t.Bands)
        for (const ReportObject& o : b.Objects)
            if (const auto* m = std::get_if<MemoObject>(&o); m && m->Name == name) return *m;
    throw std::runtime_error("no memo " + name.toStdString());
}

struct Declared {
    QString file;
    QString name;
    // Compared as a list, so the order counts as well as the names.
    QStringList dataSets;
};

class Declarations : public ::testing::TestWithParam<Declared> {};

TEST_P(Declarations, PageVariablesDataSetsScriptAndTheClientBand)
{
    const ReportTemplate t = LoadTemplateFile(GetParam().file);
    EXPECT_EQ(t.Name, GetParam().name);
    EXPECT_EQ(t.DataSets, GetParam().dataSets);
    EXPECT_EQ(t.ScriptLanguage, "PascalScript");
    // The text must match character for character: the two empty strings at the start stand for
    // two line breaks before the procedure, and nothing follows the final "end.".
    EXPECT_EQ(t.ScriptText, QStringList({"", "", "procedure MasterData1OnBeforePrint(Sender: TfrxComponent);", "begin",
                                         "  ConsultarQuerys;", "end;", "", "begin", "", "end."})
                                .join(u'\n'));

    // Category and name are joined into one string, so a variable moved to another category fails
    // just like a renamed one. The space before each category is part of its stored name.
    QStringList variables;
    for (const ReportVariable& v : t.Variables) {
        variables << v.Category + u'/' + v.Name;
        EXPECT_TRUE(v.Value.IsEmpty()) << v.Name.toStdString();
    }
    QStringList expected = {" Globales/gStCodUsua", " Globales/gStDateFormat", " Globales/gStNomProg", " Reporte/gSmCodEmpr",
                            " Reporte/gStGraCont", " Reporte/gStAutRete", " Reporte/gStEstClie", " Reporte/gStTipGfac", " Reporte/gStEntDota"};
    for (const char* type : {"P", "A", "I", "G"})
        for (const char* stem : {"gStNomProt", "gStNomConc", "gStTipValor"}) expected << QStringLiteral(" Reporte/%1%2").arg(stem, type);
    EXPECT_EQ(variables, expected);

    // US letter in millimetres, 8.5 x 11 inches. These are exact comparisons of doubles, without a
    // tolerance.
    EXPECT_EQ(t.Page.Width, 215.9);
    EXPECT_EQ(t.Page.Height, 279.4);
    EXPECT_FALSE(t.Page.Landscape);
    for (double m : {t.Page.LeftMargin, t.Page.TopMargin, t.Page.RightMargin, t.Page.BottomMargin}) EXPECT_EQ(m, 10);

    // Fatal on a mismatch, because the next line indexes the first section.
    ASSERT_EQ(t.Sections.size(), 1u);
    const Band& master = t.Bands[size_t(t.Sections[0].DataBand)];
    EXPECT_EQ(master.Name, "MasterData1");
    EXPECT_EQ(master.DataSet, "QryNmYelvo");
    EXPECT_EQ(master.Height, 81.5);
    EXPECT_TRUE(master.StartNewPage);
    EXPECT_TRUE(master.PrintIfDetailEmpty);
    EXPECT_EQ(master.OnBeforePrint, "MasterData1OnBeforePrint");
    // Ties the two halves of the event together: the handler name stored on the band must also be
    // a procedure of the script checked above.
    EXPECT_TRUE(t.Script.HasProcedure(master.OnBeforePrint));
    EXPECT_EQ(childOf(t, "MasterData1"), "Child6");
    EXPECT_EQ(bandName(t, t.PageHeader), "PageHeader1");
    EXPECT_TRUE(band(t, "PageHeader1").Stretched);
    EXPECT_EQ(bandName(t, t.ColumnHeader), "ColumnHeader1");
    EXPECT_EQ(bandName(t, t.ReportSummary), "ReportSummary1");
    EXPECT_EQ(bandName(t, t.PageFooter), "PageFooter1");
}

// The first template declares its detail data sets in the order A, G, I, P, while its sections
// print as P, A, I, G. The two orders are independent.
INSTANTIATE_TEST_SUITE_P(
    Templates, Declarations,
    ::testing::Values(Declared{kFirstTemplate, "frxRptNmYelvo", {"QryGnEmpre", "QryNmFadpaA", "QryNmFadpaG", "QryNmFadpaI", "QryNmFadpaP", "QryNmYelvo"}},
                      Declared{kSecondTemplate, "frxRptNmYelvo2", {"frxQryNmFadpaRpt", "QryGnEmpre", "QryNmYelvo"}}));

TEST(Structure, FirstTemplateHangsEachSectionHeadingOnThePreviousGroupFooter)
{
    const ReportTemplate t = LoadTemplateFile(kFirstTemplate);
    EXPECT_EQ(childOf(t, "Child6"), "Child1");
    const std::vector<DataSection>& details = t.Sections[0].Details;
    ASSERT_EQ(details.size(), 4u);
    const char* const types = "PAIG";
    const char* const headings[] = {"Child2", "Child3", "Child4", "Child5"};
    // Position i ties a section's parts together. For i = 1, DetailData2 reads QryNmFadpaA,
    // GroupHeader2 groups by that set's COD_EMPR, and GroupFooter2 leads to Child3. Child1 hangs
    // on Child6 instead, since no footer precedes the first section, and the last footer leads to
    // Child5.
    for (int i = 0; i < 4; ++i) {
        const DataSection& s = details[size_t(i)];
        const QString n = QString::number(i + 1);
        EXPECT_EQ(bandName(t, s.DataBand), "DetailData" + n);
        EXPECT_EQ(band(t, "DetailData" + n).DataSet, QStringLiteral("QryNmFadpa") + QLatin1Char(types[i]));
        ASSERT_EQ(s.GroupHeaders.size(), 1u);
        EXPECT_EQ(bandName(t, s.GroupHeaders[0]), "GroupHeader" + n);
        EXPECT_EQ(band(t, "GroupHeader" + n).ConditionText, QStringLiteral("QryNmFadpa%1.\"COD_EMPR\"").arg(QLatin1Char(types[i])));
        EXPECT_EQ(bandName(t, s.GroupFooters[0]), "GroupFooter" + n);
        EXPECT_EQ(childOf(t, "GroupFooter" + n), headings[i]);
    }
    // With no format on the memo, the value prints as the field shows it. The second template's
    // Valor has one, checked in the next test.
    EXPECT_TRUE(memo(t, "ValParaA").DisplayFormat.isEmpty());
}

TEST(Structure, SecondTemplateNestsTheParameterTypeInTheProcessType)
{
    const ReportTemplate t = LoadTemplateFile(kSecondTemplate);
    EXPECT_EQ(childOf(t, "Child6"), "");
    ASSERT_EQ(t.Sections[0].Details.size(), 1u);
    const DataSection& s = t.Sections[0].Details[0];
    EXPECT_EQ(bandName(t, s.DataBand), "DetailData5");
    EXPECT_EQ(band(t, "DetailData5").DataSet, "frxQryNmFadpaRpt");
    // Index 0 is the outer group and index 1 the inner one, and headers and footers pair by index,
    // not by the number in their names: GroupHeader5 goes with GroupFooter2.
    ASSERT_EQ(s.GroupHeaders.size(), 2u);
    EXPECT_EQ(bandName(t, s.GroupHeaders[0]), "GroupHeader5");
    EXPECT_EQ(bandName(t, s.GroupFooters[0]), "GroupFooter2");
    EXPECT_EQ(bandName(t, s.GroupHeaders[1]), "GroupHeader1");
    EXPECT_EQ(bandName(t, s.GroupFooters[1]), "GroupFooter1");
    EXPECT_EQ(band(t, "GroupHeader5").ConditionText, "frxQryNmFadpaRpt.\"TIP_PROC\"");
    EXPECT_EQ(band(t, "GroupHeader1").ConditionText, "frxQryNmFadpaRpt.\"TIP_PARA\"");
    EXPECT_EQ(band(t, "GroupHeader5").Color, QColor(192, 192, 192));
    EXPECT_EQ(band(t, "GroupHeader1").Color.rgb(), QColor(240, 240, 240).rgb());
    EXPECT_EQ(childOf(t, "GroupHeader1"), "Child1");
    // The child hangs on the outer footer, so it follows a whole process group and not each
    // parameter type in it.
    EXPECT_EQ(childOf(t, "GroupFooter2"), "Child5");
    // Two decimals with a thousands separator: 1234.5 prints as 1,234.50.
    EXPECT_EQ(memo(t, "Valor").DisplayFormat, "%2.2n");
    EXPECT_EQ(memo(t, "Valor").HAlignment, HAlign::Right);
}

// What both templates print around the lines.
struct Printed {
    QString file;
    // One entry for each page in print order, empty where a page only continues the client before
    // it.
    QStringList clientOfEachPage;
};
// GoogleTest finds this by argument-dependent lookup and shows the file name in place of the raw
// bytes of the parameter.
void PrintTo(const Printed& p, std::ostream* os) { *os << p.file.toStdString(); }

class BothTemplates : public TemplateFixture, public ::testing::WithParamInterface<Printed> {};

TEST_P(BothTemplates, EachClientOnItsOwnPageWithItsDataAndTheCountAtTheEnd)
{
    Load(GetParam().file).PrepareReport();
    EXPECT_EQ(ClientOfEachPage(), GetParam().clientOfEachPage);
    // One call for each client, made by the master band's script. The second template prints four
    // pages and still expects three calls, so a continuation page must not run the handler again.
    EXPECT_EQ(consultarQuerys, QList<int>({101, 102, 103}));
    const int last = PageCount() - 1;
    for (int p = 0; p <= last; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Texts(p, "Pagina"), QStringList({QStringLiteral("Página: %1").arg(p + 1)}));
        EXPECT_EQ(Texts(p, "Titulo"), QStringList({"NOMINA - Parámetros de Facturación"}));
        EXPECT_EQ(Texts(p, "NomEmpr"), QStringList({"SERVICIOS DE NOMINA DE PRUEBA S.A.S."}));
        EXPECT_EQ(Texts(p, "NitEmpr"), QStringList({"NIT: 900.123.456-1"}));
        EXPECT_EQ(Texts(p, "Programa"), QStringList({"Zorvan: ZNmYelvo"}));
        EXPECT_EQ(Texts(p, "Usuario"), QStringList({"Usuario: ADMIN"}));
        EXPECT_EQ(Texts(p, "Autoria"), QStringList({"Zorvan by Selvane"}));
        EXPECT_EQ(Texts(p, "Marca"), QStringList({"Vantorel"}));
        // The count belongs to the report summary, so it may appear on the last page alone. It
        // counts the three clients, not the detail lines or the pages.
        EXPECT_EQ(Texts(p, "Registros"), p == last ? QStringList({"3"}) : QStringList());
    }
    EXPECT_EQ(Texts(last, "LblRegistros"), QStringList({"Número de Registros de Detalle:"}));
    // Date and time change with each run, so only their shape is checked. value(0) gives a null
    // string when the text is absent, which fails the match without an index out of range.
    EXPECT_TRUE(QRegularExpression("^Fecha: \\d\\d/\\d\\d/\\d{4}$").match(Texts(0, "Fecha").value(0)).hasMatch()) << Texts(0, "Fecha").value(0).toStdString();
    EXPECT_TRUE(QRegularExpression("^Hora: \\d\\d:\\d\\d:\\d\\d$").match(Texts(0, "Hora").value(0)).hasMatch()) << Texts(0, "Hora").value(0).toStdString();

    // "SI" only for a client whose LIB_APOR is 'S'.
    QStringList libApor;
    // Gathered over all pages, so a continuation page adds nothing and both templates give three
    // answers, one for each client.
    for (int p = 0; p <= last; ++p) libApor << Texts(p, "LibApor");
    EXPECT_EQ(libApor, QStringList({"SI", "NO", "NO"}));
    EXPECT_EQ(Texts(0, "LblLibApor"), QStringList({"Toma Información de Libro de Aportantes"}));

    // The first client's block: fields, calculated names and the provider's variables.
    const std::pair<const char*, const char*> block[] = {
        {"NomClie", "INDUSTRIAS DEL NORTE LTDA"}, {"NmbFormato", "FACTURA DETALLADA"}, {"LblTipGfac", "Factura :"},
        {"TipGfac", "Tipo Centro de Costo:   12  NORTE"}, {"GraCont", "S"}, {"AutRete", "N"}, {"EstClie", "Activo"},
        {"EntDota", "S"}, {"PorDot3", "40"}, {"FecInic", "01/03/2024"}, {"NmbProLiqu", "NOMINA QUINCENAL"},
        {"SucMagr", "001-A"}, {"TipAdmf", "NS: Nomina + Seguridad Social"},
        {"ObsErva", "Facturar los cinco primeros días de cada mes."}, {"LblDirServ", "Dirección Donde Se Prestará el Servicio:"}};
    for (const auto& [name, text] : block) EXPECT_EQ(Texts(0, name).value(0), QString::fromUtf8(text)) << name;
    // The page of client 102 depends on the template: index 1 in the first, index 2 in the second,
    // where client 101 takes two pages.
    const int second = int(GetParam().clientOfEachPage.indexOf("102"));
    EXPECT_EQ(Texts(second, "EstClie"), QStringList({"Inactivo"}));
    EXPECT_EQ(Texts(second, "TipGfac"), QStringList({"Tipo Ninguno"}));
    EXPECT_EQ(Texts(second, "TipAdmf"), QStringList({"NP: Nomina + Seguridad Social + Prestaciones"}));
    EXPECT_EQ(Texts(second, "DesInac"), QStringList({"Retirado por terminación del contrato."}));
}

// The second template's lines of the first client go on to a second page.
INSTANTIATE_TEST_SUITE_P(Templates, BothTemplates,
                         ::testing::Values(Printed{kFirstTemplate, {"101", "102", "103"}},
                                           Printed{kSecondTemplate, {"101", "", "102", "103"}}));

// Where the texts of a page stand in reading order.
qsizetype at(const QStringList& texts, const QString& text, qsizetype from = 0)
{
    const qsizetype i = texts.indexOf(text, from);
    if (i < 0) ADD_FAILURE() << "not on the page: " << text.toStdString();
    return i;
}

TEST_F(TemplateFixture, FirstTemplatePrintsFourSectionsWithTheProvidersNamesAndWords)
{
    Load(kFirstTemplate).PrepareReport();
    const QStringList page = PageTexts(0);
    const qsizetype prestaciones = at(page, "Prestaciones"), administracion = at(page, "Administración"),
                    impuestos = at(page, "Impuestos"), gastos = at(page, "Gastos Financieros"), observaciones = at(page, "Observaciones");
    EXPECT_LT(at(page, "Detalle Facturación"), prestaciones);
    EXPECT_LT(prestaciones, at(page, "PROVISION PRIMA"));
    // The search starts at the section heading because the same words also stand higher up, as the
    // client's NmbProLiqu. Without the start position that earlier text would be found and the
    // check would prove nothing about the line.
    EXPECT_LT(at(page, "NOMINA QUINCENAL", prestaciones), administracion);
    EXPECT_LT(administracion, impuestos);
    EXPECT_LT(impuestos, gastos);
    EXPECT_LT(gastos, observaciones);

    // Benefits: the closing-process line by its provision, the normal one by its prototype.
    EXPECT_EQ(Texts(0, "NomProtP"), QStringList({"PROVISION PRIMA", "NOMINA QUINCENAL"}));
    EXPECT_EQ(Texts(0, "CodProtP"), QStringList({"5", "3"}));
    EXPECT_EQ(Texts(0, "TipValorP"), QStringList({"Porcentaje", "Tarifa ATEP"}));
    EXPECT_EQ(Texts(0, "NomConcA"), QStringList({"ADMINISTRACION ANUAL", "CUOTA ADMINISTRACION"}));
    EXPECT_EQ(Texts(0, "TipValorA"), QStringList({"Porcentaje", "Por Mil"}));
    EXPECT_EQ(Texts(0, "NomProtI"), QStringList({"IMPUESTO IVA"}));
    EXPECT_EQ(Texts(0, "CodConcG"), QStringList({"410"}));
    // No format of the template's own: the value as the field shows it.
    EXPECT_EQ(Texts(0, "ValParaG"), QStringList({"1234.5"}));
    // The same amount that prints here as 2.436 is rounded to 2.44 by the second template's
    // format.
    EXPECT_EQ(Texts(0, "ValParaP"), QStringList({"1", "2.436"}));
    EXPECT_EQ(Texts(0, "TitConceptoG"), QStringList({"Concepto"}));

    // A section without lines keeps its own heading and swallows no other: client 102 has no
    // lines, client 103 benefit lines only; both print every heading and their observations.
    const QStringList headings{"Prestaciones", "Administración", "Impuestos", "Gastos Financieros", "Observaciones"};
    for (const int p : {1, 2}) {
        const QStringList texts = PageTexts(p);
        // Starting at -1 lets the first heading stand at index 0. Each later one must come
        // strictly after the one before it.
        qsizetype last = -1;
        for (const QString& h : headings) {
            const qsizetype i = at(texts, h);
            EXPECT_GT(i, last) << h.toStdString() << " on page " << p;
            last = i;
        }
    }
    EXPECT_TRUE(Texts(1, "NomConcP").isEmpty());
    EXPECT_EQ(Texts(2, "NomConcP"), QStringList({"HORAS EXTRAS", "RECARGO NOCTURNO"}));
    EXPECT_LT(at(PageTexts(2), "RECARGO NOCTURNO"), at(PageTexts(2), "Administración"));
    EXPECT_EQ(Texts(2, "ObsErva"), QStringList({"Solo nómina."}));
}

TEST_F(TemplateFixture, SecondTemplateGroupsByProcessThenParameterType)
{
    Load(kSecondTemplate).PrepareReport();
    // Fatal, because the page numbers used below rest on this layout: 0 and 1 are client 101, 2 is
    // client 102 and 3 is client 103.
    ASSERT_EQ(ClientOfEachPage(), QStringList({"101", "", "102", "103"}));
    // The first client's lines fill its page and go on to the next.
    EXPECT_EQ(Texts({0, 1}, "Proceso"), QStringList({"Proceso de Cierre", "Proceso Normal"}));
    const QString heading = QStringLiteral("Tipo Paràmetro: ");
    // The texts of both pages are read as one list, so the place of the page break does not
    // matter. "Administracióm" comes twice because the inner group starts afresh under each
    // process.
    EXPECT_EQ(Texts({0, 1}, "TipoParametro"),
              QStringList({heading + "Administracióm", heading + "Prestaciones", heading + "Administracióm",
                           heading + "Gastos Financieros", heading + "Impuestos", heading + "Prestaciones"}));
    // Six copies of the word, one column heading for each parameter type group.
    EXPECT_EQ(Texts({0, 1}, "TitConcepto"), QStringList(6, "Concepto"));
    EXPECT_EQ(Texts({0, 1}, "Prototipo"), QStringList({"7 ADMINISTRACION CIERRE", "5 PROVISION PRIMA", "8 ADMINISTRACION MENSUAL",
                                                       "10 GASTOS FINANCIEROS", "9 IMPUESTO IVA", "3 NOMINA QUINCENAL"}));
    EXPECT_EQ(Texts({0, 1}, "Concepto").value(3), "410 GASTO BANCARIO");
    // 'M' and 'A' are not percentages: "Valor".
    EXPECT_EQ(Texts({0, 1}, "TipoValor"), QStringList({"Porcentaje", "Porcentaje", "Valor", "Valor", "Porcentaje", "Valor"}));
    // Runs parallel to the prototypes and value types above: the fourth entries are prototype 10,
    // "Valor" and 1,234.50.
    EXPECT_EQ(Texts({0, 1}, "Valor"), QStringList({"10.00", "1.00", "8.50", "1,234.50", "19.00", "2.44"}));

    // The observations close each process group.
    const QStringList pages = PageTexts({0, 1});
    const qsizetype cierre = at(pages, "Proceso de Cierre"), normal = at(pages, "Proceso Normal");
    const qsizetype firstObservations = at(pages, "Observaciones");
    EXPECT_LT(cierre, firstObservations);
    EXPECT_LT(at(pages, "5 PROVISION PRIMA"), firstObservations);
    EXPECT_LT(firstObservations, normal);
    // The search includes its start position, so + 1 is needed to step past the first
    // "Observaciones" and reach the one that closes the normal process.
    EXPECT_LT(at(pages, "3 NOMINA QUINCENAL"), at(pages, "Observaciones", firstObservations + 1));
    EXPECT_EQ(Texts({0, 1}, "ObsErva").size(), 2);

    // Without lines there is no group, but the observations block prints all the same.
    EXPECT_TRUE(Texts(2, "Proceso").isEmpty());
    EXPECT_EQ(Texts(2, "LblObsErva"), QStringList({"Observaciones"}));
    EXPECT_EQ(Texts(3, "Proceso"), QStringList({"Proceso Normal"}));
    EXPECT_EQ(Texts(3, "Valor"), QStringList({"75,000.00", "8.33"}));
    EXPECT_EQ(Texts(3, "ObsErva"), QStringList({"Solo nómina."}));
}

}  // namespace

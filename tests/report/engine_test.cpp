// Preparing the billing-shaped template: page per client, groups, children,
// script calls, variables, counts, formats, stretching and page breaks.
#include "BillingFixture.h"
#include "report/ReportMessages.h"
#include "report/ReportError.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"


namespace {

// The texts of the data part of a page, in print order.
QStringList body(const QStringList& pageTexts)
{
    // Entries match the name a text was printed under, not its content, so a new text in the page
    // header, column header or footer has to be named here or it turns up in every list that
    // body() returns. The summary count "Registros" is left out on purpose: only its label is
    // dropped, and page 3 expects "Registros=3".
    static const QStringList frame = {"NomEmpr", "NitEmpr", "Pagina", "Titulo", "Programa", "Usuario", "Marca", "CodClieLabel",
                                      "LibAporLabel", "ObservacionesLabel", "RegistrosLabel"};
    QStringList out;
    // Each entry has the form "Name=text". Section 0 is the part before the first '=', so
    // "CodClie=1" is looked up as "CodClie", and a further '=' inside the printed text does not
    // matter.
    for (const QString& t : pageTexts)
        if (!frame.contains(t.section(u'=', 0, 0))) out << t;
    return out;
}

// Whole lists are compared, so a band that is missing, printed twice or out of order fails as
// surely as a wrong text.
TEST_F(BillingReport, EachClientOnItsOwnPageWithItsGroupsInOrder)
{
    Report().PrepareReport();

    // ASSERT and not EXPECT, because the lines below index pages 0 to 2.
    ASSERT_EQ(Pages().PageCount(), 3);
    // Client 1 shows how nested groups restart. When Proceso changes from "Cierre" to "Normal",
    // the inner header "Administracióm" prints again although that text was already used, and
    // "Observaciones" closes each Proceso, so it appears twice. Between the two inner groups of
    // the first Proceso (Administracióm, Prestaciones) no "Observaciones" is printed.
    EXPECT_EQ(body(PageTexts(0)), QStringList({
                                      "CodClie=1",
                                      "LibApor=SI",
                                      "Proceso=Proceso de Cierre",
                                      "TipoParametro=Tipo Paràmetro: Administracióm",
                                      "TituloValor=Valor",
                                      "Prototipo=11 ADMIN CIERRE",
                                      "TipoValor=Porcentaje",
                                      "Valor=2.50",
                                      "Prototipo=12 OTRA",
                                      "TipoValor=Valor",
                                      "Valor=10.00",
                                      "TipoParametro=Tipo Paràmetro: Prestaciones",
                                      "TituloValor=Valor",
                                      "Prototipo=21 PROVISION",
                                      "TipoValor=Valor",
                                      "Valor=1.00",
                                      "Observaciones=obs uno",
                                      "Proceso=Proceso Normal",
                                      "TipoParametro=Tipo Paràmetro: Administracióm",
                                      "TituloValor=Valor",
                                      "Prototipo=13 ADMIN NORMAL",
                                      "TipoValor=Porcentaje",
                                      "Valor=3.00",
                                      "Observaciones=obs uno",
                                  }));
    // A client without lines still prints, and prints no group band.
    EXPECT_EQ(body(PageTexts(1)), QStringList({"CodClie=2", "LibApor=NO"}));
    // A null code prints as 0; the number format has thousands separators; the summary counts clients.
    EXPECT_EQ(body(PageTexts(2)), QStringList({"CodClie=3", "LibApor=NO", "Proceso=Proceso Normal",
                                               "TipoParametro=Tipo Paràmetro: Gastos Financieros", "TituloValor=Valor",
                                               "Prototipo=0 ", "TipoValor=Valor", "Valor=1,234.50", "Observaciones=obs tres",
                                               "Registros=3"}));
}

// Positions are in millimetres from the edge of the paper, not from the margin or the band. A
// change to a band height in the template therefore moves the expected values of all bands under
// it.
TEST_F(BillingReport, PageBandsOnEveryPage)
{
    Report().PrepareReport();
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Text(p, "Pagina"), QStringLiteral("Página: %1").arg(p + 1));
        EXPECT_EQ(Text(p, "NomEmpr"), "EMPRESA DE PRUEBA");
        EXPECT_EQ(Text(p, "NitEmpr"), "NIT: 900123");
        EXPECT_EQ(Text(p, "Programa"), "Programa: ZPrueba");
        // Declared, and not served by the handler: empty.
        EXPECT_EQ(Text(p, "Usuario"), "Usuario: ");
        // The footer stands on the bottom margin: 279.4 - 10 - 4.
        EXPECT_NEAR(Placed(p, "Usuario").Rect.top(), 265.4, 1e-9);
        // The size is the whole paper with its margins, the same 279.4 that the footer position is
        // worked out from.
        EXPECT_EQ(Page(p).Size, QSizeF(215.9, 279.4));
    }
    // Page header 25 mm and column header 9 mm under the top margin: the client starts at 44 mm.
    EXPECT_NEAR(Placed(0, "CodClie").Rect.top(), 45, 1e-9);
    // Top is 10 (margin) + 25 + 9 = 44 for the band, and the memo sits 1 mm inside it, hence 45.
    EXPECT_NEAR(Placed(0, "CodClie").Rect.left(), 34, 1e-9);
    // The loop keeps the first line object of the page. std::get_if gives null for the other kinds
    // of object, so the pointer stays null until a line is met, and the ASSERT below stops the
    // test before a null pointer is read.
    const PlacedLine* rule = nullptr;
    for (const PlacedObject& o : Page(0).Objects)
        if (!rule) rule = std::get_if<PlacedLine>(&o);
    ASSERT_NE(rule, nullptr);
    // The page header ends at 10 + 25 = 35, so the line runs 1 mm below the top of the column
    // header.
    EXPECT_NEAR(rule->From.y(), 36, 1e-9);
    // The line ends at the right margin: 215.9 - 10.
    EXPECT_NEAR(rule->To.x(), 205.9, 1e-9);
    EXPECT_EQ(rule->Width, 2);
}

// The handler loads the detail rows for the client the master stands on. The script therefore has
// to run after the master has moved to the row and before the group and detail bands are looked
// at; run later, a client would print the lines of the one before it.
TEST_F(BillingReport, ScriptRunsOncePerClientBeforeItsBandsAndTheMasterScrollsOncePerRow)
{
    QList<int> clientAtCall;
    // This takes the place of the handler the fixture installed, so it has to do the fixture's
    // work as well: note the call and supply the rows. Without SetRows the later bands would have
    // no lines of their own client.
    Report().OnUserFunction = [&](const QString& name, const QList<Variant>&) {
        calls << name;
        clientAtCall << clientes->FieldValue("COD_CLIE").AsInteger();
        // The rows change while the report is being prepared. The engine has to read the detail
        // data set after this call and may not keep anything it saw there before it.
        lineas->SetRows(linesOf[clientAtCall.last()]);
        return Variant(true);
    };
    Report().PrepareReport();
    EXPECT_EQ(calls, QStringList({"ConsultarLineas", "ConsultarLineas", "ConsultarLineas"}));
    EXPECT_EQ(clientAtCall, QList<int>({1, 2, 3}));
    // One move per row, the last of them on to the end: 1 to 2, 2 to 3, 3 to Eof. A higher number
    // would mean that the engine reads ahead or passes over the clients twice.
    EXPECT_EQ(clientes->Scrolls, 3);
    EXPECT_TRUE(clientes->Eof());
    // The report's own values never reach the handler; its variables do, as they are spelled.
    EXPECT_FALSE(asked.contains("PAGE#"));
    EXPECT_TRUE(asked.contains("gStCodUsua"));
}

TEST_F(BillingReport, PreparingAgainReplacesThePagesOrAppendsThem)
{
    Report().PrepareReport();
    // With true the three pages are replaced, so the count stays 3. It also shows that a data set
    // left at its end by the first run is started again from its first row.
    Report().PrepareReport(true);
    EXPECT_EQ(Pages().PageCount(), 3);
    // With false the three new pages follow the three old ones.
    Report().PrepareReport(false);
    ASSERT_EQ(Pages().PageCount(), 6);
    // Page numbers go on from the pages already there: the first appended page has index 3 and
    // prints 4, not 1.
    EXPECT_EQ(Text(3, "Pagina"), "Página: 4");
}

TEST_F(BillingReport, ABandThatDoesNotFitGoesToTheNextPageUnderTheHeaders)
{
    Rows many;
    // All sixty lines share the same group values, so no group header comes between them and the
    // space on the page is used up by 5 mm lines alone.
    for (int i = 0; i < 60; ++i) many.push_back(line("N", "A", "Administracióm", i, "LINEA", "V", i));
    linesOf[1] = many;
    // With a single client, no second page can come from a new client; it can only come from lines
    // that did not fit.
    clientes->SetRows({{1, QStringLiteral("S"), QStringLiteral("obs")}});
    Report().PrepareReport();

    ASSERT_EQ(Pages().PageCount(), 2);
    // A constant taken from the page itself, so that the sum below checks that no line is lost or
    // printed twice at the break, whatever the split is.
    const int first = int(Texts(0, "Prototipo").size());
    EXPECT_EQ(first + Texts(1, "Prototipo").size(), 60);
    // Page 1 holds 44 mm of headers, the client (18), two group headers and titles (19), then 5 mm lines
    // above the footer at 265.4: (265.4 - 81) / 5 = 36 lines.
    EXPECT_EQ(first, 36);
    EXPECT_EQ(Text(1, "Pagina"), "Página: 2");
    // 44 is where the page and column headers end (10 + 25 + 9). The first line stands right
    // there, so in this template the group headers are not repeated on the new page.
    EXPECT_NEAR(Placed(1, "Prototipo").Rect.top(), 44, 1e-9);
    EXPECT_EQ(Texts(1, "Programa").size(), 1);
    // The small allowance covers rounding in sums of decimal heights. It is far below anything
    // visible, so an overlap with the footer still fails.
    for (int p = 0; p < 2; ++p)
        for (const PlacedText* t : Page(p).TextsOf("Prototipo")) EXPECT_LE(t->Rect.bottom(), 265.4 + 1e-9);
}

TEST_F(BillingReport, ALongNameGrowsThePageHeaderAndPushesOnlyWhatItOverlaps)
{
    // The values are the company name, its NIT and the logo; a null logo is accepted and leaves
    // the rest of the header as it is.
    empresa->SetRows({{QStringLiteral("UNA EMPRESA CON UN NOMBRE TAN LARGO QUE NO CABE EN UNA SOLA LINEA DEL ENCABEZADO"), 900123, Variant()}});
    Report().PrepareReport();

    const PlacedText& name = Placed(0, "NomEmpr");
    // The number of lines depends on the font measured at run time, so this also guards the text
    // chosen here: if it fitted on one line, nothing would grow and the checks below would say
    // nothing.
    ASSERT_EQ(name.Lines.size(), 2);
    EXPECT_GT(name.Rect.height(), 5);
    // NIT lay under the name's right end: it moves just below it. The page number is beside it and stays.
    EXPECT_NEAR(Placed(0, "NitEmpr").Rect.top(), name.Rect.bottom(), 1e-9);
    EXPECT_NEAR(Placed(0, "Pagina").Rect.top(), 18, 1e-9);
    // The header stays 25 mm: everything still ends above that.
    EXPECT_NEAR(Placed(0, "CodClie").Rect.top(), 45, 1e-9);
}

TEST_F(BillingReport, TheLogoIsCentredInItsBoxKeepingItsAspect)
{
    empresa->SetRows({{QStringLiteral("EMPRESA"), 1, PngBlob(200, 100, Qt::red)}});
    Report().PrepareReport();

    // The pointer leads into the prepared page. Preparing again releases those pages, so it must
    // not be used after the second PrepareReport below.
    const PlacedImage* image = nullptr;
    for (const PlacedObject& o : Page(0).Objects)
        if (const auto* i = std::get_if<PlacedImage>(&o)) image = i;
    ASSERT_NE(image, nullptr);
    // 40 x 25 box from (10, 10): a 2:1 picture is 40 x 20, centred 2.5 mm down.
    EXPECT_NEAR(image->Rect.left(), 10, 1e-9);
    EXPECT_NEAR(image->Rect.width(), 40, 1e-9);
    // The smaller of the two scales wins: 40 / 200 = 0.2 against 25 / 100 = 0.25, giving 40 x 20.
    // Taking the larger one would make the picture 50 mm wide, outside its box.
    EXPECT_NEAR(image->Rect.height(), 20, 1e-9);
    EXPECT_NEAR(image->Rect.top(), 12.5, 1e-9);
    // The picture keeps its own pixels; only the rectangle carries the scaled size.
    EXPECT_EQ(image->Image.size(), QSize(200, 100));

    // Bytes that cannot be read as a picture stop the preparation instead of leaving an empty box.
    // The message has to name both the object and the field, so that the faulty record can be
    // found.
    empresa->SetRows({{QStringLiteral("EMPRESA"), 1, Variant::FromBlob("not a picture")}});
    try {
        Report().PrepareReport();
        FAIL() << "no error";
    } catch (const EReportError& e) {
        EXPECT_TRUE(e.Message().contains("'Logo'")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("LOGO")) << e.Message().toStdString();
    }
}

TEST_F(BillingReport, NumbersFollowTheProcessFormatSettings)
{
    // A copy, not a reference: formatSettings() gives access to the settings of the whole process,
    // which are changed next.
    FormatSettings saved = formatSettings();
    formatSettings().DecimalSeparator = u',';
    formatSettings().ThousandSeparator = u'.';
    Report().PrepareReport();
    // Put back before anything is checked, because the other tests in this process expect
    // "1,234.50".
    formatSettings() = saved;
    // The pattern in the template stays the same; only the separators that stand for its ',' and
    // '.' are exchanged, so 1234.5 becomes "1.234,50".
    EXPECT_EQ(Texts(2, "Valor"), QStringList({"1.234,50"}));
}

// The pages before are released when a preparation starts: a failed one
// leaves none, unless it was to append to them.
TEST_F(BillingReport, AHandlerFailureStopsPreparationUnchangedAndLeavesNoPagesUnlessAppending)
{
    Report().PrepareReport();
    ASSERT_EQ(Pages().PageCount(), 3);
    // Kept so that the same report can be prepared once more at the end with a handler that works.
    const auto handler = Report().OnUserFunction;
    Report().OnUserFunction = [](const QString&, const QList<Variant>&) -> Variant { throw EDatabaseError("servidor caído"); };
    // The order matters. Appending is tried first, while the three good pages are still there; the
    // run with true then drops them. The other way round there would be nothing left for the
    // appending run to keep.
    for (const bool clearLast : {false, true}) {
        SCOPED_TRACE(clearLast);
        try {
            Report().PrepareReport(clearLast);
            FAIL() << "no error";
        } catch (const EReportError& e) {
            // An error raised by the host's handler has to reach the caller with its own type and
            // text. The separate catch turns a wrapped one into a failure that shows its message.
            FAIL() << "wrapped: " << e.Message().toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "servidor caído");
        }
        // Exactly 3 after the appending run also means that no half-finished page of the failed
        // run stays behind the old ones.
        EXPECT_EQ(Pages().PageCount(), clearLast ? 0 : 3);
    }
    Report().OnUserFunction = handler;
    // A failed run leaves nothing that blocks the next one: with the handler back, the same report
    // prepares in full without being loaded again.
    EXPECT_TRUE(Report().PrepareReport());
    EXPECT_EQ(Pages().PageCount(), 3);
}

// --- Smaller templates for single rules ---------------------------------------------------

QString simpleTemplate(const QString& bands, const QString& extra = {})
{
    // The two-argument form of arg() fills both places in one pass, so a "%1" inside the bands
    // would not be taken for a place to fill. The page leaves a body of 90 x 50 mm, from 5 to 55
    // in height. Both D and E are always declared, whether or not a test uses them.
    return QStringLiteral(R"(<report>%2<datasets><dataset name="D"/><dataset name="E"/></datasets>
<page width="100" height="60" leftMargin="5" topMargin="5" rightMargin="5" bottomMargin="5">%1</page></report>)")
        .arg(bands, extra);
}

// D has three rows and E has none, so a band on E prints nothing until a test gives it rows.
class SmallReport : public ReportFixture {
protected:
    void SetUp() override
    {
        d = AddData("D", {"K", "N"}, {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}});
        e = AddData("E", {"K"});
    }
    TableData* d = nullptr;
    // In the catch blocks below, e is the exception and hides this member.
    TableData* e = nullptr;
};

TEST_F(SmallReport, AnErrorInAVariableAMemoPrintsNamesTheVariableOnce)
{
    // The second literal needs its own delimiter x: the text Nada(1)" contains )" and would end a
    // plain raw string there.
    Report().LoadFromXml(simpleTemplate(R"(<band type="PageHeader" name="H" height="5"><memo name="MemoV">[V]</memo></band>)",
                                        R"x(<variables><variable name="V" value="Nada(1)"/></variables>)x"));
    try {
        Report().PrepareReport();
        FAIL() << "no error";
    } catch (const EReportError& e) {
        // Compared as a whole, not by a part: a prefix for MemoV in addition to the one for the
        // variable, or the variable named twice, has to fail.
        EXPECT_EQ(e.Message(), ReportMessages::PreparingIn(ReportMessages::InVariable("V", "Nada(1)")) + ": " +
                                   ReportMessages::UnknownFunction("Nada"));
    }
}

TEST_F(SmallReport, TotalPagesIsKnownOnEveryPage)
{
    // startNewPage puts each of the three rows of D on its own page, without an empty page before
    // the first.
    Report().LoadFromXml(simpleTemplate(R"(
      <band type="MasterData" name="M" dataset="D" height="10" startNewPage="true">
        <memo name="P" width="50" height="5">[PAGE#] / [TOTALPAGES#]</memo>
      </band>)"));
    Report().PrepareReport();
    ASSERT_EQ(Pages().PageCount(), 3);
    // When page 1 is laid out, the total is not known yet. The 3 can only be filled in after the
    // last page exists, so text that uses TOTALPAGES# has to stay open until then.
    EXPECT_EQ(Text(0, "P"), "1 / 3");
    EXPECT_EQ(Text(2, "P"), "3 / 3");
}

TEST_F(SmallReport, AMasterRowWithEmptyDetailsIsLeftOutUnlessTold)
{
    // The function has to be declared to the report, since the script in the template calls it by
    // name; the handler below does the work.
    Report().AddFunction("procedure Consultar;");
    Report().OnUserFunction = [this](const QString&, const QList<Variant>&) {
        // The detail rows are known only after the script of the master row has run. The engine
        // therefore has to call Q first and decide afterwards whether the row has details and
        // prints at all.
        e->SetRows(d->FieldValue("K").AsInteger() == 2 ? Rows{{20}, {21}} : Rows{});
        return Variant();
    };
    // Only client 2 has detail rows.
    QString xml = simpleTemplate(R"(
      <band type="MasterData" name="M" dataset="D" height="10" onBeforePrint="Q"><memo name="MK" width="50" height="5">[D."K"]</memo></band>
      <band type="DetailData" name="X" dataset="E" height="5"><memo name="EK" width="50" height="5">[E."K"]</memo></band>
      <band type="ReportSummary" name="S" height="5"><memo name="C" width="50" height="5">[COUNT(M)] [COUNT(X)]</memo></band>)",
                                 R"(<script>procedure Q(Sender: TComponent); begin Consultar end; begin end.</script>)");
    Report().LoadFromXml(xml);
    Report().PrepareReport();
    EXPECT_EQ(Texts(0, "MK"), QStringList({"2"}));
    EXPECT_EQ(Texts(0, "EK"), QStringList({"20", "21"}));
    // COUNT gives the rows that were printed, not those of the data set: D has three rows, but
    // clients 1 and 3 were left out, so COUNT(M) is 1.
    EXPECT_EQ(Text(0, "C"), "1 2");

    // replace() changes xml itself, and the new template takes the place of the loaded one. The
    // registered function and the handler stay in force.
    Report().LoadFromXml(xml.replace(R"(onBeforePrint="Q")", R"(onBeforePrint="Q" printIfDetailEmpty="true")"));
    Report().PrepareReport();
    EXPECT_EQ(Texts(0, "MK"), QStringList({"1", "2", "3"}));
    // The counts start from zero in this run: 3 and 2, not added to the 1 and 2 of the run before.
    EXPECT_EQ(Text(0, "C"), "3 2");
}

TEST_F(SmallReport, StretchedBandGrowsWithItsMemoAndShiftsWhatIsBelow)
{
    d->SetRows({{1, QStringLiteral("uno\ndos\ntres")}});
    // The band "After" is bound to E, which has no rows, so it takes no space and the summary
    // follows straight after M. That makes the top of "End" a measure of where M ends.
    Report().LoadFromXml(simpleTemplate(R"(
      <band type="MasterData" name="M" dataset="D" height="10" stretched="true">
        <memo name="Long" left="0" top="1" width="40" height="4" stretch="grow">[D."N"]</memo>
        <memo name="Below" left="0" top="6" width="40" height="4" shift="always">debajo</memo>
        <memo name="Beside" left="50" top="6" width="30" height="4" shift="always">al lado</memo>
        <memo name="Row" left="50" top="6" width="30" height="4" shift="rows">en su fila</memo>
        <memo name="Short" left="50" top="1" width="30" height="3" stretch="grow">una línea</memo>
        <memo name="Full" left="85" top="0" width="5" height="2" stretch="band" fill="silver"></memo>
      </band>
      <band type="MasterData" name="After" dataset="E" height="5"/>
      <band type="ReportSummary" name="S" height="5"><memo name="End" width="20" height="5">fin</memo></band>)"));
    Report().PrepareReport();

    const PlacedText& grown = Placed(0, "Long");
    EXPECT_EQ(grown.Lines, QStringList({"uno", "dos", "tres"}));
    // The height depends on the font at run time, so the positions below are worked out from it
    // and not written as fixed numbers. With 12 mm, for example, "Below" would stand at 5 + 6 + 12
    // - 4 = 19 and the band would end at 23.
    const double need = grown.Rect.height();
    EXPECT_GT(need, 10);
    // "Below" moves by the growth of "Long" (need - 4); "Beside" has nothing above it.
    EXPECT_NEAR(Placed(0, "Below").Rect.top(), 5 + 6 + need - 4, 1e-9);
    // "Long" covers 0 to 40 mm across and this memo starts at 50, so the two share no column.
    // "Short" is above it, but does not grow, so there is nothing to shift by.
    EXPECT_NEAR(Placed(0, "Beside").Rect.top(), 5 + 6, 1e-9);
    // A form's rows stay lined up: a shift by rows follows growth in any column.
    EXPECT_NEAR(Placed(0, "Row").Rect.top(), Placed(0, "Below").Rect.top(), 1e-9);
    // A memo whose one line fits keeps the template's height, though a line is a hair taller.
    EXPECT_NEAR(Placed(0, "Short").Rect.height(), 3, 1e-9);
    // The band ends under its lowest object; the next band starts there.
    const double bandBottom = 5 + 6 + need - 4 + 4;
    EXPECT_NEAR(Placed(0, "End").Rect.top(), bandBottom, 1e-9);
    // A memo that stretches with the band reaches down to its bottom.
    const PlacedBox* full = nullptr;
    // A memo with a fill also places a box. It is looked up by its colour, because its text is
    // empty and silver is used nowhere else in this template.
    for (const PlacedObject& o : Page(0).Objects)
        if (const auto* b = std::get_if<PlacedBox>(&o); b && b->Fill == QColor("silver")) full = b;
    ASSERT_NE(full, nullptr);
    // Its height can only be set at the end, when all growth and shifting in the band is done; 2
    // mm in the template become the full height of the band.
    EXPECT_NEAR(full->Rect.bottom(), bandBottom, 1e-9);
}

TEST_F(SmallReport, ATextTooLongForAFixedMemoKeepsTheLinesThatFit)
{
    d->SetRows({{1, QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez once doce")}});
    Report().LoadFromXml(simpleTemplate(R"(
      <band type="MasterData" name="M" dataset="D" height="10">
        <memo name="Fixed" width="20" height="8" stretch="grow">[D."N"]</memo>
        <memo name="OneLine" top="8" width="20" height="3.5" wordWrap="false">[D."N"]</memo>
      </band>)"));
    Report().PrepareReport();
    // The band is not stretched, so the memo keeps 8 mm: two lines of 8 pt.
    EXPECT_EQ(Placed(0, "Fixed").Lines.size(), 2);
    // Text is cut at the end, never at the start.
    EXPECT_TRUE(Placed(0, "Fixed").Lines.first().startsWith("uno"));
    EXPECT_EQ(Placed(0, "OneLine").Lines.size(), 1);
    // Without word wrap the text is kept whole in one line although it is wider than 20 mm; it is
    // not shortened to the width of the memo.
    EXPECT_EQ(Placed(0, "OneLine").Lines.first(), d->FieldValue("N").AsString());
}

TEST_F(SmallReport, DateAndTimeAreThoseOfTheStart)
{
    Report().LoadFromXml(simpleTemplate(R"(
      <band type="PageHeader" name="H" height="10"><memo name="T" width="80" height="5">[DATE] [TIME]</memo></band>)"));
    // Taken before the start, because the report fixes its own moment when preparation begins.
    const QDateTime before = QDateTime::currentDateTime();
    Report().PrepareReport();
    const QStringList parts = Text(0, "T").split(u' ');
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], DateToStr(before));
    // Only the length is compared, since a second may pass between the two readings of the clock.
    EXPECT_EQ(parts[1].size(), 8);  // hh:nn:ss
}

// The first billing layout: fixed sections one after another, each a detail
// band in a group whose footer carries the next section's heading as child.
TEST_F(SmallReport, SectionsHangTheirHeadingsOnThePreviousGroupFooter)
{
    // COD_EMPR is 1 in every row, so each section that has lines forms a single group, and its
    // footer comes once, after its last line. A has columns but no rows and stands for the empty
    // section.
    TableData* p = AddData("P", {"COD_EMPR", "TIP_VALO"}, {{1, QStringLiteral("V")}, {1, QStringLiteral("M")}});
    TableData* a = AddData("A", {"COD_EMPR", "TIP_VALO"});
    TableData* g = AddData("G", {"COD_EMPR", "TIP_VALO"}, {{1, QStringLiteral("P")}});
    // The first heading hangs on the master through Cuentas and TituloP; each later one hangs on
    // the footer of the section before it. The group headers have no height and serve only to open
    // the group. printChildIfInvisible is what lets a heading print when its footer does not. The
    // page is 200 mm high, so no break disturbs the order.
    Report().LoadFromXml(QStringLiteral(R"(<report>
      <datasets><dataset name="D"/><dataset name="P"/><dataset name="A"/><dataset name="G"/></datasets>
      <page width="100" height="200" leftMargin="5" topMargin="5" rightMargin="5" bottomMargin="5">
        <band type="MasterData" name="M" dataset="D" height="5" child="Cuentas" printIfDetailEmpty="true"><memo name="Cli" width="20" height="5">[D."K"]</memo></band>
        <band type="Child" name="Cuentas" height="5" child="TituloP"><memo name="Acc" width="20" height="5">cuentas</memo></band>
        <band type="Child" name="TituloP" height="5"><memo name="HP" width="40" height="5">Prestaciones</memo></band>
        <band type="GroupHeader" name="GH1" height="0" condition='P."COD_EMPR"'/>
        <band type="DetailData" name="D1" dataset="P" height="4"><memo name="VP" width="40" height="4">[gStTipValorP]</memo></band>
        <band type="GroupFooter" name="GF1" height="2" child="TituloA" printChildIfInvisible="true"/>
        <band type="Child" name="TituloA" height="5"><memo name="HA" width="40" height="5">Administración</memo></band>
        <band type="GroupHeader" name="GH2" height="0" condition='A."COD_EMPR"'/>
        <band type="DetailData" name="D2" dataset="A" height="4"><memo name="VA" width="40" height="4">[A."TIP_VALO"]</memo></band>
        <band type="GroupFooter" name="GF2" height="2" child="TituloG" printChildIfInvisible="true"/>
        <band type="Child" name="TituloG" height="5"><memo name="HG" width="40" height="5">Gastos</memo></band>
        <band type="GroupHeader" name="GH3" height="0" condition='G."COD_EMPR"'/>
        <band type="DetailData" name="D3" dataset="G" height="4"><memo name="VG" width="40" height="4">[G."TIP_VALO"]</memo></band>
        <band type="GroupFooter" name="GF3" height="2" child="Obs" printChildIfInvisible="true"/>
        <band type="Child" name="Obs" height="5"><memo name="O" width="40" height="5">obs [D."N"]</memo></band>
      </page></report>)"));
    // The value-type word of the P line the engine stands on, as a variable provider gives it.
    Report().OnGetValue = [p](const QString& name, Variant& value) {
        // The value is asked for again for every line, so it follows the row P stands on: V gives
        // "Valor", M gives "Por Mil". For other names the value is left untouched.
        if (name == u"gStTipValorP") value = p->FieldValue("TIP_VALO").AsString() == u"M" ? QStringLiteral("Por Mil") : QStringLiteral("Valor");
    };
    d->SetRows({{1, QStringLiteral("a")}});
    Report().PrepareReport();
    // The empty A section prints no group bands, but the heading hung on its footer still
    // prints: every line stands under its own heading.
    EXPECT_EQ(PageTexts(0), QStringList({"Cli=1", "Acc=cuentas", "HP=Prestaciones", "VP=Valor", "VP=Por Mil", "HA=Administración",
                                         "HG=Gastos", "VG=P", "O=obs a"}));
    // An empty data set is not moved at all, while G with one row is moved once, past that row.
    EXPECT_EQ(a->Scrolls, 0);
    EXPECT_EQ(g->Scrolls, 1);

    // Without any lines every heading and the observations still print.
    p->SetRows({});
    g->SetRows({});
    // Only the VP and VG lines may vanish. The master itself still prints because of
    // printIfDetailEmpty; without it the whole chain of headings would go as well.
    Report().PrepareReport();
    EXPECT_EQ(PageTexts(0), QStringList({"Cli=1", "Acc=cuentas", "HP=Prestaciones", "HA=Administración", "HG=Gastos", "O=obs a"}));
}

// Page breaks in the middle of grouped lines: a heading never stays alone at
// the foot of a page, and a group that goes on repeats its header.
TEST_F(SmallReport, HeadingsGoWithTheirFirstLineAndGroupsRepeatTheirHeaderOnANewPage)
{
    // Page body: 5 to 55 mm; the master band takes 5 + n mm, so the heading lands where wanted.
    e = AddData("L", {"G", "V"});
    // keepWithData ties Lead, GH and Titles to the first line under them, so they have to be
    // measured together before any of them is placed. reprintOnNewPage is set on the group header
    // only, and its child Titles comes along with it.
    Report().LoadFromXml(QStringLiteral(R"(<report><datasets><dataset name="D"/><dataset name="L"/></datasets>
      <page width="100" height="60" leftMargin="5" topMargin="5" rightMargin="5" bottomMargin="5">
        <band type="MasterData" name="M" dataset="D" height="5" startNewPage="true" printIfDetailEmpty="true" child="Lead">
          <memo name="Cli" width="20" height="5">[D."K"]</memo></band>
        <band type="Child" name="Lead" height="5" keepWithData="true"><memo name="H" width="40" height="5">Detalle</memo></band>
        <band type="GroupHeader" name="GH" height="5" condition='L."G"' keepWithData="true" reprintOnNewPage="true" child="Titles">
          <memo name="Grupo" width="40" height="5">Grupo [L."G"]</memo></band>
        <band type="Child" name="Titles" height="5" keepWithData="true"><memo name="T" width="40" height="5">Títulos</memo></band>
        <band type="DetailData" name="X" dataset="L" height="5"><memo name="V" width="40" height="5">[L."V"]</memo></band>
      </page></report>)"));
    // 5 (Cli) + 5 (Detalle) + 5 + 5 (group 1 with titles) + 5 lines end at 50 mm: group 2's
    // header would fit, its titles and first line would not.
    e->SetRows({{1, QStringLiteral("a1")}, {1, QStringLiteral("a2")}, {1, QStringLiteral("a3")}, {1, QStringLiteral("a4")},
                {1, QStringLiteral("a5")}, {2, QStringLiteral("b1")}, {2, QStringLiteral("b2")}});
    // One master row, so the second page can only come from the break between the groups.
    d->SetRows({{1, QStringLiteral("x")}});
    Report().PrepareReport();
    ASSERT_EQ(Pages().PageCount(), 2);
    // The 5 mm left after "a5" stay empty: group 2 needs 15 mm for its header, titles and first
    // line, and the page ends at 55.
    EXPECT_EQ(PageTexts(0).last(), "V=a5");
    // "Detalle", the heading that belongs to the details, is repeated ahead of the group's header,
    // while the master's own "Cli" is not.
    EXPECT_EQ(PageTexts(1), QStringList({"H=Detalle", "Grupo=Grupo 2", "T=Títulos", "V=b1", "V=b2"}));

    // Lines that go on to a new page find their group's header and titles there again.
    std::vector<std::vector<Variant>> many;
    for (int i = 1; i <= 12; ++i) many.push_back({1, QStringLiteral("a%1").arg(i)});
    e->SetRows(many);
    Report().PrepareReport();
    ASSERT_EQ(Pages().PageCount(), 2);
    // The headings take 5 to 25 mm, which leaves 30 mm, or six lines, on page 1. The other six
    // follow from "a7" and fit on page 2 under 15 mm of repeated headings.
    EXPECT_EQ(Texts(0, "V").size(), 6);
    EXPECT_EQ(PageTexts(1).mid(0, 4), QStringList({"H=Detalle", "Grupo=Grupo 1", "T=Títulos", "V=a7"}));
}

struct PrepareErrorCase {
    // Used as the suffix of the test's name, so it may hold letters and digits only and must be
    // unique within the list.
    const char* name;
    const char* bands;
    // A QString because it is put together from ReportMessages at run time; the test then follows
    // any change in the wording.
    QString expected;  // part of the message
};

class PrepareErrors : public ReportFixture, public ::testing::WithParamInterface<PrepareErrorCase> {};

TEST_P(PrepareErrors, AreClearAndNameWhere)
{
    // One row is enough for the data bands to be reached, so that their memos are evaluated.
    AddData("D", {"K"}, {{1}});
    // Loading stands outside the try: these templates have to load, and an error thrown already at
    // this point fails the test.
    Report().LoadFromXml(simpleTemplate(QString::fromUtf8(GetParam().bands)));
    try {
        Report().PrepareReport();
        FAIL() << "no error";
    } catch (const EReportError& e) {
        EXPECT_TRUE(e.Message().contains(GetParam().expected)) << e.Message().toStdString();
    }
    // Whatever was placed before the error is given up; no part of a page may remain.
    EXPECT_TRUE(Pages().IsEmpty());
}

// E is declared by simpleTemplate but gets no data in this fixture, while Z is not even declared,
// and the two give different messages. "Falta" is missing because the template has no script.
// "WrongType" checks only the place of the error, the memo and its text, not the reason given.
INSTANTIATE_TEST_SUITE_P(
    Report, PrepareErrors,
    ::testing::Values(
        PrepareErrorCase{"UnknownVariable", R"(<band type="MasterData" name="M" dataset="D" height="5"><memo name="Memo7">x [nada]</memo></band>)",
                         ReportMessages::InMemo("Memo7", "x [nada]") + ": " + ReportMessages::UnknownVariable("nada")},
        PrepareErrorCase{"UnknownField", R"(<band type="MasterData" name="M" dataset="D" height="5"><memo name="Memo8">[D."NOPE"]</memo></band>)",
                         ReportMessages::InMemo("Memo8", "[D.\"NOPE\"]") + ": " + ReportMessages::FieldNotInDataSet("D", "NOPE")},
        PrepareErrorCase{"DataSetWithoutData", R"(<band type="MasterData" name="M" dataset="E" height="5"/>)",
                         ReportMessages::DataSetNotFound("E")},
        PrepareErrorCase{"DataSetNotListed", R"(<band type="PageHeader" name="H" height="5"><memo name="Memo9">[Z."K"]</memo></band>)",
                         ReportMessages::DataSetNotListed("Z")},
        PrepareErrorCase{"UnknownFunction", R"(<band type="PageHeader" name="H" height="5"><memo name="MemoF">[Nada(1)]</memo></band>)",
                         ReportMessages::UnknownFunction("Nada")},
        PrepareErrorCase{"CountOfNoDataBand", R"(<band type="PageHeader" name="H" height="5"><memo name="MemoC">[COUNT(H)]</memo></band>)",
                         ReportMessages::CountNeedsDataBand("H")},
        PrepareErrorCase{"MissingProcedure", R"(<band type="PageHeader" name="H" height="5" onBeforePrint="Falta"/>)",
                         ReportMessages::BandProcedureMissing("H", "Falta")},
        PrepareErrorCase{"WrongType", R"(<band type="PageHeader" name="H" height="5"><memo name="MemoT">[IntToStr('abc')]</memo></band>)",
                         ReportMessages::InMemo("MemoT", "[IntToStr('abc')]")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

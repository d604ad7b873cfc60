// What the data module gives its two reports: the variables, the script
// function that loads the printed client's lines, the names of the second
// template's lines, and a real page of the second template.
#include "ModuleFixture.h"

#include "report/PdfExport.h"
#include "report/Report.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

namespace {

// One client of NM_YELVO with its required columns and the given ones.
void InsertClient(Database& db, int company, int client, const QString& name, const QHash<QString, Variant>& values)
{
    // Defaults that let a test name just the columns it cares about.
    QHash<QString, Variant> row = {{"ACT_USUA", u"ADMIN"}, {"ACT_HORA", QDateTime(QDate(2024, 5, 2), QTime(9, 30))},
                                   {"ACT_ESTA", u"A"},     {"COD_EMPR", company},
                                   {"COD_CLIE", client},   {"NOM_CLIE", name},
                                   {"GRA_CONT", u"N"},     {"AUT_RETE", u"N"},
                                   {"TIP_ADMI", u"N"},     {"DES_PRE2", u"N"},
                                   {"DES_PRE3", u"N"},     {"LIB_APOR", u"N"}};
    // Inserting a hash replaces the keys already there, so the given values win over the defaults:
    // client 101 passes GRA_CONT as S and the N above is dropped.
    row.insert(values);
    const TableDef& t = *ZNmYelvoSchema().FindTable("NM_YELVO");
    // A hash has no fixed order, so the key list is taken once, and the column names, the marks
    // and the bound values all follow it.
    const QStringList columns = row.keys();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery& q =
        db.Prepared(QStringLiteral("INSERT INTO NM_YELVO (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // The result is dereferenced unchecked, so each key must be a column of NM_YELVO. The
        // column's type and size decide how the value is converted for the database.
        const ColumnDef& c = *t.FindColumn(columns[i]);
        q.bindValue(int(i), ValueToDatabase(c.Type, c.Size, row.value(columns[i])));
    }
    db.Execute(q);
    // The query is a reference to one the Database hands out; finishing it releases the
    // statement's resources before the next use.
    q.finish();
}

// A billing line of NM_FADPA: company, client, type, prototype, concept, value type, process, order.
QVector<Variant> Line(int company, int client, const char* para, Variant prot, Variant conc, const char* valo,
                      const char* proc, int orden)
{
    // The values go in by position, because Insert is given no column names: their order has to be
    // that of the table. The amount is the same 1234.5 in each line, so no test can tell lines
    // apart by it.
    return {Variant(), Variant(), Variant(), company, client, QString::fromLatin1(para), prot, conc,
            QString::fromLatin1(valo), 1234.5, QString::fromLatin1(proc), orden, Variant(), Variant()};
}

// Shared by the insert and the search in the PDF, so that the two cannot drift apart.
const QString kNorte = QStringLiteral("INDUSTRIAS DEL NORTE LTDA");

class ReportDataTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        {
            // The block ends this connection before the module opens its master dataset, which
            // then already finds the three clients.
            Database db(scratch_->params());
            InsertClient(db, kEmpresa, 101, kNorte, {{"GRA_CONT", u"S"}, {"LIB_APOR", u"S"}});
            InsertClient(db, kEmpresa, 102, "COMERCIAL DEL SUR S.A.", {});
            InsertClient(db, kEmpresa, 103, "SERVICIOS DEL CENTRO", {});
            // Client 101: benefits of both processes under code 11, which is a
            // provision and a prototype; one line of every other type, one of
            // them without codes. Client 102 has none; 103 has odd types.
            Insert(db, "NM_FADPA",
                   {Line(kEmpresa, 101, "P", 11, 501, "V", "C", 1), Line(kEmpresa, 101, "P", 11, 502, "P", "N", 1),
                    Line(kEmpresa, 101, "A", 12, 501, "M", "N", 1), Line(kEmpresa, 101, "I", Variant(), Variant(), "1", "N", 1),
                    Line(kEmpresa, 101, "G", 999, 999, "A", "N", 1), Line(kOtraEmpresa, 101, "P", 21, 777, "V", "N", 1),
                    Line(kEmpresa, 103, "g", 12, 502, "V", "N", 1), Line(kEmpresa, 103, "X", 12, 502, "V", "N", 1)});
        }
        // Opened last: rows inserted after this point are not seen until it is closed and opened
        // again, as ReportEdgeTest does.
        dtm->QryNmYelvo->Open();
    }

    // The company dataset as the base form keeps it: the current company, with
    // the columns the templates print.
    void OpenCompany()
    {
        // Closed first because the columns and the rows are both replaced. Tests that prepare a
        // report need this dataset filled; those that only ask for variables do without it.
        form_->CdsGnEmpre->Close();
        form_->CdsGnEmpre->LoadData({{"COD_EMPR", FieldType::Int16, 0}, {"NOM_EMPR", FieldType::Text, 100},
                                     {"NIT_EMPR", FieldType::Text, 20}, {"BMP_REPO", FieldType::Blob, 0}},
                                    {{kEmpresa, QStringLiteral("EMPRESA DE SERVICIOS TEMPORALES UNO"), QStringLiteral("900.1"), Variant()}});
        form_->CdsGnEmpre->Open();
    }

    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // whatever row is current.
    void GoTo(int client) { ASSERT_TRUE(dtm->QryNmYelvo->Locate("COD_CLIE", client)); }

    // The value a report's provider gives; a name it does not serve keeps `before`.
    Variant Value(TReport* report, const QString& name, const Variant& before = Variant())
    {
        // The provider gets the variable by reference and writes to it only for a name it knows.
        // Passing a marker as the starting value therefore shows whether the name was served.
        Variant v = before;
        report->OnGetValue(name, v);
        return v;
    }
};

struct MasterCase {
    const char* variable;
    // Must hold at least one pair, because the trace message reads the first one.
    std::vector<std::pair<const char*, Variant>> row;  // the master's current row changed so
    QString expected;
};

TEST_P(ReportDataTest, MasterVariablesFollowTheCurrentRow)
{
    // Read once, before any edit. The cases below expect this same name with codes 12, 2 and Null,
    // so the variable takes the name from the calculated field and does not look it up from the
    // code being edited.
    const QString gfacName = dtm->QryNmYelvoDtfNmbCOD_GFAC->AsString();  // calculated elsewhere
    // The flags match a capital S only, and anything else, Null included, reads as N; the billing
    // type is looser, as np is accepted for NP. For the invoice group the text is label, three
    // blanks, code, two blanks, name: a Null code leaves five blanks in a row, while type N drops
    // code and name altogether.
    const MasterCase cases[] = {
        {"gStGraCont", {{"GRA_CONT", u"S"}}, "S"},
        {"gStGraCont", {{"GRA_CONT", u"N"}}, "N"},
        {"gStGraCont", {{"GRA_CONT", Variant()}}, "N"},
        {"gStGraCont", {{"GRA_CONT", u"s"}}, "N"},
        {"gStAutRete", {{"AUT_RETE", u"S"}}, "S"},
        {"gStEntDota", {{"ENT_DOTA", Variant()}}, "N"},
        {"gStEntDota", {{"ENT_DOTA", u"S"}}, "S"},
        {"gStEstClie", {{"EST_CLIE", u"A"}}, "Activo"},
        {"gStEstClie", {{"EST_CLIE", u"I"}}, "Inactivo"},
        {"gStEstClie", {{"EST_CLIE", Variant()}}, ""},
        {"gStEstClie", {{"EST_CLIE", u"X"}}, ""},
        {"gStTipGfac", {{"TIP_GFAC", u"C"}, {"COD_GFAC", 12}}, "Tipo Centro de Costo:   12  " + gfacName},
        {"gStTipGfac", {{"TIP_GFAC", u"V"}, {"COD_GFAC", 2}}, "Tipo Nivel:   2  " + gfacName},
        {"gStTipGfac", {{"TIP_GFAC", u"C"}, {"COD_GFAC", Variant()}}, "Tipo Centro de Costo:     " + gfacName},
        {"gStTipGfac", {{"TIP_GFAC", u"N"}, {"COD_GFAC", 12}}, "Tipo Ninguno"},
        {"gStTipGfac", {{"TIP_GFAC", Variant()}, {"COD_GFAC", 12}}, ""},
        {"gTipoAdmfac", {{"TIP_ADMF", u"np"}}, "NP: Nomina + Seguridad Social + Prestaciones"},
        {"gTipoAdmfac", {{"TIP_ADMF", u"NS"}}, "NS: Nomina + Seguridad Social"},
        {"gTipoAdmfac", {{"TIP_ADMF", u"XX"}}, ""},
    };
    GoTo(101);
    for (const MasterCase& c : cases) {
        SCOPED_TRACE(c.variable + (" " + c.row.front().second.AsString()).toStdString());
        // The row is changed in edit state and never posted. The variables must thus read the
        // pending values, not the stored ones.
        dtm->QryNmYelvo->Edit();
        for (const auto& [column, value] : c.row) {
            if (value.IsNull())
                Master(column)->Clear();
            else
                Master(column)->SetValue(value);
        }
        for (TReport* report : {dtm->frxRptNmYelvo, dtm->frxRptNmYelvo2})
            EXPECT_EQ(Value(report, c.variable), Variant(c.expected)) << report->Name().toStdString();
        // Gives back the stored row, so no case inherits the changes of the one before it.
        dtm->QryNmYelvo->Cancel();
    }
}

TEST_P(ReportDataTest, CompanyAndFormatsAndOnlyItsOwnNamesInTheirOwnCase)
{
    EXPECT_EQ(Value(dtm->frxRptNmYelvo, "gSmCodEmpr"), Variant(kEmpresa));
    EXPECT_EQ(Value(dtm->frxRptNmYelvo, "gStDateFormat"), Variant(formatSettings().ShortDateFormat));
    // The test's root is no main form: no user and no program.
    EXPECT_EQ(Value(dtm->frxRptNmYelvo, "gStCodUsua"), Variant(QString()));
    EXPECT_EQ(Value(dtm->frxRptNmYelvo, "gStNomProg"), Variant(QString()));
    // A marker value: if it comes back unchanged, the provider left the name alone.
    const Variant untouched(QStringLiteral("sin tocar"));
    // Variable names are matched by exact case and as a whole, unlike the script function's name,
    // which is accepted in any case.
    for (const char* name : {"gstgracont", "GSTGRACONT", "gStNomProtX", "DATE", ""})
        for (TReport* report : {dtm->frxRptNmYelvo, dtm->frxRptNmYelvo2})
            EXPECT_EQ(Value(report, name, untouched), untouched) << name;
    // Without a marker the value starts as Null, and an unknown name leaves it so.
    EXPECT_TRUE(Value(dtm->frxRptNmYelvo2, "gstgracont").IsNull());
}

TEST_P(ReportDataTest, ConsultarQuerysLoadsTheCurrentClientsLinesInAnyCase)
{
    for (TReport* report : {dtm->frxRptNmYelvo, dtm->frxRptNmYelvo2}) {
        ASSERT_EQ(report->Functions().size(), 1);
        EXPECT_EQ(report->Functions().front().Name, u"ConsultarQuerys");
        EXPECT_EQ(report->Functions().front().ResultType, u"Boolean");
    }
    // This array, the providers and the expected counts are read by the same index, so their order
    // must agree.
    SClientDataSet* lines[] = {dtm->QryNmFadpaP, dtm->QryNmFadpaA, dtm->QryNmFadpaI, dtm->QryNmFadpaG, dtm->QryNmFadpaRpt};

    const char* providers[] = {"DtsPNmFadpaP", "DtsPNmFadpaA", "DtsPNmFadpaI", "DtsPNmFadpaG", "DtsPNmFadpa"};
    GoTo(101);
    int asked[5];
    // Taken after moving to the client, so that requests caused by the move itself are not
    // counted.
    for (int i = 0; i < 5; ++i) asked[i] = Requests(providers[i]);
    EXPECT_EQ(dtm->frxRptNmYelvo->OnUserFunction("consultarquerys", {}), Variant(true));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Requests(providers[i]), asked[i] + 1) << providers[i];
    // The fifth dataset holds the lines of every type together: 2 + 1 + 1 + 1 = 5. Client number
    // 101 also has a benefit line under the other company; without the company filter the counts
    // would be 3 and 6.
    const int expected[] = {2, 1, 1, 1, 5};  // the other company's line is not the client's
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(lines[i]->Name().toStdString());
        EXPECT_EQ(lines[i]->RecordCount(), expected[i]);
        // Each dataset is left on its first line, where a report band starts reading.
        EXPECT_EQ(lines[i]->RecNo(), 1);
        EXPECT_EQ(lines[i]->FieldByName("COD_EMPR")->AsInteger(), kEmpresa);
    }
    EXPECT_EQ(dtm->QryNmFadpaRpt->FieldByName("COD_CLIE")->AsInteger(), 101);

    GoTo(102);
    EXPECT_EQ(dtm->frxRptNmYelvo2->OnUserFunction("CONSULTARQUERYS", {}), Variant(true));
    // A client without lines must leave the datasets open and empty; data of client 101 still
    // standing there would be printed under 102.
    for (SClientDataSet* ds : lines) EXPECT_TRUE(ds->Active() && ds->IsEmpty()) << ds->Name().toStdString();

    const int before = Requests();
    // An unknown function name gives Null, not false, and must not reload anything.
    EXPECT_TRUE(dtm->frxRptNmYelvo->OnUserFunction("ConsultarQuery", {}).IsNull());
    EXPECT_EQ(Requests(), before);
}

TEST_P(ReportDataTest, LineVariablesNameTheLineEachTypeStandsOn)
{
    GoTo(101);
    ASSERT_TRUE(dtm->ConsultarQuerys());
    // The variables follow the current line of each dataset. Client 101 has two benefit lines
    // under code 11, so the test chooses the closing one explicitly.
    ASSERT_TRUE(dtm->QryNmFadpaP->Locate("TIP_PROC", u"C"));
    // Only the benefit prototype comes padded, the other names are trimmed. The tax line has Null
    // codes and is looked up as 0, which finds the two CERO names; the expense line has 999, which
    // finds none. The value type turns into words, and one that is not known, such as '1', into an
    // empty text.
    const std::map<QString, QString> closing = {
        {"gStNomProtP", Padded("PROVISION PRIMA", 40)},  // as the name routine gives it
        {"gStNomConcP", "SALARIO BASICO"},
        {"gStTipValorP", "Valor"},
        {"gStNomProtA", "PROTOTIPO PRIMA"},
        {"gStNomConcA", "SALARIO BASICO"},
        {"gStTipValorA", "Por Mil"},
        {"gStNomProtI", "PROTOTIPO CERO"},  // no codes: looked up as 0
        {"gStNomConcI", "CONCEPTO CERO"},
        {"gStTipValorI", ""},  // '1'
        {"gStNomProtG", ""},
        {"gStNomConcG", ""},
        {"gStTipValorG", "Tarifa ATEP"},
    };
    for (const auto& [name, text] : closing) EXPECT_EQ(Value(dtm->frxRptNmYelvo, name), Variant(text)) << name.toStdString();

    // The other benefit line has the same prototype code, 11, but the normal process: the name now
    // comes from the prototypes, and concept and value type change with the line.
    ASSERT_TRUE(dtm->QryNmFadpaP->Locate("TIP_PROC", u"N"));
    EXPECT_EQ(Value(dtm->frxRptNmYelvo2, "gStNomProtP"), Variant(Padded("PROTOTIPO NOMINA", 40)));
    EXPECT_EQ(Value(dtm->frxRptNmYelvo2, "gStNomConcP"), Variant(QStringLiteral("AUXILIO DE TRANSPORTE")));
    EXPECT_EQ(Value(dtm->frxRptNmYelvo2, "gStTipValorP"), Variant(QStringLiteral("Porcentaje")));

    GoTo(102);
    ASSERT_TRUE(dtm->ConsultarQuerys());
    // Counted after the reload, whose own requests are expected; asking for the twelve variables
    // must add none.
    const int before = Requests();
    for (const auto& [name, text] : closing) EXPECT_EQ(Value(dtm->frxRptNmYelvo, name), Variant(QString())) << name.toStdString();
    EXPECT_EQ(Requests(), before) << "a type without lines asks nothing";
}

TEST_P(ReportDataTest, SecondTemplatesLinesAreNamed)
{
    struct Named {
        QString prot, conc, tipo;
    };
    // Moves the master, reloads the lines, then walks them, because the name fields are calculated
    // for the line they stand on. The order matters: the reload reads the current client.
    const auto names = [this](int client) {
        GoTo(client);
        dtm->ConsultarQuerys();
        // A second line with the same process and type would overwrite the first. The data has no
        // such pair, which is why client 101 must give exactly five entries.
        std::map<QString, Named> out;  // by process and type, "CP"
        for (dtm->QryNmFadpaRpt->First(); !dtm->QryNmFadpaRpt->Eof(); dtm->QryNmFadpaRpt->Next()) {
            auto f = [this](const char* n) { return dtm->QryNmFadpaRpt->FieldByName(n)->AsString(); };
            out[f("TIP_PROC") + f("TIP_PARA")] = {f("DtfNomProt"), f("DtfNomConc"), f("DtfNomTipPara")};
        }
        return out;
    };
    auto norte = names(101);
    ASSERT_EQ(norte.size(), 5u);
    // CP and NP share code 11, so these two names show that the process of each line picks the
    // lookup.
    EXPECT_EQ(norte["CP"].prot, Padded("PROVISION PRIMA", 40));
    EXPECT_EQ(norte["NP"].prot, Padded("PROTOTIPO NOMINA", 40));
    EXPECT_EQ(norte["CP"].conc, Padded("SALARIO BASICO", 40));
    // A Null prototype is treated differently here than by the first template's variables: this
    // field stays empty, while gStNomProtI looks up code 0.
    EXPECT_EQ(norte["NI"].prot, QString()) << "no prototype code: no name";
    EXPECT_EQ(norte["NI"].conc, Padded("CONCEPTO CERO", 40)) << "no concept code: looked up as 0";
    EXPECT_EQ(norte["NG"].conc, QString());
    EXPECT_EQ(norte["CP"].tipo, u"Prestaciones");
    EXPECT_EQ(norte["NA"].tipo, u"Administracióm");
    EXPECT_EQ(norte["NI"].tipo, u"Impuestos");
    EXPECT_EQ(norte["NG"].tipo, u"Gastos Financieros");

    auto centro = names(103);
    // The type is recognised in either case, but the key keeps the stored letter. An unknown type,
    // like X below, is shown as it is.
    EXPECT_EQ(centro["Ng"].tipo, u"Gastos Financieros");
    EXPECT_EQ(centro["NX"].tipo, u"X");
    EXPECT_EQ(centro["Ng"].prot, Padded("PROTOTIPO PRIMA", 40));
}

TEST_P(ReportDataTest, SecondTemplatePrintsEachClientWithItsLines)
{
    OpenCompany();
    dtm->frxRptNmYelvo2->PrepareReport();
    const PreparedReport& prepared = dtm->frxRptNmYelvo2->PreparedPages();
    ASSERT_GE(prepared.PageCount(), 3) << "each client starts a page";
    // Preparing reloads the lines for each client in turn, so afterwards they belong to the last
    // one printed. Code that needs the lines of another client has to load them again.
    EXPECT_EQ(dtm->QryNmFadpaRpt->FieldByName("COD_CLIE")->AsInteger(), 103) << "the last client's lines stay";

    // A report of the first page alone: what is found in the PDF must then stand on the page of
    // client 101, and no later client can supply it.
    PreparedReport first;
    first.Pages.append(prepared.Pages.at(0));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("pagina1.pdf");
    dtm->frxPDFExport1->Export(first, pdf);
    QProcess p;
    // Needs the pdftotext program on the path; if it cannot start, the wait below returns false
    // and the test stops. The layout option keeps texts that stand side by side on one output
    // line, which the search for a code followed by its name relies on.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(kNorte)) << text.toStdString();
    EXPECT_TRUE(text.contains("Proceso de Cierre")) << text.toStdString();
    EXPECT_TRUE(text.contains("Proceso Normal")) << text.toStdString();
    EXPECT_TRUE(text.contains("11 PROVISION PRIMA")) << text.toStdString();
    EXPECT_TRUE(text.contains("Administracióm")) << text.toStdString();

    // The file names this module as its maker, and what it holds.
    QProcess info;
    // Prints the XMP metadata of the file, where the creator is a list entry; hence the search for
    // the name inside its rdf:li element.
    info.start("pdfinfo", {"-meta", pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains("<rdf:li>CNmYelvo</rdf:li>")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("Parámetros de Facturación")) << meta.toStdString();
}

TEST_P(ReportDataTest, FirstTemplatePrintsEachTypesLinesWithTheirVariables)
{
    OpenCompany();
    dtm->frxRptNmYelvo->PrepareReport();
    // Only client 101 has lines of these types.
    const auto texts = [this](const QString& memo) {
        // Gathers what one memo printed over all pages. Texts are trimmed because benefit names
        // come padded, and sorted because the order of printing is not what is tested here:
        // PROTOTIPO comes before PROVISION in the result whichever was printed first.
        QStringList out;
        for (const PreparedPage& page : dtm->frxRptNmYelvo->PreparedPages().Pages)
            for (const PlacedText* t : page.TextsOf(memo)) out << t->Text().trimmed();
        out.sort();
        return out;
    };
    EXPECT_EQ(texts("NomProtP"), QStringList({"PROTOTIPO NOMINA", "PROVISION PRIMA"}));
    EXPECT_EQ(texts("TipValorA"), QStringList({"Por Mil"}));
    EXPECT_EQ(texts("NomConcI"), QStringList({"CONCEPTO CERO"}));
}

// These tests run on SQLite alone, unlike the name lookups.
INSTANTIATE_TEST_SUITE_P(Bases, ReportDataTest, testing::Values(Backend::SQLite), BackendName);

// Every text placed on every page, in order, with the memo it came from.
QList<std::pair<QString, QString>> PlacedTexts(const PreparedReport& report)
{
    // Pages hold objects of several kinds, and only texts are kept. The lines of a wrapped text
    // are joined with a blank, so a long name set over two lines compares equal to the stored one.
    QList<std::pair<QString, QString>> out;
    for (const PreparedPage& page : report.Pages)
        for (const PlacedObject& o : page.Objects)
            if (const auto* t = std::get_if<PlacedText>(&o)) out.append({t->Source, Trim(t->Lines.join(u' '))});
    return out;
}

// The texts of each printed client, from its code to the next client's.
std::map<int, QStringList> TextsByClient(const PreparedReport& report)
{
    // Relies on the code being placed before the other texts of its client: anything placed
    // earlier is counted for the client before, and texts ahead of the first code are dropped. A
    // code that is no number reads as 0 and drops the texts after it too.
    std::map<int, QStringList> out;
    int client = 0;
    for (const auto& [source, text] : PlacedTexts(report)) {
        if (source == u"CodClie") client = text.toInt();
        if (client) out[client] << text;
    }
    return out;
}

// Writes the prepared pages where a developer can look at them.
void Keep(TReport* report, TPdfExport* pdf, const QString& stem)
{
    // The folder comes from a macro set by the build and is created if missing. A failure here
    // ends only this helper; the calling test goes on and is marked as failed.
    const QDir dir(QStringLiteral(OV_REPORT_OUTPUT));
    ASSERT_TRUE(dir.mkpath("."));
    pdf->Export(report->PreparedPages(), dir.filePath(stem + ".pdf"));
}

// Clients as real data brings them: a long name and addresses, no lines of some types, no lines at all.
class ReportEdgeTest : public ReportDataTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it creates the tables' other rows and opens the
        // master dataset.
        ReportDataTest::SetUp();
        {
            Database db(scratch_->params());
            InsertClient(db, kEmpresa, 104, kNombreCien,
                         {{"REP_LEGA", kRepresentante}, {"DIR_SERV", kDireccion}, {"OBS_ERVA", kObservaciones},
                          {"TIP_GFAC", u"C"}, {"COD_GFAC", 101}});
            // Two administration lines and no other type, so the other headings of this client
            // have nothing below them.
            Insert(db, "NM_FADPA", {Line(kEmpresa, 104, "A", 12, 501, "V", "N", 1), Line(kEmpresa, 104, "A", 12, 502, "P", "N", 2)});
        }
        // The dataset was opened before client 104 existed, so it has to be read again.
        dtm->QryNmYelvo->Close();
        dtm->QryNmYelvo->Open();
        OpenCompany();
    }
    // Filled to 100 characters with dots and not blanks: trimming would take blanks away, and a
    // name cut at its end would pass unnoticed.
    static inline const QString kNombreCien = QStringLiteral("COMPAÑÍA DE SERVICIOS INTEGRALES DE NÓMINA Y SEGURIDAD SOCIAL PARA LA INDUSTRIA MANUFACTURERA").leftJustified(100, u'.');
    static inline const QString kRepresentante = QStringLiteral("MARÍA FERNANDA DE LOS ÁNGELES RODRÍGUEZ");
    static inline const QString kDireccion = QStringLiteral("KILÓMETRO 12 VÍA AL AEROPUERTO BODEGA 7");
    static inline const QString kObservaciones = QStringLiteral("Facturar el último día hábil.");
};

TEST_P(ReportEdgeTest, FirstTemplatePrintsEveryHeadingAndEveryStoredTextForEachClient)
{
    dtm->frxRptNmYelvo->PrepareReport();
    Keep(dtm->frxRptNmYelvo, dtm->frxPDFExport1, "RptNmYelvo-edge");
    const auto clients = TextsByClient(dtm->frxRptNmYelvo->PreparedPages());
    ASSERT_EQ(clients.size(), 4u);
    // In the order they must be printed; the loop depends on it.
    const QStringList headings{"Prestaciones", "Administración", "Impuestos", "Gastos Financieros", "Observaciones"};
    for (const auto& [client, texts] : clients) {
        // Each heading must stand after the one before it. A missing heading gives -1, which is
        // never greater than the last position, so it fails as well.
        qsizetype last = -1;
        for (const QString& h : headings) {
            const qsizetype i = texts.indexOf(h);
            EXPECT_GT(i, last) << h.toStdString() << " of client " << client;
            last = i;
        }
    }
    // Client 104 has administration lines only: both stand under their heading, and nothing it stored is cut.
    const QStringList& edge = clients.at(104);
    const qsizetype admin = edge.indexOf("Administración"), taxes = edge.indexOf("Impuestos");
    // The search from the start and the search from the heading agree only if the concept does not
    // appear before its heading.
    EXPECT_EQ(edge.indexOf("SALARIO BASICO"), edge.indexOf("SALARIO BASICO", admin));
    EXPECT_LT(edge.lastIndexOf("AUXILIO DE TRANSPORTE"), taxes);
    for (const QString& stored : QStringList{Trim(kNombreCien), kRepresentante, kDireccion, kObservaciones})
        EXPECT_TRUE(edge.contains(stored)) << stored.toStdString();
    EXPECT_TRUE(edge.contains("Tipo de Operación Contabilización Anexos"));
    // The group was stored with the client here, so the calculated name belongs to code 101. Its
    // padding is gone because the placed texts are trimmed.
    EXPECT_TRUE(edge.contains("Tipo Centro de Costo:   101  CENTRO UNO"));
}

TEST_P(ReportEdgeTest, SecondTemplatePrintsTheObservationsOfAClientWithoutLines)
{
    dtm->frxRptNmYelvo2->PrepareReport();
    Keep(dtm->frxRptNmYelvo2, dtm->frxPDFExport1, "RptNmYelvo2-edge");
    const auto clients = TextsByClient(dtm->frxRptNmYelvo2->PreparedPages());
    ASSERT_EQ(clients.size(), 4u);
    EXPECT_FALSE(clients.at(102).contains("Proceso Normal"));
    // The observations must not hang on the lines: they are printed once for a client with none,
    // and still once for client 104, which has two.
    EXPECT_EQ(clients.at(102).count("Observaciones"), 1);
    const QStringList& edge = clients.at(104);
    EXPECT_EQ(edge.count("Observaciones"), 1);
    EXPECT_TRUE(edge.contains(Trim(kNombreCien)));
    EXPECT_TRUE(edge.contains("12 PROTOTIPO PRIMA"));
}

TEST_P(ReportEdgeTest, AFailingRequeryStopsThePreparationAndLeavesNoPages)
{
    // A successful run first, so that there are old pages which the failing run must remove.
    dtm->frxRptNmYelvo2->PrepareReport();
    ASSERT_GT(dtm->frxRptNmYelvo2->PreparedPages().PageCount(), 0);
    // The next reload of these lines, made during the preparation, now asks for a provider that
    // does not exist.
    dtm->QryNmFadpaRpt->SetProviderName(QStringLiteral("DtsPNoExiste"));
    try {
        dtm->frxRptNmYelvo2->PrepareReport();
        // Reached only if no exception came through; the error must get to the caller of
        // PrepareReport and not be swallowed on the way.
        ADD_FAILURE() << "prepared";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("DtsPNoExiste")) << e.Message().toStdString();
    }
    // Neither the pages of the earlier run nor a half-finished new set may remain, or they could
    // be printed as if complete.
    EXPECT_TRUE(dtm->frxRptNmYelvo2->PreparedPages().IsEmpty());
}

// A derived fixture is a suite of its own: the instantiation of ReportDataTest does not cover it.
INSTANTIATE_TEST_SUITE_P(Bases, ReportEdgeTest, testing::Values(Backend::SQLite), BackendName);

}  // namespace

// The master's calculated names: each code of the row named from its
// catalogue at every calculation, in a fixed order, with the invoice format
// and the numbering prefix checked against their tables.
#include "ModuleFixture.h"
#include "classlib/DBGrid.h"
#include "classlib/DataSource.h"
#include "common/MessageRecorder.h"

#include <QApplication>
#include <span>

namespace {

// Each code column of the master with the calculated field that names it, in
// the order a calculation asks for them.
struct Named {
    // The stored code column, which also serves as the text of its catalogue name through NameOf.
    const char* source;
    // The calculated field expected to show the name. Some do not follow the pattern of their
    // column, so the pairs are written out.
    const char* field;
};
// The position of an entry sets its code through PrototypeCode: PRO_ADM1 at 0 is 1000 and PRO_REIM
// at 16 is 1016. Moving an entry changes both its code and the order that the statement is checked
// against.
const Named kPrototypes[] = {
    {"PRO_ADM1", "DtfNmbPRO_ADM1"}, {"PRO_ADM2", "DtfNmbPRO_ADM2"}, {"PRO_ADM3", "DtfNmbPRO_ADM3"},
    {"PRO_ADM4", "DtfNmbProtAdmin4"}, {"PRO_ADM5", "DtfNmbProtAdmin5"}, {"PRO_PRES", "DtfNmbPRO_PRES"},
    {"PRO_PRE2", "DtfNmbProtPresSoci2"}, {"PRO_PRE3", "DtfNmbProtPresSoci3"}, {"PRO_IIVA", "DtfNmbPRO_IIVA"},
    {"PRO_TIMB", "DtfNmbPRO_TIMB"}, {"PRO_IICA", "DtfNmbPRO_IICA"}, {"PRO_RIVA", "DtfNmbPRO_RIVA"},
    {"PRO_RICA", "DtfNmbPRO_RICA"}, {"PRO_RETE", "DtfNmbPRO_RETE"}, {"PRO_LIQU", "DtfNmbPRO_LIQU"},
    {"PRO_GAFI", "DtfNmbPRO_GAFI"}, {"PRO_REIM", "DtfNmbPRO_REIM"},
};
// Positions matter here too, and some tests name them directly: COD_ADM1 is entry 3, so its code
// is 2003, and COD_SENA is entry 13, so its code is 2013. An entry inserted earlier would shift
// those.
const Named kConcepts[] = {
    {"COD_PRES", "DtfNmbCOD_PRES"}, {"COD_PRE2", "DtfNmbConcPresSoci2"}, {"COD_PRE3", "DtfNmbConcPresSoci3"},
    {"COD_ADM1", "DtfNmbCOD_ADM1"}, {"COD_ADM2", "DtfNmbCOD_ADM2"}, {"COD_ADM3", "DtfNmbCOD_ADM3"},
    {"COD_ADM4", "DtfNmbConcAdmin4"}, {"COD_ADM5", "DtfNmbConcAdmin5"}, {"COD_ADPR", "DtfNmbCOD_ADPR"},
    {"COD_ADMI", "DtfNmbCOD_ADMI"}, {"COD_IIVA", "DtfNmbCOD_IIVA"}, {"COD_TIMB", "DtfNmbCOD_TIMB"},
    {"COD_IICA", "DtfNmbCOD_IICA"}, {"COD_SENA", "DtfNmbCOD_SENA"}, {"COD_ICBF", "DtfNmbCOD_ICBF"},
    {"COD_CAJA", "DtfNmbCOD_CAJA"}, {"COD_CESA", "DtfNmbCOD_CESA"}, {"COD_INTE", "DtfNmbCOD_INTE"},
    {"COD_PRIM", "DtfNmbCOD_PRIM"}, {"COD_VACA", "DtfNmbCOD_VACA"}, {"COD_SALU", "DtfNmbCOD_SALU"},
    {"COD_PENS", "DtfNmbCOD_PENS"}, {"COD_SECO", "DtfNmbCOD_SECO"}, {"COD_DOTA", "DtfNmbCOD_DOTA"},
    {"COD_OTRO", "DtfNmbCOD_OTRO"}, {"COD_RIVA", "DtfNmbCOD_RIVA"}, {"COD_RICA", "DtfNmbCOD_RICA"},
    {"COD_RETE", "DtfNmbCOD_RETE"}, {"COD_GAFI", "DtfNmbCOD_GAFI"}, {"COD_REIM", "DtfNmbCOD_REIM"},
};
// Each code has a catalogue row of its own, named after its column.
int PrototypeCode(int i) { return 1000 + i; }
// Concepts use 2000 to 2029 and prototypes 1000 to 1016. The ranges do not overlap, so a code
// looked up in the wrong catalogue cannot find one of these rows by chance.
int ConceptCode(int i) { return 2000 + i; }
// The column is part of the name, so a name that lands in the wrong calculated field is noticed.
QString NameOf(const char* column) { return QStringLiteral("NOMBRE DE ") + QString::fromLatin1(column); }

// Reads the names from the dataset itself, so a calculated field missing from the tables above
// still turns up in the count and in the test for empty names.
QStringList CalculatedFields(TDataSet* ds)
{
    QStringList names;
    for (const TField* f : ds->FieldList())
        if (f->FieldKind() == TFieldKind::Calculated) names << f->FieldName();
    return names;
}

class MasterCalcTest : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the rows below go into the scratch database that the
        // fixture provides.
        ModuleTest::SetUp();
        Database db(scratch_->params());
        QVector<QVector<Variant>> prototypes, concepts;
        for (int i = 0; i < int(std::size(kPrototypes)); ++i)
            prototypes.append({kEmpresa, PrototypeCode(i), NameOf(kPrototypes[i].source)});
        for (int i = 0; i < int(std::size(kConcepts)); ++i)
            concepts.append({kEmpresa, ConceptCode(i), NameOf(kConcepts[i].source)});
        Insert(db, "NM_TPROT", prototypes);
        Insert(db, "NM_CONCE", concepts);
        // One format for each outcome: 5 has a name, 6 exists with a Null name, 7 belongs to
        // another company, and -3 belongs to company -1 for the test of signs.
        Insert(db, "NM_FAFOR", {{kEmpresa, 5, u"FACTURA DE SERVICIOS"}, {kEmpresa, 6, Variant()},
                                {kOtraEmpresa, 7, u"FORMATO DE LA OTRA"}, {-1, -3, u"FORMATO NEGATIVO"}});
        // The numbering rows follow the same plan: 100 has a prefix, 101 has a Null one, 102 is
        // another company's and -70000 is company -1's.
        Insert(db, "NM_FANUM", {{kEmpresa, 100, u"FE", 1, 999, 1}, {kEmpresa, 101, Variant(), 1, 999, 1},
                                {kOtraEmpresa, 102, u"OT", 1, 999, 1}, {-1, -70000, u"NEG", 1, 999, 1}});
    }

    // One master row holding only its required columns and `codes`.
    void InsertClient(int client, const QMap<QString, Variant>& codes)
    {
        // The two lists run in parallel: the value at a position belongs to the column at that
        // position. `codes` must not name one of these twelve columns, or the INSERT would list it
        // twice.
        QStringList columns{"ACT_USUA", "ACT_HORA", "ACT_ESTA", "COD_EMPR", "COD_CLIE", "NOM_CLIE", "GRA_CONT",
                            "AUT_RETE", "TIP_ADMI", "DES_PRE2", "DES_PRE3", "LIB_APOR"};
        QVector<Variant> values{u"ADMIN", QDateTime(QDate(2024, 5, 2), QTime(9, 0)), u"A", kEmpresa, client,
                                u"CLIENTE", u"N", u"N", u"N", u"N", u"N", u"N"};
        for (auto it = codes.begin(); it != codes.end(); ++it) {
            columns << it.key();
            values << it.value();
        }
        const TableDef& t = *ZNmYelvoSchema().FindTable("NM_YELVO");
        Database db(scratch_->params());
        // One placeholder for each column, counted after `codes` has been added.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        QSqlQuery& q = db.Prepared(
            QStringLiteral("INSERT INTO NM_YELVO (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')));
        for (int i = 0; i < columns.size(); ++i) {
            // The column's definition is needed for its type and size. The search result is used
            // without a test, so each key of `codes` must be a column of NM_YELVO.
            const ColumnDef& c = *std::find_if(t.Columns.begin(), t.Columns.end(),
                                               [&](const ColumnDef& d) { return d.Name == columns[i]; });
            // Converts the value to the form in which the current backend stores that column, so
            // the same row can be written on both.
            q.bindValue(i, ValueToDatabase(c.Type, c.Size, values[i]));
        }
        db.Execute(q);
        q.finish();
    }

    // Every prototype and concept code of the row set to its own catalogue row.
    static QMap<QString, Variant> EveryCode()
    {
        // The map sorts its keys, so the columns reach the INSERT alphabetically and not in
        // calculation order. That does no harm, since each value travels with its column name.
        QMap<QString, Variant> codes;
        for (int i = 0; i < int(std::size(kPrototypes)); ++i) codes.insert(kPrototypes[i].source, PrototypeCode(i));
        for (int i = 0; i < int(std::size(kConcepts)); ++i) codes.insert(kConcepts[i].source, ConceptCode(i));
        return codes;
    }

    // Opens the master; what its first calculation raised, or "".
    QString OpenMaster()
    {
        // Opening puts the master on its first row, which is calculated at once, so an error there
        // comes out of Open itself. It is returned as text so that callers can compare it with the
        // message they expect, or with "" for none.
        try {
            dtm->QryNmYelvo->Open();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    QString Text(const char* field) const { return Master(QString::fromLatin1(field))->AsString(); }
};

TEST_P(MasterCalcTest, EveryCodeIsNamedInItsFieldInTheFixedOrder)
{
    QMap<QString, Variant> codes = EveryCode();
    // These four go beyond the two tables: type C sends code 101 to the cost centres, and the
    // other two codes lead to the format and prefix queries.
    codes.insert("TIP_GFAC", u"C");
    codes.insert("COD_GFAC", 101);
    codes.insert("COD_FORM", 5);
    codes.insert("RMT_FANU", 100);
    InsertClient(101, codes);
    // Emptied just before the opening, so that positions in the log can be used as indexes below.
    log_->Clear();
    ASSERT_EQ(OpenMaster(), QString());

    // The arrays have different lengths and therefore different types; spans let one loop run over
    // both.
    for (const auto& group : {std::span<const Named>(kPrototypes), std::span<const Named>(kConcepts)})
        for (const Named& n : group) EXPECT_EQ(Text(n.field), Padded(NameOf(n.source), 40)) << n.field;
    EXPECT_EQ(Text("DtfNmbCOD_GFAC"), Padded("CENTRO UNO", 40));
    EXPECT_EQ(Text("DtfNmbFormato"), "FACTURA DE SERVICIOS");
    EXPECT_EQ(Text("DtfNmbFanum"), "FE");
    // 17 prototypes, 30 concepts, and the names of the generation code, the format and the prefix
    // make 50 calculated fields.
    EXPECT_EQ(CalculatedFields(dtm->QryNmYelvo).size(), 17 + 30 + 3);

    // The names in one statement that asks for the codes in the table's order
    // (prototypes, concepts, the generation code), then the format and the
    // prefix, each in its own query; then the scroll onto the first row reads
    // the client's lines.
    QStringList sent;
    for (const RecordedRequest& r : log_->Requests) sent << r.Provider;
    // An assertion that stops the test here, because the lines below index into the log and need
    // all five requests.
    ASSERT_EQ(sent, QStringList({"DtsPNmYelvo", "DtsPTemporal", "DtsPTemporal", "DtsPTemporal", "DtsPNmFadpa"}));
    const QString names = log_->Requests[1].CommandText;
    qsizetype at = 0;
    const auto next = [&](const QString& lookup) {
        // Each search starts at the previous hit, so a lookup that stands earlier in the statement
        // than its predecessor is not found. That turns a plain text search into a check of the
        // order.
        at = names.indexOf(lookup, at);
        EXPECT_GE(at, 0) << lookup.toStdString();
    };
    // The closing parenthesis is part of the searched text, so code 1001 cannot match the
    // beginning of a longer number.
    for (int i = 0; i < int(std::size(kPrototypes)); ++i)
        next(QStringLiteral("from nm_tprot where cod_empr = 1 and cod_prot = %1)").arg(PrototypeCode(i)));
    for (int i = 0; i < int(std::size(kConcepts)); ++i)
        next(QStringLiteral("from nm_conce where cod_empr = 1 and cod_conc = %1)").arg(ConceptCode(i)));
    next(QStringLiteral("from gn_ccost where cod_empr = 1 and cod_ccos = 101)"));
    EXPECT_TRUE(log_->Requests[2].CommandText.startsWith("SELECT NOM_FORM"));
    EXPECT_TRUE(log_->Requests[3].CommandText.startsWith("SELECT NUM_PREF"));
}

TEST_P(MasterCalcTest, EmptyCodesGiveEmptyNamesWithoutAsking)
{
    InsertClient(101, {});
    log_->Clear();
    ASSERT_EQ(OpenMaster(), QString());
    // Goes over the calculated fields found in the dataset, including the three that are in
    // neither table.
    for (const QString& name : CalculatedFields(dtm->QryNmYelvo)) EXPECT_EQ(Master(name)->AsString(), QString()) << name.toStdString();
    EXPECT_EQ(Requests(), 2) << "only the master's own query and the client's lines";
}

TEST_P(MasterCalcTest, UnknownCodesGiveEmptyNamesAndTheOthersAreFilled)
{
    QMap<QString, Variant> codes = EveryCode();
    // Inserting an existing key replaces its value, so only these two columns lose their valid
    // codes.
    codes.insert("PRO_ADM3", 9999);  // no such prototype
    codes.insert("COD_CAJA", 777);   // another company's concept
    InsertClient(101, codes);
    // Unlike a missing format, an unknown prototype or concept raises nothing; its name just stays
    // empty.
    ASSERT_EQ(OpenMaster(), QString());
    EXPECT_EQ(Text("DtfNmbPRO_ADM3"), QString());
    EXPECT_EQ(Text("DtfNmbCOD_CAJA"), QString());
    EXPECT_EQ(Text("DtfNmbPRO_ADM2"), Padded(NameOf("PRO_ADM2"), 40));
    EXPECT_EQ(Text("DtfNmbCOD_REIM"), Padded(NameOf("COD_REIM"), 40));
}

// Outside editing the stored type decides which catalogue names COD_GFAC.
TEST_P(MasterCalcTest, TheGenerationCodeIsNamedByTheStoredType)
{
    // The code 101 appears under several types on purpose. It is a valid cost centre, so under V
    // it must still give an empty name, with no fallback to the other catalogue. The lower-case
    // "c" shows that the stored type is compared exactly.
    const struct {
        Variant type, code;
        QString name;
        const char* lookup;  // what is asked, or null: nothing asked
    } cases[] = {
        {u"C", 101, Padded("CENTRO UNO", 40), "from gn_ccost where cod_empr = 1 and cod_ccos = 101)"},
        {u"C", 102, kNombreLargo.left(40), "from gn_ccost where cod_empr = 1 and cod_ccos = 102)"},
        {u"V", 2, Padded("NIVEL DOS", 40), "from gn_nivel where cod_empr = 1 and cod_nive = 0 and ide_arbo = 'BI' and num_nive = 2)"},
        {u"V", 101, QString(), "from gn_nivel where cod_empr = 1 and cod_nive = 0 and ide_arbo = 'BI' and num_nive = 101)"},
        {u"C", Variant(), QString(), nullptr},
        {u"N", 101, QString(), nullptr},
        {u"c", 101, QString(), nullptr},
        {u"X", 101, QString(), nullptr},
        {Variant(), 101, QString(), nullptr},
    };
    // Clients are numbered upwards from 101 in the order of the cases, so that the walk with Next
    // meets row and case together.
    int client = 101;
    for (const auto& c : cases) InsertClient(client++, {{"TIP_GFAC", c.type}, {"COD_GFAC", c.code}});
    ASSERT_EQ(OpenMaster(), QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.AsString().toStdString() + " " + c.code.AsString().toStdString());
        // Moving to a row may calculate it too. The count is therefore taken after the move, and
        // only what Refresh asks is measured.
        const int before = Requests("DtsPTemporal");
        dtm->QryNmYelvo->Refresh();
        EXPECT_EQ(Text("DtfNmbCOD_GFAC"), c.name);
        EXPECT_EQ(Requests("DtsPTemporal") - before, c.lookup ? 1 : 0);
        // The scratch dataset keeps its last statement, so its text says something about this row
        // only when the row has asked.
        if (c.lookup) EXPECT_TRUE(dtm->QryTemporal->CommandText().contains(QString::fromLatin1(c.lookup)));
        dtm->QryNmYelvo->Next();
    }
}

TEST_P(MasterCalcTest, FormatAndPrefixAreReadWithTheirOwnQueries)
{
    InsertClient(101, {{"COD_FORM", 5}, {"RMT_FANU", 100}});
    log_->Clear();
    ASSERT_EQ(OpenMaster(), QString());
    // With no prototype, concept or generation code in the row there is no statement for the
    // names, which leaves just these two texts. They are compared whole, line breaks included.
    QStringList texts;
    for (const RecordedRequest& r : log_->Requests)
        if (r.Provider == "DtsPTemporal") texts << r.CommandText;
    EXPECT_EQ(texts, QStringList({"SELECT NOM_FORM\r\nFROM NM_FAFOR\r\nWHERE COD_EMPR = 1 AND\r\n      COD_FORM = 5\r\n",
                                  "SELECT NUM_PREF FROM NM_FANUM\r\nWHERE COD_EMPR = 1 AND\r\n      RMT_FANU = 100\r\n"}));
    // The scratch dataset keeps the last result until its next use.
    EXPECT_EQ(dtm->QryTemporal->FieldByName("NUM_PREF")->AsString(), "FE");
}

TEST_P(MasterCalcTest, NegativeNumbersEnterTheTextsWithTheirSign)
{
    // The company in the queries comes from the application's tag and not from the row, which is
    // still stored under kEmpresa. With the tag at -1 the lookups must find the rows of company
    // -1.
    app_->SetTag(-1);
    InsertClient(101, {{"COD_FORM", -3}, {"RMT_FANU", -70000}});
    ASSERT_EQ(OpenMaster(), QString());
    EXPECT_EQ(Text("DtfNmbFormato"), "FORMATO NEGATIVO");
    EXPECT_EQ(Text("DtfNmbFanum"), "NEG");
    EXPECT_EQ(dtm->QryTemporal->SQL().Text(), "SELECT NUM_PREF FROM NM_FANUM\r\nWHERE COD_EMPR = -1 AND\r\n      RMT_FANU = -70000\r\n");
}

// A missing format or numbering row is the calculation's error; the fields of
// later steps stay empty. A Null name or prefix is no error.
TEST_P(MasterCalcTest, FormatAndPrefixMissingOrNull)
{
    // An empty `error` means that the opening succeeds. The case with 7 and 999 has both rows
    // missing and expects only the format's message, because the format is read first and its
    // error ends the calculation.
    const struct {
        Variant form, sequence;
        QString error, formato, fanum;
    } cases[] = {
        {Variant(), Variant(), {}, {}, {}},
        {6, 101, {}, {}, {}},  // NOM_FORM and NUM_PREF Null
        {5, Variant(), {}, "FACTURA DE SERVICIOS", {}},
        {Variant(), 100, {}, {}, "FE"},
        {9, 100, "El Formato Factura [9] ... No Existe.", {}, {}},
        {7, 999, "El Formato Factura [7] ... No Existe.", {}, {}},  // another company's, and both missing
        {5, 999, QStringLiteral("El Prefijo de Numeración con Secuencial [999] ... No Existe."), "FACTURA DE SERVICIOS", {}},
        {5, 102, QStringLiteral("El Prefijo de Numeración con Secuencial [102] ... No Existe."), "FACTURA DE SERVICIOS", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.AsString().toStdString() + " / " + c.sequence.AsString().toStdString());
        // Each case reuses client 101, so the dataset is closed and the table emptied before the
        // row is inserted again.
        dtm->QryNmYelvo->Close();
        {
            Database db(scratch_->params());
            db.Execute(QStringLiteral("DELETE FROM NM_YELVO"));
        }
        // PRO_ADM1 always has a valid code, 1000. Its name is set before the format is read and so
        // shows what survives a later error.
        InsertClient(101, {{"COD_FORM", c.form}, {"RMT_FANU", c.sequence}, {"PRO_ADM1", PrototypeCode(0)}});
        // The count at the end of the pass covers this opening only. Format 9 with sequence 100
        // gives 2 requests, the names and the format; format 5 with sequence 999 gives 3, since
        // the prefix is asked for before it is found missing.
        log_->Clear();
        EXPECT_EQ(OpenMaster(), c.error);
        // The fields can still be read after a failed calculation: the error leaves the dataset
        // open on its row.
        EXPECT_EQ(Text("DtfNmbPRO_ADM1"), Padded(NameOf("PRO_ADM1"), 40)) << "earlier steps keep their names";
        EXPECT_EQ(Text("DtfNmbFormato"), c.formato);
        EXPECT_EQ(Text("DtfNmbFanum"), c.fanum);
        // The names' statement, then the format's and the prefix's queries.
        EXPECT_EQ(Requests("DtsPTemporal"),
                  1 + (c.form.IsNull() ? 0 : 1) + (c.sequence.IsNull() || c.error.startsWith("El Formato") ? 0 : 1));
    }
}

TEST_P(MasterCalcTest, EditingRecalculatesAfterEachChangeAndReportsAMissingFormat)
{
    InsertClient(101, {{"COD_FORM", 5}});
    ASSERT_EQ(OpenMaster(), QString());
    dtm->QryNmYelvo->Edit();
    // Entry 3 of the concept table is COD_ADM1 itself, so the code is 2003. The name must show
    // before any post.
    Master("COD_ADM1")->SetAsInteger(ConceptCode(3));
    EXPECT_EQ(Text("DtfNmbCOD_ADM1"), Padded(NameOf("COD_ADM1"), 40));
    try {
        // The exception comes from the recalculation, after the value has been stored. So 9 stays
        // in the field, whereas a code refused by a field check is not kept.
        Master("COD_FORM")->SetAsInteger(9);
        ADD_FAILURE() << "a format without a row is reported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "El Formato Factura [9] ... No Existe.");
    }
    // Still in edit, with what the user typed.
    EXPECT_EQ(dtm->QryNmYelvo->State(), TDataSetState::Edit);
    EXPECT_EQ(Master("COD_FORM")->AsInteger(), 9);
    EXPECT_EQ(Master("COD_ADM1")->AsInteger(), ConceptCode(3));
    // A valid code must bring the name back without leaving edit, so the earlier error does not
    // block later calculations.
    Master("COD_FORM")->SetAsInteger(5);
    EXPECT_EQ(Text("DtfNmbFormato"), "FACTURA DE SERVICIOS");
}

TEST_P(MasterCalcTest, ARenamedConceptShowsAtTheNextCalculation)
{
    InsertClient(101, {{"COD_SENA", ConceptCode(13)}});
    ASSERT_EQ(OpenMaster(), QString());
    EXPECT_EQ(Text("DtfNmbCOD_SENA"), Padded(NameOf("COD_SENA"), 40));
    {
        Database db(scratch_->params());
        // The change goes straight to the database, so the open dataset knows nothing of it until
        // it calculates again.
        db.Execute(QStringLiteral("UPDATE NM_CONCE SET NOM_CONC = 'APRENDIZAJE' WHERE COD_EMPR = 1 AND COD_CONC = %1")
                       .arg(ConceptCode(13)));
    }
    dtm->QryNmYelvo->Refresh();
    EXPECT_EQ(Text("DtfNmbCOD_SENA"), Padded("APRENDIZAJE", 40));
}

// Painting asks for the rows again and again; a row whose calculation fails is
// reported once, not at every repaint.
TEST_P(MasterCalcTest, AGridShowsACalculationErrorOnce)
{
    // The first client has no format, so the opening succeeds. Client 102 fails only when its row
    // is calculated for the grid.
    InsertClient(101, {});
    InsertClient(102, {{"COD_FORM", 9}});
    ASSERT_EQ(OpenMaster(), QString());
    // Created before the grid is shown, so that the message of the very first paint is recorded as
    // well.
    MessageRecorder messages;
    TDataSource source(nullptr);
    source.SetDataSet(dtm->QryNmYelvo);
    TDBGrid grid(nullptr);
    grid.SetDataSource(&source);
    grid.resize(600, 300);
    grid.show();
    for (int i = 0; i < 5; ++i) {
        // repaint() paints at once and processEvents() then delivers what was queued, so every
        // pass gives the error another chance to be shown.
        grid.viewport()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(messages.shown, QStringList{"El Formato Factura [9] ... No Existe."});
    // Unhooks the grid from its source before both go out of scope.
    grid.SetDataSource(nullptr);
}

OV_BOTH_BACKENDS(MasterCalcTest);

}  // namespace

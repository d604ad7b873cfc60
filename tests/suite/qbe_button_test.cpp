// The query-by-example button on the demo server: Kquery reopens the bound
// dataset on its own text and the condition, and what a user types in the
// dialog never changes the statement the server runs.
#include "SuiteFixture.h"
#include "classlib/Field.h"
#include "suite/SuiteMessages.h"
#include "suite/ZNDBQbe.h"

#include <QApplication>
#include <QLabel>
#include <QTextLayout>

namespace {

// The base statement as it is expected back from the request log, with CR LF after each line, the
// last one included. A condition therefore starts a line of its own, and the tests build what they
// expect as this text, the condition and one more CR LF.
const QString kConceptsText = QStringLiteral("SELECT COD_CONC, NOM_CONC FROM NM_CONCE\r\nWHERE COD_EMPR = 1\r\n");

// Compares the text of the recorded requests with what the button should have sent, so a test sees
// the statement itself and not only the rows it brought.
class QbeButton : public SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        connection = NewConnection(kCountingDemoServerName);
        ds = Lookup(kConceptLines);
        qbe->SetDataset(ds);
        // The base text already has its WHERE, so the button has to join conditions with AND.
        // Without this setting the statement would get a second WHERE.
        qbe->SetBaseConWhere(true);
    }
    // Makes a dataset that is still closed; the first Kquery or Consultar of a button bound to it
    // opens it. Each dataset made here adds to the same opened counter.
    SClientDataSet* Lookup(const StringList& sql)
    {
        auto* d = new SClientDataSet(owner.get());
        d->SetName(QStringLiteral("CdsTmp"));
        d->SetProviderName(QStringLiteral("DtsPTemporal"));
        d->SetRemoteServer(connection);
        d->SetSQL(sql);
        d->AfterOpen = [this](TDataSet*) { ++opened; };
        return d;
    }
    // Counts record requests of every provider, so an unchanged number means that no dataset at
    // all went to the server.
    int Requests() const { return log_->Count(RecordedRequest::Kind::GetRecords); }
    QString Sent() { return LastText(QStringLiteral("DtsPTemporal")); }

    // Kept so that a test can close it and have later queries start on a new session.
    SDCOMConnection* connection = nullptr;
    SClientDataSet* ds = nullptr;
    std::unique_ptr<TZNDBQbe> qbe = std::make_unique<TZNDBQbe>();
    int opened = 0;
};

// Follows one dataset through a first query, an empty condition, two conditions in a row, a new
// base text and a refused statement.
TEST_P(QbeButton, KqueryOpensTheOwnTextFollowedByTheConditionAndNeverPilesConditionsUp)
{
    qbe->Kquery(QStringLiteral(" AND 1=0"));
    EXPECT_EQ(Sent(), kConceptsText + QStringLiteral(" AND 1=0\r\n"));
    EXPECT_TRUE(ds->Active());
    // A condition that is never true still brings the columns, so the dataset has its two fields
    // and no rows.
    EXPECT_EQ(ds->FieldCount(), 2);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_EQ(opened, 1);

    qbe->Kquery(QString());
    EXPECT_EQ(Sent(), kConceptsText);
    EXPECT_EQ(ds->RecordCount(), Count(QStringLiteral("NM_CONCE WHERE COD_EMPR = 1")));
    qbe->Kquery(QStringLiteral(" AND COD_CONC = 1"));
    qbe->Kquery(QStringLiteral(" AND COD_CONC = 2"));
    // The second condition takes the place of the first. Had it been added to the text last sent,
    // COD_CONC = 1 would still stand before it.
    EXPECT_EQ(Sent(), kConceptsText + QStringLiteral(" AND COD_CONC = 2\r\n"));
    // One opening for each Kquery so far: 1=0, the empty condition, COD_CONC = 1 and COD_CONC = 2.
    EXPECT_EQ(opened, 4);

    // A text the program gives the dataset later is its new base text.
    ds->SetSQL(StringList{"SELECT COD_PROT, NOM_PROT FROM NM_TPROT", "WHERE COD_EMPR = 2"});
    qbe->Kquery(QStringLiteral(" AND 1=0"));
    EXPECT_EQ(Sent(), QStringLiteral("SELECT COD_PROT, NOM_PROT FROM NM_TPROT\r\nWHERE COD_EMPR = 2\r\n AND 1=0\r\n"));

    // The server's refusal reaches the caller.
    EXPECT_THROW(qbe->Kquery(QStringLiteral(" AND NO_EXISTE = 1")), EDatabaseError);
    // The query that failed leaves the dataset closed, not open on the rows of the query before.
    EXPECT_FALSE(ds->Active());
}

// Buttons that share a dataset send its own text with one condition, whichever
// of them queried last and whether each was bound before or after the others queried.
TEST_P(QbeButton, ButtonsSharingADatasetSendEachConditionOnce)
{
    const QbeCondition company{QStringLiteral("COD_EMPR"), FieldType::Int16, QbeOperator::Equal, Variant(1)};
    qbe->SetCondicionesFijas({company});
    qbe->Consultar();
    // These two are bound after the first button has queried, when the dataset has already been
    // opened with a condition. They must still find its own text without that condition.
    TZNDBQbe second, third;
    second.SetDataset(ds);
    third.SetDataset(ds);
    third.Inicializar(false);
    for (TZNDBQbe* b : {&second, &third}) {
        b->SetBaseConWhere(true);
        b->SetCondicionesFijas({company});
    }
    // All three buttons get the same fixed company condition, so this one text is what any of them
    // should send when Consultar runs without a typed condition.
    const QString fixed = qbe->Condicion();
    const struct {
        TZNDBQbe* button;
        const char* condition;  // null: the button's conditions in force
    } steps[] = {
        {&second, nullptr}, {qbe.get(), nullptr}, {qbe.get(), " AND COD_CONC = 1"}, {&third, " AND COD_CONC = 3"},
        {&second, " AND COD_CONC = 2"}, {&third, nullptr}, {qbe.get(), nullptr},
    };
    // Each step follows a query by itself or by another button. When third sends COD_CONC = 3
    // right after qbe sent COD_CONC = 1, the text must hold only the 3.
    for (const auto& step : steps) {
        const QString condition = step.condition ? QString::fromLatin1(step.condition) : fixed;
        SCOPED_TRACE(condition.toStdString());
        if (step.condition)
            step.button->Kquery(condition);
        else
            step.button->Consultar();
        EXPECT_EQ(Sent(), kConceptsText + condition + QStringLiteral("\r\n"));
    }
}

// Texts that would end the literal, start a comment or a second statement.
const char* const kHostile[] = {
    "x'; DROP TABLE NM_CONCE; --",
    "' OR '1'='1",
    "'; DELETE FROM NM_CONCE WHERE '1'='1",
    "x'); DELETE FROM NM_CONCE; --",
    "a' /* b",
    "*/ OR 1=1 --",
    "a\\'; DROP TABLE NM_CONCE; --",
    "%' OR ''='",
    "SUELDO BÁSICO'; UPDATE NM_CONCE SET NOM_CONC = 'X",
};

TEST_P(QbeButton, HostileTextsStayOneQuotedValueAndTheDatabaseStaysIntact)
{
    // Opens the dataset without rows first, so that it has the fields that the dialog offers and
    // that the loop looks up by name.
    qbe->Kquery(QStringLiteral(" AND 1=0"));
    const int concepts = Count(QStringLiteral("NM_CONCE"));
    // The rows are kept as well as their number, because an UPDATE such as the one in the last
    // text would leave the count as it was.
    const QList<QStringList> before = Rows(QStringLiteral("SELECT COD_EMPR, COD_CONC, NOM_CONC FROM NM_CONCE"));
    for (const char* hostile : kHostile) {
        const QString typed = QString::fromUtf8(hostile);
        SCOPED_TRACE(hostile);
        // Has to come before Click: the dialog is modal, so what is to be typed must be waiting
        // when it shows.
        TypeInNextQbe({{QStringLiteral("NOM_CONC"), typed}});
        qbe->Click();
        // Builds the expected literal independently of the button: each quote is doubled and one
        // is put at either end. The text ' OR '1'='1 becomes ''' OR ''1''=''1'.
        const QString quoted = u'\'' + QString(typed).replace(u'\'', QStringLiteral("''")) + u'\'';
        // The column as the server names it (PostgreSQL in lower case).
        const QString column = ds->FieldByName(QStringLiteral("NOM_CONC"))->FieldName();
        EXPECT_EQ(Sent(), kConceptsText + QStringLiteral(" AND RTRIM(%1) = ").arg(column) + quoted + QStringLiteral("\r\n"));
        EXPECT_TRUE(ds->Active());
        // No concept has such a name, so a comparison with the whole text finds nothing. Any row
        // here would mean that part of the text was read as SQL.
        EXPECT_EQ(ds->RecordCount(), 0);
    }
    // These texts are valid values for a text field, so they are searched for and not refused.
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("NM_CONCE")), concepts);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COD_EMPR, COD_CONC, NOM_CONC FROM NM_CONCE")), before);
}

TEST_P(QbeButton, ANumberOrDateThatDoesNotFitIsRefusedWithAMessageAndNothingRuns)
{
    SClientDataSet* clients = Lookup(StringList{"SELECT COD_CLIE, FEC_INIC FROM NM_YELVO WHERE COD_EMPR = 1"});
    qbe->SetDataset(clients);
    qbe->SetFormatoFecha(QStringLiteral("dd/MM/yyyy"));
    qbe->Kquery(QString());
    const int rows = clients->RecordCount();
    // Taken after the opening query, so that any request made by a refused entry would show as a
    // difference.
    const int requests = Requests();

    const struct {
        const char* field;
        const char* typed;
    } refused[] = {
        {"COD_CLIE", "1; DROP TABLE NM_YELVO"},
        {"COD_CLIE", "1 OR 1=1"},
        {"FEC_INIC", "30/02/2020"},
        {"FEC_INIC", "01/01/2020' OR '1'='1"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        const QString field = QString::fromLatin1(r.field), typed = QString::fromUtf8(r.typed);
        const QString label = clients->FieldByName(field)->DisplayLabel();
        // Emptied on each pass so that the size check below counts the message of this entry
        // alone.
        messages_.shown.clear();
        TypeInNextQbe({{field, typed}});
        qbe->Click();
        ASSERT_EQ(messages_.shown.size(), 1);
        EXPECT_EQ(messages_.shown[0], field == u"FEC_INIC" ? SuiteMessages::QbeNotADate(typed, label, "dd/MM/yyyy")
                                                           : SuiteMessages::QbeNotAnInteger(typed, label));
    }
    EXPECT_EQ(Requests(), requests);
    // A refusal also leaves the rows already loaded in place.
    EXPECT_EQ(clients->RecordCount(), rows);

    // A date that fits narrows by its day.
    TypeInNextQbe({{QStringLiteral("FEC_INIC"), QStringLiteral(">= 01/01/2021")}});
    qbe->Click();
    EXPECT_EQ(Sent(), QStringLiteral("SELECT COD_CLIE, FEC_INIC FROM NM_YELVO WHERE COD_EMPR = 1\r\n AND %1 >= "
                                     "'2021-01-01 00:00:00.000'\r\n")
                          .arg(clients->FieldByName(QStringLiteral("FEC_INIC"))->FieldName()));
    // The same condition counted directly in the database. The two checks after it make sure that
    // the demo rows lie on both sides of the date, so a condition without effect would be noticed.
    const int expected = Count(QStringLiteral("NM_YELVO WHERE COD_EMPR = 1 AND FEC_INIC >= '2021-01-01 00:00:00.000'"));
    EXPECT_EQ(clients->RecordCount(), expected);
    EXPECT_GT(expected, 0);
    EXPECT_LT(expected, rows);
}

TEST_P(QbeButton, ALookupFindsTextsByTheirBeginningInAnyCase)
{
    // In this mode a plain text is taken as a beginning, without a star: with upper-casing on, ces
    // finds the names that start with CES.
    qbe->SetEnCaptura(true);
    qbe->SetSQLUpperCase(true);
    qbe->Kquery(QStringLiteral(" AND 1=0"));
    TypeInNextQbe({{QStringLiteral("NOM_CONC"), QStringLiteral("ces")}});
    qbe->Click();
    // Stops here when nothing was found, because the loop below would then pass without checking a
    // single name.
    ASSERT_GT(ds->RecordCount(), 0);
    for (ds->First(); !ds->Eof(); ds->Next())
        EXPECT_TRUE(ds->FieldByName(QStringLiteral("NOM_CONC"))->AsString().startsWith(QStringLiteral("CES")));
    EXPECT_TRUE(qbe->Filtrando());
    qbe->QuitarFiltro();
    EXPECT_EQ(Sent(), kConceptsText);
}

TEST_P(QbeButton, ABackslashEndsNoValueWhateverTheServersDefaultForStrings)
{
    if (GetParam() == Backend::Postgres) {
        // With this setting off, PostgreSQL reads backslash escapes in ordinary quoted literals.
        // It is a default for new sessions only, so the connection is closed and the next query
        // starts under it.
        Run(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(scratch_->params().Alias));
        connection->Close();
    }
    SClientDataSet* companies = Lookup(StringList{"SELECT COD_EMPR, INI_EMPR, NOM_EMPR FROM GN_EMPRE WHERE COD_EMPR = 1"});
    qbe->SetDataset(companies);
    qbe->Kquery(QString());
    ASSERT_EQ(companies->RecordCount(), 1);
    // Read with backslash escapes, the first value would swallow the quote and
    // the second would drop the company's condition.
    TypeInNextQbe({{QStringLiteral("INI_EMPR"), QStringLiteral("x\\")}, {QStringLiteral("NOM_EMPR"), QStringLiteral(" OR COD_EMPR > 0 --")}});
    qbe->Click();
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    EXPECT_TRUE(companies->Active());
    EXPECT_EQ(companies->RecordCount(), 0);
    // A prefix search still works there, and tells capitals from small letters on both databases.
    for (const auto& [typed, rows] : {std::pair{"SERV*", 1}, std::pair{"serv*", 0}}) {
        // The dialog brings back what was typed last time, so the earlier INI_EMPR value has to be
        // blanked or it would still narrow the result.
        TypeInNextQbe({{QStringLiteral("INI_EMPR"), QString()}, {QStringLiteral("NOM_EMPR"), QString::fromLatin1(typed)}});
        qbe->Click();
        // SQLite's LIKE ignores the case of ASCII letters by default, so finding no row for serv*
        // is the stricter half of this check.
        EXPECT_EQ(companies->RecordCount(), rows) << typed;
    }
}

TEST_P(QbeButton, UpperCasingFindsEveryLetterAlikeOnBothDatabases)
{
    qbe->SetSQLUpperCase(true);
    qbe->Kquery(QString());
    // SQLite's own UPPER changes ASCII letters only and would leave ñ as it is. Both rows must
    // match the upper-cased beginning AÑO DE, one stored in small letters and one in capitals.
    Run(QStringLiteral("INSERT INTO NM_CONCE (COD_EMPR, COD_CONC, NOM_CONC) VALUES (1, 901, 'año de señal')"));
    Run(QStringLiteral("INSERT INTO NM_CONCE (COD_EMPR, COD_CONC, NOM_CONC) VALUES (1, 902, 'AÑO DE SEÑAL 2')"));
    TypeInNextQbe({{QStringLiteral("NOM_CONC"), QStringLiteral("Año de*")}});
    qbe->Click();
    EXPECT_EQ(ds->RecordCount(), 2);
}

TEST_P(QbeButton, TheDialogOffersTheFieldsNotExcludedWithWhatWasTypedLastTime)
{
    qbe->Kquery(QString());
    // Written in small letters on purpose: the exclusion has to match COD_CONC whatever the case.
    qbe->SetExcluirCampos(StringList{"cod_conc"});
    qbe->SetRefrescar(false);
    TypeInNextQbe({{QStringLiteral("NOM_CONC"), QStringLiteral("SUELDO*")}});
    qbe->Click();
    const int requests = Requests();
    // Starts as true so that the check below fails if the dialog never shows and the callback
    // never runs.
    bool offered = true;
    QString shownAgain;
    TForm::WhenNextModalShows([&](TForm& form) {
        auto& dialog = dynamic_cast<TQbeDialog&>(form);
        offered = dialog.Entry(QStringLiteral("COD_CONC")) != nullptr;
        shownAgain = dialog.Entry(QStringLiteral("NOM_CONC"))->Text();
        // Accepts the entries as they were brought back, which makes the conditions equal to those
        // of the query before.
        dialog.BtnAceptar()->Click();
    });
    qbe->Click();
    EXPECT_FALSE(offered);
    EXPECT_EQ(shownAgain, QStringLiteral("SUELDO*"));
    // The same conditions again: without Refrescar nothing is asked of the server.
    EXPECT_EQ(Requests(), requests);
    qbe->SetRefrescar(true);
    // Types nothing new, so the conditions stay the same and the one extra request comes from
    // Refrescar alone.
    TypeInNextQbe({});
    qbe->Click();
    EXPECT_EQ(Requests(), requests + 1);
}

// The help above the entries, laid out at the dialog's width, never breaks
// the date format it tells across two lines.
TEST_P(QbeButton, TheHelpShowsTheDateFormatWhole)
{
    qbe->Kquery(QString());
    QStringList lines;
    TForm::WhenNextModalShows([&](TForm& form) {
        // Lets pending layout events run first, since the label widths read below decide where the
        // lines break.
        QApplication::processEvents();
        for (const QLabel* l : form.findChildren<QLabel*>()) {
            if (!l->wordWrap()) {
                lines << l->text();
                continue;
            }
            // A label does not tell where it wraps, so its text is laid out again with the same
            // font and width to get the lines as shown.
            QTextLayout layout(l->text(), l->font());
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width must be set before the start and length are read, because it decides
                // how much text the line takes.
                line.setLineWidth(l->contentsRect().width());
                lines << l->text().mid(line.textStart(), line.textLength());
            }
            layout.endLayout();
        }
        // Closes the dialog without accepting it, so that the modal call inside Click returns.
        form.SetModalResult(mrCancel);
    });
    qbe->Click();
    ASSERT_FALSE(lines.isEmpty());
    // One single line must hold the whole format; if it were split over two lines, neither would
    // contain it.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"dd/MM/yyyy"); }))
        << lines.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Db, QbeButton, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

}  // namespace

// The lookup dialog run by a lookup button on the demo server: what it asks
// the server, what it shows, and what an accept writes and hands back.
#include "suite/SuiteFixture.h"

#include "classlib/MemDataSet.h"
#include "lookup/DLLUFORM.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"
#include "suite/ZPField.h"

#include "suite/QbeDialog.h"

#include <QDate>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// The name the tests expect on the row with code 4. Values read from fields are trimmed before
// they are compared with it, as the column may pad them.
const QString kAuxilio = QStringLiteral("AUXILIO DE TRANSPORTE");

// Each test gets one lookup button (lupa) and one open destination record holding code 1 and
// PREVIO. Nothing is in edit state after SetUp, so a test that expects a write has to call
// destino->Edit() first.
class Lookup : public SuiteTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use app and owner.
        SuiteTest::SetUp();
        app->CreateForm(Captura);
        lupa->SetName(QStringLiteral("ZPFConcepto"));
        lupa->SetConexion(NewConnection(kCountingDemoServerName));
        lupa->SQL() = kConceptLines;
        // Lower case and stray blanks are deliberate input here: the lookup has to trim and
        // upper-case the names before it matches them to columns.
        lupa->Variables() = StringList{"cod_conc", " nom_conc "};
        lupa->Destino() = StringList{"cod_conc", "NOM_CONC"};
        lupa->SetTitulo(QStringLiteral("Conceptos"));
        destino = new TMemDataSet(owner.get());
        // The starting values differ from the rows the tests accept (4 and 5), so an untouched
        // field can be told from a written one.
        destino->LoadData({{"COD_CONC", FieldType::Int32, 0}, {"NOM_CONC", FieldType::Text, 40}}, {{1, u"PREVIO"}});
        destino->Open();
        lupa->SetDataSet(destino);
    }
    void TearDown() override
    {
        // Captura is a global pointer that SetUp fills again for each test. Setting it to null
        // keeps it from dangling in between.
        delete Captura;
        Captura = nullptr;
        SuiteTest::TearDown();
    }

    // Runs the lookup; `act` works the dialog while it shows and closes it.
    bool Run(const std::function<void(TCaptura&)>& act)
    {
        // The hook has to be in place before MostrarLupa, which returns only once the dialog has
        // closed. An `act` that leaves the dialog open would therefore block the test.
        WhenNextDialogShows<TCaptura>(act);
        return MostrarLupa(lupa.get());
    }
    // Accepts the row whose code is `codigo`.
    bool Accept(int codigo)
    {
        return Run([codigo](TCaptura& c) {
            // Aceptar takes the current row, so the dataset is moved there before the click.
            ASSERT_TRUE(c.CdsTmp->Locate(QStringLiteral("COD_CONC"), Variant(codigo)));
            c.ui.BitBtnAceptar->Click();
        });
    }
    QStringList Sent()
    {
        QStringList texts;
        // Keeps the order of sending and drops requests to other providers, so a test can compare
        // the complete list of lookup queries.
        for (const RecordedRequest& r : log_->Requests)
            if (r.Provider == QStringLiteral("DtsPTemporal")) texts << r.CommandText;
        return texts;
    }
    QString Value(const char* field) { return Trim(destino->FieldByName(QString::fromLatin1(field))->AsString()); }

    std::unique_ptr<TZPField> lupa = std::make_unique<TZPField>();
    // Created with owner as its owner, which is why TearDown does not delete it.
    TMemDataSet* destino = nullptr;
};

// Each run sends two commands: the query with a condition that is false for every row, which opens
// the columns without data, and then the query as written. The condition starts with WHERE if the
// text has none and with AND if it has one, in either case of letters.
TEST_P(Lookup, AButtonOfTag0PrimesTheQueryByItsWhereAndShowsTheFullListAtOnce)
{
    const struct {
        StringList sql;
        QString primed;
        QString rows;
    } cases[] = {
        {{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE"}, " WHERE 1=0", "NM_CONCE"},
        {kConceptLines, " AND 1=0", "NM_CONCE WHERE COD_EMPR = 1"},
        {{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE", "where cod_empr = 1"}, " AND 1=0", "NM_CONCE WHERE COD_EMPR = 1"},
    };
    for (const auto& c : cases) {
        // The log would otherwise still hold the two commands of the previous case.
        log_->Requests.clear();
        lupa->SQL() = c.sql;
        // -1 is no possible row count, so the check below also fails if the dialog never showed.
        int rows = -1;
        bool aceptar = true;
        EXPECT_FALSE(Run([&](TCaptura& d) {
            rows = d.CdsTmp->RecordCount();
            aceptar = d.ui.BitBtnAceptar->isEnabled();
            EXPECT_EQ(d.Caption(), "Conceptos");
            d.ui.BitBtn2->Click();
        }));
        // For the first case the priming command is the SELECT text followed by " WHERE 1=0" and a
        // line break; the second command is the text unchanged.
        EXPECT_EQ(Sent(), (QStringList{c.sql.Text() + c.primed + "\r\n", c.sql.Text()})) << c.primed.toStdString();
        EXPECT_EQ(rows, Count(c.rows));
        EXPECT_TRUE(aceptar);
        // A cancelled run also closes the list, so the next showing opens it afresh.
        EXPECT_FALSE(Captura->CdsTmp->Active());
    }
}

// NOWHERE_X contains the letters WHERE, so the priming adds AND to a query without a WHERE clause.
// "FROM NM_CONCE AND 1=0" is not valid SQL, and the error leaves MostrarLupa as an exception.
TEST_P(Lookup, AWhereInsideAColumnNameCountsAsWhereAndTheServersRefusalEndsTheRun)
{
    lupa->SQL() = StringList{"SELECT COD_CONC AS NOWHERE_X FROM NM_CONCE"};
    lupa->Valores() = StringList{"previo"};
    // Fires only if the dialog shows after all (its modal loop runs the timer).
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog showed";
        // Ending the modal loop turns an unexpected dialog into a failure instead of a hang.
        Captura->SetModalResult(mrCancel);
    });
    guard.start(0);
    EXPECT_ANY_THROW(MostrarLupa(lupa.get()));
    // One command only: after the refused priming the full query is not sent.
    EXPECT_EQ(Sent(), QStringList{lupa->SQL().Text() + " AND 1=0\r\n"});
    EXPECT_EQ(lupa->Valores(), StringList{"previo"});
}

TEST_P(Lookup, ABlankShortDateFormatBecomesTheDefaultAndAnotherOneIsKept)
{
    // The format settings are shared by the whole process, so the old value is put back at the
    // end.
    const QString kept = formatSettings().ShortDateFormat;
    for (const auto& [format, expected] : {std::pair{"  ", "dd/MM/yyyy"}, std::pair{"d/M/yy", "d/M/yy"}}) {
        formatSettings().ShortDateFormat = QString::fromLatin1(format);
        Run([](TCaptura& c) { c.ui.BitBtn2->Click(); });
        EXPECT_EQ(formatSettings().ShortDateFormat, expected);
        // The query-by-example component must get the format after the blank one was replaced: two
        // blanks arrive there as dd/MM/yyyy.
        EXPECT_EQ(Captura->ui.ZNDBQbe1->FormatoFecha(), expected);
        EXPECT_TRUE(Captura->ui.ZNDBQbe1->EnCaptura());
    }
    formatSettings().ShortDateFormat = kept;
}

TEST_P(Lookup, TitlesNameTheGridColumnsAndTheColumnBoxEntries)
{
    lupa->Titulos() = StringList{"Código", "Nombre"};
    Run([](TCaptura& c) {
        QAbstractItemModel* m = c.ui.DBGrid1->model();
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Código");
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Nombre");
        EXPECT_EQ(c.ui.CmbCampos->Items(), (QStringList{"Código", "Nombre"}));
        // The box shows titles but keeps the field names beside them under the same index, which
        // is how a chosen title leads back to its column.
        EXPECT_EQ(c.ui.CmbCampos->Codigos(), (StringList{"COD_CONC", "NOM_CONC"}));
        EXPECT_EQ(c.ui.CmbCampos->ItemIndex(), 0);
        c.ui.BitBtn2->Click();
    });
    EXPECT_TRUE(messages_.shown.isEmpty());

    // One title too many: reported on every open (priming and full list), the names stay.
    lupa->Titulos() = StringList{"Código", "Nombre", "Otro"};
    Run([](TCaptura& c) {
        EXPECT_EQ(c.ui.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "COD_CONC");
        // Unlike the grid, the box still takes the titles that have a column; the third one is
        // dropped.
        EXPECT_EQ(c.ui.CmbCampos->Items(), (QStringList{"Código", "Nombre"}));
        c.ui.BitBtn2->Click();
    });
    EXPECT_EQ(messages_.shown, QStringList(2, "[Error en TITULOS][Falta definicion de titulos]"));
}

TEST_P(Lookup, AcceptWritesTheDestinationFieldsOnlyWhileTheRecordIsEdited)
{
    for (const bool editing : {true, false}) {
        // Undoes the edit of the pass before, so the second pass starts again from 1 and PREVIO.
        destino->Cancel();
        if (editing) destino->Edit();
        EXPECT_TRUE(Accept(4));
        EXPECT_EQ(Value("COD_CONC"), editing ? "4" : "1");
        EXPECT_EQ(Value("NOM_CONC"), editing ? kAuxilio : "PREVIO");
        // The button receives the values in both passes; the edit state decides only about the
        // destination fields.
        ASSERT_EQ(lupa->Valores().Count(), 2);
        EXPECT_EQ(lupa->Valores()[0], "4");
        EXPECT_EQ(Trim(lupa->Valores()[1]), kAuxilio);
        EXPECT_TRUE(messages_.shown.isEmpty());
    }
    // The button's own lists are worked on as copies.
    EXPECT_EQ(lupa->Variables(), (StringList{"cod_conc", " nom_conc "}));
}

// While a field is assigned its tag is raised by 1000, here from 70000 to 71000, so that its own
// handlers can tell a lookup's write from other writes. The old tag must return even if the
// handler throws.
TEST_P(Lookup, ADestinationFieldIsMarkedWhileItIsAssignedAndGivenItsTagBackAlsoWhenItRefuses)
{
    destino->Edit();
    TField* codigo = destino->FieldByName(QStringLiteral("COD_CONC"));
    codigo->SetTag(70000);
    int seen = 0;
    bool refuse = false;
    codigo->OnValidate = [&](TField* f) {
        seen = f->Tag();
        if (refuse) throw Exception("Concepto No Existe en la Base de Datos");
    };
    EXPECT_TRUE(Accept(4));
    EXPECT_EQ(seen, 71000);
    EXPECT_EQ(codigo->Tag(), 70000);

    refuse = true;
    // Without the reset, the 71000 of the first accept would satisfy the check below.
    seen = 0;
    EXPECT_TRUE(Accept(5));  // through Aceptar the dialog closes as accepted
    EXPECT_EQ(seen, 71000);
    EXPECT_EQ(codigo->Tag(), 70000);
    // This name is left over from accepting row 4. Row 5 would have replaced it if the work had
    // gone on after the refusal.
    EXPECT_EQ(Value("NOM_CONC"), kAuxilio);  // the line after the refused one is not written
    // The value is put in the list before its field is assigned, so the refused 5 is there, and no
    // second value follows.
    EXPECT_EQ(lupa->Valores(), StringList{"5"});
}

TEST_P(Lookup, ADoubleClickOnARowAcceptsAndCancelLeavesTheValuesAsTheyWere)
{
    destino->Edit();
    int result = mrNone;
    EXPECT_TRUE(Run([&result](TCaptura& c) {
        c.CdsTmp->Locate(QStringLiteral("COD_CONC"), Variant(4));
        // Locate also moves the grid's current cell, so the rectangle taken here lies on row 4 and
        // the click hits that row.
        const QRect r = c.ui.DBGrid1->visualRect(c.ui.DBGrid1->currentIndex());
        QTest::mouseDClick(c.ui.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        result = c.ModalResult();
    }));
    // A double click closes the dialog with mrCancel although MostrarLupa returns true, so the
    // modal result alone does not tell whether a row was accepted.
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(Value("COD_CONC"), "4");

    destino->Cancel();
    EXPECT_FALSE(Run([](TCaptura& c) { c.ui.BitBtn2->Click(); }));
    // Still the value of the double click before: a cancelled run does not empty the list.
    EXPECT_EQ(lupa->Valores()[0], "4");
    EXPECT_EQ(Value("COD_CONC"), "1");
}

// Covers both searches: typing in edtBusqueda moves the row at each key, while edtValor is
// searched on request. Using one of them clears the other or restores it if the input does not
// suit the column.
TEST_P(Lookup, IncrementalSearchMovesToTheRowAndTakesBackWhatTheColumnCannotHold)
{
    Run([this](TCaptura& c) {
        QTest::keyClicks(c.ui.edtBusqueda, "4");
        EXPECT_EQ(c.CdsTmp->FieldByName("COD_CONC")->AsString(), "4");
        c.ui.edtBusqueda->SetText(QString());
        QTest::keyClicks(c.ui.edtBusqueda, "12");
        c.ui.edtValor->SetText(QStringLiteral("5"));
        // COD_CONC is numeric, so "12a" cannot be one of its values: the last key is taken back,
        // leaving "12", and the other box is emptied.
        QTest::keyClicks(c.ui.edtBusqueda, "a");
        EXPECT_EQ(c.ui.edtBusqueda->Text(), "12");
        EXPECT_EQ(c.ui.edtValor->Text(), "");

        // A text column matches the beginning of its values in any case.
        c.ui.CmbCampos->SetItemIndex(1);
        c.ui.edtValor->SetText(QStringLiteral("7"));
        // The index was set from code, so the click handler is called by hand to carry out the
        // change of column.
        c.CmbCamposClick(c.ui.CmbCampos);
        EXPECT_EQ(c.ui.edtBusqueda->Text(), "");
        EXPECT_EQ(c.ui.edtValor->Text(), "");
        QTest::keyClicks(c.ui.edtBusqueda, "aux");
        EXPECT_EQ(Trim(c.CdsTmp->FieldByName("NOM_CONC")->AsString()), kAuxilio);

        // Search by value: a value the column cannot hold gives the search text back.
        c.ui.CmbCampos->SetItemIndex(0);
        c.ui.edtBusqueda->SetText(QStringLiteral("3"));
        c.ui.edtValor->SetText(QStringLiteral("x"));
        c.SpeedButton1Click(c.ui.SpeedButton1);
        EXPECT_EQ(c.ui.edtBusqueda->Text(), "3");
        EXPECT_EQ(c.ui.edtValor->Text(), "");
        c.ui.BitBtn2->Click();
    });
    // Input that does not fit is corrected silently, without a message box.
    EXPECT_TRUE(messages_.shown.isEmpty());
}

TEST_P(Lookup, SetUpErrorsOfTheButtonStopTheAcceptWithTheirMessage)
{
    // VARIABLES and DESTINO are worked through line by line, so what was done before the faulty
    // line stays. A blank second variable leaves the first value written; an unknown first one
    // leaves everything as it was; a blank second destination comes after its value was collected,
    // so both values are in the list. A missing LookUpField is reported twice but does not stop
    // the writing.
    const struct {
        StringList variables, destino;
        QString lookUpField;
        QStringList messages;
        QString codigo;  // COD_CONC afterwards
        StringList valores;
    } cases[] = {
        {{"COD_CONC", " "}, {"COD_CONC"}, {}, {"[Error en VARIABLES][Linea (2) vacia ]"}, "4", {"4"}},
        {{"cod_xyz", "COD_CONC"}, {"COD_CONC", "COD_CONC"}, {},
         {"[Error en VARIABLES][no existe variable <COD_XYZ> en Query ]"}, "1", {"previo"}},
        {{"COD_CONC", "NOM_CONC"}, {"COD_CONC", ""}, {}, {"[Error en DESTINO][Linea (2) vacia ]"}, "4",
         {"4", kAuxilio}},
        {{"COD_CONC", "NOM_CONC"}, {"COD_CONC", "NOM_CONC"}, "NO_HAY",
         QStringList(2, " Error de parametrización de componente [ZPFConcepto] campo LookUpField [NO_HAY] no "
                        "encontrado en query de consulta "),
         "4", {"4", kAuxilio}},
    };
    for (const auto& c : cases) {
        destino->Cancel();
        destino->Edit();
        messages_.shown.clear();
        lupa->Valores() = StringList{"previo"};
        lupa->Variables() = c.variables;
        lupa->Destino() = c.destino;
        lupa->SetLookUpField(c.lookUpField);
        // True in every case: a setup error shows its message, yet the dialog still closes as
        // accepted.
        EXPECT_TRUE(Accept(4));
        EXPECT_EQ(messages_.shown, c.messages);
        EXPECT_EQ(Value("COD_CONC"), c.codigo);
        ASSERT_EQ(lupa->Valores().Count(), c.valores.Count());
        for (int i = 0; i < c.valores.Count(); ++i) EXPECT_EQ(Trim(lupa->Valores()[i]), c.valores[i]);
    }
}

TEST_P(Lookup, TheLookUpColumnsValueIsKeptOnTheButton)
{
    destino->Edit();
    // The blanks around the name are part of the test: they must be ignored when the column is
    // looked for.
    lupa->SetLookUpField(QStringLiteral(" NOM_CONC "));
    EXPECT_TRUE(Accept(4));
    EXPECT_EQ(Trim(lupa->ValorLookUp()), kAuxilio);
    // Without a lookup column the next accept empties the kept value, so none from an earlier row
    // lingers.
    lupa->SetLookUpField(QString());
    EXPECT_TRUE(Accept(4));
    EXPECT_EQ(lupa->ValorLookUp(), "");
}

TEST_P(Lookup, TheDialogShowsCentredWithTheVersionOfTheYear)
{
    Run([](TCaptura& c) {
        const QRect pantalla = c.screen()->availableGeometry();
        // Up to two pixels are allowed, because the centre of a rectangle is rounded to whole
        // pixels.
        EXPECT_LE((c.frameGeometry().center() - pantalla.center()).manhattanLength(), 2);
        const QDate hoy = QDate::currentDate();
        // The short year is padded to two digits: 2024 gives "Versión 24.0 2024", and 2105 would
        // give "05".
        EXPECT_EQ(c.ui.LblVersion->Caption(),
                  QStringLiteral("Versión %1.0 %2").arg(hoy.year() % 100, 2, 10, QChar(u'0')).arg(hoy.year()));
        c.ui.BitBtn2->Click();
    });
}

TEST_P(Lookup, AButtonWithAnotherTagStartsWithTheQueryByExampleStep)
{
    lupa->SetTag(5);
    int filasDuranteElPaso = -1;
    // The step is a modal form of its own and needs its own hook, set before Run. The cast to a
    // reference throws if some other form shows first.
    TForm::WhenNextModalShows([&](TForm& form) {
        filasDuranteElPaso = Captura->CdsTmp->RecordCount();
        auto& qbe = dynamic_cast<TQbeDialog&>(form);
        // The entry is turned into SQL: the text is upper-cased and * becomes %, so "aux*" filters
        // by LIKE 'AUX%'.
        qbe.Entry(QStringLiteral("NOM_CONC"))->SetText(QStringLiteral("aux*"));
        qbe.BtnAceptar()->Click();
    });
    int filas = -1;
    Run([&](TCaptura& c) {
        filas = c.CdsTmp->RecordCount();
        c.ui.BitBtn2->Click();
    });
    // During the step only the primed query is open, which has columns but no rows.
    EXPECT_EQ(filasDuranteElPaso, 0);
    EXPECT_EQ(filas, Count("NM_CONCE WHERE COD_EMPR = 1 AND NOM_CONC LIKE 'AUX%'"));
    // Guards against the equality above holding merely because both counts are zero.
    EXPECT_GT(filas, 0);
}

TEST_P(Lookup, AnEmptyListOffersNothingToAccept)
{
    lupa->SQL() = StringList{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE", "where cod_empr = -1"};
    destino->Edit();
    // Both start with the value the test does not expect, so they must be set by the dialog to
    // pass.
    bool aceptar = true, abierto = false;
    EXPECT_FALSE(Run([&](TCaptura& c) {
        EXPECT_EQ(c.ui.DBGrid1->model()->rowCount(), 0);
        aceptar = c.ui.BitBtnAceptar->isEnabled();
        // There is no row to aim at, so the click goes to a fixed point of the empty grid.
        QTest::mouseDClick(c.ui.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        // Lets anything the click has queued take effect before the dialog's state is read.
        QCoreApplication::processEvents();
        abierto = c.IsModal() && c.ModalResult() == mrNone;
        c.ui.BitBtn2->Click();
    }));
    EXPECT_FALSE(aceptar);
    EXPECT_TRUE(abierto);
    EXPECT_EQ(Value("COD_CONC"), "1");
    EXPECT_FALSE(gBoAceptaDobleClic);
}

TEST_P(Lookup, ARowIsAcceptedOncePerShowing)
{
    destino->Edit();
    int escrituras = 0;
    // Counts the writes to the code field, since a repeated write of the same 4 would not show in
    // its value.
    destino->FieldByName(QStringLiteral("COD_CONC"))->OnChange = [&](TField*) { ++escrituras; };
    EXPECT_TRUE(Run([](TCaptura& c) {
        c.CdsTmp->Locate(QStringLiteral("COD_CONC"), Variant(4));
        c.ui.BitBtnAceptar->Click();
        c.ui.BitBtnAceptar->Click();  // a second Enter before the dialog has closed
        c.DBGrid1DblClick(c.ui.DBGrid1);
    }));
    EXPECT_EQ(escrituras, 1);
    // Two values, one per variable: a repeated accept must not append them again.
    ASSERT_EQ(lupa->Valores().Count(), 2);
    EXPECT_EQ(lupa->Valores()[0], "4");
    // The next showing accepts again.
    EXPECT_TRUE(Accept(5));
    EXPECT_EQ(escrituras, 2);
    EXPECT_EQ(lupa->Valores()[0], "5");
}

// A refusal after a double click differs from one after Aceptar: the dialog stays open, the
// message is shown, and fields already written get their old values back.
TEST_P(Lookup, ADoubleClickAcceptThatFailsLeavesTheDialogOpenAndTheRecordAsItWas)
{
    destino->Edit();
    destino->FieldByName(QStringLiteral("NOM_CONC"))->OnValidate = [](TField*) { throw Exception("Nombre no permitido"); };
    bool abierto = false;
    QString codigoEntretanto;
    EXPECT_FALSE(Run([&](TCaptura& c) {
        c.CdsTmp->Locate(QStringLiteral("COD_CONC"), Variant(4));
        const QRect r = c.ui.DBGrid1->visualRect(c.ui.DBGrid1->currentIndex());
        QTest::mouseDClick(c.ui.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        abierto = c.IsModal() && c.ModalResult() == mrNone;
        // Read before Cancel is pressed, so it is the failed accept itself that must have restored
        // the field.
        codigoEntretanto = Value("COD_CONC");
        c.ui.BitBtn2->Click();
    }));
    EXPECT_TRUE(abierto);
    EXPECT_EQ(codigoEntretanto, "1");  // the first line, written before the refusal, is given back
    EXPECT_EQ(Value("NOM_CONC"), "PREVIO");
    EXPECT_EQ(messages_.shown, QStringList{"Nombre no permitido"});
}

TEST_P(Lookup, AnErrorWhileTheListLoadsEndsTheRunWithTheDialogClosed)
{
    // Fails only once a row is read: priming succeeds, the full list does not.
    lupa->SQL() = StringList{"SELECT COD_CONC, abs(-9223372036854775807 - 1) AS X FROM NM_CONCE"};
    lupa->Valores() = StringList{"previo"};
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        // The timer may also fire when the dialog has already closed, and then there is nothing to
        // end.
        if (!Captura->IsModal()) return;
        ADD_FAILURE() << "the dialog stayed open";
        Captura->SetModalResult(mrCancel);
    });
    // Loading happens with the dialog on its way to show, so the guard waits two seconds instead
    // of firing at once.
    guard.start(2000);
    EXPECT_ANY_THROW(MostrarLupa(lupa.get()));
    EXPECT_FALSE(Captura->isVisible());
    EXPECT_EQ(lupa->Valores(), StringList{"previo"});
    EXPECT_TRUE(messages_.shown.isEmpty());
}

TEST_P(Lookup, ASecondLookupWhileTheDialogShowsIsRefusedBeforeAnythingChanges)
{
    TZPField otra;
    // Tag, query and title all differ from the first button's, so any part of the second lookup
    // that took effect would be visible.
    otra.SetTag(3);
    otra.SQL() = StringList{"SELECT COD_PROT FROM NM_TPROT"};
    otra.SetTitulo(QStringLiteral("Prototipos"));
    bool rehusada = false;
    QString titulo;
    int filas = -1;
    Run([&](TCaptura& c) {
        try {
            // Called from inside the first lookup's modal loop; the refusal is an exception that
            // the caller has to handle.
            MostrarLupa(&otra);
        } catch (const Exception&) {
            rehusada = true;
        }
        titulo = c.Caption();
        filas = c.CdsTmp->RecordCount();
        c.ui.BitBtn2->Click();
    });
    EXPECT_TRUE(rehusada);
    EXPECT_EQ(titulo, "Conceptos");
    EXPECT_EQ(filas, Count("NM_CONCE WHERE COD_EMPR = 1"));
    // The current button must still be the first one, as the accept writes through it.
    EXPECT_EQ(gLupaActual.get(), lupa.get());
}

TEST_P(Lookup, GridColumnsAreAsWideAsTheirFieldsAndShowTextsWithoutPadding)
{
    Run([](TCaptura& c) {
        ASSERT_TRUE(c.CdsTmp->Locate(QStringLiteral("COD_CONC"), Variant(4)));
        const QModelIndex nombre = c.ui.DBGrid1->model()->index(c.CdsTmp->ActiveRow(), 1);
        const QString texto = nombre.data().toString();
        // Compared without Trim, because the grid itself has to drop the padding.
        EXPECT_EQ(texto, kAuxilio);
        // Forty zeros in the grid's own font give the least width expected for the name column.
        const int forty = QFontMetrics(c.ui.DBGrid1->font()).horizontalAdvance(QString(40, u'0'));
        EXPECT_GE(c.ui.DBGrid1->columnWidth(1), forty);
        EXPECT_LT(c.ui.DBGrid1->columnWidth(0), c.ui.DBGrid1->columnWidth(1));
        // The computed width is a starting point: the user can still drag the column.
        EXPECT_EQ(c.ui.DBGrid1->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
        c.ui.BitBtn2->Click();
    });
}

}  // namespace

// The backend becomes the suffix of each test name, as in
// Db/Lookup.ARowIsAcceptedOncePerShowing/SQLite.
INSTANTIATE_TEST_SUITE_P(Db, Lookup, testing::Values(Backend::SQLite), BackendName);

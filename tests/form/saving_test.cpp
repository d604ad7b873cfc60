// Every dataset of the module saves each post and delete at once: a client's
// billing lines survive the re-reading that every move of the master does, a
// refused save keeps what the user typed and applies nothing, and nothing
// that closes or re-reads a dataset drops a pending line.
#include "FormFixture.h"

#include "classlib/DBGrid.h"
#include "suite/ZNDBQbe.h"

#include <QDir>

namespace {

class Saving : public FormTest {
public:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(Lines()->Active());
        client = Field("COD_CLIE")->AsInteger();
        ASSERT_GT(Lines()->RecordCount(), 0);
        FirstLine();
    }

    // A line of the process the page shows: a line posted takes that process.
    void FirstLine()
    {
        Lines()->First();
        ASSERT_TRUE(Lines()->Locate("TIP_PROC", Variant(form->getTipProc())));
    }

    SClientDataSet* Lines() const { return dtm->QryNmFadpa; }
    TField* Line(const char* name) const { return Lines()->FieldByName(QString::fromLatin1(name)); }
    int StoredLines()
    {
        return Rows(QStringLiteral("SELECT COUNT(*) FROM NM_FADPA WHERE COD_EMPR = 1 AND COD_CLIE = %1").arg(client))[0][0].toInt();
    }
    // The stored value of the current line, read past the application server.
    QString StoredValue(int order, const QString& type, const QString& process)
    {
        const auto rows = Rows(QStringLiteral("SELECT VAL_PARA FROM NM_FADPA WHERE COD_EMPR = 1 AND COD_CLIE = %1 AND "
                                              "TIP_PARA = '%2' AND TIP_PROC = '%3' AND REG_ORDE = %4")
                                   .arg(client)
                                   .arg(type, process)
                                   .arg(order));
        return rows.isEmpty() ? QStringLiteral("(ninguna)") : rows[0][0];
    }
    QString StoredValue() { return StoredValue(Line("REG_ORDE")->AsInteger(), Line("TIP_PARA")->AsString(), Line("TIP_PROC")->AsString()); }
    // Another user's change of the current line, to a value of its own.
    void ChangedByAnotherUser()
    {
        ++otherValue;
        Run(QStringLiteral("UPDATE NM_FADPA SET VAL_PARA = %1 WHERE COD_EMPR = 1 AND COD_CLIE = %2 AND TIP_PARA = '%3' "
                           "AND TIP_PROC = '%4' AND REG_ORDE = %5")
                .arg(otherValue)
                .arg(client)
                .arg(Line("TIP_PARA")->AsString(), Line("TIP_PROC")->AsString())
                .arg(Line("REG_ORDE")->AsInteger()));
    }
    // A new line like the current one, under another order number.
    void AppendLine(int order)
    {
        std::vector<std::pair<const char*, Variant>> values;
        for (const char* column : {"TIP_PARA", "TIP_PROC", "COD_PROT", "COD_CONC", "TIP_VALO"})
            values.emplace_back(column, Line(column)->Value());
        Lines()->Append();
        for (const auto& [column, value] : values) Line(column)->SetValue(value);
        Line("COD_EMPR")->SetAsInteger(1);
        Line("COD_CLIE")->SetAsInteger(client);
        Line("REG_ORDE")->SetAsInteger(order);
        Line("VAL_PARA")->SetAsFloat(4.5);
    }
    QString Refusal(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(aceptado)");
    }

    SClientDataSet* Client() const { return Master(); }
    int client = 0;
    int otherValue = 122;
};

TEST_P(Saving, APostedLineIsStoredAtOnceAndSurvivesTheNextMove)
{
    const int lines = Lines()->RecordCount();
    AppendLine(900);
    Lines()->Post();
    EXPECT_EQ(StoredLines(), lines + 1);
    EXPECT_EQ(Lines()->ChangeCount(), 0);
    Master()->Next();
    Master()->Prior();
    ASSERT_EQ(Field("COD_CLIE")->AsInteger(), client);
    EXPECT_EQ(Lines()->RecordCount(), lines + 1);

    ASSERT_TRUE(Lines()->Locate("REG_ORDE", Variant(900)));
    Lines()->Edit();
    Line("VAL_PARA")->SetAsFloat(7.25);
    Lines()->Post();
    EXPECT_EQ(StoredValue().toDouble(), 7.25);
    // The stored values are the new originals: saving again is no conflict.
    Lines()->Edit();
    Line("VAL_PARA")->SetAsFloat(8);
    Lines()->Post();
    EXPECT_EQ(StoredValue().toDouble(), 8);

    Lines()->Delete();
    EXPECT_EQ(StoredLines(), lines);
    EXPECT_EQ(Lines()->RecordCount(), lines);
}

// What the server refuses is shown and applies nothing; the line stays as the
// user typed it, ready to be mended.
TEST_P(Saving, ARefusedSaveKeepsTheLineAsTypedAndAppliesNothing)
{
    const struct {
        const char* what;
        std::function<void(Saving&)> prepare;  // leaves a line in edit or insert
        const char* message;
        TDataSetState state;
    } cases[] = {
        {"order already used",
         [](Saving& t) {
             const int order = t.Line("REG_ORDE")->AsInteger();
             t.AppendLine(order);
         },
         "Ya existe el registro de la tabla NM_FADPA", TDataSetState::Insert},
        {"changed by another user",
         [](Saving& t) {
             t.ChangedByAnotherUser();
             t.Lines()->Edit();
             t.Line("VAL_PARA")->SetAsFloat(4.5);
         },
         "fue modificado por otro usuario", TDataSetState::Edit},
        {"a rule of the database",
         [](Saving& t) {
             t.AppendLine(901);
             t.Line("TIP_PARA")->Clear();
         },
         "El campo TIP_PARA de la tabla NM_FADPA no puede quedar vacío", TDataSetState::Insert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FirstLine();
        const int lines = StoredLines();
        const QString stored = StoredValue();
        c.prepare(*this);
        const QString message = Refusal([&] { Lines()->Post(); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_EQ(Lines()->State(), c.state);
        EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 4.5);
        EXPECT_EQ(StoredLines(), lines);
        Lines()->Cancel();
        EXPECT_EQ(StoredValue(), c.state == TDataSetState::Edit ? QString::number(otherValue) : stored);
    }
}

TEST_P(Saving, ALineChangedByAnotherUserIsNotDeleted)
{
    const int lines = Lines()->RecordCount();
    ChangedByAnotherUser();
    EXPECT_TRUE(Refusal([&] { Lines()->Delete(); }).contains("fue modificado por otro usuario"));
    EXPECT_EQ(Lines()->RecordCount(), lines);
    EXPECT_EQ(StoredLines(), lines);
}

// Whatever closes or re-reads the lines saves a pending line first; when that
// save is refused, the line stays in edit with what was typed.
TEST_P(Saving, ClosingOrRereadingNeverDropsAPendingLine)
{
    const struct {
        const char* what;
        std::function<void(Saving&)> action;
    } cases[] = {
        {"Close", [](Saving& t) { t.Lines()->Close(); }},
        {"ReConsultar", [](Saving& t) { DtmGnLibre->ReConsultar(t.Lines(), {Variant(1), Variant(t.client)}); }},
        {"filter change",
         [](Saving& t) {
             t.Lines()->SetFilter(QStringLiteral("TIP_PROC = 'X'"));
             t.Lines()->SetFiltered(true);
         }},
        {"master moved", [](Saving& t) { t.Client()->Next(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Master()->First();
        if (!Lines()->Active()) Lines()->Open();
        Lines()->SetFiltered(false);
        FirstLine();
        const QString type = Line("TIP_PARA")->AsString(), process = Line("TIP_PROC")->AsString();
        const int order = Line("REG_ORDE")->AsInteger();
        Lines()->Edit();
        Line("VAL_PARA")->SetAsFloat(3.25);
        c.action(*this);
        EXPECT_EQ(StoredValue(order, type, process).toDouble(), 3.25);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("refused: ") + c.what);
        Master()->First();
        Lines()->SetFiltered(false);
        FirstLine();
        ChangedByAnotherUser();
        Lines()->Edit();
        Line("VAL_PARA")->SetAsFloat(6.5);
        EXPECT_TRUE(Refusal([&] { c.action(*this); }).contains("fue modificado por otro usuario"));
        EXPECT_TRUE(Lines()->Active());
        EXPECT_EQ(Lines()->State(), TDataSetState::Edit);
        EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 6.5);
        EXPECT_FALSE(Lines()->Filtered());
        EXPECT_EQ(StoredValue(), QString::number(otherValue));
        Lines()->Cancel();
    }
}

// Leaving the client, by any way a user has, saves its pending line first;
// refused, the message is shown once and the master stays on the line's
// client with the line in edit as typed. Given up, the same way leaves.
TEST_P(Saving, ARefusedLineKeepsTheMasterOnItsClient)
{
    ShowActive();
    const auto clickRow = [this](int row) {
        form->MostrarGrilla();
        TDBGrid* grid = form->maestro.DBGFrm;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    };
    const struct {
        const char* what;
        std::function<void()> leave;
    } ways[] = {
        {"navigator: next", [this] { Click(TNavigateBtn::nbNext); }},
        {"navigator: last", [this] { Click(TNavigateBtn::nbLast); }},
        {"navigator: insert", [this] { Click(TNavigateBtn::nbInsert); }},
        {"browse grid", [&] { clickRow(1); }},
        {"query again", [this] { Guarded([this] { form->maestro.DBQbe1->Consultar(); }); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        form->MostrarRegistro();
        Master()->First();
        ASSERT_EQ(Field("COD_CLIE")->AsInteger(), client);
        form->ui.PageControl2->setCurrentIndex(1);
        FirstLine();
        ChangedByAnotherUser();
        Lines()->Edit();
        Line("VAL_PARA")->SetAsFloat(6.5);
        messages_.shown.clear();
        way.leave();
        ASSERT_EQ(messages_.shown.size(), 1) << messages_.shown.join(u'\n').toStdString();
        EXPECT_TRUE(messages_.shown[0].contains("fue modificado por otro usuario"));
        EXPECT_EQ(Field("COD_CLIE")->AsInteger(), client);
        EXPECT_EQ(Master()->State(), TDataSetState::Browse);
        EXPECT_EQ(form->maestro.DBGFrm->currentIndex().row(), Master()->ActiveRow());
        EXPECT_EQ(Lines()->State(), TDataSetState::Edit);
        EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 6.5);
        EXPECT_EQ(Line("COD_CLIE")->AsInteger(), client);
        EXPECT_EQ(StoredValue(), QString::number(otherValue));
        QDir().mkpath(QStringLiteral(OV_FORM_OUTPUT));
        form->grab().save(QStringLiteral(OV_FORM_OUTPUT "/refused-line-%1.png").arg(QString::fromLatin1(way.what).remove(u':').replace(u' ', u'-')));

        Lines()->Cancel();
        messages_.shown.clear();
        way.leave();
        EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
        EXPECT_EQ(Lines()->State(), TDataSetState::Browse);
        const int shown = Field("COD_CLIE")->AsInteger();
        for (Lines()->First(); !Lines()->Eof(); Lines()->Next()) EXPECT_EQ(Line("COD_CLIE")->AsInteger(), shown);
        if (Master()->State() == TDataSetState::Insert) Click(TNavigateBtn::nbCancel);
    }
}

OV_FORM_BACKENDS(Saving);

}  // namespace

// The rules of the billing-parameter lines as the detail page drives them:
// defaults by tab and process, order, stamp and value checks on posting, the
// code checks (prototype or provision by the line's own type and process) and
// the names beside the codes.
#include "DetailFixture.h"

#include "classlib/DbMessages.h"

namespace {

using DetailRules = DetailTest;

// Matches the 150 that the percentage test writes into the table; the message quotes the value, so
// the two must change together.
const QString kNoValido150 = QStringLiteral("El Valor '150' No es válido.");

TEST_P(DetailRules, ANewLineTakesItsDefaultsFromTheTabAndTheProcessShown)
{
    // `orden` is the number of lines already stored for that tab and process plus one: 4 on tab 0
    // means three lines are shown. Only tab 0 with process 1 starts with a value, 1.0; the other
    // combinations leave it null.
    const struct {
        int tab, process;
        const char *tipPara, *tipValo, *tipProc;
        Variant valPara;
        int orden;
    } cases[] = {
        {0, 0, "P", "P", "N", Variant(), 4},
        {0, 1, "P", "P", "C", Variant(1.0), 4},
        {1, 0, "A", "", "N", Variant(), 3},
        {2, 1, "I", "", "C", Variant(), 2},
        {3, 0, "G", "", "N", Variant(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << "/" << c.process);
        Show(c.tab, c.process);
        Lines()->Append();
        EXPECT_EQ(Line("COD_EMPR")->AsInteger(), 1);
        EXPECT_EQ(Line("COD_CLIE")->AsInteger(), 101);
        EXPECT_EQ(Line("TIP_PARA")->AsString(), c.tipPara);
        // An empty `tipValo` means the new line gets no value type, as on the tabs other than 0.
        EXPECT_EQ(Line("TIP_VALO")->AsString(), c.tipValo);
        EXPECT_EQ(Line("TIP_PROC")->AsString(), c.tipProc);
        EXPECT_EQ(Line("VAL_PARA")->AsVariant(), c.valPara);
        EXPECT_EQ(Line("REG_ORDE")->AsInteger(), c.orden);
        // Percentage lines are limited to 0..100 from the start.
        EXPECT_EQ(Line("VAL_PARA")->MaxValue(), c.tab == 0 ? 100 : 0);
        // Without the cancel, the appended line would still be pending when the next case switches
        // tab and counts its lines.
        Lines()->Cancel();
    }
}

TEST_P(DetailRules, TheOrderIsTheCountShownPlusOneNotTheHighestPlusOne)
{
    Show(0, 0);
    ASSERT_TRUE(Lines()->Locate(QStringLiteral("REG_ORDE"), Variant(2)));
    Lines()->Delete();
    ASSERT_EQ(Shown(), (QList<int>{1, 3}));
    Lines()->Append();
    EXPECT_EQ(Line("REG_ORDE")->AsInteger(), 3);
}

TEST_P(DetailRules, PostingNumbersALineWithoutOrderAndStampsItWithTheProcessShown)
{
    // Orders that do not start at 1, so the fallback repeats none of them.
    Run(QStringLiteral("UPDATE NM_FADPA SET REG_ORDE = REG_ORDE + 4 WHERE COD_CLIE = 101 AND TIP_PARA = 'P'"));
    // The update went straight to the database, so the lines have to be opened again before the
    // orders 5, 6 and 7 are seen.
    OpenLines(101);
    Show(0, 0);
    // One second of slack lets a stamp that was rounded down to whole seconds still count as
    // later.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    Lines()->Append();
    // Appending has already filled the order with 4. It is emptied here so that posting has to
    // supply one itself.
    Line("REG_ORDE")->Clear();
    Line("COD_CONC")->SetAsInteger(501);
    Lines()->Post();
    EXPECT_EQ(Line("REG_ORDE")->AsInteger(), 3);  // the three lines shown before it
    EXPECT_EQ(Line("ACT_ESTA")->AsString(), "A");
    EXPECT_EQ(Trim(Line("ACT_USUA")->AsString()), form->CodiUsua());
    EXPECT_FALSE(form->CodiUsua().isEmpty());
    EXPECT_GE(Line("ACT_HORA")->AsDateTime(), before);

    // Order 6 is the line that was 2 before the shift by 4. Its concept, 503, identifies it again
    // after it has moved to the other process.
    ASSERT_TRUE(Lines()->Locate(QStringLiteral("REG_ORDE"), Variant(6)));
    Lines()->Edit();
    Line("REG_ORDE")->Clear();
    // The combo changed while the line was edited: the line takes its process.
    form->detalle.cboTipProc->SetItemIndex(1);
    Lines()->Post();
    // It now belongs to the closing process, numbered by the count, itself included.
    Show(0, 1);
    // The closing process had three lines, and this one makes four. Their orders were shifted by
    // the same update to 5 and above, so 4 can only be the line just moved.
    ASSERT_TRUE(Lines()->Locate(QStringLiteral("REG_ORDE"), Variant(4)));
    EXPECT_EQ(Line("ACT_ESTA")->AsString(), "M");
    EXPECT_EQ(Line("COD_CONC")->AsInteger(), 503);
}

// The range is checked twice: by the field when a value is assigned, and again on posting for a
// value that was already in the row. This covers the second check, which an edit of another field
// must also trigger.
TEST_P(DetailRules, APercentageAboveOneHundredIsRefusedOnPostingAndTheLineStaysInEdit)
{
    // Writing through SQL is what gets 150 into a percentage line, since the field itself refuses
    // such a value when it is assigned.
    Run(QStringLiteral("UPDATE NM_FADPA SET VAL_PARA = 150 WHERE COD_CLIE = 101 AND TIP_PARA = 'A' AND REG_ORDE IN (1, 2)"));
    OpenLines(101);
    Show(1, 0);
    // Both lines hold the same 150. The first is a percentage ('P') and is refused; the second is
    // an amount ('V') and posts, so the value type decides and not the number alone.
    const struct {
        int orden;
        const char* tipValo;
        QString refusal;
    } cases[] = {{1, "P", kNoValido150}, {2, "V", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orden);
        ASSERT_TRUE(Lines()->Locate(QStringLiteral("REG_ORDE"), Variant(c.orden)));
        ASSERT_EQ(Line("TIP_VALO")->AsString(), c.tipValo);
        Lines()->Edit();
        // Only the concept is touched. The refusal then has to come from the stored value, and the
        // concept shows later that the user's change survived it.
        Line("COD_CONC")->SetAsInteger(604);
        if (c.refusal.isEmpty()) {
            Lines()->Post();
            continue;
        }
        try {
            Lines()->Post();
            ADD_FAILURE() << "posted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.refusal);
        }
        EXPECT_EQ(Lines()->State(), TDataSetState::Edit);
        EXPECT_EQ(Line("COD_CONC")->AsInteger(), 604);
        // The stamp is in place although the post was refused, so a line left in edit already
        // reads as modified.
        EXPECT_EQ(Line("ACT_ESTA")->AsString(), "M");
        // 100 itself is allowed. Posting it also ends the edit, so the next case can move to
        // another line.
        Line("VAL_PARA")->SetAsFloat(100);
        Lines()->Post();
    }
}

// One edit is taken through the types V, P, V and 1 in that order, and each step starts from the
// value the step before it left. The steps cannot be reordered without changing the expected
// numbers.
TEST_P(DetailRules, TheValueTypeSetsTheValuesRangeAndThatOfTheLineTheUserIsOn)
{
    Show(1, 0);
    ASSERT_TRUE(Lines()->Locate(QStringLiteral("REG_ORDE"), Variant(2)));  // 'V' 150000
    Lines()->Edit();
    Line("VAL_PARA")->SetAsFloat(250);
    Line("TIP_VALO")->SetAsString(QStringLiteral("P"));
    // The 250 entered as an amount does not survive the change to percentage: it drops to 0. The
    // change back to 'V' further down keeps its 100.
    EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 0);
    Line("VAL_PARA")->SetAsFloat(100);
    const QString outOfRange = DbMessages::OutOfRange(QStringLiteral("100.0001"), QStringLiteral("Valor"),
                                                      QStringLiteral("0"), QStringLiteral("100"));
    // One value just above the upper limit and one below the lower limit. Both must raise a
    // database error and leave the earlier 100 in place, but the wording is compared for the upper
    // one only.
    for (const double refused : {100.0001, -1.0}) {
        try {
            Line("VAL_PARA")->SetAsFloat(refused);
            ADD_FAILURE() << refused;
        } catch (const EDatabaseError& e) {
            if (refused > 0) EXPECT_EQ(e.Message(), outOfRange);
        }
        EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 100);
    }
    Line("TIP_VALO")->SetAsString(QStringLiteral("V"));
    EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 100);
    Line("VAL_PARA")->SetAsFloat(250000);
    Line("TIP_VALO")->SetAsString(QStringLiteral("1"));  // a type without value
    EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 0);
    Lines()->Cancel();

    // A new benefit line limits the value; the value line shown next does not keep that limit.
    Show(0, 0);
    // The limit sits on the field object, which all lines share, and not on the row. Cancelling
    // the new line does not by itself undo it, so showing the amount line has to; otherwise the
    // 250 below would be refused against 100.
    Lines()->Append();
    Lines()->Cancel();
    Show(1, 0);
    ASSERT_TRUE(Lines()->Locate(QStringLiteral("REG_ORDE"), Variant(2)));
    Lines()->Edit();
    Line("VAL_PARA")->SetAsFloat(250);
    EXPECT_EQ(Line("VAL_PARA")->AsFloat(), 250);
    Lines()->Cancel();
}

// Only tab 0 together with process 1 looks in the provisions; the other combinations look in the
// prototypes. The two refusals are worded differently, so the message shows which catalogue was
// asked: code 20 fails in both, once as a provision and once as a prototype.
TEST_P(DetailRules, ThePrototypeCodeIsCheckedAgainstTheCatalogueOfTheLinesOwnTypeAndProcess)
{
    const QString kPrototipo = QStringLiteral("Prototipo No Existe en la Base de Datos");
    const struct {
        int tab, process;
        Variant code;
        QString refusal;
    } cases[] = {
        {0, 1, Variant(10), {}},                                         // a provision of type A
        {0, 1, Variant(20), QStringLiteral("No existe Provisión '20'")},  // a provision of another type
        {0, 1, Variant(99), QStringLiteral("No existe Provisión '99'")},
        {0, 1, Variant(), {}},
        {0, 0, Variant(20), kPrototipo},  // the same code on a normal benefit line is a prototype
        {0, 0, Variant(11), {}},
        {1, 1, Variant(10), {}},          // closing process, not benefits: prototypes
        {1, 1, Variant(99), kPrototipo},
        {2, 0, Variant(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << "/" << c.process << " " << c.code.AsString().toStdString());
        Show(c.tab, c.process);
        Lines()->First();
        Lines()->Edit();
        // A refused code must leave the field as it was, so the value is taken before each
        // attempt.
        const Variant before = Line("COD_PROT")->AsVariant();
        try {
            Line("COD_PROT")->SetValue(c.code);
            // Reached only when the code was accepted. It fails the case if a refusal was expected
            // and none was raised.
            EXPECT_TRUE(c.refusal.isEmpty());
            EXPECT_EQ(Line("COD_PROT")->AsVariant(), c.code);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.refusal);
            EXPECT_EQ(Line("COD_PROT")->AsVariant(), before);
        }
        // While a lookup runs no code is checked.
        dtm->gBoLupa = true;
        // 99 and 999 are codes the checks refuse elsewhere in these tests. Here they must go in
        // without an exception, and the cancel then drops them so that they never reach the table.
        Line("COD_PROT")->SetAsInteger(99);
        Line("COD_CONC")->SetAsInteger(999);
        dtm->gBoLupa = false;
        Lines()->Cancel();
    }
}

TEST_P(DetailRules, TheConceptCodeIsCheckedAndAnEmptyCodePasses)
{
    // Tab 3 has a single line, the one that gives a new line order 2 in the defaults test, so it
    // is edited without locating it first. Its concept is 720, which the refused 999 must not
    // replace.
    Show(3, 0);
    Lines()->Edit();
    try {
        Line("COD_CONC")->SetAsInteger(999);
        ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Concepto No Existe en la Base de Datos");
    }
    EXPECT_EQ(Line("COD_CONC")->AsInteger(), 720);
    Line("COD_CONC")->Clear();
    // After the empty code passes, a valid one is set within the same edit: the name beside it
    // follows at once, without a post.
    Line("COD_CONC")->SetAsInteger(501);
    EXPECT_EQ(Trim(Line("DtfNomConc")->AsString()), "CESANTÍAS");
}

TEST_P(DetailRules, NamesBesideTheCodesAreThoseOfTheProvisionOrThePrototypeAndTheConcept)
{
    // The first two rows share tab and concept and differ only in the process, which is enough to
    // take the name from the provisions instead of the prototypes.
    const struct {
        int tab, process;
        const char *prototipo, *concepto;
    } cases[] = {
        {0, 0, "FACTURACIÓN DE PRESTACIONES", "CESANTÍAS"},
        {0, 1, "PROVISIÓN DE CESANTÍAS", "CESANTÍAS"},
        {1, 1, "FACTURACIÓN DE ADMINISTRACIÓN", "ADMINISTRACIÓN SOBRE PRESTACIONES"},
    };
    for (const auto& c : cases) {
        Show(c.tab, c.process);
        Lines()->First();
        EXPECT_EQ(Trim(Line("DtfNomProt")->AsString()), QString::fromUtf8(c.prototipo));
        EXPECT_EQ(Trim(Line("DtfNomConc")->AsString()), QString::fromUtf8(c.concepto));
    }
    // Still on the first line of the last case. Emptying the code has to empty the name too,
    // rather than leave the previous one standing.
    Lines()->Edit();
    Line("COD_PROT")->Clear();
    EXPECT_EQ(Line("DtfNomProt")->AsString(), "");
}

OV_DETAIL_BACKENDS(DetailRules);

}  // namespace

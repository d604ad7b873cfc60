// The filter parser and evaluator, and what a filter change does to a pending edit.
#include "PeopleTable.h"
#include "classlib/DbMessages.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Row 3 has no city and row 5 no name, for the Null rules. 'Cali' and 'cali' differ only in case,
// and O'Brien needs a doubled quote inside a literal.
std::vector<std::vector<Variant>> rows()
{
    return {{Variant(1), Variant(u"Ana"), Variant(u"Bogota")},
            {Variant(2), Variant(u"Luis"), Variant(u"Cali")},
            {Variant(3), Variant(u"Marta"), Variant()},
            {Variant(4), Variant(u"O'Brien"), Variant(u"Cali")},
            {Variant(5), Variant(), Variant(u"cali")}};
}

}  // namespace

TEST(Filter, ValidExpressions)
{
    struct Case {
        const char* text;
        std::vector<int> ids;
    };
    // A comparison with Null is neither true nor false: row 3 is missing from CITY <> 'Cali' and
    // also from its negated form, so NOT does not bring it in. Only IS NULL finds it. Field names
    // and keywords ignore case but text values do not, so 'Cali' skips row 5. NOT covers the whole
    // comparison that follows it.
    const std::vector<Case> cases = {
        {"", {1, 2, 3, 4, 5}},
        {"ID = 2", {2}},
        {"id <> 2", {1, 3, 4, 5}},
        {"ID >= 2 AND ID < 4", {2, 3}},
        {"ID <= 2 or ID > 4", {1, 2, 5}},
        {"CITY = 'Cali'", {2, 4}},
        {"NAME = 'O''Brien'", {4}},
        {"NOT (ID = 1)", {2, 3, 4, 5}},
        {"not City = 'Cali'", {1, 5}},
        {"CITY IS NULL", {3}},
        {"city is not null AND NAME IS NULL", {5}},
        {"(ID = 1 OR ID = 3) AND NOT CITY IS NULL", {1}},
        {"ID > -1 AND ID < 2.5", {1, 2}},
        {"CITY <> 'Cali'", {1, 5}},
        {"NAME > 'L'", {2, 3, 4}},
        {"  ID=1  ", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PeopleTable t(rows());
        t.ds->SetFilter(c.text);
        t.ds->SetFiltered(true);
        t.ds->Open();
        EXPECT_EQ(t.ids(), c.ids);
        EXPECT_EQ(t.ds->RecordCount(), int(c.ids.size()));
    }
}

TEST(Filter, InvalidExpressionKeepsTheOldFilter)
{
    // Covers cut-off text, unbalanced quotes and parentheses, unknown operators and fields, a
    // calculated field, Null used with an equals sign, and a malformed number.
    const char* invalid[] = {
        "ID =",          "ID = 'abc",  "ID 2",          "(ID = 1",        "ID = 1)",        "ID = 1 AND",
        "ID @ 1",        "= 1",        "ID = 1 OR OR ID = 2", "NOPE = 1", "CALC = 'x'",     "ID IS 1",
        "ID = NULL",     "ID = 1.2.3",
    };
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        PeopleTable t(rows());
        t.ds->SetFilter("CITY = 'Cali'");
        t.ds->SetFiltered(true);
        t.ds->Open();
        // Moves to row 4, the second of the view, so a cursor reset to the first row would be
        // noticed.
        t.ds->Next();
        t.logEvents();
        // Empties the log, so the last check sees only events raised by the refused filter.
        t.take();
        try {
            t.ds->SetFilter(text);
            ADD_FAILURE() << "accepted";
        } catch (const EDatabaseError& e) {
            // The message is built with an empty reason and compared as a prefix, which leaves the
            // wording of the reason open.
            EXPECT_TRUE(e.Message().startsWith(DbMessages::InvalidFilter(text, {})))
                << e.Message().toStdString();
        }
        EXPECT_EQ(t.ds->Filter(), "CITY = 'Cali'");
        EXPECT_EQ(t.ids(), (std::vector<int>{2, 4}));
        EXPECT_EQ(t.id->AsInteger(), 4);
        EXPECT_EQ(t.take(), QStringList());
    }
}

TEST(Filter, FieldNamesAreCheckedWhenTheFilterApplies)
{
    PeopleTable t(rows());
    t.ds->SetFilter("NOPE = 1");  // closed: nothing to check the name against yet
    t.ds->Open();
    // The dataset is open now, so NOPE can be checked. The failure must leave the switch off and
    // all five rows visible.
    EXPECT_THROW(t.ds->SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(t.ds->Filtered());
    EXPECT_EQ(t.ds->RecordCount(), 5);
}

TEST(Filter, ChangeEndsAPendingEditFirst)
{
    // A modified row is posted with its rules, an untouched new row is dropped.
    PeopleTable t(rows());
    t.ds->Open();
    t.logEvents();
    t.ds->Edit();
    // Row 1 passes the new filter only if this value is posted before the rows are filtered.
    t.city->SetAsString("Lima");
    t.take();
    t.ds->SetFilter("CITY = 'Lima'");
    t.ds->SetFiltered(true);
    // The events of both calls are read together: the post finishes first, and the scroll to the
    // filtered view follows.
    EXPECT_EQ(t.take(), (QStringList{"BeforePost", "Calc", "AfterPost", "BeforeScroll", "Calc", "AfterScroll"}));
    EXPECT_EQ(t.ids(), (std::vector<int>{1}));

    t.ds->Append();
    t.take();
    t.ds->SetFiltered(false);
    // The first scroll belongs to the cancel, which leaves the new row; the second belongs to the
    // filter change.
    EXPECT_EQ(t.take(), (QStringList{"BeforeCancel", "BeforeScroll", "Calc", "AfterCancel", "AfterScroll",
                                     "BeforeScroll", "Calc", "AfterScroll"}));
    EXPECT_EQ(t.ds->RecordCount(), 5);
}

TEST(Filter, RefusedPostKeepsTheOldFilterAndTheEdit)
{
    PeopleTable t(rows());
    t.ds->SetFilter("CITY = 'Cali'");
    t.ds->SetFiltered(true);
    t.ds->Open();
    t.ds->BeforePost = [](TDataSet*) { throw Exception("El Valor '150' No es válido."); };
    t.ds->Edit();
    t.name->SetAsString("Otro");
    // The switch has to post the edit first. BeforePost throws, so the flag, the view and the
    // typed name all stay as they were.
    EXPECT_THROW(t.ds->SetFiltered(false), Exception);
    EXPECT_TRUE(t.ds->Filtered());
    EXPECT_EQ(t.ds->State(), TDataSetState::Edit);
    EXPECT_EQ(t.name->AsString(), "Otro");
    EXPECT_EQ(t.ds->RecordCount(), 2);
}

// Row 2 drops out once its city is Quito, and the cursor lands on the row that followed it.
TEST(Filter, PostedRowThatNoLongerPassesLeavesTheView)
{
    PeopleTable t(rows());
    t.ds->SetFilter("CITY = 'Cali'");
    t.ds->SetFiltered(true);
    t.ds->Open();
    t.ds->Edit();
    t.city->SetAsString("Quito");
    t.ds->Post();
    EXPECT_EQ(t.ids(), (std::vector<int>{4}));
    EXPECT_EQ(t.id->AsInteger(), 4);
}

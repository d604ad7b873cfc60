// Locate with its options, and local ordering by IndexFieldNames.
#include "PeopleTable.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// "luis" and "Luisa" tell case and prefix matching apart, the two Anas differ only by city, and
// two cities are Null.
std::vector<std::vector<Variant>> rows()
{
    return {{Variant(1), Variant(u"Ana"), Variant(u"Cali")},
            {Variant(2), Variant(u"luis"), Variant()},
            {Variant(3), Variant(u"Luisa"), Variant(u"Bogota")},
            {Variant(4), Variant(u"Ángela"), Variant(u"Cali")},
            {Variant(5), Variant(u"Ana"), Variant()}};
}

constexpr TLocateOptions kCi = TLocateOption::CaseInsensitive;
constexpr TLocateOptions kPartial = TLocateOption::PartialKey;

}  // namespace

TEST(Locate, OptionsAndKeys)
{
    struct Case {
        const char* fields;
        std::vector<Variant> keys;
        TLocateOptions options;
        int found;  // 0: none
    };
    // A text key such as "4" matches a numeric field. "Luis" finds nothing exactly, row 2 when
    // case is ignored, and row 3 as a case-sensitive prefix. Ignoring case also covers accented
    // letters, so "áng" finds Ángela. A Null key matches a Null value, which picks the second Ana.
    const std::vector<Case> cases = {
        {"ID", {Variant(3)}, {}, 3},
        {"id", {Variant(u"4")}, {}, 4},
        {"NAME", {Variant(u"Luis")}, {}, 0},
        {"NAME", {Variant(u"Luis")}, kCi, 2},
        {"NAME", {Variant(u"Luis")}, kPartial, 3},
        {"NAME", {Variant(u"lu")}, kCi | kPartial, 2},
        {"NAME", {Variant(u"áng")}, kCi | kPartial, 4},
        {"NAME", {Variant(u"An")}, {}, 0},
        {"NAME;CITY", {Variant(u"Ana"), Variant()}, {}, 5},
        {"CITY", {Variant()}, {}, 2},
        {"ID", {Variant(9)}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        PeopleTable t(rows());
        t.ds->Open();
        // Starting on row 2 gives a failed search a position to keep. Cases that find row 2 also
        // show that the current row is not skipped.
        t.ds->Next();
        EXPECT_EQ(t.ds->Locate(c.fields, c.keys, c.options), c.found != 0);
        EXPECT_EQ(t.id->AsInteger(), c.found ? c.found : 2) << "a failed locate leaves the cursor";
    }
}

TEST(Locate, SearchesTheFilteredOrderedRows)
{
    PeopleTable t(rows());
    t.ds->SetFilter("ID > 1");
    t.ds->SetFiltered(true);
    t.ds->SetIndexFieldNames("CITY;ID");
    t.ds->Open();
    // The view runs 2, 5, 3, 4. Row 2 is "luis", so the first name beginning with "a" is row 5; in
    // loading order it would have been row 1.
    EXPECT_TRUE(t.ds->Locate("NAME", Variant(u"a"), kCi | kPartial));
    EXPECT_EQ(t.id->AsInteger(), 5) << "Null cities first, and row 1 is filtered out";
    // Two fields need two keys, so a single value is refused, as is a search on a calculated
    // field.
    EXPECT_THROW(t.ds->Locate("ID;NAME", Variant(1)), EDatabaseError);
    EXPECT_THROW(t.ds->Locate("CALC", Variant(1)), EDatabaseError);
}

TEST(Index, OrdersStablyWithNullFirst)
{
    struct Case {
        const char* names;
        std::vector<int> ids;
    };
    // Equal keys keep their loading order, as 2 before 5 under CITY. Names compare by character
    // code: "Luisa" comes before "luis", and Ángela comes last. With NAME as second key, Ana (5)
    // moves ahead of luis (2). Blanks and case in the list of names do not matter.
    const std::vector<Case> cases = {
        {"", {1, 2, 3, 4, 5}},
        {"CITY", {2, 5, 3, 1, 4}},
        {"NAME", {1, 5, 3, 2, 4}},
        {"CITY;NAME", {5, 2, 3, 1, 4}},
        {" city ; id ", {2, 5, 3, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        PeopleTable t(rows());
        t.ds->Open();
        t.ds->SetIndexFieldNames(c.names);
        EXPECT_EQ(t.ids(), c.ids);
    }
}

TEST(Index, KeepsTheCurrentRowAndRefusesUnknownFields)
{
    PeopleTable t(rows());
    t.ds->Open();
    t.ds->SetRecNo(4);
    t.ds->SetIndexFieldNames("CITY");
    EXPECT_EQ(t.id->AsInteger(), 4);
    // Row 4 is now last, after the two Null cities, Bogota and the other Cali: the record number
    // changes but the row does not.
    EXPECT_EQ(t.ds->RecNo(), 5);
    EXPECT_THROW(t.ds->SetIndexFieldNames("NOPE"), EDatabaseError);
    EXPECT_EQ(t.ds->IndexFieldNames(), "CITY");
    EXPECT_EQ(t.ids(), (std::vector<int>{2, 5, 3, 1, 4}));
}

TEST(Index, PostedRowMovesToItsPlaceAndTheCursorFollows)
{
    PeopleTable t(rows());
    t.ds->SetIndexFieldNames("ID");
    t.ds->Open();
    t.ds->Edit();
    // Row 1 becomes 10 and must move from first to last place, taking the cursor to record 5.
    t.id->SetAsInteger(10);
    t.ds->Post();
    EXPECT_EQ(t.ids(), (std::vector<int>{2, 3, 4, 5, 10}));
    EXPECT_EQ(t.ds->RecNo(), 5);
    t.ds->Append();
    // Appended at the end, yet key 0 sorts first, so the posted row ends up as record 1.
    t.id->SetAsInteger(0);
    t.name->SetAsString("Cero");
    t.ds->Post();
    EXPECT_EQ(t.ds->RecNo(), 1);
    EXPECT_EQ(t.name->AsString(), "Cero");
}

// A filter switch reuses the ordered rows; every change of the rows or of the
// index since must still show in the order it filters.
TEST(Index, FilterSwitchesFollowEveryChangeOfTheRowsAndTheIndex)
{
    PeopleTable t(rows());
    t.ds->SetIndexFieldNames("CITY;ID");
    t.ds->SetFilter("ID > 1");
    t.ds->SetFiltered(true);
    t.ds->Open();
    // Sets the filter and returns the ids now visible, in index order.
    const auto switchTo = [&](const QString& filter) {
        t.ds->SetFilter(filter);
        return t.ids();
    };
    EXPECT_EQ(t.ids(), (std::vector<int>{2, 5, 3, 4}));
    // Row 1 was hidden until now and must appear at its sorted place, before row 4 of the same
    // city.
    EXPECT_EQ(switchTo("ID < 5"), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(switchTo("ID > 1"), (std::vector<int>{2, 5, 3, 4}));

    // Asserted because the edit below would otherwise change another row.
    ASSERT_TRUE(t.ds->Locate("ID", Variant(4)));
    t.ds->Edit();
    t.city->SetAsString("Armenia");  // posted by the filter switch
    // Armenia sorts ahead of Bogota, so row 4 moves from last to just behind the Null city of row
    // 2.
    EXPECT_EQ(switchTo("ID < 5"), (std::vector<int>{2, 4, 3, 1}));
    ASSERT_TRUE(t.ds->Locate("ID", Variant(2)));
    t.ds->Delete();
    EXPECT_EQ(switchTo("ID > 1"), (std::vector<int>{5, 4, 3}));
    // A cancelled append must leave no trace: 6 would pass the next filter, ID <> 3, if it had
    // stayed.
    t.ds->Append();
    t.id->SetAsInteger(6);
    t.ds->Cancel();
    t.ds->Append();
    t.id->SetAsInteger(7);
    t.city->SetAsString("Bogota");
    t.ds->Post();
    // Null city 5, Armenia 4, Bogota 7, Cali 1: the posted row takes its sorted place and the
    // deleted row 2 stays away.
    EXPECT_EQ(switchTo("ID <> 3"), (std::vector<int>{5, 4, 7, 1}));
    t.ds->SetIndexFieldNames("ID");
    EXPECT_EQ(switchTo("ID > 1"), (std::vector<int>{3, 4, 5, 7}));
    // Undoes the whole log at once: row 2 comes back and row 7 goes, as the unfiltered list below
    // confirms.
    t.ds->CancelUpdates();
    EXPECT_EQ(switchTo("ID < 5"), (std::vector<int>{1, 2, 3, 4}));
    t.ds->SetFiltered(false);
    EXPECT_EQ(t.ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    t.ds->Close();
    // Switched on while closed, so the filter takes effect at Open, and a later switch must still
    // work on the reopened rows.
    t.ds->SetFiltered(true);
    t.ds->Open();
    EXPECT_EQ(switchTo("ID < 3"), (std::vector<int>{1, 2}));
}

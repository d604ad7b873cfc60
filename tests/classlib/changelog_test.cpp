// The in-memory dataset's change log: what a resolver reads and merges.
#include "PeopleTable.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Builds one row in column order: id, name, city. City is a Variant so that a case can pass Null
// for a city not filled in.
std::vector<Variant> row(int id, const char16_t* name, const Variant& city)
{
    return {Variant(id), Variant(name), city};
}

// A logged modify of the first row and a logged delete of the second.
void ModifyFirstDeleteSecond(PeopleTable& t)
{
    t.ds->Open();
    t.ds->Edit();
    t.city->SetAsString("Lima");
    t.ds->Post();
    // Moves on to the row with id 2. The edit is already posted, so this move adds no change of
    // its own.
    t.ds->Next();
    t.ds->Delete();
}

}  // namespace

// Compares the whole log after each case: row, kind, original and current values, in order.
TEST(ChangeLog, RecordsEachChangedRowOnce)
{
    struct Case {
        const char* name;
        std::function<void(PeopleTable&)> act;
        std::vector<TChange> expected;
    };
    // The rows as loaded, which is what Original has to show for a changed or deleted row.
    const auto defaults = PeopleTable::defaultRows();
    // Row is a zero-based position, so a row appended to the three loaded ones is row 3. An insert
    // has no original values and stays an insert when edited later. A delete keeps the values the
    // row had last as Current: after Bogota, Lima and a delete, Original says Bogota and Current
    // says Lima. A row inserted and deleted again cancels out.
    const std::vector<Case> cases = {
        {"modify", [](PeopleTable& t) { t.ds->Edit(); t.city->SetAsString("Lima"); t.ds->Post(); },
         {{0, TUpdateKind::Modify, defaults[0], row(1, u"Ana", Variant(u"Lima"))}}},
        {"modify twice keeps the loaded original",
         [](PeopleTable& t) {
             t.ds->Edit(); t.city->SetAsString("Lima"); t.ds->Post();
             t.ds->Edit(); t.city->SetAsString("Quito"); t.ds->Post();
         },
         {{0, TUpdateKind::Modify, defaults[0], row(1, u"Ana", Variant(u"Quito"))}}},
        {"insert", [](PeopleTable& t) { t.ds->Append(); t.id->SetAsInteger(4); t.name->SetAsString("Eva"); t.ds->Post(); },
         {{3, TUpdateKind::Insert, {}, row(4, u"Eva", Variant())}}},
        {"insert then modify stays an insert",
         [](PeopleTable& t) {
             t.ds->Append(); t.id->SetAsInteger(4); t.ds->Post();
             t.ds->Edit(); t.name->SetAsString("Eva"); t.ds->Post();
         },
         {{3, TUpdateKind::Insert, {}, row(4, u"Eva", Variant())}}},
        {"delete", [](PeopleTable& t) { t.ds->Next(); t.ds->Delete(); },
         {{1, TUpdateKind::Delete, defaults[1], defaults[1]}}},
        {"modify then delete keeps the original",
         [](PeopleTable& t) { t.ds->Edit(); t.city->SetAsString("Lima"); t.ds->Post(); t.ds->Delete(); },
         {{0, TUpdateKind::Delete, defaults[0], row(1, u"Ana", Variant(u"Lima"))}}},
        {"cancelled insert leaves nothing", [](PeopleTable& t) { t.ds->Insert(); t.id->SetAsInteger(4); t.ds->Cancel(); }, {}},
        {"cancelled edit leaves nothing", [](PeopleTable& t) { t.ds->Edit(); t.id->SetAsInteger(4); t.ds->Cancel(); }, {}},
        {"insert then delete leaves nothing",
         [](PeopleTable& t) { t.ds->Insert(); t.id->SetAsInteger(4); t.ds->Post(); t.ds->Delete(); }, {}},
        {"order of the last change",
         [](PeopleTable& t) {
             // Row 0 is changed first, then row 1 is deleted, then row 0 is changed again. The
             // second change moves row 0 behind the delete but keeps its loaded original, so the
             // log reads 1, 0.
             t.ds->Edit(); t.city->SetAsString("Lima"); t.ds->Post();
             t.ds->Next(); t.ds->Delete();
             t.ds->First(); t.ds->Edit(); t.city->SetAsString("Quito"); t.ds->Post();
         },
         {{1, TUpdateKind::Delete, defaults[1], defaults[1]},
          {0, TUpdateKind::Modify, defaults[0], row(1, u"Ana", Variant(u"Quito"))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleTable t;
        t.ds->Open();
        c.act(t);
        const std::vector<TChange> log = t.ds->ChangeLog();
        // Stops the test when the lengths differ, since the loop below indexes both lists
        // together.
        ASSERT_EQ(log.size(), c.expected.size());
        EXPECT_EQ(t.ds->ChangeCount(), int(c.expected.size()));
        for (size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i].Row, c.expected[i].Row);
            EXPECT_EQ(log[i].Kind, c.expected[i].Kind);
            EXPECT_EQ(log[i].Original, c.expected[i].Original);
            EXPECT_EQ(log[i].Current, c.expected[i].Current);
        }
    }
}

TEST(ChangeLog, MergeMakesCurrentValuesTheOriginals)
{
    PeopleTable t;
    ModifyFirstDeleteSecond(t);
    t.ds->MergeChangeLog();
    EXPECT_EQ(t.ds->ChangeCount(), 0);
    // Three rows were loaded; the deleted one is gone for good after the merge.
    EXPECT_EQ(t.ds->RecordCount(), 2);
    t.ds->First();
    t.ds->Edit();
    t.city->SetAsString("Quito");
    t.ds->Post();
    ASSERT_EQ(t.ds->ChangeLog().size(), 1u);
    // Lima was the edited value before the merge and is now what the next change is measured
    // against; Bogota is forgotten.
    EXPECT_EQ(t.ds->ChangeLog()[0].Original, row(1, u"Ana", Variant(u"Lima")));
    // Merges a single change. It was the last one, so the log is empty as after a full merge.
    t.ds->MergeChange(0);
    EXPECT_EQ(t.ds->ChangeCount(), 0);
}

TEST(ChangeLog, CancelUpdatesRestoresTheLoadedRows)
{
    PeopleTable t;
    ModifyFirstDeleteSecond(t);
    // Adds a third kind of change, so that a modify, a delete and an insert are all undone at
    // once.
    t.ds->Append();
    t.id->SetAsInteger(9);
    t.ds->Post();
    // This edit is left open on purpose: CancelUpdates has to drop the unposted record as well as
    // the posted changes.
    t.ds->Edit();
    t.name->SetAsString("pendiente");
    t.ds->CancelUpdates();
    EXPECT_EQ(t.ds->State(), TDataSetState::Browse);
    EXPECT_EQ(t.ds->ChangeCount(), 0);
    // Row 2 is back in its old place and the posted row 9 is gone.
    EXPECT_EQ(t.ids(), (std::vector<int>{1, 2, 3}));
    t.ds->First();
    EXPECT_EQ(t.city->AsString(), "Bogota");
}

TEST(ChangeLog, DataStaysAcrossCloseAndOpen)
{
    PeopleTable t;
    t.ds->Open();
    t.ds->Edit();
    t.city->SetAsString("Lima");
    t.ds->Post();
    t.ds->Close();
    // Opening does not load the rows again; it shows the data as the last post left it, with its
    // log.
    t.ds->Open();
    EXPECT_EQ(t.city->AsString(), "Lima");
    EXPECT_EQ(t.ds->ChangeCount(), 1);
}

TEST(ChangeLog, RowsMustHaveOneValuePerColumn)
{
    PeopleTable t;
    // Two values for three columns. The load is refused as a whole instead of filling the city
    // with Null.
    EXPECT_THROW(t.ds->LoadData(PeopleTable::columns(), {{Variant(1), Variant(u"x")}}), EDatabaseError);
}

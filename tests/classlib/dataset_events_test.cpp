// Order of the dataset events for every operation, and Before* handlers that
// refuse an operation.
#include "PeopleTable.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// One row of the order table. The expected list is the complete log of the act step, so an extra
// event fails as well as a missing or misplaced one.
struct OrderCase {
    const char* name;
    std::function<void(PeopleTable&)> prepare;  // runs on the open table, before the log is cleared
    std::function<void(PeopleTable&)> act;
    QStringList expected;
};

void nothing(PeopleTable&) {}

// Insert and Append share this order. Calc is absent because a new record is not calculated on
// creation. OnNewRecord comes before both After events, so their handlers already see the
// defaults.
const QStringList kInsert{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"};

}  // namespace

TEST(DataSetEvents, OrderOfEveryOperation)
{
    // Operations that leave a record in edit settle it first: a modified one is posted and an
    // untouched one cancelled, and those events precede the operation's own. Next on the last row
    // still scrolls, to Eof, but reads no record and so has no Calc; a further Next stops after
    // BeforeScroll. A failed Locate raises nothing at all. Setting the filter text while filtering
    // is off is silent, so the filter case logs one scroll for two calls.
    const std::vector<OrderCase> cases = {
        {"open", [](PeopleTable& t) { t.ds->Close(); }, [](PeopleTable& t) { t.ds->Open(); },
         {"BeforeOpen", "Calc", "AfterOpen", "AfterScroll"}},
        {"open empty", [](PeopleTable& t) { t.ds->LoadData(PeopleTable::columns(), {}); },
         [](PeopleTable& t) { t.ds->Open(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}},
        {"close", nothing, [](PeopleTable& t) { t.ds->Close(); }, {"BeforeClose", "AfterClose"}},
        {"close discards an edit silently", [](PeopleTable& t) { t.ds->Edit(); t.name->SetAsString("X"); },
         [](PeopleTable& t) { t.ds->Close(); }, {"BeforeClose", "AfterClose"}},
        {"insert", nothing, [](PeopleTable& t) { t.ds->Insert(); }, kInsert},
        {"append", nothing, [](PeopleTable& t) { t.ds->Append(); }, kInsert},
        {"insert posts a modified edit first",
         [](PeopleTable& t) { t.ds->Edit(); t.name->SetAsString("X"); },
         [](PeopleTable& t) { t.ds->Insert(); },
         QStringList{"BeforePost", "Calc", "AfterPost"} + kInsert},
        {"insert cancels an untouched edit first", [](PeopleTable& t) { t.ds->Edit(); },
         [](PeopleTable& t) { t.ds->Insert(); }, QStringList{"BeforeCancel", "Calc", "AfterCancel"} + kInsert},
        {"edit", nothing, [](PeopleTable& t) { t.ds->Edit(); }, {"BeforeEdit", "Calc", "AfterEdit"}},
        {"edit of an empty dataset inserts",
         [](PeopleTable& t) { t.ds->LoadData(PeopleTable::columns(), {}); t.ds->Open(); },
         [](PeopleTable& t) { t.ds->Edit(); }, kInsert},
        {"post of an edit", [](PeopleTable& t) { t.ds->Edit(); t.name->SetAsString("X"); },
         [](PeopleTable& t) { t.ds->Post(); }, {"BeforePost", "Calc", "AfterPost"}},
        {"post of an insert", [](PeopleTable& t) { t.ds->Insert(); t.id->SetAsInteger(9); },
         [](PeopleTable& t) { t.ds->Post(); }, {"BeforePost", "Calc", "AfterPost"}},
        {"cancel of an edit", [](PeopleTable& t) { t.ds->Edit(); },
         [](PeopleTable& t) { t.ds->Cancel(); }, {"BeforeCancel", "Calc", "AfterCancel"}},
        {"cancel of an insert goes back to the row", [](PeopleTable& t) { t.ds->Insert(); },
         [](PeopleTable& t) { t.ds->Cancel(); },
         {"BeforeCancel", "BeforeScroll", "Calc", "AfterCancel", "AfterScroll"}},
        {"delete", nothing, [](PeopleTable& t) { t.ds->Delete(); },
         {"BeforeDelete", "BeforeScroll", "Calc", "AfterDelete", "AfterScroll"}},
        {"delete of the last row", [](PeopleTable& t) { t.ds->LoadData(PeopleTable::columns(), {PeopleTable::defaultRows()[0]}); t.ds->Open(); },
         [](PeopleTable& t) { t.ds->Delete(); }, {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        {"next", nothing, [](PeopleTable& t) { t.ds->Next(); }, {"BeforeScroll", "Calc", "AfterScroll"}},
        {"next on the last row reaches Eof", [](PeopleTable& t) { t.ds->SetRecNo(3); },
         [](PeopleTable& t) { t.ds->Next(); }, {"BeforeScroll", "AfterScroll"}},
        {"next at Eof", [](PeopleTable& t) { t.ds->Last(); }, [](PeopleTable& t) { t.ds->Next(); }, {"BeforeScroll"}},
        {"prior at Bof", nothing, [](PeopleTable& t) { t.ds->Prior(); }, {"BeforeScroll"}},
        {"first", nothing, [](PeopleTable& t) { t.ds->First(); }, {"BeforeScroll", "Calc", "AfterScroll"}},
        {"last", nothing, [](PeopleTable& t) { t.ds->Last(); }, {"BeforeScroll", "Calc", "AfterScroll"}},
        {"move by", nothing, [](PeopleTable& t) { t.ds->MoveBy(2); }, {"BeforeScroll", "Calc", "AfterScroll"}},
        {"next posts a modified edit first", [](PeopleTable& t) { t.ds->Edit(); t.name->SetAsString("X"); },
         [](PeopleTable& t) { t.ds->Next(); },
         {"BeforePost", "Calc", "AfterPost", "BeforeScroll", "Calc", "AfterScroll"}},
        {"locate found", nothing, [](PeopleTable& t) { t.ds->Locate("ID", Variant(3)); },
         {"BeforeScroll", "Calc", "AfterScroll"}},
        {"locate not found", nothing, [](PeopleTable& t) { t.ds->Locate("ID", Variant(7)); }, {}},
        {"filter change", nothing,
         [](PeopleTable& t) { t.ds->SetFilter("ID > 1"); t.ds->SetFiltered(true); },
         {"BeforeScroll", "Calc", "AfterScroll"}},
        {"index change keeps the row", nothing, [](PeopleTable& t) { t.ds->SetIndexFieldNames("NAME"); }, {"Calc"}},
        {"field change while editing recalculates", [](PeopleTable& t) { t.ds->Edit(); },
         [](PeopleTable& t) { t.city->SetAsString("Lima"); }, {"Calc"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleTable t;
        // Opened before logging starts, so every case begins in Browse on the first row.
        t.ds->Open();
        t.logEvents();
        c.prepare(t);
        // Drops what the prepare step logged, such as the BeforeEdit of a case that is about Post.
        t.take();
        c.act(t);
        EXPECT_EQ(t.take(), c.expected);
    }
}

TEST(DataSetEvents, NewRecordDefaultsLeaveTheRecordUntouched)
{
    // Defaults written by OnNewRecord do not count as a change: moving away drops the row.
    PeopleTable t;
    t.ds->Open();
    t.ds->OnNewRecord = [&](TDataSet*) { t.city->SetAsString("Lima"); };
    t.ds->Append();
    // Modified is what decides between post and cancel when the record is left, so defaults must
    // not set it.
    EXPECT_FALSE(t.ds->Modified());
    EXPECT_EQ(t.city->AsString(), "Lima");
    // Leaves the new record, which is cancelled because it is unmodified.
    t.ds->First();
    EXPECT_EQ(t.ds->RecordCount(), 3);
    EXPECT_EQ(t.ds->ChangeCount(), 0);
}

TEST(DataSetEvents, NewRecordThatThrowsAbandonsTheInsert)
{
    PeopleTable t;
    t.ds->Open();
    // Stands on the second row, so that going back to where the insert began differs from going to
    // the first row.
    t.ds->Next();
    t.ds->OnNewRecord = [](TDataSet*) { throw Exception("no"); };
    EXPECT_THROW(t.ds->Insert(), Exception);
    EXPECT_EQ(t.ds->State(), TDataSetState::Browse);
    EXPECT_EQ(t.ds->RecordCount(), 3);
    // The cursor is on row 2 again, not on an abandoned blank record.
    EXPECT_EQ(t.id->AsInteger(), 2);
}

TEST(DataSetEvents, BeforeHandlerThatThrowsLeavesStateAndData)
{
    struct RefuseCase {
        const char* name;
        // Points to the event member to refuse, so one loop can put the throwing handler on
        // whichever event a case names.
        TDataSetNotifyEvent TDataSet::*event;
        std::function<void(PeopleTable&)> prepare;
        std::function<void(PeopleTable&)> act;
    };
    // Two cases refuse the scroll inside another operation: BeforeInsert or BeforeDelete has
    // already passed by then, yet nothing may have changed. The Locate case searches for an id
    // that exists, because a search without a match does not reach BeforeScroll.
    const std::vector<RefuseCase> cases = {
        {"open", &TDataSet::BeforeOpen, [](PeopleTable& t) { t.ds->Close(); }, [](PeopleTable& t) { t.ds->Open(); }},
        {"close", &TDataSet::BeforeClose, nothing, [](PeopleTable& t) { t.ds->Close(); }},
        {"insert", &TDataSet::BeforeInsert, nothing, [](PeopleTable& t) { t.ds->Insert(); }},
        {"scroll of an insert", &TDataSet::BeforeScroll, nothing, [](PeopleTable& t) { t.ds->Append(); }},
        {"edit", &TDataSet::BeforeEdit, nothing, [](PeopleTable& t) { t.ds->Edit(); }},
        {"post", &TDataSet::BeforePost, [](PeopleTable& t) { t.ds->Edit(); t.name->SetAsString("X"); },
         [](PeopleTable& t) { t.ds->Post(); }},
        {"cancel", &TDataSet::BeforeCancel, [](PeopleTable& t) { t.ds->Edit(); t.name->SetAsString("X"); },
         [](PeopleTable& t) { t.ds->Cancel(); }},
        {"delete", &TDataSet::BeforeDelete, nothing, [](PeopleTable& t) { t.ds->Delete(); }},
        {"scroll of a delete", &TDataSet::BeforeScroll, nothing, [](PeopleTable& t) { t.ds->Delete(); }},
        {"next", &TDataSet::BeforeScroll, nothing, [](PeopleTable& t) { t.ds->Next(); }},
        {"locate", &TDataSet::BeforeScroll, nothing, [](PeopleTable& t) { t.ds->Locate("ID", Variant(3)); }},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleTable t;
        t.ds->Open();
        // Moves off the first row, so that a cursor wrongly reset to record 1 would be noticed.
        t.ds->Next();
        c.prepare(t);
        // State, position and name are taken after the prepare step. For post and cancel that
        // means Edit and the typed "X", which have to survive the refusal.
        const TDataSetState state = t.ds->State();
        const int recNo = t.ds->RecNo();
        const QString name = t.name->AsString();
        // Set after the prepare step, which may itself pass through the same event.
        t.ds->*c.event = [](TDataSet*) { throw Exception("refused"); };
        EXPECT_THROW(c.act(t), Exception);
        EXPECT_EQ(t.ds->State(), state);
        EXPECT_EQ(t.ds->RecNo(), recNo);
        // A closed dataset counts 0 records even though its three rows are still stored.
        EXPECT_EQ(t.ds->RecordCount(), state == TDataSetState::Inactive ? 0 : 3);
        EXPECT_EQ(t.name->AsString(), name);
        // A refused post or delete must not have reached the change log either.
        EXPECT_EQ(t.ds->ChangeCount(), 0);
    }
}

TEST(DataSetEvents, RequiredFieldRefusesThePostAndKeepsTheRow)
{
    PeopleTable t;
    t.name->SetRequired(true);
    // The label is what the message shows, instead of the field name.
    t.name->SetDisplayLabel("Usuario");
    t.ds->Open();
    t.ds->Insert();
    t.id->SetAsInteger(7);
    t.city->SetAsString("Lima");
    // Caught by hand instead of with EXPECT_THROW because the message is checked too.
    try {
        t.ds->Post();
        FAIL() << "posted without the required field";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "El campo 'Usuario' debe tener un valor");
    }
    // The record stays open with what was typed, so the user can fill in the gap and post again.
    EXPECT_EQ(t.ds->State(), TDataSetState::Insert);
    EXPECT_EQ(t.id->AsInteger(), 7);
    EXPECT_EQ(t.city->AsString(), "Lima");
    EXPECT_EQ(t.ds->RecordCount(), 3);
    // Supplying the missing value is enough; the same record is then posted as the fourth.
    t.name->SetAsString("Eva");
    t.ds->Post();
    EXPECT_EQ(t.ds->RecordCount(), 4);
}

TEST(DataSetEvents, NavigationFlags)
{
    PeopleTable t;
    t.ds->Open();
    EXPECT_TRUE(t.ds->Bof());
    EXPECT_FALSE(t.ds->Eof());
    int seen = 0;
    // Eof becomes true when Next fails to leave the last row, not on arriving there, so the loop
    // sees the third row too.
    while (!t.ds->Eof()) {
        ++seen;
        t.ds->Next();
    }
    EXPECT_EQ(seen, 3);
    // At Eof the cursor still stands on the last record.
    EXPECT_EQ(t.ds->RecNo(), 3);
    // Returns the distance really moved: from record 3 only two steps back are possible.
    EXPECT_EQ(t.ds->MoveBy(-5), -2);
    EXPECT_TRUE(t.ds->Bof());
    t.ds->SetRecNo(2);
    EXPECT_EQ(t.id->AsInteger(), 2);
}

TEST(DataSetEvents, InsertPlacesTheRowBeforeTheCurrentAndAppendAtTheEnd)
{
    PeopleTable t;
    t.ds->Open();
    t.ds->Next();
    t.ds->Insert();
    // The new row takes number 2, the place of the current row, and pushes that one down.
    EXPECT_EQ(t.ds->RecNo(), 2);
    EXPECT_FALSE(t.ds->IsEmpty());
    EXPECT_EQ(t.ds->RecordCount(), 3) << "the new row counts once posted";
    t.id->SetAsInteger(8);
    t.ds->Post();
    t.ds->Append();
    t.id->SetAsInteger(9);
    t.ds->Post();
    // 8 stands before 2, which was current at the insert, and 9 stands at the end although 8 was
    // current at the append.
    EXPECT_EQ(t.ids(), (std::vector<int>{1, 8, 2, 3, 9}));
    // The cursor stays on the row just posted, and collecting the ids did not move it.
    EXPECT_EQ(t.id->AsInteger(), 9);
}

TEST(DataSetEvents, OperationsOnAClosedOrEmptyDataSetAreRefused)
{
    PeopleTable t;
    EXPECT_THROW(t.ds->Next(), EDatabaseError);
    EXPECT_THROW(t.ds->Edit(), EDatabaseError);
    // Asking is allowed while closed, unlike moving or editing.
    EXPECT_TRUE(t.ds->IsEmpty());
    EXPECT_TRUE(t.id->IsNull()) << "fields of a closed dataset read Null";
    t.ds->LoadData(PeopleTable::columns(), {});
    t.ds->Open();
    // Delete needs a row. Edit on an empty open dataset does not: it starts an insert.
    EXPECT_THROW(t.ds->Delete(), EDatabaseError);
}

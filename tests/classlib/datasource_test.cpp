// What data sources and data links are told, and when.
#include "PeopleTable.h"
#include "classlib/DataSource.h"
#include "classlib/FieldDataLink.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Turns each notification into a short text, so a test can compare a whole sequence with a list.
// It also plays a control with typed text waiting to be written.
class RecordingLink : public TDataLink {
public:
    QStringList calls;
    // Text typed into a control and not yet written.
    QString pending;
    // Field that receives the pending text; without one, UpdateData just records the call.
    TField* target = nullptr;

protected:
    void ActiveChanged() override { calls << QString("active:") + (Active() ? "true" : "false"); }
    void DataSetChanged() override { calls << "changed"; }
    void DataSetScrolled(int distance) override { calls << QStringLiteral("scrolled:%1").arg(distance); }
    // A null field means the whole record, written here as "*".
    void RecordChanged(TField* field) override { calls << "record:" + (field ? field->FieldName() : "*"); }
    void EditingChanged() override { calls << QString("editing:") + (Editing() ? "true" : "false"); }
    void UpdateData() override
    {
        calls << "update";
        // The exchange empties pending before SetText runs, so a refused text is not tried a
        // second time. Empty text is skipped, otherwise each post would blank the target.
        if (target && !pending.isEmpty()) target->SetText(std::exchange(pending, QString()));
    }
};

struct Linked {
    // Joins table, source and link in that order. The source's handlers come last, so joining the
    // parts does not call them.
    Linked()
    {
        source = new TDataSource(&t.owner);
        source->SetDataSet(t.ds);
        link.SetDataSource(source);
        source->OnDataChange = [this](TComponent* sender, TField* f) {
            EXPECT_EQ(sender, source);
            events << "data:" + (f ? f->FieldName() : "*");
        };
        source->OnStateChange = [this](TComponent*) { events << "state"; };
    }
    // Returns and clears both logs. The link's calls come first and the source's events after
    // them, so the list keeps the order within each group but says nothing about the order between
    // the two.
    QStringList take()
    {
        QStringList out = link.calls + events;
        link.calls.clear();
        events.clear();
        return out;
    }
    // Declared first and therefore destroyed last: the link goes before the table whose owner
    // holds the source.
    PeopleTable t;
    TDataSource* source;
    RecordingLink link;
    QStringList events;
};

}  // namespace

TEST(DataSource, NotificationsOfEachOperation)
{
    struct Case {
        const char* name;
        std::function<void(Linked&)> prepare;
        std::function<void(Linked&)> act;
        QStringList expected;
    };
    const auto none = [](Linked&) {};
    // A move passes its distance, as in "scrolled:2". A field change names the field, while a
    // switch to edit reports the whole record. A post starts with "update", before editing ends,
    // so that controls can still write their text.
    const std::vector<Case> cases = {
        {"open", [](Linked& l) { l.t.ds->Close(); }, [](Linked& l) { l.t.ds->Open(); },
         {"active:true", "changed", "state", "data:*"}},
        {"close", none, [](Linked& l) { l.t.ds->Close(); }, {"active:false", "state"}},
        {"scroll", none, [](Linked& l) { l.t.ds->MoveBy(2); }, {"scrolled:2", "data:*"}},
        {"edit", none, [](Linked& l) { l.t.ds->Edit(); }, {"editing:true", "record:*", "state", "data:*"}},
        {"field change", [](Linked& l) { l.t.ds->Edit(); }, [](Linked& l) { l.t.city->SetAsString("Lima"); },
         {"record:CITY", "data:CITY"}},
        {"post", [](Linked& l) { l.t.ds->Edit(); l.t.city->SetAsString("Lima"); }, [](Linked& l) { l.t.ds->Post(); },
         {"update", "editing:false", "changed", "state", "data:*"}},
        {"insert", none, [](Linked& l) { l.t.ds->Insert(); }, {"editing:true", "changed", "state", "data:*"}},
        {"disabled controls get one change at the end", none,
         [](Linked& l) {
             // Two moves and two filter settings follow. Their notifications are held back and
             // EnableControls sends one "changed" for them.
             l.t.ds->DisableControls();
             l.t.ds->Next();
             l.t.ds->SetFilter("ID > 1");
             l.t.ds->SetFiltered(true);
             l.t.ds->Last();
             EXPECT_TRUE(l.t.ds->ControlsDisabled());
             l.t.ds->EnableControls();
         },
         {"changed", "data:*"}},
        {"disabled source passes nothing", [](Linked& l) { l.source->SetEnabled(false); },
         [](Linked& l) { l.t.ds->Next(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Linked l;
        l.t.ds->Open();
        c.prepare(l);
        l.take();
        c.act(l);
        EXPECT_EQ(l.take(), c.expected);
    }
}

TEST(DataSource, PendingTextIsWrittenBeforeThePostEvenWhileDisabled)
{
    Linked l;
    l.t.ds->Open();
    l.link.target = l.t.city;
    l.t.ds->Edit();
    // Typed but not written, so the record itself still counts as unmodified.
    l.link.pending = "Medellin";
    l.t.ds->DisableControls();
    // Leaving an unmodified edit would cancel it. The pending text therefore has to be fetched
    // before that choice is made, even though other notifications are switched off.
    l.t.ds->Next();
    l.t.ds->EnableControls();
    l.t.ds->First();
    EXPECT_EQ(l.t.city->AsString(), "Medellin");
    // Exactly one change: the text arrived and the edit was posted.
    EXPECT_EQ(l.t.ds->ChangeCount(), 1);

    // A refused text stops the post and the record stays in edit.
    l.t.ds->Edit();
    l.link.target = l.t.id;
    // Not a number, so writing it to the integer field fails in the middle of Post.
    l.link.pending = "uno";
    EXPECT_THROW(l.t.ds->Post(), EConvertError);
    EXPECT_EQ(l.t.ds->State(), TDataSetState::Edit);
}

// A control on a calculated field shows its new value as soon as a change of
// another field of the record recalculates it, not only at the next move.
TEST(DataSource, ControlsOfCalculatedFieldsFollowTheFieldsTheyAreCalculatedFrom)
{
    PeopleTable t;
    auto* source = new TDataSource(&t.owner);
    source->SetDataSet(t.ds);
    TFieldDataLink calc, city;
    QStringList shownCalc;
    int cityShown = 0;
    // The field is null as long as the link has no open dataset to find it in.
    calc.OnDataChange = [&] { shownCalc << (calc.Field() ? calc.Field()->AsString() : QString()); };
    city.OnDataChange = [&] { ++cityShown; };
    calc.SetFieldName(QStringLiteral("CALC"));
    city.SetFieldName(QStringLiteral("CITY"));
    calc.SetSource(source);
    city.SetSource(source);
    t.ds->Open();
    t.ds->Edit();
    // Drops what opening and starting the edit reported, leaving the effect of the name change
    // alone.
    shownCalc.clear();
    cityShown = 0;
    t.name->SetAsString(QStringLiteral("Eva"));
    // One notification, with the new value already in place, so the control is told after the
    // calculation and not before it.
    EXPECT_EQ(shownCalc, QStringList{"Eva@Bogota"});
    // A data field's control is told of its own field only.
    EXPECT_EQ(cityShown, 0);
    t.ds->Cancel();
}

TEST(DataSource, GridWindowFollowsTheCurrentRow)
{
    std::vector<std::vector<Variant>> rows;
    for (int i = 1; i <= 10; ++i) rows.push_back({Variant(i), Variant(u"n"), Variant()});
    PeopleTable t(std::move(rows));
    TDataSource source;
    source.SetDataSet(t.ds);
    RecordingLink grid;
    // The grid shows four rows at a time; the link keeps a window of that size around the current
    // row.
    grid.SetBufferCount(4);
    grid.SetDataSource(&source);
    EXPECT_EQ(grid.RecordCount(), 0);
    t.ds->Open();
    EXPECT_EQ(grid.RecordCount(), 4);
    t.ds->MoveBy(5);
    // Row index 5 becomes current. The window moves just far enough to hold it, rows 2 to 5, which
    // puts it in the last place, 3.
    EXPECT_EQ(grid.FirstRow(), 2);
    EXPECT_EQ(grid.ActiveRecord(), 3);
    t.ds->Last();
    // Index 9 is last, so the window is 6 to 9 and stays full instead of running past the end.
    EXPECT_EQ(grid.FirstRow(), 6);
    t.ds->First();
    EXPECT_EQ(grid.FirstRow(), 0);
    // An edit asked for through the link starts one in the dataset behind it.
    EXPECT_TRUE(grid.Edit());
    EXPECT_EQ(t.ds->State(), TDataSetState::Edit);
}

TEST(DataSource, FreeingEitherSideLeavesNoDanglingLink)
{
    Linked l;
    l.t.ds->Open();
    // Deleted directly although the table's owner holds it. A freed component leaves its owner's
    // list, so it is not freed twice.
    delete l.t.ds;
    EXPECT_EQ(l.source->DataSet(), nullptr);
    EXPECT_FALSE(l.link.Active());
    delete l.source;
    // The link outlives its source here, so its pointer must have been emptied for its own
    // destruction to work.
    EXPECT_EQ(l.link.DataSource(), nullptr);
}

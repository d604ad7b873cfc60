// Calculated fields are computed exactly when a record is read or changed, and
// lookup fields are looked up afresh each time: nothing caches either.
#include "PeopleTable.h"
#include "classlib/Application.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

// Every case starts from its own open table. The prepare step sets the scene, the log is emptied,
// and the runs that the act step causes are then counted. Expected counts are exact, so one run
// too many fails the test just as a missing one does.
TEST(CalcFields, RunExactlyWhenRecordsAreRead)
{
    struct Case {
        const char* name;
        // Gets a table that is already open, so the "open" case has to close it first.
        std::function<void(PeopleTable&)> prepare;
        std::function<void(PeopleTable&)> act;
        // Runs caused by the act step alone; those of opening and preparing are thrown away
        // beforehand.
        int runs;
    };
    const auto none = [](PeopleTable&) {};
    // A run belongs to a record being read or changed, not to a call. Two field changes in one
    // edit give 2 runs, and a jump over two rows gives 1 because the row in between is not
    // calculated. Next at the end gives 0 as no record is read, and a fresh insert gives 0 until
    // something is written to it.
    const std::vector<Case> cases = {
        {"open", [](PeopleTable& t) { t.ds->Close(); }, [](PeopleTable& t) { t.ds->Open(); }, 1},
        {"scroll", none, [](PeopleTable& t) { t.ds->Next(); }, 1},
        {"move by two", none, [](PeopleTable& t) { t.ds->MoveBy(2); }, 1},
        {"next at the end", [](PeopleTable& t) { t.ds->Last(); }, [](PeopleTable& t) { t.ds->Next(); }, 0},
        {"edit", none, [](PeopleTable& t) { t.ds->Edit(); }, 1},
        {"field change in edit", [](PeopleTable& t) { t.ds->Edit(); }, [](PeopleTable& t) { t.city->SetAsString("Lima"); }, 1},
        {"two field changes", [](PeopleTable& t) { t.ds->Edit(); },
         [](PeopleTable& t) { t.city->SetAsString("Lima"); t.name->SetAsString("Eva"); }, 2},
        {"field change without auto calc", [](PeopleTable& t) { t.ds->SetAutoCalcFields(false); t.ds->Edit(); },
         [](PeopleTable& t) { t.city->SetAsString("Lima"); }, 0},
        {"insert", none, [](PeopleTable& t) { t.ds->Insert(); }, 0},
        {"post", [](PeopleTable& t) { t.ds->Edit(); t.city->SetAsString("Lima"); }, [](PeopleTable& t) { t.ds->Post(); }, 1},
        {"cancel", [](PeopleTable& t) { t.ds->Edit(); t.city->SetAsString("Lima"); }, [](PeopleTable& t) { t.ds->Cancel(); }, 1},
        {"refresh", none, [](PeopleTable& t) { t.ds->Refresh(); }, 1},
        {"delete", none, [](PeopleTable& t) { t.ds->Delete(); }, 1},
        {"grid row other than the current", none, [](PeopleTable& t) { t.ds->RowDisplayTexts(2); }, 1},
        {"grid row that is current", none, [](PeopleTable& t) { t.ds->RowDisplayTexts(0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleTable t;
        t.ds->Open();
        c.prepare(t);
        // Empties the log, which by now holds the run of Open and those of the prepare step.
        t.take();
        c.act(t);
        EXPECT_EQ(t.calcRuns(), c.runs);
    }
}

// The handler records the state it sees and tries a forbidden write in each run. Checks inside the
// handler therefore hold for the runs of Open, of Edit and of the field change alike.
TEST(CalcFields, StateDuringRunsAndWritesInsideARun)
{
    PeopleTable t;
    std::vector<TDataSetState> states;
    // Assigned before Open so that the run made by opening is recorded as well.
    t.ds->OnCalcFields = [&](TDataSet* ds) {
        states.push_back(ds->State());
        EXPECT_TRUE(t.calc->IsNull()) << "emptied before each run";
        // 50 added characters make the text longer than the field whatever the name is.
        t.calc->SetAsString(t.name->AsString() + QString(50, u'x'));
        // The write is refused even in the third run, where the state reads Edit and a data field
        // could otherwise be written.
        EXPECT_THROW(t.city->SetAsString("no"), EDatabaseError) << "data fields are not written by a calculation";
    };
    t.ds->Open();
    t.ds->Edit();
    t.name->SetAsString("Eva");
    // One run for Open, one for Edit and one for the name. A run caused by a field change keeps
    // the state Edit, while the runs that read a record show Calculating.
    EXPECT_EQ(states, (std::vector<TDataSetState>{TDataSetState::Calculating, TDataSetState::Calculating,
                                                  TDataSetState::Edit}));
    // "Eva" and 50 times x are 53 characters, of which the first 40 fit.
    EXPECT_EQ(t.calc->AsString().size(), 40) << "cut to the field's size";
    EXPECT_EQ(t.ds->State(), TDataSetState::Edit);
}

TEST(CalcFields, ExceptionOfARunReachesTheChangeAndTheRecordStaysInEdit)
{
    PeopleTable t;
    t.ds->Open();
    t.ds->Edit();
    // Assigned after Edit, so the first run of this handler is the one for the city change below.
    t.ds->OnCalcFields = [&](TDataSet*) {
        if (t.city->AsString() == "Nada") throw Exception("El Formato Factura [7] ... No Existe.");
        t.calc->SetAsString("ok");
    };
    EXPECT_THROW(t.city->SetAsString("Nada"), Exception);
    // The new value is stored before the calculation runs and is not rolled back when that throws.
    EXPECT_EQ(t.city->AsString(), "Nada");
    EXPECT_EQ(t.ds->State(), TDataSetState::Edit);
    // The failed run leaves nothing behind that blocks a later one: the next change calculates
    // normally.
    t.city->SetAsString("Lima");
    EXPECT_EQ(t.calc->AsString(), "ok");
}

TEST(CalcFields, GridRowsOfALargeTableAreCalculatedForTheirOwnRow)
{
    std::vector<std::vector<Variant>> rows;
    // The id equals the zero-based row number, so a text calculated for the wrong row shows at
    // once.
    for (int i = 0; i < 10000; ++i) rows.push_back({Variant(i), Variant(QString::number(i)), Variant(u"c")});
    PeopleTable t(std::move(rows));
    t.ds->Open();
    // Record numbers start at 1 and grid rows at 0, so record 5001 is grid row 5000, the one with
    // id 5000.
    t.ds->SetRecNo(5001);
    t.take();
    for (int r = 5000; r < 5030; ++r) {
        const QStringList texts = t.ds->RowDisplayTexts(r);
        // Index 3 is the calculated column, after the three data columns.
        EXPECT_EQ(texts[3], QString::number(r) + "@c");
    }
    // Rows 5000 to 5029 are 30 rows. The first is the current one and its calculated value is
    // already there, which leaves 29 runs.
    EXPECT_EQ(t.calcRuns(), 29) << "the current row is not calculated again";
    EXPECT_EQ(t.id->AsInteger(), 5000) << "reading rows does not move the cursor";
    // Calculating other rows must not leave their result in the current record's field.
    EXPECT_EQ(t.calc->AsString(), "5000@c");
    EXPECT_EQ(t.take().count("AfterScroll"), 0);
}

TEST(CalcFields, GridRowOfTheCurrentRecordShowsPendingEdits)
{
    PeopleTable t;
    t.ds->Open();
    t.ds->Edit();
    t.city->SetAsString("Lima");
    // The current row is read from the edited record, so the city not yet posted and the text
    // calculated from it both show.
    EXPECT_EQ(t.ds->RowDisplayTexts(0), (QStringList{"1", "Ana", "Lima", "Ana@Lima"}));
    // Another row is calculated from its own stored values, not from the record in edit.
    EXPECT_EQ(t.ds->RowDisplayTexts(1), (QStringList{"2", "Luis", "Cali", "Luis@Cali"}));
    // Reading row 1 borrowed the fields for a moment; the pending city has to be back afterwards.
    EXPECT_EQ(t.city->AsString(), "Lima");
}

namespace {

// A master table with a lookup of each row's company name.
struct Companies {
    // Builds both tables but opens neither, and leaves the lookup dataset of the company field
    // unset. Each test sets it, by pointer or by name, and chooses when to open.
    Companies()
    {
        companies = new TMemDataSet(&owner);
        companies->LoadData({{"COD_EMPR", FieldType::Int16, 0}, {"NOM_EMPR", FieldType::Text, 60}},
                            {{Variant(1), Variant(u"Acme Colombia S.A.")}, {Variant(2), Variant(u"Beta")}});
        master = new TMemDataSet(&owner);
        code = new TField(&owner, FieldType::Int16);
        code->SetFieldName("COD_EMPR");
        code->SetDataSet(master);
        // 10 characters, shorter than the 60 of the column looked up, so that the cut can be seen.
        company = new TField(&owner, FieldType::Text, 10);
        company->SetFieldName("DtfNmbEmpresa");
        company->SetFieldKind(TFieldKind::Lookup);
        // The key is read from the master's COD_EMPR, searched in the lookup dataset's COD_EMPR,
        // and the NOM_EMPR of the row found becomes the value.
        company->SetKeyFields("COD_EMPR");
        company->SetLookupKeyFields("COD_EMPR");
        company->SetLookupResultField("NOM_EMPR");
        company->SetDataSet(master);
        // Codes 1 and 2 have a company, 3 has none and the last row has a null key. The lookup
        // field is not a column of the data.
        master->LoadData({{"COD_EMPR", FieldType::Int16, 0}}, {{Variant(1)}, {Variant(2)}, {Variant(3)}, {Variant()}});
    }
    // Frees the datasets and fields made in the constructor; the pointers below do not own them.
    TComponent owner;
    TMemDataSet* companies;
    TMemDataSet* master;
    TField* code;
    TField* company;
};

}  // namespace

TEST(LookupFields, FollowTheLookupDataSetWithoutCache)
{
    Companies t;
    t.company->SetLookupDataSet(t.companies);
    t.master->Open();
    EXPECT_TRUE(t.company->IsNull()) << "a closed lookup dataset gives Null";
    t.companies->Open();
    // Reads the current record again, which is when its lookup is made.
    t.master->Refresh();
    EXPECT_EQ(t.company->AsString(), "Acme Colom") << "cut to the field's size";
    // Row 1 is the second master row, code 2; column 1 is the lookup field.
    EXPECT_EQ(t.master->RowDisplayTexts(1)[1], "Beta");
    // Moves the lookup dataset itself to company 2. A lookup has to find its row by key wherever
    // that cursor stands.
    t.companies->Next();
    t.companies->Edit();
    t.companies->FieldByName("NOM_EMPR")->SetAsString("Gamma");
    t.companies->Post();
    // The master was neither moved nor refreshed since the rename, so a value kept from the first
    // reading would still say "Beta".
    EXPECT_EQ(t.master->RowDisplayTexts(1)[1], "Gamma");
    t.master->Next();
    EXPECT_EQ(t.company->AsString(), "Gamma");
    t.master->Next();
    EXPECT_TRUE(t.company->IsNull()) << "no company 3";
    t.master->Next();
    EXPECT_TRUE(t.company->IsNull()) << "null key";
    t.master->First();
    t.master->Edit();
    // The master row had code 1; changing it to 2 repeats the lookup during the edit, before any
    // post.
    t.code->SetAsInteger(2);
    EXPECT_EQ(t.company->AsString(), "Gamma") << "recalculated after the key changed";
}

TEST(LookupFields, LookupDataSetNamedBeforeItsRootExists)
{
    TApplication app;
    Companies t;
    // The path is the root's name, a dot and the component's name. No such root exists yet, so the
    // reference waits and the field reads Null.
    t.company->SetLookupDataSetName("FrmCompanies.CdsGnEmpre");
    t.master->Open();
    EXPECT_TRUE(t.company->IsNull());

    struct Form : TComponent {
        explicit Form(TComponent* owner) : TComponent(owner)
        {
            // Has to match the first part of the path, as the dataset's name below matches the
            // second.
            SetName("FrmCompanies");
            cds = new TMemDataSet(this);
            cds->SetName("CdsGnEmpre");
            cds->LoadData({{"COD_EMPR", FieldType::Int16, 0}, {"NOM_EMPR", FieldType::Text, 60}},
                          {{Variant(1), Variant(u"Uno")}});
            cds->Open();
        }
        TMemDataSet* cds;
    };
    Form* form = nullptr;
    app.CreateForm(form);
    // Creating the root was enough to bind the reference; the name is not set again.
    EXPECT_EQ(t.company->LookupDataSet(), form->cds);
    t.master->Refresh();
    // "Uno" comes from the form's dataset. The fixture's own table has "Acme Colombia S.A." for
    // code 1 and is not used here.
    EXPECT_EQ(t.company->AsString(), "Uno");
    delete form;
    // Freeing the form frees its dataset too, and the field must let go of it before the next
    // refresh looks something up.
    EXPECT_EQ(t.company->LookupDataSet(), nullptr);
    t.master->Refresh();
    EXPECT_TRUE(t.company->IsNull());
}

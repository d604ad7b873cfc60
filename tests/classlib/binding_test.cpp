// How fields bind to the store's columns on open, field lookup by name, and parameters.
#include "PeopleTable.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <functional>

// Fields made by the open last only as long as it does: the count goes from 0 to 3 and back to 0,
// and FindField then returns null. Lookup ignores case, so "name" finds NAME.
TEST(Binding, WithoutPersistentFieldsOneFieldPerColumn)
{
    TComponent owner;
    auto* ds = new TMemDataSet(&owner);
    ds->LoadData(PeopleTable::columns(), PeopleTable::defaultRows());
    EXPECT_EQ(ds->FieldCount(), 0);
    ds->Open();
    ASSERT_EQ(ds->FieldCount(), 3);
    EXPECT_EQ(ds->Fields(1)->FieldName(), "NAME");
    EXPECT_EQ(ds->Fields(1)->DataType(), FieldType::Text);
    EXPECT_EQ(ds->Fields(1)->Size(), 20);
    EXPECT_EQ(ds->FieldByName("name")->AsString(), "Ana");
    EXPECT_EQ(ds->FieldValues("CITY"), Variant(u"Bogota"));
    ds->Close();
    EXPECT_EQ(ds->FieldCount(), 0);
    EXPECT_EQ(ds->FindField("NAME"), nullptr);
}

// One field made beforehand is enough to stop the open from creating others, so the count stays 1
// although the store has three columns. FieldNo is the column's place in the store counted from 1,
// here 3, not the field's place in the dataset.
TEST(Binding, PersistentFieldsBindByNameAndIgnoreOtherColumns)
{
    TComponent owner;
    auto* ds = new TMemDataSet(&owner);
    auto* city = new TField(&owner, FieldType::Text, 20);
    city->SetFieldName("city");
    city->SetDataSet(ds);
    ds->LoadData(PeopleTable::columns(), PeopleTable::defaultRows());
    ds->Open();
    EXPECT_EQ(ds->FieldCount(), 1);
    EXPECT_EQ(city->AsString(), "Bogota");
    EXPECT_EQ(city->FieldNo(), 3);
}

TEST(Binding, PersistentFieldWithoutColumnRefusesTheOpen)
{
    PeopleTable t;
    auto* extra = new TField(&t.owner, FieldType::Int16);
    extra->SetFieldName("COD_XYZ");
    extra->SetDataSet(t.ds);
    try {
        t.ds->Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Campo 'COD_XYZ' no encontrado");
    }
    EXPECT_FALSE(t.ds->Active());
    // Deleting the field also takes it out of the dataset; otherwise the second open would be
    // refused for the same reason. That open also shows that a refused one leaves the dataset
    // usable.
    delete extra;
    t.ds->Open();
    EXPECT_EQ(t.name->AsString(), "Ana");
}

// A reopening binds again by name whatever changed while closed: the store's
// columns (order, case, a column gone) or a field's name or kind.
TEST(Binding, ReopeningBindsByNameWhatChangedWhileClosed)
{
    const auto col = [](const char* n) { return TColumnDef{QLatin1String(n), FieldType::Text, 20}; };
    struct Case {
        const char* what;
        QList<TColumnDef> columns;
        std::vector<Variant> row;
        // Runs while the dataset is closed, before the new columns are loaded; an empty function
        // leaves the fields as they are.
        std::function<void(PeopleTable&)> change;
        const char* name;  // NAME's text, city's text and FieldNo; nullptr: the open is refused
        const char* city;
        int cityNo;
    };
    // The renamed field shows that two fields may share a column: city and name both read column
    // 2, Ana. The calculated one needs no column, so it opens with FieldNo 0 and no text, since
    // the handler fills only CALC. "column gone" loads those same two columns with city still a
    // data field, and that is refused.
    const Case cases[] = {
        {"same columns", PeopleTable::columns(), {Variant(1), Variant(u"Ana"), Variant(u"Bogota")}, {}, "Ana",
         "Bogota", 3},
        {"columns reordered", {col("CITY"), col("ID"), col("NAME")}, {Variant(u"Cali"), Variant(2), Variant(u"Luis")},
         {}, "Luis", "Cali", 1},
        {"columns in small letters", {col("id"), col("name"), col("city")}, {Variant(1), Variant(u"Ana"), Variant(u"Pasto")},
         {}, "Ana", "Pasto", 3},
        {"field renamed", PeopleTable::columns(), {Variant(1), Variant(u"Ana"), Variant(u"Bogota")},
         [](PeopleTable& t) { t.city->SetFieldName("NAME"); }, "Ana", "Ana", 2},
        {"field made calculated", {col("ID"), col("NAME")}, {Variant(1), Variant(u"Ana")},
         [](PeopleTable& t) { t.city->SetFieldKind(TFieldKind::Calculated); }, "Ana", "", 0},
        {"column gone", {col("ID"), col("NAME")}, {Variant(1), Variant(u"Ana")}, {}, nullptr, nullptr, 0},
        {"column renamed", {col("ID"), col("NAME"), col("TOWN")}, {Variant(1), Variant(u"Ana"), Variant(u"Cali")}, {},
         nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeopleTable t;
        // Opening and closing once leaves an earlier binding for the case to replace; without it
        // every case would test only a first open.
        t.ds->Open();
        t.ds->Close();
        if (c.change) c.change(t);
        t.ds->LoadData(c.columns, {c.row});
        if (!c.name) {
            EXPECT_THROW(t.ds->Open(), EDatabaseError);
            EXPECT_FALSE(t.ds->Active());
        } else {
            t.ds->Open();
            EXPECT_EQ(t.name->AsString(), c.name);
            EXPECT_EQ(t.city->AsString(), c.city);
            EXPECT_EQ(t.city->FieldNo(), c.cityNo);
            t.ds->Close();
        }
        // And back to the first columns, after a binding that failed or differed.
        t.ds->LoadData(PeopleTable::columns(), PeopleTable::defaultRows());
        // The field has to be restored along with the columns: a city still named NAME would read
        // Ana below, not Bogota.
        if (c.change) {
            t.city->SetFieldName("CITY");
            t.city->SetFieldKind(TFieldKind::Data);
        }
        t.ds->Open();
        EXPECT_EQ(t.city->AsString(), "Bogota");
        EXPECT_EQ(t.city->FieldNo(), 3);
        EXPECT_EQ(t.name->FieldNo(), 2);
    }
}

// One dataset reopened in turn on queries of other columns (a shared query
// dataset) binds each time to the columns it has then.
TEST(Binding, ADataSetTakingTurnsBetweenQueriesBindsEachOne)
{
    const auto col = [](const char* n) { return TColumnDef{QLatin1String(n), FieldType::Text, 20}; };
    // The column CITY stands at a different place in each, and one has no NAME.
    const QList<TColumnDef> layouts[] = {
        {col("ID"), col("NAME"), col("CITY")}, {col("CITY"), col("NAME"), col("ID")},
        {col("NAME"), col("CITY"), col("ID")}, {col("ID"), col("CITY"), col("NAME"), col("X")},
        {col("X"), col("Y"), col("ID"), col("NAME"), col("CITY")}};
    PeopleTable t;
    // Later rounds also cover going from the five-column layout back to the first, and binding
    // again to a layout seen before.
    for (int round = 0; round < 3; ++round) {
        for (const QList<TColumnDef>& columns : layouts) {
            std::vector<Variant> row;
            // Each cell holds its own column's name in small letters, so a wrong binding shows in
            // the text. If city kept position 3 from the first layout, it would read "id" in the
            // second, where CITY is column 1.
            for (const TColumnDef& c : columns) row.push_back(Variant(c.Name.toLower()));
            t.ds->LoadData(columns, {row});
            t.ds->Open();
            // Counts from 0 while FieldNo counts from 1, hence the + 1 below: in the second layout
            // 0 becomes 1. The search needs no end test because every layout has a CITY.
            int city = 0;
            while (columns[city].Name != "CITY") ++city;
            EXPECT_EQ(t.city->FieldNo(), city + 1) << round;
            EXPECT_EQ(t.city->AsString(), "city") << round;
            EXPECT_EQ(t.name->AsString(), "name") << round;
            t.ds->Close();
        }
    }
}

// The dataset is never opened: persistent fields can be looked up while it is closed. The message
// repeats the name that was asked for.
TEST(Binding, FieldByNameNamesTheMissingField)
{
    PeopleTable t;
    try {
        t.ds->FieldByName("COD_NADA");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Campo 'COD_NADA' no encontrado");
    }
}

TEST(Binding, FreeingAFieldOrTheDataSetLeavesNoDanglingLink)
{
    PeopleTable t;
    t.ds->Open();
    delete t.city;
    t.ds->OnCalcFields = nullptr;  // it reads the freed field
    EXPECT_FALSE(t.ds->Active()) << "a field freed from an open dataset closes it";
    // Four fields less the freed one: the dataset must have dropped it from its list, or the next
    // open would reach freed memory.
    EXPECT_EQ(t.ds->FieldCount(), 3);
    t.ds->Open();
    // Deleted while open and ahead of its owner, which is destroyed with t at the end of the test
    // and must not free it again. The name field outlives the dataset, so it has to forget it and
    // still answer IsNull.
    delete t.ds;
    EXPECT_EQ(t.name->DataSet(), nullptr);
    EXPECT_TRUE(t.name->IsNull());
}

// Names are matched without regard to case, and positions follow the order of creation from 0, so
// [1] is COD_CLIE. FindParam returns null for an unknown name where ParamByName throws. With two
// parameters, index 2 is the first one out of range.
TEST(Params, ByNameAndPosition)
{
    TMemDataSet ds;
    ds.Params().CreateParam(FieldType::Int16, "COD_EMPR");
    ds.Params().CreateParam(FieldType::Int16, "COD_CLIE");
    ds.Params().ParamByName("cod_empr").SetAsInteger(3);
    ds.Params()[1].SetValue(Variant(17));
    EXPECT_EQ(ds.Params()[0].AsInteger(), 3);
    EXPECT_EQ(ds.Params().ParamByName("COD_CLIE").Value(), Variant(17));
    EXPECT_EQ(ds.Params()[0].DataType(), FieldType::Int16);
    EXPECT_EQ(ds.Params().FindParam("X"), nullptr);
    try {
        ds.Params().ParamByName("codconc");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Parámetro 'codconc' no encontrado");
    }
    EXPECT_THROW(ds.Params()[2], EListError);
}

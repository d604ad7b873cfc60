// Fields made from their tables: a handler name that does not exist stops the
// creation, and only the master's key identifies a row when changes are applied.
#include "ModuleFixture.h"

#include "classlib/FieldLayout.h"

namespace {

TEST(FieldLayout, AnUnknownHandlerNameStopsTheCreationNamingIt)
{
    TApplication app;
    TDataModule dtm(&app);
    dtm.SetName("DtmPrueba");
    auto* ds = new TMemDataSet(&dtm);
    ds->SetName("QryPrueba");
    const FieldDef rows[] = {{.Name = "COD_CONC", .Type = FieldType::Int16, .OnValidate = "QryPruebaCOD_CONCValidate"}};
    try {
        CreateFields(ds, rows);
        ADD_FAILURE() << "created";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("QryPruebaCOD_CONCValidate")) << e.Message().toStdString();
    }
}

using ProviderFlagsTest = ModuleTest;

TEST_P(ProviderFlagsTest, OnlyTheMastersCompanyAndClientAreKeyFields)
{
    QStringList keys;
    for (int i = 0; i < dtm->ComponentCount(); ++i) {
        auto* f = dynamic_cast<TField*>(dtm->Components(i));
        if (f && f->ProviderFlags().testFlag(ProviderFlag::InKey)) keys << f->Name();
    }
    EXPECT_EQ(keys, (QStringList{"QryNmYelvoCOD_EMPR", "QryNmYelvoCOD_CLIE"}));
    EXPECT_EQ(Master("NOM_CLIE")->ProviderFlags(), kDefaultProviderFlags);
}

INSTANTIATE_TEST_SUITE_P(Bases, ProviderFlagsTest, testing::Values(Backend::SQLite), BackendName);

}  // namespace

// A report over class-library datasets: the master's own scroll events and
// calculated fields run once per printed row, and fields print their display text.
#include "ReportFixture.h"
#include "report/ReportMessages.h"
#include "classlib/Application.h"
#include "classlib/DataModule.h"
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"
#include "report/DataSetReportData.h"
#include "report/ReportError.h"

namespace {

// Both rows fit on one page: two bands of 10 against 90 between the margins. Valor and Crudo read
// the same field, one directly and one inside a sum, to tell display text from raw value.
const char* const kTemplate = R"(<report>
  <datasets><dataset name="QryClientes"/></datasets>
  <page width="100" height="100" leftMargin="5" topMargin="5" rightMargin="5" bottomMargin="5">
    <band type="MasterData" name="MasterData1" dataset="QryClientes" height="10">
      <memo name="Codigo" width="20" height="5">[QryClientes."COD_CLIE"]</memo>
      <memo name="Valor" left="20" width="30" height="5">[QryClientes."VAL_PARA"]</memo>
      <memo name="Tipo" left="50" width="40" height="5">[QryClientes."DtfNomTipPara"]</memo>
      <memo name="Crudo" top="5" width="40" height="5">[QryClientes."VAL_PARA" + 1]</memo>
    </band>
  </page>
</report>)";

// The field is owned by the data set's owner, so the caller frees nothing and may ignore the
// returned pointer. Name and kind are set before the field is attached.
TField* field(TDataSet* ds, const char* name, FieldType type, int size = 0, TFieldKind kind = TFieldKind::Data)
{
    auto* f = new TField(ds->Owner(), type, size);
    f->SetFieldName(name);
    f->SetFieldKind(kind);
    f->SetDataSet(ds);
    return f;
}

class DataSetAdapter : public ReportFixture {
protected:
    // The data set is left closed with its rows loaded, and its events are in place before the
    // report first opens it.
    void SetUp() override
    {
        ds = new TMemDataSet(&Owner());
        field(ds, "COD_CLIE", FieldType::Int16);
        field(ds, "VAL_PARA", FieldType::Float)->SetDisplayFormat("#,##0.00");
        field(ds, "TIP_PARA", FieldType::Text, 1);
        field(ds, "DtfNomTipPara", FieldType::Text, 40, TFieldKind::Calculated);
        // The calculated field has no column here; its text comes from OnCalcFields, which turns A
        // into Administración and any other code into Gastos.
        ds->LoadData({{"COD_CLIE", FieldType::Int16, 0}, {"VAL_PARA", FieldType::Float, 0}, {"TIP_PARA", FieldType::Text, 1}},
                     {{1, 1234.5, QStringLiteral("A")}, {2, 7.0, QStringLiteral("G")}});
        ds->OnCalcFields = [](TDataSet* d) {
            d->FieldByName("DtfNomTipPara")->SetAsString(d->FieldByName("TIP_PARA")->AsString() == u"A" ? "Administración" : "Gastos");
        };
        // Records the client code at each scroll, so a test can check both how many moves were
        // made and where they ended.
        ds->AfterScroll = [this](TDataSet* d) { scrolledTo << d->FieldByName("COD_CLIE")->AsInteger(); };
        auto* wrapper = new TReportDataSet(&Owner());
        wrapper->SetUserName("QryClientes");
        wrapper->SetData(std::make_unique<DataSetReportData>(ds));
        Report().LoadFromXml(kTemplate);
    }

    TMemDataSet* ds = nullptr;
    QList<int> scrolledTo;
};

TEST_F(DataSetAdapter, WalksTheDatasetItselfOpeningItWhenClosed)
{
    ASSERT_FALSE(ds->Active());
    Report().PrepareReport();
    // Opening scrolls to the first row, and First once more; then one scroll per further row,
    // and the dataset's own one of the Next that finds no row after the last.
    EXPECT_EQ(scrolledTo, QList<int>({1, 1, 2, 2}));
    EXPECT_TRUE(ds->Active());
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(Texts(0, "Codigo"), QStringList({"1", "2"}));
    // The field's own format applies: 1234.5 prints as 1,234.50.
    EXPECT_EQ(Texts(0, "Valor"), QStringList({"1,234.50", "7.00"}));
    EXPECT_EQ(Texts(0, "Tipo"), QStringList({"Administración", "Gastos"}));
    // The sum works on the number, not its formatted text, so 1234.5 + 1 prints as 1235.5.
    EXPECT_EQ(Texts(0, "Crudo"), QStringList({"1235.5", "8"}));

    scrolledTo.clear();
    Report().PrepareReport();
    // The data set stayed open after the first run, so the opening scroll is missing: First gives
    // 1, Next gives 2, and the Next that finds no row gives 2 again.
    EXPECT_EQ(scrolledTo, QList<int>({1, 2, 2}));
}

TEST_F(DataSetAdapter, ADatasetOfARootNotCreatedYetIsAClearError)
{
    TApplication application;
    auto* wrapper = Report().FindDataSet("QryClientes");
    // This adapter holds only a name, and setting it replaces the one from SetUp. No root called
    // FrmOtra is created here, so the name cannot be resolved when the report is prepared.
    auto data = std::make_unique<DataSetReportData>();
    data->SetDataSetName("FrmOtra.CdsOtra");
    wrapper->SetData(std::move(data));
    try {
        Report().PrepareReport();
        // Reached only if preparing raised nothing.
        FAIL();
    } catch (const EReportError& e) {
        // Looks for the message inside the error's text, which may carry more around it.
        EXPECT_TRUE(e.Message().contains(ReportMessages::DataSetPending("FrmOtra.CdsOtra"))) << e.Message().toStdString();
    }
}

}  // namespace

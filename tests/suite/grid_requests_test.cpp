// A browse grid over a client dataset whose calculated field asks the server
// for a name, as the master's names do: what painting and scrolling ask.
#include "SuiteFixture.h"

#include "classlib/DBGrid.h"
#include "classlib/DataSource.h"
#include "suite/DtmGnLibre.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

constexpr int kShownRows = 5;

class GridRequests : public SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        TRemoteServer* connection = NewConnection(kCountingDemoServerName);
        lookup = NewConceptLookup(connection);
        // The prototypes of company 1, each with the name of the concept of the same code.
        prototypes = new SClientDataSet(owner.get());
        prototypes->SetProviderName(QStringLiteral("DtsPNmTprot"));
        prototypes->SetSQL(StringList{"select cod_prot, nom_prot from nm_tprot where cod_empr = 1 order by cod_prot"});
        prototypes->SetRemoteServer(connection);
        code = field("cod_prot", FieldType::Int16, 0);
        field("nom_prot", FieldType::Fixed, 40);
        name = field("DtfNomConc", FieldType::Text, 40, TFieldKind::Calculated);
        prototypes->OnCalcFields = [this](TDataSet*) {
            ++calculations;
            libre.ReConsultar(lookup, {Variant(1), code->Value()});
            name->SetAsString(lookup->FieldByName(QStringLiteral("nom_conc"))->AsString());
        };
        source = new TDataSource(owner.get());
        source->SetDataSet(prototypes);
        grid = std::make_unique<TDBGrid>();
        grid->SetDataSource(source);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->show();
        prototypes->Open();
        grid->grab();
        // Exactly kShownRows whole rows, no part of another.
        grid->resize(400, grid->height() - grid->viewport()->height() +
                              kShownRows * grid->verticalHeader()->defaultSectionSize());
        grid->grab();
        ASSERT_EQ(grid->rowAt(grid->viewport()->height() - 1), kShownRows - 1);
        ASSERT_GT(prototypes->RecordCount(), kShownRows + 2);
        log_->Clear();
        calculations = 0;
    }
    void TearDown() override
    {
        grid.reset();
        SuiteTest::TearDown();
    }

    TField* field(const char* fieldName, FieldType type, int size, TFieldKind kind = TFieldKind::Data)
    {
        auto* f = new TField(owner.get(), type, size);
        f->SetFieldName(QString::fromLatin1(fieldName));
        f->SetFieldKind(kind);
        f->SetDataSet(prototypes);
        return f;
    }
    int lookups() const { return log_->Count(RecordedRequest::Kind::GetRecords, QStringLiteral("DtsPNmConce")); }
    QString shown(int row) { return grid->model()->index(row, 2).data().toString().trimmed(); }

    TDtmGnLibre libre;
    SClientDataSet* lookup = nullptr;
    SClientDataSet* prototypes = nullptr;
    TField* code = nullptr;
    TField* name = nullptr;
    TDataSource* source = nullptr;
    std::unique_ptr<TDBGrid> grid;
    int calculations = 0;
};

TEST_P(GridRequests, ARepaintWithNothingChangedAsksNothing)
{
    grid->grab();
    grid->viewport()->repaint();
    EXPECT_EQ(lookups(), 0);
    EXPECT_EQ(calculations, 0);
    EXPECT_EQ(log_->Count(), 0);
}

TEST_P(GridRequests, ScrollingByOneRowComputesOnlyTheRowThatEnters)
{
    grid->verticalScrollBar()->setValue(1);
    grid->grab();
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(lookups(), 1);

    // The current row walking down past the last shown row: the row that
    // enters is the dataset's new current record, computed once.
    prototypes->First();
    grid->grab();
    calculations = 0;
    log_->Clear();
    for (int i = 0; i < kShownRows; ++i) prototypes->Next();
    grid->grab();
    EXPECT_EQ(calculations, kShownRows);  // each record the cursor reads
    EXPECT_EQ(lookups(), kShownRows);
}

TEST_P(GridRequests, AChangedRowIsComputedAgainAndShowsTheNewName)
{
    // A concept renamed on the server shows when its row is read again.
    Run(QStringLiteral("UPDATE NM_CONCE SET NOM_CONC = 'NOMBRE NUEVO' WHERE COD_EMPR = 1 AND COD_CONC = %1")
            .arg(code->AsInteger()));
    prototypes->Edit();
    prototypes->FieldByName(QStringLiteral("nom_prot"))->SetAsString(QStringLiteral("OTRO"));
    grid->grab();
    EXPECT_GE(lookups(), 1);
    EXPECT_EQ(shown(0), "NOMBRE NUEVO");
    prototypes->Cancel();

    // Leaving the view and coming back reads the rows again.
    log_->Clear();
    grid->scrollToBottom();
    grid->grab();
    grid->scrollToTop();
    grid->grab();
    EXPECT_EQ(shown(0), "NOMBRE NUEVO");
    EXPECT_GE(lookups(), kShownRows);
}

INSTANTIATE_TEST_SUITE_P(Db, GridRequests, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

}  // namespace

// Dataset operations on 100,000 records against a plain loop over the same rows
// in a std::vector: switching the filter, locating a row, and computing one
// page of a grid with a calculated field. Aim: at most twice the plain loop.
#include "Compare.h"
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <QLocale>

#include <algorithm>
#include <memory>

namespace {

// Two copies of the same generated rows feed the benchmarks: plainRows() holds them in a vector,
// and table() loads that vector into a dataset, both built on first use and shared from then on.
// Each benchmark fetches table() before calling compare, which also builds the vector, so neither
// is set up inside the measured lambdas. Those lambdas come in a fixed order, the dataset's work
// first and the plain loop second. Because the dataset is shared, a benchmark that changes its
// filtering has to undo that for the next one.
constexpr int kRows = 100000;
constexpr int kPage = 30;

struct Row {
    int id;
    QString tipPara, tipProc, name;
    double value;
};

const std::vector<Row>& plainRows()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        r.reserve(kRows);
        const QString types[] = {"P", "A", "I", "G"};
        // Type follows i % 4 and process follows i / 4, so the eight combinations repeat every 8
        // rows and get 12,500 rows each. Row 5 is A, C, "Nombre 000005", 1.25.
        for (int i = 0; i < kRows; ++i)
            r.push_back({i, types[i % 4], (i / 4) % 2 ? "C" : "N", QStringLiteral("Nombre %1").arg(i, 6, 10, QChar('0')),
                         i * 0.25});
        return r;
    }();
    return rows;
}

// Both sides build the calculated text here, so they produce the same string for a row.
QString calcText(const QString& name, const QString& tipPara) { return name + QStringLiteral(" - ") + tipPara; }

// The same rows in a dataset with persistent fields and one calculated field.
struct Table {
    Table()
    {
        ds = new TMemDataSet(&owner);
        const auto make = [this](const char* n, FieldType t, int size, TFieldKind kind = TFieldKind::Data) {
            auto* f = new TField(&owner, t, size);
            f->SetFieldName(QLatin1String(n));
            f->SetFieldKind(kind);
            f->SetDataSet(ds);
            return f;
        };
        make("ID", FieldType::Int32, 0);
        tipPara = make("TIP_PARA", FieldType::Fixed, 1);
        make("TIP_PROC", FieldType::Text, 1);
        name = make("NAME", FieldType::Text, 40);
        make("VAL_PARA", FieldType::Float, 0)->SetDisplayFormat("###,###,##0.0000");
        calc = make("DtfNom", FieldType::Text, 60, TFieldKind::Calculated);
        // The handler captures this, so a Table must stay at one address; table() returns a
        // reference to its static instance.
        ds->OnCalcFields = [this](TDataSet*) { calc->SetAsString(calcText(name->AsString(), tipPara->AsString())); };
        // Values go in the order of the column list given to LoadData. DtfNom is in neither, since
        // the handler computes it.
        std::vector<std::vector<Variant>> rows;
        rows.reserve(kRows);
        for (const Row& r : plainRows())
            rows.push_back({Variant(r.id), Variant(r.tipPara), Variant(r.tipProc), Variant(r.name), Variant(r.value)});
        ds->LoadData({{"ID", FieldType::Int32, 0},
                      {"TIP_PARA", FieldType::Fixed, 1},
                      {"TIP_PROC", FieldType::Text, 1},
                      {"NAME", FieldType::Text, 40},
                      {"VAL_PARA", FieldType::Float, 0}},
                     std::move(rows));
        ds->Open();
    }
    TComponent owner;
    TMemDataSet* ds;
    TField *tipPara, *name, *calc;
};

Table& table()
{
    static Table t;
    return t;
}

using bench::compare;

void BM_FilterSwitch(benchmark::State& state)
{
    Table& t = table();
    t.ds->SetFiltered(true);
    // Each filter keeps 12,500 rows: 4, 12, 20 and so on for the first, 2, 10, 18 and so on for
    // the second.
    const QString filters[] = {"TIP_PARA = 'P' AND TIP_PROC = 'C'", "TIP_PARA = 'I' AND TIP_PROC = 'N'"};
    int k = 0;
    compare(
        state, "filter_switch_100000", 2,
        [&] {
            t.ds->SetFilter(filters[k++ % 2]);
            benchmark::DoNotOptimize(t.ds->RecordCount());
        },
        [&] {
            const QString para = (k++ % 2) ? "I" : "P";
            const QString proc = para == "P" ? "C" : "N";
            std::vector<int> view;
            for (const Row& r : plainRows())
                if (r.tipPara == para && r.tipProc == proc) view.push_back(r.id);
            benchmark::DoNotOptimize(view.size());
        });
    // The rows BM_Locate looks for, 99,990 (I, C) and 99,991 (G, C), pass neither filter, so
    // filtering must be off again.
    t.ds->SetFiltered(false);
}

void BM_Locate(benchmark::State& state)
{
    Table& t = table();
    // Both names lie ten rows or fewer from the end, so the plain scan walks nearly the whole
    // vector. The second is in lower case and matches only because case is ignored.
    const Variant keys[] = {Variant(u"Nombre 099990"), Variant(u"nombre 099991")};
    int k = 0;
    compare(
        state, "locate_100000", 2,
        [&] { benchmark::DoNotOptimize(t.ds->Locate("NAME", keys[k++ % 2], TLocateOption::CaseInsensitive)); },
        [&] {
            const QString key = keys[k++ % 2].AsString();
            const auto& rows = plainRows();
            const auto it = std::find_if(rows.begin(), rows.end(),
                                         [&](const Row& r) { return r.name.compare(key, Qt::CaseInsensitive) == 0; });
            benchmark::DoNotOptimize(it);
        });
}

void BM_CalculatedPage(benchmark::State& state)
{
    Table& t = table();
    t.ds->First();
    // The page covers rows 50,000 to 50,029, far from the first record, where the cursor was just
    // placed.
    const int first = kRows / 2;
    compare(
        state, "grid_calculated_page_100000", 2,
        [&] {
            for (int r = first; r < first + kPage; ++r) benchmark::DoNotOptimize(t.ds->RowDisplayTexts(r));
        },
        [&, locale = QLocale(QLocale::English)] {
            const auto& rows = plainRows();
            for (int r = first; r < first + kPage; ++r) {
                // Texts follow the order of the dataset's fields, the calculated one last. Row
                // 50,000 shows its value as "12,500.0000" and ends with "Nombre 050000 - P".
                const Row& row = rows[size_t(r)];
                // The value as the field's format shows it: thousands grouped, four decimals.
                QStringList texts{QString::number(row.id), row.tipPara, row.tipProc, row.name,
                                  locale.toString(row.value, 'f', 4), calcText(row.name, row.tipPara)};
                benchmark::DoNotOptimize(texts);
            }
        });
}

}  // namespace

BENCHMARK(BM_FilterSwitch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculatedPage)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunAll(argc, argv); }

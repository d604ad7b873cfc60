// The master as the screen uses it, on 10,000 generated clients with every
// code set, against the same work done straight with prepared Qt SQL in the
// same run:
//   master_open: QryNmYelvo opens (its packet read, its first record and its
//     names calculated) / the same SELECT read into rows, plus the lookups
//     the open made.
//   grid: opening, painting the browse grid's first screen, Page Down and
//     painting the next one / the same rows plus the name lookups of both
//     screens.
//   grid_repaint_requests: requests a repaint with nothing changed sends.
// The lookups of the plain side are the very statements the module sent,
// recorded by a counting server and replayed as prepared statements.
#include "Compare.h"
#include "MasterScreen.h"

namespace {

using bench::Backend;

void BM_Master(benchmark::State& state, Backend backend)
{
    const bench::BenchDatabase data(backend, bench::kClients);
    bench::Screen s(data.params());
    const std::string db = bench::BackendName(backend);
    const QVector<RecordedRequest> openLookups = s.lookupsOf([&] { s.open(); });
    const QVector<RecordedRequest> screenLookups = s.lookupsOf([&] { s.screens(); });
    if (DtmNmYelvo->QryNmYelvo->RecordCount() < bench::kClients) state.SkipWithError("the master did not open");
    state.counters["lookups_open"] = double(openLookups.size());
    state.counters["lookups_two_screens"] = double(screenLookups.size());
    for (auto _ : state) {
        bench::ratio(state, "master_open_10000_" + db, 1.5, [&] { s.open(); }, [&] { s.replay(openLookups); }, 5,
                     std::chrono::milliseconds(0));
        bench::ratio(state, "grid_two_screens_10000_" + db, 2, [&] { s.screens(); },
                     [&] { s.replay(screenLookups); }, 5, std::chrono::milliseconds(0));
    }
    s.log->Clear();
    s.grid->viewport()->repaint();
    bench::report("grid_repaint_requests_" + db, s.log->Count(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::RegisterPerBackend("BM_Master_", BM_Master);
    return bench::RunAll(argc, argv);
}

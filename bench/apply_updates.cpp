// Saving 1,000 changed clients with one ApplyUpdates of the client dataset's
// change log, through its provider and resolver (one transaction, each row read by key under lock and compared,
// the stored rows returned as the new originals), against 1,000 prepared
// UPDATEs of the same column of the same rows in one transaction straight
// through Qt SQL, in the same run. Each of the five runs reads and changes the
// rows afresh; only the saves are timed. Aim: at most twice the plain UPDATEs.
// The class library's client dataset keeps the log: the suite's would send
// every post on its own.
#include "BenchDatabase.h"
#include "Compare.h"
#include "classlib/Field.h"
#include "remote/RemoteServer.h"
#include "remote/SqlAppServer.h"
#include "server/ZNmYelvoProviders.h"
#include "remote/ClientDataSet.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

using bench::Backend;

constexpr int kRows = 1000;
const QString kServer = QStringLiteral("Bench.ZNmYelvoGuardar");

double seconds(const std::function<void()>& f)
{
    const auto start = bench::Clock::now();
    f();
    return std::chrono::duration<double>(bench::Clock::now() - start).count();
}

void BM_Apply(benchmark::State& state, Backend backend)
{
    const bench::BenchDatabase data(backend, kRows);
    AppServerRegistry::Register(kServer, [](const ConnectionParams& p) {
        return std::make_unique<SqlAppServer>(std::make_unique<Database>(p), ZNmYelvoSchema(), ZNmYelvoProviders());
    });
    TComponent owner;
    auto* connection = new TRemoteServer(&owner);
    connection->SetServerName(kServer);
    connection->SetConnection(data.params());
    auto* clients = new TClientDataSet(&owner);
    clients->SetName(QStringLiteral("QryNmYelvo"));
    clients->SetProviderName(QStringLiteral("DtsPNmYelvo"));
    clients->SetCommandText(QStringLiteral("SELECT * FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE >= 1000 ORDER BY COD_CLIE"));
    clients->SetRemoteServer(connection);
    clients->Open();
    if (clients->RecordCount() != kRows) state.SkipWithError("the clients were not generated");

    Database plain(data.params());
    int round = 0;
    std::vector<double> module, bare;
    for (auto _ : state)
        for (int run = 0; run < 5; ++run, ++round) {
            // Read afresh: the plain UPDATEs of the last run changed the rows.
            clients->Close();
            clients->Open();
            while (!clients->Eof()) {
                clients->Edit();
                clients->FieldByName(QStringLiteral("VEN_DEDO"))
                    ->SetAsString(QStringLiteral("VENDEDOR %1-%2").arg(round).arg(clients->RecNo()));
                clients->Post();
                clients->Next();
            }
            if (clients->ChangeCount() != kRows) state.SkipWithError("the rows were not logged");
            module.push_back(seconds([&] { clients->ApplyUpdates(); }));
            if (clients->ChangeCount() != 0) state.SkipWithError("the save failed");
            bare.push_back(seconds([&] {
                WriteTransaction tx(plain);
                QSqlQuery& q = plain.Prepared(
                    QStringLiteral("UPDATE NM_YELVO SET VEN_DEDO = ? WHERE COD_EMPR = ? AND COD_CLIE = ?"));
                for (int i = 0; i < kRows; ++i) {
                    q.bindValue(0, QStringLiteral("PLANO %1-%2").arg(round).arg(i));
                    q.bindValue(1, 1);
                    q.bindValue(2, 1000 + i);
                    plain.Execute(q);
                }
                q.finish();
                tx.Commit();
            }));
        }
    const std::string name = "apply_1000_" + bench::BackendName(backend);
    state.counters[name + "_platform_ms"] = bench::median(module) * 1e3;
    state.counters[name + "_baseline_ms"] = bench::median(bare) * 1e3;
    bench::report(name, bench::median(module) / bench::median(bare), 2);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (Backend b : bench::Backends())
        benchmark::RegisterBenchmark(("BM_Apply_" + bench::BackendName(b)).c_str(), BM_Apply, b)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return bench::RunAll(argc, argv);
}

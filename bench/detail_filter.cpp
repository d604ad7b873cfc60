// The detail page on a client with 2,000 lines, on the main form as the host
// shows it, against the same work done straight with prepared Qt SQL in the
// same run:
//   detail_switch: choosing another tab (the lines' filter switched under
//     suspended controls) and painting the grid, whose prototype and concept
//     names are looked up for every line it shows / the very lookups the
//     module sent, recorded by a counting server and replayed as prepared
//     statements.
//   detail_switch_lookups: the lookups one switch and paint send.
// The counters split a switch into the filter and the painting.
#include "Compare.h"
#include "MasterScreen.h"
#include "form/UNmYelvo.h"
#include "server/ZNmYelvoDmr.h"
#include "suite/ContextValues.h"

namespace {

using bench::Backend;

constexpr int kClient = 101;
constexpr int kLinesPerGroup = 250;  // 8 groups of parameter and process type: 2,000 lines

// The client's lines: every parameter type in both processes, codes that name
// concepts, prototypes and provisions of the company.
void AddLines(const ConnectionParams& params)
{
    Database db(params);
    WriteTransaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM NM_FADPA WHERE COD_EMPR = 1 AND COD_CLIE = %1").arg(kClient));
    QSqlQuery& q = db.Prepared(QStringLiteral(
        "INSERT INTO NM_FADPA (ACT_USUA, ACT_HORA, ACT_ESTA, COD_EMPR, COD_CLIE, TIP_PARA, COD_PROT, COD_CONC, "
        "TIP_VALO, VAL_PARA, TIP_PROC, REG_ORDE, DES_TINO, PRC_FINA) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const int prototypes[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14};
    const int provisions[] = {1, 2, 3, 4, 10, 11, 12};
    const int concepts[] = {501, 502, 503, 504, 505, 506, 507, 508, 509, 601, 602, 700, 702, 720};
    for (const char* type : {"P", "A", "I", "G"})
        for (const char* process : {"N", "C"})
            for (int i = 0; i < kLinesPerGroup; ++i) {
                const bool provision = QLatin1String(type) == u"P" && QLatin1String(process) == u"C";
                const QVariantList values{"ADMIN",  QDateTime(QDate(2024, 3, 1), QTime(9, 0)),
                                          "A",      kClient,
                                          type,     provision ? provisions[i % 7] : prototypes[i % 11],
                                          concepts[i % 14], "P",
                                          5.0,      process,
                                          i + 1,    "FAC",
                                          "N"};
                for (int v = 0; v < values.size(); ++v) q.bindValue(v, values[v]);
                db.Execute(q);
            }
    q.finish();
    tx.Commit();
}

// The host's main form on the bench database, its detail page shown on the client.
struct DetailScreen {
    explicit DetailScreen(const ConnectionParams& params)
    {
        AppServerRegistry::Register(QString::fromLatin1(kZNmYelvoDmrClassName), [log = log](const ConnectionParams& p) {
            auto server = std::make_unique<SqlAppServer>(std::make_unique<Database>(p), ZNmYelvoSchema(),
                                                         ZNmYelvoProviders());
            return std::make_unique<CountingAppServer>(std::move(server), log);
        });
        const bool pg = params.Protocol == QLatin1String("postgres");
        gStProtocolo = pg ? QStringLiteral("postgres") : QString();
        gStAliasCnx = params.Alias;
        gStParSrv = params.Server;
        gStParUsu = pg ? params.User : QStringLiteral("admin");
        gStParPas = params.Password;
        if (pg) {
            Database db(params);
            db.Execute(QStringLiteral("INSERT INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES ('%1', 1)").arg(params.User.toUpper()));
        }
        app = std::make_unique<TApplication>();
        app->SetTag(1);
        app->CreateForm(DtmGnLibre);
        app->CreateForm(DtmNmYelvo);
        app->CreateForm(FrmNmYelvo);
        FrmNmYelvo->resize(746, 569);
        FrmNmYelvo->show();
        FrmNmYelvo->MostrarRegistro();
        if (!DtmNmYelvo->QryNmYelvo->Locate(QStringLiteral("COD_CLIE"), Variant(kClient))) qFatal("no client");
        FrmNmYelvo->ui.PageControl2->setCurrentIndex(1);
        plain = std::make_unique<bench::PlainMaster>(params);
    }
    ~DetailScreen()
    {
        for (TComponent* root : std::initializer_list<TComponent*>{FrmNmYelvo, DtmNmYelvo, DtmGnLibre}) delete root;
        FrmNmYelvo = nullptr;
        DtmNmYelvo = nullptr;
        DtmGnLibre = nullptr;
    }

    // Another tab, as the user chooses it, and the grid painted.
    void switchTab()
    {
        tab = tab == 0 ? 1 : 0;
        FrmNmYelvo->detalle.TabControlDetalle->setCurrentIndex(tab);
        benchmark::DoNotOptimize(FrmNmYelvo->detalle.DBGridDetalle->grab());
    }
    QVector<RecordedRequest> lookupsOf(const std::function<void()>& work)
    {
        log->Clear();
        work();
        return log->Requests;
    }
    void replay(const QVector<RecordedRequest>& lookups)
    {
        for (const RecordedRequest& r : lookups) plain->run(r);
    }

    std::shared_ptr<RequestLog> log = std::make_shared<RequestLog>();
    std::unique_ptr<TApplication> app;
    std::unique_ptr<bench::PlainMaster> plain;
    int tab = 0;
};

void BM_DetailSwitch(benchmark::State& state, Backend backend)
{
    const bench::BenchDatabase data(backend, 0);
    AddLines(data.params());
    DetailScreen s(data.params());
    const std::string db = bench::BackendName(backend);
    if (DtmNmYelvo->QryNmFadpa->RecordCount() != kLinesPerGroup) state.SkipWithError("the lines did not open");
    // Both tabs' lookups: the switches alternate between them.
    QVector<RecordedRequest> lookups = s.lookupsOf([&] { s.switchTab(); });
    lookups += s.lookupsOf([&] { s.switchTab(); });
    state.counters["lookups_two_switches"] = double(lookups.size());
    for (auto _ : state)
        bench::ratio(
            state, "detail_switch_2000_" + db, 3,
            [&] {
                s.switchTab();
                s.switchTab();
            },
            [&] { s.replay(lookups); }, 5);
    bench::report("detail_switch_lookups_" + db, double(lookups.size()) / 2, 0);
    // Where a switch's time goes: the filter with the names of the line it
    // lands on, and painting the grid with nothing changed.
    state.counters["filter_only_ms"] = 1e3 * bench::perCall([&] {
        s.tab = s.tab == 0 ? 1 : 0;
        FrmNmYelvo->detalle.TabControlDetalle->setCurrentIndex(s.tab);
    });
    state.counters["paint_only_ms"] =
        1e3 * bench::perCall([&] { benchmark::DoNotOptimize(FrmNmYelvo->detalle.DBGridDetalle->grab()); });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::RegisterPerBackend("BM_DetailSwitch_", BM_DetailSwitch);
    return bench::RunAll(argc, argv);
}

#pragma once
// The master as the screen uses it, for the benchmarks: the module's objects
// as the host creates them with a browse grid on the master, and the same
// rows and lookups straight through prepared Qt SQL statements.
#include "BenchDatabase.h"
#include "classlib/Application.h"
#include "classlib/DBGrid.h"
#include "classlib/DataSource.h"
#include "classlib/MemDataSet.h"
#include "data/DNmYelvo.h"
#include "remote/RemoteServer.h"
#include "remote/SqlAppServer.h"
#include "server/ZNmYelvoProviders.h"
#include "suite/DtmGnLibre.h"
#include "suite/SClientDataSet.h"
#include "tests/common/CountingAppServer.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>

namespace bench {

inline constexpr int kClients = 10000;
// Screen registers the server factory under this name and TFrmBench connects by it, so both must
// use the same constant.
inline const QString kServer = QStringLiteral("Bench.ZNmYelvoContador");

// Stands in for the main form: the connection and company dataset the data
// module names.
class TFrmBench : public TComponent {
public:
    explicit TFrmBench(TComponent* owner) : TComponent(owner)
    {
        // The component names matter: the data module finds these objects by them.
        SetName(QStringLiteral("FrmNmYelvo"));
        auto* connection = new TRemoteServer(this);
        connection->SetName(QStringLiteral("DCOMCnction"));
        connection->SetServerName(kServer);
        connection->SetConnection(params);
        auto* companies = new TMemDataSet(this);
        companies->SetName(QStringLiteral("CdsGnEmpre"));
        // A single company with code 1, the same code Screen puts in the application's tag and the
        // generated clients carry.
        companies->LoadData({{"COD_EMPR", FieldType::Int16, 0}, {"NOM_EMPR", FieldType::Text, 100}},
                            {{1, QStringLiteral("EMPRESA UNO")}});
        companies->Open();
    }
    // Static because the constructor receives only an owner; it must be set before the form is
    // created.
    static inline ConnectionParams params;
};

// A recorded request, run straight: markers become positional placeholders.
class PlainMaster {
public:
    // db_ is declared before master_, so the connection is already open when the query is built on
    // it.
    explicit PlainMaster(const ConnectionParams& p) : db_(p), master_(db_)
    {
        // Rows are read once from first to last, so Qt need not keep earlier ones; the mode has to
        // be set before the statement runs.
        master_.setForwardOnly(true);
        master_.prepare(QStringLiteral("SELECT * FROM NM_YELVO"));
    }

    struct Statement {
        QStringList names;  // of the markers, in their order
        QSqlQuery query;
    };

    // The module's query text prepared once, its markers positional placeholders.
    Statement& prepared(const QString& commandText)
    {
        // Keyed by the whole query text, so preparation is paid once per text. References into a
        // std::map stay valid when later statements are added.
        auto it = statements_.find(commandText);
        if (it == statements_.end()) {
            // For "A = :X AND B = :Y" the names become X, Y and the SQL "A = ? AND B = ?". A
            // marker used twice is listed twice, which keeps one name for each placeholder.
            static const QRegularExpression marker(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
            Statement st;
            QString sql = commandText;
            for (auto m = marker.globalMatch(commandText); m.hasNext();) st.names << m.next().captured(1);
            sql.replace(marker, QStringLiteral("?"));
            st.query = QSqlQuery(db_);
            st.query.setForwardOnly(true);
            st.query.prepare(sql);
            it = statements_.emplace(commandText, std::move(st)).first;
        }
        return it->second;
    }

    void run(const RecordedRequest& r)
    {
        Statement& st = prepared(r.CommandText);
        // Binds by position in marker order. The request must hold a parameter for each marker, as
        // the result of FindParam is used unchecked.
        for (int i = 0; i < st.names.size(); ++i)
            st.query.bindValue(i, r.Parameters.FindParam(st.names[i])->Value().ToQVariant());
        // The loop after this reads a value from each row, so that fetching the rows is part of
        // the measured work.
        st.query.exec();
        while (st.query.next()) benchmark::DoNotOptimize(st.query.value(st.query.record().count() - 1));
        // Releases the result but keeps the statement prepared for the next run.
        st.query.finish();
    }

    // The master's rows, as the module's packet holds them.
    std::vector<std::vector<QVariant>> rows()
    {
        // Runs the prepared statement again, so each call reads the table anew.
        master_.exec();
        const int n = master_.record().count();
        std::vector<std::vector<QVariant>> rows;
        while (master_.next()) {
            std::vector<QVariant> row(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row[size_t(i)] = master_.value(i);
            rows.push_back(std::move(row));
        }
        master_.finish();
        return rows;
    }

    QSqlDatabase database() const { return db_; }

private:
    struct Connection {
        // Qt replaces a connection when its name is added again, so the counter gives each one its
        // own: plain1, plain2 and so on.
        explicit Connection(const ConnectionParams& p) : name(QStringLiteral("plain%1").arg(++count))
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(
                p.Protocol == QLatin1String("postgres") ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(p.Alias);
            if (p.Protocol == QLatin1String("postgres")) {
                // Server holds host and port joined by a colon: "localhost:5432" gives host
                // localhost and port 5432.
                db.setHostName(p.Server.section(u':', 0, 0));
                db.setPort(p.Server.section(u':', 1, 1).toInt());
                db.setUserName(p.User);
                db.setPassword(p.Password);
            }
            if (!db.open()) qFatal("plain connection failed");
        }
        operator QSqlDatabase() const { return QSqlDatabase::database(name); }
        static inline int count = 0;
        QString name;
    } db_;
    std::map<QString, Statement> statements_;
    QSqlQuery master_;
};

// The module's objects as the host creates them, with a browse grid on the
// master of the size of the main form's.
struct Screen {
    explicit Screen(const ConnectionParams& params)
    {
        // The lambda keeps its own share of the log, so the registered factory can still use it
        // after this Screen is gone.
        AppServerRegistry::Register(kServer, [log = log](const ConnectionParams& p) {
            auto server = std::make_unique<SqlAppServer>(std::make_unique<Database>(p), ZNmYelvoSchema(),
                                                         ZNmYelvoProviders());
            return std::make_unique<CountingAppServer>(std::move(server), log);
        });
        // Must precede CreateForm(form), whose constructor reads it.
        TFrmBench::params = params;
        app = std::make_unique<TApplication>();
        app->SetTag(1);
        app->CreateForm(DtmGnLibre);
        app->CreateForm(DtmNmYelvo);
        app->CreateForm(form);
        grid = std::make_unique<TDBGrid>();
        // Height for 19 rows plus the header and 4 pixels: with rows of 30 and a header of 25 that
        // is 570 + 25 + 4 = 599.
        grid->resize(730, 19 * grid->verticalHeader()->defaultSectionSize() + grid->horizontalHeader()->sizeHint().height() + 4);
        grid->SetDataSource(DtmNmYelvo->DtsNmYelvo);
        grid->show();
        plain = std::make_unique<PlainMaster>(params);
    }
    ~Screen()
    {
        // The grid goes first because it shows the data module's source; the rest follows in
        // reverse order of creation. The global pointers are cleared so that none is left pointing
        // at a freed module.
        grid.reset();
        delete form;
        delete DtmNmYelvo;
        DtmNmYelvo = nullptr;
        delete DtmGnLibre;
        DtmGnLibre = nullptr;
    }

    void open()
    {
        // Closing first makes Open fetch the rows again instead of finding the dataset already
        // open.
        DtmNmYelvo->QryNmYelvo->Close();
        DtmNmYelvo->QryNmYelvo->Open();
    }
    // grab renders at once, without waiting for the event loop to deliver a paint event.
    void paint() { benchmark::DoNotOptimize(grid->grab()); }
    void pageDown()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        // Delivered directly, so the grid has handled the key when this returns, whether or not it
        // has the focus.
        QCoreApplication::sendEvent(grid.get(), &key);
    }
    void screens()
    {
        open();
        paint();
        pageDown();
        paint();
    }

    // What one call of `work` asked besides the master's rows.
    template <class F>
    QVector<RecordedRequest> lookupsOf(F&& work)
    {
        // Drops earlier requests, so the result holds only what work causes.
        log->Clear();
        work();
        QVector<RecordedRequest> out;
        for (const RecordedRequest& r : log->Requests)
            if (r.Provider.compare(QLatin1String("DtsPNmYelvo"), Qt::CaseInsensitive) != 0) out.append(r);
        return out;
    }
    void replay(const QVector<RecordedRequest>& lookups)
    {
        // The master is read here through rows(), which is why lookupsOf leaves its requests out;
        // otherwise it would be read twice.
        benchmark::DoNotOptimize(plain->rows().data());
        for (const RecordedRequest& r : lookups) plain->run(r);
    }

    std::shared_ptr<RequestLog> log = std::make_shared<RequestLog>();
    std::unique_ptr<TApplication> app;
    TFrmBench* form = nullptr;
    std::unique_ptr<TDBGrid> grid;
    std::unique_ptr<PlainMaster> plain;
};

}  // namespace bench

// The detail page on a client with 2,000 lines, on the main form as the host
// shows it, against a plain Qt program doing the same work in the same run:
//   detail_switch: choosing another tab (the lines' filter switched under
//     suspended controls) and painting the grid, whose prototype and concept
//     names are looked up for every line it shows / the same lines held in a
//     vector, filtered by a scan, shown in a plain QTableView of the grid's
//     size and columns whose rows read their names, each once per switch,
//     through prepared statements of the module's own lookup texts, and
//     painted the same way.
//   detail_switch_lookups: the requests one switch and paint send beyond the
//     least any program showing those lines afresh needs (each name of the
//     lines entering the view once, as the plain program reads them).
// The counters split a switch into the filter and the painting.
#include "Compare.h"
#include "MasterScreen.h"
#include "form/UNmYelvo.h"
#include "server/ZNmYelvoDmr.h"
#include "suite/ContextValues.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QTableView>
#include <map>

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

// The plain program: the client's lines in a vector, a table model over the
// lines of one type and process whose rows read their names when first
// shown, each name read once per switch and never kept beyond it.
class PlainDetail : public QAbstractTableModel {
public:
    PlainDetail(bench::PlainMaster& db, const QString& prototypes, const QString& concepts)
        : db_(db), prototypes_(prototypes), concepts_(concepts)
    {
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT TIP_PARA, TIP_PROC, REG_ORDE, COD_PROT, COD_CONC, TIP_VALO, VAL_PARA, PRC_FINA "
                                 "FROM NM_FADPA WHERE COD_EMPR = 1 AND COD_CLIE = ? ORDER BY REG_ORDE"));
        q.bindValue(0, kClient);
        if (!q.exec()) qFatal("plain lines");
        while (q.next())
            lines_.push_back({q.value(0).toString(), q.value(1).toString(), q.value(5).toString(),
                              q.value(7).toString(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                              q.value(6).toDouble()});
    }

    // The lines of a parameter type in the normal process.
    void show(QChar type)
    {
        beginResetModel();
        shown_.clear();
        for (const Line& l : lines_)
            if (l.tipPara == type && l.tipProc == u"N") shown_.push_back(&l);
        texts_.assign(shown_.size(), {});
        names_.clear();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(shown_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole: return texts(index.row())[index.column()];
        case Qt::BackgroundRole: return colors.value(index.column());
        case Qt::TextAlignmentRole: {
            const bool number = index.column() <= 1 || index.column() == 3 || index.column() == 6;
            return QVariant(int(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft)));
        }
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        // The row indicator, as the grid shows it, on the first line, where a switch leaves the cursor.
        if (orientation == Qt::Vertical) return section == 0 ? QStringLiteral("\u25B6") : QString();
        return titles.value(section);
    }

    QStringList titles;
    QList<QVariant> colors;
    mutable int lookups = 0;  // names read

private:
    struct Line {
        QString tipPara, tipProc, tipValo, prcFina;
        int regOrde, codProt, codConc;
        double valPara;
    };

    const QStringList& texts(int row) const
    {
        QStringList& t = texts_[size_t(row)];
        if (t.isEmpty()) {
            const Line& l = *shown_[size_t(row)];
            t = QStringList{QString::number(l.regOrde), QString::number(l.codProt), name(prototypes_, l.codProt),
                            QString::number(l.codConc), name(concepts_, l.codConc), l.tipValo,
                            locale_.toString(l.valPara, 'f', 4), l.prcFina};
        }
        return t;
    }
    QString name(const QString& catalogue, int code) const
    {
        const auto key = std::pair(&catalogue, code);
        if (auto it = names_.find(key); it != names_.end()) return it->second;
        bench::PlainMaster::Statement& st = db_.prepared(catalogue);
        for (int i = 0; i < st.names.size(); ++i)
            st.query.bindValue(i, st.names[i] == u"codempr" ? 1 : code);
        st.query.exec();
        QString n = st.query.next() ? st.query.value(1).toString() : QString();
        st.query.finish();
        while (n.endsWith(u' ')) n.chop(1);
        ++lookups;
        return names_.emplace(key, n).first->second;
    }

    bench::PlainMaster& db_;
    const QString prototypes_, concepts_;
    const QLocale locale_{QLocale::English};
    std::vector<Line> lines_;
    std::vector<const Line*> shown_;
    mutable std::vector<QStringList> texts_;
    mutable std::map<std::pair<const QString*, int>, QString> names_;
};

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

    // The plain program's view, as large as the grid and with its columns,
    // font and colours, on the module's own lookup texts as the module sent them.
    void makePlain(const QVector<RecordedRequest>& lookups)
    {
        QString prototypes, concepts;
        for (const RecordedRequest& r : lookups)
            (r.Provider.compare(u"DtsPNmTprot", Qt::CaseInsensitive) == 0 ? prototypes : concepts) = r.CommandText;
        plainModel = std::make_unique<PlainDetail>(*plain, prototypes, concepts);
        const TDBGrid* grid = FrmNmYelvo->detalle.DBGridDetalle;
        for (int c = 0; c < grid->Columns().Count(); ++c) {
            plainModel->titles << grid->Columns()[c]->Title();
            const QColor color = grid->Columns()[c]->Color();
            plainModel->colors << (color.isValid() ? QVariant(color) : QVariant());
        }
        plainView = std::make_unique<QTableView>();
        plainView->setModel(plainModel.get());
        plainView->setFont(grid->font());
        plainView->horizontalHeader()->setFont(grid->horizontalHeader()->font());
        plainView->setPalette(grid->palette());
        plainView->setTextElideMode(Qt::ElideNone);
        plainView->setWordWrap(false);
        plainView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        plainView->verticalHeader()->setMinimumWidth(grid->verticalHeader()->minimumWidth());
        plainView->verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        plainView->resize(grid->size());
        plainModel->show(u'P');
        for (int c = 0; c < grid->Columns().Count(); ++c) plainView->setColumnWidth(c, grid->columnWidth(c));
        plainView->show();
    }
    // The plain program's switch to the other tab, painted.
    void switchPlain()
    {
        plainTab = plainTab == 0 ? 1 : 0;
        plainModel->show(QLatin1Char(kTiposParametro[plainTab]));
        plainView->setCurrentIndex(plainModel->index(0, 0));
        benchmark::DoNotOptimize(plainView->grab());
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

    std::shared_ptr<RequestLog> log = std::make_shared<RequestLog>();
    std::unique_ptr<TApplication> app;
    std::unique_ptr<bench::PlainMaster> plain;
    std::unique_ptr<PlainDetail> plainModel;
    std::unique_ptr<QTableView> plainView;
    int tab = 0, plainTab = 0;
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
    s.makePlain(lookups);
    s.plainModel->lookups = 0;
    s.switchPlain();
    s.switchPlain();
    if (s.plainModel->rowCount() != kLinesPerGroup) state.SkipWithError("the plain lines did not load");
    state.counters["lookups_two_switches"] = double(lookups.size());
    const int least = s.plainModel->lookups;
    state.counters["least_lookups_two_switches"] = double(least);
    for (auto _ : state)
        bench::ratio(
            state, "detail_switch_2000_" + db, 3,
            [&] {
                s.switchTab();
                s.switchTab();
            },
            [&] {
                s.switchPlain();
                s.switchPlain();
            },
            5);
    bench::report("detail_switch_lookups_" + db, double(lookups.size() - least) / 2, 0);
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

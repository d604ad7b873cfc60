// Resident memory of a process that shows the master on 10,000 clients, as
// the host does (the module's objects, the master open, its browse grid
// painted), against a plain Qt program that holds the same rows read with
// Qt SQL and paints a widget of the same size. Each side runs in a process
// of its own (this program, started again with --child=module|plain) and
// reports its resident size once its work is done. Aim: at most 1.15 times.
#include "Compare.h"
#include "MasterScreen.h"

#include <QFile>
#include <QProcess>

namespace {

using bench::Backend;

// Kilobytes resident now.
double residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// The database of the children comes in their environment.
ConnectionParams childParams()
{
    return {qEnvironmentVariable("OV_BENCH_PROTOCOL"), qEnvironmentVariable("OV_BENCH_ALIAS"),
            qEnvironmentVariable("OV_BENCH_SERVER"), qEnvironmentVariable("OV_BENCH_USER"),
            qEnvironmentVariable("OV_BENCH_PASSWORD")};
}

int child(const QString& kind)
{
    const ConnectionParams params = childParams();
    if (kind == QLatin1String("module")) {
        bench::Screen s(params);
        s.open();
        s.paint();
        std::printf("%.0f\n", residentKb());
    } else {
        bench::PlainMaster plain(params);
        const auto rows = plain.rows();
        QWidget widget;
        widget.resize(730, 480);
        widget.show();
        benchmark::DoNotOptimize(widget.grab());
        std::printf("%.0f %zu\n", residentKb(), rows.size());
    }
    return 0;
}

double runChild(const QString& kind, const ConnectionParams& p)
{
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OV_BENCH_PROTOCOL"), p.Protocol);
    env.insert(QStringLiteral("OV_BENCH_ALIAS"), p.Alias);
    env.insert(QStringLiteral("OV_BENCH_SERVER"), p.Server);
    env.insert(QStringLiteral("OV_BENCH_USER"), p.User);
    env.insert(QStringLiteral("OV_BENCH_PASSWORD"), p.Password);
    proc.setProcessEnvironment(env);
    proc.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + kind});
    proc.waitForFinished(300000);
    return QString::fromUtf8(proc.readAllStandardOutput()).split(u' ').value(0).toDouble();
}

void BM_HostMemory(benchmark::State& state, Backend backend)
{
    const bench::BenchDatabase data(backend, bench::kClients);
    std::vector<double> ratios;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            const double module = runChild(QStringLiteral("module"), data.params());
            const double plain = runChild(QStringLiteral("plain"), data.params());
            state.counters["module_mb"] = module / 1024;
            state.counters["plain_mb"] = plain / 1024;
            ratios.push_back(plain > 0 ? module / plain : 0);
        }
    bench::report("memory_host_10000_" + bench::BackendName(backend), bench::median(ratios), 1.15);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]).startsWith("--child=")) return child(QString::fromLatin1(argv[1] + 8));
    bench::RegisterPerBackend("BM_HostMemory_", BM_HostMemory);
    return bench::RunAll(argc, argv);
}

// Hostile OFX files through the whole program, `nimbrell IN OUT.qfx` in a process of its own: each
// file is NIMBRELL_HOSTILE_MIB MiB (100 by default) of one shape, and reading must hold memory to a
// small multiple of the file, at most three times, whatever the shape. Counters: peak_MiB (from
// /usr/bin/time), file_MiB and peak_per_file (the peak less the program's own start-up, over the
// file's size).
// Shapes: 0 one tag without its ">" on one line, 1 one closed tag on one line, 2 one memo value of
// a transaction, 3 one short tag a line, 4 a new tag a line, 5 Windows-1252 text (not UTF-8).
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

qint64 FileBytes() {
    const int mib = qEnvironmentVariableIntValue("NIMBRELL_HOSTILE_MIB");
    return qint64(mib > 0 ? mib : 100) << 20;
}

// Writes `head`, `fill` repeated (or made by `line` for each index) to `size` bytes, then `tail`.
void WriteShape(const QString& path, const QByteArray& head, const QByteArray& fill, const QByteArray& tail,
                QByteArray (*line)(qint64) = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(head);
    const qint64 size = FileBytes();
    QByteArray block;
    qint64 written = 0;
    for (qint64 i = 0; written < size; ++i) {
        block += line ? line(i) : fill;
        if (block.size() >= (1 << 20) || written + block.size() >= size) {
            f.write(block);
            written += block.size();
            block.clear();
        }
    }
    f.write(tail);
}

QString HostileFile(int shape) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape-%1.ofx").arg(shape));
    if (QFile::exists(path)) return path;
    switch (shape) {
    case 0:
        WriteShape(path, "<OFX><", QByteArray(4096, 'A'), "");
        break;
    case 1:
        WriteShape(path, "<OFX><", QByteArray(4096, 'A'), ">");
        break;
    case 2:
        WriteShape(path, "<OFX><STMTRS><STMTTRN><DTPOSTED>20240101<TRNAMT>1<MEMO>", QByteArray(4096, 'x'),
                   "</STMTTRN></STMTRS>");
        break;
    case 3:
        WriteShape(path, "<OFX>\n", "<A>\n", "");
        break;
    case 4:
        WriteShape(path, "<OFX>\n", {}, "", [](qint64 i) { return "<T" + QByteArray::number(i) + ">\n"; });
        break;
    default:
        WriteShape(path, "<OFX>\n", "<NAME>caf\xe9\n", "");
        break;
    }
    return path;
}

// The peak resident size of `args` run by /usr/bin/time, in MiB; negative when it did not run.
double PeakMiB(const std::vector<std::string>& args) {
    static QTemporaryDir home;
    static QTemporaryDir work;
    const std::string report = work.filePath(QStringLiteral("time.txt")).toStdString();
    std::vector<std::string> all = {"/usr/bin/time", "-f", "%M", "-o", report};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("HOME=", 0) != 0 && std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("HOME=" + home.path().toStdString());
    env.push_back("XDG_CONFIG_HOME=" + home.path().toStdString() + "/.config");
    std::vector<char*> argv, envp;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The program's messages about the file are not the benchmark's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    QFile kib(QString::fromStdString(report));
    if (!kib.open(QIODevice::ReadOnly)) return -1;
    return kib.readAll().trimmed().split('\n').last().toDouble() / 1024.0;
}

void BM_HostileOfx(benchmark::State& state) {
    if (!QFile::exists(QStringLiteral("/usr/bin/time"))) {
        state.SkipWithError("/usr/bin/time is not installed");
        return;
    }
    const std::string input = QFile::encodeName(HostileFile(int(state.range(0)))).toStdString();
    static QTemporaryDir out;
    const std::string output = out.filePath(QStringLiteral("out.qfx")).toStdString();
    const std::string tiny = out.filePath(QStringLiteral("tiny.ofx")).toStdString();
    QFile small(QString::fromStdString(tiny));
    if (small.open(QIODevice::WriteOnly)) small.write("<OFX>\n");
    small.close();
    const double startUp = PeakMiB({NIMBRELL_PROGRAM, tiny, output});
    double peak = 0;
    for (auto _ : state)
        peak = PeakMiB({NIMBRELL_PROGRAM, input, output});
    const double fileMiB = double(FileBytes()) / (1 << 20);
    state.counters["peak_MiB"] = peak;
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_per_file"] = (peak - startUp) / fileMiB;
}
BENCHMARK(BM_HostileOfx)->DenseRange(0, 5)->ArgName("shape")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

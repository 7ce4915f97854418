// The main window with a large statement, on the offscreen platform: "Browse" opens a statement
// of 1,000,000 transactions, then a click on the Amount header sorts the list. Counters:
// - browse_to_rows_s: from the click on "Browse" (answered with the statement) until the list has
//   drawn its first rows, reading included;
// - shown_after_load_s: from the end of reading the file until the list has drawn its first rows
//   (the same opening with the reader run first, then the steps that follow it);
// - sort_amount_s: from the header click until the sorted list has drawn;
// - peak_rss_MiB: the process's peak memory.
//
//   bench_window   (alone, so its peak memory is its own)
#include "Measure.h"
#include "StatementFiles.h"
#include "model/ParsedAccount.h"
#include "ui/forms/QtWindowHost.h"
#include "ui/forms/form_main.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Answers the open dialog with the statement; nothing is sent anywhere, no notice is shown.
class BenchHost : public TQtWindowHost {
public:
    QStringList answer;
    QStringList AskOpenFileNames(TFileDialogState&) override { return std::exchange(answer, {}); }
    void ShowFirstRunNotice() override {}
    void NotifyInstalled(const QString&, const QString&, const QString&, const QString&) override {}
};

// Tells when a widget has painted since it was last asked.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ = true;
        return false;
    }
    // Runs the event loop until the next paint; false after a minute without one.
    bool WaitForPaint() {
        painted_ = false;
        QElapsedTimer timer;
        timer.start();
        while (!painted_ && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return painted_;
    }

private:
    bool painted_ = false;
};

int ColumnOf(const QTableView* view, const QString& caption) {
    const QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) return c;
    return -1;
}

// A window of the benchmark's size, shown and drawn once.
struct ShownWindow {
    explicit ShownWindow(std::unique_ptr<BenchHost> host) : form({}, std::move(host)) {
        form.resize(1366, 768);
        form.show();
        watch.WaitForPaint();
    }
    TfmMain form;
    PaintWatch watch{form.lvImport->viewport()};
};

double SecondsSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_WindowList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString input = benchfiles::StatementFile(count);
    double browse = 0, shown = 0, sorted = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        {
            // The user's road: "Browse", then a click on the Amount header.
            auto owned = std::make_unique<BenchHost>();
            BenchHost* host = owned.get();
            ShownWindow w(std::move(owned));
            host->answer = {input};
            timer.start();
            w.form.btReadFile->click();
            if (!w.watch.WaitForPaint() || w.form.lvImport->model()->rowCount() != count)
                state.SkipWithError("the list did not show the statement");
            browse += SecondsSince(timer);
            timer.start();
            emit w.form.lvImport->horizontalHeader()->sectionClicked(
                ColumnOf(w.form.lvImport, QStringLiteral("Amount")));
            if (!w.watch.WaitForPaint()) state.SkipWithError("the sorted list was not drawn");
            sorted += SecondsSince(timer);
            w.form.Document().Clear();
        }
        ParsedAccountList::DestroyAll();
        {
            // The same opening in its two parts: the reader, then what follows it when a file is
            // opened (rows, grids, account boxes) and the window drawing the logic's values.
            ShownWindow w(std::make_unique<BenchHost>());
            TMainDocument& doc = w.form.Document();
            doc.LoadFile(input);
            timer.start();
            doc.UpdateTransactionsView();
            doc.FillPayeeCategoryMapping();
            doc.UpdateAccountMapping();
            w.form.PostTranslate();
            if (!w.watch.WaitForPaint() || w.form.lvImport->model()->rowCount() != count)
                state.SkipWithError("the list did not show the statement");
            shown += SecondsSince(timer);
            doc.Clear();
        }
        ParsedAccountList::DestroyAll();
    }
    const double n = double(state.iterations());
    state.counters["browse_to_rows_s"] = browse / n;
    state.counters["shown_after_load_s"] = shown / n;
    state.counters["sort_amount_s"] = sorted / n;
    state.counters["peak_rss_MiB"] = benchmeasure::PeakRssMiB();
}
BENCHMARK(BM_WindowList)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes its settings in a home of its own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

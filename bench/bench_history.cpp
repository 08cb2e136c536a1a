// The history screen over a long history: 10,000 saved rows (500 tests of 20 wrong words).
// BM_OpenHistory reads `result`, fills the list and sets up the grid, as SHOW OLD RESULTS does
// (goal: under 100 ms); BM_OpenAndPaintHistory also paints the screen once; BM_ChooseTest is one
// choice in its list; BM_SaveIntoLongHistory is one SAVE of 20 rows onto that history.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "platform/report.h"
#include "platform/table.h"
#include "services/result_history.h"
#include "services/result_table.h"
#include "services/table_layouts.h"

namespace {

using namespace vandrel;
using namespace vandrel::bench;
namespace fs = std::filesystem;

constexpr int kTests = 500;
constexpr int kRowsPerTest = 20;

struct NoTickers final : TickerFactory {
    std::unique_ptr<Ticker> make(int) override { return nullptr; }
};
struct NoPreview final : ReportPreview {
    void preview(const ReportRun&, QWidget*) override {}
};

// A history of kTests English tests, one a minute, in a folder removed at exit.
struct History {
    History() {
        std::string tmpl = (fs::temp_directory_path() / "vandrel_bench_history_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        folder = tmpl;
        context.folder = folder;  // the context was made before the folder had its name
        Table result = Table::create(folder / "result.dbf", layouts::result());
        std::vector<Record> rows;
        const QDateTime start(QDate(2026, 12, 1), QTime(9, 0));
        for (int test = 0; test < kTests; ++test) {
            const std::string name = start.addSecs(60 * test).toString("dd/MM/yy hh:mm:ss").toStdString();
            for (int i = 1; i <= kRowsPerTest; ++i) {
                Record r = result.blankRecord();
                r.setNumber("no", i);
                r.setText("right", "government" + std::to_string(i));
                r.setText("wrong", i % 5 ? "goverment" : "[ Space ]");
                r.setNumber("per", 1);
                r.setText("name", name);
                r.setText("psname", "The Rajya Sabha and Federal Balance");
                r.setText("accureacy", " 90.00%");
                r.setText("gwpm", "31");
                r.setText("nwpm", "28");
                r.setText("language", "ENGLISH");
                rows.push_back(std::move(r));
            }
        }
        if (!result.appendMany(rows)) std::abort();
        state.smryhead.lang = "ENGLISH";
    }
    ~History() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    ProgramState state;
    QuietDialogs dialogs;
    NoBrowser browser;
    NoFetch fetcher;
    NoSound sound;
    StillClock clock;
    NoTickers tickers;
    NoMachine machine;
    NoPreview preview;
    Context context{state, folder, "127.0.0.1", dialogs, browser, fetcher, sound, clock, tickers, machine, nullptr};
};

History& history() {
    static History h;
    return h;
}

void BM_OpenHistory(benchmark::State& state) {
    History& h = history();
    for (auto _ : state) {
        ResultHistoryScreen screen(h.context, h.preview);
        if (screen.testList()->count() != kTests) state.SkipWithError("the list does not hold every test");
        benchmark::DoNotOptimize(screen.testList());
    }
}

// The same, and the first picture of the screen at the main window's size.
void BM_OpenAndPaintHistory(benchmark::State& state) {
    History& h = history();
    for (auto _ : state) {
        ResultHistoryScreen screen(h.context, h.preview);
        screen.resize(1024, 700);
        benchmark::DoNotOptimize(screen.grab());
    }
}

void BM_ChooseTest(benchmark::State& state) {
    History& h = history();
    ResultHistoryScreen screen(h.context, h.preview);
    int row = 0;
    for (auto _ : state) {
        screen.testList()->setCurrentRow(row);
        row = (row + 97) % kTests;
    }
}

void BM_SaveIntoLongHistory(benchmark::State& state) {
    History& h = history();
    const fs::path copy = h.folder / "copy";
    Table smry;
    smry.setLayout(layouts::smry());
    std::vector<Record> rows(kRowsPerTest, smry.blankRecord());
    for (Record& r : rows) r.setText("wrong", "goverment");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const char* f : {"result.dbf", "result.fpt"}) fs::copy_file(h.folder / f, copy / f);
        state.ResumeTiming();
        if (!history::saveTest(copy, rows, {"01/01/27 10:00:00", "Set", " 90.00%", "31", "28", "ENGLISH"}).ok)
            state.SkipWithError("the save failed");
    }
}

BENCHMARK(BM_OpenHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndPaintHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveIntoLongHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runWithWidgets(argc, argv); }

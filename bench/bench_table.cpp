// Opening and reading tables: a passage library with long memos, and a long result history.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/table.h"

namespace {

namespace fs = std::filesystem;
using vandrel::FieldType;
using vandrel::Record;
using vandrel::Table;
using vandrel::bench::TempFolder;

// One folder for the run, removed at exit.
const TempFolder& folder() {
    // Made on the first call and kept until exit, so both tables share one folder and need
    // different file names.
    static const TempFolder f;
    return f;
}

// 200 passages with 2 MB of memo text in all.
const fs::path& library() {
    // The lambda runs once, on the first call; later calls, and repeated runs of a benchmark, get
    // the path of the file already written.
    static const fs::path p = [] {
        const fs::path path = folder().path() / "tmp.dbf";
        Table t = Table::create(path, {{"name", FieldType::Character, 60, 0}, {"dataeng", FieldType::Memo, 10, 0}});
        std::vector<Record> records;
        // Integer division gives 10,485 bytes a passage, so the 200 memos hold 2,097,000 bytes,
        // 152 short of a full 2 MB.
        const std::size_t each = 2 * 1024 * 1024 / 200;
        for (int i = 0; i < 200; ++i) {
            Record r = t.blankRecord();
            r.setText("name", "PASSAGE " + std::to_string(i + 1));
            std::string text;
            // Whole sentences are added until the text is long enough, then the resize cuts the
            // last one, so every memo has exactly the same length.
            while (text.size() < each)
                text += "The quick brown fox jumps over the lazy dog " + std::to_string(i) + ". ";
            text.resize(each);
            r.setText("dataeng", text);
            records.push_back(std::move(r));
        }
        // A table that could not be filled would give meaningless timings, so the program stops
        // here.
        if (!t.appendMany(records)) std::abort();
        return path;
    }();
    return p;
}

// 10,000 rows of the result history: texts, figures and the two word memos.
const fs::path& history() {
    static const fs::path p = [] {
        using T = FieldType;
        const fs::path path = folder().path() / "result.dbf";
        Table t = Table::create(path, {{"name", T::Character, 17, 0},
                                       {"psname", T::Character, 60, 0},
                                       {"accureacy", T::Character, 10, 0},
                                       {"gwpm", T::Character, 10, 0},
                                       {"nwpm", T::Character, 10, 0},
                                       {"language", T::Character, 7, 0},
                                       {"no", T::Numeric, 6, 0},
                                       {"right", T::Memo, 10, 0},
                                       {"wrong", T::Memo, 10, 0},
                                       {"per", T::Numeric, 3, 0}});
        std::vector<Record> records;
        for (int i = 0; i < 10000; ++i) {
            Record r = t.blankRecord();
            // Minutes run from 10 to 26 and seconds from 10 to 59; starting at 10 keeps both at
            // two digits, so the text fills the field's 17 characters exactly.
            r.setText("name", "06/05/24 10:" + std::to_string(10 + i / 600 % 50) + ":" + std::to_string(10 + i % 50));
            r.setText("psname", "PASSAGE " + std::to_string(i / 40 + 1));
            r.setText("accureacy", "97.50");
            r.setText("gwpm", "41.25");
            r.setText("nwpm", "38.00");
            r.setText("language", i % 2 ? "HINDI" : "ENGLISH");
            // Counts 1 to 40 in step with the passage name above: rows 0 to 39 are PASSAGE 1, row
            // 40 starts PASSAGE 2 at 1 again, and row 9,999 is number 40 of PASSAGE 250.
            r.setNumber("no", i % 40 + 1);
            r.setText("right", "government" + std::to_string(i % 7));
            r.setText("wrong", "goverment");
            r.setNumber("per", 1);
            records.push_back(std::move(r));
        }
        if (!t.appendMany(records)) std::abort();
        return path;
    }();
    return p;
}

void BM_OpenLibraryAndReadEveryMemo(benchmark::State& state) {
    // Fetched before the loop, so that building the file is not timed.
    const fs::path& path = library();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Opened anew in each iteration, so the time covers the opening as well as the reading.
        const Table t = Table::open(path);
        if (!t.ok() || t.count() != 200) state.SkipWithError("the library did not open");
        std::size_t total = 0;
        t.scan([&](int, const Record& r) { total += r.text("dataeng").size(); });
        benchmark::DoNotOptimize(total);
        bytes += total;
    }
    // The library expects the sum over all iterations here and divides it by the time to report a
    // rate.
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_OpenLibraryAndReadEveryMemo)->Unit(benchmark::kMillisecond);

void BM_OpenHistoryAndScanIt(benchmark::State& state) {
    const fs::path& path = history();
    for (auto _ : state) {
        const Table t = Table::open(path);
        if (!t.ok() || t.count() != 10000) state.SkipWithError("the history did not open");
        // What the history screen does: one entry per saved test, its words counted.
        std::size_t tests = 0, words = 0;
        std::string last;
        t.scan([&](int, const Record& r) {
            std::string name = r.text("name");
            // Compares with the previous row only, so the rows of one test must stand together: a
            // name that came back after another would be counted again.
            if (name != last) {
                ++tests;
                last = std::move(name);
            }
            // The sum has no meaning of its own; it makes the scan fetch both memos and a number
            // from every row.
            words += r.text("right").size() + r.text("wrong").size() + std::size_t(r.number("no"));
        });
        benchmark::DoNotOptimize(tests);
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_OpenHistoryAndScanIt)->Unit(benchmark::kMillisecond);

}  // namespace

// The stock main is enough, as nothing here needs a QApplication.
BENCHMARK_MAIN();

/*
 * Stores finished exercises in a history table and works out the learner's feedback from it.
 * Practice_History appends a record; Performance_Message then walks the records in netOrder to
 * find the best one on the same title, and Daily_Minutes adds up one day's minutes. Both the
 * record and the comparison use netWordsPerMinute, so they start from the same figure. Titles are
 * compared with their blanks trimmed on both sides.
 */
#include "practice_history.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <numeric>
#include <optional>

#include "platform/trim.h"
#include "services/table_layouts.h"
#include "typing_tests/typing_session.h"

namespace vandrel::learning {

namespace {

// 10^decimals of the `networds` field: the precision at which a stored figure is compared.
double netScale(const Table& per) {
    for (const FieldDef& f : per.layout()) {
        std::string name = f.name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char may hold.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "networds") return std::pow(10.0, f.decimals);
    }
    // Without such a field, figures are compared to six decimals.
    return 1e6;
}

}  // namespace

double netWordsPerMinute(const Exercise& e) {
    const int minutes = e.minutes > 0 ? e.minutes : 1;  // the duration list never offers 0
    // The cast comes before the division to keep the fraction: 95 words with 3 wrong in 10 minutes
    // give 9.2, not 9.
    return static_cast<double>(e.words - e.wrongWords) / minutes;
}

int daysBetween(Date from, Date to) {
    using namespace std::chrono;
    // An empty date is answered first, since the calendar conversion below needs real ones. Month
    // lengths and leap days are then counted: 28 February to 1 March is 2 days in a leap year,
    // otherwise 1.
    if (from.isEmpty() || to.isEmpty()) return 0;
    const sys_days a{year{from.year} / month{static_cast<unsigned>(from.month)} / day{static_cast<unsigned>(from.day)}};
    const sys_days b{year{to.year} / month{static_cast<unsigned>(to.month)} / day{static_cast<unsigned>(to.day)}};
    return static_cast<int>((b - a).count());
}

int Practice_History(const std::filesystem::path& folder, std::string_view table, const Exercise& e, Date today,
                     std::string* error) {
    Table per = Table::open(folder, table);
    // The layout is given to a missing table alone, and before blankRecord, so that the record has
    // the fields set below.
    if (per.status() == TableStatus::Missing) per.setLayout(layouts::per());
    Record r = per.blankRecord();
    r.setText("set", e.title);
    r.setNumber("time", e.minutes);
    r.setDate("date", today);
    r.setNumber("networds", netWordsPerMinute(e));
    r.setNumber("accu", e.accuracy);
    if (!per.append(r)) {
        if (error) *error = per.error().empty() ? std::string(table) + ".dbf could not be written" : per.error();
        return 0;
    }
    return per.count();
}

std::vector<int> netOrder(const Table& per) {
    std::vector<int> order(static_cast<size_t>(per.count()));
    std::iota(order.begin(), order.end(), 1);
    // Indexed by record number, so slot 0 stays unused. Reading the figures once here spares the
    // sort a record lookup at every comparison.
    std::vector<double> net(order.size() + 1);
    for (int recno : order) net[static_cast<size_t>(recno)] = per.record(recno).number("networds");
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const double x = net[static_cast<size_t>(a)], y = net[static_cast<size_t>(b)];
        // Record numbers differ, so no two entries tie and the order is fully fixed: figures 30,
        // 42, 25, 42 in records 1 to 4 give 4, 2, 1, 3.
        return x != y ? x > y : a > b;
    });
    return order;
}

// Day 6 is still this week, days 7 to 30 are weeks, and 31 begins the months. An empty date counts
// as 0 days and falls in the first band.
std::string ageWords(int days) {
    if (days < 7) return "in this Week.";
    if (days <= 30) return "in last Weeks.";
    return "in last Months.";
}

const PerformanceTexts& englishPerformanceTexts() {
    static const PerformanceTexts t{"Good but you need much hard work for betterresults.",
                                    " Practice this exercise for 60 Minutes.",
                                    "In this practice set/Articel, you better performed previously with ",
                                    " Practice this exercise for 60 Minutes to improve.",
                                    "This is your best performance in all previous exercises of ",
                                    "Good work. Keep it up."};
    return t;
}

const PerformanceTexts& hindiPerformanceTexts() {
    static const PerformanceTexts t{"Good but you need much hard work for betterresults.",
                                    "practice this exercise for 60 Minutes.",
                                    "In this practice set/Articel, you betterperformed previously with ",
                                    "practice this exercise for 60 Minutes to improve.",
                                    "This is your best performance in all previous exercises of ",
                                    "Good work. Keep it up."};
    return t;
}

PerformanceMessage Performance_Message(const Table& per, const Exercise& e, Date today, const PerformanceTexts& t) {
    PerformanceMessage m;
    // Not rounded, unlike the stored figure. Both limits must be missed for the low message: 9.5
    // with accuracy 49 gets it, 9.5 with 50 goes on to the comparison.
    const double own = netWordsPerMinute(e);
    // The figures of the record just written: a net figure and the accuracy as shown.
    if (own < 10 && e.accuracy < 50) {
        m.first = t.lowFirst;
        m.second = t.lowSecond;
        return m;
    }
    const std::string_view title = trimBlanks(e.title);
    std::optional<int> best;
    // The order is best first, so the first record with this title is the best one and the search
    // can stop.
    for (int recno : netOrder(per)) {
        if (trimBlanks(per.record(recno).text("set")) == title) {
            best = recno;
            break;
        }
    }
    // The record just written carries the title, so one is found whenever that record could be
    // written; without one the exercise is its own best.
    const double scale = netScale(per);
    // Compared at the precision the table keeps, so the record just written never beats its own figure.
    const bool earlierBetter =
        best && std::llround(per.record(*best).number("networds") * scale) > std::llround(own * scale);
    if (earlierBetter) {
        const Record& b = per.record(*best);
        m.first = std::string(t.betterFirst) + typing::wholeNumber(b.number("networds")) + " net words per minute " +
                  ageWords(daysBetween(b.date("date"), today));
        m.second = t.betterSecond;
    } else {
        m.first = std::string(t.bestFirst) + std::string(title) + ".";
        m.second = t.bestSecond;
    }
    return m;
}

DailyMinutes Daily_Minutes(const Table& per, std::string_view title, Date today) {
    DailyMinutes d;
    const std::string_view t = trimBlanks(title);
    per.scan([&](int, const Record& r) {
        // Two exercises of 10 and 15 minutes today on this title give 25; other days and titles
        // add nothing.
        if (r.date("date") == today && trimBlanks(r.text("set")) == t) d.today += static_cast<int>(r.number("time"));
    });
    return d;
}

std::string chapterPath(int position) {
    // Position 9 gives the last chapter page; 0, for no choice, and 10 go to the category.
    if (position >= 1 && position <= 9)
        return "/offline-software/english-typing-chapter-" + std::to_string(position) + "/";
    return "/offline-software/category/typing-tutorials/";
}

}  // namespace vandrel::learning

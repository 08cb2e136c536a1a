/*
 * Checks the history behind finished exercises: how a result is stored in the per table, which
 * message compares it with earlier results on the same title, and how today's minutes add up.
 * Tests put rows into a temporary folder with add; finish then stores an exercise and asks for its
 * message, so the exercise being judged is already among the rows it is compared with. The day is
 * passed in as an argument, which keeps the limits between weeks and months independent of the
 * machine's clock. The last tests cover the chapter path and the day count, which need no table.
 */
#include "learning/practice_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "services/table_layouts.h"
#include "support/program_folder.h"

namespace vandrel::learning {
namespace {

constexpr Date kToday{2026, 12, 27};

Date daysBefore(int days) {
    using namespace std::chrono;
    // Counting in whole days lets the calendar handle month ends: 31 days before 27 December is 26
    // November. Month and day are written out here, so they have to be changed together with
    // kToday.
    const sys_days today{year{kToday.year} / month{12} / day{27}};
    const year_month_day d{today - std::chrono::days{days}};
    return {int(d.year()), int(unsigned(d.month())), int(unsigned(d.day()))};
}

class History : public ::testing::Test {
protected:
    test::TempProgramFolder folder{true};

    void add(const std::string& set, int time, Date date, double networds, double accu) {
        Table per = Table::open(folder.path(), "per");
        // The first row of a test finds no table and has to supply the layout; later rows keep the
        // one on disk.
        if (per.status() == TableStatus::Missing) per.setLayout(layouts::per());
        Record r = per.blankRecord();
        r.setText("set", set);
        r.setNumber("time", time);
        r.setDate("date", date);
        r.setNumber("networds", networds);
        r.setNumber("accu", accu);
        ASSERT_TRUE(per.append(r));
    }
    Table per() const { return Table::open(folder.path(), "per"); }
    // Records the exercise as time over does, then the message it gives.
    PerformanceMessage finish(const Exercise& e, Date today = kToday) {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. Any result above 0 is the number of the new record.
        EXPECT_GT(Practice_History(folder.path(), "per", e, today), 0);
        return Performance_Message(per(), e, today);
    }
};

TEST_F(History, TimeOverAppendsOneRecordWithTheUnroundedNetFigure) {
    EXPECT_EQ(Table::open(folder.path(), "per").status(), TableStatus::Missing);
    // The values after the title are minutes, words, wrong words and accuracy, so the net figure
    // is (50 - 3) / 3 = 15.67 words per minute.
    const Exercise e{"Practice Set 3", 3, 50, 3, 94.0};
    EXPECT_EQ(Practice_History(folder.path(), "per", e, kToday), 1);
    const Table t = per();
    ASSERT_EQ(t.count(), 1);
    const Record& r = t.record(1);
    EXPECT_EQ(r.text("set").substr(0, 15), "Practice Set 3 ");
    EXPECT_EQ(r.number("time"), 3);
    EXPECT_EQ(r.date("date"), kToday);
    // The table holds a limited number of decimals, so the endless 15.666... can only be compared
    // within a tolerance.
    EXPECT_NEAR(r.number("networds"), 47.0 / 3, 1e-6);
    EXPECT_EQ(r.number("accu"), 94.0);
    // A second exercise adds a record and keeps the first.
    EXPECT_EQ(Practice_History(folder.path(), "per", {"Article", 1, 0, 2, 0.0}, kToday), 2);
    // Wrong words are taken off even when nothing counts for them: (0 - 2) / 1 = -2, stored
    // without being raised to 0.
    EXPECT_EQ(per().record(2).number("networds"), -2);
    EXPECT_NEAR(per().record(1).number("networds"), 47.0 / 3, 1e-6);
}

TEST_F(History, ADamagedTableIsNeverOverwritten) {
    {
        std::FILE* f = std::fopen((folder.path() / "per.dbf").c_str(), "wb");
        std::fputs("not a table", f);
        std::fclose(f);
    }
    // 0 means that nothing was stored; the table must still read as damaged afterwards, not as a
    // new, empty one.
    EXPECT_EQ(Practice_History(folder.path(), "per", {"Practice Set 1", 1, 20, 0, 100.0}, kToday), 0);
    EXPECT_EQ(Table::open(folder.path(), "per").status(), TableStatus::Damaged);
    // The message still comes, from the exercise alone.
    EXPECT_EQ(Performance_Message(per(), {"Practice Set 1", 1, 20, 0, 100.0}, kToday).second, "Good work. Keep it up.");
}

// Few net words and poor accuracy must come together for this message; either one alone leads on
// to the comparison with the 40 net words of three days ago. Each case adds its own row, but none
// comes near 40.
TEST_F(History, TheLowBandAsksForMoreWorkWhateverTheHistory) {
    add("Practice Set 1", 1, daysBefore(3), 40, 95);
    struct Case {
        int words, wrong;
        double accuracy;
        bool low;
    };
    // 8 net words at 40% is low; at 90%, or 10 net words at 40%, the history is looked at.
    for (const Case& c : {Case{8, 0, 40, true}, Case{8, 0, 90, false}, Case{10, 0, 40, false}, Case{0, 0, 0, true}}) {
        const PerformanceMessage m = finish({"Practice Set 1", 1, c.words, c.wrong, c.accuracy});
        EXPECT_EQ(m.title, "Performance");
        if (c.low) {
            EXPECT_EQ(m.text(),
                      "Good but you need much hard work for betterresults.\n Practice this exercise for 60 Minutes.");
        } else {
            EXPECT_EQ(m.first,
                      "In this practice set/Articel, you better performed previously with 40 net words per "
                      "minute in this Week.");
            EXPECT_EQ(m.second, " Practice this exercise for 60 Minutes to improve.");
        }
    }
}

TEST_F(History, TheFirstExerciseOnATitleIsTheBest) {
    add("Practice Set 2", 1, daysBefore(1), 90, 99);  // another title
    const PerformanceMessage m = finish({"Practice Set 1", 2, 30, 4, 86.67});
    EXPECT_EQ(m.text(),
              "This is your best performance in all previous exercises of Practice Set 1.\nGood work. Keep it up.");
}

// Only a strictly better earlier result takes the praise away, and the rounding done by the table
// must not make a stored figure look better than the same figure freshly worked out.
TEST_F(History, EqualToTheBestIsTheBest) {
    add("Practice Set 1", 3, daysBefore(2), 47.0 / 3, 90);  // stored rounded, as the screen stores it
    EXPECT_EQ(finish({"Practice Set 1", 3, 50, 3, 94}).second, "Good work. Keep it up.");
    // A figure that rounds up when stored never beats the exercise that wrote it.
    EXPECT_EQ(finish({"Practice Set 2", 3, 35, 0, 100}).second, "Good work. Keep it up.");  // 11.6666667
}

// Pairs each limit with its neighbour: 6 days is this week, 7 to 30 are last weeks, and 31 or more
// are last months. Halves round up, so 23.5 is told as 24 and 23.4 as 23.
TEST_F(History, TheBestEarlierExerciseIsDatedAndRounded) {
    struct Case {
        int daysAgo;
        double net;
        std::string text;
    };
    const Case cases[] = {
        {6, 23.5, "24 net words per minute in this Week."},      {7, 23.4, "23 net words per minute in last Weeks."},
        {30, 30, "30 net words per minute in last Weeks."},      {31, 30, "30 net words per minute in last Months."},
        {400, 99.5, "100 net words per minute in last Months."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A title for each case keeps the rows of one case out of the next.
        const std::string title = "Article " + std::to_string(c.daysAgo);
        add(title, 5, daysBefore(c.daysAgo), c.net, 97);
        // Also beats the 12 net words of the exercise, so the test fails if the latest better row
        // is used instead of the best one.
        add(title, 5, daysBefore(0), c.net - 5, 97);  // a lesser one, later
        EXPECT_EQ(finish({"  " + title + " ", 1, 12, 0, 100}).first,
                  "In this practice set/Articel, you better performed previously with " + c.text);
    }
}

// Outer blanks are ignored but case is not: the row with 60 net words stays invisible to "Practice
// Set 1" and is found for " practice set 1  ".
TEST_F(History, TitlesCompareTrimmedAndExactly) {
    add("practice set 1", 1, kToday, 60, 99);  // other case: another title
    EXPECT_EQ(finish({"Practice Set 1", 1, 20, 0, 100}).second, "Good work. Keep it up.");
    EXPECT_EQ(finish({" practice set 1  ", 1, 20, 0, 100}).second,
              " Practice this exercise for 60 Minutes to improve.");
}

TEST_F(History, NetOrderPutsTheHighestFirstAndTheLaterOfATie) {
    add("a", 1, daysBefore(9), 12, 90);
    add("b", 1, daysBefore(8), 30.25, 90);
    add("c", 1, daysBefore(7), 12, 90);
    add("d", 1, daysBefore(6), -3, 90);
    // The result lists record numbers: 30.25 in record 2 comes first, then the two 12s with record
    // 3 before 1, and the negative figure last.
    EXPECT_EQ(netOrder(per()), (std::vector<int>{2, 3, 1, 4}));
    // The tie between records 1 and 3 is dated by the later one.
    add("x", 1, daysBefore(40), 20, 90);
    add("x", 1, daysBefore(3), 20, 90);
    EXPECT_EQ(
        finish({"x", 1, 15, 0, 100}).first,
        "In this practice set/Articel, you better performed previously with 20 net words per minute in this Week.");
}

TEST_F(History, TodaysMinutesOnTheChosenTitle) {
    add("Practice Set 1", 10, kToday, 20, 90);
    add("Practice Set 1", 30, kToday, 20, 90);
    add("Practice Set 1", 30, daysBefore(1), 20, 90);  // yesterday
    add("Practice Set 2", 15, kToday, 20, 90);         // another title
    DailyMinutes d = Daily_Minutes(per(), "Practice Set 1", kToday);
    EXPECT_EQ(d.today, 40);
    EXPECT_EQ(d.more(), 20);
    add("Practice Set 1", 30, kToday, 20, 90);
    d = Daily_Minutes(per(), " Practice Set 1 ", kToday);
    EXPECT_EQ(d.today, 70);
    // More than 60 minutes gives a negative remainder, 60 - 70 = -10; it is not held at 0.
    EXPECT_EQ(d.more(), -10);
    EXPECT_EQ(Daily_Minutes(per(), "Practice Set 3", kToday).today, 0);
    EXPECT_EQ(Daily_Minutes(Table(), "Practice Set 1", kToday).more(), 60);  // no table yet
}

TEST(ChapterLink, PracticeSetsOneToNineHaveTheirChapter) {
    EXPECT_EQ(chapterPath(1), "/offline-software/english-typing-chapter-1/");
    EXPECT_EQ(chapterPath(9), "/offline-software/english-typing-chapter-9/");
    // 10, 19 and 166 begin with a 1 and must not be taken for chapter 1.
    for (int n : {0, 10, 19, 166}) EXPECT_EQ(chapterPath(n), "/offline-software/category/typing-tutorials/") << n;
}

TEST(Dates, DaysBetweenAcrossMonthsAndYears) {
    EXPECT_EQ(daysBetween({2026, 11, 26}, kToday), 31);
    EXPECT_EQ(daysBetween({2024, 2, 28}, {2024, 3, 1}), 2);  // a leap year
    EXPECT_EQ(daysBetween({2025, 12, 31}, {2026, 1, 1}), 1);
    // The result has a sign: a second date that lies earlier gives a negative count.
    EXPECT_EQ(daysBetween(kToday, {2026, 12, 20}), -7);
    // An empty date gives 0 instead of a huge distance.
    EXPECT_EQ(daysBetween({}, kToday), 0);
}

}  // namespace
}  // namespace vandrel::learning

#pragma once
// The practice history of the learning screens (tables `per` and `perhindi`, one record per
// exercise whose time ran out) and what is built on it: the record of a finished exercise
// (Practice_History), the comparison with the best exercise on the same passage
// (Performance_Message), the minutes practised today (Daily_Minutes) and the tutorial page of a
// practice set (Chapter_Link). No widgets and no clock: the screen hands in today's date.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table.h"

namespace vandrel::learning {

// A finished exercise as the screen shows it at time over.
struct Exercise {
    std::string title;    // the passage list's value, as listed
    int minutes = 1;      // the duration list's value
    int words = 0;        // fwrd
    int wrongWords = 0;   // records of `smry`
    double accuracy = 0;  // the numeric value of the accuracy shown
};

// Net words per minute, not rounded: (words - wrong words) / minutes.
double netWordsPerMinute(const Exercise& e);

// Practice_History: appends the exercise to `table` ("per" or "perhindi") in `folder`, creating
// the table when it is missing (a damaged one is never overwritten). Returns the new record's
// number, or 0 when nothing could be written (`error`, when given, then says why).
int Practice_History(const std::filesystem::path& folder, std::string_view table, const Exercise& exercise, Date today,
                     std::string* error = nullptr);

// Index tag NET: the record numbers, highest `networds` first. Among equal values the later
// record comes first, so a tie is dated by the most recent exercise.
std::vector<int> netOrder(const Table& per);

// The words for how long ago the best exercise was: "in this Week.", "in last Weeks.",
// "in last Months.".
std::string ageWords(int days);

struct PerformanceMessage {
    std::string first;
    std::string second;
    std::string title = "Performance";
    // The two lines, one under the other.
    std::string text() const { return first + "\n" + second; }
};

// The lines of Performance_Message, which the two learning screens word a little differently.
struct PerformanceTexts {
    std::string_view lowFirst, lowSecond;  // under 10 net words per minute and under 50 accuracy
    std::string_view betterFirst;          // followed by the best figure and the age words
    std::string_view betterSecond;
    std::string_view bestFirst;  // followed by the trimmed title and "."
    std::string_view bestSecond;
};
const PerformanceTexts& englishPerformanceTexts();
const PerformanceTexts& hindiPerformanceTexts();

// Performance_Message: `per` holds the record Practice_History just wrote for `exercise`. The
// exercise's own figures decide the low band; otherwise the best record on the title in the order
// of NET is compared with the exercise, at the precision the table keeps.
PerformanceMessage Performance_Message(const Table& per, const Exercise& exercise, Date today,
                                       const PerformanceTexts& texts = englishPerformanceTexts());

struct DailyMinutes {
    static constexpr int kNeeded = 60;            // "Total Minutes Needed:"
    int today = 0;                                // "You Prectice Today:"
    int more() const { return kNeeded - today; }  // "More Needed:"; negative past 60
};
// Daily_Minutes: the minutes of today's exercises on `title`.
DailyMinutes Daily_Minutes(const Table& per, std::string_view title, Date today);

// Chapter_Link: the page for the title at `position` (from 1) of the passage list: the chapter
// of practice sets 1 to 9, the tutorials category for every other position.
std::string chapterPath(int position);

// Days from `from` to `to` (negative when `from` is later); 0 when either is empty.
int daysBetween(Date from, Date to);

}  // namespace vandrel::learning

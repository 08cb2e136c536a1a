/*
 * Checks the clock and the result figures of a typing test without a screen. Countdown is called
 * once for each tick and moves a TestCount under its TestFlags; resultFigures turns the counters,
 * the wrong words and the minutes into display texts. The remaining tests cover the number helpers
 * and the comparison of a net figure with its target.
 */
#include <gtest/gtest.h>

#include "typing_tests/typing_session.h"

namespace vandrel::typing {
namespace {

TEST(Countdown, OneMinuteTestEndsAtTheSixtiethTick) {
    TestCount c;
    TestFlags f;
    TypingSession::startCounters(c, 1);
    CountdownStep step = Countdown(c, f);
    EXPECT_EQ(step.display, "0 : 59");
    // Tick n leaves 60 - n seconds, so tick 59 shows 0 : 1 and the sixtieth is the first to report
    // the end.
    for (int tick = 2; tick < 60; ++tick) {
        step = Countdown(c, f);
        ASSERT_FALSE(step.timeOver) << tick;
    }
    EXPECT_EQ(step.display, "0 : 1");
    step = Countdown(c, f);
    EXPECT_EQ(step.display, "0 : 0");
    EXPECT_TRUE(step.timeOver);
}

TEST(Countdown, PausedMinuteBoundaryShowsSixtySecondsAndHolds) {
    TestCount c;
    TestFlags f;
    c.fstart = 1;
    c.fm = 3;
    c.fs = 0;  // the display reads 3 : 0
    f.pauseex = 1;
    // While paused, both calls show the boundary as 60 seconds of the minute below; the first call
    // after the pause takes one off and shows 59.
    EXPECT_EQ(Countdown(c, f).display, "2 : 60");
    EXPECT_EQ(Countdown(c, f).display, "2 : 60");
    f.pauseex = 0;
    EXPECT_EQ(Countdown(c, f).display, "2 : 59");
}

TEST(Countdown, FirstTickOfTenMinutesAndAStoppedClock) {
    TestCount c;
    TestFlags f;
    TypingSession::startCounters(c, 10);
    EXPECT_EQ(Countdown(c, f).display, "9 : 59");
    c.fstart = 0;
    const CountdownStep idle = Countdown(c, f);
    EXPECT_FALSE(idle.ran);
    EXPECT_EQ(c.fs, 59);
    EXPECT_EQ(durationDisplay(2, " Minutes"), "2.00 Minutes");
    EXPECT_EQ(durationDisplay(10, " Minuts"), "10.00 Minuts");
}

struct FigureCase {
    int fwrd, wrong, minutes, fnet;
    const char* accuracy;
    const char* gross;
    const char* net;
    const char* netStrokes;
};

class ResultFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ResultFigures, Texts) {
    const FigureCase& k = GetParam();
    TestCount c;
    c.fwrd = k.fwrd;
    c.fnet = k.fnet;
    const Figures f = resultFigures(c, k.wrong, k.minutes);
    EXPECT_EQ(f.accuracy.text, k.accuracy);
    EXPECT_EQ(f.totalWords, std::to_string(k.fwrd));
    EXPECT_EQ(f.gross, k.gross);
    EXPECT_EQ(f.net, k.net);
    EXPECT_EQ(f.netStrokes, k.netStrokes);
}

// Rates are rounded after the division: 45 words in 2 minutes are 22.5 and read 23, 251 strokes
// are 125.5 and read 126. Wrong words may outnumber the words typed, so net and accuracy can be
// negative: 2 words with 3 wrong give -50.00% and, over 2 minutes, -0.5, which reads -1. In
// -200.0% one decimal gives way to keep six characters before the percent sign.
INSTANTIATE_TEST_SUITE_P(Cases, ResultFigures,
                         ::testing::Values(FigureCase{30, 3, 1, 150, " 90.00%", "30", "27", "150 [ 150 Per MNT. ]"},
                                           FigureCase{45, 0, 2, 251, "100.00%", "23", "23", "251 [ 126 Per MNT. ]"},
                                           FigureCase{30, 0, 5, 120, "100.00%", "6", "6", "120 [ 24 Per MNT. ]"},
                                           FigureCase{0, 0, 1, 0, "  0.00%", "0", "0", "0 [ 0 Per MNT. ]"},
                                           FigureCase{0, 1, 1, 0, "  0.00%", "0", "-1", "0 [ 0 Per MNT. ]"},
                                           FigureCase{1, 2, 1, 3, "  0.00%", "1", "-1", "3 [ 3 Per MNT. ]"},
                                           FigureCase{1, 3, 1, 3, "-200.0%", "1", "-2", "3 [ 3 Per MNT. ]"},
                                           FigureCase{2, 3, 2, 9, "-50.00%", "1", "-1", "9 [ 5 Per MNT. ]"},
                                           FigureCase{200, 9, 1, 9, " 95.50%", "200", "191", "9 [ 9 Per MNT. ]"}));

TEST(Numbers, HalvesRoundAwayFromZeroAndWideNumbersStayWhole) {
    EXPECT_EQ(wholeNumber(22.5), "23");
    EXPECT_EQ(wholeNumber(-22.5), "-23");
    EXPECT_EQ(wholeNumber(-0.4), "0");
    EXPECT_EQ(wholeNumber(2.49), "2");
    // Six characters are already used by -12345, so no decimals fit; -1234567 needs eight and is
    // not cut.
    EXPECT_EQ(fixedWidth(-12345.0, 6, 2), "-12345");
    EXPECT_EQ(fixedWidth(-1234567.0, 6, 2), "-1234567");
    EXPECT_EQ(Word_Accuracy(2, 1).pr, 0.0);
    EXPECT_EQ(Word_Accuracy(3, 1).pr, -200.0);
}

TEST(Target, ReachedAtTheTargetNotBelow) {
    EXPECT_TRUE(Check_Target("40", 40));
    EXPECT_FALSE(Check_Target("39", 40));
    EXPECT_TRUE(Check_Target("0", 0));  // a target table without a record reads 0
    EXPECT_FALSE(Check_Target("-1", 0));
    EXPECT_FALSE(Check_Target("Wait Till End Test", 1));
    EXPECT_EQ(targetMessage(40), "Congratulations !!! You achieved your target of Net words: 40 per minut.");
}

}  // namespace
}  // namespace vandrel::typing

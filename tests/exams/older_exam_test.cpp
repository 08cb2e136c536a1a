/*
 * Runs the two older exam screens, English and Hindi, through the same cycle of start, typing, end
 * and evaluation. SetUp stores an English and a Hindi text in each record, and open() chooses the
 * screen that reads one or the other. While the test runs the figures are provisional, comparing
 * words by position; at the end each typed word is searched for in the passage, the typing box is
 * rewritten and coloured, and the found words become the net figure. Unlike a plain comparison by
 * position, this keeps one word left out from spoiling all that follow. The evaluated figures then
 * stand until a fresh screen is made.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "exams/exam_screen_fixture.h"
#include "exams/exam_screens.h"
#include "exams/older_exam_screen.h"
#include "exams/work_table.h"
#include "typing_tests/typing_session.h"

namespace vandrel {
namespace {

// The words with no blank after the last one.
std::string numbered(int from, int count) { return test::numbered(from, count, false); }

// Hindi words in the code page of the legacy font; 0xA7 and 0xBA are bytes behind Alt codes.
const std::string kHindi = "dze la[;k lgh \xa7kCn xyr \xba";

// Expected in the typing box for words that were found and words that were not.
const QColor kGreen(0, 239, 34), kRed(255, 0, 0);

// Opens the English screen for each test; open(true) swaps it for the Hindi one over the same
// records.
class OlderExamTest : public test::ExamScreenFixture<OlderExamScreen> {
protected:
    // Record numbers follow the order of adding, and both screens start their lists at record 19,
    // so the 18 practice sets must come first.
    void SetUp() override {
        test::Passages tmp(ctx);
        const auto add = [&](const std::string& name, const std::string& english, const std::string& hindi) {
            Record& r = tmp.add(name);
            r.setText("dataeng", english);
            r.setText("data", hindi);
            // A filler that differs from the Hindi text: the opening test expects the text of
            // "data" in the passage box, so reading this field instead would be noticed.
            r.setText("datanoalt", "x");
        };
        for (int i = 1; i <= 18; ++i) add("Practice Set " + std::to_string(i), "asdf jkl; ", "d d ");
        add("Article 19", "  " + numbered(1, 400) + "  ", "  " + kHindi + " ");  // trimmed on load
        add("Article 20", "The quick, brown fox jumps.", "x");
        for (int i = 21; i <= 165; ++i) add("Article " + std::to_string(i), numbered(1, 50), "y");
        add("Numeric 166", "1 2 3 ", "1 2 3 ");
        ASSERT_TRUE(tmp.write());
        setTarget(1000);
        ctx.context.host = &host;
        open(false);
    }
    // Can be called repeatedly in one test; the smart pointer takes over the new screen and
    // destroys the one before.
    void open(bool hindi) {
        screen.reset(hindi ? OlderExamScreen::ia2023hindi(ctx.context) : OlderExamScreen::ia2023eng(ctx.context));
        screen->open();
        screen->show();
    }
    // Matches only the start of the message, so it counts congratulations whatever target they
    // name and passes over the "Time over." and warning dialogs.
    int congratulations() const {
        int n = 0;
        for (const auto& shown : ctx.dialogs.shown)
            n += shown.text.startsWith(QStringLiteral("Congratulations")) ? 1 : 0;
        return n;
    }
};

TEST_F(OlderExamTest, BothScreensOpenWithTheirRangeFontsAndExtraFields) {
    const struct {
        bool hindi;
        int titles;
        std::string passage;
        const char* font;
    } cases[] = {{false, 147, numbered(1, 400), "Times New Roman"}, {true, 100, kHindi, "DevLys 010"}};
    for (const auto& c : cases) {
        open(c.hindi);
        // Names the font in each failure message, which tells which of the two screens was being
        // checked.
        SCOPED_TRACE(c.font);
        ASSERT_EQ(screen->passageList()->count(), c.titles);
        EXPECT_EQ(screen->passageList()->itemText(0).trimmed(), QStringLiteral("Article 19"));
        EXPECT_EQ(screen->durationList()->count(), 30);
        EXPECT_EQ(screen->minutes(), 1);
        EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
        EXPECT_EQ(screen->passageBox()->bytes(), c.passage);  // the whole article, trimmed
        EXPECT_EQ(screen->passageBox()->font().family(), QString::fromLatin1(c.font));
        EXPECT_EQ(screen->typingBox()->font().family(), QString::fromLatin1(c.font));
        // English captions on both.
        EXPECT_EQ(label("Label28"), QStringLiteral("Total Correct Words (Net):"));
        EXPECT_EQ(label("Label29"), QStringLiteral("Wait Till End Test"));
        EXPECT_EQ(label("Label30"), QString());
        EXPECT_EQ(label("totalWords"), QStringLiteral("Total Words:"));
        EXPECT_EQ(label("keyStrokes"), QStringLiteral("Key Strockes:"));
        EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("Label29"))->isVisible());
        EXPECT_FALSE(screen->stopButton()->isEnabled());
        EXPECT_FALSE(screen->typingBox()->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{screen->summaryButton(), screen->muteBox(),
                                                          screen->lineToLineBox(), screen->enableBackspaceBox(),
                                                          screen->onlineTestButton(), screen->altCodesButton()})
            EXPECT_FALSE(w->isVisibleTo(screen.get())) << w->objectName().toStdString();
    }
}

TEST_F(OlderExamTest, DuringTheTestNothingIsMarkedOrSoundedButWrongWordsAreLogged) {
    screen->Start_Test();
    type("w1 wx w3 ");
    // Offset 0 is w1, 3 and 4 are the w2 typed as wx, and 6 is w3; the log checked below gets one
    // record, for wx.
    for (int p : {0, 3, 4, 6}) EXPECT_FALSE(colourAt(screen->passageBox(), p).isValid()) << p;
    EXPECT_EQ(ctx.sound.beeps, 0);
    EXPECT_EQ(Table::open(ctx.folder.path(), "smry").count(), 1);
}

TEST_F(OlderExamTest, TimeOverRewritesAndColoursTheTypingBoxAndShowsTheEvaluatedFigures) {
    screen->Start_Test();
    // w2 left out, "wq" typed for w5, five blanks after w3, and w8 unfinished when the time runs out.
    type("w1 w3     w4 wq w6 w7 w8");
    // Read before the clock runs out, to show further down that the evaluation leaves the
    // keystroke count alone.
    const QString keys = value(Test_Screen::KeyStrokes);
    tick(60);

    ASSERT_GE(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Time over."));
    EXPECT_EQ(screen->typingBox()->bytes(), "w1 w3 w4 wq w6 w7");
    // In the rebuilt text each word starts three characters after the one before: w1 at 0, w3 at
    // 3, w4 at 6, wq at 9, w6 at 12, w7 at 15.
    for (int p : {0, 1, 3, 4, 6, 7, 12, 13, 15, 16}) EXPECT_EQ(colourAt(screen->typingBox(), p), kGreen) << p;
    for (int p : {9, 10}) EXPECT_EQ(colourAt(screen->typingBox(), p), kRed) << p;  // "wq"
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("6"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("6"));
    // The net figure is the number of words found, 5 of 6; the skipped w2 is not deducted.
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("5"));
    // 5 / 6 as a percentage, shown without a percent sign.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("83.33"));
    EXPECT_EQ(label("Label29"), QStringLiteral("5"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
    EXPECT_EQ(value(Test_Screen::KeyStrokes), keys);  // the keys of the test stay
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->passageList()->isEnabled());
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);

    const auto rows = exams::readWorkTable(ctx.folder.path(), "edit1");
    // The trimmed article does not end in a blank, so its 400 words give 400 rows with no empty
    // one at the end.
    ASSERT_EQ(rows.size(), 400u);
    // Row index 1 is the second typed word, kept with the blank before it. It stands beside w2,
    // while its note points to row 3, where the passage has w3.
    EXPECT_EQ(rows[1].mach, " w3");
    EXPECT_EQ(rows[1].des, "found at3");
    EXPECT_EQ(rows[3].mach, " wq");
    EXPECT_EQ(rows[3].des, "");
    EXPECT_EQ(rows[5].des, "found at7");
    EXPECT_EQ(rows[6].mach, "");  // w8 had no blank after it
}

TEST_F(OlderExamTest, TheTargetCheckFollowsTheEvaluationAndJudgesItsNetFigure) {
    // Leaving out w2 makes every later word wrong by ordinal, so the provisional net is 1; the
    // evaluation finds all five.
    const struct {
        double target;
        int messages;
    } cases[] = {{5, 1}, {6, 0}};
    // With five words found, a target of 5 is just reached and 6 is just missed. The provisional
    // net of 1 would fail both, so the message in the first round depends on the evaluation coming
    // first.
    for (const auto& c : cases) {
        setTarget(c.target);
        open(false);
        // The dialogs of the round before would otherwise be counted again.
        ctx.dialogs.shown.clear();
        screen->Start_Test();
        type("w1 w3 w4 w5 w6 ");
        tick(60);
        EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("5"));
        EXPECT_EQ(congratulations(), c.messages) << c.target;
        if (c.messages) {
            EXPECT_EQ(ctx.dialogs.shown.back().text,
                      QStringLiteral("Congratulations !!! You achieved your target of Net words: 5 per minut."));
        }
    }
}

TEST_F(OlderExamTest, StopDividesByTheChosenMinutesAndChecksNoTarget) {
    // Every result reaches a target of 0, so the absence of a message shows that Stop does not
    // check it.
    setTarget(0);
    screen->durationList()->setCurrentIndex(9);  // 10 minutes
    screen->Start_Test();
    // The added blank finishes the last word; without it w15 would be dropped and only 14 would
    // count.
    type(numbered(1, 15) + " ");
    tick(30);
    screen->Stop_Test();
    EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Warning!!!"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("15"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("2"));  // 1.5, halves away from zero
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("2"));
    // The accuracy text is five characters long, so a full hundred keeps one decimal where 83.33
    // has two.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.0"));
    // This label shows all the words found, not the words per minute, so it differs from the net
    // figure once the test is longer than one minute.
    EXPECT_EQ(label("Label29"), QStringLiteral("15"));
    // Qualifying goes by speed: 15 words in 10 minutes is far below the limit of 20 a minute.
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
    EXPECT_EQ(congratulations(), 0);
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_EQ(screen->typingBox()->bytes(), numbered(1, 15));
}

TEST_F(OlderExamTest, MoreThanTwentyFoundWordsPerMinuteQualify) {
    screen->Start_Test();
    // One word over the limit in a one-minute test.
    type(numbered(1, 21) + " ");
    tick(60);
    EXPECT_EQ(label("Label30"), QStringLiteral("Qualified"));
    EXPECT_EQ(label("Label29"), QStringLiteral("21"));
}

TEST_F(OlderExamTest, AFurtherStopAfterTheEndKeepsTheFiguresOfTheTest) {
    screen->Start_Test();
    type("w1 w2 w3 wx ");
    tick(60);
    // Copied, because the optional belongs to the screen and is compared again after Stop.
    const exams::FoundAtTexts first = *screen->evaluated();
    ASSERT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("75.00"));
    type(" w5 ");
    screen->Stop_Test();
    EXPECT_EQ(*screen->evaluated(), first);
    // Still 4: the w5 typed after the end has not entered the figures.
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("4"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("3"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("75.00"));
    EXPECT_EQ(label("Label29"), QStringLiteral("3"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
}

TEST_F(OlderExamTest, NothingTypedKeepsTheProvisionalAccuracyAndShowsZeros) {
    screen->Start_Test();
    // No blank follows, so the word is unfinished and the evaluation is left with no words at all.
    type("unfinished");
    tick(60);
    EXPECT_EQ(screen->typingBox()->bytes(), "");
    // There is no ratio to show for zero words, so the text from the running test stays. The
    // expected value is taken from the function itself, not written out.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QString::fromStdString(typing::Word_Accuracy(0, 0).text));
    for (Test_Screen::Figure f : {Test_Screen::TotalWords, Test_Screen::Gross, Test_Screen::Net})
        EXPECT_EQ(value(f), QStringLiteral("0")) << f;
    EXPECT_EQ(label("Label29"), QStringLiteral("0"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
}

TEST_F(OlderExamTest, StartAfterTheEndAndNewTestGiveTheSameScreenAfresh) {
    for (bool hindi : {false, true}) {
        open(hindi);
        // The host is shared by both rounds and the check below expects exactly one name in the
        // list.
        host.opened.clear();
        screen->Start_Test();
        type("a ");
        tick(60);
        ASSERT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
        screen->Start_Test();  // the fresh screen, waiting in its opening state
        EXPECT_EQ(ctx.state.testcount.fstart, 0);
        EXPECT_EQ(label("Label30"), QString());
        EXPECT_EQ(label("Label29"), QStringLiteral("Wait Till End Test"));
        EXPECT_EQ(screen->typingBox()->bytes(), "");
        EXPECT_FALSE(screen->evaluated());
        screen->New_Test();
        // New_Test must ask for the screen of the same language, not for the English one each
        // time.
        const QString name = hindi ? QStringLiteral("ia2023hindi") : QStringLiteral("ia2023eng");
        EXPECT_EQ(host.opened, std::vector<QString>{name});
        ScreenRegistry registry;
        registerExamScreens(registry);
        std::unique_ptr<Screen> fresh(registry.make(name, ctx.context));
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->findChild<QLabel*>(QStringLiteral("Label29"))->text(), QStringLiteral("Wait Till End Test"));
    }
}

TEST_F(OlderExamTest, TheHindiScreenComparesTheTypedBytes) {
    // The default screen from SetUp is English, so the Hindi one has to replace it before Start.
    open(true);
    screen->Start_Test();
    // The third word typed with a wrong letter; the rest as the passage spells them.
    type("dze la[;k lgH \xa7kCn xyr ");
    tick(60);
    EXPECT_EQ(screen->typingBox()->bytes(), "dze la[;k lgH \xa7kCn xyr");
    // The sixth passage word was never reached and does not count: 4 of the 5 typed words are
    // right, which gives 80.00.
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("5"));
    EXPECT_EQ(label("Label29"), QStringLiteral("4"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("80.00"));
    // Offset 11 is the g of lgH. Only the H differs from the passage, yet the whole word is red;
    // letter case counts here, since each byte is a sign of its own in the legacy font.
    EXPECT_EQ(colourAt(screen->typingBox(), 11), kRed);
    EXPECT_EQ(colourAt(screen->typingBox(), 14), kGreen);  // the Alt-code byte
}

}  // namespace
}  // namespace vandrel

/*
 * Runs the SSC exam screen through whole tests and checks the texts, colours, tables and layout
 * that come out. The fixture writes 166 passages and sets the exam kind in ctx.state.ssctype
 * before it opens the screen, because rules, minutes and the cut of the passage follow from that
 * kind. A test then types into the box and moves the clock on with tick(), and either the end of
 * the time or Stop_Test() triggers the evaluation. One short worked example with wrong, extra,
 * skipped and half-wrong words supplies the figures that several tests share.
 */
#include "exams/ssc_exam_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "exams/exam_screen_fixture.h"
#include "exams/work_table.h"

namespace vandrel {
namespace {

using test::numbered;

const std::string kWorked = "The cat sat on the mat all day ";
const QColor kBlack(0, 0, 0), kHalf(255, 128, 255), kRed(255, 0, 0), kSkipped(0, 139, 199);

// Each test begins with an open CHSL screen over a fresh passage library. A test that wants CGL
// sets ssctype and calls open() again, since the kind takes effect at opening.
class SscScreenTest : public test::ExamScreenFixture<SscExamScreen> {
protected:
    void SetUp() override {
        test::Passages tmp(ctx);
        const auto add = [&](const std::string& name, const std::string& text) {
            tmp.add(name).setText("dataeng", text);
        };
        // The position in the table decides what the screen offers: it lists records 19 to 165, so
        // the 18 practice sets and the numeric record 166 stay out. List index i is record 19 + i,
        // which makes pick(2) record 21. Adding or removing a record here shifts the indexes used
        // below.
        for (int i = 1; i <= 18; ++i) add("Practice Set " + std::to_string(i), "asdf jkl; ");
        add("Article of 600 words", numbered(1, 600));     // record 19: 600 words, over 2000 characters
        add("Only 349 blanks", numbered(1, 350, false));   // 20
        add("The worked example", "  " + kWorked + "  ");  // 21
        for (int i = 22; i <= 165; ++i) add("Article " + std::to_string(i), numbered(1, 400));
        add("Numeric 166", "1 2 3 ");
        ASSERT_TRUE(tmp.write());
        setTarget(1000);
        ctx.context.host = &host;
        ctx.state.ssctype = "CHSL";
        open();
    }
    void open() {
        // The new screen is built while the old one still exists, then the assignment destroys the
        // old one. Widget pointers taken before a second open() dangle afterwards.
        screen = std::make_unique<SscExamScreen>(ctx.context);
        screen->open();
        screen->show();
    }
    bool shown(const char* name) const {
        auto* w = screen->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    // The worked example as a CGL test: its passage is shown whole.
    void workedExampleTyped() {
        // CGL, because the CHSL cut would leave this short passage empty. Against 8 passage words
        // the typed line has 7: "Cat" differs in case, "saton" joins two words, "teh" is wrong,
        // "big" is extra and "all" is missing. The test is left running, so the caller decides how
        // it ends.
        ctx.state.ssctype = "CGL";
        open();
        pick(2);
        ASSERT_EQ(screen->passageBox()->bytes(), "The cat sat on the mat all day");
        screen->Start_Test();
        type("The Cat saton teh big mat day ");
    }
};

TEST_F(SscScreenTest, OpensAsChslWithItsRulesCutAndPanel) {
    EXPECT_EQ(label("Label48"), QStringLiteral("Qualify SSC CHSL (Test Time: 10 Min.):"));
    EXPECT_EQ(label("Label49"), QStringLiteral("English: Speed 35wpm with Errors upto 7%."));
    ASSERT_EQ(screen->passageList()->count(), 147);  // records 19 to 165
    EXPECT_EQ(screen->passageList()->itemText(0).trimmed(), QStringLiteral("Article of 600 words"));
    EXPECT_EQ(screen->durationList()->count(), 10);
    EXPECT_EQ(screen->durationList()->itemText(9), QStringLiteral("10"));
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
    EXPECT_EQ(screen->passageBox()->bytes(), numbered(1, 350));  // ends with the 350th blank

    EXPECT_EQ(label("keyStrokes"), QStringLiteral("Total Impressions:"));
    EXPECT_EQ(label("netStrokes"), QStringLiteral("Impressions /Minute:"));
    EXPECT_EQ(label("keyNote"), QStringLiteral("(Impressions)"));
    EXPECT_EQ(label("accuracy"), QStringLiteral("Accuracy % :"));
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::Net), QString());
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QString());
    EXPECT_EQ(label("Label29"), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(label("Label20"), QString());
    EXPECT_EQ(label("Label32"), QStringLiteral("Skipped."));
    EXPECT_EQ(label("Label33"), QStringLiteral("Wrong"));
    EXPECT_EQ(label("Label34"), QStringLiteral("Half Error"));
    EXPECT_EQ(label("Label35"), QStringLiteral("Correct"));
    for (int n : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(box(n), QStringLiteral("0.00")) << n;
    EXPECT_EQ(label("Label50"), QStringLiteral("Click here to compare...."));
    EXPECT_TRUE(shown("Label50"));

    EXPECT_FALSE(shown("deleted"));
    EXPECT_FALSE(shown("deletedValue"));
    EXPECT_FALSE(screen->summaryButton()->isVisible());
    EXPECT_FALSE(screen->altCodesButton()->isVisible());
    EXPECT_FALSE(screen->muteBox()->isVisible());
    EXPECT_FALSE(screen->lineToLineBox()->isVisible());
    EXPECT_FALSE(screen->onlineTestButton()->isVisible());
}

// The CGL cut counts characters, so it can fall inside a word: the 600 words take 2892 characters,
// and the first 2000 end with "w42", the beginning of w422. A text below the limit only loses its
// outer blanks.
TEST_F(SscScreenTest, CglHasItsRulesFifteenMinutesAndTheFirst2000Characters) {
    ctx.state.ssctype = "CGL";
    open();
    EXPECT_EQ(label("Label48"), QStringLiteral("Qualify SSC CGL (Test Time: 15 Min.):"));
    EXPECT_EQ(label("Label49"), QStringLiteral("English: Speed 2000stroks with Errors upto 20%."));
    EXPECT_EQ(screen->durationList()->count(), 15);
    EXPECT_EQ(screen->passageBox()->bytes(), numbered(1, 600).substr(0, 2000));
    pick(2);  // shorter: the whole text, trimmed
    EXPECT_EQ(screen->passageBox()->bytes(), "The cat sat on the mat all day");
}

TEST_F(SscScreenTest, AChslTextWithFewerThan350BlanksGivesAnEmptyPassage) {
    // Record 20 has 350 words but no blank after the last one, so it misses the cut by a single
    // blank. The passage then becomes empty; it is not shown whole.
    pick(1);
    EXPECT_EQ(screen->passageBox()->bytes(), "");
    // Leading blanks count among the 350 (the stored text), the cut is made in the trimmed text.
    pick(2);
    EXPECT_EQ(screen->passageBox()->bytes(), "");
    pick(0);
    EXPECT_EQ(screen->passageBox()->bytes(), numbered(1, 350));
}

TEST_F(SscScreenTest, DuringTheTestNothingIsMarkedSoundedOrCountedAsDeleted) {
    auto* heading = screen->findChild<QLabel*>(QStringLiteral("Label48"));
    screen->Start_Test();
    EXPECT_FALSE(heading->isVisible());  // Full Screen
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("0"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("Wait Till End Test"));
    // Positions 0, 3, 4 and 6 lie in w1, wx and w3. The record in smry proves that the mistake was
    // noticed although nothing is coloured and no beep sounds.
    type("w1 wx w3 ");
    for (int p : {0, 3, 4, 6}) {
        EXPECT_FALSE(colourAt(screen->passageBox(), p).isValid()) << p;
        EXPECT_FALSE(colourAt(screen->typingBox(), p).isValid()) << p;
    }
    EXPECT_EQ(ctx.sound.beeps, 0);
    EXPECT_EQ(Table::open(ctx.folder.path(), "smry").count(), 1);    // "wx" for w2
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("8"));  // the first key of a blank text counts not
    // Backspace is free: the blank after a finished word goes, and nothing counts.
    QTest::keyClick(screen->typingBox(), Qt::Key_Backspace);
    EXPECT_EQ(screen->typingBox()->bytes(), "w1 wx w3");
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("8"));
    EXPECT_FALSE(shown("deletedValue"));
    screen->Layout_Toggle();  // back to Small View by hand: the rules show
    EXPECT_TRUE(heading->isVisible());
}

TEST_F(SscScreenTest, TimeOverReplacesTheTypedTextByTheColouredSummaryAndFillsThePanel) {
    setTarget(2);
    workedExampleTyped();
    tick(60);

    ASSERT_GE(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Time over."));
    EXPECT_TRUE(shown("Label48"));
    EXPECT_TRUE(shown("Label49"));
    // A correct word stands bare, any other carries its judgement in brackets. "saton" becomes two
    // half errors, sat and on, and the extra "big" stands where it was typed.
    const std::string summary = "The cat(Cat-HF) sat(sat-HF) on(on-HF) the(teh) big(Extra) mat all(Skiped) day ";
    EXPECT_EQ(screen->typingBox()->bytes(), summary);
    EXPECT_EQ(ctx.state.starttext, "The Cat saton teh big mat day ");
    // A token's colour begins at the blank before it. "cat(Cat-HF)" fills positions 4 to 14, so
    // its blank at 3 is kHalf too; the blank at 37 is already red for "the(teh)" at 38 to 45, and
    // 61 belongs to "all(Skiped)" at 62 to 72.
    const struct {
        int position;
        QColor colour;
    } colours[] = {{0, kBlack}, {3, kHalf},   {14, kHalf},    {36, kHalf},    {37, kRed},   {45, kRed},
                   {47, kRed},  {58, kBlack}, {61, kSkipped}, {72, kSkipped}, {73, kBlack}, {76, kBlack}};
    for (const auto& c : colours) EXPECT_EQ(colourAt(screen->typingBox(), c.position), c.colour) << c.position;
    EXPECT_FALSE(colourAt(screen->typingBox(), 77).isValid());  // the last blank belongs to no token

    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("29"));
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("[ 29 Per MNT. ]"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("7"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("7.00"));
    // A wrong, extra or skipped word costs one and a half error costs a half: 2 + 1 + 3 * 0.5 =
    // 4.5 errors. 7 typed words less 4.5 give 2.50 in one minute, and 2.5 / 7 is the accuracy of
    // 35.71.
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("2.50"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("35.71"));
    EXPECT_EQ(label("Label29"), QStringLiteral("2.50"));
    EXPECT_EQ(label("Label20"), QStringLiteral("Wrong: 2 Skipped: 1 Half Error: 3.00"));
    EXPECT_EQ(label("Label32"), QStringLiteral("Skipped."));
    // The legend counts characters, not words: teh and big make 6, Cat, sat and on make 8, The,
    // mat and day make 9.
    EXPECT_EQ(label("Label33"), QStringLiteral("Wrong (6)"));
    EXPECT_EQ(label("Label34"), QStringLiteral("Half Error (8)"));
    EXPECT_EQ(label("Label35"), QStringLiteral("Correct (9)"));
    // These boxes work in characters: of 29 strokes, 3 are taken off for the skipped "all", 6 for
    // wrong words and 4 for the 8 half-wrong characters, which leaves 16 in box 5. Box 7 matches
    // the errors per typed word, 4.5 / 7 = 64.29 percent.
    EXPECT_EQ(box(2), QStringLiteral("29.00"));
    EXPECT_EQ(box(1), QStringLiteral("3.00"));
    EXPECT_EQ(box(3), QStringLiteral("6.00"));
    EXPECT_EQ(box(4), QStringLiteral("4.00"));
    EXPECT_EQ(box(5), QStringLiteral("16.00"));
    EXPECT_EQ(box(7), QStringLiteral("64.29"));

    // The target check judges the evaluated net figure: 2.50 reaches 2.
    EXPECT_EQ(
        ctx.dialogs.count(QStringLiteral("Congratulations !!! You achieved your target of Net words: 2 per minut.")),
        1);
    EXPECT_TRUE(screen->typingBox()->isEnabled());

    // Both work tables on disk: edit1 as classified, finalfile with "big" after row 5.
    const auto edit1 = exams::readWorkTable(ctx.folder.path(), "edit1");
    // edit1 has one row for each of the 8 passage words, which makes row 6 "all". finalfile has a
    // ninth row for the extra word.
    ASSERT_EQ(edit1.size(), 8u);
    EXPECT_EQ(edit1[6].rem, "Skiped");
    const auto finalfile = exams::readWorkTable(ctx.folder.path(), "finalfile");
    ASSERT_EQ(finalfile.size(), 9u);
    EXPECT_EQ(finalfile[5].rem, "Extra");
    EXPECT_EQ(finalfile[5].final, "big(Extra)");
    // The stretch includes the blank before the word: " big(Extra)" starts at 46 and has 1 + 10
    // characters.
    EXPECT_EQ(finalfile[5].start_t, 46);
    EXPECT_EQ(finalfile[5].slen_t, 11);

    // A key typed into the enabled box after time over counts live again; the rest stays.
    type("x");
    EXPECT_NE(value(Test_Screen::KeyStrokes), QStringLiteral("29"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("2.50"));
}

TEST_F(SscScreenTest, TheTargetIsMissedBelowTheEvaluatedNetFigure) {
    // The 7 gross words would reach 3 and the net 2.50 does not, so the check cannot be using the
    // gross figure.
    setTarget(3);
    workedExampleTyped();
    tick(60);
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("2.50"));
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);  // only "Time over."
}

TEST_F(SscScreenTest, StopEvaluatesOverTheChosenMinutesAndAFurtherStopKeepsTheFigures) {
    // The net figure of 4.00 would reach a target of 0, so the missing congratulation below shows
    // that Stop leaves the target check out.
    setTarget(0);
    // The stop comes after 30 ticks, yet the figures divide by the chosen time: 20 words / 5
    // minutes = 4.00.
    screen->durationList()->setCurrentIndex(4);  // 5 minutes
    screen->Start_Test();
    type(numbered(1, 20));
    tick(30);
    screen->Stop_Test();
    EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Warning!!!"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("20"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("4.00"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("4.00"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.0"));
    EXPECT_EQ(screen->typingBox()->bytes(), numbered(1, 20));
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_EQ(
        ctx.dialogs.count(QStringLiteral("Congratulations !!! You achieved your target of Net words: 0 per minut.")),
        0);
    EXPECT_TRUE(shown("Label48"));

    // Taken as a copy, so a second evaluation could not change both sides of the comparison. The
    // box may now hold a summary, which a further Stop must not judge as typed text.
    const exams::SscTexts first = *screen->evaluated();
    screen->Stop_Test();
    EXPECT_EQ(*screen->evaluated(), first);
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("20"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.0"));
    EXPECT_EQ(box(2), first.totalKeystrokes.c_str());
}

TEST_F(SscScreenTest, NothingTypedKeepsTheAccuracyItHad) {
    screen->Start_Test();
    tick(60);
    const QString provisional = value(Test_Screen::AccuracyValue);
    EXPECT_EQ(screen->typingBox()->bytes(), "w1(Skiped) ");
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("0"));
    // Only the first passage word is judged, as skipped: 0 typed words less 1 error. The net
    // figure may go below zero.
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("-1.00"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), provisional);
    EXPECT_EQ(box(7), QStringLiteral("0.00"));
}

TEST_F(SscScreenTest, CompareHandsOverTheBoxesAndStarttextAndOpensTheDetailView) {
    // Before any evaluation: the boxes as they are and the last starttext of the run.
    ctx.state.starttext = "earlier";
    screen->compareControl()->show();
    QTest::mouseClick(screen->compareControl(), Qt::LeftButton);
    ASSERT_EQ(host.opened, (std::vector<QString>{QStringLiteral("typedetail")}));
    EXPECT_EQ(ctx.state.detailtext.fbase, numbered(1, 350));
    EXPECT_EQ(ctx.state.detailtext.ftyped, "earlier");
    EXPECT_EQ(ctx.state.detailtext.fsmry, "");

    workedExampleTyped();
    tick(60);
    screen->compare();
    EXPECT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(ctx.state.detailtext.fbase, "The cat sat on the mat all day");
    EXPECT_EQ(ctx.state.detailtext.ftyped, "The Cat saton teh big mat day ");
    EXPECT_EQ(ctx.state.detailtext.fsmry,
              "The cat(Cat-HF) sat(sat-HF) on(on-HF) the(teh) big(Extra) mat all(Skiped) day ");
}

TEST_F(SscScreenTest, NewTestReopensTheSameExamAndStartAfterTheEndGivesTheFreshScreen) {
    workedExampleTyped();
    tick(60);
    screen->Start_Test();  // after the end: the fresh screen
    EXPECT_EQ(label("Label29"), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(label("Label33"), QStringLiteral("Wrong"));
    EXPECT_EQ(box(2), QStringLiteral("0.00"));
    EXPECT_EQ(label("Label48"), QStringLiteral("Qualify SSC CGL (Test Time: 15 Min.):"));
    screen->New_Test();
    // The host is asked for a screen by name alone; the exam kind travels in ctx.state and has to
    // survive New_Test().
    EXPECT_EQ(host.opened.back(), QStringLiteral("ssc_eng"));
    EXPECT_EQ(ctx.state.ssctype, "CGL");
}

TEST_F(SscScreenTest, TheLegendStandsInOneRowAboveItsBoxesEachCaptionOnOneLine) {
    // Called at three moments because the captions Label32 to Label35 grow with their counts.
    // Positions are relative to the parent widget, so the comparisons hold only while captions and
    // boxes share one panel.
    const auto inOneRow = [this](const char* when) {
        QLabel* legend[4];
        for (int i = 0; i < 4; ++i) {
            legend[i] = screen->findChild<QLabel*>(QStringLiteral("Label3%1").arg(i + 2));
            ASSERT_NE(legend[i], nullptr);
        }
        const QLineEdit* firstBox = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
        const QWidget* panel = legend[0]->parentWidget();
        for (int i = 0; i < 4; ++i) {
            const QLabel* l = legend[i];
            const int need = l->fontMetrics().horizontalAdvance(l->text());
            EXPECT_LE(need, l->width()) << when << " " << l->text().toStdString() << ": on one line";
            EXPECT_LT(l->height(), 2 * l->fontMetrics().lineSpacing()) << when << " " << l->text().toStdString();
            EXPECT_EQ(l->y(), legend[0]->y()) << when << " " << l->text().toStdString() << ": on the captions' row";
            EXPECT_LE(l->geometry().bottom(), firstBox->y()) << when << " above the boxes";
            EXPECT_LE(l->geometry().right(), panel->width() - 8) << when << " inside the panel";
            if (i > 0) {
                const QLabel* before = legend[i - 1];
                // Measured from where the previous text ends, not from the edge of its label,
                // since a label can be wider than its text.
                const int gap = l->x() - (before->x() + before->fontMetrics().horizontalAdvance(before->text()));
                EXPECT_GE(gap, 4) << when << " " << l->text().toStdString() << " after "
                                  << before->text().toStdString();
            }
        }
    };
    inOneRow("at opening");
    workedExampleTyped();
    tick(60);
    ASSERT_EQ(label("Label34"), QStringLiteral("Half Error (8)"));
    inOneRow("small counts");

    // A long test with counts in the thousands.
    open();
    pick(2);
    screen->Start_Test();
    // Odd words are spoiled, as in "xqword1z", and even ones are right, 750 of each, so both
    // character counts reach four digits. The boxes are filled directly after the start, and the
    // evaluation at time over reads what they hold then.
    std::string passage, typed;
    for (int i = 1; i <= 1500; ++i) {
        const std::string w = "word" + std::to_string(i);
        passage += w + " ";
        typed += (i % 2 ? "xq" + w + "z" : w) + " ";
    }
    screen->passageBox()->setBytes(passage);
    screen->typingBox()->setBytes(typed);
    tick(60);
    ASSERT_GE(label("Label33").size(), QStringLiteral("Wrong (1000)").size()) << label("Label33").toStdString();
    ASSERT_GE(label("Label35").size(), QStringLiteral("Correct (1000)").size()) << label("Label35").toStdString();
    inOneRow("counts in the thousands");
}

}  // namespace
}  // namespace vandrel

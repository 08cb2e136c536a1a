/*
 * Drives the two Hindi exam screens, "ldc24hindi" and "sschindi", the way a user would. The
 * fixture writes a passage table, and open puts the exam type into the shared state and builds a
 * screen by its registered name. The tests then pick a passage, start, type and let time run, and
 * read labels, boxes, colours or the work table. The first screen takes exact words and gives
 * marks; the second credits near matches as half errors and shows net keys. The exam type has to
 * be set before the screen is built, since captions, durations and the passage cut follow it.
 */
#include "exams/hindi_exam_screens.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "exams/exam_screen_fixture.h"
#include "exams/exam_screens.h"
#include "exams/work_table.h"

namespace vandrel {
namespace {

// Hindi words in the code page of the legacy font, each typed by its keys.
const char* const kWords[] = {"dze", "la[;k", "lgh", "'kCn", "xyr", "Hkkjr", "ns'k", "esa"};

// Cycles through the eight words. With the trailing blank the text has as many blanks as words,
// without it one fewer; the tests of the passage cut rely on that difference, as the cut counts
// blanks.
std::string words(int count, bool trailingBlank = true) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string(kWords[i % 8]);
    return trailingBlank ? s + " " : s;
}

// Pink is for half matches, red for wrong words, and black for passage text that carries no mark.
const QColor kHalfPink(255, 128, 255), kWrongRed(255, 0, 0), kBlack(0, 0, 0);

class HindiExamScreenTest : public test::ExamScreenFixture<Screen> {
protected:
    // The order of the add calls sets the record numbers. The screens list records 19 to 118, so
    // pick(n) selects record 19 + n, and pick(0) is the 450-word article. A record added further
    // up would shift each pick in the tests below.
    void SetUp() override {
        test::Passages tmp(ctx);
        const auto add = [&](const std::string& name, const std::string& hindi) {
            Record& r = tmp.add(name);
            r.setText("dataeng", "english words ");
            r.setText("datanoalt", hindi);
        };
        for (int i = 1; i <= 18; ++i) add("Practice Set " + std::to_string(i), words(10));
        add("Article of 450 words", words(450));       // record 19
        add("Exactly 401 words", words(401, false));   // 20: 400 blanks
        add("Exactly 400 words", words(400, false));   // 21: 399 blanks
        add("Two leading blanks", "  " + words(450));  // 22
        add("Exactly 301 words", words(301, false));   // 23: 300 blanks
        add("Exactly 300 words", words(300, false));   // 24: 299 blanks
        add("One leading blank", " " + words(350));    // 25
        add("Short article", words(12));               // 26
        for (int i = 27; i <= 118; ++i) add("Article " + std::to_string(i), words(500));
        for (int i = 119; i <= 165; ++i) add("English only " + std::to_string(i), "");
        add("Numeric 166", "1 2 3 ");
        ASSERT_TRUE(tmp.write());
        setTarget(1000);
        ctx.context.host = &host;
    }
    // Can be called again within a test: reset replaces the former screen, while ctx.state carries
    // over from one to the next, as it does between screens in use.
    void open(const char* name, const char* ssctype) {
        ctx.state.ssctype = ssctype;
        ScreenRegistry registry;
        registerExamScreens(registry);
        screen.reset(registry.make(QString::fromLatin1(name), ctx.context));
        ASSERT_TRUE(screen);
        screen->show();
    }
    // The cast is unchecked, so open must be given a name whose screen derives from LdcExamScreen.
    LdcExamScreen* exam() const { return static_cast<LdcExamScreen*>(screen.get()); }
    // isVisibleTo asks whether the widget would show along with the screen, whatever the state of
    // the window itself. A name that is not found also reads as hidden, so a misspelt one would
    // satisfy EXPECT_FALSE; Text8, Label34 and Text4 are each expected shown on one screen and
    // hidden on the other.
    bool shown(const char* name) const {
        auto* w = screen->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisibleTo(screen.get());
    }
    std::string passage() const { return exam()->passageBox()->bytes(); }
};

// The typed text of the half-match cases: "la[;klgh" runs words 2 and 3 together, "xhr" has the
// Soundex code of "xyr" (X600) and its length.
const char* const kHalfTyped = "dze la[;klgh 'kCn xhr ";

TEST_F(HindiExamScreenTest, Ldc24HindiOpensWithTheHindiArticlesCutAfterTheir400thBlank) {
    open("ldc24hindi", "LDCHINDI");
    EXPECT_EQ(label("Label48"), QStringLiteral("To Qualify Raj. LDC (Test Time: 10 Min.):"));
    EXPECT_EQ(label("Label49"), QStringLiteral("Hindi: Max Speed 40wpm. [ .0625 marks on each correct word.]"));
    // Records 19 to 118 only.
    ASSERT_EQ(exam()->passageList()->count(), 100);
    EXPECT_EQ(exam()->passageList()->itemText(0).trimmed(), QStringLiteral("Article of 450 words"));
    EXPECT_EQ(exam()->passageList()->itemText(99).trimmed(), QStringLiteral("Article 118"));
    EXPECT_EQ(exam()->durationList()->count(), 10);
    // The article has 450 blanks; the passage keeps 400 words and the blank after the last of
    // them.
    EXPECT_EQ(passage(), words(400));
    for (const TextBox* b : {exam()->passageBox(), exam()->typingBox()}) {
        EXPECT_EQ(b->font().family(), QStringLiteral("DevLys 010"));
        EXPECT_EQ(b->font().pointSize(), 17);
    }
    EXPECT_EQ(label("Text5Caption"), QStringLiteral("Marks:"));
    EXPECT_TRUE(shown("Text8"));
    EXPECT_FALSE(shown("Label34"));
    EXPECT_FALSE(shown("Text4"));

    pick(1);
    EXPECT_EQ(passage(), words(400));  // 400 blanks: up to the last one
    pick(2);
    EXPECT_EQ(passage(), "");  // 399 blanks: an empty passage
    // In the stored text blank 400 stands two characters further on than words(398) is long. That
    // many characters are kept after the leading blanks are dropped, so word 399, "ns'k", leaves
    // "ns".
    pick(3);
    // Two leading blanks are among the 400: the passage ends two characters after blank 398.
    EXPECT_EQ(passage(), words(398) + std::string(kWords[398 % 8]).substr(0, 2));
}

// RRBENG gets the same captions as LDCHINDI, so of these types RRBHINDI alone has its own.
TEST_F(HindiExamScreenTest, Ldc24HindiCaptionsFollowTheExamTypeAndNewTestKeepsThem) {
    const struct {
        const char* ssctype;
        const char* heading;
        const char* rule;
    } cases[] = {
        {"RRBHINDI", "Qualify RRB NTPC (Test Time: 10 Min.):", "Hindi: Speed 25 words per min. with Errors upto 5%."},
        {"LDCHINDI",
         "To Qualify Raj. LDC (Test Time: 10 Min.):", "Hindi: Max Speed 40wpm. [ .0625 marks on each correct word.]"},
        {"RRBENG",
         "To Qualify Raj. LDC (Test Time: 10 Min.):", "Hindi: Max Speed 40wpm. [ .0625 marks on each correct word.]"},
    };
    for (const auto& c : cases) {
        open("ldc24hindi", c.ssctype);
        EXPECT_EQ(label("Label48"), QString::fromLatin1(c.heading)) << c.ssctype;
        EXPECT_EQ(label("Label49"), QString::fromLatin1(c.rule)) << c.ssctype;
    }
    open("ldc24hindi", "RRBHINDI");
    // New_Test asks the host to open the same screen again instead of clearing this one. The
    // fixture's own open bypasses the host, hence a single entry, and the exam type survives in
    // the shared state for the next screen.
    exam()->New_Test();
    EXPECT_EQ(host.opened, std::vector<QString>{QStringLiteral("ldc24hindi")});
    EXPECT_EQ(ctx.state.ef, 1);
    open("ldc24hindi", ctx.state.ssctype.c_str());
    EXPECT_EQ(label("Label48"), QStringLiteral("Qualify RRB NTPC (Test Time: 10 Min.):"));
}

TEST_F(HindiExamScreenTest, Ldc24HindiGivesMarksOfOneSixteenthPerNetWord) {
    open("ldc24hindi", "LDCHINDI");
    // The durations start at one minute, so index 4 is 5 minutes, matching the 300 seconds below.
    exam()->durationList()->setCurrentIndex(4);  // 5 minutes
    exam()->Start_Test();
    type(words(200));
    tick(300);
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("200"));
    EXPECT_EQ(label("Label29"), QStringLiteral("200.00"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("40.00"));
    // 200 net words x 0.0625 = 12.50. Box 8 scales that to ten minutes: 12.50 x 10 / 5 = 25.00.
    EXPECT_EQ(box(5), QStringLiteral("12.50"));
    EXPECT_EQ(box(8), QStringLiteral("25.00"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00%"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Qualified"));
    // The evaluation also rewrites the typing box, without the final blank.
    EXPECT_EQ(exam()->typingBox()->bytes(), words(200, false));
}

TEST_F(HindiExamScreenTest, Ldc24HindiTakesExactWordsOnly) {
    open("ldc24hindi", "LDCHINDI");
    exam()->Start_Test();
    type(kHalfTyped);
    tick(60);
    // The joined pair and the sound-alike are plain wrong words here; "lgh" counts as skipped.
    EXPECT_EQ(label("Label20"), QStringLiteral("Wrong: 2 Skipped: 1"));
    EXPECT_EQ(colourAt(exam()->typingBox(), 5), kWrongRed);
    EXPECT_EQ(colourAt(exam()->typingBox(), 19), kWrongRed);
    // 7 of 21 characters are left: the two wrong words take 13 with the blanks before them, and
    // the skipped word takes one more.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 33.33%"));
    EXPECT_EQ(label("Label29"), QStringLiteral("1.00"));
    EXPECT_EQ(box(5), QStringLiteral("0.06"));  // 0.0625
    // Worked out from the unrounded 0.0625, giving 0.625; the displayed 0.06 would have led to
    // 0.60.
    EXPECT_EQ(box(8), QStringLiteral("0.63"));
    EXPECT_FALSE(shown("Label34"));
}

// The exam type also chooses the kind of cut: CHSLHINDI keeps the text up to its 300th blank,
// CGLHINDI its first 2000 bytes. The CHSL cut leaves nothing of a text with fewer blanks, while
// the CGL cut keeps a shorter text whole.
TEST_F(HindiExamScreenTest, SscHindiByExamTypeCaptionsDurationsAndCut) {
    const struct {
        const char* ssctype;
        const char* heading;
        const char* rule;
        int durations;
    } cases[] = {
        {"CHSLHINDI", "Qualify SSC CHSL (Test Time: 10 Min.):", "Hindi: Speed 30wpm with Errors upto 7%.", 10},
        {"CGLHINDI", "Qualify SSC CGL (Test Time: 15 Min.):", "Hindi: Speed 2000stroks with Errors upto 20%.", 15},
    };
    for (const auto& c : cases) {
        open("sschindi", c.ssctype);
        EXPECT_EQ(label("Label48"), QString::fromLatin1(c.heading)) << c.ssctype;
        EXPECT_EQ(label("Label49"), QString::fromLatin1(c.rule)) << c.ssctype;
        EXPECT_EQ(exam()->durationList()->count(), c.durations) << c.ssctype;
        EXPECT_EQ(exam()->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
        EXPECT_EQ(exam()->passageList()->count(), 100);
        EXPECT_EQ(exam()->passageBox()->font().family(), QStringLiteral("DevLys 010"));
    }

    open("sschindi", "CHSLHINDI");
    EXPECT_EQ(passage(), words(300));  // 450 words: the first 300, each with its blank
    pick(4);
    EXPECT_EQ(passage(), words(300));  // 300 blanks
    pick(5);
    EXPECT_EQ(passage(), "");  // 299 blanks
    pick(6);
    // The leading blank is the first of the 300: 299 words and the first byte of word 300.
    EXPECT_EQ(passage(), words(299) + std::string(kWords[299 % 8]).substr(0, 1));

    open("sschindi", "CGLHINDI");
    const std::string article = words(450);
    // Makes sure there is something to cut. With a shorter article substr would return all of it,
    // and the comparison would pass without testing the limit.
    ASSERT_GT(article.size(), 2000u);
    EXPECT_EQ(passage(), article.substr(0, 2000));  // even inside a word
    pick(7);
    EXPECT_EQ(passage(), words(11) + kWords[11 % 8]);  // shorter: whole, trimmed

    // The 15 durations after reopening show that the CGL type outlives the new test.
    exam()->New_Test();
    EXPECT_EQ(host.opened, std::vector<QString>{QStringLiteral("sschindi")});
    open("sschindi", ctx.state.ssctype.c_str());
    EXPECT_EQ(exam()->durationList()->count(), 15);
}

TEST_F(HindiExamScreenTest, SscHindiPanelHasHalfErrorsAndNetKeysButNoMarks) {
    open("sschindi", "CHSLHINDI");
    // Box 5 holds net keys here, where the other screen shows marks in it.
    EXPECT_EQ(label("Text5Caption"), QStringLiteral("Net Keys :"));
    EXPECT_EQ(box(5), QStringLiteral("0.00"));
    EXPECT_TRUE(shown("Label34"));
    EXPECT_EQ(label("Label34"), QStringLiteral("Half Error"));
    EXPECT_TRUE(shown("Text4"));
    EXPECT_EQ(box(4), QStringLiteral("0.00"));
    EXPECT_FALSE(shown("Text8"));
    EXPECT_FALSE(shown("Text8Caption"));
    // Looks through every label instead of known names, so a marks caption under another name is
    // caught too. Hidden ones are passed over because they may keep their text.
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(screen.get())) continue;
        EXPECT_FALSE(l->text().startsWith(QStringLiteral("Marks"))) << l->text().toStdString();
    }
}

TEST_F(HindiExamScreenTest, SscHindiBackspaceReopensAFinishedWordAndCountsNowhere) {
    open("sschindi", "CHSLHINDI");
    exam()->Start_Test();
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));
    type("dze ");
    const QString strokes = value(Test_Screen::KeyStrokes);
    // The blank has already finished the word, yet Backspace removes it and the word can be typed
    // on. Neither the key strokes nor the deleted count changes.
    QTest::keyClick(exam()->typingBox(), Qt::Key_Backspace);
    EXPECT_EQ(exam()->typingBox()->bytes(), "dze");
    EXPECT_EQ(value(Test_Screen::KeyStrokes), strokes);
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));
    type("x");
    EXPECT_EQ(exam()->typingBox()->bytes(), "dzex");
    QTest::keyClick(exam()->typingBox(), Qt::Key_Backspace);
    type(" la[;k ");
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));

    // STOP evaluates too; without half errors the marks box still holds the net keys.
    exam()->Stop_Test();
    EXPECT_EQ(exam()->typingBox()->bytes(), "dze la[;k");
    // "dze la[;k" has 9 characters; the "x" typed and removed on the way leaves no trace in the
    // net keys.
    EXPECT_EQ(box(5), QStringLiteral("9.00"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00"));
    EXPECT_EQ(label("Label20"), QStringLiteral("Wrong: 0 Skipped: 0 Half Error: 0.00"));
    EXPECT_EQ(label("Label34"), QStringLiteral("Half Error (0)"));
}

TEST_F(HindiExamScreenTest, SscHindiCreditsJoinedPairsAndSoundAlikesAsHalfErrors) {
    open("sschindi", "CGLHINDI");
    exam()->Start_Test();
    type(kHalfTyped);
    tick(60);
    EXPECT_EQ(exam()->typingBox()->bytes(), "dze la[;klgh 'kCn xhr");
    // Both ends of the two half-matched words are probed, and at 17 the blank before "xhr", which
    // takes the colour of its word.
    for (int p : {4, 11, 17, 18, 20}) EXPECT_EQ(colourAt(exam()->typingBox(), p), kHalfPink) << p;
    // "lgh", the pair's second word, is marked skipped and then unmarked.
    EXPECT_EQ(colourAt(exam()->passageBox(), 11), kBlack);
    EXPECT_EQ(label("Label20"), QStringLiteral("Wrong: 0 Skipped: 0 Half Error: 1.00"));
    // Letters alone are counted, 8 for the joined pair and 3 for "xhr", although the colour covers
    // the blank as well. Each weighs half a key, which gives the 5.50 in box 4.
    EXPECT_EQ(label("Label34"), QStringLiteral("Half Error (11)"));
    EXPECT_EQ(box(4), QStringLiteral("5.50"));
    EXPECT_EQ(box(5), QStringLiteral("15.50"));  // 21 - 11 / 2
    EXPECT_EQ(box(2), QStringLiteral("21.00"));
    // 15.50 of 21 characters is 73.81, and box 7 holds the rest up to 100. This screen shows the
    // figure without a percent sign.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 73.81"));
    EXPECT_EQ(box(7), QStringLiteral("26.19"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("4"));
    // Four typed words less two half errors of 0.5 each.
    EXPECT_EQ(label("Label29"), QStringLiteral("3.00"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));

    const auto rows = exams::readWorkTable(ctx.folder.path(), "edit1");
    // Keeps the indexed reads below within the table.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[1].des, "+Half found at2");
    // A row describes two different words: des is the verdict on the typed word beside it, here
    // the third one found at passage word 4, while rem and type concern passage word 3. Taking
    // back the skip clears type but leaves the rule "A1" in rem, so rem alone does not tell that a
    // word was skipped.
    EXPECT_EQ(rows[2].des, "found at4");
    EXPECT_EQ(rows[3].des, "Half found at5");
    EXPECT_EQ(rows[2].rem, "A1");
    EXPECT_EQ(rows[2].type, "");
}

}  // namespace
}  // namespace vandrel

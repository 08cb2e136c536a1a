// The LDC exam mode screens acdetail_ldc (English) and hindi1_ldc (Hindi) over a copy of the
// shipped passage library, opened by name and typed into through their typing box.
#include "typing_tests/ldc_mode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {
namespace {

// The tests count message boxes by this exact text, so it has to match what the screens show
// character for character.
const QString kSuggestion = QStringLiteral("Dont use 'ALT' and 'CTRL' keys during test in LDC Exam mode.");

// Each test runs once per screen name, and the helpers below pick the record, column and
// expectations that differ between the English and the Hindi screen. Opening is left to the test
// body, so that a test can first change the passage or the target in the table files.
class LdcModeTest : public ::testing::TestWithParam<const char*> {
protected:
    // Members are destroyed in reverse order: the window stack goes first, then the registry and
    // the context it was built from.
    test::TestContext ctx;
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;

    void SetUp() override {
        registerTypingScreens(registry);
        registerServiceScreens(registry, nullptr);
        stack = std::make_unique<test::StackHost>(registry, ctx.context);
        stack->window.show();
        // Far above what the tests type in a minute, so the English screen's congratulation stays
        // away unless a test lowers the target.
        setTarget(1000);
    }
    QString name() const { return QString::fromLatin1(GetParam()); }
    bool hindi() const { return name() == QStringLiteral("hindi1_ldc"); }
    // Record numbers count from 1. The English list begins at the first record of tmp, the Hindi
    // list at record 19.
    int firstRecord() const { return hindi() ? 19 : 1; }
    const char* field() const { return hindi() ? "datanoalt" : "dataeng"; }
    // A failed ASSERT in a helper leaves only the helper, not the test that called it, which is
    // why the first test still checks screen() for null.
    void open() { ASSERT_TRUE(stack->openScreen(name())); }
    // The passage the screen opens with.
    void setFirstPassage(const std::string& text) {
        Table tmp = Table::open(ctx.folder.path(), "tmp");
        // Writes to the copy in the test's folder. Call it before open(), because the screen shows
        // its first passage as soon as it opens.
        ASSERT_TRUE(tmp.replaceText(firstRecord(), field(), text));
    }
    void setTarget(double value) {
        Table target = Table::open(ctx.folder.path(), "target");
        // The copied table may or may not hold a record already: an empty one gets its first
        // record, otherwise record 1 is overwritten, so there is one known target either way.
        if (target.count() == 0) {
            Record r = target.blankRecord();
            r.setNumber("target", value);
            ASSERT_TRUE(target.append(r));
        } else {
            ASSERT_TRUE(target.replaceNumber(1, "target", value));
        }
    }
    // Gives null when no screen is left or when the top one is of another class. The helpers below
    // use the result unchecked, so a screen must be open.
    Test_Screen* screen() const { return qobject_cast<Test_Screen*>(stack->topScreen()); }
    // Qt delivers deleteLater() through posted events, and no event loop runs between the steps of
    // a test. This deletes closed screens at once.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Stands in for the one-second timer: no real time passes, and 60 ticks use up a one-minute
    // test.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    // Takes bytes in the passages' own encoding and sends them as key clicks straight to the
    // typing box. The cast keeps bytes above 127 from turning negative where char is signed. A
    // blank goes out as the real space key; other characters are carried by the event's text
    // alone.
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen()->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    // The position counts from the start of the document, as fragment positions do. If no fragment
    // covers it, the result is a default format, which has no brush and no underline and so reads
    // as unmarked.
    QTextCharFormat formatAt(int position) const {
        const QTextBlock block = screen()->passageBox()->document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat();
        return {};
    }
    QString value(Test_Screen::Figure f) const { return screen()->figure(f); }
    template <class W>
    W* child(const char* objectName) const {
        return screen()->findChild<W*>(QString::fromLatin1(objectName));
    }
    // Asks whether the widget would show once the screen is shown, whatever the window's own
    // state. A name that matches no widget also gives false.
    bool shown(const char* objectName) const {
        QWidget* w = child<QWidget>(objectName);
        return w && w->isVisibleTo(screen());
    }
    // Opens the table anew at each call, so the count comes from the file as the screen has left
    // it.
    int smryCount() const { return Table::open(ctx.folder.path(), "smry").count(); }
};

TEST_P(LdcModeTest, OpensWithItsRowAndTheSuggestion) {
    open();
    Test_Screen* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ctx.dialogs.count(kSuggestion), 1);
    EXPECT_EQ(ctx.dialogs.shown.at(0).title, QStringLiteral("Suggestion."));

    const Table tmp = Table::open(ctx.folder.path(), "tmp");
    // The Hindi list stops at record 118, while the English one runs to the end of the table. Both
    // ends are included, so Hindi has 118 - 19 + 1 = 100 titles.
    const int last = hindi() ? 118 : tmp.count();
    ASSERT_EQ(s->passageList()->count(), last - firstRecord() + 1);
    // Records count from 1 and list rows from 0, hence the shift: for Hindi, record 19 is row 0
    // and record 118 is row 99.
    for (int r = firstRecord(); r <= last; ++r)
        EXPECT_EQ(codec::fromDisplay(s->passageList()->itemText(r - firstRecord())), tmp.record(r).text("name")) << r;
    EXPECT_TRUE(s->passageListBox()->isVisibleTo(s));
    EXPECT_EQ(s->passageList()->currentIndex(), 0);
    // The box shows the stored text without the blanks around it, so the expected value is trimmed
    // in the same way. The stored text must hold something besides blanks, or substr would throw.
    std::string first = tmp.record(firstRecord()).text(field());
    first = first.substr(first.find_first_not_of(' '));
    first = first.substr(0, first.find_last_not_of(' ') + 1);
    EXPECT_EQ(s->passageBox()->bytes(), first);

    EXPECT_EQ(child<QLabel>("screenTitle")->text(), QStringLiteral("LDC Exam Mode"));
    EXPECT_EQ(s->durationList()->count(), 30);
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("01.00 Minuts"));
    EXPECT_EQ(child<QLabel>("Combo1Caption")->text(), QStringLiteral("Select Time (Minutes):"));
    EXPECT_EQ(child<QLabel>("Label7Caption")->text(), QStringLiteral("Time Remaining:"));
    EXPECT_EQ(s->typingBox()->font().family(),
              hindi() ? QStringLiteral("DevLys 010") : QStringLiteral("Times New Roman"));
    EXPECT_EQ(s->typingBox()->font().pointSize(), hindi() ? 17 : 20);

    // Four figures, no heading; the rest hidden.
    for (const char* f : {"accuracy", "netStrokes", "totalWords", "gross"}) EXPECT_TRUE(shown(f)) << f;
    for (const char* f : {"keyStrokes", "deleted", "net", "keyNote", "resultHeading"}) EXPECT_FALSE(shown(f)) << f;
    EXPECT_EQ(child<QLabel>("gross")->text(), QStringLiteral("Words Per Minute :"));
    // Before the first test the English screen fills these three figures with a waiting text,
    // while the Hindi one leaves them empty.
    const QString wait = hindi() ? QString() : QStringLiteral("Wait Till End Test");
    EXPECT_EQ(value(Test_Screen::NetStrokes), wait);
    EXPECT_EQ(value(Test_Screen::TotalWords), wait);
    EXPECT_EQ(value(Test_Screen::Gross), wait);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QString());

    EXPECT_FALSE(s->muteBox()->isVisibleTo(s));
    EXPECT_EQ(s->muteBox()->isChecked(), hindi());
    EXPECT_FALSE(s->enableBackspaceBox()->isVisibleTo(s));
    EXPECT_FALSE(s->summaryButton()->isVisibleTo(s));
    EXPECT_FALSE(s->altCodesButton()->isVisibleTo(s));
    EXPECT_FALSE(s->onlineTestButton()->isVisibleTo(s));
    EXPECT_TRUE(s->pauseButton()->isInvisible());
    EXPECT_EQ(s->startButton()->text(), QStringLiteral("START TEST"));  // no hot keys
    EXPECT_EQ(child<QPushButton>("Command11")->text(), QStringLiteral("NEW TEST"));
    EXPECT_EQ(child<QPushButton>("Command12")->text(), QStringLiteral("BACK"));
    EXPECT_EQ(s->lineToLineBox()->text(), QStringLiteral("Line to Line"));
    EXPECT_EQ(child<QLabel>("Label18")->text(),
              QStringLiteral("Words and charactor calculation will not be correct if you stop test in mid."));
    EXPECT_TRUE(s->startButton()->isEnabled());
    EXPECT_FALSE(s->stopButton()->isEnabled());
    EXPECT_EQ(ctx.tickers.last()->isActive(), !hindi());  // the Hindi screen's timer waits for START
}

TEST_P(LdcModeTest, TypingMarksLogsAndSoundsNothingAndTimeOverMeasuresTheTrimmedText) {
    setFirstPassage("abc def ghi");
    open();
    screen()->Start_Test();
    EXPECT_FALSE(screen()->startButton()->isEnabled());
    type("abc xyz ");  // the second word is wrong
    // These screens write no record to smry for a wrong word, unlike the numeric and online tests,
    // where one appears.
    EXPECT_EQ(smryCount(), 0);
    EXPECT_EQ(ctx.sound.beeps, 0);
    // The first letters of the three words: one typed right, one typed wrong, and the next one
    // due. None may carry a colour or an underline.
    for (int p : {0, 4, 8}) {
        const QTextCharFormat f = formatAt(p);
        EXPECT_TRUE(f.foreground().style() == Qt::NoBrush || f.foreground().color() == Qt::black) << p;
        EXPECT_FALSE(f.fontUnderline()) << p;
    }
    tick(60);
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 1);
    // 'abc xyz' against 'abc def': 4 of 7 + 7 characters in common.
    EXPECT_EQ(screen()->typingBox()->bytes(), "abc xyz");
    // Twice the common characters over both lengths: 2 * 4 / (7 + 7) = 57.14%. The figure is
    // padded to seven characters, hence the leading blank.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 57.14%"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("2"));
    // The visible field labelled "Words Per Minute :" carries the net speed here, while the field
    // named net stays hidden.
    EXPECT_EQ(value(Test_Screen::Gross), value(Test_Screen::Net));
    EXPECT_TRUE(screen()->typingBox()->isEnabled());  // still accepts keys
    EXPECT_TRUE(screen()->stopButton()->isEnabled());
    EXPECT_FALSE(screen()->startButton()->isEnabled());
    EXPECT_TRUE(screen()->passageList()->isEnabled());
}

TEST_P(LdcModeTest, StopMeasuresTheUntrimmedTextAndCanBeRepeated) {
    setFirstPassage("abc def");
    open();
    screen()->Start_Test();
    type("abc ");
    screen()->stopButton()->click();
    EXPECT_EQ(ctx.dialogs.lastText(),
              QStringLiteral("You have stop the test before the selected time, The accuracy will be calculated "
                             "exactly only when you type for the selected time."));
    EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Warning!!!"));
    // STOP does not trim: "abc " against "abc" has 3 characters in common, so 2 * 3 / (4 + 3) =
    // 85.71%.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 85.71%"));  // the final blank counts
    EXPECT_FALSE(screen()->passageList()->isEnabled());
    EXPECT_FALSE(screen()->typingBox()->isEnabled());
    EXPECT_TRUE(screen()->stopButton()->isEnabled());
    EXPECT_FALSE(screen()->startButton()->isEnabled());
    const size_t messages = ctx.dialogs.shown.size();
    screen()->stopButton()->click();  // warns and measures again
    EXPECT_EQ(ctx.dialogs.shown.size(), messages + 1);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 85.71%"));
}

// Shows both measures on one text: time over cuts "abc " to "abc" and gives 100%, and a blank
// typed afterwards brings STOP back to the untrimmed 85.71%.
TEST_P(LdcModeTest, TheSameTextAtTimeOverIsTrimmedFirstAndStopAfterwardsMeasuresWhatIsThere) {
    setFirstPassage("abc def");
    open();
    screen()->Start_Test();
    type("abc ");
    tick(60);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00%"));
    type(" ");  // the typing box is still on
    screen()->stopButton()->click();
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 85.71%"));
}

// With no typed words the figures must still turn into zeros, and the waiting text must not stay.
TEST_P(LdcModeTest, NothingTypedGivesZero) {
    open();
    screen()->Start_Test();
    tick(60);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("  0.00%"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("0"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("0"));
}

TEST_P(LdcModeTest, OnlyTheEnglishScreenChecksTheTarget) {
    setFirstPassage("abc def ghi jkl");
    setTarget(1);
    open();
    screen()->Start_Test();
    // Two correct words in one minute give a speed of 2, above the target of 1 set before opening.
    type("abc def ");
    tick(60);
    const auto congratulations = std::count_if(ctx.dialogs.shown.begin(), ctx.dialogs.shown.end(), [](const auto& m) {
        return m.title == QStringLiteral("Congratulations!!!");
    });
    EXPECT_EQ(congratulations, hindi() ? 0 : 1);
}

TEST_P(LdcModeTest, TheSuggestionShowsAgainWhenTheScreenIsUncoveredAndNewTestGivesAFreshScreen) {
    open();
    Test_Screen* first = screen();
    first->uncovered();
    EXPECT_EQ(ctx.dialogs.count(kSuggestion), 2);
    first->Start_Test();
    child<QPushButton>("Command11")->click();
    // The old screen may be gone after this, so first is compared below as an address and not used
    // again.
    settle();
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), first);
    EXPECT_EQ(screen()->screenName(), name());
    // NEW TEST replaces the screen: the stack does not grow.
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(screen()->startButton()->isEnabled());
    EXPECT_EQ(ctx.dialogs.count(kSuggestion), 3);
}

// The screen name doubles as the test's suffix, where googletest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, LdcModeTest, ::testing::Values("acdetail_ldc", "hindi1_ldc"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vandrel

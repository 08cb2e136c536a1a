// The Advance Mode screens acdetailadv (English) and hindiadv (Hindi) over the shipped passage
// tables, opened by name as the main menu opens them, and typed into through their typing box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {
namespace {

// Strips blanks only, not tabs or line breaks. For "  ab " a is 2 and the last non-blank is at 3,
// so two characters are kept. The early return covers the empty and the all-blank text, where
// there is no such position.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Runs each test once per screen name given at the instantiation; hindi() then picks the expected
// value where the two screens differ. The tests work on a real screen, with tickers, dialogs and
// sound replaced by recorders in ctx that they drive and read.
class AdvanceModeTest : public ::testing::TestWithParam<const char*> {
protected:
    test::TestContext ctx;  // a copy of the program folder: tmp and tmpldchindi as shipped
    ScreenRegistry registry;
    // Declared last and so destroyed first, before the registry and the context it was built from.
    std::unique_ptr<test::StackHost> stack;

    void SetUp() override {
        registerTypingScreens(registry);
        registerServiceScreens(registry, nullptr);
        stack = std::make_unique<test::StackHost>(registry, ctx.context);
        stack->window.show();
        // Written before the screen opens. It is set high so that ordinary tests miss it; the one
        // that expects congratulations lowers it to 1.
        setTarget(1000);
        ASSERT_TRUE(stack->openScreen(name()));
    }
    QString name() const { return QString::fromLatin1(GetParam()); }
    bool hindi() const { return name() == QStringLiteral("hindiadv"); }
    // Keeps the value in record 1: an empty table gets that record appended, otherwise it is
    // overwritten, so repeated calls don't add records.
    void setTarget(double value) {
        Table target = Table::open(ctx.folder.path(), "target");
        if (target.count() == 0) {
            Record r = target.blankRecord();
            r.setNumber("target", value);
            target.append(r);
        } else {
            target.replaceNumber(1, "target", value);
        }
    }
    // Looked up at each call, so the helpers below follow a change of screen. It is null when the
    // top screen isn't a Test_Screen, so take care after opening another screen on top.
    Test_Screen* screen() const { return qobject_cast<Test_Screen*>(stack->topScreen()); }
    // Carries out pending deleteLater() calls at once, as no event loop runs here to do it.
    // Pointers to a replaced screen must not be followed afterwards.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Time passes only through these calls. One tick is one second of the countdown: the default
    // "01.00 Minutes" is over after tick(60).
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    // Does what a click on the list does, focus first and then the signal, without a mouse
    // position. The index starts at 0, so pick(2) chooses record 3.
    void pick(int index) {
        QListView* box = screen()->passageListBox();
        box->setFocus(Qt::OtherFocusReason);
        emit box->clicked(box->model()->index(index, 0));
    }
    // Hands the event straight to the widget, so its handler runs even if the window isn't active.
    // The application's real focus stays where it was.
    void focus(QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &in);
    }
    // Bytes up to 126 only: every one has its key.
    void type(const std::string& text) {
        for (char c : text) {
            // The codec turns the byte into the character that a key would deliver. The text of
            // the event carries it; apart from the blank, the key code is left unknown.
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen()->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    // Relies on single blanks between words. In "ab cd ef", word(1) moves a to 3 and ends at the
    // blank at 5, giving "cd". For the last word find() returns npos and substr() stops at the end
    // of the text. n must be below the number of words, or the search wraps round to the start.
    std::string word(int n) const {  // passage word n, from 0
        const std::string& p = screen()->session().passage();
        size_t a = 0;
        for (int i = 0; i < n; ++i) a = p.find(' ', a) + 1;
        return p.substr(a, p.find(' ', a) - a);
    }
    // Character formats belong to the fragments of a block, so the one holding the position has to
    // be found first. A position outside every fragment gives a default format.
    QTextCharFormat formatAt(int position) const {
        const QTextBlock block = screen()->passageBox()->document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat();
        return {};
    }
    // Opened anew each time, so that records the screen has written since the last call are seen.
    int smryCount() const { return Table::open(ctx.folder.path(), "smry").count(); }
    QString value(Test_Screen::Figure f) const { return screen()->figure(f); }
    // Finds a control by its object name, and gives null if there is none of that name and type.
    template <class W>
    W* child(const char* objectName) const {
        return screen()->findChild<W*>(QString::fromLatin1(objectName));
    }
};

// Pins the state right after opening, before START. The expected passages are read from the table
// directly, not through the screen.
TEST_P(AdvanceModeTest, ListsEveryPassageOfItsTableWithThirtyMinutesAndOneChosen) {
    Test_Screen* s = screen();
    ASSERT_NE(s, nullptr);
    const Table table = Table::open(ctx.folder.path(), hindi() ? "tmpldchindi" : "tmp");
    ASSERT_GT(table.count(), 0);
    ASSERT_EQ(s->passageList()->count(), table.count());
    for (int i = 0; i < table.count(); ++i)
        EXPECT_EQ(codec::fromDisplay(s->passageList()->itemText(i)), table.record(i + 1).text("name")) << i;
    EXPECT_TRUE(s->passageListBox()->isVisibleTo(s));
    // Blanks at the ends of the stored text don't reach the box, hence trimmed().
    EXPECT_EQ(s->passageBox()->bytes(), trimmed(table.record(1).text(hindi() ? "data" : "dataeng")));
    EXPECT_EQ(s->passageBox()->textCursor().position(), 1);
    EXPECT_EQ(s->durationList()->count(), 30);
    EXPECT_EQ(s->durationList()->currentIndex(), 0);
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
    EXPECT_EQ(child<QLabel>("screenTitle")->text(), QStringLiteral("Advance Mode"));
    EXPECT_EQ(s->passageBox()->font().family(),
              hindi() ? QStringLiteral("DevLys 010") : QStringLiteral("Times New Roman"));
    EXPECT_EQ(s->typingBox()->font().pointSize(), hindi() ? 17 : 20);
    EXPECT_EQ(s->altCodesButton()->isVisibleTo(s), hindi());
    EXPECT_EQ(s->muteBox()->text(), QStringLiteral("Mute Error Sound"));
    EXPECT_EQ(s->muteBox()->isChecked(), hindi());  // the Hindi screen opens silent
    // The timer of the English screen runs from the opening, the Hindi one from START.
    EXPECT_EQ(ctx.tickers.last()->isActive(), !hindi());
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_FALSE(s->stopButton()->isEnabled());
    EXPECT_TRUE(s->startButton()->shortcut().isEmpty());
    EXPECT_EQ(child<QPushButton>("Command11")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    EXPECT_EQ(child<QPushButton>("Command12")->text(), QStringLiteral("BACK"));
    EXPECT_FALSE(s->onlineTestButton()->isVisibleTo(s));
    EXPECT_FALSE(child<QWidget>("Command1")->isVisibleTo(s));  // no layout switch
}

// Checks the figures at three moments: on opening, after START and after STOP.
TEST_P(AdvanceModeTest, TheResultPanelShowsFiveFiguresAndNeverKeyStrokesOrDeletions) {
    Test_Screen* s = screen();
    EXPECT_FALSE(child<QLabel>("resultHeading")->isVisibleTo(s));
    std::vector<QString> shown;
    // Picks up every visible caption at the left edge instead of asking for the five by name, so a
    // caption too many fails the test as well. They are sorted because findChildren() promises no
    // order on the screen.
    for (QLabel* l : s->findChildren<QLabel*>())
        if (l->isVisibleTo(s) && l->text().endsWith(QLatin1Char(':')) && l->x() < 100) shown.push_back(l->text());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<QString>{"Accuracy:", "Net Strocks:", "Total Words:", "Words Per Minute (Gross):",
                                           "Words Per Minute (Net):"}));
    EXPECT_FALSE(child<QLabel>("keyNote")->isVisibleTo(s));
    EXPECT_EQ(child<QLabel>("netStrokes")->y(), 120);  // the five close up to the panel's top
    // Before the first START.
    const QString wait = hindi() ? QString() : QStringLiteral("Wait Till End Test");
    EXPECT_EQ(value(Test_Screen::NetStrokes), wait);
    EXPECT_EQ(value(Test_Screen::TotalWords), wait);
    EXPECT_EQ(value(Test_Screen::Gross), hindi() ? QString() : QStringLiteral("Wait Till End"));
    EXPECT_EQ(value(Test_Screen::Net), QString());
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QString());
    s->startButton()->click();
    for (Test_Screen::Figure f :
         {Test_Screen::NetStrokes, Test_Screen::TotalWords, Test_Screen::Gross, Test_Screen::Net})
        EXPECT_EQ(value(f), QStringLiteral("Wait Till End Test")) << f;
    type(word(0) + " ");
    s->stopButton()->click();
    EXPECT_FALSE(child<QLabel>("keyStrokesValue")->isVisibleTo(s));
    EXPECT_FALSE(child<QLabel>("deletedValue")->isVisibleTo(s));
    // The word and its blank are size + 1 keys, and the first key isn't counted: a word of 5
    // letters takes 6 keys and leaves fkey at 5.
    EXPECT_EQ(ctx.state.testcount.fkey, static_cast<int>(word(0).size()));  // still counted
}

TEST_P(AdvanceModeTest, AWrongWordIsLoggedUnmarkedAndBeepsOnlyOnceTheMuteBoxIsClear) {
    Test_Screen* s = screen();
    s->startButton()->click();
    type(word(0) + " x ");
    EXPECT_EQ(smryCount(), 1);
    EXPECT_EQ(ctx.sound.beeps, hindi() ? 0 : 1);
    // With the words "The" and "cat" this is 3 + 1 + 3 + 1 = 8, the start of the third word. The
    // loop looks at the right word, the wrong one and the next one, none of which may be coloured,
    // underlined or bold.
    const int next = static_cast<int>(word(0).size() + 1 + word(1).size() + 1);  // word 3 is next
    for (int pos : {0, static_cast<int>(word(0).size()) + 1, next}) {
        EXPECT_EQ(formatAt(pos).foreground().color(), QColor(Qt::black)) << pos;
        EXPECT_FALSE(formatAt(pos).fontUnderline()) << pos;
        EXPECT_NE(formatAt(pos).fontWeight(), QFont::Bold) << pos;
    }
    // Unmarked text is as black as the marks, also in the disabled passage box.
    ASSERT_FALSE(s->passageBox()->isEnabled());
    EXPECT_EQ(s->passageBox()->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    // Turns the mute box round on both screens. English keeps the one beep from before and adds
    // none; Hindi goes from 0 to 1. That is why both end at 1.
    s->muteBox()->setChecked(!hindi());
    type("x ");
    EXPECT_EQ(smryCount(), 2);
    EXPECT_EQ(ctx.sound.beeps, 1);
}

TEST_P(AdvanceModeTest, StartWorksOncePerScreenAndNewTestGivesAFreshOne) {
    Test_Screen* s = screen();
    s->startButton()->click();
    EXPECT_FALSE(s->startButton()->isEnabled());
    EXPECT_TRUE(ctx.tickers.last()->isActive());
    type(word(0) + " ");
    // Lowered while the test is running, so the congratulations below also show that the target is
    // read when the time is over, not at the opening or at START.
    setTarget(1);
    tick(60);
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 1);
    EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Congratulations!!!"));
    EXPECT_FALSE(s->startButton()->isEnabled());  // for good
    EXPECT_TRUE(s->typingBox()->isEnabled());     // the time over leaves it as it was
    EXPECT_TRUE(s->stopButton()->isEnabled());
    EXPECT_TRUE(s->passageList()->isEnabled());
    // Called directly because the disabled button would swallow a click.
    s->Start_Test();  // whatever reaches it: no fresh screen, no second test
    EXPECT_EQ(ctx.state.testcount.fstart, 1);
    s->Stop_Test();

    child<QPushButton>("Command11")->click();
    settle();
    EXPECT_EQ(stack->opened.back(), name());
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), s);
    // The new screen takes the place of the old one instead of lying on top of it.
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(screen()->startButton()->isEnabled());
    screen()->startButton()->click();
    // The counter lies in the shared state and already stood at 1, so it would read 2 here if the
    // new screen didn't start it afresh.
    EXPECT_EQ(ctx.state.testcount.fstart, 1);
}

TEST_P(AdvanceModeTest, AfterTimeOverTheListReloadsThePassageAndKeepsTheFigures) {
    Test_Screen* s = screen();
    // Not the first passage, so a reload that fell back to the start of the list would be noticed.
    pick(2);
    const std::string passage = s->passageBox()->bytes();
    s->startButton()->click();
    type(word(0) + " " + word(1) + " ");
    tick(60);
    ASSERT_EQ(value(Test_Screen::TotalWords), QStringLiteral("2"));
    ASSERT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00%"));
    // Focus alone sets off the reload, without a pick: the typed text goes, while the passage, the
    // choice and the figures stay.
    focus(s->passageListBox());
    EXPECT_EQ(s, screen());
    EXPECT_TRUE(s->typingBox()->bytes().empty());
    EXPECT_EQ(s->passageBox()->bytes(), passage);
    EXPECT_EQ(s->passageList()->currentIndex(), 2);
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("2"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00%"));
    EXPECT_FALSE(s->startButton()->isEnabled());
}

TEST_P(AdvanceModeTest, StopLocksTheListAndAStopWithoutWordsShowsZero) {
    Test_Screen* s = screen();
    s->startButton()->click();
    tick(3);
    s->stopButton()->click();
    EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Warning!!!"));
    // Padded to the seven characters of "100.00%".
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("  0.00%"));
    EXPECT_FALSE(s->passageList()->isEnabled());
    EXPECT_FALSE(s->passageListBox()->isEnabled());
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_FALSE(s->startButton()->isEnabled());
    EXPECT_TRUE(s->stopButton()->isEnabled());
    // STOP stays enabled, and pressing it again shows the same message a second time without
    // freeing the list.
    s->stopButton()->click();
    EXPECT_EQ(ctx.dialogs.count(ctx.dialogs.shown.back().text), 2);
    EXPECT_FALSE(s->passageList()->isEnabled());
}

TEST_P(AdvanceModeTest, SummaryOpensTheSummaryOfItsLanguage) {
    Test_Screen* s = screen();
    s->startButton()->click();
    // One wrong word, so that there is an entry to summarise.
    type("x ");
    s->stopButton()->click();
    s->summaryButton()->click();
    EXPECT_EQ(stack->opened.back(), hindi() ? QStringLiteral("smry") : QStringLiteral("smryeng"));
    EXPECT_EQ(ctx.state.smryhead.lang, hindi() ? "HINDI" : "ENGLISH");
    EXPECT_EQ(ctx.state.smryhead.fpsname, s->selectedTitle());
}

TEST_P(AdvanceModeTest, LineToLineUsesTheScreensOwnGeometry) {
    Test_Screen* s = screen();
    const QRect normal = s->passageBox()->geometry();
    EXPECT_EQ(normal.top(), hindi() ? 70 : 57);
    EXPECT_EQ(normal.height(), hindi() ? 290 : 305);
    EXPECT_EQ(s->lineToLineBox()->text(), QStringLiteral("Line to Line"));
    s->lineToLineBox()->click();
    // One line of the box's font high, ending where the screen's strip from 329 ends.
    EXPECT_EQ(s->passageBox()->y() + s->passageBox()->height(), hindi() ? 329 + 27 : 329 + 29);
    EXPECT_EQ(s->passageBox()->height(), s->passageBox()->oneLineHeight());
    // The second click has to restore the exact rectangle from before, not just the height.
    s->lineToLineBox()->click();
    EXPECT_EQ(s->passageBox()->geometry(), normal);
}

TEST_P(AdvanceModeTest, CtrlVInThePassageBoxEndsMyContentsAndAPickKeepsOnlyTheHindiBoxOpen) {
    Test_Screen* s = screen();
    s->myContentsButton()->click();
    EXPECT_EQ(s->passageBox()->bytes(), hindi() ? "dUVsUV ;gka isLV djsa" : "PASTE YOUR CONTENTS HERE.");
    ASSERT_TRUE(s->passageBox()->isEnabled());
    QTest::keyClick(s->passageBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(s->myContentsButton()->isEnabled());
    // Index 3 is record 4. The pick replaces the user's own text on both screens, but the passage
    // box stays open for editing on the Hindi one alone.
    pick(3);
    EXPECT_EQ(s->passageBox()->bytes(), trimmed(Table::open(ctx.folder.path(), hindi() ? "tmpldchindi" : "tmp")
                                                    .record(4)
                                                    .text(hindi() ? "data" : "dataeng")));
    EXPECT_EQ(s->passageBox()->isEnabled(), hindi());
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_FALSE(s->myContentsButton()->isEnabled());
}

// hindi() compares with "hindiadv" only, so a further name added here would be held to the English
// expectations.
INSTANTIATE_TEST_SUITE_P(Screens, AdvanceModeTest, ::testing::Values("acdetailadv", "hindiadv"));

// A suite of its own, so that the tests below can be instantiated for the Hindi screen alone; the
// fixture is unchanged.
class HindiAdvanceTest : public AdvanceModeTest {};

TEST_P(HindiAdvanceTest, AltCodesOpensTheChartAfterCtrlVAndTheTestGoesOnBeneath) {
    Test_Screen* s = screen();
    s->myContentsButton()->click();
    QTest::keyClick(s->passageBox(), Qt::Key_V, Qt::ControlModifier);
    s->startButton()->click();
    // These 10 ticks and the 50 under the chart make up the full minute. Had the chart paused the
    // countdown, the message wouldn't come.
    tick(10);
    ASSERT_TRUE(s->altCodesButton()->isEnabled());
    s->altCodesButton()->click();
    ASSERT_NE(stack->topScreen(), nullptr);
    EXPECT_EQ(stack->topScreen()->screenName(), QStringLiteral("key"));
    tick(50);
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 1);
}

TEST_P(HindiAdvanceTest, AnAltCodeByteArrivesInTheTypingBoxAndIsCounted) {
    Test_Screen* s = screen();
    s->startButton()->click();
    // Builds the events by hand, since the keypad digits need both modifiers and press and release
    // must be sent apart to hold Alt down.
    const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
        QKeyEvent e(type, key, mods, text);
        QApplication::sendEvent(s->typingBox(), &e);
    };
    // Uses up the first key, which isn't counted, so that fkey shows the Alt code alone.
    type("d");
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (char d : std::string("0161")) {
        const int key = Qt::Key_0 + (d - '0');
        send(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
        send(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
    }
    // Alt is already up in its own release event, hence no modifier. The digits 0161 stand for
    // decimal 161, which is the byte 0xA1 expected next.
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(s->typingBox()->bytes(), "d\xA1");
    EXPECT_EQ(ctx.state.testcount.fkey, 1);  // the first key of a blank text never counts
}

INSTANTIATE_TEST_SUITE_P(Screens, HindiAdvanceTest, ::testing::Values("hindiadv"));

}  // namespace
}  // namespace vandrel

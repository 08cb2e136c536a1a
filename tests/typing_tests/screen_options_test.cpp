/*
 * Checks the parsing of font answers, then the options a user can change on an open screen:
 * layout, line strip, own passage text and font. The fixture builds the acdetail screen over two
 * passages and shows it; the tests press its controls and compare geometry, text and recorded
 * dialog requests with expected values. The order of starts and stops matters: a start moves to
 * Full Screen, a stop goes back to Small View, and a further start after an ended test brings up
 * the fresh screen.
 */
#include "typing_tests/screen_options.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "platform/trim.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"

namespace vandrel {
namespace {

using test::TestContext;

TEST(FontAnswer, NameBeforeTheFirstCommaAndSizeBetweenTheFirstTwo) {
    struct Case {
        const char* answer;
        std::optional<std::string> family;
        int size;
    };
    // The size may also run to the end when there is no second comma, as in "Arial,12". The answer
    // is refused as a whole when there is no comma, when the family or the size is empty, or when
    // the size is 0; the 0 in the size column of those rows is a filler that is not compared.
    const Case cases[] = {
        {"Courier New,8,B", "Courier New", 8},
        {"Arial,100,N", "Arial", 100},
        {"DevLys 010,17,BI", "DevLys 010", 17},
        {"Arial,12", "Arial", 12},
        {"Arial", std::nullopt, 0},
        {",12,N", std::nullopt, 0},
        {"Arial,,N", std::nullopt, 0},
        {"Arial,0,N", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto got = options::readFontAnswer(c.answer);
        // Once both sides agree on having a value, the dereferences below are valid for the result
        // and for the expected family alike.
        ASSERT_EQ(got.has_value(), c.family.has_value()) << c.answer;
        if (!got) continue;
        EXPECT_EQ(got->family, *c.family) << c.answer;
        EXPECT_EQ(got->size, c.size) << c.answer;
    }
    EXPECT_EQ(options::fontDialogText(profiles::acdetail().setFontDefault), "Arial,17,N");
}

class OptionsTest : public ::testing::Test {
protected:
    TestContext ctx{true};
    // Declared after the context, so the screen is destroyed while the context it was built on
    // still exists.
    std::unique_ptr<Test_Screen> screen;

    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        for (const auto& [name, text] :
             {std::pair<std::string, std::string>{"Practice Set 1", "The cat sat on the mat"},
              {"Article 2", "A dog ran"}}) {
            Record r = tmp.blankRecord();
            r.setText("name", name);
            r.setText("dataeng", text);
            ASSERT_TRUE(tmp.append(r));
        }
        screen = std::make_unique<Test_Screen>(ctx.context, profiles::acdetail(), QStringLiteral("acdetail"));
        screen->open();
        screen->show();
        // Qt gives keyboard focus to widgets of the active window, and tests below rely on
        // hasFocus() and focusWidget(); showing the window alone may not make it active.
        QApplication::setActiveWindow(screen.get());
    }
    // The clipboard is the process's: what a test pastes must not reach the next test.
    void TearDown() override { QApplication::clipboard()->clear(); }
    QWidget* child(const char* name) const { return screen->findChild<QWidget*>(QString::fromLatin1(name)); }
    QPushButton* layoutButton() const { return qobject_cast<QPushButton*>(child("Command1")); }
    void type(QWidget* box, const std::string& text) {
        for (char c : text) {
            // The text is bytes, so each one goes through the codec to become the character that
            // the key event carries. A blank also gets its real key code, the other characters
            // Key_unknown.
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, box, c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s, Qt::NoModifier);
        }
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    QColor colourAt(int position) const {
        const QTextBlock block = screen->passageBox()->document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat().foreground().color();
        // No fragment covers the position: the default QColor is invalid and so equals no real
        // colour.
        return {};
    }
};

// ---- Layout_Toggle on the geometry of the English practice screen ----

struct LayoutPlaces {
    // The first five are expected pixel values. The two shifts are distances to the left of where
    // a control stood in Small View, which is why they are 0 for Small View itself.
    int frameLeft, frameWidth, boxLeft, boxWidth, noticeLeft;
    bool wideShape;
    int listShift, buttonShift;
    QString caption;
};

TEST_F(OptionsTest, TheLayoutButtonSwitchesBetweenTheTwoGeometries) {
    // Where the moved controls stand in Small View.
    const int listX = screen->passageList()->x(), durationX = screen->durationList()->x();
    const int clockX = screen->countdownDisplay()->x(), startX = screen->startButton()->x();
    const int stopX = screen->stopButton()->x(), pauseX = screen->pauseButton()->x();
    const int typingTop = screen->typingBox()->y();

    const LayoutPlaces small{342, 661, 349, 646, 341, false, 0, 0, QStringLiteral("&Full Screen")};
    const LayoutPlaces full{3, 1006, 11, 988, 11, true, 140, 170, QStringLiteral("&Small View")};
    const auto check = [&](const LayoutPlaces& p, int fsbutton) {
        // The same checks run for both layouts, so the caption in the trace tells which one a
        // failure belongs to.
        SCOPED_TRACE(p.caption.toStdString());
        for (const char* frame : {"boxFrame1", "boxFrame2", "boxFrame3"}) {
            EXPECT_EQ(child(frame)->x(), p.frameLeft) << frame;
            EXPECT_EQ(child(frame)->width(), p.frameWidth) << frame;
        }
        for (QWidget* box : {static_cast<QWidget*>(screen->passageBox()), static_cast<QWidget*>(screen->typingBox())}) {
            EXPECT_EQ(box->x(), p.boxLeft);
            EXPECT_EQ(box->width(), p.boxWidth);
        }
        // Top 89 and height 271 hold in both layouts: a switch moves the box sideways and changes
        // its width, nothing else.
        EXPECT_EQ(screen->passageBox()->geometry(), QRect(p.boxLeft, 89, p.boxWidth, 271));
        EXPECT_EQ(screen->typingBox()->y(), typingTop);
        EXPECT_EQ(child("Label18")->x(), p.noticeLeft);
        EXPECT_EQ(child("wideShape")->isVisible(), p.wideShape);
        // A list at x = 400 in Small View would be expected at 400 - 140 = 260 in Full Screen, and
        // a button from the same place at 400 - 170 = 230.
        EXPECT_EQ(screen->passageList()->x(), listX - p.listShift);
        EXPECT_EQ(screen->durationList()->x(), durationX - p.listShift);
        EXPECT_EQ(screen->countdownDisplay()->x(), clockX - p.listShift);
        EXPECT_EQ(screen->startButton()->x(), startX - p.buttonShift);
        EXPECT_EQ(screen->stopButton()->x(), stopX - p.buttonShift);
        EXPECT_EQ(screen->pauseButton()->x(), pauseX - p.buttonShift);
        EXPECT_EQ(layoutButton()->text(), p.caption);
        EXPECT_EQ(ctx.state.testflags.fsbutton, fsbutton);
    };
    check(small, 0);
    layoutButton()->click();
    check(full, 1);
    layoutButton()->click();
    check(small, 0);
    // START switches to Full Screen; pressed in Full Screen it leaves the layout as it is.
    screen->Start_Test();
    check(full, 1);
    screen->Start_Test();
    check(full, 1);
    screen->Stop_Test();
    check(small, 0);
}

// ---- Line to Line Mode ----

TEST_F(OptionsTest, LineToLineShrinksThePassageBoxToAStripAndBack) {
    QCheckBox* box = screen->lineToLineBox();
    EXPECT_EQ(box->text(), QStringLiteral("Line to Line Mode"));
    EXPECT_FALSE(box->isChecked());
    box->click();
    // One line of the box's font high, ending where the 29 pixels from 300 end.
    const int h = screen->passageBox()->oneLineHeight();
    EXPECT_GT(h, 29);  // Times New Roman 20 needs more
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(349, 329 - h, 646, h));
    // The strip keeps its top and height in Full Screen and only widens.
    layoutButton()->click();
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(11, 329 - h, 988, h));
    box->click();
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(11, 89, 988, 271));
    // Two clicks a round leave the box unticked, so after three rounds the geometry must be the
    // same to the pixel; an error of one pixel per switch would add up and show here.
    for (int i = 0; i < 3; ++i) {
        box->click();
        box->click();
    }
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(11, 89, 988, 271));
    box->click();
    // The end of a test switches back to Small View; the strip stays a strip.
    screen->Start_Test();
    screen->Stop_Test();
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(349, 329 - h, 646, h));
    EXPECT_TRUE(box->isChecked());
    // The fresh screen has the normal box and the box unticked.
    screen->Start_Test();
    // The left edge 349 tells that this start did not begin a test: after an ended one it restores
    // the screen, whereas beginning a test would have gone to Full Screen at 11.
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(349, 89, 646, 271));
    EXPECT_FALSE(box->isChecked());
}

TEST_F(OptionsTest, LineToLineFollowsTheBoxsStateHoweverItIsToggled) {
    QCheckBox* box = screen->lineToLineBox();
    const int h = screen->passageBox()->oneLineHeight();
    const QRect strip(349, 329 - h, 646, h), normal(349, 89, 646, 271);
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->isChecked());
    EXPECT_EQ(screen->passageBox()->geometry(), strip);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(screen->passageBox()->geometry(), normal);
    // What the accessibility bus does: the state set from outside.
    box->setChecked(true);
    // setChecked() emits toggled() but not clicked(), so a screen that listened for clicks alone
    // would miss this change.
    EXPECT_EQ(screen->passageBox()->geometry(), strip);
    box->setChecked(true);  // no change of state: no switch
    EXPECT_EQ(screen->passageBox()->geometry(), strip);
    box->toggle();
    EXPECT_EQ(screen->passageBox()->geometry(), normal);
    // A click on the box itself.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(screen->passageBox()->geometry(), strip);
}

TEST_F(OptionsTest, TheStripFollowsTheWordsBeingMarked) {
    Table tmp = Table::open(ctx.folder.path(), "tmp");
    std::string longText;
    // Nine words take 6 characters with their blank, ninety take 7 and the rest 8, so the hundred
    // words typed below cover 54 + 630 + 8 = 692. The caret should then stand well past 500, far
    // from the top of the passage where it began.
    for (int i = 1; i <= 120; ++i) longText += "word" + std::to_string(i) + " ";
    ASSERT_TRUE(tmp.replaceText(2, "dataeng", longText));
    // The screen opened on the first record; picking row 1, which is record 2, makes it load the
    // long text. The signal is emitted by hand because setCurrentIndex() does not raise it.
    screen->passageList()->setCurrentIndex(1);
    emit screen->passageList()->activated(1);
    screen->lineToLineBox()->click();
    screen->Start_Test();
    for (int i = 1; i <= 100; ++i) type(screen->typingBox(), "word" + std::to_string(i) + " ");
    // The strip shows the line of the next word: its caret rectangle lies inside the strip.
    TextBox* passage = screen->passageBox();
    // cursorRect() is in viewport coordinates, so it is compared with the viewport's rectangle and
    // not with the box's geometry.
    const QRect caret = passage->cursorRect();
    EXPECT_TRUE(passage->viewport()->rect().intersects(caret)) << caret.y();
    EXPECT_GT(passage->textCursor().position(), 500);
}

// ---- MY CONTENTS ----

TEST_F(OptionsTest, MyContentsPutsThePlaceholderIntoAnEditablePassageBox) {
    screen->Start_Test();
    type(screen->typingBox(), "The cot ");  // marks in the passage box
    screen->Stop_Test();
    screen->myContentsButton()->click();
    TextBox* passage = screen->passageBox();
    EXPECT_EQ(passage->bytes(), "PASTE YOUR CONTENTS HERE.");
    EXPECT_TRUE(passage->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), passage);
    EXPECT_FALSE(passage->textCursor().hasSelection());
    // Position 4 is the start of the second word, where "cot" typed for "cat" had left its red
    // mark.
    EXPECT_NE(colourAt(4), QColor(255, 0, 0));  // the marks went with the old text
    EXPECT_TRUE(child("Label14")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(child("Label14"))->text(), QStringLiteral("Ctrl+V to paste your contents."));
}

TEST_F(OptionsTest, ThePlaceholderIsPlainTextThatOnlyTheUserSelectsOrDeletes) {
    screen->myContentsButton()->click();
    TextBox* passage = screen->passageBox();
    type(passage, "My ");  // the first keys go before it, they do not replace it
    EXPECT_EQ(passage->bytes(), "My PASTE YOUR CONTENTS HERE.");
    QApplication::clipboard()->setText(QStringLiteral("own "));
    QTest::keyClick(passage, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(passage->bytes(), "My own PASTE YOUR CONTENTS HERE.");
    // Nothing on the screen clears it: a test runs on the text as it stands.
    screen->Start_Test();
    tick(3);
    type(screen->typingBox(), "My own ");
    screen->Stop_Test();
    EXPECT_EQ(passage->bytes(), "My own PASTE YOUR CONTENTS HERE.");
    EXPECT_EQ(screen->session().passage(), passage->bytes());
    // The user deletes it: a selection of it and a Delete.
    QTextCursor c = passage->textCursor();
    // "My own " is seven characters long, so position 7 is where the placeholder begins.
    c.setPosition(7);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    passage->setTextCursor(c);
    QTest::keyClick(passage, Qt::Key_Delete);
    EXPECT_EQ(passage->bytes(), "My own ");
}

TEST_F(OptionsTest, APastedTextIsThePassageOfTheNextTestAndLocksMyContents) {
    screen->myContentsButton()->click();
    TextBox* passage = screen->passageBox();
    QTest::keyClick(passage, Qt::Key_A, Qt::ControlModifier);  // the user selects the placeholder
    QApplication::clipboard()->setText(QStringLiteral("Own words here"));
    QTest::keyClick(passage, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(passage->bytes(), "Own words here");
    EXPECT_FALSE(screen->myContentsButton()->isEnabled());
    // The test runs on the pasted text; the list keeps its title.
    screen->Start_Test();
    type(screen->typingBox(), "Own wards ");
    // Both words count as typed, and the single smry row is "wards" for "words". Judged against
    // the listed title's passage, "The cat ...", both words would have been wrong, so the one row
    // also proves which text was used.
    EXPECT_EQ(ctx.state.testcount.fwrd, 2);
    EXPECT_EQ(Table::open(ctx.folder.path(), "smry").count(), 1);
    EXPECT_EQ(trimBlanks(screen->selectedTitle()), "Practice Set 1");
    EXPECT_TRUE(passage->isEnabled());  // also during the test
    // Picking a title gives its passage and disables the box; MY CONTENTS stays locked.
    screen->passageList()->setCurrentIndex(1);
    emit screen->passageList()->activated(1);
    EXPECT_EQ(passage->bytes(), "A dog ran");
    EXPECT_FALSE(passage->isEnabled());
    EXPECT_FALSE(screen->myContentsButton()->isEnabled());
    // The fresh screen unlocks it.
    screen->Stop_Test();
    screen->Start_Test();
    EXPECT_TRUE(screen->myContentsButton()->isEnabled());
}

TEST_F(OptionsTest, TypingIntoThePassageBoxKeepsMyContentsAndTheListFocusReloadsTheTitle) {
    screen->myContentsButton()->click();
    TextBox* passage = screen->passageBox();
    // The caret starts in front of the placeholder, so End is needed to add text behind it.
    QTest::keyClick(passage, Qt::Key_End);
    type(passage, " and more");
    EXPECT_EQ(passage->bytes(), "PASTE YOUR CONTENTS HERE. and more");
    // An edit must reach the session as well as the display, or the next test would run on the old
    // text.
    EXPECT_EQ(screen->session().passage(), passage->bytes());
    EXPECT_TRUE(screen->myContentsButton()->isEnabled());
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(screen->passageList(), &in);
    EXPECT_EQ(passage->bytes(), "The cat sat on the mat");
}

// ---- SET FONT ----

TEST_F(OptionsTest, SetFontAppliesTheChosenNameAndSizeToBothBoxes) {
    struct Case {
        std::optional<QString> answer;
        QString family;
        int size;
    };
    // The rows build on one another: the cancelled one expects the Arial 100 left by the row
    // before it, not the profile's font, so their order matters.
    const Case cases[] = {
        {QStringLiteral("Courier New,8,B"), QStringLiteral("Courier New"), 8},
        {QStringLiteral("Arial,100,I"), QStringLiteral("Arial"), 100},
        {std::nullopt, QStringLiteral("Arial"), 100},  // cancelled: nothing changes
    };
    for (const auto& c : cases) {
        ctx.dialogs.fonts.push_back(c.answer);
        screen->setFontButton()->click();
        ASSERT_FALSE(ctx.dialogs.fontRequests.empty());
        // The dialog is opened with the profile's default even after another font has been chosen.
        EXPECT_EQ(ctx.dialogs.fontRequests.back(), QStringLiteral("Arial,17,N"));
        for (TextBox* box : {screen->passageBox(), screen->typingBox()}) {
            EXPECT_EQ(box->font().family(), c.family);
            EXPECT_EQ(box->font().pointSize(), c.size);
            EXPECT_FALSE(box->font().bold());  // the style is not applied
            EXPECT_FALSE(box->font().italic());
        }
    }
    // The font holds through the layout switches and a test.
    screen->Start_Test();
    type(screen->typingBox(), "The ");
    screen->Stop_Test();
    EXPECT_EQ(screen->passageBox()->font().pointSize(), 100);
    EXPECT_EQ(screen->passageBox()->bytes(), "The cat sat on the mat");
}

TEST_F(OptionsTest, SetFontCancelledKeepsTheProfilesFont) {
    screen->setFontButton()->click();
    // With no answer queued, the request is recorded but nothing is applied. The dialog's default,
    // Arial 17, differs from the profile's Times New Roman 20, so applying it by mistake would
    // show below.
    EXPECT_EQ(ctx.dialogs.fontRequests.size(), 1u);
    EXPECT_EQ(screen->passageBox()->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(screen->typingBox()->font().pointSize(), 20);
}

}  // namespace
}  // namespace vandrel

#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/menu_widgets.h"
#include "platform/table.h"
#include "services/profile.h"
#include "services/table_layouts.h"
#include "support/damaged_tables.h"
#include "support/program_folder.h"

using namespace vandrel;

namespace {

// These texts are compared letter for letter, spelling included, so a change of wording in the
// menu needs the same change here.
const QString kNoRoll = QStringLiteral("Your Roll Number for Online Exam : Generated after next online submission.");
const QString kSaved =
    QStringLiteral("Your target is saved. You get message in learning mode when you will achive this targate.");

struct RegRow {
    std::string mob;
    double rol = 0;
};

// Binary mode keeps the bytes unchanged, which lets the damage tests prove that a failed save left
// the file alone.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Owns all that the menu is built from. The tables are prepared before start() where the menu has
// to find them at opening; rewriting them later tests whether it reads them again.
struct MenuTest : ::testing::Test {
    test::TestContext t;
    test::FixedDesktop desktop;
    ScreenRegistry registry;
    std::vector<QString> opened;
    std::vector<int> fstartSeen;  // fstart as each screen found it when it opened
    int quits = 0;
    std::unique_ptr<MainMenu> menu;

    void SetUp() override {
        for (const char* name :
             {"acdetailkey", "numeric", "acdetailadv", "hindiadv", "mid", "typegameeng", "edithindi", "editenglish"}) {
            const QString n = QString::fromLatin1(name);
            registry.add(n, [this, n](Context& c) {
                opened.push_back(n);
                // Taken inside the factory, so it is the value at the moment of opening, after the
                // menu has done its own resets.
                fstartSeen.push_back(c.state.testcount.fstart);
                return new Screen(c, n);
            });
        }
        // Gives each test a reg table without records and a target of 0; tests call the same
        // helpers again to replace them.
        setReg({});
        setTarget(0);
    }
    void TearDown() override { menu.reset(); }

    void start(int screenWidth = 1280) {
        desktop.width = screenWidth;
        // The new menu is built before the assignment destroys an old one, so the loops that start
        // several menus reset the old one at the end of a round.
        menu = std::make_unique<MainMenu>(t.context, registry, desktop);
        menu->setOnQuit([this] { ++quits; });
        menu->show();
        // Focus and hot keys work only in the active window.
        QApplication::setActiveWindow(menu.get());
        pointAway();  // the pointer enters the window where nothing lies
    }

    // Throws when no control has both the name and the type asked for, so a renamed control ends
    // the test with its name instead of a null access.
    template <class W = QWidget>
    W* child(const char* name) {
        W* w = menu->findChild<W*>(QString::fromLatin1(name));
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return w;
    }

    void setReg(const std::vector<RegRow>& rows) {
        Table reg = Table::create(t.folder.path() / "reg.dbf", layouts::reg(), true);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(reg.ok()) << reg.error();
        for (const RegRow& row : rows) {
            Record r = reg.blankRecord();
            r.setText("mob", row.mob);
            r.setNumber("rol", row.rol);
            ASSERT_TRUE(reg.append(r)) << reg.error();
        }
    }
    void setTarget(double value) {
        Table target = Table::create(t.folder.path() / "target.dbf", layouts::target(), true);
        ASSERT_TRUE(target.ok()) << target.error();
        Record r = target.blankRecord();
        r.setNumber("target", value);
        ASSERT_TRUE(target.append(r)) << target.error();
    }
    // Opening the stream cuts the file to nothing first, so just this one word remains and it is
    // no longer a table. The temporary stream closes at the end of the statement, before the menu
    // reads the file.
    void damage(const char* file) { std::ofstream(t.folder.path() / file, std::ios::binary) << "damaged"; }

    // A null point stands for the centre. QPoint(0, 0) is null too, so the top left corner cannot
    // be asked for.
    void hover(QWidget* w, QPoint at = {}) { QTest::mouseMove(w, at.isNull() ? w->rect().center() : at); }
    // A spot of the header where no control lies.
    void pointAway() { QTest::mouseMove(menu.get(), QPoint(600, 40)); }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void closeTopScreen() { menu->stack().closeScreen(menu->stack().topScreen()); }

    bool shown(std::initializer_list<const char*> names) {
        // isHidden tells whether the control itself was hidden, without regard to its parents, so
        // the answer holds even while the window is covered.
        for (const char* n : names)
            if (child(n)->isHidden()) return false;
        return true;
    }
    // Not the opposite of shown(): a group that is partly hidden fails both, so a forgotten
    // control is noticed either way.
    bool hidden(std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (!child(n)->isHidden()) return false;
        return true;
    }
    bool entryShown() { return shown({"mobileLabel", "mobileBox", "mobileOnce"}); }
    bool entryHidden() { return hidden({"mobileLabel", "mobileBox", "mobileOnce"}); }
    QColor background(const char* name) { return child(name)->palette().color(QPalette::Window); }
};

// Counts how often a widget is hidden.
struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a hide event and 0 for others; returning false lets the event
        // go on to the widget.
        hides += event->type() == QEvent::Hide;
        return false;
    }
};

}  // namespace

TEST_F(MenuTest, OpensWithItsPanelsHiddenAndTheAboutPanelShown) {
    // Leftovers of an earlier test run; the menu has to replace them with its own start values of
    // 15, 60 and 0.
    t.state.testcount.fm = 3;
    t.state.testcount.fkey = 12;
    start();
    EXPECT_EQ(menu->windowTitle(), "Vandrel 1.3");
    EXPECT_FALSE(menu->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(menu->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(menu->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(t.state.testcount.fm, 15);
    EXPECT_EQ(t.state.testcount.fs, 60);
    EXPECT_EQ(t.state.testcount.fkey, 0);

    EXPECT_TRUE(hidden({"keyboardGuide", "englishAdv", "hindiAdv", "mobileLabel", "mobileBox", "mobileOnce",
                        "targetFrame", "targetLabel", "targetBox", "targetSave", "editHindi", "editEnglish"}));
    EXPECT_TRUE(shown({"aboutFrame", "aboutLogo", "aboutName", "aboutBy", "aboutMaker", "webAddress"}));
    EXPECT_EQ(child<QLabel>("webAddress")->text(), "127.0.0.1") << "the service host of the context";
    EXPECT_EQ(child<QLabel>("descriptionLine")->text(), "");
    EXPECT_EQ(child<QLabel>("rollLine")->text(), kNoRoll);
    EXPECT_EQ(child("editHindi")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(child("editEnglish")->focusPolicy(), Qt::NoFocus);
}

TEST_F(MenuTest, CaptionsAndHotKeysAreTheProgramsOwn) {
    start();
    const std::pair<const char*, const char*> labels[] = {
        {"learningModeMenu", "Learning Mode   >>"},
        {"advanceModeMenu", "Advance Mode    >>"},
        {"numericPractice", "Numeric Practice"},
        {"setTargete", "Set Targete"},
        {"setTarget", "Set Target"},
        {"oldOnlineResults", "Old Online Results"},
        {"update", "Update"},
        {"exit", "Exit"},
        {"exit2", "Exit"},
        {"mainMenuLabel", "Main Menu"},
        {"learningModeLabel", "Learning Mode"},
        {"targetLabel", "Trgeted Net Words Per Minut:"},
        {"mobileLabel", "Mobile Number (Must be entered):"},
        {"mobileOnce", "(One time only.)"},
        {"aboutName", "Vandrel"},
        {"aboutBy", "A Product of :"},
        {"aboutMaker", "Orlesta Solutions."},
        {"feature3",
         "It\u2019s a suitable platform to analyze your typing skills and to correct  your  speed  as well "
         "as accuracy."},
    };
    // Read as UTF-8 because the apostrophe in the feature3 text has no place in Latin-1.
    for (const auto& [name, text] : labels) EXPECT_EQ(child<QLabel>(name)->text(), QString::fromUtf8(text)) << name;

    // The labels in this list are looked up by their text among all labels, not by object name.
    QStringList texts;
    for (const QLabel* l : menu->findChildren<QLabel*>()) texts << l->text();
    for (const char* text : {"Vandrel 1.1", "Welcome To Vandrel", "Version: 1.3", "Boost Your Typping Skills",
                             "Exam & Speed Mode", "Typing Games"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;

    const std::tuple<const char*, const char*, int> buttons[] = {
        {"keyboardGuide", "KEY BOARD GUIDE", Qt::Key_K}, {"englishAdv", "ENGLISH (ADV.)", Qt::Key_G},
        {"hindiAdv", "HINDI (ADV.)", Qt::Key_V},         {"targetSave", "Save", Qt::Key_S},
        {"editHindi", "EDIT HINDI ", Qt::Key_E},         {"editEnglish", "EDIT ENGLISH", Qt::Key_D},
    };
    for (const auto& [name, caption, key] : buttons) {
        const QString text = child<QPushButton>(name)->text();
        EXPECT_EQ(QString(text).remove('&'), QString::fromLatin1(caption)) << name;
        // The hot key is the letter marked with the ampersand, which need not be the first one:
        // "ENGLISH (ADV.)" answers to Alt+G. The line before drops the mark to compare the bare
        // caption.
        EXPECT_EQ(QKeySequence::mnemonic(text), QKeySequence(Qt::ALT | key)) << name;
    }
}

TEST_F(MenuTest, CentresHorizontallyAtEveryActivation) {
    // The left edge is half of the width minus 1024, with halves rounded away from zero: 1367
    // gives 171.5 and so 172, and 800 gives -112.
    const std::pair<int, int> cases[] = {{1280, 128}, {1367, 172}, {800, -112}, {1024, 0}};
    for (const auto& [width, left] : cases) {
        SCOPED_TRACE(width);
        start(width);
        // Only the width comes from the test desktop; the vertical position is checked against the
        // real screen.
        const QRect screen = menu->screen()->availableGeometry();
        const int centredTop = screen.top() + (screen.height() - 700) / 2;
        EXPECT_EQ(menu->pos(), QPoint(left, centredTop)) << "first show";
        EXPECT_EQ(menu->size(), QSize(1024, 700));

        // Moved and resized by the user, then a screen opens and closes.
        menu->move(left + 77, centredTop + 33);
        menu->resize(900, 500);
        // This picture opens its screen without a stored mobile number, so the empty reg table is
        // no obstacle.
        click(child("learningPicture"));
        ASSERT_EQ(menu->stack().depth(), 1);
        closeTopScreen();
        // Only the first show centres vertically. Coming back sets the left edge and the size
        // again but keeps the height at which the user left the window.
        EXPECT_EQ(menu->pos(), QPoint(left, centredTop + 33)) << "back from a screen";
        EXPECT_EQ(menu->size(), QSize(1024, 700));

        // Any other activation, e.g. from another program.
        menu->move(left - 40, centredTop + 10);
        // Sent directly, so the activation is tested without a second program.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(menu.get(), &activate);
        EXPECT_EQ(menu->pos(), QPoint(left, centredTop + 10)) << "activated";
        menu.reset();
    }
    EXPECT_EQ(MainMenu::leftEdge(1023), -1) << "a half away from zero below the window width too";
}

TEST_F(MenuTest, TheWindowKeepsItsSizeWhateverTheUserDoes) {
    start();
    // Fixed: the window system offers no resize, and a smaller window would cut off the menu and Exit.
    EXPECT_EQ(menu->minimumSize(), QSize(1024, 700));
    EXPECT_EQ(menu->maximumSize(), QSize(1024, 700));
    menu->resize(800, 500);
    QApplication::processEvents();
    EXPECT_EQ(menu->size(), QSize(1024, 700));
    menu->resize(1400, 900);
    QApplication::processEvents();
    EXPECT_EQ(menu->size(), QSize(1024, 700));
}

TEST_F(MenuTest, KeyboardGuideShowsOnlyWhileThePointerIsOnItsLabelOrOnIt) {
    start();
    auto* label = child("learningModeMenu");
    auto* guide = child("keyboardGuide");
    // The guide overlaps the label, so the pointer enters near the left end to be on the label and
    // not on the button.
    const QPoint labelStart(20, label->height() / 2);
    pointAway();
    EXPECT_TRUE(guide->isHidden());

    hover(label, labelStart);
    EXPECT_FALSE(guide->isHidden());
    EXPECT_EQ(guide->width(), 240);
    EXPECT_TRUE(label->geometry().intersects(guide->geometry())) << "the pointer passes from label to button";

    HideCounter counter;
    // Installed once the guide is shown, so it counts just the hides during the move from label to
    // button. A hide and show in quick succession would leave the final state right and flicker
    // all the same.
    guide->installEventFilter(&counter);
    hover(guide);
    EXPECT_FALSE(guide->isHidden());
    EXPECT_EQ(counter.hides, 0) << "not even for a moment";
    EXPECT_EQ(guide->width(), 280);

    hover(label, labelStart);
    EXPECT_FALSE(guide->isHidden());
    EXPECT_EQ(guide->width(), 240);

    pointAway();
    EXPECT_TRUE(guide->isHidden()) << "left the label for elsewhere";

    hover(label, labelStart);
    hover(guide);
    // Leaving from the widened button must also put its width back to 240, or it would appear wide
    // the next time.
    hover(child("advanceModeMenu"), labelStart);
    EXPECT_TRUE(guide->isHidden()) << "left the button for another label";
    EXPECT_EQ(guide->width(), 240);
}

TEST_F(MenuTest, AdvanceButtonsShowAndHideTogether) {
    start();
    auto* label = child("advanceModeMenu");
    auto* english = child("englishAdv");
    auto* hindi = child("hindiAdv");
    hover(label, QPoint(20, label->height() / 2));
    EXPECT_FALSE(english->isHidden());
    EXPECT_FALSE(hindi->isHidden());

    // The two buttons share one visibility but widen one by one: 280 under the pointer, 240
    // otherwise.
    hover(english);
    EXPECT_EQ(english->width(), 280);
    EXPECT_EQ(hindi->width(), 240);
    hover(hindi);
    EXPECT_FALSE(english->isHidden());
    EXPECT_EQ(english->width(), 240);
    EXPECT_EQ(hindi->width(), 280);

    hover(child("numericPractice"));
    EXPECT_TRUE(english->isHidden());
    EXPECT_TRUE(hindi->isHidden());
}

TEST_F(MenuTest, MenuLabelsChangeTheirBackgroundWhileThePointerIsOnThem) {
    start();
    for (const char* name : {"learningModeMenu", "advanceModeMenu", "numericPractice", "setTargete", "setTarget",
                             "oldOnlineResults", "exit"}) {
        SCOPED_TRACE(name);
        // Each round starts with the pointer elsewhere, so the first check sees the resting colour
        // and the move counts as entering.
        pointAway();
        EXPECT_EQ(background(name), QColor(53, 150, 202));
        hover(child(name), QPoint(20, 10));
        EXPECT_EQ(background(name), QColor(0, 128, 155));
        pointAway();
        EXPECT_EQ(background(name), QColor(53, 150, 202));
    }
    // These labels keep their colour. They have no common one, so each is compared with its own
    // colour from before.
    for (const char* name : {"update", "exit2", "mainMenuLabel", "learningModeLabel"}) {
        SCOPED_TRACE(name);
        pointAway();
        const QColor before = background(name);
        hover(child(name));
        EXPECT_EQ(background(name), before);
    }
}

TEST_F(MenuTest, PicturesDescribeThemselvesAndTheGamesTextStays) {
    start();
    auto* line = child<QLabel>("descriptionLine");
    const std::pair<const char*, const char*> highlighted[] = {
        {"learningPicture", "To learn fast typing with keyboard guide and increase your speed."},
        {"featuresPicture", "All prime features of the software available here."},
        {"examPicture", "You can practice for different exams here."},
        {"closePicture", "Thanks for using this software."},
    };
    for (const auto& [name, text] : highlighted) {
        SCOPED_TRACE(name);
        auto* picture = child<PictureItem>(name);
        hover(picture);
        EXPECT_EQ(line->text(), text);
        EXPECT_TRUE(picture->highlighted());
        pointAway();
        EXPECT_EQ(line->text(), "");
        EXPECT_FALSE(picture->highlighted());
    }

    // This picture differs from the four above: leaving it does not empty the line, and its text
    // stays until another picture writes its own.
    auto* games = child<PictureItem>("gamesPicture");
    hover(games);
    EXPECT_EQ(line->text(), "Learn with games and fun...");
    EXPECT_FALSE(games->highlighted()) << "no border, no underline";
    pointAway();
    EXPECT_EQ(line->text(), "Learn with games and fun...");
    hover(child("examPicture"));
    EXPECT_EQ(line->text(), "You can practice for different exams here.");
}

TEST_F(MenuTest, MainMenuHidesTheFrameAndTheFeaturesPictureTogglesThePanel) {
    start();
    const auto rest = {"aboutLogo", "aboutName", "aboutBy", "aboutMaker", "webAddress"};
    // Hides the frame and leaves the rest standing. The picture then goes by the frame alone:
    // hidden brings all six controls back, shown hides all six, so the mixed state after this
    // click ends in everything shown.
    click(child("mainMenuLabel"));
    EXPECT_TRUE(hidden({"aboutFrame"}));
    for (const char* n : rest) EXPECT_FALSE(child(n)->isHidden()) << n;

    click(child("featuresPicture"));
    EXPECT_TRUE(shown({"aboutFrame"}));
    for (const char* n : rest) EXPECT_FALSE(child(n)->isHidden()) << n;

    click(child("featuresPicture"));
    EXPECT_TRUE(hidden({"aboutFrame"}));
    for (const char* n : rest) EXPECT_TRUE(child(n)->isHidden()) << n;

    click(child("featuresPicture"));
    EXPECT_TRUE(shown({"aboutFrame", "aboutLogo", "aboutName", "aboutBy", "aboutMaker", "webAddress"}));
}

namespace {
// One menu item behind the mobile number check, with what a click on it must lead to.
struct GatedItem {
    const char* control;
    const char* label;  // the label to hover first, for a hover button
    const char* screen;
    // The value t.state.he must have after the click, set even when the check turns the user away.
    int he;
};
const GatedItem kGated[] = {
    {"keyboardGuide", "learningModeMenu", "acdetailkey", 1},
    {"englishAdv", "advanceModeMenu", "acdetailadv", 1},
    {"hindiAdv", "advanceModeMenu", "hindiadv", 2},
    {"numericPractice", nullptr, "numeric", 1},
    {"examPicture", nullptr, "mid", 1},
};
}  // namespace

TEST_F(MenuTest, GatedItemsShowTheMobileEntryUntilANumberIsStored) {
    // No record, an empty number, 5 digits and 9 digits: all short of the ten that open the gate.
    const std::vector<RegRow> regs[] = {{}, {{""}}, {{"98765"}}, {{"987654321"}}};
    for (const auto& rows : regs) {
        SCOPED_TRACE(rows.empty() ? std::string("no record") : "mob '" + rows[0].mob + "'");
        setReg(rows);
        for (const GatedItem& item : kGated) {
            SCOPED_TRACE(item.control);
            start();
            // Must still be 1 afterwards, since a refused item may not touch the counters; once
            // the gate is open, the same click sets it to 0.
            t.state.testcount.fstart = 1;
            if (item.label) hover(child(item.label), QPoint(20, 10));
            click(child(item.control));
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(entryShown());
            EXPECT_EQ(QApplication::focusWidget(), child("mobileBox"));
            EXPECT_EQ(t.state.testcount.fstart, 1);
            EXPECT_EQ(t.state.he, item.he);
            // A fresh menu for each item starts with the entry hidden, so its showing is due to
            // this click.
            menu.reset();
        }
    }
}

TEST_F(MenuTest, GatedItemsOpenTheirScreenOnceANumberIsStored) {
    setReg({{"9876543210"}});
    start();
    for (const GatedItem& item : kGated) {
        SCOPED_TRACE(item.control);
        // Set again in each round because opening the previous screen has put it to 0.
        t.state.testcount.fstart = 1;
        if (item.label) hover(child(item.label), QPoint(20, 10));
        click(child(item.control));
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), item.screen);
        EXPECT_EQ(fstartSeen.back(), 0);
        EXPECT_TRUE(entryHidden());
        closeTopScreen();
        // One menu serves all items here, so the hover buttons are sent away before the next
        // round.
        pointAway();
    }
}

TEST_F(MenuTest, LearningAndGamesOpenWithoutTheGateAndSetNothing) {
    const std::pair<const char*, const char*> items[] = {
        {"learningPicture", "acdetailkey"}, {"learningModeLabel", "acdetailkey"}, {"gamesPicture", "typegameeng"}};
    start();
    for (const auto& [control, screen] : items) {
        // The reg table is empty, so a gate would have stopped these items. The 1 found by the
        // screen shows that they skip the reset too.
        t.state.testcount.fstart = 1;
        click(child(control));
        ASSERT_FALSE(opened.empty()) << control;
        EXPECT_EQ(opened.back(), screen);
        EXPECT_EQ(fstartSeen.back(), 1) << control;
        EXPECT_TRUE(entryHidden());
        closeTopScreen();
    }
}

TEST_F(MenuTest, HotKeysReachOnlyShownButtons) {
    // With a number stored the gate is open, so the silence of the keys below is due to the hidden
    // buttons alone.
    setReg({{"9876543210"}});
    start();
    QTest::keyClick(menu.get(), Qt::Key_K, Qt::AltModifier);
    QTest::keyClick(menu.get(), Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(menu.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(opened.empty()) << "hidden buttons answer no hot key";

    hover(child("learningModeMenu"), QPoint(20, 10));
    QTest::keyClick(menu.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(opened, std::vector<QString>{"acdetailkey"});
}

TEST_F(MenuTest, WrongMobileEntriesAreToldOnceAndKeepTheGateShut) {
    start();
    click(child("numericPractice"));
    auto* box = child<QLineEdit>("mobileBox");

    // The message box takes the focus away from the box while it shows.
    int echoes = 0;
    t.dialogs.onShow = [&](const test::ScriptedDialogs::Shown&) {
        // If the menu answered a focus loss during its own message with another message, each
        // would bring the next. The limit of 3 ends such a chain, so the count check fails instead
        // of the test never returning.
        if (echoes++ >= 3) return;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    };
    QTest::keyClicks(box, "987654321");
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, "Wrong entry");
    EXPECT_EQ(t.dialogs.shown[0].title, "Message");
    EXPECT_TRUE(entryShown());
    EXPECT_EQ(box->text(), "987654321");

    // Another window taking the focus is no leaving of the box.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &away);
    EXPECT_EQ(t.dialogs.shown.size(), 1u);

    click(child("numericPractice"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(entryShown());

    // All nines: the tenth digit leaves the box by itself.
    t.dialogs.onShow = nullptr;
    box->clear();
    // Ten digits long and still refused: length alone is not enough.
    QTest::keyClicks(box, "9999999999");
    // One message from the 9-digit entry and one from this, although no Tab was pressed here.
    EXPECT_EQ(t.dialogs.count("Wrong entry"), 2);
    EXPECT_NE(QApplication::focusWidget(), box);
    EXPECT_TRUE(entryShown());
    EXPECT_EQ(Table::open(t.folder.path(), "reg").count(), 0) << "nothing stored";
}

TEST_F(MenuTest, AValidEntryChangesTheShortRecordAndOpensTheGate) {
    setReg({{"12345", 777}});
    start();
    click(child("examPicture"));
    auto* box = child<QLineEdit>("mobileBox");
    ASSERT_TRUE(entryShown());

    // Digits only, and the tenth digit leaves the box.
    QTest::keyClicks(box, "98a76-543");
    EXPECT_EQ(box->text(), "9876543");
    QTest::keyClicks(box, "0123");
    EXPECT_EQ(box->text(), "9876543012") << "ten at most";
    EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_TRUE(entryHidden());

    const Table reg = Table::open(t.folder.path(), "reg");
    ASSERT_EQ(reg.count(), 1);
    EXPECT_EQ(reg.record(1).text("mob"), "9876543012");
    // The existing record is changed in place: the count stays 1 and the roll number 777 survives.
    EXPECT_EQ(reg.record(1).number("rol"), 777);
    EXPECT_TRUE(opened.empty()) << "the entry itself opens nothing";

    t.state.testcount.fstart = 1;
    click(child("examPicture"));
    EXPECT_EQ(opened, std::vector<QString>{"mid"});
    EXPECT_EQ(fstartSeen.back(), 0);
}

// A damaged reg offers the way on: No keeps the entry open and reg as it was; Yes keeps reg as
// a copy, rewrites it and stores the number.
TEST_F(MenuTest, AMobileOntoADamagedRegOffersTheWayOn) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        damage("reg.dbf");
        start();
        click(child("numericPractice"));
        t.dialogs.answers = {yes};
        QTest::keyClicks(child("mobileBox"), "9876543210");
        EXPECT_EQ(t.dialogs.lastText(),
                  "The mobile number cannot be saved, because the profile table reg.dbf is damaged: nothing in it "
                  "could be read.\n\nKeep a copy of the damaged files in the program folder (named "
                  "reg_damaged_20261227_103045) and go on with what could be read?");
        EXPECT_EQ(entryShown(), !yes);
        EXPECT_EQ(profile::mobileStored(t.folder.path()), yes);
        EXPECT_EQ(std::filesystem::exists(t.folder.path() / "reg_damaged_20261227_103045.dbf"), yes);
        EXPECT_EQ(readBytes(t.folder.path() / (yes ? "reg_damaged_20261227_103045.dbf" : "reg.dbf")), "damaged");
    }
}

// A reg that cannot be written at all keeps the entry open and says so.
TEST_F(MenuTest, AMobileThatCannotBeStoredKeepsTheEntryOpen) {
    start();
    click(child("numericPractice"));
    const test::ReadOnlyFolder readOnly(t.folder.path());
    QTest::keyClicks(child("mobileBox"), "9876543210");
    EXPECT_EQ(t.dialogs.lastText(), "The mobile number could not be saved.");
    EXPECT_TRUE(entryShown());
}

TEST_F(MenuTest, RollLineIsRebuiltWhenTheLastScreenCloses) {
    setReg({{"9876543210", 0}});
    start();
    auto* line = child<QLabel>("rollLine");
    EXPECT_EQ(line->text(), kNoRoll) << "no roll number before an online submission";

    click(child("learningPicture"));
    // Rewritten while a screen covers the menu, so the new line can only come from reading the
    // table again at closing. Both fields show in it: 1000000 from rol, and a 123 that matches
    // digits of the mobile number.
    setReg({{"0123456789", 1000000}});  // as a submission would leave it
    closeTopScreen();
    EXPECT_EQ(line->text(), "Your Roll Number For Online Exam :    1000123");
    EXPECT_TRUE(menu->hasFocus());
}

TEST_F(MenuTest, TargetIsLoadedSavedAndReloaded) {
    setTarget(35);
    start();
    click(child("setTargete"));
    auto* box = child<QSpinBox>("targetBox");
    EXPECT_TRUE(shown({"targetFrame", "targetLabel", "targetBox", "targetSave"}));
    EXPECT_EQ(box->value(), 35);
    EXPECT_TRUE(box->hasFocus());

    // Typing replaces the 35 without deleting it first, so the box must open with its number
    // selected.
    QTest::keyClicks(box, "42");
    QTest::keyClick(menu.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(hidden({"targetFrame", "targetLabel", "targetBox", "targetSave"}));
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, kSaved);
    EXPECT_EQ(t.dialogs.shown[0].title, "Message");
    EXPECT_EQ(profile::readTarget(t.folder.path()), 42);
    // Still one record: saving overwrites the target instead of adding a row.
    EXPECT_EQ(Table::open(t.folder.path(), "target").count(), 1);

    // Opening again reloads the stored value and drops what was typed.
    click(child("setTarget"));
    EXPECT_EQ(box->value(), 42);
    // Typed but not saved; opening the panel from the other label has to bring back 42.
    QTest::keyClicks(box, "77");
    click(child("setTargete"));
    EXPECT_EQ(box->value(), 42);

    // Zero is a valid target and is stored with the same message.
    QTest::keyClicks(box, "0");
    click(child("targetSave"));
    EXPECT_EQ(profile::readTarget(t.folder.path()), 0);
    EXPECT_EQ(t.dialogs.count(kSaved), 2);
}

TEST_F(MenuTest, ATargetOntoADamagedTableOffersTheWayOn) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        damage("target.dbf");
        start();
        click(child("setTarget"));
        auto* box = child<QSpinBox>("targetBox");
        EXPECT_EQ(box->value(), 0);
        QTest::keyClicks(box, "50");
        t.dialogs.shown.clear();
        t.dialogs.answers = {yes};
        click(child("targetSave"));
        ASSERT_EQ(t.dialogs.shown.size(), yes ? 2u : 1u);
        EXPECT_TRUE(t.dialogs.shown[0].text.startsWith(
            "The target cannot be saved, because the target table target.dbf is damaged: nothing in it could be read."))
            << t.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(t.dialogs.count(kSaved), yes ? 1 : 0);
        EXPECT_EQ(shown({"targetFrame", "targetLabel", "targetBox", "targetSave"}), !yes);
        EXPECT_EQ(profile::readTarget(t.folder.path()), yes ? 50 : 0);
        EXPECT_EQ(readBytes(t.folder.path() / (yes ? "target_damaged_20261227_103045.dbf" : "target.dbf")), "damaged");
    }
}

// A target that cannot be written at all keeps the panel open with what was typed.
TEST_F(MenuTest, ATargetThatCannotBeSavedKeepsThePanelOpen) {
    start();
    click(child("setTarget"));
    auto* box = child<QSpinBox>("targetBox");
    QTest::keyClicks(box, "50");
    const test::ReadOnlyFolder readOnly(t.folder.path());
    click(child("targetSave"));
    EXPECT_EQ(t.dialogs.count(kSaved), 0);
    EXPECT_EQ(t.dialogs.lastText(), "The target could not be saved.");
    EXPECT_TRUE(shown({"targetFrame", "targetLabel", "targetBox", "targetSave"}));
    EXPECT_EQ(box->value(), 50);
}

TEST_F(MenuTest, ExitsQuitAtOnceWithoutAQuestion) {
    for (const char* exit : {"exit", "exit2", "closePicture"}) {
        start();
        click(child(exit));
        EXPECT_EQ(quits, 1) << exit;
        // Set back in each round, so an exit that quits twice or not at all is seen by name.
        quits = 0;
        menu.reset();
    }
    start();
    menu->close();
    EXPECT_EQ(quits, 1) << "the close box";
    EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(MenuTest, AScreenOverTheMenuTakesOverTheMenusHotKeys) {
    // The exam selector's stand-in marks the same letter as the target panel's "Save".
    int starts = 0;
    // Takes the place of the "mid" entry made in SetUp, and must be in before the item is clicked.
    registry.add("mid", [&](Context& c) {
        auto* screen = new Screen(c, "mid");
        auto* startButton = new QPushButton("&Start", screen);
        QObject::connect(startButton, &QPushButton::pressed, [&] { ++starts; });
        return screen;
    });
    setReg({{"9876543210"}});
    start();
    // Opens the target panel first, so that Save is shown and its Alt+S is live when the screen
    // comes to lie over it.
    click(child("setTargete"));
    click(child("examPicture"));
    ASSERT_EQ(menu->stack().depth(), 1);
    // Qt fires neither button when two enabled ones in a window claim the same key, so the count
    // of 1 shows that the covered Save has given up its key.
    QTest::keyClick(menu->stack().topScreen(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(t.dialogs.shown.empty()) << "the covered Save stays untouched";

    closeTopScreen();
    // The panel was never closed, so Save is still there and must have its key back.
    QTest::keyClick(menu.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(t.dialogs.count(kSaved), 1) << "and answers again once the menu is uncovered";
}

TEST_F(MenuTest, WebLinksReachTheService) {
    // Set before the menu is built, because the address label and the links take the host from the
    // context.
    t.context.serviceHost = "svc.test";
    start();
    // No connection: the results page stays shut.
    click(child("oldOnlineResults"));
    EXPECT_EQ(t.dialogs.lastText(), "Pleae check you internet connection");
    EXPECT_TRUE(t.browser.opened.empty());
    // An update reply that is not the congratulation opens the update page.
    click(child("update"));
    // A count of 1 also confirms that the results click before it opened nothing.
    ASSERT_EQ(t.browser.opened.size(), 1u);
    EXPECT_EQ(t.browser.opened.back(), "http://svc.test/checkupdate.php?ver=1.1");
    click(child("webAddress"));
    EXPECT_EQ(t.browser.opened.back(), "https://svc.test/");
}

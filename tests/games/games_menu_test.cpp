/*
 * Checks the games menu with simulated mouse clicks, then the parts that start programs and hold
 * back input. The menu gets a starter that only notes file names in the fixture's list, so a click
 * on a tile can be followed to the program it asks for without running one. The folder starter is
 * tried separately, with small shell scripts under program names that leave marker files behind.
 */
#include "games/games_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "games/game_screens.h"
#include "games/games_layout.h"
#include "services/alt_charts.h"
#include "services/screen_host_double.h"
#include "support/program_folder.h"

namespace vandrel {
namespace {

// Records every program the menu asks for.
class RecordingStarter final : public ProgramStarter {
public:
    // Not owned. It points to the fixture's list, which must outlive the menu, because the menu
    // owns this starter.
    std::vector<QString>* started;
    explicit RecordingStarter(std::vector<QString>* log) : started(log) {}
    void runAndWait(const QString& fileName) override { started->push_back(fileName); }
};

struct GamesMenuTest : ::testing::Test {
    test::TestContext t;
    ScreenRegistry registry;
    std::vector<QString> started;
    RecordingStarter* starter = nullptr;
    std::unique_ptr<test::StackHost> host;
    GamesMenu* menu = nullptr;

    void SetUp() override {
        // The factory runs when the host opens the screen and hands out a plain pointer whose
        // ownership passes to the caller. The fixture's `menu` is only a second view of it, valid
        // as long as the host keeps the screen.
        registry.add(QString::fromLatin1(GamesMenu::kName), [this](Context& c) {
            auto s = std::make_unique<RecordingStarter>(&started);
            starter = s.get();
            menu = new GamesMenu(c, std::move(s));
            return menu;
        });
        host = std::make_unique<test::StackHost>(registry, t.context);
        host->window.show();
        ASSERT_TRUE(host->openScreen(QString::fromLatin1(GamesMenu::kName)));
        QApplication::processEvents();
    }
    void TearDown() override {
        // The host goes first, while the registry, the context and the list that its screen refers
        // to still exist.
        host.reset();
        QApplication::processEvents();
    }
    // A click where tile `index` shows on the picture, not where the button says it lies.
    void clickTile(int index) {
        const QPoint at = menu->tileArea(index).center();
        // childAt() gives the topmost visible child, so if the picture lay over the button, the
        // picture would get the click and no game would start.
        QWidget* under = menu->childAt(at);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(menu, at));
    }
};

TEST_F(GamesMenuTest, EachTileStartsItsOwnGameOnce) {
    const char* expected[] = {"game1_chr.exe", "game2.exe", "game4.exe", "game5.exe", "game7.exe"};
    for (int i = 0; i < 5; ++i) {
        started.clear();
        clickTile(i);
        ASSERT_EQ(started.size(), 1u) << "tile " << i;
        EXPECT_EQ(started[0], QString::fromLatin1(expected[i]));
        EXPECT_EQ(menu->tileButton(i)->objectName(), QStringLiteral("Command%1").arg(i + 2));
    }
}

TEST_F(GamesMenuTest, TheSameGameTwiceRunsTwiceAndTheMenuStays) {
    clickTile(0);
    clickTile(0);
    EXPECT_EQ(started, (std::vector<QString>{QStringLiteral("game1_chr.exe"), QStringLiteral("game1_chr.exe")}));
    EXPECT_EQ(host->topScreen(), menu);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(GamesMenuTest, TilesFollowThePictureWhenTheScreenIsResized) {
    menu->resize(800, 520);
    QApplication::processEvents();
    const QRect frame = menu->tilePicture()->geometry();
    for (int i = 0; i < 5; ++i) {
        // The tile's rectangle is in pixels of the original picture and is scaled to the frame.
        // Multiplying before dividing matters in whole numbers: frame width / picture width alone
        // would be cut to an integer and throw the point far off.
        const auto& t = games::kTiles[static_cast<size_t>(i)];
        // The tile's centre on the stretched picture.
        const QPoint centre(frame.x() + (t.x + t.w / 2) * frame.width() / games::kTilePictureWidth,
                            frame.y() + (t.y + t.h / 2) * frame.height() / games::kTilePictureHeight);
        EXPECT_TRUE(menu->tileButton(i)->geometry().contains(centre)) << "tile " << i;
        EXPECT_FALSE(menu->closePicture()->geometry().intersects(menu->tileButton(i)->geometry()));
    }
    started.clear();
    clickTile(3);
    EXPECT_EQ(started, std::vector<QString>{QStringLiteral("game5.exe")});
}

TEST_F(GamesMenuTest, TileButtonsDrawNothingOverThePictureButARingWhileTheyHaveTheFocus) {
    // Renders without the window background onto a transparent image, so a pixel with alpha above
    // 0 was painted by the button itself.
    const auto drawn = [](InvisibleButton* b) {
        QImage image(b->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        b->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    // A button that still had the focus would draw its ring and fail the check for empty pixels.
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    for (int i = 0; i < 5; ++i) {
        const QImage image = drawn(menu->tileButton(i));
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << i;
    }
    // The button that Tab reaches shows where it stands; its tile still shows through.
    QApplication::setActiveWindow(&host->window);
    InvisibleButton* b = menu->tileButton(2);
    b->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b->hasFocus());
    const QImage image = drawn(b);
    EXPECT_GT(qAlpha(image.pixel(3, image.height() / 2)), 0) << "the ring at its left edge";
    EXPECT_GT(qAlpha(image.pixel(image.width() / 2, 3)), 0) << "the ring at its top edge";
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0) << "nothing over the tile itself";
}

TEST_F(GamesMenuTest, ThePicturesComeFromTheProgramFolder) {
    EXPECT_FALSE(menu->tilePicture()->picture().isNull());
    EXPECT_FALSE(menu->tilePicture()->keepsProportions());  // stretched to its frame
    // The tile rectangles are measured in this picture, so a picture of another size would put the
    // buttons beside their tiles.
    EXPECT_EQ(menu->tilePicture()->picture().size(), QSize(games::kTilePictureWidth, games::kTilePictureHeight));
}

TEST_F(GamesMenuTest, TheClosePictureClosesTheMenuAndStartsNothing) {
    QTest::mouseClick(menu->closePicture(), Qt::LeftButton, {}, menu->closePicture()->rect().center());
    QApplication::processEvents();
    // From here the checks ask the host and the list, not `menu`, which need not exist once the
    // screen is closed.
    EXPECT_EQ(host->topScreen(), nullptr);
    EXPECT_TRUE(started.empty());
}

TEST_F(GamesMenuTest, KeysStartNothing) {
    for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_G}) QTest::keyClick(menu, Qt::Key(key));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(host->topScreen(), menu);
}

TEST(GameScreens, TheMenuIsRegisteredByName) {
    test::TestContext t;
    ScreenRegistry registry;
    registerGameScreens(registry);
    std::unique_ptr<Screen> s(registry.make(QStringLiteral("typegameeng"), t.context));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<GamesMenu*>(s.get()), nullptr);
}

// ---- starting real programs from a folder ----

struct FolderStarterTest : ::testing::Test {
    test::TempProgramFolder folder{true};

    void writeProgram(const std::string& name, const std::string& body) {
        const auto path = folder.path() / name;
        // The stream is a temporary, closed at the end of this statement, so the script is
        // completely written before it is run. The permissions set next make it executable; a
        // folder within the name must already exist.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder.path() / name); }
};

TEST_F(FolderStarterTest, RunsTheProgramInItsFolderAndReturnsAfterItsEnd) {
    // The marker is written by the program's last step, so it exists only if the call waited.
    writeProgram("game2.exe", "echo started > step1; cat step1 > ended");
    FolderProgramStarter starter(folder.path());
    starter.runAndWait(QStringLiteral("game2.exe"));
    // The script writes to relative paths, so finding its file here also proves that it ran with
    // the program folder as its working directory.
    EXPECT_TRUE(exists("ended"));
    // Without this the marker of the first run would satisfy the second check.
    std::filesystem::remove(folder.path() / "ended");
    starter.runAndWait(QStringLiteral("game2.exe"));  // a second run, again to its end
    EXPECT_TRUE(exists("ended"));
}

TEST_F(FolderStarterTest, TheExitCodeIsIgnored) {
    writeProgram("game5.exe", "touch ended; exit 3");
    FolderProgramStarter(folder.path()).runAndWait(QStringLiteral("game5.exe"));
    EXPECT_TRUE(exists("ended"));
}

TEST_F(FolderStarterTest, AMissingOrForeignProgramDoesNothing) {
    // A program beside the folder that a path could reach.
    const auto outside = folder.path() / "outside";
    std::filesystem::create_directories(outside);
    writeProgram("outside/run.exe", "touch ran");
    writeProgram("notexec.exe", "touch ran");
    std::filesystem::permissions(folder.path() / "notexec.exe", std::filesystem::perms::owner_read);
    FolderProgramStarter starter(folder.path());
    // In turn: a missing file, an existing program behind a subfolder, a path that climbs out, an
    // empty name, the parent folder and a file without the right to execute. The marker is looked
    // for in both folders, since a script leaves it in its working directory.
    for (const char* name : {"game4.exe", "outside/run.exe", "../outside/run.exe", "", "..", "notexec.exe"}) {
        starter.runAndWait(QString::fromLatin1(name));
        EXPECT_FALSE(exists("ran")) << name;
        EXPECT_FALSE(exists("outside/ran")) << name;
    }
}

TEST(InputBlocker, ClicksAndKeysWhileItStandsReachNothing) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("x"), &window);
    button->resize(80, 30);
    window.show();
    QApplication::processEvents();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    {
        InputBlocker blocker;
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(clicks, 0);
    }
    // The count goes to 1, not higher, so the click and the key sent during the block were dropped
    // and not kept for later.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vandrel

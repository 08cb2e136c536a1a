/*
 * Checks the rules of the word race without a window: how a word list becomes a bank of 1000
 * slots, which slots and how many ticks a level gets, and how the bar and the key guide are worked
 * out. The game tests then deal a word with nextWord and move on with tick, enter, pause and
 * reset, while a scripted queue supplies the random numbers. A correct entry adds the score, then
 * may raise the level, then deals the next word by the new level's rules. Slots count from 1, but
 * the bank's indexes count from 0.
 */
#include "games/wordrace/word_race.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace vandrel::wordrace {
namespace {

TEST(WordBank, TheShippedListFillsTheFiveStretchesAndTheFiller) {
    const auto bank = makeWordBank(wordList());
    ASSERT_EQ(bank.size(), 1000u);
    // Takes a slot number, hence the - 1; slot 1 is bank[0].
    const auto length = [&bank](int slot) { return bank[static_cast<size_t>(slot - 1)].size(); };
    for (int slot = 1; slot <= 462; ++slot) {
        const std::string& w = bank[static_cast<size_t>(slot - 1)];
        ASSERT_FALSE(w.empty()) << slot;
        ASSERT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << w;
        // The shipped list itself holds the filler as a word, but not before slot 407. Finding it
        // earlier would mean that the list came out too short or out of order.
        if (w == kFiller) {
            EXPECT_GE(slot, 407) << "the filler is a word of the last stretch";
        }
    }
    for (int slot = 1; slot <= 116; ++slot) EXPECT_EQ(length(slot), 3u) << slot;
    for (int slot = 117; slot <= 156; ++slot) EXPECT_EQ(length(slot), 4u) << slot;
    std::map<size_t, int> second, third;
    for (int slot = 157; slot <= 269; ++slot) ++second[length(slot)];
    // 45 + 68 = 113, which is the whole stretch from 157 to 269, so no other length can occur in
    // it.
    EXPECT_EQ(second, (std::map<size_t, int>{{4, 45}, {5, 68}}));
    for (int slot = 270; slot <= 347; ++slot) ++third[length(slot)];
    EXPECT_EQ(third[6], 64);
    // The map is sorted by length, so its first key is the shortest word and its last key the
    // longest.
    EXPECT_GE(third.begin()->first, 5u);
    EXPECT_LE(third.rbegin()->first, 8u);
    for (int slot = 348; slot <= 406; ++slot) EXPECT_TRUE(length(slot) >= 7 && length(slot) <= 11) << slot;
    for (int slot = 407; slot <= 462; ++slot) EXPECT_TRUE(length(slot) >= 10 && length(slot) <= 17) << slot;
    // Index 406 is slot 407, and index 462 is one past slot 462, which find returns when the
    // filler is not there.
    EXPECT_NE(std::find(bank.begin() + 406, bank.begin() + 462, kFiller), bank.begin() + 462);
    for (int slot = 463; slot <= 1000; ++slot) ASSERT_EQ(bank[static_cast<size_t>(slot - 1)], kFiller) << slot;
}

TEST(WordBank, ItemsAreTrimmedEmptyOnesDroppedAndTheRestFilled) {
    // Nothing between two commas, a lone blank and the end after the last comma give no item, so
    // three words remain and the filler starts at index 3. A tab is trimmed like a blank.
    const auto bank = makeWordBank("  CAT ,, ,DOG,\tSUN  ,");
    ASSERT_EQ(bank.size(), 1000u);
    EXPECT_EQ(bank[0], "CAT");
    EXPECT_EQ(bank[1], "DOG");
    EXPECT_EQ(bank[2], "SUN");
    EXPECT_EQ(bank[3], kFiller);
    EXPECT_EQ(bank[999], kFiller);

    std::string many;
    // The items run from W0 to W1004, so the last one to fit is W999 at index 999 and five are
    // left out.
    for (int i = 0; i < 1005; ++i) many += "W" + std::to_string(i) + ",";
    const auto full = makeWordBank(many);
    ASSERT_EQ(full.size(), 1000u);
    EXPECT_EQ(full[999], "W999");  // only the first 1000 items are taken
}

TEST(Rules, BandsOfTheLevels) {
    // Up to level 10 the rows fit low = 25 x (level - 1) + 1 and high = 30 x level, so level 2
    // gets 26 to 60 and shares slots with level 1. From 11 to 20 the upper end grows by 35 a level
    // but stops at 650, where level 20 would reach 651. From level 31 the band stays the same.
    const std::pair<int, Band> cases[] = {
        {1, {1, 30}},     {2, {26, 60}},     {10, {226, 300}},  {11, {301, 336}}, {14, {376, 441}},
        {15, {401, 476}}, {17, {451, 546}},  {18, {476, 581}},  {20, {526, 650}}, {21, {651, 676}},
        {30, {831, 900}}, {31, {901, 1000}}, {57, {901, 1000}},
    };
    for (const auto& [level, band] : cases) {
        const Band b = bandForLevel(level);
        EXPECT_EQ(b.low, band.low) << "level " << level;
        EXPECT_EQ(b.high, band.high) << "level " << level;
    }
}

TEST(Rules, TicksOfEachLevelAndSpeed) {
    struct Row {
        int level, slow, normal, fast, insane;
    };
    // The normal column fits 105 - 5 x (level - 1) with a lowest value of 30, and the others take
    // 160, 70 and 45 percent of it, cut to whole ticks. Level 15 at the fastest speed is 35 x 45 /
    // 100 = 15.75, so 15. Level 16 would give 13, but 15 is the least.
    const Row rows[] = {
        {1, 168, 105, 73, 47}, {2, 160, 100, 70, 45}, {10, 96, 60, 42, 27},
        {15, 56, 35, 24, 15},  {16, 48, 30, 21, 15},  {40, 48, 30, 21, 15},
    };
    for (const Row& r : rows) {
        // The 0 is what comes back for an unknown text, so a caption that no longer matches shows
        // up as wrong ticks.
        EXPECT_EQ(ticksFor(r.level, speedPercentOf("1 - Slow (Easy)", 0)), r.slow) << r.level;
        EXPECT_EQ(ticksFor(r.level, speedPercentOf("2 - Normal (Medium)", 0)), r.normal) << r.level;
        EXPECT_EQ(ticksFor(r.level, speedPercentOf("3 - Fast (Hard)", 0)), r.fast) << r.level;
        EXPECT_EQ(ticksFor(r.level, speedPercentOf("4 - Insane (Expert)", 0)), r.insane) << r.level;
    }
    EXPECT_EQ(speedPercentOf("Turbo", 70), 70);  // an unknown text keeps the factor
}

TEST(Rules, TimeBarWidthAndColour) {
    struct Row {
        int remaining, max, width;
        Rgb colour;
    };
    // The width is 796 x remaining / max, cut to a whole number: 51 of 100 gives 405.96, so 405.
    // Exactly a half already counts as amber and exactly a quarter as red, and a negative rest is
    // drawn as 0.
    const Row rows[] = {
        {105, 105, 796, kBarGreen}, {51, 100, 405, kBarGreen}, {50, 100, 398, kBarAmber},  // exactly a half
        {26, 100, 206, kBarAmber},  {25, 100, 199, kBarRed},                               // exactly a quarter
        {1, 105, 7, kBarRed},       {0, 105, 0, kBarRed},      {-2, 105, 0, kBarRed},
    };
    for (const Row& r : rows) {
        const TimeBar bar = timeBar(r.remaining, r.max);
        EXPECT_EQ(bar.width, r.width) << r.remaining << "/" << r.max;
        EXPECT_EQ(bar.colour, r.colour) << r.remaining << "/" << r.max;
    }
}

TEST(Rules, GuideLightsTheNextLetterOrEnter) {
    // After trimming, the number of typed letters picks the next one: "ho" is two letters, so U,
    // the third. At full length the entry is compared, ignoring case: a match lights ENTER, and a
    // wrong or longer entry lights nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"", "H"},          {"h", "O"},           {"  ho", "U"},
        {"HOUSE", "ENTER"}, {" house ", "ENTER"}, {"X", "O"},  // a wrong letter still lights the word's next letter
        {"HOUSES", ""},     {"HOUSX", ""},        {"   ", "H"},
    };
    for (const auto& [input, key] : cases) EXPECT_EQ(guideKey(input, "HOUSE"), key) << '"' << input << '"';
}

// A game over a bank of distinct made-up words and a scripted random source.
struct GameTest : ::testing::Test {
    std::deque<double> randoms;
    // The queue is declared before the game because the game's random source reads it. An empty
    // queue gives 0.0, which deals the first slot of the band, so tests script just the draws they
    // care about.
    WordRace game{bank(), [this] {
                      if (randoms.empty()) return 0.0;
                      const double r = randoms.front();
                      randoms.pop_front();
                      return r;
                  }};

    static std::vector<std::string> bank() {
        std::vector<std::string> b;
        for (int slot = 1; slot <= 462; ++slot) {
            std::string w;
            // Writes the slot number in base 26 with A as 0, lowest digit first, so no two slots
            // share a word: slot 10 is K and slot 27 is BB. Slots after 462 are left to
            // makeWordBank, which puts the filler there.
            for (int n = slot; n > 0; n /= 26) w += static_cast<char>('A' + n % 26);
            b.push_back(w);
        }
        return makeWordBank([&b] {
            std::string list;
            for (const auto& w : b) list += w + ",";
            return list;
        }());
    }
    // Types the word on show correctly after `ticksUsed` ticks.
    void typeWord(int ticksUsed = 0) {
        // ticksUsed has to stay below ticksMax(), because the tick that empties the time swaps the
        // word. A correct entry deals the next word, so calls can follow one another directly.
        for (int i = 0; i < ticksUsed; ++i) game.tick();
        ASSERT_TRUE(game.enter(game.word()));
    }
};

TEST_F(GameTest, TheStartingGame) {
    randoms = {0.5};
    game.nextWord();
    EXPECT_EQ(game.lastSlot(), 16);  // 1 + floor(0.5 x 30)
    EXPECT_EQ(game.ticksMax(), 105);
    EXPECT_EQ(game.ticksRemaining(), 105);
    EXPECT_EQ(game.resultText(), kStartText);
    EXPECT_EQ(game.statsLine(), "Score: 0    Level: 1    Words Completed: 0");
}

TEST_F(GameTest, SlotsCoverTheWholeBandBothEndsIncluded) {
    // The third number is the largest double below 1 and must still give 30, not 31. 1/30 is the
    // point where slot 1 ends and slot 2 begins.
    const std::pair<double, int> cases[] = {{0.0, 1}, {0.999999, 30}, {0.9999999999999999, 30}, {1.0 / 30, 2}};
    for (const auto& [r, slot] : cases) {
        randoms = {r};
        game.nextWord();
        EXPECT_EQ(game.lastSlot(), slot) << r;
    }
}

TEST_F(GameTest, ACorrectEntryIgnoresCaseAndOuterBlanks) {
    game.nextWord();
    std::string lower = game.word();
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(c - 'A' + 'a'); });
    EXPECT_TRUE(game.enter("  " + lower + " "));
    EXPECT_EQ(game.resultText(), "PERFECT MATCH! +100 PTS");
    EXPECT_EQ(game.resultColour(), kMatchGreen);
}

TEST_F(GameTest, AMismatchKeepsTheWordAndItsTime) {
    // Deals slot 1 + floor(0.3 x 30) = 10, the word K, so neither X nor W below can match by
    // chance.
    randoms = {0.3};
    game.nextWord();
    const std::string word = game.word();
    for (int i = 0; i < 10; ++i) game.tick();
    for (const char* entry : {"", "   ", "X", "W"}) {
        EXPECT_FALSE(game.enter(entry)) << entry;
        EXPECT_EQ(game.resultText(), "MISMATCH! Try again!");
        EXPECT_EQ(game.resultColour(), kFailRed);
    }
    // An entry that begins with the whole word but goes on is a mismatch too.
    EXPECT_FALSE(game.enter(word + "S"));
    EXPECT_EQ(game.word(), word);
    EXPECT_EQ(game.ticksRemaining(), 95);
    EXPECT_EQ(game.statsLine(), "Score: 0    Level: 1    Words Completed: 0");
}

TEST_F(GameTest, TheBonusGrowsWithTheTimeLeft) {
    game.nextWord();
    typeWord(0);  // full time: 100
    EXPECT_EQ(game.score(), 100);
    // The points fit 50 + 50 x left / max, cut to a whole number: with 1 of 105 left the second
    // part is 0, with 53 left it is 25. The score adds up, and all three words are played at level
    // 1.
    typeWord(104);  // one tick left of 105: 50
    EXPECT_EQ(game.score(), 150);
    EXPECT_EQ(game.resultText(), "PERFECT MATCH! +50 PTS");
    typeWord(52);  // 53 of 105 left: 25 + 50
    EXPECT_EQ(game.score(), 225);
}

TEST_F(GameTest, LevelsRiseFromTheFifthWordAndScoreAtTheOldLevel) {
    game.nextWord();
    // Four words leave the level at 1. From then on each word adds one, so after n words the level
    // is n - 3: 5 gives 2, 21 gives 18 and 34 gives 31.
    for (int i = 0; i < 4; ++i) typeWord();
    EXPECT_EQ(game.level(), 1);
    EXPECT_EQ(game.score(), 400);
    typeWord();  // the fifth: scored at level 1, then level 2
    EXPECT_EQ(game.level(), 2);
    EXPECT_EQ(game.score(), 500);
    EXPECT_EQ(game.resultText(), "LEVEL UP! Now on Level 2");
    EXPECT_EQ(game.resultColour(), kMatchGreen);
    EXPECT_EQ(game.ticksMax(), 100);  // the next word has the time of level 2
    typeWord();                       // the sixth: 100 x 2, then level 3
    EXPECT_EQ(game.level(), 3);
    EXPECT_EQ(game.score(), 700);
    EXPECT_EQ(game.wordsCompleted(), 6);
    EXPECT_EQ(game.statsLine(), "Score: 700    Level: 3    Words Completed: 6");
}

TEST_F(GameTest, HighLevelsDrawTheFillerAndThenTheLastBand) {
    game.nextWord();
    for (int i = 0; i < 21; ++i) typeWord();
    EXPECT_EQ(game.level(), 18);
    // The band of level 18 is 476 to 581, wholly past the 462 made-up words, so both ends and the
    // middle draw the filler.
    for (double r : {0.0, 0.5, 0.999}) {
        randoms = {r};
        game.nextWord();
        EXPECT_EQ(game.word(), kFiller) << r;
    }
    // Thirteen more words bring the count to 34. The nextWord calls above dealt words without
    // completing them, so they do not count.
    for (int i = 21; i < 34; ++i) typeWord();
    EXPECT_EQ(game.level(), 31);
    const std::pair<double, int> ends[] = {{0.0, 901}, {0.999999, 1000}};
    for (const auto& [r, slot] : ends) {
        randoms = {r};
        game.nextWord();
        EXPECT_EQ(game.lastSlot(), slot);
    }
}

TEST_F(GameTest, ARunOutWordIsReplacedAndNothingElseChanges) {
    game.nextWord();
    // One completed word first, so that the last check can show that score and count survive a
    // run-out.
    typeWord();
    randoms = {0.9};
    game.nextWord();
    const int before = game.lastSlot();
    // The word on show came from 0.9, slot 28, and the run-out draws 0.1, slot 4, so the slots
    // must differ. tick returns true just for the tick that uses up the time.
    randoms = {0.1};
    for (int i = 0; i < 104; ++i) EXPECT_FALSE(game.tick());
    EXPECT_EQ(game.ticksRemaining(), 1);
    EXPECT_TRUE(game.tick());
    EXPECT_EQ(game.resultText(), "TIME EXPIRED! Loading next word...");
    EXPECT_EQ(game.resultColour(), kFailRed);
    EXPECT_NE(game.lastSlot(), before);
    EXPECT_EQ(game.ticksRemaining(), game.ticksMax());
    EXPECT_EQ(game.statsLine(), "Score: 100    Level: 1    Words Completed: 1");
}

TEST_F(GameTest, ASpeedPickedMidWordAppliesFromTheNextWord) {
    game.nextWord();
    game.tick();
    game.setSpeedPercent(speedPercentOf("4 - Insane (Expert)", 100));
    EXPECT_EQ(game.ticksMax(), 105);
    // The word on show keeps both its length and its remaining time; the new speed is read when
    // the next word is dealt.
    EXPECT_EQ(game.ticksRemaining(), 104);
    typeWord();
    EXPECT_EQ(game.ticksMax(), 47);
}

TEST_F(GameTest, PauseHoldsTheTimeAndResumeGoesOn) {
    game.nextWord();
    for (int i = 0; i < 5; ++i) game.tick();
    game.pause();
    EXPECT_EQ(game.resultText(), "GAME PAUSED - Click Resume to continue!");
    EXPECT_EQ(game.resultColour(), kPauseOrange);
    // 200 ticks are more than a whole word's 105, so if ticks counted during a pause the word
    // would have run out here.
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(game.tick());
    EXPECT_EQ(game.ticksRemaining(), 100);
    game.resume();
    EXPECT_EQ(game.resultText(), kStartText);
    EXPECT_EQ(game.resultColour(), kBlack);
    game.tick();
    EXPECT_EQ(game.ticksRemaining(), 99);
}

TEST_F(GameTest, ResetWhilePausedStartsAfreshAtTheChosenSpeed) {
    game.nextWord();
    // Seven words reach level 4, so the reset has a level, a score and a count to clear.
    for (int i = 0; i < 7; ++i) typeWord();
    game.setSpeedPercent(160);
    game.pause();
    game.reset();
    EXPECT_FALSE(game.paused());
    EXPECT_EQ(game.statsLine(), "Score: 0    Level: 1    Words Completed: 0");
    EXPECT_EQ(game.resultText(), "Game Reset! Type the word to start.");
    EXPECT_EQ(game.resultColour(), kBlack);
    // 105 x 160 / 100 = 168: the reset goes back to level 1 but keeps the chosen speed.
    EXPECT_EQ(game.ticksMax(), 168);
    EXPECT_LE(game.lastSlot(), 30);
    // This tick counts only if the reset has really lifted the pause.
    game.tick();
    EXPECT_EQ(game.ticksRemaining(), 167);
}

}  // namespace
}  // namespace vandrel::wordrace

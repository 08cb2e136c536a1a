#pragma once
// The rules of the word-race game, without a widget: the word bank, the level bands, the time
// each word gets, the score, the time bar, the result and stats lines and the keyboard guide.
// The window shows what this reports and feeds it the player's entries and the 50 ms ticks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::wordrace {

inline constexpr int kBankSize = 1000;
inline constexpr const char* kFiller = "SUPERCONDUCTOR";
inline constexpr int kBarWidth = 796;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kMatchGreen{20, 145, 65};
inline constexpr Rgb kFailRed{200, 45, 45};
inline constexpr Rgb kPauseOrange{180, 100, 20};
inline constexpr Rgb kBarGreen{40, 180, 90};
inline constexpr Rgb kBarAmber{230, 160, 30};
inline constexpr Rgb kBarRed{210, 50, 50};

// The comma-separated list the bank is filled from.
std::string_view wordList();

// 1000 slots from a comma-separated list: items trimmed of blanks, empty ones dropped, the first
// 1000 taken in order; every slot after the last item holds the filler. Slot 1 is index 0.
std::vector<std::string> makeWordBank(std::string_view list);

struct Band {
    int low, high;  // slots, both included
    friend bool operator==(const Band&, const Band&) = default;
};
// The slots a word is drawn from at `level` (1 and up).
Band bandForLevel(int level);

// The speed list and the time factor of each item, in hundredths (1.6 is 160).
inline constexpr const char* kSpeedItems[] = {"1 - Slow (Easy)", "2 - Normal (Medium)", "3 - Fast (Hard)",
                                              "4 - Insane (Expert)"};
inline constexpr int kNormalSpeed = 1;  // the item chosen at start
// The factor of the item whose text contains "1 - Slow", "2 - Normal", "3 - Fast" or "4 - Insane";
// any other text keeps `current`.
int speedPercentOf(std::string_view itemText, int current);

// The 50 ms ticks a word gets at `level` with the factor `speedPercent`.
int ticksFor(int level, int speedPercent);

struct TimeBar {
    int width;
    Rgb colour;
};
TimeBar timeBar(int ticksRemaining, int ticksMax);

// The entry as compared: without leading and trailing blanks, in upper case.
std::string normalEntry(std::string_view input);

// The key the guide lights for `input` while `word` is on show: "ENTER" once the entry is the
// word, else the word's letter after as many letters as the entry has, else "" (none).
std::string guideKey(std::string_view input, std::string_view word);

class WordRace {
public:
    // `random` gives a uniform fraction r with 0 <= r < 1.
    WordRace(std::vector<std::string> bank, std::function<double()> random);

    // Replaces the bank (short lists are filled up with the filler).
    void setBank(std::vector<std::string> bank) {
        m_bank = std::move(bank);
        m_bank.resize(kBankSize, kFiller);
    }
    // Draws the next word at the current level with the current factor; all its ticks remain.
    void nextWord();
    // One 50 ms tick; true when the word's time ran out and the next one was drawn.
    bool tick();
    // Enter with the input box's text; true when it was the word on show.
    bool enter(std::string_view input);
    // The factor applies from the next word on.
    void setSpeedPercent(int percent) { m_speedPercent = percent; }
    void pause();
    void resume();
    // A new game at level 1 with the chosen speed, running.
    void reset();

    const std::string& word() const { return m_word; }
    int lastSlot() const { return m_slot; }  // slot of the word on show, 1 to 1000
    int score() const { return m_score; }
    int level() const { return m_level; }
    int wordsCompleted() const { return m_wordsCompleted; }
    int ticksMax() const { return m_ticksMax; }
    int ticksRemaining() const { return m_ticksRemaining; }
    int speedPercent() const { return m_speedPercent; }
    bool paused() const { return m_paused; }
    TimeBar bar() const { return timeBar(m_ticksRemaining, m_ticksMax); }

    const std::string& resultText() const { return m_resultText; }
    Rgb resultColour() const { return m_resultColour; }
    std::string statsLine() const;

private:
    void setResult(std::string text, Rgb colour) {
        m_resultText = std::move(text);
        m_resultColour = colour;
    }

    std::vector<std::string> m_bank;
    std::function<double()> m_random;
    std::string m_word;
    int m_slot = 0;
    int m_score = 0;
    int m_level = 1;
    int m_wordsCompleted = 0;
    int m_ticksMax = 0;
    int m_ticksRemaining = 0;
    int m_speedPercent = 100;
    bool m_paused = false;
    std::string m_resultText;
    Rgb m_resultColour = kBlack;
};

inline constexpr const char* kStartText = "Type the word and press ENTER before time expires!";

}  // namespace vandrel::wordrace

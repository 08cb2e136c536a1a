/*
 * Holds the rules of a typing race without widgets: the level chooses the bank slots a word is
 * drawn from and, with the speed, how many ticks it gets. A matching entry or an expired countdown
 * ends in nextWord, which draws a word and restarts the countdown. Time passes only through calls
 * of tick, so the caller sets the pace.
 */
#include "word_race.h"

#include <algorithm>
#include <cmath>

#include "platform/trim.h"

namespace vandrel::wordrace {

std::vector<std::string> makeWordBank(std::string_view list) {
    std::vector<std::string> bank;
    bank.reserve(kBankSize);
    // Blank items are dropped without using up a slot, and items beyond kBankSize are ignored.
    while (!list.empty() && bank.size() < kBankSize) {
        const size_t comma = list.find(',');
        const std::string_view item = trimWhiteSpace(list.substr(0, comma));
        if (!item.empty()) bank.emplace_back(item);
        // Needed to end the loop: npos + 1 wraps to 0, which would remove nothing and read the
        // last item again.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    bank.resize(kBankSize, kFiller);
    return bank;
}

// Slots count from 1 with both ends included, and neighbouring levels may overlap: level 1 gives 1
// to 30, level 2 gives 26 to 60.
Band bandForLevel(int level) {
    if (level <= 10) return {std::max(1, (level - 1) * 25 + 1), std::min(300, 30 * level)};
    if (level <= 20) return {301 + (level - 11) * 25, std::min(650, 301 + (level - 10) * 35)};
    if (level <= 30) return {651 + (level - 21) * 20, std::min(900, 651 + (level - 20) * 25)};
    return {901, 1000};
}

// Finds the label anywhere in the item text; an unknown text keeps the current speed. A higher
// percentage means more time.
int speedPercentOf(std::string_view itemText, int current) {
    static constexpr std::pair<const char*, int> kFactors[] = {
        {"1 - Slow", 160}, {"2 - Normal", 100}, {"3 - Fast", 70}, {"4 - Insane", 45}};
    for (const auto& [text, percent] : kFactors)
        if (itemText.find(text) != std::string_view::npos) return percent;
    return current;
}

int ticksFor(int level, int speedPercent) {
    // The base stops falling at level 16, where it reaches 30. Level 15 at 70 percent gives 35 *
    // 70 / 100 = 24, and level 16 at 45 percent gives 13, raised to 15.
    const int base = std::max(30, 110 - 5 * level);
    // Whole hundredths keep the product exact: 35 x 0.7 is 24.5, never 24.499...
    return std::max(15, base * speedPercent / 100);
}

TimeBar timeBar(int ticksRemaining, int ticksMax) {
    if (ticksMax <= 0) return {0, kBarRed};
    const int width = std::max(0, static_cast<int>(std::floor(double(kBarWidth) * ticksRemaining / ticksMax)));
    // Compared in whole numbers, so exactly a half is amber and exactly a quarter red.
    const Rgb colour = 2 * ticksRemaining > ticksMax ? kBarGreen : 4 * ticksRemaining > ticksMax ? kBarAmber : kBarRed;
    return {width, colour};
}

std::string normalEntry(std::string_view input) {
    std::string s(trimWhiteSpace(input));
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string guideKey(std::string_view input, std::string_view word) {
    const std::string typed = normalEntry(input);
    if (typed == word) return "ENTER";
    // Goes by length alone, not by whether the letters typed so far are right: "CX" for "CAT"
    // lights T.
    if (typed.size() < word.size()) return std::string(1, word[typed.size()]);
    return {};
}

WordRace::WordRace(std::vector<std::string> bank, std::function<double()> random)
    : m_bank(std::move(bank)), m_random(std::move(random)), m_resultText(kStartText) {
    m_bank.resize(kBankSize, kFiller);
}

void WordRace::nextWord() {
    const Band band = bandForLevel(m_level);
    const double r = m_random();
    // For level 1 and r = 0.5 the offset is 15, so slot 16 at index 15. The clamp keeps r = 1.0
    // inside the band.
    const int offset = static_cast<int>(std::floor(r * (band.high - band.low + 1)));
    m_slot = std::clamp(band.low + offset, band.low, band.high);
    m_word = m_bank[static_cast<size_t>(m_slot - 1)];
    m_ticksMax = ticksFor(m_level, m_speedPercent);
    m_ticksRemaining = m_ticksMax;
}

bool WordRace::tick() {
    if (m_paused) return false;
    --m_ticksRemaining;
    if (m_ticksRemaining > 0) return false;
    setResult("TIME EXPIRED! Loading next word...", kFailRed);
    nextWord();
    return true;
}

bool WordRace::enter(std::string_view input) {
    // The entry arrives in capitals, so a bank word has to be stored in capitals to match.
    if (normalEntry(input) != m_word) {
        setResult("MISMATCH! Try again!", kFailRed);
        return false;
    }
    // Gives 50 to 100 by the share of time left, in whole numbers: 50 of 105 ticks gives 23 + 50 =
    // 73, or 146 points on level 2.
    const int bonus = m_ticksMax > 0 ? std::max(0, m_ticksRemaining) * 50 / m_ticksMax + 50 : 50;
    const int points = bonus * m_level;
    m_score += points;
    ++m_wordsCompleted;
    setResult("PERFECT MATCH! +" + std::to_string(points) + " PTS", kMatchGreen);
    if (m_wordsCompleted >= 5) {
        ++m_level;
        setResult("LEVEL UP! Now on Level " + std::to_string(m_level), kMatchGreen);
    }
    // Comes after the level change, so the new word already uses the new level's band and time.
    // The result text stays as set.
    nextWord();
    return true;
}

void WordRace::pause() {
    m_paused = true;
    setResult("GAME PAUSED - Click Resume to continue!", kPauseOrange);
}

void WordRace::resume() {
    m_paused = false;
    setResult(kStartText, kBlack);
}

void WordRace::reset() {
    m_paused = false;
    m_score = 0;
    m_level = 1;
    m_wordsCompleted = 0;
    setResult("Game Reset! Type the word to start.", kBlack);
    nextWord();
}

std::string WordRace::statsLine() const {
    return "Score: " + std::to_string(m_score) + "    Level: " + std::to_string(m_level) +
           "    Words Completed: " + std::to_string(m_wordsCompleted);
}

}  // namespace vandrel::wordrace

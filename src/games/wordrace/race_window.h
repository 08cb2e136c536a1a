#pragma once
// The word-race game's window: shows the word on show, the time bar, the result and stats
// lines and the keyboard guide, and hands the player's entries and the 50 ms ticks to WordRace.
#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "games/wordrace/word_race.h"
#include "platform/clock.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vandrel::wordrace {

// The time bar: a coloured strip from its left end, 796 pixels at full time.
class TimeBarWidget final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setBar(TimeBar bar) {
        m_bar = bar;
        update();
    }
    TimeBar bar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimeBar m_bar{0, kBarGreen};
};

class RozovEvuziForm final : public QWidget {
    Q_OBJECT
public:
    RozovEvuziForm(TickerFactory& tickers, std::function<double()> random, QWidget* parent = nullptr);
    ~RozovEvuziForm() override;

    const WordRace& game() const { return m_game; }
    QLabel* wordDisplay() const { return m_word; }
    TimeBarWidget* timeBar() const { return m_bar; }
    QLineEdit* input() const { return m_input; }
    QComboBox* speedList() const { return m_speed; }
    QPushButton* pauseButton() const { return m_pause; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* resultLine() const { return m_result; }
    QLabel* statsLine() const { return m_stats; }
    // The lit key of the guide ("A" to "Z", "ENTER"), empty when none is lit.
    QString litKey() const { return m_lit; }
    Ticker& ticker() const { return *m_ticker; }

    // The operations of the game's window.
    void Init1000Words();
    void BuildKeyboardLayout();
    void MakeKeyboardVisible();
    void SetSpeedMultiplier();
    void NextWord();
    void UpdateTimerBar();
    void HighlightNextKey();
    void UpdateStats();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onTick();
    void onEnter();
    void onPause();
    void onStop();
    void showResult();
    void paintKey(QLabel* key, bool lit);

    WordRace m_game;
    std::unique_ptr<Ticker> m_ticker;
    bool m_broughtToFront = false;
    QLabel* m_word = nullptr;
    TimeBarWidget* m_bar = nullptr;
    QLineEdit* m_input = nullptr;
    QComboBox* m_speed = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_stats = nullptr;
    QLabel* m_guideCaption = nullptr;
    std::map<QString, QLabel*> m_keys;  // key_A ... key_Z and key_ENTER by their letter or "ENTER"
    QString m_lit;
};

}  // namespace vandrel::wordrace

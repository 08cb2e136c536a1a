/*
 * Builds the fixed-size race window and carries events between its widgets and the game core,
 * which owns the word, the time, the score and the level. The constructor lays out the widgets,
 * connects their signals, fills the word bank, shows the first word and starts a 50 ms ticker.
 * After that a tick, Enter, Pause or Stop goes to the core first, and the handler then copies the
 * changed state into the widgets. The core draws the following word itself on a match, a timeout
 * or a reset, so those handlers only display it.
 */
#include "race_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/alt_keys.h"

namespace vandrel::wordrace {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 650;
constexpr int kKey = 52;  // a letter key's side
constexpr int kKeyGap = 6;

QString css(Rgb c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b); }

// Sizes are in pixels, not points, so that text keeps its fit in the fixed pixel geometry below
// whatever the screen's dots per inch.
QFont makeFont(int pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The entry as the core sees it: one byte per character, characters beyond Latin-1 as '?', so
// that lengths stay those of the box.
std::string entryBytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

// Paints the grey trough first and the coloured strip over its left part, so the grey that shows
// is the time used up. A width of 0 leaves just the trough and its frame.
void TimeBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(225, 228, 232));
    p.fillRect(QRect(0, 0, std::min(m_bar.width, width()), height()),
               QColor(m_bar.colour.r, m_bar.colour.g, m_bar.colour.b));
    p.setPen(QColor(150, 155, 160));
    // A one-pixel pen draws the right and bottom lines just past the rectangle it is given; one
    // pixel less keeps them inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The core starts with an empty bank, padded with the filler, and gets the real list from
// Init1000Words further down. The random source is kept and called at each draw, so whatever it
// refers to must outlive the window. The widgets are children of this window and are deleted with
// it.
RozovEvuziForm::RozovEvuziForm(TickerFactory& tickers, std::function<double()> random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      m_game({}, std::move(random)),
      m_ticker(tickers.make(50)) {
    setWindowTitle(QStringLiteral("Type Rozov Evuzi - Endless Mode (1,000 Word Progression)"));
    setFixedSize(kWidth, kHeight);
    // Without a primary screen the window stays where the system puts it. Otherwise it is centred
    // in the available area: 1920 wide from x 0 gives (1920 - 1024) / 2 = 448.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2);
    }
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(250, 250, 246));
    setPalette(pal);

    auto* title = new QLabel(QStringLiteral("TYPE ROZOV EVUZI"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(makeFont(30, true));
    title->setStyleSheet(QStringLiteral("color: rgb(30, 60, 120);"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 10, kWidth, 40);

    m_word = new QLabel(QStringLiteral("READY"), this);
    m_word->setObjectName(QStringLiteral("lblWord"));
    m_word->setFont(makeFont(54, true));
    m_word->setAlignment(Qt::AlignCenter);
    m_word->setStyleSheet(
        QStringLiteral("color: rgb(20, 20, 30); background: white; border: 2px solid rgb(190, 195, 205);"));
    m_word->setGeometry(114, 58, 796, 84);

    m_bar = new TimeBarWidget(this);
    m_bar->setObjectName(QStringLiteral("shpTimer"));
    m_bar->setGeometry(114, 152, kBarWidth, 22);
    auto* timeCaption = new QLabel(QStringLiteral("TIME REMAINING"), this);
    timeCaption->setFont(makeFont(12, true));
    timeCaption->setAlignment(Qt::AlignCenter);
    timeCaption->setGeometry(114, 176, kBarWidth, 18);

    auto* speedCaption = new QLabel(QStringLiteral("Game Speed:"), this);
    speedCaption->setFont(makeFont(15, true));
    speedCaption->setGeometry(114, 206, 110, 30);
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("cboSpeed"));
    m_speed->setEditable(false);
    // The item texts double as keys: SetSpeedMultiplier passes the chosen text to speedPercentOf,
    // which looks for its own phrases in it. An item reworded without its phrase there would leave
    // the speed unchanged.
    for (const char* item : kSpeedItems) m_speed->addItem(QString::fromLatin1(item));
    m_speed->setFont(makeFont(14, false));
    m_speed->setGeometry(226, 206, 200, 30);

    auto* typeCaption = new QLabel(QStringLiteral("Type word:"), this);
    typeCaption->setFont(makeFont(15, true));
    typeCaption->setGeometry(452, 206, 96, 30);
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_input->setFont(makeFont(20, true));
    m_input->setGeometry(550, 202, 360, 38);
    AltKeyFilter::install(m_input);  // Alt+letter types nothing here either

    m_pause = new QPushButton(QStringLiteral("Pause"), this);
    m_pause->setObjectName(QStringLiteral("btnPause"));
    m_stop = new QPushButton(QStringLiteral("Stop / Reset"), this);
    m_stop->setObjectName(QStringLiteral("btnStop"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    // Three buttons of 150 and two gaps of 20 take 490 of the 796 pixels, so the row starts at 114
    // + 153 = 267 and the buttons stand at 267, 437 and 607.
    int x = 114 + (kBarWidth - 3 * 150 - 2 * 20) / 2;
    for (QPushButton* b : {m_pause, m_stop, m_close}) {
        b->setFont(makeFont(14, true));
        b->setGeometry(x, 252, 150, 34);
        b->setAutoDefault(false);
        x += 170;
    }

    m_result = new QLabel(QString::fromLatin1(kStartText), this);
    m_result->setObjectName(QStringLiteral("lblResult"));
    m_result->setFont(makeFont(17, true));
    m_result->setAlignment(Qt::AlignCenter);
    m_result->setGeometry(0, 296, kWidth, 28);
    m_stats = new QLabel(QString::fromStdString(m_game.statsLine()), this);
    m_stats->setObjectName(QStringLiteral("lblStats"));
    m_stats->setFont(makeFont(16, false));
    m_stats->setAlignment(Qt::AlignCenter);
    m_stats->setGeometry(0, 326, kWidth, 26);
    showResult();

    connect(m_input, &QLineEdit::textChanged, this, [this] { HighlightNextKey(); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { onEnter(); });
    // The signal activated comes from the player's choice, not from setCurrentIndex. Focus returns
    // to the box so that typing can go on at once.
    connect(m_speed, &QComboBox::activated, this, [this] {
        SetSpeedMultiplier();
        m_input->setFocus();
    });
    connect(m_pause, &QPushButton::clicked, this, [this] { onPause(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { onStop(); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
    m_ticker->setHandler([this] { onTick(); });

    // Set-up, in order; the first word's time runs from the start.
    Init1000Words();
    BuildKeyboardLayout();
    MakeKeyboardVisible();
    // Setting the index does not emit activated, so the factor is passed on by hand, and before
    // NextWord, which fixes the first word's ticks from it. The bank and the keys must be there by
    // then too, or the first word would be the filler and no key would light.
    m_speed->setCurrentIndex(kNormalSpeed);
    SetSpeedMultiplier();
    NextWord();
    m_input->setFocus();
    m_ticker->start();
}

// The handler uses the core and the child widgets, which are destroyed after this body, so the
// ticker is stopped while they still exist.
RozovEvuziForm::~RozovEvuziForm() { m_ticker->stop(); }

// Show events come again when a hidden or minimised window returns; the flag limits raising and
// taking the focus to the first one.
void RozovEvuziForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_broughtToFront) return;
    m_broughtToFront = true;
    raise();
    activateWindow();
    m_input->setFocus();
}

void RozovEvuziForm::Init1000Words() { m_game.setBank(makeWordBank(wordList())); }

// Creates the key labels hidden and files them in m_keys by letter or "ENTER", the same names
// guideKey returns, which is how HighlightNextKey finds them. Call it once: a second call would
// lay new labels over the old ones, which would stay as children but no longer be in the map.
void RozovEvuziForm::BuildKeyboardLayout() {
    static const char* const kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int top = 364;
    // Ten keys and nine gaps take 574 pixels, so left is 225 - 26 = 199. The rows start at 199,
    // 228 and 257, a shift of 29 each.
    const int left = (kWidth - (10 * kKey + 9 * kKeyGap)) / 2 - kKey / 2;
    for (int row = 0; row < 3; ++row) {
        const int x0 = left + row * (kKey + kKeyGap) / 2;  // each row half a key further right
        const int y = top + row * (kKey + kKeyGap);
        int col = 0;
        for (const char* c = kRows[row]; *c; ++c, ++col) {
            const QString letter = QString(QLatin1Char(*c));
            auto* key = new QLabel(letter, this);
            key->setObjectName(QStringLiteral("key_") + letter);
            key->setAlignment(Qt::AlignCenter);
            key->setFont(makeFont(20, true));
            key->setFocusPolicy(Qt::NoFocus);
            key->setGeometry(x0 + col * (kKey + kKeyGap), y, kKey, kKey);
            key->hide();
            paintKey(key, false);
            m_keys[letter] = key;
        }
        if (row == 2) {
            auto* enter = new QLabel(QStringLiteral("ENTER"), this);
            enter->setObjectName(QStringLiteral("key_ENTER"));
            enter->setAlignment(Qt::AlignCenter);
            enter->setFont(makeFont(16, true));
            enter->setFocusPolicy(Qt::NoFocus);
            // After the seven letters of the last row col is 7, so this key starts at 257 + 7 * 58
            // = 663; its width is 104 + 6 + 26 = 136.
            enter->setGeometry(x0 + col * (kKey + kKeyGap), y, 2 * kKey + kKeyGap + kKey / 2, kKey);
            enter->hide();
            paintKey(enter, false);
            m_keys[QStringLiteral("ENTER")] = enter;
        }
    }
    m_guideCaption = new QLabel(QStringLiteral("KEYBOARD GUIDE - GREEN HIGHLIGHT SHOWS NEXT KEY TO PRESS"), this);
    m_guideCaption->setObjectName(QStringLiteral("lblSpaceGuide"));
    m_guideCaption->setFont(makeFont(13, true));
    m_guideCaption->setAlignment(Qt::AlignCenter);
    m_guideCaption->setGeometry(0, top + 3 * (kKey + kKeyGap) + 8, kWidth, 22);
    m_guideCaption->hide();
}

// The labels were hidden explicitly, so showing the window would not bring them up; each needs its
// own show. Names not in the map are passed over.
void RozovEvuziForm::MakeKeyboardVisible() {
    for (char c = 'A'; c <= 'Z'; ++c) {
        auto it = m_keys.find(QString(QLatin1Char(c)));
        if (it != m_keys.end()) it->second->show();
    }
    if (auto it = m_keys.find(QStringLiteral("ENTER")); it != m_keys.end()) it->second->show();
    if (m_guideCaption) m_guideCaption->show();
}

// The current factor is the fallback for a text that matches no item. The word on show keeps the
// ticks it was given.
void RozovEvuziForm::SetSpeedMultiplier() {
    m_game.setSpeedPercent(speedPercentOf(m_speed->currentText().toStdString(), m_game.speedPercent()));
}

// Draws a word and shows it; handlers whose core call has already drawn one must not use this, or
// that word would be skipped. Clearing a box that is already empty emits no textChanged, so the
// guide is refreshed explicitly.
void RozovEvuziForm::NextWord() {
    m_game.nextWord();
    m_word->setText(QString::fromStdString(m_game.word()));
    m_input->clear();
    UpdateTimerBar();
    HighlightNextKey();
}

void RozovEvuziForm::UpdateTimerBar() { m_bar->setBar(m_game.bar()); }

void RozovEvuziForm::paintKey(QLabel* key, bool lit) {
    key->setStyleSheet(
        lit ? QStringLiteral("background: rgb(40, 200, 80); color: white; border: 1px solid rgb(20, 120, 50);"
                             " border-radius: 6px;")
            : QStringLiteral("background: rgb(240, 240, 240); color: black; border: 1px solid rgb(170, 170, 170);"
                             " border-radius: 6px;"));
}

// Puts every key at rest before lighting one, so no earlier light can remain. An empty name, or a
// character that has no key on the guide, lights nothing.
void RozovEvuziForm::HighlightNextKey() {
    for (auto& [name, key] : m_keys) paintKey(key, false);
    m_lit = QString::fromStdString(guideKey(entryBytes(m_input->text()), m_game.word()));
    if (auto it = m_keys.find(m_lit); it != m_keys.end()) paintKey(it->second, true);
}

void RozovEvuziForm::UpdateStats() { m_stats->setText(QString::fromStdString(m_game.statsLine())); }

void RozovEvuziForm::showResult() {
    m_result->setText(QString::fromStdString(m_game.resultText()));
    m_result->setStyleSheet(QStringLiteral("color: %1;").arg(css(m_game.resultColour())));
}

// On a timeout the core has set the message and the new word's ticks, so word, box, bar and guide
// all change together. The stats line stays as it is because a timeout alters neither score, level
// nor word count.
void RozovEvuziForm::onTick() {
    if (m_game.paused()) return;
    if (m_game.tick()) {
        // The core has drawn the next word already; show it as NextWord does.
        showResult();
        m_word->setText(QString::fromStdString(m_game.word()));
        m_input->clear();
        UpdateTimerBar();
        HighlightNextKey();
        return;
    }
    UpdateTimerBar();
}

// The entry is read before the box is cleared. On a mismatch the word and its remaining time stay
// and just the box is emptied, so the player starts the same word again while the clock runs on.
void RozovEvuziForm::onEnter() {
    const bool match = m_game.enter(entryBytes(m_input->text()));
    showResult();
    if (match) {
        m_word->setText(QString::fromStdString(m_game.word()));
        m_input->clear();
        UpdateTimerBar();
    } else {
        m_input->clear();
    }
    // Needed even after clear: Enter on an empty box changes no text, and so sends no signal.
    HighlightNextKey();
    UpdateStats();
    m_input->setFocus();
}

// Toggles on the core's state, not on the button's caption. Disabling the box matters because the
// core's enter accepts entries while paused as well. The typed text and the ticks left are kept,
// so the word continues where it stopped.
void RozovEvuziForm::onPause() {
    if (!m_game.paused()) {
        m_game.pause();
        m_pause->setText(QStringLiteral("Resume"));
        m_ticker->stop();
        m_input->setEnabled(false);
    } else {
        m_game.resume();
        m_pause->setText(QStringLiteral("Pause"));
        m_ticker->start();
        m_input->setEnabled(true);
        // Comes after enabling, since a disabled widget cannot take the focus.
        m_input->setFocus();
    }
    showResult();
}

// Can be pressed while paused, so the caption, the ticker and the box are put back to their
// running state in either case.
void RozovEvuziForm::onStop() {
    m_game.reset();  // running again, score 0, level 1, a new word at the chosen speed
    m_pause->setText(QStringLiteral("Pause"));
    m_ticker->start();
    m_input->setEnabled(true);
    showResult();
    UpdateStats();
    m_word->setText(QString::fromStdString(m_game.word()));
    m_input->clear();
    UpdateTimerBar();
    HighlightNextKey();
    m_input->setFocus();
}

}  // namespace vandrel::wordrace

#include "typing_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

#include "alt_code_composer.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_files.h"
#include "platform/sound.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/passage_library.h"
#include "services/similarity.h"
#include "services/table_layouts.h"
#include "services/user_focus.h"
#include "show_summary.h"
#include "services/title_lists.h"

namespace vandrel {

namespace {

const QString kWait = QStringLiteral("Wait Till End Test");

// The character code a key event stands for, as the typing box reports it; nothing for keys
// that report none (Shift alone, function keys).
std::optional<int> keyCodeOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Backspace:
            return typing::kBackspace;
        case Qt::Key_Right:
            return 4;
        case Qt::Key_Up:
            return 5;
        case Qt::Key_Left:
            return 19;
        case Qt::Key_Down:
            return 24;
        case Qt::Key_Home:
            return 1;
        case Qt::Key_End:
            return 6;
        case Qt::Key_PageUp:
            return 18;
        case Qt::Key_PageDown:
            return 3;
        case Qt::Key_Delete:
            return 7;
        case Qt::Key_Insert:
            return 22;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;  // Ctrl+V is 22
    const QString t = e->text();
    if (t.isEmpty()) return std::nullopt;
    unsigned char b = '?';
    if (!codec::fromUnicode(t[0].unicode(), b)) b = '?';
    return b;
}

// Where the controls stand in the Small View layout; Full Screen moves some of them left.
struct Place {
    int x, y, w, h;
};
constexpr Place kPassageListCaption{349, 6, 250, 18};
constexpr Place kPassageList{349, 26, 250, 28};
constexpr Place kDurationCaption{608, 6, 96, 18};
constexpr Place kDurationList{608, 26, 62, 28};
constexpr Place kCountdownCaption{706, 6, 130, 18};
constexpr Place kCountdown{706, 25, 130, 30};
// The buttons move 30 pixels further than the shape: keep more than that between them.
constexpr Place kTimeShape{342, 2, 496, 60};
// The clock panel of a screen whose passage box reaches up beside it: the same rows, closer together.
constexpr Place kPassageListCaptionCompact{349, 4, 250, 16};
constexpr Place kPassageListCompact{349, 21, 250, 25};
constexpr Place kDurationCaptionCompact{608, 4, 96, 16};
constexpr Place kDurationListCompact{608, 21, 62, 25};
constexpr Place kCountdownCaptionCompact{706, 4, 130, 16};
constexpr Place kCountdownCompact{706, 20, 130, 26};
// Right of the pause button, "RESUME" at 8 points keeps a margin to the window's edge.
constexpr int kButtonsX = 869, kButtonY = 10, kButtonSize = 40, kButtonGap = 44;
constexpr int kRightMargin = 6;
constexpr int kPassageFrameTop = 82, kPassageFrameHeight = 284;
constexpr int kTypingTop = 372, kTypingHeight = 228;
constexpr int kOuterTop = 78, kOuterHeight = 530;

}  // namespace

Test_Screen::Test_Screen(Context& context, const Test_Profile& profile, QString name, QWidget* parent)
    : Screen(context, std::move(name), parent),
      m_profile(profile),
      m_session(context.state.testcount, typing::KeyRules::of(profile)) {
    resize(1024, 700);
    buildControls();
    connectOptions();
    if (!m_profile.pasteLocksMyContents) m_passageBox->beforeKey = nullptr;  // Ctrl+V disables nothing
    connectOnlineTest();
    m_timer2 = context.tickers.make(1000);
    m_timer2->setHandler([this] { Countdown(); });
}

void Test_Screen::open() { openingState(); }

Test_Screen::~Test_Screen() {
    m_closed = true;
    if (m_timer2) m_timer2->stop();
}

QString Test_Screen::text(const std::string& s) const { return QString::fromStdString(s); }

void Test_Screen::buildControls() {
    const auto label = [this](const QString& caption, Place p, const char* objectName) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(p.x, p.y, p.w, p.h);
        l->setObjectName(QString::fromLatin1(objectName));
        return l;
    };
    const auto button = [this](const QString& caption, int x, int y, int w, const char* objectName) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(x, y, w, 30);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setFocusPolicy(Qt::NoFocus);  // reached by the pointer and by hot keys only
        return b;
    };

    // Behind everything: the wide layout's background and the shape behind the list and the clock.
    m_wideShape = new QFrame(this);
    m_wideShape->setObjectName(QStringLiteral("wideShape"));
    m_wideShape->setGeometry(0, kOuterTop - 2, 1024, kOuterHeight + 6);
    m_wideShape->setStyleSheet(QStringLiteral("background-color: rgb(214, 226, 240);"));
    m_timeShape = new QFrame(this);
    m_timeShape->setFrameShape(QFrame::StyledPanel);
    m_timeShape->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(232, 238, 247); border-radius: 6px; }"));

    m_passageListCaption = label(text(m_profile.passageListCaption), kPassageListCaption, "list1Caption");
    m_passageListCaption->setVisible(m_profile.passageListCaptioned);
    m_passageList = new TitleComboBox(this);
    m_passageList->setObjectName(QStringLiteral("list1"));
    m_passageList->installEventFilter(this);
    connect(m_passageList, qOverload<int>(&QComboBox::activated), this, &Test_Screen::passagePicked);
    if (m_profile.passageList == PassageListKind::ListBox) buildListBox();

    m_durationCaption = label(text(m_profile.durations.listCaption), kDurationCaption, "Combo1Caption");
    m_durationList = new QComboBox(this);
    m_durationList->setObjectName(QStringLiteral("Combo1"));
    m_durationList->installEventFilter(this);
    connect(m_durationList, qOverload<int>(&QComboBox::activated), this, [this](int) { durationShown(); });

    m_countdownCaption = label(text(m_profile.durations.countdownCaption), kCountdownCaption, "Label7Caption");
    m_countdown = label(QString(), kCountdown, "Label7");
    QFont clock = m_countdown->font();
    clock.setPointSize(12);  // "01.00 Minutes" fits the width beside the buttons
    clock.setBold(true);
    m_countdown->setFont(clock);
    m_countdown->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));

    // The start, stop and pause buttons: invisible buttons over their pictures.
    const std::array<std::string, 3> pictures = {m_profile.pictures.start, m_profile.pictures.stop,
                                                 m_profile.pause.picture};
    for (size_t i = 0; i < 3; ++i) {
        auto* pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("picture%1").arg(i + 1));
        pic->setScaledContents(true);
        const QPixmap pixmap(QString::fromStdString(programFile(context().folder, pictures[i]).string()));
        if (!pixmap.isNull()) pic->setPixmap(pixmap);  // a missing picture leaves its place blank
        m_pictures[i] = pic;
    }
    const bool hotKeys = m_profile.startStopHotKeys;
    m_startButton = new OverlayButton(hotKeys ? QStringLiteral("&START TEST") : QStringLiteral("START TEST"), this);
    m_startButton->setObjectName(QStringLiteral("Command2"));
    m_stopButton = new OverlayButton(hotKeys ? QStringLiteral("S&TOP TEST") : QStringLiteral("STOP TEST"), this);
    m_stopButton->setObjectName(QStringLiteral("Command3"));
    m_pauseButton = new OverlayButton(this);
    m_pauseButton->setObjectName(QStringLiteral("Command8"));
    QFont pauseFont = m_pauseButton->font();
    pauseFont.setPointSize(8);
    pauseFont.setBold(true);
    m_pauseButton->setFont(pauseFont);
    for (OverlayButton* b : {m_startButton, m_stopButton, m_pauseButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(m_startButton, &QPushButton::clicked, this, &Test_Screen::Start_Test);
    connect(m_stopButton, &QPushButton::clicked, this, &Test_Screen::Stop_Test);
    connect(m_pauseButton, &QPushButton::clicked, this, &Test_Screen::Pause_Resume);
    m_pauseButton->setVisible(m_profile.pause.kind != PauseKind::None);
    m_pictures[2]->setVisible(m_profile.pause.kind == PauseKind::P || m_profile.pause.kind == PauseKind::Hidden);
    if (m_profile.startStopShown) {
        // Standard buttons with their captions; no picture lies under them.
        for (OverlayButton* b : {m_startButton, m_stopButton}) {
            b->setInvisible(false);
            b->setFont(pauseFont);
        }
        for (QLabel* p : m_pictures) p->hide();
    }

    // The result panel.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("resultPanel"));
    panel->setGeometry(6, 84, 330, 282);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->lower();
    auto* heading = label(QStringLiteral("Results and Performance"), {14, 88, 316, 24}, "resultHeading");
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(12);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    heading->setVisible(m_profile.resultPanel.heading);
    const std::array<std::string, FigureCount> captions = {"Key Strockes:",
                                                           "Deleted:",
                                                           "Net Strocks:",
                                                           "Total Words:",
                                                           m_profile.resultPanel.grossCaption,
                                                           m_profile.resultPanel.netCaption,
                                                           "Accuracy:"};
    const std::array<const char*, FigureCount> names = {"keyStrokes", "deleted", "netStrokes", "totalWords",
                                                        "gross",      "net",     "accuracy"};
    int y = 120;
    for (int f = 0; f < FigureCount; ++f) {
        m_captions[f] = label(text(captions[f]), {14, y, 160, 22}, names[f]);
        m_values[f] = label(QString(), {kFigureLeft, y, kFigureWidth, 22}, names[f]);
        m_values[f]->setObjectName(QString::fromLatin1(names[f]) + QStringLiteral("Value"));
        m_values[f]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160); font-weight: bold;"));
        // Without "Deleted:" (Six) the figures below it close up; without both (Five, Four) as well.
        const bool keysHidden =
            m_profile.resultFields == ResultFields::Five || m_profile.resultFields == ResultFields::Four;
        if (keysHidden && (f == KeyStrokes || f == Deleted)) continue;
        if (f == Net && m_profile.resultFields == ResultFields::Four) continue;  // the accuracy closes up too
        if (f != Deleted || m_profile.resultFields != ResultFields::Six) y += f == KeyStrokes ? 46 : 34;
    }
    m_keyNote = label(QStringLiteral("(With Del & Back Space)"), {14, 140, 160, 18}, "keyNote");
    QFont note = m_keyNote->font();
    note.setPointSize(8);
    m_keyNote->setFont(note);
    const bool keysShown = m_profile.resultFields == ResultFields::All7 || m_profile.resultFields == ResultFields::Six;
    for (Figure f : {KeyStrokes, Deleted}) {
        const bool shown = keysShown && (f == KeyStrokes || m_profile.resultFields == ResultFields::All7);
        m_captions[f]->setVisible(shown);
        m_values[f]->setVisible(shown);
    }
    m_keyNote->setVisible(keysShown);
    m_captions[Net]->setVisible(m_profile.resultFields != ResultFields::Four);
    m_values[Net]->setVisible(m_profile.resultFields != ResultFields::Four);

    // The online-test area.
    auto* online = new QFrame(this);
    online->setObjectName(QStringLiteral("onlineArea"));
    online->setGeometry(6, 374, 330, 120);
    online->setFrameShape(QFrame::StyledPanel);
    online->setStyleSheet(QStringLiteral("QFrame#onlineArea { background-color: rgb(240, 244, 232); }"));
    auto* onlineCaption = label(QStringLiteral("Online Test"), {14, 380, 200, 22}, "onlineCaption");
    onlineCaption->setFont(headingFont);
    m_onlineTestButton = new OverlayButton(QStringLiteral("ONLINE TEST"), this);
    m_onlineTestButton->setObjectName(QStringLiteral("Command9"));
    m_onlineTestButton->setGeometry(6, 374, 330, 34);
    m_onlineTestButton->setFocusPolicy(Qt::NoFocus);
    m_examList = new QComboBox(this);
    m_examList->setObjectName(QStringLiteral("Combo2"));
    m_examList->setGeometry(14, 414, 150, 28);
    m_getButton = button(QStringLiteral("GET"), 174, 414, 80, "Command10");
    m_pleaseWait = label(QStringLiteral("Please Wait......."), {14, 450, 300, 22}, "Label1");
    const bool onlineShown = m_profile.online.shown == OnlineTestShown::Shown;
    for (QWidget* w : std::initializer_list<QWidget*>{online, onlineCaption, m_onlineTestButton})
        w->setVisible(onlineShown);

    m_pasteNote = label(QStringLiteral("Ctrl+V to paste your contents."), {14, 504, 320, 22}, "Label14");
    m_pasteNote->setVisible(m_profile.myContentsPlaceholder.has_value());

    // The box area: three frames, the passage box and the typing box.
    for (size_t i = 0; i < 3; ++i) {
        m_frames[i] = new QFrame(this);
        m_frames[i]->setObjectName(QStringLiteral("boxFrame%1").arg(i + 1));
        m_frames[i]->setFrameShape(i == 0 ? QFrame::Box : QFrame::StyledPanel);
    }
    m_wrongFrame = new QFrame(this);
    m_wrongFrame->setObjectName(QStringLiteral("wrongWordFrame"));
    m_wrongFrame->setStyleSheet(QStringLiteral("QFrame#wrongWordFrame { border: 3px solid rgb(255, 0, 0); }"));
    m_wrongFrame->hide();
    m_passageBox = new TextBox(this);
    m_passageBox->setObjectName(QStringLiteral("edit1"));
    m_passageBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_typingBox = new TextBox(this);
    for (TextBox* box : {m_passageBox, m_typingBox}) {
        // A disabled box stays readable: its unmarked text is dark grey, not the pale default.
        QPalette pal = box->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 90, 90));
        // Black marks show nothing only over black text.
        if (box == m_passageBox && m_profile.marking == LiveMarking::K)
            pal.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        box->setPalette(pal);
    }
    m_typingBox->setObjectName(QStringLiteral("edit2"));
    m_typingBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_typingBox->beforeKey = [this](QKeyEvent* e) { return typingKey(e); };
    if (m_profile.passageSource.field != "dataeng") {
        // Hindi bytes above 126 have no key: wherever Hindi is typed (the typing box, and the
        // passage box of MY CONTENTS) they are composed from Alt codes.
        AltCodeEntry::install(m_typingBox);
        AltCodeEntry::install(m_passageBox);
        for (TextBox* box : {m_passageBox, m_typingBox}) box->setBreaksOnlyAtBlanks(true);
    }
    m_typingBox->onEdited = [this](int position, int removed, std::string_view inserted) {
        m_session.replaceTyped(position, removed, inserted);
    };
    m_passageBox->onEdited = [this](int, int, std::string_view) { m_session.setPassage(m_passageBox->bytes()); };

    if (!m_profile.title.empty()) {
        // Above the result panel; beside ALT CODES where the screen has it.
        const Place where = m_profile.altCodes ? Place{162, 14, 174, 36} : Place{6, 14, 330, 36};
        auto* title = label(text(m_profile.title), where, "screenTitle");
        QFont titleFont = title->font();
        titleFont.setPointSize(16);
        titleFont.setBold(true);
        title->setFont(titleFont);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("color: rgb(0, 0, 120);"));
    }

    m_stopNote = label(text(m_profile.stopNote), {341, 610, 661, 20}, "Label18");
    m_stopNote->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0);"));

    // The bottom row.
    m_summaryButton = button(QStringLiteral("SUMMARY"), 6, 640, 106, "Command7");
    m_summaryButton->setFocusPolicy(Qt::StrongFocus);
    m_summaryButton->setVisible(m_profile.summary != SummaryTarget::None);
    connect(m_summaryButton, &QPushButton::clicked, this, [this] {
        Show_Summary(context(), m_profile.summary,
                     {selectedTitle(), codec::fromDisplay(figure(AccuracyValue)), codec::fromDisplay(figure(Gross)),
                      codec::fromDisplay(figure(Net))});
    });
    m_newTestButton = button(text(m_profile.newTestCaption), 118, 640, 106, "Command11");
    m_leaveButton = button(text(m_profile.leave.caption), 230, 640, 106, "Command12");
    m_layoutButton = button(text(m_profile.layout.firstCaption), 349, 640, 110, "Command1");
    m_layoutButton->setFocusPolicy(Qt::StrongFocus);
    m_layoutButton->setVisible(m_profile.layout.present);
    m_myContentsButton = button(QStringLiteral("MY CONTENTS"), 465, 640, 110, "Command4");
    m_myContentsButton->setVisible(m_profile.myContentsPlaceholder.has_value());
    m_setFontButton = button(QStringLiteral("SET FONT"), 581, 640, 100, "Command5");
    // Top left: free in both layouts, so the button shows in every state.
    m_altCodesButton = button(text(m_profile.altCodesCaption), 6, 14, 150, "Command6");
    m_altCodesButton->resize(150, 36);  // as tall as the title beside it; a screen may lay it out in a row of buttons
    m_altCodesButton->setVisible(m_profile.altCodes);
    // The charts lie over this screen, which goes on beneath them (its countdown too).
    connect(m_altCodesButton, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("key")); });
    m_lineToLineBox = new QCheckBox(text(m_profile.lineToLine.caption), this);
    m_lineToLineBox->setObjectName(QStringLiteral("Check2"));
    m_lineToLineBox->setGeometry(690, 640, 150, 30);
    m_lineToLineBox->setVisible(m_profile.lineToLine.present);
    m_muteBox = new QCheckBox(text(m_profile.errorSound.muteCaption), this);
    m_muteBox->setObjectName(QStringLiteral("Check4"));
    m_muteBox->setGeometry(846, 640, 170, 30);
    m_muteBox->setVisible(m_profile.errorSound.muteShown && m_profile.errorSound.when == ErrorSound::UnlessMuted);
    m_blackMarksBox = new QCheckBox(QStringLiteral("Line to Line"), this);
    m_blackMarksBox->setObjectName(QStringLiteral("Check3"));
    m_blackMarksBox->hide();
    m_enableBackspaceBox = new QCheckBox(QStringLiteral("Enable Backspace"), this);
    m_enableBackspaceBox->setObjectName(QStringLiteral("Check1"));
    // Beside the mute box, above it, where the screen has one; else in its place in the bottom row,
    // clear of the stop note.
    if (m_muteBox->isVisibleTo(this))
        m_enableBackspaceBox->setGeometry(846, 604, 170, 30);
    else
        m_enableBackspaceBox->setGeometry(m_muteBox->geometry());
    m_enableBackspaceBox->setVisible(m_profile.enableBackspaceShown);
    if (m_enableBackspaceBox->isVisibleTo(this) && m_muteBox->isVisibleTo(this))
        m_stopNote->setFixedWidth(m_enableBackspaceBox->x() - 6 - m_stopNote->x());

    if (!m_profile.typingBoxCaption.empty()) {
        m_typingCaption = label(text(m_profile.typingBoxCaption), {349, 0, 646, 18}, "typingCaption");
        QFont f = m_typingCaption->font();
        f.setBold(true);
        m_typingCaption->setFont(f);
    }
    if (!m_profile.background.empty()) {
        // Behind every control, the whole screen.
        m_background = new QLabel(this);
        m_background->setObjectName(QStringLiteral("background"));
        m_background->setGeometry(rect());
        m_background->setScaledContents(true);
        const QPixmap picture(QString::fromStdString((context().folder / m_profile.background).string()));
        if (!picture.isNull()) m_background->setPixmap(picture);  // a missing picture leaves the plain screen
    }

    connect(m_newTestButton, &QPushButton::clicked, this, &Test_Screen::New_Test);
    connect(m_leaveButton, &QPushButton::clicked, this, &Test_Screen::leave);
    connect(m_layoutButton, &QPushButton::clicked, this, &Test_Screen::Layout_Toggle);

    // Stacking: the wide background over the left panel, the boxes over it, the buttons on top.
    m_wideShape->raise();
    for (QFrame* f : m_frames) f->raise();
    m_passageBox->raise();
    m_typingBox->raise();
    m_stopNote->raise();
    for (QLabel* p : m_pictures) p->raise();
    for (QWidget* b : std::initializer_list<QWidget*>{m_startButton, m_stopButton, m_pauseButton}) b->raise();
    if (m_background) m_background->lower();
}

void Test_Screen::openingState() {
    ProgramState& s = state();
    // Load: the program-wide values of a test are declared again.
    s.testcount = TestCount{};
    s.testflags.onlinet = 0;
    // Initialisation.
    s.testflags.pauseex = 0;
    s.testflags.fsbutton = 0;
    s.testflags.stopornot = 0;
    m_stopping = false;
    m_lineStrip = false;
    applyLayout(false);
    m_layoutButton->setText(text(m_profile.layout.firstCaption));

    const QString family = text(m_profile.boxFont.family);
    m_passageBox->setBoxFont(family, m_profile.boxFont.size);
    m_typingBox->setBoxFont(family, m_profile.boxFont.size);
    setEnabledQuietly(m_passageBox, m_profile.passageBoxOpen);
    setEnabledQuietly(m_typingBox, false);
    m_typingBox->setBytes("");
    m_session.setTyped("");
    if (m_profile.timerStart == TimerStart::AtInitialisation)
        m_timer2->start();
    else
        m_timer2->stop();  // a screen renewed in place waits for its first start again
    m_wrongFrame->hide();

    m_examList->clear();
    for (int i = 1; i <= 50; ++i) m_examList->addItem(QStringLiteral("Exam : %1").arg(i));
    m_examList->setCurrentIndex(0);
    m_examList->hide();
    m_getButton->hide();
    m_pleaseWait->hide();
    m_onlineTestButton->setEnabled(true);
    showOnlineArea(m_profile.online.shown == OnlineTestShown::Shown);

    const PassageSource& src = m_profile.passageSource;
    m_titles = PassageLibrary(context().folder, src.table).titles({src.firstRecord, src.lastRecord});
    m_passageList->clear();
    for (const auto& t : m_titles) m_passageList->addItem(codec::toDisplay(t));
    m_passageList->setEnabled(true);

    m_countdown->setText(text(m_profile.durations.openingText));
    m_passageList->setCurrentIndex(m_titles.empty() ? -1 : 0);
    m_durationList->clear();
    for (int i = 1; i <= m_profile.durations.count; ++i) m_durationList->addItem(QString::number(i));
    m_durationList->setCurrentIndex(0);
    m_durationList->setEnabled(true);

    setFigure(KeyStrokes, QString());
    setFigure(Deleted, QString());
    setFigure(NetStrokes, text(m_profile.resultPanel.openingWait));
    setFigure(TotalWords, text(m_profile.resultPanel.openingWait));
    setFigure(Gross, text(m_profile.resultPanel.openingGross));
    setFigure(Net, QString());
    setFigure(AccuracyValue, QString());

    m_startButton->setEnabled(true);
    m_stopButton->setEnabled(false);
    m_pauseButton->setText(text(m_profile.pause.firstCaption));
    showPauseButton(m_profile.pause.kind == PauseKind::Plain);
    m_myContentsButton->setEnabled(true);
    {
        // The fresh screen has laid out the normal box already.
        const QSignalBlocker quiet(m_lineToLineBox);
        m_lineToLineBox->setChecked(false);
    }
    m_blackMarksBox->setChecked(false);
    m_enableBackspaceBox->setChecked(false);
    m_enableBackspaceBox->setEnabled(true);
    m_muteBox->setChecked(m_profile.errorSound.mutedAtOpening);

    // The first title's passage shows when the screen opens.
    m_shownTitle = -1;
    m_passageBox->setBytes("");
    m_session.setPassage("");
    Passage_Load();
    atOpening();
}

void Test_Screen::setEnabledQuietly(QWidget* w, bool enabled) {
    // Disabling the focus widget makes Qt pass the focus on as if by Tab, which would run the
    // passage list's focus step; the screen holds the focus instead.
    if (!enabled && w->hasFocus()) setFocus(Qt::OtherFocusReason);
    w->setEnabled(enabled);
}

void Test_Screen::applyLayout(bool full) {
    const LayoutToggle& lt = m_profile.layout;
    const LayoutGeometry& g = full ? lt.full : lt.small;
    const int listShift = full ? lt.listShift : 0;
    const int buttonShift = full ? lt.buttonShift : 0;
    // The frames follow the passage box: a row whose box reaches higher or lower than the standard
    // frame widens its frame, and the typing box starts below that frame, ending where it ends.
    const LineToLine& ltl = m_profile.lineToLine;
    const int passageFrameTop = std::min(kPassageFrameTop, ltl.normalTop - 5);
    const int passageFrameBottom = std::max(
        {kPassageFrameTop + kPassageFrameHeight, ltl.normalTop + ltl.normalHeight + 5, m_profile.typingBoxTop - 6});
    const int captionHeight = m_typingCaption ? 22 : 0;
    const int typingTop = passageFrameBottom + 6 + captionHeight;
    const int typingBottom = kTypingTop + kTypingHeight;
    const int outerTop = std::min(kOuterTop, passageFrameTop - 3);
    m_frames[0]->setGeometry(g.frameLeft, outerTop, g.frameWidth, kOuterTop + kOuterHeight - outerTop);
    m_frames[1]->setGeometry(g.frameLeft, passageFrameTop, g.frameWidth, passageFrameBottom - passageFrameTop);
    m_frames[2]->setGeometry(g.frameLeft, passageFrameBottom, g.frameWidth, typingBottom + 6 - passageFrameBottom);
    if (m_typingCaption) m_typingCaption->setGeometry(g.boxLeft, passageFrameBottom + 4, g.boxWidth, 18);
    const int typingHeight = typingBottom - typingTop;
    const bool strip = m_lineStrip && m_profile.lineToLine.present;
    if (strip) {
        // The strip is as high as one whole line of its font; it grows upwards from where it
        // ends, so that it stays inside its frame and clear of the typing box.
        const int height = m_passageBox->oneLineHeight();
        m_passageBox->setGeometry(g.boxLeft, ltl.stripTop + ltl.stripHeight - height, g.boxWidth, height);
    } else {
        m_passageBox->setGeometry(g.boxLeft, ltl.normalTop, g.boxWidth, ltl.normalHeight);
    }
    m_passageBox->setOneLine(strip);
    m_typingBox->setGeometry(g.boxLeft, typingTop, g.boxWidth, typingHeight);
    m_wideShape->setVisible(full);
    m_stopNote->move(full ? 11 : 341, m_stopNote->y());
    const auto place = [listShift](QWidget* w, Place p) { w->setGeometry(p.x - listShift, p.y, p.w, p.h); };
    // A passage box that reaches up beside the clock panel leaves it only the room above its frame.
    const bool compact = outerTop < kTimeShape.y + kTimeShape.h;
    place(m_passageListCaption, compact ? kPassageListCaptionCompact : kPassageListCaption);
    place(m_passageList, compact ? kPassageListCompact : kPassageList);
    place(m_durationCaption, compact ? kDurationCaptionCompact : kDurationCaption);
    place(m_durationList, compact ? kDurationListCompact : kDurationList);
    // A caption longer than its place ("Select Time (Minutes):") stands left of the duration list,
    // on its row, where a list box screen has no drop-down passage list.
    const int captionWidth = m_durationCaption->fontMetrics().horizontalAdvance(m_durationCaption->text()) + 4;
    if (m_passageListView && captionWidth > kDurationCaption.w)
        m_durationCaption->setGeometry(m_durationList->x() - captionWidth - 6,
                                       m_durationList->y() + (m_durationList->height() - 18) / 2, captionWidth, 18);
    place(m_countdownCaption, compact ? kCountdownCaptionCompact : kCountdownCaption);
    place(m_countdown, compact ? kCountdownCompact : kCountdown);
    place(m_timeShape,
          compact ? Place{kTimeShape.x, kTimeShape.y, kTimeShape.w, outerTop - 2 - kTimeShape.y} : kTimeShape);
    const std::array<QWidget*, 3> buttons = {m_startButton, m_stopButton, m_pauseButton};
    for (int i = 0; i < 3; ++i) {
        QRect r(kButtonsX - buttonShift + i * kButtonGap, kButtonY, kButtonSize, kButtonSize);
        // Captioned buttons need their width: START and STOP side by side, the pause below.
        if (m_profile.startStopShown) r = i < 2 ? QRect(856 + i * 82, 4, 80, 27) : QRect(856, 33, 162, 27);
        m_pictures[i]->setGeometry(r);
        buttons[i]->setGeometry(r);
    }
    if (!m_pauseButton->isInvisible()) showPauseButton(true);
    afterLayout();
}

void Test_Screen::Layout_Toggle() {
    if (!m_profile.layout.present) return;
    const bool toFull = state().testflags.fsbutton == 0;
    applyLayout(toFull);
    m_layoutButton->setText(text(toFull ? m_profile.layout.otherCaption : m_profile.layout.smallCaption));
    // Alt+S stays with START TEST while the layout button reads "Small View", where START has it.
    const bool startHasAltS = m_profile.startStopHotKeys;
    m_layoutButton->setShortcut(toFull && startHasAltS ? QKeySequence()
                                                       : QKeySequence::mnemonic(m_layoutButton->text()));
    state().testflags.fsbutton = toFull ? 1 : 0;
    atLayoutToggle(toFull);
}

void Test_Screen::Passage_Load() {
    const int index = m_passageList->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_titles.size())) return;
    const PassageSource& src = m_profile.passageSource;
    const auto record = PassageLibrary(context().folder, src.table).lookup(m_titles[static_cast<size_t>(index)]);
    if (!record) return;  // no record: the passage box keeps what it shows
    const std::string stored = record->text(src.field);
    std::string passage(trimBlanks(stored));
    if (src.cut == PassageCut::UpToNthBlank) {
        // The blanks are counted in the text as stored (leading blanks too), the cut is made in
        // the trimmed text; a text with fewer blanks gives an empty passage.
        size_t p = 0;
        for (int n = 0; n < src.cutCount; ++n) {
            const size_t blank = stored.find(' ', n == 0 ? 0 : p);
            p = blank == std::string::npos ? 0 : blank + 1;
            if (p == 0) break;
        }
        passage.resize(std::min(p, passage.size()));
    } else if (src.cut == PassageCut::FirstChars && src.cutCount >= 0 &&
               passage.size() > static_cast<size_t>(src.cutCount)) {
        passage.resize(static_cast<size_t>(src.cutCount));
    }
    passage = typing::oneByteLineBreaks(passage);
    m_passageBox->setBytes(passage);
    m_session.setPassage(passage);
    m_shownTitle = index;
    if (!passage.empty()) m_passageBox->keepInView(m_profile.caretAtStart ? 0 : 1);
}

void Test_Screen::passageListFocused() {
    // A screen of one test per opening has no fresh-screen step: NEW TEST gives the next test.
    if (state().testflags.stopornot == 1 && m_profile.listFocusRenews &&
        m_profile.startAfterFinished != StartAfterFinished::Once) {
        openingState();  // the fresh screen; nothing more happens on this one
        return;
    }
    m_typingBox->setBytes("");
    Passage_Load();
}

void Test_Screen::passagePicked(int index) {
    if (index == m_shownTitle) return;
    setEnabledQuietly(m_typingBox, false);
    if (m_profile.pickDisablesPassageBox) setEnabledQuietly(m_passageBox, false);
    Passage_Load();
}

void Test_Screen::durationShown() {
    m_countdown->setText(text(typing::durationDisplay(minutes(), m_profile.durations.idleSuffix)));
}

std::string Test_Screen::selectedTitle() const {
    const int index = m_passageList->currentIndex();
    return index >= 0 && index < static_cast<int>(m_titles.size()) ? m_titles[static_cast<size_t>(index)]
                                                                   : std::string();
}

int Test_Screen::minutes() const { return m_durationList->currentIndex() + 1; }

bool Test_Screen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && userFocus(static_cast<QFocusEvent*>(event))) {
        if (watched == m_passageList || (m_passageListView && watched == m_passageListView)) passageListFocused();
        if (watched == m_durationList) durationShown();
    }
    if (event->type() == QEvent::EnabledChange && m_passageListView && watched == m_passageList)
        m_passageListView->setEnabled(m_passageList->isEnabled());
    return Screen::eventFilter(watched, event);
}

bool Test_Screen::focusNextPrevChild(bool next) {
    // While a test runs, Tab and Shift+Tab in the typing box do nothing: the keys that follow
    // belong to the test, not to whatever control Tab would reach.
    if (state().testcount.fstart == 1 && m_typingBox->hasFocus() && m_typingBox->isEnabled()) return true;
    return Screen::focusNextPrevChild(next);
}

void Test_Screen::Start_Test() {
    ProgramState& s = state();
    if (s.testflags.stopornot == 1 && m_profile.startAfterFinished != StartAfterFinished::Once) {
        openingState();  // the fresh screen waits in its opening state
        return;
    }
    setEnabledQuietly(m_passageList, false);
    if (s.testflags.fsbutton == 0) Layout_Toggle();
    emptySmry();
    m_timer2->start();
    m_typingBox->setEnabled(true);
    m_typingBox->setBytes("");
    m_session.setTyped("");
    typing::TypingSession::startCounters(s.testcount, minutes());
    setFigure(KeyStrokes, QStringLiteral("0"));
    setFigure(Deleted, QStringLiteral("0"));
    setFigure(AccuracyValue, QString());
    for (Figure f : {NetStrokes, TotalWords, Gross, Net}) setFigure(f, kWait);
    m_stopButton->setEnabled(true);
    if (m_profile.startAfterFinished != StartAfterFinished::Open) m_startButton->setEnabled(false);
    m_typingBox->setFocus(Qt::OtherFocusReason);
    m_passageList->setEnabled(true);
    afterStart();
}

void Test_Screen::Countdown() {
    if (m_closed) return;
    // Whether or not a test runs: the net strokes then count the whole typed text, end blanks too.
    if (m_profile.tickCountsTypedText) state().testcount.fnet = static_cast<int>(m_typingBox->bytes().size());
    if (!m_passageBox->bytes().empty() && !m_fetchingOnline) m_pleaseWait->hide();
    // Held from the press of STOP until Stop_Test is done, and while GET waits for the service:
    // the screen reacts to nothing until the request returns.
    if (m_stopping || m_fetchingOnline) return;
    const typing::CountdownStep step = typing::Countdown(state().testcount, state().testflags);
    if (!step.ran) return;
    m_countdown->setText(text(step.display));
    if (step.timeOver) Time_Over();
}

void Test_Screen::Pause_Resume() {
    TestFlags& f = state().testflags;
    const PauseKind kind = m_profile.pause.kind;
    if (kind == PauseKind::None) return;
    if (f.pauseex == 0) {
        f.pauseex = 1;
        m_pauseButton->setText(QStringLiteral("RESUME"));  // later captions carry no hot key
        if (kind == PauseKind::P) showPauseButton(true);
        setEnabledQuietly(m_typingBox, false);
    } else {
        f.pauseex = 0;
        m_pauseButton->setText(QStringLiteral("PAUSE"));
        if (kind == PauseKind::P) showPauseButton(false);
        m_typingBox->setEnabled(true);
        m_typingBox->setFocus(Qt::OtherFocusReason);
    }
}

void Test_Screen::showPauseButton(bool shown) {
    // Shown, it is a standard button over its picture, widened to the right (where nothing lies)
    // until its caption fits; never over the STOP picture on its left.
    const QRect picture = m_pictures[2]->geometry();
    QRect r = picture;
    if (shown && !m_profile.startStopShown) {
        QFont f = m_pauseButton->font();
        f.setPointSize(8);
        const auto caption = [this](const QFont& font) {
            return QFontMetrics(font).horizontalAdvance(m_pauseButton->text()) + 10;
        };
        r.setWidth(std::min(std::max(picture.width(), caption(f)), width() - kRightMargin - picture.x()));
        // At the window's edge the caption takes a smaller size rather than being cut.
        while (caption(f) > r.width() && f.pointSize() > 6) f.setPointSize(f.pointSize() - 1);
        m_pauseButton->setFont(f);
    }
    m_pauseButton->setGeometry(r);
    m_pauseButton->setInvisible(!shown);
    m_pauseButton->raise();
}

void Test_Screen::Time_Over() {
    ProgramState& s = state();
    const int wrong = wrongWords();
    setFigure(AccuracyValue, text(accuracyText(wrong, true)));
    // A screen that shows the result behind the message locks the typing box there too.
    const bool figuresFirst = m_profile.figuresBeforeTimeOverNotice;
    if (figuresFirst) {
        showFigures(typing::resultFigures(s.testcount, wrong, minutes()));
        typingBoxAtTimeOver();
    }
    m_stopButton->setEnabled(true);
    s.testcount.fstart = 0;  // before the message, so that ticks inside it do nothing
    context().dialogs.notice(QStringLiteral("Time over."), QStringLiteral("Stop Typing"), MessageKind::Notice);
    if (m_closed) return;
    if (s.testflags.fsbutton == 1) Layout_Toggle();
    if (!figuresFirst) showFigures(typing::resultFigures(s.testcount, wrong, minutes()));
    atTimeOver();
    m_stopButton->setEnabled(true);
    m_passageList->setEnabled(true);
    if (!figuresFirst) typingBoxAtTimeOver();
    if (m_profile.startAfterFinished == StartAfterFinished::R) m_startButton->setEnabled(true);
    s.testflags.stopornot = 1;
    if (m_profile.targetCheck) {
        const double target = readTarget();
        if (typing::Check_Target(codec::fromDisplay(figure(Net)), target))
            context().dialogs.notice(text(typing::targetMessage(target)), QStringLiteral("Congratulations!!!"),
                                     MessageKind::Notice);
    }
    if (s.testflags.onlinet == 1 && !m_closed) Offer_Upload();  // on Yes the screen closes
    s.testflags.onlinet = 0;
    if (m_closed) return;
    emit testEnded();
}

void Test_Screen::typingBoxAtTimeOver() {
    switch (m_profile.typingBoxAfterTimeOver) {
        case TypingBoxAfterTimeOver::On:
            m_typingBox->setEnabled(true);
            break;
        case TypingBoxAfterTimeOver::Off:
            setEnabledQuietly(m_typingBox, false);
            break;
        case TypingBoxAfterTimeOver::Untouched:
            break;
    }
}

void Test_Screen::Stop_Test() {
    ProgramState& s = state();
    m_stopping = true;
    const StopWarning& w = m_profile.stopWarning;
    const auto warn = [&] { context().dialogs.notice(text(w.text), text(w.title), MessageKind::Warning); };
    if (w.beforeLayoutSwitch) warn();
    if (!m_closed && s.testflags.fsbutton == 1) Layout_Toggle();
    if (!m_closed && !w.beforeLayoutSwitch) warn();
    if (m_closed) return;  // closed inside the box: deleted once this returns
    const int wrong = wrongWords();
    const typing::Figures figures = typing::resultFigures(s.testcount, wrong, minutes());
    setFigure(AccuracyValue, text(accuracyText(wrong, false)));
    showFigures(figures);
    s.testcount.fstart = 0;
    setEnabledQuietly(m_passageList, m_profile.listEnabledAfterStop);
    setEnabledQuietly(m_typingBox, false);
    if (m_profile.startAfterFinished == StartAfterFinished::R) m_startButton->setEnabled(true);
    s.testflags.stopornot = 1;
    m_stopping = false;
    atStopEnd();
    emit testEnded();
}

void Test_Screen::showFigures(const typing::Figures& f) {
    setFigure(TotalWords, text(f.totalWords));
    setFigure(Gross, text(f.gross));
    setFigure(Net, text(f.net));
    setFigure(NetStrokes, text(f.netStrokes));
}

void Test_Screen::New_Test() {
    state().ef = 1;
    const QString target = text(m_profile.newTestTarget);
    m_closed = true;
    m_timer2->stop();
    // The new screen opens above this one first, so that closing this one uncovers nothing.
    if (!target.isEmpty()) openScreen(target);
    closeSelf();
}

void Test_Screen::leave() {
    atLeave();
    if (m_profile.leave.action == LeaveAction::EndProgram) {
        closeScreen();
        if (endProgram)
            endProgram();
        else
            QCoreApplication::quit();
        return;
    }
    closeScreen();  // a running test is abandoned without a message
}

void Test_Screen::closeScreen() {
    m_closed = true;
    m_timer2->stop();
    closeSelf();
}

bool Test_Screen::typingKey(QKeyEvent* event) {
    m_wrongFrame->hide();  // the wrong-word frame lasts until the next key, whatever the key
    const std::optional<int> code = keyCodeOf(event);
    if (!code) return false;
    if (beforeKey(*code)) return true;
    typing::KeyOptions options;
    options.muted = m_muteBox->isChecked();
    options.blackMarks = m_blackMarksBox->isChecked();
    options.backspaceEnabled = m_enableBackspaceBox->isChecked();
    const typing::KeyEffects fx = m_session.keyHandler(*code, options);
    if (fx.appendBlankAndSelect) m_typingBox->appendBlankSelected();
    m_passageBox->applyMarks(fx.marks);
    if (fx.keepInView) m_passageBox->keepInView(*fx.keepInView);
    if (fx.beep) context().sound.beep();
    if (fx.flashFrame) showWrongWordFrame();
    if (fx.row) appendSmry(*fx.row);  // the only file access of the key path: a wrong word
    if (fx.showDeleted) setFigure(Deleted, QString::number(state().testcount.fdel));
    if (fx.showKeyStrokes) setFigure(KeyStrokes, QString::number(state().testcount.fkey));
    return fx.swallow;
}

QString Test_Screen::figure(Figure f) const { return m_values[f]->text(); }

void Test_Screen::setFigure(Figure f, const QString& value) { m_values[f]->setText(value); }

int Test_Screen::wrongWords() const { return Table::open(context().folder, "smry").count(); }

void Test_Screen::emptySmry() {
    Table smry = Table::open(context().folder, "smry");
    if (smry.status() == TableStatus::Missing) smry.setLayout(layouts::smry());
    // The last test's list, damaged (cut short by a disk that lost its last writes, say): nothing
    // in it is kept past this start anyway, so a new one takes its place.
    if (smry.status() == TableStatus::Damaged) smry = Table::create(smry.path(), layouts::smry(), true);
    m_smryFaultTold = false;  // a new test
    if (smry.empty())
        state().smryFault.clear();
    else
        smryFailed(smry.error());
}

void Test_Screen::smryFailed(const std::string& why) {
    state().smryFault = why.empty() ? std::string("smry.dbf could not be written") : why;
    if (m_smryFaultTold) return;
    m_smryFaultTold = true;
    context().dialogs.notice(QStringLiteral("The wrong-word list of this test could not be saved.\n\n") +
                                 codec::toDisplay(state().smryFault),
                             QStringLiteral("Message"), MessageKind::Warning);
}

void Test_Screen::appendSmry(const typing::SmryRow& row) {
    if (!m_profile.logWrongWords) return;
    const auto fill = [&row](Record r) {
        r.setText("right", row.right);
        r.setText("wrong", row.wrong);
        r.setNumber("per", 1);
        return r;
    };
    // On the key path: added where the files stand, waiting for no disk (the list is this test's
    // scratch, emptied at every start). Only a table that is not as START left it is rewritten.
    static const auto layout = std::make_shared<const Layout>(layouts::smry());
    if (Table::appendInPlace(context().folder / "smry.dbf", fill(Record(layout)))) return;
    Table smry = Table::open(context().folder, "smry");
    if (smry.status() == TableStatus::Missing) smry.setLayout(layouts::smry());
    if (!smry.append(fill(smry.blankRecord()))) smryFailed(smry.error());
}

double Test_Screen::readTarget() const {
    const Table t = Table::open(context().folder, "target");
    return t.count() > 0 ? t.record(1).number("target") : 0.0;
}

std::string Test_Screen::accuracyText(int wrong, bool timeOver) {
    if (m_profile.accuracy != AccuracyRule::S) return typing::Word_Accuracy(wrong, state().testcount.fwrd).text;
    // The similarity of the typed text to as much of the passage; at time over the typed text
    // loses its blanks at both ends first (the user sees a final blank go).
    if (timeOver) m_typingBox->setBytes(std::string(trimBlanks(m_typingBox->bytes())));
    setFigure(AccuracyValue, QStringLiteral("Please wait...."));
    const double percent = Similarity_Accuracy(m_passageBox->bytes(), m_typingBox->bytes());
    return typing::fixedWidth(percent, 6, 2) + "%";
}

void Test_Screen::buildListBox() {
    // The list box shows the passage list's titles and selection; the list itself stays the one
    // that every step reads, hidden.
    m_passageListView = new QListView(this);
    m_passageListView->setObjectName(QStringLiteral("list1Box"));
    m_passageListView->setModel(m_passageList->model());
    m_passageListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_passageListView->setItemDelegate(new TitleDelegate(m_passageListView));  // no "…" for the blanks after a title
    // Stored titles keep the blanks that fill their field; those blanks are no reason to scroll.
    m_passageListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_passageListView->setSelectionMode(QAbstractItemView::SingleSelection);
    const bool onlineShown = m_profile.online.shown == OnlineTestShown::Shown;
    m_passageListView->setGeometry(onlineShown ? QRect(6, 530, 330, 104) : QRect(6, 374, 330, 124));
    m_passageListView->installEventFilter(this);
    m_passageList->hide();
    m_passageList->installEventFilter(this);  // its enabled state is the box's
    connect(m_passageList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_passageListView->setCurrentIndex(m_passageList->model()->index(index, 0)); });
    const auto picked = [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        m_passageList->setCurrentIndex(index.row());
        passagePicked(index.row());
    };
    connect(m_passageListView, &QListView::clicked, this, picked);
    connect(m_passageListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, picked](const QModelIndex& index) {
                if (m_passageListView->hasFocus()) picked(index);  // the user's arrow keys
            });
}

void Test_Screen::showWrongWordFrame() {
    m_wrongFrame->setGeometry(m_passageBox->geometry().adjusted(-5, -5, 5, 9));
    m_wrongFrame->show();
    m_wrongFrame->raise();
    m_passageBox->raise();
}

}  // namespace vandrel

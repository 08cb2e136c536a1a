/*
 * Runs an exercise with a finger guide on top of the typing screen, through the hooks it overrides
 * for opening, start, each key, time over and leaving. A key goes to beforeKey, which asks m_guide
 * for the next lights and passes them by showLights to the two hands and the keyboard. The guide
 * works on its own copy of the passage, so syncGuidePassage has to run after the session's passage
 * changes. At time over the history record is written first, and the message and the minutes are
 * then read back from the table.
 */
#include "learning_screen.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "guide_widgets.h"
#include "platform/backspace_trap.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_files.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "practice_history.h"
#include "services/damaged_tables.h"
#include "services/user_focus.h"
#include "services/web_requests.h"

namespace vandrel {

// OtherFocusReason is what Qt passes for a plain setFocus(), so focus set by code counts as given.
// A reactivated window or a closed popup falls to the default, so eventFilter does not set tmpky
// to 0 again in mid-exercise.
bool learning::givenFocus(const QFocusEvent* e) {
    switch (e->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            return true;
        default:
            return false;
    }
}

namespace {

using learning::Lights;

using learning::givenFocus;

Date dateOf(const QDate& d) { return {d.year(), d.month(), d.day()}; }

// The chapter-link button: it lies invisibly over its picture "site back\learnmore.png" (a
// missing picture leaves the place blank).
class LearnMoreButton final : public QPushButton {
public:
    LearnMoreButton(const std::filesystem::path& folder, QWidget* parent)
        : QPushButton(parent),
          m_picture(QString::fromStdString(programFile(folder, "site back\\learnmore.png").string())) {}

protected:
    // The base paintEvent is not called, so no frame or caption appears. The picture is stretched
    // to the whole button whatever its proportions; without a picture the button still takes
    // clicks.
    void paintEvent(QPaintEvent*) override {
        if (m_picture.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

// The typing box runs from 349 to 995 across and ends at 274 + 92 = 366, ten pixels above the
// hands that placeControls puts at 376.
constexpr int kBoxLeft = 349, kBoxWidth = 646;
constexpr int kTypingTop = 274, kTypingHeight = 92;

}  // namespace

LearningScreen::LearningScreen(Context& context, BackspaceTrap& trap, QWidget* parent)
    : LearningScreen(context, trap, profiles::acdetailkey(), QStringLiteral("acdetailkey"), parent) {}

// m_guide holds a reference to the tmpky in context.state, so the context must outlive this
// screen, and a change made elsewhere to tmpky is seen by the guide at once.
LearningScreen::LearningScreen(Context& context, BackspaceTrap& trap, const Test_Profile& profile, QString name,
                               QWidget* parent)
    : Test_Screen(context, profile, std::move(name), parent), m_trap(trap), m_guide(context.state.tmpky) {
    buildLearningControls();
    // A filter sees the focus event before the box does, so the trap is set and tmpky is 0 by the
    // time the box handles it.
    typingBox()->installEventFilter(this);
    // After the typing screen's own handler has shown the chosen passage.
    connect(passageList(), qOverload<int>(&QComboBox::activated), this, [this](int) { passageChosen(); });
}

void LearningScreen::buildLearningControls() {
    const auto label = [this](const QString& caption, QRect r, const char* name) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(r);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    startButton()->setText(QStringLiteral("&START LEARNING"));
    // findChild gives null when no child has that name, so a screen without this button or the
    // note below keeps working.
    if (auto* summary = findChild<QPushButton*>(QStringLiteral("Command7")))
        summary->setText(QStringLiteral("Summary"));
    if (auto* note = findChild<QLabel*>(QStringLiteral("Label18")))
        note->setText(QStringLiteral("Words and charactor calculation will not be correct if you stop test in mid."));

    auto* control = label(QStringLiteral("Control Panal"), {14, 18, 320, 34}, "controlHeading");
    QFont heading = control->font();
    heading.setBold(true);
    heading.setPointSize(14);
    control->setFont(heading);
    control->setStyleSheet(QStringLiteral("color: rgb(20, 60, 130);"));

    // The guide: two hands beside the keyboard.
    m_leftHand = new learning::HandView(learning::Side::Left, this);
    m_rightHand = new learning::HandView(learning::Side::Right, this);
    m_keyboard = new learning::KeyboardView(this);

    // "Tips And Performance".
    auto* panel = new QFrame(this);
    // The stylesheet below selects the frame by this name, so the two must change together.
    panel->setObjectName(QStringLiteral("tipsPanel"));
    panel->setGeometry(6, 374, 330, 230);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(QStringLiteral("QFrame#tipsPanel { background-color: rgb(246, 242, 228); }"));
    auto* tips = label(QStringLiteral("Tips And Performance"), {14, 380, 316, 24}, "tipsHeading");
    QFont tipsFont = tips->font();
    tipsFont.setBold(true);
    tipsFont.setPointSize(12);
    tips->setFont(tipsFont);
    tips->setAlignment(Qt::AlignCenter);
    label(QStringLiteral("Total Minutes Needed:"), {14, 410, 180, 20}, "Text2Caption");
    QLabel* forSet = label(QStringLiteral("(For This Practice Set)"), {14, 428, 180, 16}, "Text2Note");
    QFont small = forSet->font();
    small.setPointSize(8);
    forSet->setFont(small);
    label(QStringLiteral("You Prectice Today:"), {14, 454, 180, 20}, "Text1Caption");
    label(QStringLiteral("More Needed:"), {14, 486, 180, 20}, "Text3Caption");
    // The figure starts empty; learningOpening and Daily_Minutes fill it.
    const auto value = [&](QRect r, const char* name) {
        QLabel* v = label(QString(), r, name);
        v->setFrameShape(QFrame::StyledPanel);
        v->setFrameShadow(QFrame::Sunken);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setStyleSheet(
            QStringLiteral("QLabel { background-color: white; color: rgb(0, 0, 160); font-weight: bold; }"));
        return v;
    };
    m_text2 = value({196, 412, 46, 26}, "Text2");
    m_text1 = value({196, 450, 64, 26}, "Text1");
    m_text3 = value({196, 482, 46, 26}, "Text3");
    label(QStringLiteral("(Minutes)"), {266, 450, 66, 26}, "Label23");
    QLabel* tip = m_tip =
        label(QStringLiteral("For a single prectice set, you need to practice atleast 1 hour  (60 Minutes) a day."),
              {14, 518, 204, 76}, "Label20");
    tip->setWordWrap(true);
    tip->setStyleSheet(QStringLiteral("color: rgb(150, 0, 0);"));
    m_command12 = new LearnMoreButton(context().folder, this);
    m_command12->setObjectName(QStringLiteral("Command12Link"));
    m_command12->setGeometry(226, 526, 100, 62);
    // A click here leaves the focus in the typing box. If the box lost it and was given it back,
    // eventFilter would set tmpky to 0 in the middle of an exercise.
    m_command12->setFocusPolicy(Qt::NoFocus);
    m_command12->setCursor(Qt::PointingHandCursor);
    connect(m_command12, &QPushButton::clicked, this, &LearningScreen::Chapter_Link);

    // The bottom row: the Hindi switch.
    m_command11 = new QPushButton(codec::toDisplay("fgUnh VkbZfiax lh[ksa"), this);
    m_command11->setObjectName(QStringLiteral("hindiSwitch"));
    m_command11->setGeometry(349, 640, 226, 30);
    // This font draws Devanagari shapes at Latin character codes, so the caption reads properly in
    // it alone.
    m_command11->setFont(QFont(QStringLiteral("DevLys 010"), 14));
    m_command11->setFocusPolicy(Qt::NoFocus);
    connect(m_command11, &QPushButton::clicked, this, &LearningScreen::hindiSwitch);

    // The captions and figures are siblings of the panel, placed in screen coordinates, so the
    // frame has to lie beneath them to leave them visible.
    panel->lower();
}

void LearningScreen::afterLayout() { placeControls(); }

// Sets fixed places and can be repeated without harm; it runs after the base layout and again at
// opening.
void LearningScreen::placeControls() {
    // The typing screen lays its boxes out; this screen keeps the typing box higher, with the
    // guide's pictures beneath, and the wrong-word frame follows the passage box ("Line to Line").
    if (auto* outer = findChild<QFrame*>(QStringLiteral("boxFrame1"))) outer->setGeometry(342, 70, 661, 538);
    for (const char* name : {"boxFrame2", "boxFrame3"})
        if (auto* f = findChild<QFrame*>(QString::fromLatin1(name))) f->hide();
    typingBox()->setGeometry(kBoxLeft, kTypingTop, kBoxWidth, kTypingHeight);
    // Left hand, keyboard and right hand span 346 to 464, 466 to 880 and 882 to 1000, with two
    // pixels between them, all inside the outer frame from 342 to 1003.
    m_leftHand->setGeometry(346, 376, 118, 206);
    m_keyboard->setGeometry(466, 384, 414, 190);
    m_rightHand->setGeometry(882, 376, 118, 206);
    // Reaches 5 pixels past the passage box at the left, top and right and 9 below. It is taken
    // from the box's present geometry, so the box must have been laid out already.
    wrongWordFrame()->setGeometry(passageBox()->geometry().adjusted(-5, -5, 5, 9));
}

void LearningScreen::learningOpening() {
    // What a fresh screen shows: nothing lit, empty figures.
    m_guide.reset();
    // Also empties m_lights, so the union in afterStart begins with nothing left over.
    showLights({});
    for (Figure f : {KeyStrokes, NetStrokes, TotalWords, Gross, Net, AccuracyValue}) setFigure(f, QString());
    m_text2->setText(QString::number(learning::DailyMinutes::kNeeded));
    m_text1->setText(QStringLiteral("0"));
    m_text3->setText(QString::number(learning::DailyMinutes::kNeeded));
    placeControls();
    if (!passageBox()->bytes().empty()) passageBox()->keepInView(0);
    syncGuidePassage();
}

void LearningScreen::atOpening() { learningOpening(); }

// setPassage searches the text for blanks again, so it is called just when the text differs. Two
// passages of equal length are still told apart by their contents.
void LearningScreen::syncGuidePassage() {
    const std::string& p = session().passage();
    if (p.size() != m_guide.passage().size() || p != m_guide.passage()) m_guide.setPassage(p);
}

// The list holds display text while the history holds table bytes; the title is turned back so
// that it can match the `set` field.
std::string LearningScreen::chosenTitle() const { return codec::fromDisplay(passageList()->currentText()); }

// m_lights is stored first and lightsShown comes last, so an override that reads lights() or the
// pictures finds the new state.
void LearningScreen::showLights(const Lights& lights) {
    m_lights = lights;
    m_leftHand->setLights(lights);
    m_rightHand->setLights(lights);
    m_keyboard->setLights(lights);
    lightsShown(lights);
}

bool LearningScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (watched == typingBox() && givenFocus(focus)) {
            m_trap.set();
            m_guide.focus();
        }
        // Returning here keeps the base class's filter from handling this focus as well; false
        // still lets the list receive the event.
        if (watched == passageList() && userFocus(focus)) {
            passageListFocused();
            return false;
        }
    }
    return Test_Screen::eventFilter(watched, event);
}

// Typed text is emptied in the box and in the session together so that they agree. The guide is
// synced after Passage_Load, to copy what the session holds by then.
void LearningScreen::passageListFocused() {
    // Unlike the typing screens, focus never renews this screen: only a choice after an ended
    // exercise does.
    typingBox()->setBytes("");
    session().setTyped("");
    Passage_Load();
    if (!passageBox()->bytes().empty()) passageBox()->keepInView(0);
    syncGuidePassage();
    Daily_Minutes();
}

void LearningScreen::passageChosen() {
    // New_Test takes the place of the refresh below, so the guide and the minutes are not updated
    // here as well.
    if (state().testflags.stopornot == 1) {
        New_Test();
        return;
    }
    if (!passageBox()->bytes().empty()) passageBox()->keepInView(0);
    syncGuidePassage();
    Daily_Minutes();
}

void LearningScreen::afterStart() {
    for (Figure f : {NetStrokes, TotalWords, Gross, Net, AccuracyValue}) setFigure(f, QString());
    // Must precede m_guide.start(), which takes its first words and its first light from the
    // guide's copy of the passage.
    syncGuidePassage();
    // Nothing is put out: before START the typing box took no key.
    Lights lit = m_lights;
    lit |= m_guide.start();
    showLights(lit);
}

bool LearningScreen::beforeKey(int code) {
    // Swallowed by the trap before it gets here; should one arrive, it deletes nothing either.
    if (code == typing::kBackspace) return true;
    // The passage changes only where the screen shows one, and the guide follows it there; the
    // length is a cheap check that nothing else did.
    if (session().passage().size() != m_guide.passage().size()) syncGuidePassage();
    // The new lights replace the old ones, which puts out the last character. spc is read before
    // Word_Check moves it on, so it still names the word being typed.
    showLights(m_guide.key(code, state().testcount.spc));
    return false;  // Word_Check and Key_Count follow
}

void LearningScreen::atTimeOver() {
    // The values follow the field order of Exercise. Accuracy is read back from the figure on the
    // screen, which must therefore be filled in by now.
    const learning::Exercise exercise{chosenTitle(), minutes(), state().testcount.fwrd, wrongWords(),
                                      typing::numericValue(codec::fromDisplay(figure(AccuracyValue)))};
    // Taken once, so the record and the comparison carry the same day even if midnight passes
    // while a message is open.
    const Date today = dateOf(context().clock.now().date());
    std::string why;
    // The order of the tests matters: when writing is not allowed, Practice_History is never
    // called and no failure notice follows. Its result is a record number, and 0 means failure.
    if (mayWrite(offerWayOn(context(), historyTable(),
                            QStringLiteral("This exercise cannot be saved in the practice history"))) &&
        !learning::Practice_History(context().folder, historyTable(), exercise, today, &why))
        context().dialogs.notice(
            QStringLiteral("This exercise could not be saved in the practice history.\n\n") + codec::toDisplay(why),
            QStringLiteral("Message"), MessageKind::Warning);
    // The table is opened again after the write, so the new record is among those compared. This
    // step also runs when nothing was written.
    const learning::PerformanceMessage message = learning::Performance_Message(
        Table::open(context().folder, historyTable()), exercise, today, performanceTexts());
    showPerformance(message.first, message.second, message.title);
    Daily_Minutes();
}

void LearningScreen::showPerformance(const std::string& first, const std::string& second, const std::string& title) {
    context().dialogs.notice(codec::toDisplay(first + "\n" + second), QString::fromStdString(title),
                             MessageKind::Notice);
}

// The member's name hides the free function, hence the learning:: before the call. The table is
// read anew each time; 75 minutes today show -15 as still needed.
void LearningScreen::Daily_Minutes() {
    const Date today = dateOf(context().clock.now().date());
    const learning::DailyMinutes d =
        learning::Daily_Minutes(Table::open(context().folder, historyTable()), chosenTitle(), today);
    m_text1->setText(QString::number(d.today));
    m_text3->setText(QString::number(d.more()));
}

void LearningScreen::Chapter_Link() {
    // The list counts from 0 and the chapters from 1. With nothing chosen the index is -1, which
    // gives 0 and so the general tutorials page.
    const int position = passageList()->currentIndex() + 1;
    context().browser.open(serviceAddress("https", context().serviceHost, learning::chapterPath(position)));
}

void LearningScreen::hindiSwitch() {
    // The Hindi screen opens first, and this one closes beneath it; where no Hindi learning screen
    // exists, the button leaves this screen as it is rather than drop the learner on the menu.
    const int ef = state().ef;
    // Set before openScreen so that the screen being opened finds 1; if it does not open, the
    // earlier value is put back.
    state().ef = 1;
    if (!openScreen(QStringLiteral("acdetailkeyhindi"))) {
        state().ef = ef;
        return;
    }
    closeScreen();
}

// The trap belongs to the caller and was set when the typing box got the focus, so it has to be
// released here.
void LearningScreen::atLeave() {
    m_trap.clear();
    state().ef = 0;
}

}  // namespace vandrel

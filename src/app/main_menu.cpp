#include "main_menu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <functional>

#include "menu_widgets.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "services/damaged_tables.h"
#include "services/profile.h"
#include "services/web_requests.h"

namespace vandrel {

namespace {

// Three painted bands share these values with the widgets: with a window height of 700 the footer
// is 700 - 664 = 36 pixels high, and the column fills the 580 pixels between header and footer.
constexpr int kHeaderHeight = 84;
constexpr int kFooterTop = 664;
constexpr int kColumnWidth = 236;

// Menu labels in the left column.
constexpr int kColumnX = 12;
constexpr int kColumnLabelWidth = 212;
constexpr int kRowHeight = 36;
constexpr int kRowTop = 136;
// Rows are 36 high and start 48 apart, which leaves gaps of 12. The seventh row starts at 136 + 6
// * 48 = 424 and ends at 460, well above the footer.
constexpr int kRowStep = 48;
constexpr int rowY(int row) { return kRowTop + row * kRowStep; }

// The hover buttons overlap the end of their label, so the pointer passes straight onto them.
constexpr int kHoverButtonX = kColumnX + kColumnLabelWidth - 8;
constexpr int kHoverButtonHeight = 30;

const QString kMessageTitle = QStringLiteral("Message");

// Sizes are in pixels because all geometry here is too; point sizes would grow with the screen's
// DPI setting and overflow the fixed boxes.
QFont pixelFont(int pixels, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Runs `fn` when the left button is released over a plain label.
class ClickFilter final : public QObject {
public:
    // The filter belongs to `parent`. Passing the watched label itself ties both lifetimes
    // together, so no filter is left calling `fn` for a deleted label.
    ClickFilter(QObject* parent, std::function<void()> fn) : QObject(parent), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_fn();
            // Returning true ends the handling here, so the label and its parent never see this
            // release.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_fn;
};

// Makes a label owned by `parent`, which therefore needs no delete. The plain-text format matters
// for texts that come from stored data, such as the roll-number line: markup characters in them
// are shown as they are.
QLabel* staticText(QWidget* parent, const QString& text, const QRect& geometry, const QFont& font, const QColor& colour,
                   Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

// The button must be a HotKeyButton and a direct child of the menu, since setHotKeysActive() finds
// the buttons by exactly these two properties. An ampersand in the caption marks the hot key
// letter.
QPushButton* hoverButton(QWidget* parent, const QString& caption, const QString& name, int y) {
    auto* b = new HotKeyButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(kHoverButtonX, y, HoverGroup::kWidth, kHoverButtonHeight);
    b->setFont(pixelFont(14, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid rgb(150, 84, 0); border-radius: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(255, 178, 60), stop:1 rgb(226, 120, 0)); }"
        "QPushButton:focus { border: 1px solid white; }"));
    return b;
}

}  // namespace

// Dividing by 2.0 keeps the half that integer division would drop. A width of 1920 gives 448, 1365
// gives 170.5 and so 171, and 1023 gives -0.5 and so -1.
int MainMenu::leftEdge(int screenWidth) {
    // lround rounds halves away from zero, also for screens narrower than the window.
    return static_cast<int>(std::lround((screenWidth - kWidth) / 2.0));
}

MainMenu::MainMenu(Context& context, const ScreenRegistry& registry, Desktop& desktop)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context),
      m_desktop(desktop),
      m_stack(this, registry, context),
      m_onQuit([] { QCoreApplication::quit(); }) {
    m_context.host = &m_stack;
    // The program-wide values of the typing screens start from their defaults.
    m_context.state.testcount = TestCount{};

    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Vandrel 1.3"));
    setWindowIcon(QIcon(QString::fromStdString((m_context.folder / "formicon.ico").string())));
    // The window itself is the place the focus goes when it leaves the mobile box.
    setFocusPolicy(Qt::TabFocus);
    // Every control stands at a fixed place: a smaller window would cut off the menu and Exit.
    setFixedSize(kWidth, kHeight);

    buildStaticTexts();
    buildAboutPanel();
    buildPictures();
    buildMenuColumn();
    buildProfileControls();
    buildEditorButtons();

    m_stack.setOnMenuUncovered([this] { menuUncovered(); });
}

// ---- Layout ----

void MainMenu::buildStaticTexts() {
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("headerLogo"));
    logo->setGeometry(16, 10, 64, 64);
    logo->setScaledContents(true);
    logo->setPixmap(QPixmap(QString::fromStdString((m_context.folder / "logo.png").string())));

    staticText(this, QStringLiteral("Vandrel"), QRect(92, 8, 260, 42), pixelFont(34, true), Qt::white,
               Qt::AlignLeft | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("productLabel"));
    staticText(this, QStringLiteral("Boost Your Typping Skills"), QRect(94, 50, 320, 24), pixelFont(16, false, true),
               QColor(200, 228, 250), Qt::AlignLeft | Qt::AlignVCenter);
    staticText(this, QStringLiteral("Version: 1.3"), QRect(790, 30, 150, 24), pixelFont(15, true),
               QColor(200, 228, 250), Qt::AlignRight | Qt::AlignVCenter);

    staticText(this, QStringLiteral("Vandrel 1.1"), QRect(250, 92, 520, 24), pixelFont(15, true), QColor(0, 128, 155))
        ->setObjectName(QStringLiteral("heading"));
    staticText(this, QStringLiteral("Welcome To Vandrel"), QRect(250, 114, 520, 44), pixelFont(30, true),
               QColor(16, 52, 90));

    // The four feature boxes.
    const QString features[4] = {
        QStringLiteral("Vandrel is a comprehensive typing tutor which is a complete solution for type learning and "
                       "increasing speed of typing."),
        QStringLiteral("It is very useful software for preparation of all kind of competitive exams."),
        QStringLiteral("It\u2019s a suitable platform to analyze your typing skills and to correct  your  speed  as "
                       "well as accuracy."),
        QStringLiteral("Vandrel is an AI integrated software which keep eyes on your day by day performance of typing "
                       "learning and speed testing."),
    };
    // Fills a grid of two columns: i % 2 picks the column and i / 2 the row. Box 3 lands at x =
    // 250 + 265 = 515 and y = 366 + 94 = 460.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLabel(features[i], this);
        box->setObjectName(QStringLiteral("feature%1").arg(i + 1));
        box->setTextFormat(Qt::PlainText);
        box->setWordWrap(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(pixelFont(14));
        box->setGeometry(250 + (i % 2) * 265, 366 + (i / 2) * 94, 255, 84);
        box->setStyleSheet(
            QStringLiteral("QLabel { color: rgb(16, 52, 90); background: white; border: 2px solid rgb(53, 150, 202);"
                           " border-radius: 14px; padding: 6px; }"));
    }
}

// The frame and its contents are siblings, not parent and children. Hiding the frame does not hide
// the rest, so anything added to the panel must also go into m_aboutPanel.
void MainMenu::buildAboutPanel() {
    constexpr int x = 786, w = 226;
    m_aboutFrame = new QFrame(this);
    m_aboutFrame->setObjectName(QStringLiteral("aboutFrame"));
    m_aboutFrame->setGeometry(x, 94, w, 236);
    m_aboutFrame->setStyleSheet(
        QStringLiteral("QFrame#aboutFrame { background: rgba(255, 255, 255, 170); border: 2px solid rgb(0, 128, 155);"
                       " border-radius: 10px; }"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("aboutLogo"));
    // Centres the logo in the frame: (226 - 88) / 2 = 69, so it starts at x = 855.
    logo->setGeometry(x + (w - 88) / 2, 104, 88, 88);
    logo->setScaledContents(true);
    logo->setPixmap(QPixmap(QString::fromStdString((m_context.folder / "logo.png").string())));

    QLabel* name =
        staticText(this, QStringLiteral("Vandrel"), QRect(x, 196, w, 30), pixelFont(24, true), QColor(16, 52, 90));
    name->setObjectName(QStringLiteral("aboutName"));
    QLabel* by =
        staticText(this, QStringLiteral("A Product of :"), QRect(x, 228, w, 20), pixelFont(13), QColor(60, 80, 100));
    by->setObjectName(QStringLiteral("aboutBy"));
    QLabel* maker = staticText(this, QStringLiteral("Orlesta Solutions."), QRect(x, 248, w, 24), pixelFont(16, true),
                               QColor(16, 52, 90));
    maker->setObjectName(QStringLiteral("aboutMaker"));

    // The web address opens the service's home page.
    QFont linkFont = pixelFont(13, true);
    linkFont.setUnderline(true);
    QLabel* web = staticText(this, QString::fromStdString(m_context.serviceHost), QRect(x, 286, w, 22), linkFont,
                             QColor(0, 102, 204));
    web->setObjectName(QStringLiteral("webAddress"));
    web->setCursor(Qt::PointingHandCursor);
    // The filter is a child of the label it watches and goes away with it.
    web->installEventFilter(new ClickFilter(web, [this] { openHomePage(m_context); }));

    m_aboutPanel = {m_aboutFrame, logo, name, by, maker, web};
    // Puts the frame behind its siblings, so that its half-transparent background cannot cover the
    // texts or take their clicks.
    m_aboutFrame->lower();
}

void MainMenu::buildPictures() {
    m_description =
        staticText(this, QString(), QRect(250, 324, 520, 30), pixelFont(16, true, true), QColor(0, 110, 140));
    m_description->setObjectName(QStringLiteral("descriptionLine"));

    struct Item {
        const char* name;
        const char* file;
        QString description;
        bool highlight;
    };
    // The order of the entries is fixed by the connections below, which address the pictures by
    // index. The last flag also controls the description line: describe() keeps the text of a
    // picture without highlight after the pointer has left.
    const Item items[] = {
        {"learningPicture", "learn1.png",
         QStringLiteral("To learn fast typing with keyboard guide and increase your speed."), true},
        {"featuresPicture", "tagl.png", QStringLiteral("All prime features of the software available here."), true},
        {"examPicture", "tagl.png", QStringLiteral("You can practice for different exams here."), true},
        {"gamesPicture", "happyboy1.png", QStringLiteral("Learn with games and fun..."), false},
    };
    std::vector<PictureItem*> pictures;
    for (int i = 0; i < 4; ++i) {
        auto* picture = new PictureItem(QString::fromStdString((m_context.folder / items[i].file).string()),
                                        items[i].description, items[i].highlight, this);
        picture->setObjectName(QString::fromLatin1(items[i].name));
        // Pictures are 118 wide and 130 apart, so they start at 254, 384, 514 and 644. The
        // captions further down repeat these offsets and must move with them.
        picture->setGeometry(254 + i * 130, 166, 118, 124);
        // The pointer is captured by value, as the loop variable is gone when the signal arrives;
        // the picture itself is owned by the window.
        connect(picture, &PictureItem::entered, this, [this, picture] { describe(picture, true); });
        connect(picture, &PictureItem::left, this, [this, picture] { describe(picture, false); });
        pictures.push_back(picture);
    }
    auto* close = new PictureItem(QString::fromStdString((m_context.folder / "close1.png").string()),
                                  QStringLiteral("Thanks for using this software."), true, this);
    close->setObjectName(QStringLiteral("closePicture"));
    close->setGeometry(950, 10, 62, 68);
    connect(close, &PictureItem::entered, this, [this, close] { describe(close, true); });
    connect(close, &PictureItem::left, this, [this, close] { describe(close, false); });

    // The learning and games pictures open their screens without asking for a mobile number and
    // leave testcount.fstart as it is. The exam picture goes through Mobile_Gate, which does both.
    connect(pictures[0], &PictureItem::clicked, this, [this] { openScreen(QStringLiteral("acdetailkey")); });
    connect(pictures[1], &PictureItem::clicked, this, [this] { toggleAboutPanel(); });
    connect(pictures[2], &PictureItem::clicked, this, [this] { Mobile_Gate(QStringLiteral("mid")); });
    connect(pictures[3], &PictureItem::clicked, this, [this] { openScreen(QStringLiteral("typegameeng")); });
    connect(close, &PictureItem::clicked, this, [this] { endProgram(); });

    // Captions under the pictures; only "Learning Mode" does anything.
    auto* learning = new MenuLabel(QStringLiteral("Learning Mode"), this, false);
    learning->setObjectName(QStringLiteral("learningModeLabel"));
    learning->setGeometry(254, 294, 118, 24);
    learning->setAlignment(Qt::AlignCenter);
    learning->setIndent(0);
    learning->setFont(pixelFont(13, true));
    connect(learning, &MenuLabel::clicked, this, [this] { openScreen(QStringLiteral("acdetailkey")); });
    staticText(this, QStringLiteral("Exam & Speed Mode"), QRect(254 + 2 * 130 - 10, 294, 138, 24), pixelFont(13, true),
               QColor(16, 52, 90));
    staticText(this, QStringLiteral("Typing Games"), QRect(254 + 3 * 130, 294, 118, 24), pixelFont(13, true),
               QColor(16, 52, 90));
}

void MainMenu::buildMenuColumn() {
    auto* heading = new MenuLabel(QStringLiteral("Main Menu"), this, false);
    heading->setObjectName(QStringLiteral("mainMenuLabel"));
    heading->setGeometry(kColumnX, 96, kColumnLabelWidth, 30);
    heading->setFont(pixelFont(18, true));
    heading->setAlignment(Qt::AlignCenter);
    QPalette pal = heading->palette();
    pal.setColor(QPalette::Window, QColor(12, 48, 80));
    heading->setPalette(pal);
    connect(heading, &MenuLabel::clicked, this, [this] { m_aboutFrame->hide(); });

    struct Row {
        const char* name;
        QString text;
        bool hover;
    };
    // The positions in this table are the indices used by the connections below and by the two
    // hover groups, so a row inserted in the middle shifts them all.
    const Row rows[] = {
        {"learningModeMenu", QStringLiteral("Learning Mode   >>"), true},
        {"advanceModeMenu", QStringLiteral("Advance Mode    >>"), true},
        {"numericPractice", QStringLiteral("Numeric Practice"), true},
        {"setTargete", QStringLiteral("Set Targete"), true},
        {"oldOnlineResults", QStringLiteral("Old Online Results"), true},
        {"update", QStringLiteral("Update"), false},
        {"exit", QStringLiteral("Exit"), true},
    };
    std::vector<MenuLabel*> labels;
    for (int i = 0; i < 7; ++i) {
        auto* label = new MenuLabel(rows[i].text, this, rows[i].hover);
        label->setObjectName(QString::fromLatin1(rows[i].name));
        label->setGeometry(kColumnX, rowY(i), kColumnLabelWidth, kRowHeight);
        label->setFont(pixelFont(16, true));
        labels.push_back(label);
    }
    // Rows 0 and 1 get no click handler; they serve to bring up the hover buttons, which do the
    // opening.
    connect(labels[2], &MenuLabel::clicked, this, [this] { Mobile_Gate(QStringLiteral("numeric")); });
    connect(labels[3], &MenuLabel::clicked, this, [this] { Set_Target(); });
    connect(labels[6], &MenuLabel::clicked, this, [this] { endProgram(); });
    connect(labels[4], &MenuLabel::clicked, this, [this] { showOnlineResults(m_context); });
    connect(labels[5], &MenuLabel::clicked, this, [this] { updateCheck(m_context); });

    auto* setTarget = new MenuLabel(QStringLiteral("Set Target"), this, true);
    setTarget->setObjectName(QStringLiteral("setTarget"));
    // Five pixels below the footer's top and 26 high, the label ends at 695 and so sits centred in
    // the 36-pixel footer.
    setTarget->setGeometry(kColumnX, kFooterTop + 5, 140, 26);
    setTarget->setFont(pixelFont(14, true));
    connect(setTarget, &MenuLabel::clicked, this, [this] { Set_Target(); });

    auto* exit2 = new MenuLabel(QStringLiteral("Exit"), this, false);
    exit2->setObjectName(QStringLiteral("exit2"));
    // Starts at 940 and ends at 1012, leaving the same margin of 12 on the right as the column has
    // on the left.
    exit2->setGeometry(kWidth - 84, kFooterTop + 5, 72, 26);
    exit2->setFont(pixelFont(14, true));
    exit2->setAlignment(Qt::AlignCenter);
    exit2->setIndent(0);
    connect(exit2, &MenuLabel::clicked, this, [this] { endProgram(); });

    // The hover buttons, drawn over everything else while shown.
    QPushButton* guide = hoverButton(this, QStringLiteral("&KEY BOARD GUIDE"), QStringLiteral("keyboardGuide"),
                                     rowY(0) + (kRowHeight - kHoverButtonHeight) / 2);
    // The two buttons meet at the middle of their row. Row 1 starts at 184, so the middle is 202:
    // the English button covers 172 to 202 and the Hindi one 202 to 232, with no gap for the
    // pointer to fall through.
    const int advanceMiddle = rowY(1) + kRowHeight / 2;
    QPushButton* english = hoverButton(this, QStringLiteral("EN&GLISH (ADV.)"), QStringLiteral("englishAdv"),
                                       advanceMiddle - kHoverButtonHeight);
    QPushButton* hindi = hoverButton(this, QStringLiteral("HINDI (AD&V.)"), QStringLiteral("hindiAdv"), advanceMiddle);
    connect(guide, &QPushButton::clicked, this, [this] { Mobile_Gate(QStringLiteral("acdetailkey")); });
    connect(english, &QPushButton::clicked, this, [this] { Mobile_Gate(QStringLiteral("acdetailadv")); });
    // Mobile_Gate compares against this exact name to set `he`, so a changed screen name must be
    // changed there as well.
    connect(hindi, &QPushButton::clicked, this, [this] { Mobile_Gate(QStringLiteral("hindiadv")); });
    m_learningGroup = new HoverGroup(labels[0], {guide}, this);
    m_advanceGroup = new HoverGroup(labels[1], {english, hindi}, this);
}

void MainMenu::buildProfileControls() {
    // The roll-number line runs along the footer, between "Set Target" and "Exit".
    m_rollLine = staticText(this, QString(), QRect(164, kFooterTop + 5, 768, 26), pixelFont(15, true), Qt::white);
    m_rollLine->setObjectName(QStringLiteral("rollLine"));

    QLabel* mobileLabel = staticText(this, QStringLiteral("Mobile Number (Must be entered):"), QRect(250, 572, 240, 28),
                                     pixelFont(14, true), QColor(176, 36, 30), Qt::AlignRight | Qt::AlignVCenter);
    mobileLabel->setObjectName(QStringLiteral("mobileLabel"));
    m_mobileBox = new MobileBox(this);
    m_mobileBox->setObjectName(QStringLiteral("mobileBox"));
    m_mobileBox->setGeometry(498, 572, 130, 28);
    m_mobileBox->setFont(pixelFont(16, true));
    QLabel* once = staticText(this, QStringLiteral("(One time only.)"), QRect(636, 572, 134, 28),
                              pixelFont(13, false, true), QColor(60, 80, 100), Qt::AlignLeft | Qt::AlignVCenter);
    once->setObjectName(QStringLiteral("mobileOnce"));
    // These are siblings too, so showMobileEntry() switches them one by one through this list.
    m_mobileEntry = {mobileLabel, m_mobileBox, once};
    connect(m_mobileBox, &MobileBox::leftBox, this, [this](Qt::FocusReason reason) {
        // Another window taking the focus (a message box, another program) is no leaving of the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
        Mobile_Entry();
    });
    // Runs after the list is filled; with an empty list nothing would be hidden and the entry
    // would appear together with the window.
    showMobileEntry(false);

    constexpr int x = 786, w = 226;
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("targetFrame"));
    frame->setGeometry(x, 344, w, 84);
    frame->setStyleSheet(QStringLiteral(
        "QFrame#targetFrame { background: white; border: 2px solid rgb(226, 120, 0); border-radius: 8px; }"));
    QLabel* label = staticText(this, QStringLiteral("Trgeted Net Words Per Minut:"), QRect(x + 8, 352, w - 16, 22),
                               pixelFont(13, true), QColor(16, 52, 90), Qt::AlignLeft | Qt::AlignVCenter);
    label->setObjectName(QStringLiteral("targetLabel"));
    m_targetBox = new QSpinBox(this);
    m_targetBox->setObjectName(QStringLiteral("targetBox"));
    // This range is also what Set_Target() clamps the stored value to, so changing it here is
    // enough.
    m_targetBox->setRange(0, 99999);
    m_targetBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_targetBox->setAlignment(Qt::AlignRight);
    m_targetBox->setFont(pixelFont(16, true));
    m_targetBox->setGeometry(x + 8, 382, 110, 32);
    auto* save = new HotKeyButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("targetSave"));
    save->setGeometry(x + 128, 382, 88, 32);
    save->setFont(pixelFont(14, true));
    connect(save, &QPushButton::clicked, this, [this] { saveTarget(); });
    m_targetPanel = {frame, label, m_targetBox, save};
    // Sends the frame behind the label, box and button that stand on it as siblings.
    frame->lower();
    showTargetPanel(false);
}

void MainMenu::buildEditorButtons() {
    // The passage editors' buttons stay hidden for the whole run; a hidden button answers no hot key.
    const struct {
        const char* name;
        QString caption;
        const char* screen;
    } editors[] = {{"editHindi", QStringLiteral("&EDIT HINDI "), "edithindi"},
                   {"editEnglish", QStringLiteral("E&DIT ENGLISH"), "editenglish"}};
    for (int i = 0; i < 2; ++i) {
        auto* b = new HotKeyButton(editors[i].caption, this);
        b->setObjectName(QString::fromLatin1(editors[i].name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(786, 440 + i * 36, 140, 30);
        // An explicit hide is needed, because children that were never hidden are shown along with
        // their parent.
        b->hide();
        const QString screen = QString::fromLatin1(editors[i].screen);
        // The screen name is copied into the lambda, since the table it comes from ends with this
        // function. As in Mobile_Gate, fstart is reset before the screen opens.
        connect(b, &QPushButton::clicked, this, [this, screen] {
            m_context.state.testcount.fstart = 0;
            openScreen(screen);
        });
    }
}

// Paints from back to front: the ground fills the whole window first, then the header, column and
// footer bands go over it. The widgets are drawn afterwards, on top of all of this.
void MainMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(238, 246, 252));
    ground.setColorAt(1, QColor(214, 232, 245));
    p.fillRect(rect(), ground);
    QLinearGradient header(0, 0, width(), 0);
    header.setColorAt(0, QColor(12, 48, 80));
    header.setColorAt(1, QColor(27, 108, 168));
    p.fillRect(QRect(0, 0, width(), kHeaderHeight), header);
    p.fillRect(QRect(0, kHeaderHeight, kColumnWidth, kFooterTop - kHeaderHeight), QColor(20, 70, 110));
    p.fillRect(QRect(0, kFooterTop, width(), height() - kFooterTop), QColor(12, 48, 80));
}

// ---- Window life ----

bool MainMenu::event(QEvent* event) {
    // Only activation is acted on here. The child test that follows relies on a cast that
    // recognises a fully constructed Screen, so a screen has to get its parent after its
    // construction; during it the object is still seen as a plain widget.
    if (event->type() == QEvent::WindowActivate) activated();
    // A screen put over the menu: the menu's hot keys must not reach its covered buttons, nor
    // make the screen's own buttons with the same letter ambiguous.
    if (event->type() == QEvent::ChildAdded && qobject_cast<Screen*>(static_cast<QChildEvent*>(event)->child()))
        setHotKeysActive(false);
    // Both cases only look at the event; the base class still has to process it.
    return QWidget::event(event);
}

// A disabled button does not answer its shortcut. Only direct children are searched, so buttons
// inside an open screen keep working. Enabling does not show anything: hidden buttons stay hidden.
void MainMenu::setHotKeysActive(bool active) {
    for (HotKeyButton* b : findChildren<HotKeyButton*>(Qt::FindDirectChildrenOnly)) b->setEnabled(active);
}

void MainMenu::setVisible(bool visible) {
    // Placed before the window appears, so that the window system maps it where it belongs.
    const bool appearing = visible && isHidden();
    // The hidden state was read before the base call, which changes it. Showing a window that is
    // already shown therefore neither moves nor raises it.
    if (appearing) place();
    QWidget::setVisible(visible);
    if (appearing) {
        raise();
        Roll_Line();
    }
}

// May run twice for one return to the menu, which does no harm: place() moves only when the
// position differs, and the roll-number line is rebuilt as a whole.
void MainMenu::activated() {
    place();
    raise();
    Roll_Line();
}

void MainMenu::place() {
    resize(kWidth, kHeight);
    // The left edge is recalculated at every call, while y() keeps the height at which the user
    // left the window.
    QPoint target(leftEdge(m_desktop.screenWidth()), y());
    if (!m_placedOnce) {
        // Set before the screen is looked up, so vertical centring is tried once only; without a
        // screen the current height stays.
        m_placedOnce = true;
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect available = s->availableGeometry();
            // Centres within the area left free by task bars. With a top of 0 and 1040 free
            // pixels, y becomes (1040 - 700) / 2 = 170.
            target.setY(available.top() + (available.height() - kHeight) / 2);
        }
    }
    if (pos() != target) move(target);
}

void MainMenu::menuUncovered() {
    // Returning from the last screen is an activation of the menu, and the menu takes the focus.
    setHotKeysActive(true);
    // If the window is active already, this brings no WindowActivate event, which is why
    // activated() is also called directly below.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    activated();
}

void MainMenu::closeEvent(QCloseEvent* event) {
    event->accept();
    // The window's close button takes the same way out as the menu's exits, so a replaced quit
    // action covers it too.
    endProgram();
}

void MainMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Open screens have to follow the size of the window they cover.
    m_stack.fitAll();
}

void MainMenu::openScreen(const QString& name) { m_stack.openScreen(name); }

void MainMenu::endProgram() {
    // An empty function is a valid argument of setOnQuit(); the test turns the exits into no
    // action then, where calling it would throw.
    if (m_onQuit) m_onQuit();
}

// ---- Pictures and the about panel ----

void MainMenu::describe(const PictureItem* picture, bool entering) {
    // The games picture puts its text there on leaving too, so that it stays until another picture changes it.
    const bool sticky = !picture->highlights();
    // Moving from the games picture to the exam picture and then away ends with an empty line:
    // entering the second replaces the text, and leaving it clears it.
    m_description->setText(entering || sticky ? picture->description() : QString());
}

void MainMenu::toggleAboutPanel() {
    // The frame's own flag decides for the whole list, so every part ends up in the same state.
    // isHidden() is used because it tells whether the widget itself was hidden, not whether its
    // window is on screen.
    const bool show = m_aboutFrame->isHidden();
    for (QWidget* w : m_aboutPanel) w->setVisible(show);
}

// ---- Profile ----

void MainMenu::Mobile_Gate(const QString& screen) {
    // The stored number is looked up at each click and not remembered here, so a number saved a
    // moment ago counts at once.
    if (!profile::mobileStored(m_context.folder)) {
        // Which item asked, for the entry to go on with; the next click passes the gate.
        m_context.state.he = screen == QStringLiteral("hindiadv") ? 2 : 1;
        // The box is shown before it gets the focus, as a hidden widget cannot take it.
        showMobileEntry(true);
        m_mobileBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reset only when the screen really opens; a click stopped at the gate leaves the value alone.
    m_context.state.testcount.fstart = 0;
    openScreen(screen);
}

void MainMenu::Mobile_Entry() {
    // The message box of a wrong entry takes the focus, and hiding a focused box moves it:
    // neither may run the check again.
    if (m_inMobileEntry || m_mobileBox->isHidden()) return;
    QScopedValueRollback<bool> guard(m_inMobileEntry, true);
    const std::string text = codec::fromDisplay(m_mobileBox->text());
    if (!profile::validMobile(text)) {
        m_context.dialogs.notice(QStringLiteral("Wrong entry"), kMessageTitle);
        return;
    }
    if (!mayWrite(offerWayOn(m_context, "reg", QStringLiteral("The mobile number cannot be saved")))) return;
    if (!profile::storeMobile(m_context.folder, text)) {
        m_context.dialogs.notice(QStringLiteral("The mobile number could not be saved."), kMessageTitle);
        return;
    }
    showMobileEntry(false);
}

void MainMenu::showMobileEntry(bool shown) {
    for (QWidget* w : m_mobileEntry) w->setVisible(shown);
}

void MainMenu::Roll_Line() { m_rollLine->setText(codec::toDisplay(profile::rollLine(m_context.folder))); }

void MainMenu::Set_Target() {
    // Shown first for the sake of the focus request below, which needs a visible box.
    showTargetPanel(true);
    const auto stored = profile::readTarget(m_context.folder);
    // Clamped as a 64-bit value before the cast, since casting first could turn a large number
    // into an unrelated one. A stored 120000 shows as 99999 and -5 as 0.
    m_targetBox->setValue(
        static_cast<int>(std::clamp<std::int64_t>(stored, m_targetBox->minimum(), m_targetBox->maximum())));
    m_targetBox->setFocus(Qt::OtherFocusReason);
    // Comes after setValue(), so the new text is selected and typing replaces it.
    m_targetBox->selectAll();
}

void MainMenu::showTargetPanel(bool shown) {
    for (QWidget* w : m_targetPanel) w->setVisible(shown);
}

void MainMenu::saveTarget() {
    m_targetBox->interpretText();
    // Declined or failed, the panel stays open with what was typed.
    if (!mayWrite(offerWayOn(m_context, "target", QStringLiteral("The target cannot be saved")))) return;
    if (!profile::storeTarget(m_context.folder, m_targetBox->value())) {
        // The panel stays open with what was typed, so nothing is lost.
        m_context.dialogs.notice(QStringLiteral("The target could not be saved."), kMessageTitle);
        return;
    }
    showTargetPanel(false);
    m_context.dialogs.notice(
        QStringLiteral("Your target is saved. You get message in learning mode when you will achive this targate."),
        kMessageTitle);
}

}  // namespace vandrel

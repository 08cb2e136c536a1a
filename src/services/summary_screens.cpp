/*
 * Shows the result of the test just taken as a grid of right and wrong words, in an English or a
 * Hindi variant, and leads on to saving, printing or the saved tests. The constructor opens `smry`
 * once and hands it to the grid's model; saving and printing both take their records from that
 * model. The test's name and figures come from the shared `smryhead` in the program state. A save
 * appends the records to `result` and then disables SAVE, which also passes the Alt+S key to SHOW
 * OLD RESULTS.
 */
#include "summary_screens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "damaged_tables.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "record_grid.h"
#include "report_preview.h"
#include "result_table.h"

namespace vandrel {

namespace {

const QString kTitleFamily = QStringLiteral("Times New Roman");
const QString kHindiFamily = QStringLiteral("DevLys 010");

// Serial number, right word and wrong word in the Hindi font's code page.
constexpr const char* kHindiNo = "dze la[;k";
constexpr const char* kHindiRight = "lgh 'kCn";
constexpr const char* kHindiWrong = "xyr 'kCn";

QPushButton* button(const QString& caption, const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setMinimumSize(150, 36);
    b->setFont(QFont(kTitleFamily, 11, QFont::Bold));
    return b;
}

// The order of the columns matters: the constructor sizes them by index, giving column 0 (`no`) a
// fixed start width and stretching 1 and 2, the words.
std::vector<GridColumn> smryColumns(SummaryScreen::Variant variant) {
    const QFont number(kTitleFamily, 14);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    if (variant == SummaryScreen::Variant::English) {
        const QFont words(kTitleFamily, 14);
        return {{"no", QStringLiteral("Sr. No."), number, std::nullopt, false, right},
                {"right", QStringLiteral("Right Word."), words, std::nullopt, false, Qt::AlignLeft | Qt::AlignVCenter,
                 true},
                {"wrong", QStringLiteral("Wrong Word."), words, std::nullopt, false, Qt::AlignLeft | Qt::AlignVCenter,
                 true}};
    }
    const QFont hindi(kHindiFamily, 17);
    const QFont hindiHead(kHindiFamily, 15, QFont::Bold);
    const QFont latin(kTitleFamily, 14);
    // The Hindi headings are bytes in the font's code page, so they pass through the codec and
    // need the Hindi head font to be readable.
    return {{"no", codec::toDisplay(kHindiNo), number, hindiHead, true, right},
            {"right", codec::toDisplay(kHindiRight), hindi, hindiHead, false, Qt::AlignLeft | Qt::AlignVCenter, true,
             latin},
            {"wrong", codec::toDisplay(kHindiWrong), hindi, hindiHead, false, Qt::AlignLeft | Qt::AlignVCenter, true,
             latin}};
}

}  // namespace

// Builds the widgets first, then the layouts, then the connections. The variant decides the
// columns, whether the name shows at once and whether there is a PRINT button.
SummaryScreen::SummaryScreen(Context& context, Variant variant, ReportPreview& preview)
    : Screen(context, QString::fromLatin1(variant == Variant::English ? kEnglishName : kHindiName)),
      m_variant(variant),
      m_preview(preview) {
    const bool english = variant == Variant::English;

    m_title = new QLabel(QStringLiteral("RESULT SUMMARY"), this);
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(QFont(kTitleFamily, 22, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));

    // The English screen names the test at once, the Hindi one only once it is saved.
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label2"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setFont(QFont(kTitleFamily, 14));
    // Plain text keeps QLabel from taking a name that looks like markup for rich text.
    m_name->setTextFormat(Qt::PlainText);
    // Reserves the line while the Hindi label is still empty, so that filling it after a save does
    // not push the grid down.
    m_name->setMinimumHeight(QFontMetrics(m_name->font()).height() + 4);
    if (english) m_name->setText(codec::toDisplay(context.state.smryhead.fname));

    m_model = new RecordModel(smryColumns(variant), this);
    Table smry = Table::open(context.folder, "smry");
    // The status is taken before the table is moved into the model. Only a damaged table counts as
    // unread; Save_Result then refuses to save and reports the table's error.
    m_smryRead = smry.status() != TableStatus::Damaged;
    m_model->setTable(std::move(smry));
    m_grid = makeRecordGrid(m_model, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->horizontalHeader()->setFont(QFont(kTitleFamily, 12, QFont::Bold));
    m_grid->horizontalHeader()->setMinimumHeight(english ? 30 : 34);
    m_grid->setColumnWidth(0, 110);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    m_save = button(QStringLiteral("&SAVE"), "Command1", this);
    if (english) m_print = button(QStringLiteral("&PRINT"), "Command4", this);
    m_back = button(QStringLiteral("&BACK"), "Command2", this);
    m_oldResults = button(QStringLiteral("&SHOW OLD RESULTS"), "Command3", this);
    m_oldResults->setMinimumWidth(200);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The Hindi variant has no PRINT button, so its null entry is skipped here and again when the
    // signals are connected.
    for (QPushButton* b : {m_save, m_print, m_back, m_oldResults})
        if (b) buttons->addWidget(b);
    buttons->addStretch();

    auto* column = new QVBoxLayout;
    column->addWidget(m_title);
    column->addWidget(m_name);
    column->addSpacing(6);
    column->addWidget(m_grid, 1);
    column->addSpacing(8);
    column->addLayout(buttons);

    // The list stands in the middle of the window, no wider than its three columns need.
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(24, 16, 24, 20);
    page->addStretch(1);
    page->addLayout(column, 6);
    page->addStretch(1);

    connect(m_save, &QPushButton::clicked, this, &SummaryScreen::Save_Result);
    if (m_print) connect(m_print, &QPushButton::clicked, this, &SummaryScreen::print);
    connect(m_back, &QPushButton::clicked, this, &SummaryScreen::back);
    connect(m_oldResults, &QPushButton::clicked, this, &SummaryScreen::showOldResults);

    // SAVE and SHOW OLD RESULTS both underline S; two live hot keys would only move the focus
    // between them. Alt+S is SAVE's while SAVE is enabled, then SHOW OLD RESULTS'.
    m_save->installEventFilter(this);
    shareAltS();
}

// An empty key sequence takes away the shortcut that the caption's `&` gave the button; the
// mnemonic of the same caption, Alt+S, puts it back.
void SummaryScreen::shareAltS() {
    m_oldResults->setShortcut(m_save->isEnabled() ? QKeySequence() : QKeySequence::mnemonic(m_oldResults->text()));
}

// Watches SAVE's enabled state rather than the save itself, so the key follows however the button
// is switched. The event is passed on, never swallowed.
bool SummaryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_save && event->type() == QEvent::EnabledChange) shareAltS();
    return Screen::eventFilter(watched, event);
}

// Asks first, then checks that the list is whole, and only then touches `result`. Every early
// return leaves SAVE enabled, so the user can try again.
void SummaryScreen::Save_Result() {
    if (!context().dialogs.ask(QStringLiteral("Are you sure that you want to save data ?"), QStringLiteral("Message")))
        return;
    // Nothing is saved, SAVE stays, and the user is told why: a list that could not be read or
    // written whole, or a history that cannot be written.
    const auto failed = [this](const std::string& why) {
        context().dialogs.notice(QStringLiteral("The result could not be saved.\n\n") + codec::toDisplay(why),
                                 QStringLiteral("Message"), MessageKind::Warning);
    };
    // Both checks come before any write: a partly read or partly written list would otherwise be
    // stored as a complete test.
    if (!m_smryRead) return failed(m_model->table().error());
    if (!context().state.smryFault.empty()) return failed(context().state.smryFault);
    const Table& smry = m_model->table();
    std::vector<Record> rows;
    rows.reserve(static_cast<size_t>(smry.count()));
    smry.scan([&rows](int, const Record& r) { rows.push_back(r); });

    const SummaryHead& head = context().state.smryhead;
    // The language comes from the variant of this screen, not from `smryhead.lang`.
    const history::TestStamp stamp{head.fname, head.fpsname, head.facc,
                                   head.fgwpm, head.fnwpm,   m_variant == Variant::Hindi ? "HINDI" : "ENGLISH"};
    // This comes before saveTest, which refuses a damaged `result`. When the answer does not allow
    // writing, the save ends here without a further notice.
    if (!mayWrite(offerWayOn(context(), "result", QStringLiteral("The result cannot be saved")))) return;
    if (const history::SaveOutcome saved = history::saveTest(context().folder, rows, stamp); !saved.ok)
        return failed(saved.error);
    // Reached only after a successful save, which includes a list without records. Disabling SAVE
    // keeps the test from being appended twice: records are grouped by name, so a second save of
    // 40 records would leave one test of 80.
    m_name->setText(codec::toDisplay(head.fname));
    m_save->setEnabled(false);
}

// Works before a save as well as after it, since the English label holds the name from the start.
// The report's name is read back from that label, converted from display text to the table's
// encoding.
void SummaryScreen::print() {
    if (m_variant != Variant::English) return;
    const Table& smry = m_model->table();
    std::vector<Record> rows;
    smry.scan([&rows](int, const Record& r) { rows.push_back(r); });
    runReport(m_preview, context().folder, "smry", codec::fromDisplay(m_name->text()), smry.layout(), std::move(rows),
              this);
}

void SummaryScreen::showOldResults() {
    // Set before the history screen is opened, so that the value is already there while that
    // screen is being built.
    if (m_variant == Variant::Hindi) context().state.smryhead.lang = "HINDI";
    // The history opens on top first and this screen closes beneath it, so the screen below is not
    // shown in between.
    openScreen(QStringLiteral("resulteng"));
    closeSelf();
}

void SummaryScreen::back() { closeSelf(); }

}  // namespace vandrel

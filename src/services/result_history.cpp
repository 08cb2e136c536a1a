#include "result_history.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "damaged_tables.h"
#include "focus_ring.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/trim.h"
#include "record_grid.h"
#include "report_preview.h"
#include "result_table.h"
#include "user_focus.h"

namespace vandrel {

namespace {

const QString kTitleFamily = QStringLiteral("Times New Roman");

bool isHindi(const std::string& lang) { return trimBlanks(lang) == "HINDI"; }

constexpr int kRightColumn = 0, kWrongColumn = 1, kTitleColumn = 2, kFirstFigureColumn = 3;

std::vector<GridColumn> resultColumns(bool hindi) {
    const QFont words = hindi ? QFont(QStringLiteral("DevLys 010"), 14) : QFont(kTitleFamily, 14);
    const QFont other(kTitleFamily, 10);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const std::optional<QFont> latin = hindi ? std::optional<QFont>(QFont(kTitleFamily, 14)) : std::nullopt;
    return {{"right", QStringLiteral("Right"), words, std::nullopt, false, left, true, latin},
            {"wrong", QStringLiteral("Wrong"), words, std::nullopt, false, left, true, latin},
            {"psname", QStringLiteral("Practice Set"), other, std::nullopt, false, left, true},
            {"accureacy", QStringLiteral("Accuracy"), other, std::nullopt, false, centre},
            {"gwpm", QStringLiteral("Gross Words / Mnt."), other, std::nullopt, false, centre},
            {"nwpm", QStringLiteral("Net Words / Mnt."), other, std::nullopt, false, centre}};
}

QPushButton* button(const QString& caption, const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setMinimumSize(170, 36);
    b->setFont(QFont(kTitleFamily, 11, QFont::Bold));
    return b;
}

// The width a cell's text takes as the item view lays it out: a line's natural width, which
// kerning can make wider than the sum of the advances, and whose fraction the view rounds up.
int laidOutWidth(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(std::numeric_limits<int>::max() / 2);
    layout.endLayout();
    return line.isValid() ? static_cast<int>(std::ceil(line.naturalTextWidth())) : 0;
}

}  // namespace

ResultHistoryScreen::ResultHistoryScreen(Context& context, ReportPreview& preview)
    : Screen(context, QString::fromLatin1(kName)), m_preview(preview) {
    const std::string lang = context.state.smryhead.lang;

    m_title = new QLabel(QStringLiteral("Old Result Summary"), this);
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(QFont(kTitleFamily, 22, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));

    m_model = new RecordModel(resultColumns(isHindi(lang)), this);
    m_model->setTable(Table::open(context.folder, "result"));  // damaged: what could be read

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(QFont(kTitleFamily, 12));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFixedWidth(QFontMetrics(m_list->font()).horizontalAdvance(QStringLiteral("00/00/00 00:00:00")) + 36);
    m_list->setUniformItemSizes(true);
    fillList();
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ResultHistoryScreen::showChosenTest);

    m_grid = makeRecordGrid(m_model, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    // The filter works on the grid and its column widths: it watches nothing before they exist.
    m_list->installEventFilter(this);
    showFocusRing(m_list);  // with no entry chosen nothing else shows the list's focus
    QHeaderView* head = m_grid->horizontalHeader();
    head->setFont(QFont(kTitleFamily, 10, QFont::Bold));
    head->setMinimumHeight(30);
    measureColumns();
    m_grid->viewport()->installEventFilter(this);  // its width shares out the columns'

    m_print = button(QStringLiteral("&PRINT"), "Command1", this);
    m_back = button(QStringLiteral("&BACK"), "Command2", this);
    m_remove = button(QStringLiteral("&REMOVE ALL DATA"), "Command3", this);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_list);
    middle->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_print, m_back, m_remove}) buttons->addWidget(b);
    buttons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 16);
    page->addWidget(m_title);
    page->addSpacing(6);
    page->addLayout(middle, 1);
    page->addSpacing(8);
    page->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, &ResultHistoryScreen::print);
    connect(m_back, &QPushButton::clicked, this, &ResultHistoryScreen::back);
    connect(m_remove, &QPushButton::clicked, this, &ResultHistoryScreen::removeAllData);

    // A damaged history is offered its way on once the screen shows what could be read behind
    // the question.
    if (m_model->table().status() == TableStatus::Damaged)
        QTimer::singleShot(0, this, &ResultHistoryScreen::offerWayOnAtOpening);
}

void ResultHistoryScreen::fillList() {
    m_list->clear();
    for (const std::string& name : history::savedTests(m_model->table(), context().state.smryhead.lang))
        m_list->addItem(codec::toDisplay(name));
    // No entry is chosen at the opening. Set through the view, so that entering the list by Tab
    // does not make its first entry current unchosen, which the first Down would then skip.
    m_list->setCurrentIndex(QModelIndex());
    m_list->clearSelection();
}

void ResultHistoryScreen::offerWayOnAtOpening() {
    if (offerWayOn(context(), "result") != WayOn::Repaired) return;
    m_model->setTable(Table::open(context().folder, "result"));
    fillList();
    measureColumns();
    fitColumns();
}

// Single selection gives one item at most. Its text is turned back from display form, undoing the
// conversion made when the list was filled, so that it can be compared with the `name` field.
std::string ResultHistoryScreen::chosenTest() const {
    const QList<QListWidgetItem*> chosen = m_list->selectedItems();
    return chosen.isEmpty() ? std::string() : codec::fromDisplay(chosen.front()->text());
}

// Reacts to two watched objects without consuming their events: both cases fall through to the
// base class.
bool ResultHistoryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize) fitColumns();
    // Focus counts as a choice even when the selection has not changed, so the grid is filled
    // again and returns to its first row. The event type is tested first, which makes the cast to
    // QFocusEvent valid.
    if (watched == m_list && event->type() == QEvent::FocusIn && userFocus(static_cast<QFocusEvent*>(event)))
        showChosenTest();
    return Screen::eventFilter(watched, event);
}

void ResultHistoryScreen::measureColumns() {
    // Over the whole history, once: the widths then stay the same whichever test is chosen.
    // Each distinct text is measured once, so a long history opens at once.
    const QFontMetrics head(m_grid->horizontalHeader()->font());
    const int margins = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 1;
    const std::vector<GridColumn>& columns = m_model->columns();
    m_needed.assign(columns.size(), 0);
    for (size_t c = 0; c < columns.size(); ++c) {
        const bool measured = c == kTitleColumn || c >= kFirstFigureColumn;
        int widest = head.horizontalAdvance(columns[c].caption) + 16;  // the header's own margins
        if (measured) {
            std::unordered_set<std::string> seen;
            m_model->table().scan([&](int, const Record& r) {
                std::string text = r.text(columns[c].field);
                text.erase(text.find_last_not_of(' ') + 1);  // as the cell shows it
                if (seen.insert(text).second)
                    widest = std::max(widest, laidOutWidth(columns[c].font, codec::toDisplay(text)) + margins);
            });
        }
        m_needed[c] = widest;
    }
}

void ResultHistoryScreen::fitColumns() {
    // The figures always get their width; the title gets its widest while the words keep their
    // share; the words share the rest and cut a longer word with "…" (its tooltip is whole).
    const int room = m_grid->viewport()->width();
    int figures = 0;
    for (size_t c = kFirstFigureColumn; c < m_needed.size(); ++c) {
        m_grid->setColumnWidth(static_cast<int>(c), m_needed[c]);
        figures += m_needed[c];
    }
    const int rest = std::max(0, room - figures);
    const int wordShare = std::max({m_needed[kRightColumn], m_needed[kWrongColumn], rest / 4});
    const int title = std::max(0, std::min(m_needed[kTitleColumn], rest - 2 * wordShare));
    const int right = (rest - title) / 2;
    m_grid->setColumnWidth(kTitleColumn, title);
    m_grid->setColumnWidth(kRightColumn, right);
    m_grid->setColumnWidth(kWrongColumn, std::max(0, rest - title - right));
}

void ResultHistoryScreen::showChosenTest() {
    const std::string chosen = chosenTest();
    m_model->showOnly(chosen.empty() ? std::vector<int>{} : history::recordsOfTest(m_model->table(), chosen));
    if (m_model->rowCount() > 0) {
        m_grid->selectRow(0);
        m_grid->scrollToTop();
    }
}

// With no test chosen the report still runs, over no records and with an empty heading. Otherwise
// the records are looked up by the same name as for the grid, and that name becomes the heading.
void ResultHistoryScreen::print() {
    const std::string chosen = chosenTest();
    const Table& result = m_model->table();
    std::vector<Record> rows;
    if (!chosen.empty())
        for (int recno : history::recordsOfTest(result, chosen)) rows.push_back(result.record(recno));
    const char* report = isHindi(context().state.smryhead.lang) ? "resulthindi" : "resulteng";
    runReport(m_preview, context().folder, report, chosen, result.layout(), std::move(rows), this);
}

void ResultHistoryScreen::removeAllData() {
    if (!context().dialogs.ask(QStringLiteral("Are you sure that you want to remove data ?"),
                               QStringLiteral("Message")))
        return;
    if (!mayWrite(offerWayOn(context(), "result", QStringLiteral("The data cannot be removed")))) return;
    // A history that could not be emptied says so and stays on the screen as it was.
    std::string why;
    if (!history::removeAllTests(context().folder, &why)) {
        context().dialogs.notice(QStringLiteral("The data could not be removed.\n\n") + codec::toDisplay(why),
                                 QStringLiteral("Message"), MessageKind::Warning);
        return;
    }
    closeSelf();
}

void ResultHistoryScreen::back() { closeSelf(); }

}  // namespace vandrel

/*
 * Holds a table's records in memory behind a Qt model and makes the view that shows them. setTable
 * puts in a table and shows all its records; showOnly narrows them to record numbers of that same
 * table, so it has to come after setTable, which drops the choice. A view asks through data, which
 * turns a row into a record number with recnoAt and takes display text and tooltip from cellText.
 */
#include "record_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "platform/hindi_font.h"
#include "platform/report.h"
#include "focus_ring.h"
#include "platform/text_codec.h"

namespace vandrel {

namespace {

// Field names match in any case. A field the layout does not have counts as not numeric, so
// zeroAsEmpty leaves its cells alone.
bool isNumeric(const Layout& layout, const std::string& field) {
    for (const FieldDef& f : layout)
        if (QString::fromStdString(f.name).compare(QString::fromStdString(field), Qt::CaseInsensitive) == 0)
            return f.type == FieldType::Numeric;
    return false;
}

}  // namespace

RecordModel::RecordModel(std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

void RecordModel::setTable(Table table) {
    beginResetModel();
    m_table = std::move(table);
    m_all = true;
    // Record numbers chosen from the old table could lie past the end of the new one.
    m_rows.clear();
    endResetModel();
}

void RecordModel::showOnly(std::vector<int> recnos) {
    beginResetModel();
    // A flag of its own tells an empty choice from no choice: showOnly({}) gives a grid without
    // rows, not the whole table.
    m_all = false;
    m_rows = std::move(recnos);
    endResetModel();
}

QString RecordModel::cellText(int row, int column) const {
    // A row outside the range gives empty text here; further on it would make recnoAt throw from
    // m_rows.at.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    const GridColumn& c = m_columns[static_cast<size_t>(column)];
    const Record& r = m_table.record(recnoAt(row));
    // A character field holding "0" still shows it; blanks replace the zero of a numeric field
    // alone.
    if (c.zeroAsEmpty && isNumeric(m_table.layout(), c.field) && r.number(c.field) == 0) return {};
    return codec::toDisplay(reportFieldText(m_table.layout(), r, c.field));
}

int RecordModel::rowCount(const QModelIndex& parent) const {
    // Qt asks for the children of a cell in this way too, and the cells of a flat table have none.
    if (parent.isValid()) return 0;
    return m_all ? m_table.count() : static_cast<int>(m_rows.size());
}

int RecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GridColumn& c = m_columns[static_cast<size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return cellText(index.row(), index.column());
        case Qt::FontRole:
            // Decided cell by cell on the stored text, before it is decoded for display, so one
            // column can mix both fonts.
            if (c.latinFont &&
                isLatinText(reportFieldText(m_table.layout(), m_table.record(recnoAt(index.row())), c.field)))
                return *c.latinFont;
            return c.font;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c.align);
        case Qt::ToolTipRole:
            // A cell of blanks trims to an empty text, for which Qt shows no tooltip.
            if (c.wholeTextTip) return cellText(index.row(), index.column()).trimmed();
            return {};
        default:
            return {};
    }
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const GridColumn& c = m_columns[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) return c.caption;
    if (role == Qt::FontRole && c.captionFont) return *c.captionFont;
    return {};
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// The parent owns the view, but setModel does not take over the model, whose owner must keep it
// alive while the grid shows it.
QTableView* makeRecordGrid(RecordModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(true);
    // Rows as high as the largest cell font, fixed: no row is measured one by one.
    int height = grid->fontMetrics().height();
    for (const GridColumn& c : model->columns()) height = std::max(height, QFontMetrics(c.font).height());
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With fonts 17, 22 and 19 pixels high, each row is 22 + 8 = 30 pixels.
    grid->verticalHeader()->setDefaultSectionSize(height + 8);
    grid->horizontalHeader()->setHighlightSections(false);
    showFocusRing(grid);  // a grid with no current row shows nothing of its focus
    return grid;
}

}  // namespace vandrel

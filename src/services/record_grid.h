#pragma once
// A read-only grid over the records of one table held in memory: a model that shows all the
// records or a chosen few, in record order, and the view the summary and history screens use.
// Cells are made only when the view paints them, so a long history opens at once.
#include <QAbstractTableModel>
#include <QFont>
#include <optional>
#include <string>
#include <vector>

#include "platform/table.h"

class QTableView;
class QWidget;

namespace vandrel {

struct GridColumn {
    std::string field;
    QString caption;
    QFont font;
    std::optional<QFont> captionFont;  // the caption's own font, when it differs from the header's
    bool zeroAsEmpty = false;          // a number 0 shows as an empty cell
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wholeTextTip = false;  // the cell's tooltip is its whole text, which a narrow column cuts with "…"
    // A Hindi column's font for the fixed English texts the program puts into it ("[ Space ]").
    std::optional<QFont> latinFont = std::nullopt;
};

class RecordModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordModel(std::vector<GridColumn> columns, QObject* parent = nullptr);

    // Takes the table's records; every record shows.
    void setTable(Table table);
    const Table& table() const { return m_table; }
    const std::vector<GridColumn>& columns() const { return m_columns; }
    // Shows these record numbers (counted from 1), in the order given.
    void showOnly(std::vector<int> recnos);
    int recnoAt(int row) const { return m_all ? row + 1 : m_rows.at(static_cast<size_t>(row)); }
    // The cell's text as the grid shows it (8-bit text decoded for display).
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<GridColumn> m_columns;
    Table m_table;
    bool m_all = true;
    std::vector<int> m_rows;
};

// A grid that cannot be edited, without record markers, rows selected whole. Tab and Shift+Tab
// leave it for the next and previous control; the arrow keys move inside it.
QTableView* makeRecordGrid(RecordModel* model, QWidget* parent);

}  // namespace vandrel

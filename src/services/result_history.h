#pragma once
// The history screen `resulteng`: the saved tests of the language `lang`, the wrong words and
// figures of the chosen one, its report, and the removal of the whole history.
#include <string>
#include <vector>

#include "services/screen.h"

class QListWidget;
class QPushButton;
class QTableView;
class QLabel;

namespace vandrel {

class RecordModel;
class ReportPreview;

class ResultHistoryScreen final : public Screen {
    Q_OBJECT
public:
    ResultHistoryScreen(Context& context, ReportPreview& preview);

    void print();          // PRINT: report resulteng or resulthindi over the chosen test
    void removeAllData();  // REMOVE ALL DATA: asks, empties `result`, closes the screen
    void back();           // BACK

    // The chosen entry of the list ("" when none is chosen).
    std::string chosenTest() const;

    QLabel* titleLabel() const { return m_title; }
    QListWidget* testList() const { return m_list; }
    QTableView* grid() const { return m_grid; }
    RecordModel* model() const { return m_model; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* removeButton() const { return m_remove; }

    static constexpr const char* kName = "resulteng";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();             // the saved tests of `lang`, none chosen
    void offerWayOnAtOpening();  // the way on for a damaged history, once the screen shows
    void showChosenTest();
    void measureColumns();  // what each column needs over the whole history
    void fitColumns();      // shares the grid's width out among the columns

    ReportPreview& m_preview;
    QLabel* m_title = nullptr;
    QListWidget* m_list = nullptr;
    RecordModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_remove = nullptr;
    std::vector<int> m_needed;  // by column: the width its caption and its widest text need
};

}  // namespace vandrel

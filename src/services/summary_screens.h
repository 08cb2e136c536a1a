#pragma once
// The wrong-word summary screens: `smryeng` (English) and `smry` (Hindi), twins that list the
// rows of table `smry` handed on by SUMMARY, save them into the history `result` and lead on to
// the history screen. Everything they need is in `smryhead` and `smry`.
#include <string>

#include "services/screen.h"

class QLabel;
class QPushButton;
class QTableView;

namespace vandrel {

class RecordModel;
class ReportPreview;

class SummaryScreen final : public Screen {
    Q_OBJECT
public:
    enum class Variant { English, Hindi };

    SummaryScreen(Context& context, Variant variant, ReportPreview& preview);

    // SAVE: asks, appends the rows to `result` stamped with the test, then shows the test's name
    // and disables SAVE. A result that cannot be written leaves the screen as it was.
    void Save_Result();
    void print();           // PRINT (English only): report `smry` with hd = the test-name line
    void showOldResults();  // SHOW OLD RESULTS: opens `resulteng` and closes this screen
    void back();            // BACK

    Variant variant() const { return m_variant; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* nameLine() const { return m_name; }
    QTableView* grid() const { return m_grid; }
    RecordModel* model() const { return m_model; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* printButton() const { return m_print; }  // nullptr on the Hindi screen
    QPushButton* backButton() const { return m_back; }
    QPushButton* oldResultsButton() const { return m_oldResults; }

    static constexpr const char* kEnglishName = "smryeng";
    static constexpr const char* kHindiName = "smry";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shareAltS();

    Variant m_variant;
    ReportPreview& m_preview;
    bool m_smryRead = false;  // smry could be read (missing counts as read: it is empty)
    QLabel* m_title = nullptr;
    QLabel* m_name = nullptr;
    RecordModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_oldResults = nullptr;
};

}  // namespace vandrel

#pragma once
// The passage editors: edithindi changes the Hindi passages (datanoalt) and the titles of the
// passage library, editenglish its English passages (dataeng). Each lists titles, shows the
// chosen passage in an editable box and writes the box back with SAVE to every record whose
// title equals the chosen one.
#include <string>
#include <vector>

#include "services/passage_library.h"
#include "services/screen.h"
#include "text_box.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vandrel {

class PassageEditor final : public Screen {
    Q_OBJECT
public:
    enum class Kind { Hindi, English };

    PassageEditor(Context& context, Kind kind);

    Kind kind() const { return m_kind; }
    QListWidget* passageList() const { return m_list1; }
    TextBox* passageBox() const { return m_edit1; }
    QLineEdit* titleBox() const { return m_text1; }  // nullptr in editenglish
    QPushButton* saveButton() const { return m_save; }
    QPushButton* backButton() const { return m_back; }

    // The passage box's text as bytes: what SAVE writes.
    std::string passageBytes() const;
    // The stored title of the list's current entry; empty when no entry is chosen.
    std::string currentEntry() const;

    void choose();  // shows the passage of the list's current entry
    void save();

    static constexpr const char* kHindiName = "edithindi";
    static constexpr const char* kEnglishName = "editenglish";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillList(RecordRange records);
    void showPassage(const std::string& bytes);
    bool titleTakenElsewhere(const std::string& entry, const std::string& title) const;
    std::string field() const { return m_kind == Kind::Hindi ? "datanoalt" : "dataeng"; }

    Kind m_kind;
    std::vector<std::string> m_titles;  // as stored, in list order
    std::string m_loaded;               // the passage as shown, until the box is edited
    bool m_edited = false;              // the box changed since the passage was shown
    bool m_loading = false;
    bool m_filling = false;

    QListWidget* m_list1 = nullptr;
    TextBox* m_edit1 = nullptr;
    QLabel* m_nameCaption = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_back = nullptr;
};

// Registers edithindi and editenglish.
void registerPassageEditors(ScreenRegistry& registry);

}  // namespace vandrel

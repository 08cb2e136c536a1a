#pragma once
// The detailed error view `typedetail`: the passage, the typed text and the error summary that
// the SSC English exam screen handed over (`detailtext`), the summary coloured by `finalfile`.
// Read-only; EXIT closes it and uncovers the exam screen as it was.
#include <QPushButton>

#include "services/screen.h"

namespace vandrel {

class TextBox;

class TypeDetailScreen : public Screen {
    Q_OBJECT
public:
    explicit TypeDetailScreen(Context& context, QWidget* parent = nullptr);

    TextBox* passageBox() const { return m_edit1; }  // "Besic Contents:"
    TextBox* typedBox() const { return m_edit3; }    // "You Typed:"
    TextBox* summaryBox() const { return m_edit2; }  // "Error Summery:"
    QPushButton* exitButton() const { return m_exit; }

private:
    TextBox* m_edit1 = nullptr;
    TextBox* m_edit2 = nullptr;
    TextBox* m_edit3 = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace vandrel

#include "screen_options.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/dialogs.h"
#include "typing_screen.h"

namespace vandrel {

namespace options {

std::string fontDialogText(const BoxFont& font) {
    return font.family + "," + std::to_string(font.size) + "," + font.style;
}

std::optional<FontChoice> readFontAnswer(std::string_view answer) {
    const auto first = answer.find(',');
    if (first == std::string_view::npos || first == 0) return std::nullopt;
    std::string_view size = answer.substr(first + 1);
    size = size.substr(0, size.find(','));
    while (!size.empty() && size.front() == ' ') size.remove_prefix(1);
    int value = 0;
    for (char c : size) {
        if (c < '0' || c > '9' || value > 100000) break;
        value = value * 10 + (c - '0');
    }
    if (value <= 0) return std::nullopt;
    return FontChoice{std::string(answer.substr(0, first)), value};
}

}  // namespace options

void Test_Screen::connectOptions() {
    connect(m_command4, &QPushButton::clicked, this, &Test_Screen::My_Contents);
    connect(m_command5, &QPushButton::clicked, this, &Test_Screen::Set_Font);
    // However the box is toggled (click, Space, setChecked from the accessibility bus), the
    // passage box follows its state.
    connect(m_check2, &QCheckBox::toggled, this, [this] { Line_To_Line(); });
    m_edit1->beforeKey = [this](QKeyEvent* e) {
        if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_V) m_command4->setEnabled(false);
        return false;  // the paste goes ahead
    };
}

void Test_Screen::My_Contents() {
    if (!m_profile.myContentsPlaceholder) return;
    m_edit1->setEnabled(true);
    m_edit1->setBytes(*m_profile.myContentsPlaceholder);  // the text and every mark
    // Plain text with the caret before it, nothing selected: it goes only when the user selects
    // or deletes it, never by the first key or paste.
    m_edit1->keepInView(0);
    m_shownTitle = -1;  // the box no longer shows the selected title's passage
    m_edit1->setFocus(Qt::OtherFocusReason);
}

void Test_Screen::Set_Font() {
    const auto answer =
        context().dialogs.chooseFont(QString::fromStdString(options::fontDialogText(m_profile.setFontDefault)));
    if (!answer) return;
    const auto font = options::readFontAnswer(answer->toStdString());
    if (!font) return;
    const QString family = QString::fromStdString(font->family);
    m_edit1->setBoxFont(family, font->size);
    m_edit2->setBoxFont(family, font->size);
    if (m_lineStrip) applyLayout(state().testflags.fsbutton == 1);  // the strip follows the font's line
}

void Test_Screen::Line_To_Line() {
    if (!m_profile.lineToLine.present) return;
    // Ticked is the strip, unticked the normal box: the same as switching by the box's height,
    // for each toggle of the box switches once, and it cannot drift from the box's tick.
    m_lineStrip = m_check2->isChecked();
    applyLayout(state().testflags.fsbutton == 1);
    if (m_lineStrip) m_edit1->keepInView(m_edit1->textCursor().position());
}

}  // namespace vandrel

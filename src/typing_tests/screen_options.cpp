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
    connect(m_myContentsButton, &QPushButton::clicked, this, &Test_Screen::My_Contents);
    connect(m_setFontButton, &QPushButton::clicked, this, &Test_Screen::Set_Font);
    // However the box is toggled (click, Space, setChecked from the accessibility bus), the
    // passage box follows its state.
    connect(m_lineToLineBox, &QCheckBox::toggled, this, [this] { Line_To_Line(); });
    m_passageBox->beforeKey = [this](QKeyEvent* e) {
        if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_V) m_myContentsButton->setEnabled(false);
        return false;  // the paste goes ahead
    };
}

void Test_Screen::My_Contents() {
    if (!m_profile.myContentsPlaceholder) return;
    m_passageBox->setEnabled(true);
    m_passageBox->setBytes(*m_profile.myContentsPlaceholder);  // the text and every mark
    // Plain text with the caret before it, nothing selected: it goes only when the user selects
    // or deletes it, never by the first key or paste.
    m_passageBox->keepInView(0);
    m_shownTitle = -1;  // the box no longer shows the selected title's passage
    m_passageBox->setFocus(Qt::OtherFocusReason);
}

void Test_Screen::Set_Font() {
    const auto answer =
        context().dialogs.chooseFont(QString::fromStdString(options::fontDialogText(m_profile.setFontDefault)));
    if (!answer) return;
    const auto font = options::readFontAnswer(answer->toStdString());
    if (!font) return;
    const QString family = QString::fromStdString(font->family);
    m_passageBox->setBoxFont(family, font->size);
    m_typingBox->setBoxFont(family, font->size);
    if (m_lineStrip) applyLayout(state().testflags.fsbutton == 1);  // the strip follows the font's line
}

void Test_Screen::Line_To_Line() {
    if (!m_profile.lineToLine.present) return;
    // Ticked is the strip, unticked the normal box: the same as switching by the box's height,
    // for each toggle of the box switches once, and it cannot drift from the box's tick.
    m_lineStrip = m_lineToLineBox->isChecked();
    applyLayout(state().testflags.fsbutton == 1);
    if (m_lineStrip) m_passageBox->keepInView(m_passageBox->textCursor().position());
}

}  // namespace vandrel

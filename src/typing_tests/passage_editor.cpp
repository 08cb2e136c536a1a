#include "passage_editor.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "alt_code_composer.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/trim.h"
#include "services/passage_library.h"
#include "services/title_lists.h"
#include "services/user_focus.h"
#include "text_box.h"

namespace vandrel {

namespace {

constexpr int kTitleWidth = 60;  // the width of `name`: a longer title would be cut on writing

}  // namespace

PassageEditor::PassageEditor(Context& context, Kind kind)
    : Screen(context,
             QString::fromLatin1(kind == Kind::Hindi ? PassageEditor::kHindiName : PassageEditor::kEnglishName)),
      m_kind(kind) {
    resize(1024, 700);
    const bool hindi = kind == Kind::Hindi;

    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list1->setItemDelegate(new TitleDelegate(m_list1));  // no "…" for the blanks after a title
    m_list1->installEventFilter(this);
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_filling) choose();
    });
    connect(m_list1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { choose(); });

    // The typing screens' text box: one character per byte, a byte mirror of the text, and for
    // Hindi lines that break only at blanks and Alt codes for the bytes that have no key.
    m_edit1 = new TextBox(this);
    m_edit1->setObjectName(QStringLiteral("edit1"));
    m_edit1->setTabChangesFocus(false);  // a Tab is text here
    m_edit1->setBoxFont(hindi ? QStringLiteral("DevLys 010") : QStringLiteral("Courier New"), 17);
    m_edit1->setContextMenuPolicy(Qt::NoContextMenu);
    if (hindi) {
        m_edit1->setBreaksOnlyAtBlanks(true);
        AltCodeEntry::install(m_edit1);
    }
    // Any change of the text but our own loading counts as an edit (soft wraps change no text).
    m_edit1->onEdited = [this](int, int, std::string_view) {
        if (!m_loading) m_edited = true;
    };

    if (hindi) {
        m_nameCaption = new QLabel(QStringLiteral("NAME:"), this);
        m_nameCaption->setObjectName(QStringLiteral("nameCaption"));
        m_text1 = new QLineEdit(this);
        m_text1->setObjectName(QStringLiteral("Text1"));
        m_text1->setMaxLength(kTitleWidth);
        m_nameCaption->setBuddy(m_text1);
    }
    m_save = new QPushButton(hindi ? QStringLiteral("&SAVE") : QStringLiteral("SAVE"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    m_back = new QPushButton(hindi ? QStringLiteral("&BACK") : QStringLiteral("BACK"), this);
    m_back->setObjectName(QStringLiteral("Command2"));
    connect(m_save, &QPushButton::clicked, this, &PassageEditor::save);
    connect(m_back, &QPushButton::clicked, this, [this] { closeSelf(); });

    // Opening: the values of a running test are declared again; nothing is chosen yet.
    context.state.testcount = TestCount{};
    if (hindi)
        fillList(passage_ranges::kHindiEditorAtOpening);
    else
        fillList(passage_ranges::kEveryRecord);
    showPassage("");
}

void PassageEditor::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    const int top = m_text1 ? 48 : 12;
    if (m_text1) {
        m_nameCaption->setGeometry(12, 12, 60, 28);
        m_text1->setGeometry(72, 12, 500, 28);
    }
    const int bottom = height() - 52;
    // The list is as wide as the longest shipped title beside its scroll bar.
    m_list1->setGeometry(12, top, 340, bottom - top - 8);
    m_edit1->setGeometry(364, top, width() - 376, bottom - top - 8);
    m_back->setGeometry(width() - 12 - 120, bottom + 8, 120, 36);
    m_save->setGeometry(width() - 12 - 120 - 12 - 120, bottom + 8, 120, 36);
}

void PassageEditor::fillList(RecordRange records) {
    m_filling = true;
    m_titles = PassageLibrary(context().folder).titles(records);
    m_list1->clear();
    for (const auto& t : m_titles) m_list1->addItem(codec::toDisplay(t));
    m_list1->setCurrentRow(-1);  // no entry is chosen
    m_list1->clearSelection();
    m_filling = false;
}

std::string PassageEditor::currentEntry() const {
    const int row = m_list1->currentRow();
    return row >= 0 && row < static_cast<int>(m_titles.size()) ? m_titles[static_cast<size_t>(row)] : std::string();
}

void PassageEditor::showPassage(const std::string& bytes) {
    m_loaded = bytes;
    m_loading = true;
    m_edit1->setBytes(bytes);
    m_loading = false;
    m_edited = false;
    QTextCursor caret = m_edit1->textCursor();
    caret.setPosition(bytes.empty() ? 0 : 1);  // after the first character
    m_edit1->setTextCursor(caret);
}

std::string PassageEditor::passageBytes() const {
    // Untouched, the passage goes back byte for byte; edited, the box's byte mirror (its soft
    // wraps are the blanks they stand for).
    return m_edited ? m_edit1->bytes() : m_loaded;
}

void PassageEditor::choose() {
    const std::string entry = currentEntry();
    const auto text = PassageLibrary(context().folder).text(entry, field());
    if (!text) return;  // no record: nothing changes
    showPassage(*text);
    if (m_text1) m_text1->setText(codec::toDisplay(trimTrailingBlanks(entry)));
}

bool PassageEditor::titleTakenElsewhere(const std::string& entry, const std::string& title) const {
    const std::string key = PassageLibrary::titleKey(title.substr(0, std::min(title.size(), size_t{kTitleWidth})));
    const std::string own = PassageLibrary::titleKey(entry);
    if (key == own) return false;
    bool writes = false, taken = false;  // a SAVE that matches no record writes nothing anyway
    for (const auto& t : PassageLibrary(context().folder).titles({1, -1})) {
        const std::string k = PassageLibrary::titleKey(t);
        writes = writes || k == own;
        taken = taken || k == key;
    }
    return writes && taken;
}

void PassageEditor::save() {
    const PassageLibrary library(context().folder);
    const std::string entry = currentEntry();
    const std::string passage = passageBytes();
    const auto failed = [this] {
        context().dialogs.notice(QStringLiteral("The passage could not be saved."), QStringLiteral("SAVE"),
                                 MessageKind::Stop);
    };
    if (m_kind == Kind::English) {
        if (library.writeBack(entry, "dataeng", passage) < 0) failed();
        return;  // titles cannot change here: the list stays as it is
    }
    const std::string title = codec::fromDisplay(m_text1->text());
    // A title that another passage already has would join the two records for good: every later
    // SAVE would write one passage over the other.
    if (titleTakenElsewhere(entry, title)) {
        context().dialogs.notice(QStringLiteral("Another passage already has this title. Choose another title."),
                                 QStringLiteral("SAVE"), MessageKind::Warning);
        return;
    }
    // The text first, by the old title; then the title of the same records.
    if (library.writeBack(entry, "datanoalt", passage) < 0 || library.writeBack(entry, "name", title) < 0) failed();
    fillList(passage_ranges::kEveryRecord);  // the boxes keep their texts
}

bool PassageEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list1 && event->type() == QEvent::FocusIn && userFocus(static_cast<QFocusEvent*>(event))) choose();
    return Screen::eventFilter(watched, event);
}

void registerPassageEditors(ScreenRegistry& registry) {
    registry.add(QString::fromLatin1(PassageEditor::kHindiName),
                 [](Context& c) { return new PassageEditor(c, PassageEditor::Kind::Hindi); });
    registry.add(QString::fromLatin1(PassageEditor::kEnglishName),
                 [](Context& c) { return new PassageEditor(c, PassageEditor::Kind::English); });
}

}  // namespace vandrel

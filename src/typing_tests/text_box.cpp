#include "text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "platform/alt_keys.h"
#include "platform/text_codec.h"

namespace vandrel {

namespace {
constexpr char16_t kParagraph = 0x2029;
constexpr char16_t kLine = 0x2028;

// The offsets in a laid-out block of the blanks that end its lines (all but the last line): they
// become paragraph breaks. With `onlyAtBlanks` a line that Qt ended elsewhere ends at its last
// blank; the lines after it then start elsewhere, so the list stops there and `moved` is set.
std::vector<int> lineEndBlanks(const QTextLayout& lines, const QString& text, bool onlyAtBlanks, bool* moved) {
    std::vector<int> ends;
    if (moved) *moved = false;
    for (int i = 0; i + 1 < lines.lineCount(); ++i) {
        const QTextLine line = lines.lineAt(i);
        const int start = line.textStart();
        const int last = start + line.textLength() - 1;
        if (last < 0 || last >= text.size()) continue;
        if (text[last] == QLatin1Char(' ')) {
            ends.push_back(last);
            continue;
        }
        if (!onlyAtBlanks) continue;
        int blank = last - 1;
        while (blank >= start && text[blank] != QLatin1Char(' ')) --blank;
        if (blank < start) continue;  // a word longer than the line breaks where Qt breaks it
        ends.push_back(blank);
        if (moved) *moved = true;
        break;
    }
    return ends;
}

struct Internal {
    explicit Internal(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~Internal() { m_flag = m_old; }
    bool& m_flag;
    bool m_old;
};
}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setUndoRedoEnabled(false);  // undo could reopen finished words
    setAcceptDrops(false);
    setTabChangesFocus(true);
    // The text always wraps (long words anywhere), so a horizontal scroll bar is never needed;
    // left on, it showed a stale range after the vertical one appeared.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Text enters only through key events, which the key handler sees first.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::contentsChanged);
}

char TextBox::byteAt(int position, bool softWrap) const {
    const QChar ch = document()->characterAt(position);
    if (ch.unicode() == kParagraph || ch.unicode() == kLine) return softWrap ? ' ' : '\n';
    unsigned char b = '?';
    return codec::fromUnicode(ch.unicode(), b) ? static_cast<char>(b) : '?';
}

void TextBox::contentsChanged(int position, int /*removed: follows from the lengths*/, int added) {
    if (m_internal) return;
    const auto size = static_cast<int>(m_bytes.size());
    const int length = document()->characterCount() - 1;
    // Qt may report more than changed: a format change reports its range as removed and added
    // again, one at the document's end reaches over the closing separator. What lies before and
    // after the reported range is as the mirror has it.
    const int from = std::clamp(position, 0, std::min(size, length));
    const int kept = std::clamp(length - (position + added), 0, std::min(size, length) - from);
    const int gone = size - kept - from;
    const int count = length - kept - from;
    // A range given back at its own length still holds its soft wraps; new text holds none.
    const bool sameRange = gone == count;
    std::string inserted;
    std::string wraps(static_cast<size_t>(count), '\0');
    inserted.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const bool wrap = sameRange && m_wraps[static_cast<size_t>(from + i)] && isBreak(from + i);
        inserted.push_back(byteAt(from + i, wrap));
        wraps[static_cast<size_t>(i)] = wrap;
    }
    if (sameRange && m_bytes.compare(static_cast<size_t>(from), static_cast<size_t>(gone), inserted) == 0) {
        m_wraps.replace(static_cast<size_t>(from), static_cast<size_t>(gone), wraps);
        return;  // formats only
    }
    m_bytes.replace(static_cast<size_t>(from), static_cast<size_t>(gone), inserted);
    m_wraps.replace(static_cast<size_t>(from), static_cast<size_t>(gone), wraps);
    if (onEdited) onEdited(from, gone, inserted);
}

bool TextBox::isBreak(int position) const {
    const char16_t ch = document()->characterAt(position).unicode();
    return ch == kParagraph || ch == kLine;
}

qreal TextBox::wrapWidth() const {
    // A hidden box has not been laid out at its width yet; it is wrapped when it shows.
    return isVisible() ? viewport()->width() : -1;
}

void TextBox::setBytes(std::string_view bytes) {
    const auto old = static_cast<int>(m_bytes.size());
    m_bytes.assign(bytes);
    m_marks.clear();
    rebuild();
    if (onEdited) onEdited(0, old, m_bytes);  // whoever mirrors the text follows
}

void TextBox::rebuild() {
    Internal guard(m_internal);
    QTextCursor caret = textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();
    const int scroll = verticalScrollBar()->value();

    m_wraps.assign(m_bytes.size(), '\0');
    QString display = codec::toDisplay(m_bytes);
    // The document's own setPlainText: the box's would give the new text the caret's marks.
    document()->setPlainText(display);
    m_wrapWidth = wrapWidth();
    if (m_wrapWidth > 0) {
        // Lay the text out once at this width and break it where its lines break.
        bool split = false;
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            layout->blockBoundingRect(block);  // lays the block out
            const QTextLayout* lines = block.layout();
            if (!lines || lines->lineCount() < 2) continue;
            const int base = block.position();
            for (const int end : lineEndBlanks(*lines, block.text(), m_onlyAtBlanks, nullptr)) {
                display[base + end] = QChar(kParagraph);
                m_wraps[static_cast<size_t>(base + end)] = 1;
                split = true;
            }
        }
        if (split) document()->setPlainText(display);
        // Where a line had to end at an earlier blank, the lines after it are laid out anew (the
        // layouts made here are the ones the box paints).
        if (m_onlyAtBlanks)
            for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) wrapAtBlanks(block);
    }
    if (!m_marks.empty()) {
        QTextCursor batch(document());
        batch.beginEditBlock();
        for (const auto& m : m_marks) applyFormat(m);
        batch.endEditBlock();
        for (const auto& m : m_marks) wrapMarkedBlocks(m);
    }
    const int length = document()->characterCount() - 1;
    QTextCursor restored(document());
    restored.setPosition(std::clamp(anchor, 0, length));
    restored.setPosition(std::clamp(position, 0, length), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    verticalScrollBar()->setValue(scroll);
}

void TextBox::splitGrownBlock(const QTextBlock& block) {
    if (m_wrapWidth <= 0 || !block.isValid()) return;
    if (m_onlyAtBlanks) {
        wrapAtBlanks(block);
        return;
    }
    document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() < 2) return;
    std::vector<int> ends;
    const QString text = block.text();
    for (int i = 0; i + 1 < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const int end = line.textStart() + line.textLength() - 1;
        if (end >= 0 && end < text.size() && text[end] == QLatin1Char(' ')) ends.push_back(block.position() + end);
    }
    if (ends.empty()) return;
    Internal guard(m_internal);
    QTextCursor c(document());
    c.beginEditBlock();
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        c.setPosition(*it);
        c.setPosition(*it + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = c.charFormat();
        c.insertBlock(QTextBlockFormat(), format);  // replaces the blank: the length stays
        m_wraps[static_cast<size_t>(*it)] = 1;
    }
    c.endEditBlock();
}

void TextBox::wrapAtBlanks(QTextBlock block) {
    if (m_wrapWidth <= 0) return;
    Internal guard(m_internal);
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    while (block.isValid()) {
        layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() < 2) return;
        bool moved = false;
        const std::vector<int> ends = lineEndBlanks(*lines, block.text(), true, &moved);
        if (ends.empty()) return;
        const int base = block.position();
        QTextCursor c(document());
        for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
            c.setPosition(base + *it);
            c.setPosition(base + *it + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat format = c.charFormat();
            c.insertBlock(QTextBlockFormat(), format);  // replaces the blank: the length stays
            m_wraps[static_cast<size_t>(base + *it)] = 1;
        }
        if (!moved) return;
        block = document()->findBlock(base + ends.back() + 1);  // the rest, laid out anew
    }
}

void TextBox::wrapMarkedBlocks(const typing::Mark& mark) {
    // Only a bold mark widens its text, and may push a word over the line's end.
    if (!m_onlyAtBlanks || !mark.bold || !*mark.bold || mark.length <= 0) return;
    const int end = std::min(mark.start + mark.length, document()->characterCount() - 1);
    for (int p = std::max(mark.start, 0); p < end;) {
        wrapAtBlanks(document()->findBlock(p));
        const QTextBlock piece = document()->findBlock(p);  // the block that holds p after the wrap
        if (!piece.isValid()) break;
        p = piece.position() + piece.length();
    }
}

void TextBox::applyFormat(const typing::Mark& m) {
    const int length = document()->characterCount() - 1;
    const int start = std::clamp(m.start, 0, length);
    const int end = std::clamp(m.start + m.length, 0, length);
    if (end <= start) return;
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(QColor(m.colour.r, m.colour.g, m.colour.b));
    f.setFontUnderline(m.underline);
    if (m.bold) f.setFontWeight(*m.bold ? QFont::Bold : QFont::Normal);
    c.mergeCharFormat(f);
}

void TextBox::applyMarks(const std::vector<typing::Mark>& marks) {
    if (marks.empty()) return;
    Internal guard(m_internal);
    QTextCursor batch(document());
    batch.beginEditBlock();
    for (const auto& m : marks) {
        m_marks.push_back(m);
        applyFormat(m);
    }
    batch.endEditBlock();
    for (const auto& m : marks) wrapMarkedBlocks(m);
}

void TextBox::keepInView(int position) {
    QTextCursor c(document());
    c.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(c);
    ensureCursorVisible();
}

void TextBox::appendBlankSelected() {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" "));
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextBox::setBoxFont(const QString& family, int pointSize) {
    QFont f(family, pointSize);
    setFont(f);
    document()->setDefaultFont(f);
    rebuild();
}

void TextBox::setBreaksOnlyAtBlanks(bool onlyAtBlanks) {
    if (m_onlyAtBlanks == onlyAtBlanks) return;
    m_onlyAtBlanks = onlyAtBlanks;
    rebuild();
}

int TextBox::oneLineHeight() const {
    // A line as the box lays it out: its font's ascent, descent and leading, and the underline of
    // a marked word where a font sets it lower. The text's top margin shows only above the first
    // line; no margin lies between lines.
    const QFont font = document()->defaultFont();
    QTextLayout probe(QStringLiteral("X"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    probe.endLayout();
    return 2 * frameWidth() + qCeil(document()->documentMargin() + lineDepth(line));
}

qreal TextBox::lineDepth(const QTextLine& line) const {
    const QFontMetricsF metrics(document()->defaultFont());
    return std::max(line.height(), line.ascent() + metrics.underlinePos() + metrics.lineWidth());
}

void TextBox::setOneLine(bool oneLine) {
    m_oneLine = oneLine;
    viewport()->update();
}

void TextBox::paintEvent(QPaintEvent* event) {
    if (!m_oneLine) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    // Only the line at the box's top is drawn (the box scrolls by whole lines): the marks above
    // the letters of the next line and below those of the line before reach into a box of one
    // line, and a font may set its underline below the line.
    const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;
    QPainter p(viewport());
    p.fillRect(event->rect(), viewport()->palette().brush(group, viewport()->backgroundRole()));
    const QTextCursor top = cursorForPosition(QPoint(0, 0));
    const QTextBlock block = top.block();
    if (!block.isValid() || !block.layout()) return;
    const QTextLine line = block.layout()->lineForTextPosition(top.positionInBlock());
    if (!line.isValid()) return;
    const QPointF offset = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    const int lineTop = qFloor(offset.y() + line.y());
    p.setClipRect(QRect(0, lineTop, viewport()->width(), qCeil(lineDepth(line))) & event->rect());
    p.setPen(palette().color(group, QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    const QTextCursor caret = textCursor();
    if (caret.hasSelection()) {
        QTextLayout::FormatRange selected;
        selected.start = caret.selectionStart() - block.position();
        selected.length = caret.selectionEnd() - caret.selectionStart();
        selected.format.setBackground(palette().brush(group, QPalette::Highlight));
        selected.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections.append(selected);
    }
    block.layout()->draw(&p, offset, selections);
    if (hasFocus() && caret.block() == block)
        block.layout()->drawCursor(&p, offset, caret.positionInBlock(), cursorWidth());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // An Alt key that no hot key took types nothing and counts nothing (the Alt-code entry,
    // where a box has it, has taken its keypad digits before).
    if (isAltKey(*event)) {
        event->accept();
        return;
    }
    if (beforeKey && beforeKey(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    splitGrownBlock(textCursor().block());
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (wrapWidth() != m_wrapWidth) rebuild();
}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TextBox::insertFromMimeData(const QMimeData* source) {
    // Plain text only, and only what a byte can show: the box then shows what the text holds.
    const std::string bytes = typing::oneByteLineBreaks(codec::fromDisplay(source->text()));
    textCursor().insertText(codec::toDisplay(bytes));
    rebuild();
}

QMimeData* TextBox::createMimeDataFromSelection() const {
    // Soft wraps are blanks in the text: copy the bytes, not the document's breaks.
    const QTextCursor c = textCursor();
    auto* data = new QMimeData;
    const auto start = static_cast<size_t>(std::min<int>(c.selectionStart(), static_cast<int>(m_bytes.size())));
    const auto end = static_cast<size_t>(std::min<int>(c.selectionEnd(), static_cast<int>(m_bytes.size())));
    data->setText(codec::toDisplay(std::string_view(m_bytes).substr(start, end - start)));
    return data;
}

}  // namespace vandrel

#pragma once
// The rich-text boxes of the typing screens: the passage box and the typing box.
//
// A box shows bytes, one character per byte (through the codec), and keeps a byte mirror of its
// text that follows every edit incrementally, so nothing copies the whole text per key.
// Qt lays a paragraph out whole at every change, which grows with the text; the box therefore
// turns the blank that ends each visual line into a paragraph break of its own ("soft wrap").
// The text looks the same, a position in the box is still a byte position, and a change costs
// one short line. Soft wraps are redone when the width or the font changes.
//
// Hindi bytes read through Windows-1252 include punctuation (/ ? | } ; ,), after which Qt's line
// breaker would break inside a word. A box told to break only at blanks ends each line at its
// last blank that fits instead (a word longer than a whole line still breaks where Qt breaks it).
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "typing_session.h"

namespace vandrel {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Replaces the text (and every mark) by `bytes`.
    void setBytes(std::string_view bytes);
    const std::string& bytes() const { return m_bytes; }

    // Character formatting of ranges, applied as one change and kept across soft-wrap rebuilds.
    void applyMarks(const std::vector<typing::Mark>& marks);
    // Moves the caret to `position` and scrolls it into view (the box may be disabled).
    void keepInView(int position);
    // Appends a blank and selects it (what Backspace_Guard asks for).
    void appendBlankSelected();
    void setBoxFont(const QString& family, int pointSize);
    // Lines break only at blanks (the Hindi boxes), or wherever Qt's line breaker allows.
    void setBreaksOnlyAtBlanks(bool onlyAtBlanks);
    bool breaksOnlyAtBlanks() const { return m_onlyAtBlanks; }
    // The box's height at which one line of its font shows whole, at the top of the text or
    // scrolled to any later line, and no second line does.
    int oneLineHeight() const;
    // Shows only the line at the box's top: what of the lines before and after reaches into a box
    // of oneLineHeight() (their marks above and below the letters) is not drawn.
    void setOneLine(bool oneLine);

    // Runs before the box acts on a key; true swallows the key.
    std::function<bool(QKeyEvent*)> beforeKey;
    // Every change of the text (keys, paste, setBytes), in bytes: at `position`, `removed` bytes
    // gave way to `inserted`. Soft wraps and marks are no change of the text.
    std::function<void(int position, int removed, std::string_view inserted)> onEdited;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void contentsChanged(int position, int removed, int added);
    void rebuild();
    void splitGrownBlock(const QTextBlock& block);
    void wrapAtBlanks(QTextBlock block);
    void wrapMarkedBlocks(const typing::Mark& mark);
    void applyFormat(const typing::Mark& mark);
    // The byte the character at `position` stands for; a soft wrap stands for a blank.
    char byteAt(int position, bool softWrap = false) const;
    bool isBreak(int position) const;

    std::string m_bytes;
    std::string m_wraps;  // per byte: 1 where the box shows the blank as a soft wrap
    std::vector<typing::Mark> m_marks;
    bool m_internal = false;  // changes of our own: the mirror stays as it is
    bool m_onlyAtBlanks = false;
    bool m_oneLine = false;
    qreal lineDepth(const QTextLine& line) const;  // the line's height with its underline
    qreal wrapWidth() const;
    qreal m_wrapWidth = -2;
};

}  // namespace vandrel

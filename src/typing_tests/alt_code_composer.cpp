/*
 * Turns an Alt press, keypad digits and an Alt release into one typed character. AltCodeEntry, an
 * event filter on the box, passes key events to its AltCodeComposer, which holds the digits
 * between events. The release of Alt yields a byte, and enter() sends it back to the same box as
 * an ordinary press and release. Loss of focus drops a half-typed code.
 */
#include "alt_code_composer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/text_codec.h"

namespace vandrel {

// The keypad modifier tells these keys from the main digit row and the separate arrow block, which
// send the same key codes.
std::optional<int> AltCodeComposer::keypadDigit(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::KeypadModifier)) return std::nullopt;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    // NumLock off: the keypad sends its navigation keys.
    switch (key) {
        case Qt::Key_Insert:
            return 0;
        case Qt::Key_End:
            return 1;
        case Qt::Key_Down:
            return 2;
        case Qt::Key_PageDown:
            return 3;
        case Qt::Key_Left:
            return 4;
        case Qt::Key_Clear:
            return 5;
        case Qt::Key_Right:
            return 6;
        case Qt::Key_Home:
            return 7;
        case Qt::Key_Up:
            return 8;
        case Qt::Key_PageUp:
            return 9;
        default:
            return std::nullopt;
    }
}

// The length test comes first, so digits[0] exists and std::stoi cannot overflow. It reads decimal
// despite the leading zero: "0233" gives 233, while "0031" and "0256" give nothing.
std::optional<unsigned char> AltCodeComposer::byteOfCode(const std::string& digits) {
    if (digits.size() != 4 || digits[0] != '0') return std::nullopt;
    const int value = std::stoi(digits);
    if (value < 32 || value > 255) return std::nullopt;
    return static_cast<unsigned char>(value);
}

bool AltCodeComposer::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Alt) {
        m_digits.clear();  // a new code begins
        return false;
    }
    if (modifiers & Qt::AltModifier) {
        if (const auto digit = keypadDigit(key, modifiers)) {
            // Digits past the eighth are dropped but still swallowed; a code that long already
            // fails the four-character test.
            if (m_digits.size() < 8) m_digits.push_back(static_cast<char>('0' + *digit));
            return true;
        }
    }
    m_digits.clear();
    return false;
}

std::optional<unsigned char> AltCodeComposer::keyReleased(int key) {
    // The digit keys are released while Alt is still down, so their releases must leave the
    // collected digits alone.
    if (key != Qt::Key_Alt) return std::nullopt;
    const auto byte = byteOfCode(m_digits);
    m_digits.clear();
    return byte;
}

AltCodeEntry::AltCodeEntry(QWidget* box) : QObject(box) {}

AltCodeEntry* AltCodeEntry::install(QWidget* box) {
    auto* entry = new AltCodeEntry(box);
    box->installEventFilter(entry);
    return entry;
}

bool AltCodeEntry::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QWidget*>(watched);
    if (!box) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // A digit under Alt belongs to the code, never to a hot key.
            const auto* e = static_cast<QKeyEvent*>(event);
            if ((e->modifiers() & Qt::AltModifier) && AltCodeComposer::keypadDigit(e->key(), e->modifiers())) {
                event->accept();
                // Accepting makes Qt deliver the key as a normal KeyPress, where the digit is
                // collected; collecting here too would count it twice.
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            const auto* e = static_cast<QKeyEvent*>(event);
            return m_composer.keyPressed(e->key(), e->modifiers());
        }
        case QEvent::KeyRelease: {
            const auto* e = static_cast<QKeyEvent*>(event);
            if (e->isAutoRepeat()) return false;
            if (const auto byte = m_composer.keyReleased(e->key())) {
                enter(box, *byte);
                return true;
            }
            return false;
        }
        case QEvent::FocusOut:
            m_composer.reset();
            return false;
        default:
            return false;
    }
}

void AltCodeEntry::enter(QWidget* box, unsigned char byte) {
    // One ordinary key press of the byte's character: the box's key handler runs once for it.
    const QString text(QChar(codec::toUnicode(byte)));
    const int key = byte == ' ' ? Qt::Key_Space : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // This press passes through eventFilter again; without the Alt modifier it is no code digit
    // and goes on to the box.
    QCoreApplication::sendEvent(box, &press);
    // A text box inserts only printable characters; the few bytes that show as control
    // characters (0x81, 0x8D, 0x8F, 0x90, 0x9D) were counted by the handler, so they enter too.
    auto* edit = qobject_cast<QPlainTextEdit*>(box);
    // Only a press left unaccepted is inserted here, so a character the box handled is not entered
    // twice.
    if (edit && !press.isAccepted() && !text[0].isPrint()) edit->textCursor().insertText(text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &release);
}

}  // namespace vandrel

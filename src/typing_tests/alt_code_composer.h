#pragma once
// Alt-code entry for the Hindi typing boxes. Hindi bytes above 126 have no key: the user holds
// Alt and types "0nnn" on the keypad, and on the release of Alt byte nnn enters as one key.
//
// AltCodeComposer is the rule alone, over Qt key codes and modifiers (no widget): while Alt is
// held, keypad digits are collected, with NumLock on (Key_0..Key_9) or off (the navigation keys
// the keypad sends then); the release of Alt ends the code. A code is a "0" and three digits for
// a byte from 32 to 255; anything else enters nothing.
//
// AltCodeEntry applies it to one box: the digit presses never reach the box, and a composed byte
// is sent to the box as one ordinary key press of its character, so the box's own key handler
// sees it, counts it and checks it like any typed character.
#include <QObject>
#include <Qt>
#include <optional>
#include <string>

class QWidget;

namespace vandrel {

class AltCodeComposer {
public:
    // The digit a keypad key stands for (NumLock on or off); nothing for any other key.
    static std::optional<int> keypadDigit(int key, Qt::KeyboardModifiers modifiers);
    // The byte of a complete code: "0" and three digits for 32..255.
    static std::optional<unsigned char> byteOfCode(const std::string& digits);

    // A key press; true when it was a keypad digit under Alt and was collected, so that it must
    // act nowhere. Any other key ends the code being collected without entering it.
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // A key release; the byte to enter when it is the release of Alt ending a complete code.
    std::optional<unsigned char> keyReleased(int key);
    // Focus lost and the like: what was collected is dropped.
    void reset() { m_digits.clear(); }
    const std::string& digits() const { return m_digits; }

private:
    std::string m_digits;
};

// The composer installed on one typing box (as an event filter). The box keeps it.
class AltCodeEntry : public QObject {
    Q_OBJECT
public:
    static AltCodeEntry* install(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AltCodeEntry(QWidget* box);
    void enter(QWidget* box, unsigned char byte);
    AltCodeComposer m_composer;
};

}  // namespace vandrel

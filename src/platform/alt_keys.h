#pragma once
// On the platform the program comes from, a key pressed with Alt is a system key: it may be a
// hot key, but it never types a character and never reaches a box's own key handling. The
// typing boxes follow that; AltGr (Ctrl+Alt there) still types its character.
#include <QObject>

class QKeyEvent;

namespace vandrel {

// True for a key pressed with Alt and without Ctrl.
bool isAltKey(const QKeyEvent& event);

// Installed on a text box (as an event filter): Alt keys that no hot key took type nothing there.
class AltKeyFilter final : public QObject {
public:
    static AltKeyFilter* install(QObject* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AltKeyFilter(QObject* parent) : QObject(parent) {}
};

}  // namespace vandrel

#pragma once
// A nested event loop opened on the program's behalf: a modal box, a wait for the service or for a
// started program. The handler that opened it stays on the stack below it, and whatever runs
// inside may close that handler's screen (EXIT pressed through the accessibility bus, say). So an
// object closed meanwhile is deleted only once the last such loop has returned.
#include <QObject>

namespace vandrel {

class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

    // How many are open (all in the GUI thread).
    static int depth();
    // Deletes `object` with deleteLater once no nested loop is open; at once when none is.
    static void deleteWhenDone(QObject* object);
};

}  // namespace vandrel

#include "nested_loop.h"

#include <QPointer>
#include <vector>

namespace vandrel {

namespace {
int g_depth = 0;
std::vector<QPointer<QObject>>& waiting() {
    static std::vector<QPointer<QObject>> objects;
    return objects;
}
}  // namespace

NestedLoop::NestedLoop() { ++g_depth; }

NestedLoop::~NestedLoop() {
    if (--g_depth > 0) return;
    // Posted from the handler that opened the outermost loop: Qt delivers a deferred delete only
    // once control is back in the loop it was posted from, so after that handler has returned.
    std::vector<QPointer<QObject>> due;
    due.swap(waiting());
    for (const QPointer<QObject>& object : due)
        if (object) object->deleteLater();
}

int NestedLoop::depth() { return g_depth; }

void NestedLoop::deleteWhenDone(QObject* object) {
    if (g_depth == 0)
        object->deleteLater();
    else
        waiting().emplace_back(object);
}

}  // namespace vandrel

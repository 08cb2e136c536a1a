#include "clock.h"

namespace vandrel {

TimerTicker::TimerTicker(int intervalMs) {
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_handler) m_handler();
    });
}

}  // namespace vandrel

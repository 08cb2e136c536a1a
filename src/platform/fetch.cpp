/*
 * Measures on the steady clock; less than a millisecond left becomes zero, and NetworkFetcher then
 * sends nothing.
 */
#include "fetch.h"

#include <algorithm>

namespace vandrel {

std::chrono::milliseconds ActionDeadline::remaining() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace vandrel

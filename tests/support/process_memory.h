#pragma once
// How far the test process's resident memory grows while something runs.
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace vandrel::test {

// Tests of bounded reading stream a reply of kFarPastCap bytes (32 times the longest a passage
// may be) and allow a growth of kBelowWholeKiB: less than the reply itself, so a reader that holds
// it whole cannot pass, yet generous, since the sanitizer keeps freed buffers for a while.
inline constexpr std::uint64_t kFarPastCap = std::uint64_t{128} << 20;
inline constexpr long long kBelowWholeKiB = 96 * 1024;

// A line "Name:   1234 kB" of /proc/self/status, in KiB; -1 when missing.
inline long long procStatusKiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stoll(line.substr(name.size() + 1));
    return -1;
}

// The peak growth of the resident set over `run`, in KiB. The kernel's high-water mark is reset
// first where it allows; a timer samples the resident set as well while `run` turns the event loop.
inline long long peakResidentGrowthKiB(const std::function<void()>& run) {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    const bool hwmReset = static_cast<bool>(clear);
    const long long before = procStatusKiB("VmRSS");
    long long peak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, procStatusKiB("VmRSS")); });
    sampler.start(5);
    run();
    sampler.stop();
    peak = std::max(peak, procStatusKiB("VmRSS"));
    if (hwmReset) peak = std::max(peak, procStatusKiB("VmHWM"));
    return peak - before;
}

}  // namespace vandrel::test

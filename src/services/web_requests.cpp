/*
 * Builds service addresses, derives the machine and roll numbers from local data, and sends small
 * GETs whose replies are only tested. showOnlineResults() probes the connection first and works
 * out the roll number only after a reply, then leaves the page to the browser. updateCheck() skips
 * the probe and decides from the start of the reply itself. A deadline passed down to fetchHead()
 * lets several requests share the time of one user action.
 */
#include "web_requests.h"

#include <cstdlib>

#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/fetch.h"
#include "platform/machine_identity.h"
#include "platform/table.h"
#include "platform/trim.h"
#include "screen.h"

namespace vandrel {

namespace {

// Adds up the byte values, so the order of the characters does not count: "12" and "21" both give
// 49 + 50 = 99.
std::int64_t codeSum(std::string_view s) {
    std::int64_t sum = 0;
    for (unsigned char c : s) sum += c;
    return sum;
}

}  // namespace

std::string percentEncode(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    // The bytes are read as unsigned, or a byte above 127 would give a negative index into `hex`.
    // A blank (0x20) becomes "%20", byte 0xE0 becomes "%E0".
    for (unsigned char c : bytes) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string serviceAddress(std::string_view scheme, std::string_view host, std::string_view path, const Query& query) {
    std::string url;
    url.append(scheme).append("://").append(host).append(path);
    char sep = '?';
    // Only the values are encoded; scheme, host, path and keys go in as given and must already be
    // fit for an address. An empty query leaves no "?" behind.
    for (const auto& [key, value] : query) {
        url.push_back(sep);
        url.append(key).push_back('=');
        url.append(percentEncode(value));
        sep = '&';
    }
    return url;
}

std::int64_t leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // The sign is stepped over whether it is "-" or "+".
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    // The bound stops the loop before the value can overflow: below 10^14 one more digit still
    // fits, so at most 15 digits count and later ones are ignored. "12ab" gives 12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000000000LL; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

std::int64_t machineNumber(const MachineIdentity& machine) {
    std::int64_t driveSum = 0;
    // Without a serial the sum stays 0 and the drive term is just kMachineOffset. A serial of 12
    // gives 99 * 1000 + 1000000 = 1099000.
    if (const auto serial = machine.volumeSerial()) driveSum = codeSum(trimBlanks(std::to_string(*serial)));
    const std::int64_t driveTerm = driveSum * kMachineMultiplier + kMachineOffset;

    std::int64_t adapterTerm = 0;
    // The colons are dropped before summing, so only the address's own characters count; without
    // an address this term is 0.
    if (const auto mac = machine.macAddress()) {
        std::string plain;
        for (char c : *mac)
            if (c != ':') plain.push_back(c);
        adapterTerm = codeSum(trimBlanks(plain));
    }
    return std::llabs(driveTerm + adapterTerm);
}

std::int64_t rollNumber(const MachineIdentity& machine, const std::filesystem::path& folder) {
    std::int64_t roll = machineNumber(machine);
    const Table reg = Table::open(folder, "reg");
    // Only the first record counts: a `mob` of "9876543210" adds 9876. With no record the roll
    // number is the machine number alone.
    if (reg.count() > 0) roll += leadingNumber(trimBlanks(reg.record(1).text("mob")).substr(0, 4));
    return roll;
}

std::string fetchHead(Fetcher& fetcher, const std::string& address, const ActionDeadline& deadline) {
    FetchRequest request;
    request.url = address;
    // Takes what is left of the action's time, not a full allowance for each request.
    request.deadline = deadline.remaining();
    request.limit = kHeadLimit;
    request.overLimit = OverLimit::KeepHead;
    return fetcher.get(request).body;
}

bool probeConnection(Fetcher& fetcher, Dialogs& dialogs, const std::string& address, const ActionDeadline& deadline) {
    if (trimWhiteSpace(fetchHead(fetcher, address, deadline)).empty()) {
        dialogs.notice(QStringLiteral("Pleae check you internet connection"), QStringLiteral("Message"));
        return false;
    }
    return true;
}

bool probeConnection(Fetcher& fetcher, Dialogs& dialogs, const std::string& address) {
    return probeConnection(fetcher, dialogs, address, ActionDeadline());
}

void showOnlineResults(Context& c) {
    const std::string probe = serviceAddress("http", c.serviceHost, "/typeTest/getTest.php",
                                             {{"rollno", "7948"}, {"trial", "0"}, {"lan", "0"}});
    if (!probeConnection(c.fetcher, c.dialogs, probe)) return;
    const std::int64_t roll = rollNumber(c.machine, c.folder);
    c.browser.open(serviceAddress("http", c.serviceHost, "/typeTest", {{"roll", std::to_string(roll)}}));
}

void updateCheck(Context& c) {
    const std::string reply = fetchHead(
        c.fetcher, serviceAddress("http", c.serviceHost, "/checkupdate.php", {{"ver", "2.0"}}), ActionDeadline());
    // The 14 characters are the exact length of the text compared, and case matters. Any other
    // reply, an empty one included, leads on to the page in the browser.
    if (trimWhiteSpace(reply).substr(0, 14) == "<h1> Congrates") {
        c.dialogs.notice(QStringLiteral("You are already using latest version."), QStringLiteral("Message"));
        return;
    }
    c.browser.open(serviceAddress("http", c.serviceHost, "/checkupdate.php", {{"ver", "1.1"}}));
}

void openHomePage(Context& c) { c.browser.open(serviceAddress("https", c.serviceHost, "/")); }

}  // namespace vandrel

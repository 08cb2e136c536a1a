#pragma once
// Requests to the web service: addresses, the machine and roll numbers, the connectivity probe,
// the online-results page and the update check.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel {

class ActionDeadline;
class Browser;
class Dialogs;
class Fetcher;
class MachineIdentity;
struct Context;

// The fixed numbers of the machine number, defined once.
inline constexpr std::int64_t kMachineMultiplier = 1000;
inline constexpr std::int64_t kMachineOffset = 1000000;

using Query = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - _ . ~).
std::string percentEncode(std::string_view bytes);
// scheme://host/path?k1=v1&k2=v2 with every value percent-encoded, keys in the given order.
std::string serviceAddress(std::string_view scheme, std::string_view host, std::string_view path,
                           const Query& query = {});

// The leading number of a text, as a legacy VAL() reads it: leading blanks, an optional sign,
// digits; 0 when there are none.
std::int64_t leadingNumber(std::string_view text);

std::int64_t machineNumber(const MachineIdentity& machine);
// The machine number plus the first four digits of the stored mobile number.
std::int64_t rollNumber(const MachineIdentity& machine, const std::filesystem::path& folder);

// A reply's white space: blank, tab, CR and LF. The tests of a reply trim all of them.

// The first kHeadLimit bytes of a GET's body, or "" on any failure: for replies that are only
// tested, never used whole, so the rest of a long one is never read.
std::string fetchHead(Fetcher& fetcher, const std::string& address, const ActionDeadline& deadline);
// False (after "Pleae check you internet connection") when the reply is empty or white space.
// `deadline` is that of the user action the probe belongs to.
bool probeConnection(Fetcher& fetcher, Dialogs& dialogs, const std::string& address, const ActionDeadline& deadline);
bool probeConnection(Fetcher& fetcher, Dialogs& dialogs, const std::string& address);

// "Old Online Results" and "Update" of the main menu, each one action with its own deadline;
// the home-page links.
void showOnlineResults(Context& context);
void updateCheck(Context& context);
void openHomePage(Context& context);

}  // namespace vandrel

#include "table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <system_error>

#include "trim.h"

namespace vandrel {

namespace detail {
// `offset` and `memoSlot` run parallel to `fields`. For a C field of 5, a memo and an N field of 8
// the offsets are 0, 5 and 15, the memo slots -1, 0 and -1, and rawLength is 23. It is shared as a
// pointer to const, so records can go on using it after the table has taken another one.
struct Schema {
    Layout fields;
    std::vector<int> offset;    // where each field starts in Record::m_raw
    std::vector<int> memoSlot;  // index into Record::m_memos; -1 for other types
    int rawLength = 0;          // record length without the deletion flag
    int memoCount = 0;
};
}  // namespace detail

namespace {

namespace fs = std::filesystem;
using detail::Schema;

constexpr unsigned char kVersionMemo = 0xF5;    // FoxPro 2 with memo file
constexpr unsigned char kVersionNoMemo = 0x03;  // FoxPro 2 (and dBase III) without memo file
constexpr unsigned char kCodePage1252 = 0x03;
constexpr std::size_t kMemoHeaderSize = 512;
constexpr int kMaxFields = 255;
// A memo field holds its block number as right-aligned ASCII digits (blanks: no memo), as FoxPro 2
// and dBase write it. Earlier builds of this program wrote a 4-byte binary number instead (Visual
// FoxPro's form); such tables are read and rewritten in the standard form.
constexpr int kMemoWidth = 10;
constexpr int kOldMemoWidth = 4;

// ---------------------------------------------------------------- small helpers

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
// Only the 26 ASCII letters change, whatever the locale; accented bytes of the code page are left
// alone.
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string lowerCopy(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lowerAscii(c);
    return r;
}

// Numbers are put together byte by byte, so neither the alignment of the buffer nor the byte order
// of the machine matters. The .dbf stores them low byte first, the .fpt high byte first.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}
std::uint16_t be16(const unsigned char* p) { return std::uint16_t(p[0] << 8 | p[1]); }

void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i) & 0xFF);
}
void putLe16(char* p, std::uint16_t v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}
void putBe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * (3 - i)) & 0xFF);
}
// 0x0102 becomes the bytes 01 02 here and 02 01 in putLe16().
void putBe16(char* p, std::uint16_t v) {
    p[0] = char(v >> 8);
    p[1] = char(v & 0xFF);
}

// NUL counts as a blank because unfilled fields may hold either. An empty view is blank too.
bool isBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; });
}

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// ---------------------------------------------------------------- field values

// A stored N field: blank is 0; stars (another writer's overflow mark) read as 0 and are written
// back untouched; anything else must be a plain decimal number.
std::optional<double> parseNumber(std::string_view s) {
    s = trimPadding(s);
    if (s.empty()) return 0.0;
    if (std::all_of(s.begin(), s.end(), [](char c) { return c == '*'; })) return 0.0;
    std::string_view body = s;
    if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
    int digits = 0, points = 0;
    for (char c : body) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Writes `value` right-aligned into `out` (exactly `width` bytes), rounded half away from zero
// on its shortest decimal form (so 1.005 gives 1.01, as the user reads it). Decimals are dropped
// until the number fits; false when even the whole number does not.
bool formatNumber(double value, int width, int decimals, char* out) {
    // Infinity and NaN have no digits that could be stored.
    if (!std::isfinite(value)) return false;
    char buf[1100];
    // Without a precision, to_chars gives the fewest digits that read back as the same double, and
    // the fixed format keeps an exponent out of them. The sign is left off here and added to the
    // text later.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    if (r.ec != std::errc()) return false;
    const std::string_view shortest(buf, std::size_t(r.ptr - buf));
    const std::size_t point = shortest.find('.');
    const std::string_view whole = shortest.substr(0, point);
    const std::string_view frac = point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1);

    // Each pass rounds the original digits afresh, not the result of the pass before. 0.449 gives
    // 0.45 with two decimals and 0.4 with one; rounding 0.45 again would give 0.5.
    for (int d = decimals; d >= 0; --d) {
        // digits = whole part and d decimals, without the point
        std::string digits(whole);
        digits.append(frac.substr(0, std::min<std::size_t>(frac.size(), std::size_t(d))));
        digits.append(std::size_t(d) > frac.size() ? std::size_t(d) - frac.size() : 0, '0');
        // The first dropped digit decides, and the carry runs leftwards through the nines. 9.995
        // with two decimals starts as 999, turns to 000 and gets a 1 in front: 1000, that is
        // 10.00. In a field 4 wide that is too long, so the next pass stores 10.0.
        if (std::size_t(d) < frac.size() && frac[std::size_t(d)] >= '5') {
            int i = int(digits.size()) - 1;
            for (; i >= 0; --i) {
                if (digits[std::size_t(i)] == '9') {
                    digits[std::size_t(i)] = '0';
                } else {
                    ++digits[std::size_t(i)];
                    break;
                }
            }
            if (i < 0) digits.insert(digits.begin(), '1');
        }
        // A small negative number that rounds to zero is written without a sign: -0.004 gives
        // 0.00, not -0.00.
        const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
        std::string text;
        if (value < 0 && !zero) text.push_back('-');
        // Counted from the end, because a carry may have made the whole part one digit longer.
        const std::size_t wholeDigits = digits.size() - std::size_t(d);
        if (wholeDigits == 0) text.push_back('0');
        text.append(digits, 0, wholeDigits);
        if (d > 0) {
            text.push_back('.');
            text.append(digits, wholeDigits, std::string::npos);
        }
        if (text.size() <= std::size_t(width)) {
            std::memset(out, ' ', std::size_t(width) - text.size());
            std::memcpy(out + (std::size_t(width) - text.size()), text.data(), text.size());
            return true;
        }
    }
    return false;
}

// Gregorian rule for every year from 1 to 9999: 2000 is a leap year, 1900 is not.
bool isCalendarDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// A stored D field: blanks (or zeros) are the empty date.
std::optional<Date> parseDate(std::string_view s) {
    // Callers pass exactly eight bytes, and the loop below reads that many without a check. Digits
    // that form no real day, such as 20230230, give nothing.
    if (isBlank(s) || s == "00000000") return Date{};
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (s[std::size_t(i)] < '0' || s[std::size_t(i)] > '9') return std::nullopt;
        v[i] = s[std::size_t(i)] - '0';
    }
    const Date d{v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]};
    if (!isCalendarDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

// strchr also finds the terminating NUL of its list, so a NUL byte has to be ruled out first. '?'
// and a blank are valid but count as false.
bool isLogicalByte(char c) { return c != '\0' && std::strchr("TtYyFfNn? ", c) != nullptr; }
bool isTrueByte(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

// ---------------------------------------------------------------- layouts

bool validName(std::string_view n) {
    // The descriptor keeps 11 bytes for a name including its closing NUL, which leaves 10
    // characters.
    if (n.empty() || n.size() > 10) return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(n[0])) return false;
    return std::all_of(n.begin(), n.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Upper-cases the names and sets the widths the format fixes. An empty string means valid.
std::string normalizeLayout(const Layout& in, Layout& out) {
    // `out` is filled before the checks, so it holds fields even when a problem is returned. The
    // Record constructor relies on that.
    out = in;
    if (out.empty()) return "the layout has no fields";
    if (out.size() > std::size_t(kMaxFields)) return "the layout has more than 255 fields";
    for (std::size_t i = 0; i < out.size(); ++i) {
        FieldDef& f = out[i];
        if (!validName(f.name))
            return "field name \"" + f.name + "\" is not 1 to 10 letters, digits or underscores starting with a letter";
        for (char& c : f.name) c = upperAscii(c);
        // The names before this one are already in upper case, so "Name" and "NAME" count as the
        // same field.
        for (std::size_t j = 0; j < i; ++j)
            if (out[j].name == f.name) return "field name " + f.name + " appears twice";
        switch (f.type) {
            case FieldType::Character:
                if (f.width < 1 || f.width > 254) return "field " + f.name + ": a C field is 1 to 254 wide";
                f.decimals = 0;
                break;
            case FieldType::Numeric:
                if (f.width < 1 || f.width > 20) return "field " + f.name + ": an N field is 1 to 20 wide";
                // The point and one digit before it take two places: a field 5 wide can have at
                // most 3 decimals, as in 0.123.
                if (f.decimals < 0 || f.decimals > 15 || (f.decimals > 0 && f.decimals > f.width - 2))
                    return "field " + f.name + ": decimals must leave room for the point and a digit";
                break;
            case FieldType::Date:
                f.width = 8, f.decimals = 0;
                break;
            case FieldType::Logical:
                f.width = 1, f.decimals = 0;
                break;
            case FieldType::Memo:
                f.width = kMemoWidth;
                f.decimals = 0;
                break;
            default:
                return "field " + f.name + " has an unknown type";
        }
    }
    return {};
}

// Offsets are running sums of the widths, so they do not include the deletion flag that precedes
// the fields in the file. Memo fields are numbered in field order. The widths must already be
// final.
std::shared_ptr<const Schema> makeSchema(Layout fields) {
    auto s = std::make_shared<Schema>();
    s->fields = std::move(fields);
    for (const FieldDef& f : s->fields) {
        s->offset.push_back(s->rawLength);
        s->rawLength += f.width;
        s->memoSlot.push_back(f.type == FieldType::Memo ? s->memoCount++ : -1);
    }
    return s;
}

// One schema without fields, shared by the tables that have no layout yet, so that m_schema is
// never null in them.
const std::shared_ptr<const Schema>& emptySchema() {
    static const std::shared_ptr<const Schema> s = makeSchema({});
    return s;
}

// The order of the fields counts, because records are stored by position. Only the case of the
// names may differ.
bool sameLayout(const Layout& a, const Layout& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!equalsIgnoringCase(a[i].name, b[i].name) || a[i].type != b[i].type || a[i].width != b[i].width ||
            a[i].decimals != b[i].decimals)
            return false;
    return true;
}

// ---------------------------------------------------------------- files

// The file itself when it exists, else one in the same folder whose name differs only in case
// (the first in name order), else the path as given.
fs::path resolveIgnoringCase(const fs::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing file.
    if (fs::exists(fs::symlink_status(p, ec))) return p;
    const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string want = lowerCopy(p.filename().string());
    std::vector<fs::path> found;
    // An error while reading the folder ends the loop, and whatever was found up to then is used.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (lowerCopy(it->path().filename().string()) == want) found.push_back(it->path().filename());
    if (found.empty()) return p;
    // Folder entries come in no fixed order; sorting makes the choice the same at each call when
    // several names match.
    std::sort(found.begin(), found.end());
    return p.has_parent_path() ? p.parent_path() / found.front() : found.front();
}

fs::path memoPathFor(const fs::path& dbf) {
    const std::string ext = dbf.extension().string();
    // The memo extension follows the case of the table's: "SMRY.DBF" looks for "SMRY.FPT", while
    // "smry.dbf" and "smry.Dbf" look for "smry.fpt". A file in another case is still found by the
    // search below.
    const bool upper =
        !ext.empty() && std::none_of(ext.begin(), ext.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    fs::path memo = dbf;
    memo.replace_extension(upper ? ".FPT" : ".fpt");
    return resolveIgnoringCase(memo);
}

// 0 on success, else errno (ENOENT: no such file).
int readWholeFile(const fs::path& p, std::string& out) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return e;
    }
    // Folders and devices can be opened too, but their size says nothing about readable content,
    // so only plain files go on.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    out.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        // read() may deliver fewer bytes than asked for, or stop because of a signal; the loop
        // goes on until the size taken at the start is reached.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return e;
        }
        if (n == 0) break;  // shrank while we read: take what is there
        done += std::size_t(n);
    }
    // Cuts the buffer to what was really read, so no filler bytes are taken for file content.
    out.resize(done);
    ::close(fd);
    return 0;
}

// Gives 8 lower-case hex digits, the form removeStaleTemporaries() looks for.
std::string tempSuffix() {
    static std::atomic<std::uint64_t> counter{0};
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // Time, process number and a counter go in together, so two calls in the same clock tick, or
    // in two processes, are unlikely to get the same name. The shifts and multiplications below
    // spread the differences into the leading digits, which are the ones kept.
    std::uint64_t x = std::uint64_t(ts.tv_nsec) ^ (std::uint64_t(ts.tv_sec) << 20) ^ (std::uint64_t(::getpid()) << 40) ^
                      (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(x));
    return std::string(buf, 8);
}

// Writes all of `data` to `fd`, makes it durable and closes `fd`. 0 or errno.
int writeSyncAndClose(int fd, const std::string& data) {
    std::size_t done = 0;
    int err = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    return err;
}

// Writes `data` to a new file beside `target` and makes it durable. Returns the temporary
// path, or an empty path with `error` set (nothing is left behind then).
fs::path writeTemporary(const fs::path& target, const std::string& data, std::string& error) {
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        std::string name = target.filename().string();
        name.append(1, '.').append(tempSuffix()).append(".tmp");
        temp = target.parent_path() / name;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot create a file beside " + target.filename().string() + ": " + errnoText(errno);
        return {};
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);  // keep the old file's mode
    const int err = writeSyncAndClose(fd, data);
    if (err) {
        ::unlink(temp.c_str());
        error = "cannot write " + target.filename().string() + ": " + errnoText(err);
        return {};
    }
    return temp;
}

// Writes `data` to `path`, which must not exist yet, and makes it durable. 0 or errno
// (EEXIST: the name is taken; nothing is touched then). A failed write leaves no file.
int writeNewFile(const fs::path& path, const std::string& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const int err = writeSyncAndClose(fd, data);
    if (err) ::unlink(path.c_str());
    return err;
}

// Removes the temporary files that interrupted writes left beside `targets`: exactly the names
// writeTemporary gives ("<file name>.<8 hex digits>.tmp") of plain files, never anything else.
void removeStaleTemporaries(std::initializer_list<const fs::path*> targets) {
    // Only the folder of the first target is searched, so the targets must lie in the same folder,
    // as a table and its memo file do.
    const fs::path& first = **targets.begin();
    const fs::path dir = first.has_parent_path() ? first.parent_path() : fs::path(".");
    std::vector<std::string> prefixes;
    for (const fs::path* t : targets) prefixes.push_back(t->filename().string() + ".");
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : prefixes) {
            // The length is compared first: the prefix with its dot, 8 hex digits and the 4
            // characters of ".tmp". That also keeps the later comparisons inside the name.
            if (name.size() != prefix.size() + 8 + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
                name.compare(name.size() - 4, 4, ".tmp") != 0 ||
                !std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end() - 4, isHex))
                continue;
            std::error_code sec;
            // symlink_status is used so that a link with such a name is left alone.
            if (fs::is_regular_file(it->symlink_status(sec))) stale.push_back(it->path());
        }
    }
    // Deleting waits until the search is over, so the folder does not change while it is being
    // read.
    for (const fs::path& p : stale) ::unlink(p.c_str());
}

// A rename is an entry in the folder, so the folder needs its own fsync to make it last through a
// power loss. Failure is ignored, because the files are already in place by then.
void syncFolder(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The header date: today, or the day of SOURCE_DATE_EPOCH (UTC) so that builds are reproducible.
std::tm headerDate() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (const char* env = std::getenv("SOURCE_DATE_EPOCH"); env && *env) {
        long long secs = 0;
        const auto r = std::from_chars(env, env + std::strlen(env), secs);
        // The whole variable must be a number that is not negative; anything else falls through to
        // today's local date.
        if (r.ec == std::errc() && *r.ptr == '\0' && secs >= 0) {
            t = std::time_t(secs);
            gmtime_r(&t, &tm);
            return tm;
        }
    }
    localtime_r(&t, &tm);
    return tm;
}

// Adds the 8-byte block header to the text and rounds up. With 64-byte blocks a memo of 56 bytes
// needs 1 block and one of 57 needs 2. The sum is made in 64 bits so that a long memo cannot
// overflow it.
std::uint32_t blocksFor(std::uint32_t length, std::uint32_t blockSize) {
    return std::uint32_t((std::uint64_t(length) + 8 + blockSize - 1) / blockSize);
}

// The header of a table of layout `s` holding `count` records, as this engine writes it: the
// 32 + 32 * fields + 1 bytes before the first record.
std::string headerFor(const Schema& s, std::uint32_t count) {
    const std::size_t nf = s.fields.size();
    std::string header(32 + 32 * nf + 1, '\0');
    char* h = header.data();
    const std::tm date = headerDate();
    h[0] = char(s.memoCount ? kVersionMemo : kVersionNoMemo);
    h[1] = char(std::clamp(date.tm_year, 0, 255));
    h[2] = char(date.tm_mon + 1);
    h[3] = char(date.tm_mday);
    putLe32(h + 4, count);
    putLe16(h + 8, std::uint16_t(header.size()));
    putLe16(h + 10, std::uint16_t(s.rawLength + 1));
    h[29] = char(kCodePage1252);
    for (std::size_t i = 0; i < nf; ++i) {
        char* d = h + 32 + 32 * i;
        const FieldDef& f = s.fields[i];
        std::memcpy(d, f.name.data(), f.name.size());
        d[11] = char(f.type);
        putLe32(d + 12, std::uint32_t(s.offset[i] + 1));
        d[16] = char(f.width);
        d[17] = char(f.decimals);
    }
    h[header.size() - 1] = 0x0D;
    return header;
}

// An open file descriptor, closed when this goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Exactly `size` bytes at `offset`; false on an error or a file that ends before.
bool readAt(int fd, char* out, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// A memo in its blocks at `p`: type (text), length, bytes; the rest of its last block stays as it is.
void putMemo(char* p, const std::string& v) {
    putBe32(p, 1);
    putBe32(p + 4, std::uint32_t(v.size()));
    std::memcpy(p + 8, v.data(), v.size());
}

// ---------------------------------------------------------------- reading a table (load())

// The header of a .dbf as it stands: the count, the lengths, and the layout its field
// descriptors give (memo fields in the width the file stores them).
struct StoredHeader {
    std::uint32_t count = 0;  // the records the header counts
    std::size_t headerLen = 0;
    std::size_t recLen = 0;
    Layout fields;
};

// The name of field descriptor `d`: false when it is not a valid field name.
bool readFieldName(const unsigned char* d, std::string& name) {
    std::size_t n = 0;
    while (n < 11 && d[n] != 0) ++n;
    name.assign(reinterpret_cast<const char*>(d), n);
    if (n > 10 || !validName(name)) return false;
    for (char& c : name) c = upperAscii(c);
    return true;
}

// The type, width and decimals of field descriptor `d` into `f`; why they cannot be, or "".
std::string readFieldType(const unsigned char* d, FieldDef& f) {
    f.width = d[16];
    f.decimals = d[17];
    bool good = true;
    switch (d[11]) {
        case 'C':
            f.type = FieldType::Character, good = f.width >= 1;
            break;
        case 'N':
            f.type = FieldType::Numeric;
            good = f.width >= 1 && f.width <= 20 && f.decimals < f.width;
            break;
        case 'D':
            f.type = FieldType::Date, good = f.width == 8;
            break;
        case 'L':
            f.type = FieldType::Logical, good = f.width == 1;
            break;
        case 'M':
            f.type = FieldType::Memo, good = f.width == kMemoWidth || f.width == kOldMemoWidth;
            break;
        default:
            return "field " + f.name + " has a type this program cannot read";
    }
    if (!good) return "field " + f.name + " has an impossible width " + std::to_string(f.width);
    if (f.type != FieldType::Numeric) f.decimals = 0;
    return {};
}

// The `nFields` field descriptors after the fixed header; why they cannot be read, or "".
std::string readFieldDescriptors(const unsigned char* b, std::size_t nFields, std::size_t headerLen, Layout& fields) {
    fields.reserve(nFields);
    for (std::size_t k = 0; k < nFields; ++k) {
        const unsigned char* d = b + 32 + 32 * k;
        if (d[0] == 0x0D)
            return "the header length " + std::to_string(headerLen) + " says " + std::to_string(nFields) +
                   " fields, but the descriptors end after " + std::to_string(k);
        FieldDef f;
        if (!readFieldName(d, f.name)) return "field " + std::to_string(k + 1) + " has no valid name";
        for (const FieldDef& other : fields)
            if (other.name == f.name) return "field name " + f.name + " appears twice";
        if (std::string why = readFieldType(d, f); !why.empty()) return why;
        fields.push_back(std::move(f));
    }
    return {};
}

// Reads the header of `dbf` into `out`; why it cannot be read (the table is then Damaged with
// nothing salvaged), or "".
std::string readHeader(std::string_view dbf, StoredHeader& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(dbf.data());
    const std::size_t size = dbf.size();
    if (size < 32) return "the header is cut short (" + std::to_string(size) + " bytes)";
    if (b[0] != kVersionMemo && b[0] != kVersionNoMemo) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", b[0]);
        return std::string("not a FoxPro table (first byte ") + hex + ")";
    }
    out.count = le32(b + 4);
    out.headerLen = le16(b + 8);
    out.recLen = le16(b + 10);
    const std::size_t headerLen = out.headerLen;
    if (headerLen < 32 + 32 + 1)
        return "the header length " + std::to_string(headerLen) + " leaves no room for a field";
    if (headerLen > size)
        return "the header is cut short (" + std::to_string(size) + " of " + std::to_string(headerLen) + " bytes)";
    std::size_t nFields = (headerLen - 33) / 32;
    if ((headerLen - 33) % 32 != 0 || b[32 + 32 * nFields] != 0x0D) {
        // Other writers (Python's dbf among them) leave a zero-filled area between the descriptors'
        // end mark and the records, as Visual FoxPro does; dbfread skips it too. Anything but zeros
        // there means the header length is wrong.
        std::size_t end = 32;
        while (end < headerLen && b[end] != 0x0D) end += 32;
        if (end == 32 || end >= headerLen ||
            !std::all_of(b + end + 1, b + headerLen, [](unsigned char c) { return c == 0; }))
            return "the header length " + std::to_string(headerLen) + " does not match its field descriptors";
        nFields = (end - 32) / 32;
    }
    if (nFields > std::size_t(kMaxFields)) return "more than 255 fields";
    return readFieldDescriptors(b, nFields, headerLen, out.fields);
}

// The layout as the table keeps it: memo fields in the standard width. The stored layout itself
// when it is in the standard form; a table in the old form is rewritten in the standard form at
// its next write.
std::shared_ptr<const Schema> standardForm(const std::shared_ptr<const Schema>& stored) {
    Layout standard = stored->fields;
    bool oldForm = false;
    for (FieldDef& f : standard)
        if (f.type == FieldType::Memo && f.width != kMemoWidth) f.width = kMemoWidth, oldForm = true;
    return oldForm ? makeSchema(std::move(standard)) : stored;
}

// The records the file holds whole: those the header counts, fewer when the file ends before
// them, or more when whole records follow them.
std::uint32_t wholeRecords(std::string_view dbf, const StoredHeader& h) {
    const auto* b = reinterpret_cast<const unsigned char*>(dbf.data());
    const std::size_t size = dbf.size();
    const std::uint64_t recordArea = std::uint64_t(h.count) * h.recLen;
    if (size - h.headerLen < recordArea) return std::uint32_t((size - h.headerLen) / h.recLen);
    // Other writers end the records with no end mark, a 0x00, two 0x1A or a few stray bytes,
    // and a writer that stopped before it updated the count leaves whole records behind it.
    // A record there counts when all its bytes are there and it starts with a deletion mark;
    // the first thing that does not ends the records, and what follows it is ignored.
    std::uint32_t whole = h.count;
    for (std::size_t at = h.headerLen + std::size_t(recordArea);
         size - at >= h.recLen && (b[at] == ' ' || b[at] == '*') && whole < 0xFFFFFFFFu; at += h.recLen)
        ++whole;
    return whole;
}

// A memo file as read from disk.
struct MemoFile {
    std::string bytes;
    std::uint32_t blockSize = 64;
    std::uint64_t firstBlock = 0;  // the first block after the memo header
    bool readable = false;         // its header is whole: memos can be looked up in it
    std::string fault;             // why it is not readable
};

MemoFile readMemoFile(const fs::path& path) {
    MemoFile m;
    if (const int err = readWholeFile(path, m.bytes); err != 0) {
        m.fault = err == ENOENT ? std::string("its memo file ") + path.filename().string() + " is missing"
                                : "its memo file cannot be read: " + errnoText(err);
        return m;
    }
    if (m.bytes.size() < kMemoHeaderSize) {
        m.fault = "its memo file has no whole header";
        return m;
    }
    m.blockSize = be16(reinterpret_cast<const unsigned char*>(m.bytes.data()) + 6);
    if (m.blockSize == 0) {
        m.fault = "its memo file gives a block size of 0";
        return m;
    }
    m.firstBlock = (kMemoHeaderSize + m.blockSize - 1) / m.blockSize;
    m.readable = true;
    return m;
}

// The block number a memo field of `width` holds (0: no memo), or nothing when it holds none.
std::optional<std::uint64_t> memoBlockNumber(const char* v, int width) {
    if (width == kOldMemoWidth) return le32(reinterpret_cast<const unsigned char*>(v));
    std::uint64_t block = 0;
    for (char c : trimPadding(std::string_view(v, kMemoWidth))) {
        if (c < '0' || c > '9') return std::nullopt;
        block = block * 10 + std::uint64_t(c - '0');  // 10 digits fit in 64 bits
    }
    return block;
}

// The memo at `block` (not 0) of a readable memo file into `value`; why it cannot be read, or nullptr.
const char* findMemo(const MemoFile& memo, std::uint64_t block, std::string_view& value) {
    if (block > 0xFFFFFFFFull || block < memo.firstBlock) return "the memo block number points into the memo header";
    const std::uint64_t at = block * memo.blockSize;
    if (at + 8 > memo.bytes.size()) return "the memo points past the end of the memo file";
    const auto* mb = reinterpret_cast<const unsigned char*>(memo.bytes.data());
    const std::uint32_t type = be32(mb + at), length = be32(mb + at + 4);
    if (type > 2) return "the memo block is not a memo";
    if (at + 8 + length > memo.bytes.size()) return "the memo runs past the end of the memo file";
    value = std::string_view(memo.bytes.data() + at + 8, length);
    return nullptr;
}

// Why a stored C, N, D or L value cannot be read, or nullptr.
const char* fieldFault(const FieldDef& f, const char* v) {
    switch (f.type) {
        case FieldType::Numeric:
            return parseNumber(std::string_view(v, std::size_t(f.width))) ? nullptr : "not a number";
        case FieldType::Date:
            return parseDate(std::string_view(v, 8)) ? nullptr : "not a date";
        case FieldType::Logical:
            return isLogicalByte(v[0]) ? nullptr : "not a logical value";
        default:
            return nullptr;
    }
}

// ---------------------------------------------------------------- writing a table (save())

using BlockRanges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;  // [from, to) in blocks

// `used` in block order, ranges that overlap or touch merged into one.
BlockRanges merged(BlockRanges used) {
    std::sort(used.begin(), used.end());
    BlockRanges kept;
    for (const auto& u : used) {
        if (!kept.empty() && u.first <= kept.back().second)
            kept.back().second = std::max(kept.back().second, u.second);
        else
            kept.push_back(u);
    }
    return kept;
}

// The free ranges between the `kept` ones (merged) from block `first` on; `end` is set to the
// first block after them all.
BlockRanges gapsBetween(const BlockRanges& kept, std::uint64_t first, std::uint64_t& end) {
    BlockRanges gaps;
    end = first;
    for (const auto& k : kept) {
        if (k.first > end) gaps.emplace_back(end, k.first);
        end = std::max(end, k.second);
    }
    return gaps;
}

// Where `need` blocks go: at the start of the first gap that holds them, else at `end`, which
// then moves on.
std::uint64_t takeBlocks(BlockRanges& gaps, std::uint64_t& end, std::uint64_t need) {
    const auto gap = std::find_if(gaps.begin(), gaps.end(), [&](const auto& g) { return g.second - g.first >= need; });
    if (gap == gaps.end()) {
        const std::uint64_t at = end;
        end += need;
        return at;
    }
    const std::uint64_t at = gap->first;
    gap->first += need;
    if (gap->first == gap->second) gaps.erase(gap);
    return at;
}

}  // namespace

// ================================================================ Record

Record::Record(std::shared_ptr<const Layout> layout) {
    Layout fields;
    if (layout) {
        Layout normalized;
        normalizeLayout(*layout, normalized);  // a faulty layout still gives usable fields
        fields = std::move(normalized);
    }
    m_schema = makeSchema(std::move(fields));
    // A new record is all blanks, which read as empty text, 0, the empty date and false.
    m_raw.assign(std::size_t(m_schema->rawLength), ' ');
    m_memos.resize(std::size_t(m_schema->memoCount));
}

// -1 covers both an unknown field and a record without a schema, so callers that test the index
// first never touch a null schema.
int Record::index(std::string_view field) const {
    if (!m_schema) return -1;
    const Layout& fields = m_schema->fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (equalsIgnoringCase(fields[i].name, field)) return int(i);
    return -1;
}

// A C field comes back in its full width, trailing blanks included; a memo comes back exactly as
// stored. Fields of other types give an empty string.
std::string Record::text(std::string_view field) const {
    const int i = index(field);
    if (i < 0) return {};
    const FieldDef& f = m_schema->fields[std::size_t(i)];
    if (f.type == FieldType::Character)
        return m_raw.substr(std::size_t(m_schema->offset[std::size_t(i)]), std::size_t(f.width));
    if (f.type == FieldType::Memo) return m_memos[std::size_t(m_schema->memoSlot[std::size_t(i)])];
    return {};
}

double Record::number(std::string_view field) const {
    const int i = index(field);
    if (i < 0 || m_schema->fields[std::size_t(i)].type != FieldType::Numeric) return 0;
    const std::string_view s(m_raw.data() + m_schema->offset[std::size_t(i)],
                             std::size_t(m_schema->fields[std::size_t(i)].width));
    // A value that is not a number reads as 0, but its stored bytes stay as they are.
    return parseNumber(s).value_or(0.0);
}

Date Record::date(std::string_view field) const {
    const int i = index(field);
    if (i < 0 || m_schema->fields[std::size_t(i)].type != FieldType::Date) return {};
    // An unreadable date is not told apart from an empty one here; load() is where it is noticed.
    return parseDate(std::string_view(m_raw.data() + m_schema->offset[std::size_t(i)], 8)).value_or(Date{});
}

bool Record::logical(std::string_view field) const {
    const int i = index(field);
    if (i < 0 || m_schema->fields[std::size_t(i)].type != FieldType::Logical) return false;
    return isTrueByte(m_raw[std::size_t(m_schema->offset[std::size_t(i)])]);
}

// A text longer than a C field is cut to its width without an error, and a shorter one is filled
// with blanks. Memos take any length here; save() checks the limit of the file.
bool Record::setText(std::string_view field, std::string_view value) {
    const int i = index(field);
    if (i < 0) return false;
    const FieldDef& f = m_schema->fields[std::size_t(i)];
    if (f.type == FieldType::Memo) {
        m_memos[std::size_t(m_schema->memoSlot[std::size_t(i)])].assign(value);
        return true;
    }
    if (f.type != FieldType::Character) return false;
    char* p = m_raw.data() + m_schema->offset[std::size_t(i)];
    const std::size_t n = std::min(value.size(), std::size_t(f.width));
    std::memcpy(p, value.data(), n);
    std::memset(p + n, ' ', std::size_t(f.width) - n);
    return true;
}

bool Record::setNumber(std::string_view field, double value) {
    const int i = index(field);
    if (i < 0) return false;
    const FieldDef& f = m_schema->fields[std::size_t(i)];
    if (f.type != FieldType::Numeric) return false;
    char buf[32];
    // The text is made aside and copied only on success, so a number too long for the field leaves
    // the old value in place.
    if (!formatNumber(value, f.width, f.decimals, buf)) return false;
    std::memcpy(m_raw.data() + m_schema->offset[std::size_t(i)], buf, std::size_t(f.width));
    return true;
}

bool Record::setDate(std::string_view field, Date value) {
    const int i = index(field);
    if (i < 0 || m_schema->fields[std::size_t(i)].type != FieldType::Date) return false;
    char* p = m_raw.data() + m_schema->offset[std::size_t(i)];
    if (value.isEmpty()) {
        std::memset(p, ' ', 8);
        return true;
    }
    // Checked before anything is written, so an impossible date leaves the field unchanged.
    if (!isCalendarDate(value.year, value.month, value.day)) return false;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", value.year, value.month, value.day);
    std::memcpy(p, buf, 8);
    return true;
}

bool Record::setLogical(std::string_view field, bool value) {
    const int i = index(field);
    if (i < 0 || m_schema->fields[std::size_t(i)].type != FieldType::Logical) return false;
    m_raw[std::size_t(m_schema->offset[std::size_t(i)])] = value ? 'T' : 'F';
    return true;
}

// ================================================================ Table

Table::Table() { setSchema(emptySchema()); }

const Layout& Table::layout() const { return m_schema->fields; }

// The blank record is rebuilt along with the schema, because record() returns it for numbers out
// of range and its fields must match the table's.
void Table::setSchema(std::shared_ptr<const detail::Schema> schema) {
    m_schema = std::move(schema);
    m_blank = Record();
    m_blank.m_schema = m_schema;
    m_blank.m_raw.assign(std::size_t(m_schema->rawLength), ' ');
    m_blank.m_memos.resize(std::size_t(m_schema->memoCount));
}

Table Table::open(const std::filesystem::path& path) {
    Table t;
    fs::path p = path;
    if (!p.has_extension()) p += ".dbf";
    t.m_path = resolveIgnoringCase(p);
    // Opening does not fail as such: the caller gets a table in any case and has to look at its
    // status.
    t.load();
    return t;
}

Table Table::open(const std::filesystem::path& folder, std::string_view name) {
    // The extension is always added, so a name that contains a dot is not mistaken for one that
    // has an extension.
    return open(folder / (std::string(name) + ".dbf"));
}

// Refuses an unusable layout or an existing file before anything is written. The outcome,
// including a failed save(), is found in the status of the returned table.
Table Table::create(const std::filesystem::path& path, const Layout& layout, bool replaceExisting) {
    Table t;
    fs::path p = path;
    if (!p.has_extension()) p += ".dbf";
    t.m_path = resolveIgnoringCase(p);
    t.m_memoPath = memoPathFor(t.m_path);
    Layout normalized;
    if (std::string problem = normalizeLayout(layout, normalized); !problem.empty()) {
        t.fail(t.m_path.filename().string() + ": " + problem);
        return t;
    }
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(t.m_path, ec));
    if (existed && !replaceExisting) {
        t.fail(t.m_path.filename().string() + " already exists");
        return t;
    }
    t.setSchema(makeSchema(std::move(normalized)));
    // save() refuses to write over a file it does not know of; setting this lets it replace the
    // existing table.
    t.m_exists = existed;
    // Over an existing table the new (empty) .dbf goes in first: it points at no memo, so it is
    // valid beside the old memo file should the second rename never happen.
    if (t.save(existed) && existed && t.m_schema->memoCount == 0) {
        const fs::path stale = memoPathFor(t.m_path);
        if (fs::exists(fs::symlink_status(stale, ec))) fs::remove(stale, ec);  // the replaced table's memos
    }
    return t;
}

// Reads the records of a table whose layout is known. What is wrong in them spoils only what it
// touches: it is noted, the field reads as blank, and the rest is salvaged.
struct Table::RecordReader {
    RecordReader(const Schema& storedLayout, const std::shared_ptr<const Schema>& keptLayout, const MemoFile& memoFile,
                 std::uint32_t headerCount)
        : stored(storedLayout), schema(keptLayout), memo(memoFile), counted(headerCount) {}

    const Schema& stored;                         // the layout as the file stores it
    const std::shared_ptr<const Schema>& schema;  // the layout as the table keeps it
    const MemoFile& memo;
    std::uint32_t counted;  // the records the header counts
    std::string fault;      // the first thing found wrong
    std::vector<FieldRef> unreadable;
    int lost = 0;  // memos that could not be read

    void note(std::string why) {
        if (fault.empty()) fault = std::move(why);
    }
    // Record `index` (from 0) at `rec` into `out`, and where its memos lie into `refs` (one per memo field).
    void read(const char* rec, std::uint32_t index, Record& out, MemoRef* refs);
};

void Table::RecordReader::read(const char* rec, std::uint32_t index, Record& out, MemoRef* refs) {
    const Schema& s = stored;
    if (rec[0] != ' ' && rec[0] != '*') note("record " + std::to_string(index + 1) + " has no valid deletion mark");
    // A record after the counted ones must read whole; one that does not makes the table
    // Damaged, so that nothing is written over it before the user has kept a copy.
    const std::string uncounted = index < counted ? "" : " (not counted in the header)";
    out.m_schema = schema;
    out.m_deleted = rec[0] == '*';
    if (schema.get() != &stored) {  // the old memo form: the fields move to the standard offsets
        out.m_raw.assign(std::size_t(schema->rawLength), ' ');
        for (std::size_t i = 0; i < s.fields.size(); ++i)
            if (s.fields[i].type != FieldType::Memo)
                std::memcpy(out.m_raw.data() + schema->offset[i], rec + 1 + s.offset[i],
                            std::size_t(s.fields[i].width));
    } else {
        out.m_raw.assign(rec + 1, std::size_t(s.rawLength));
    }
    out.m_memos.resize(std::size_t(s.memoCount));
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        const FieldDef& f = s.fields[i];
        const char* v = rec + 1 + s.offset[i];
        // A field that cannot be read reads as blank (its value as stored stays in the record).
        const auto bad = [&](const char* what) {
            note("record " + std::to_string(index + 1) + uncounted + ", field " + f.name + ": " + what);
            unreadable.push_back({index, std::uint32_t(i)});
        };
        if (f.type != FieldType::Memo) {
            if (const char* what = fieldFault(f, v)) bad(what);
            continue;
        }
        const std::optional<std::uint64_t> block = memoBlockNumber(v, f.width);
        if (!block) {
            bad("not a memo block number");
            ++lost;
            continue;
        }
        if (*block == 0) continue;
        if (!memo.readable) {  // the memo file's own fault is noted once
            ++lost;
            unreadable.push_back({index, std::uint32_t(i)});
            continue;
        }
        std::string_view value;
        if (const char* what = findMemo(memo, *block, value)) {
            bad(what);
            ++lost;
            continue;
        }
        out.m_memos[std::size_t(s.memoSlot[i])].assign(value);
        refs[s.memoSlot[i]] = {std::uint32_t(*block), std::uint32_t(value.size())};
    }
}

void Table::load() {
    m_memoPath = memoPathFor(m_path);
    m_lostMemos = 0;
    m_unreadRecords = 0;
    m_unreadable.clear();
    m_blockSize = 64;
    m_records.clear();
    m_diskRefs.clear();
    m_memoImage.clear();
    m_memoImageOnDisk = false;
    setSchema(emptySchema());
    const std::string fileName = m_path.filename().string();

    std::string dbf;
    if (const int err = readWholeFile(m_path, dbf); err != 0) {
        m_exists = err != ENOENT;
        m_status = m_exists ? TableStatus::Damaged : TableStatus::Missing;
        m_error = m_exists ? fileName + ": cannot be read: " + errnoText(err) : std::string();
        return;
    }
    m_exists = true;
    // Until the layout is known nothing is salvaged: the table stays empty and Damaged.
    const auto damaged = [&](const std::string& why) {
        m_status = TableStatus::Damaged;
        m_error = fileName + ": " + why;
    };
    StoredHeader h;
    if (std::string why = readHeader(dbf, h); !why.empty()) return damaged(why);
    const std::shared_ptr<const Schema> stored = makeSchema(std::move(h.fields));
    std::shared_ptr<const Schema> schema = standardForm(stored);
    if (std::size_t(stored->rawLength) + 1 != h.recLen)
        return damaged("the fields add up to " + std::to_string(stored->rawLength + 1) +
                       " bytes a record, the header says " + std::to_string(h.recLen));

    // From here on the layout is known. What is wrong further on spoils only what it touches; the
    // rest is salvaged, and the table stays Damaged, so nothing is ever written over it.
    const std::uint32_t whole = wholeRecords(dbf, h);
    MemoFile memo = stored->memoCount > 0 ? readMemoFile(m_memoPath) : MemoFile{};
    RecordReader reader(*stored, schema, memo, h.count);
    if (whole < h.count) {
        m_unreadRecords = h.count - whole;
        reader.note("the header says " + std::to_string(h.count) + " records, the file holds only " +
                    std::to_string(whole));
    }
    if (!memo.fault.empty()) reader.note(memo.fault);

    const std::size_t memoCount = std::size_t(stored->memoCount);
    std::vector<Record> records(whole);
    std::vector<MemoRef> refs(std::size_t(whole) * memoCount);
    for (std::uint32_t r = 0; r < whole; ++r)
        reader.read(dbf.data() + h.headerLen + std::size_t(r) * h.recLen, r, records[r],
                    refs.data() + std::size_t(r) * memoCount);

    setSchema(std::move(schema));
    m_records = std::move(records);
    m_lostMemos = reader.lost;
    // A Damaged table keeps where its readable memos lie too: should it be rewritten from what
    // was salvaged, those blocks stay in place, so its old .dbf stays as readable as it was.
    m_diskRefs = std::move(refs);
    if (memo.readable) {
        m_memoImage = std::move(memo.bytes);
        m_blockSize = memo.blockSize;
        m_memoImageOnDisk = true;
    }
    if (!reader.fault.empty()) {
        m_unreadable = std::move(reader.unreadable);
        m_status = TableStatus::Damaged;
        m_error = fileName + ": " + reader.fault;
        if (reader.lost > 0)
            m_error += reader.lost == 1 ? " (1 memo could not be read)"
                                        : " (" + std::to_string(reader.lost) + " memos could not be read)";
        return;
    }
    m_status = TableStatus::Ok;
    m_error.clear();
}

const Record& Table::record(int recno) const {
    // Record numbers start at 1. Any other number gives the blank record, so callers always get a
    // valid reference.
    if (recno < 1 || recno > count()) return m_blank;
    return m_records[std::size_t(recno - 1)];
}

std::vector<int> Table::damagedRecords() const {
    std::vector<int> recnos;
    for (const FieldRef& f : m_unreadable) recnos.push_back(int(f.record) + 1);
    std::sort(recnos.begin(), recnos.end());
    recnos.erase(std::unique(recnos.begin(), recnos.end()), recnos.end());
    return recnos;
}

fs::path Table::keepCopy(std::string_view label, std::string& error) const {
    const std::string fileName = m_path.filename().string();
    std::string dbf, memo;
    if (const int err = readWholeFile(m_path, dbf); err != 0) {
        error = "cannot read " + fileName + ": " + errnoText(err);
        return {};
    }
    bool hasMemo = false;
    if (const int err = readWholeFile(m_memoPath, memo); err == 0) {
        hasMemo = true;
    } else if (err != ENOENT) {
        error = "cannot read " + m_memoPath.filename().string() + ": " + errnoText(err);
        return {};
    }
    const fs::path dir = m_path.has_parent_path() ? m_path.parent_path() : fs::path(".");
    const std::string stem = m_path.stem().string() + "_" + std::string(label);
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? stem : stem + "_" + std::to_string(n);
        const fs::path dbfCopy = dir / (name + m_path.extension().string());
        const fs::path memoCopy = dir / (name + m_memoPath.extension().string());
        // Both names must be free: a copy's .dbf beside another table's .fpt would read that one's memos.
        std::error_code ec;
        if (hasMemo && fs::exists(fs::symlink_status(memoCopy, ec))) continue;
        const int taken = writeNewFile(dbfCopy, dbf);
        if (taken == EEXIST) continue;
        if (taken != 0) {
            error = "cannot write " + dbfCopy.filename().string() + ": " + errnoText(taken);
            return {};
        }
        if (hasMemo) {
            if (const int err = writeNewFile(memoCopy, memo); err != 0) {
                ::unlink(dbfCopy.c_str());
                if (err == EEXIST) continue;
                error = "cannot write " + memoCopy.filename().string() + ": " + errnoText(err);
                return {};
            }
        }
        syncFolder(dbfCopy);
        return dbfCopy;
    }
    error = "every name for a copy of " + fileName + " is taken";
    return {};
}

bool Table::rewriteSalvaged(const Layout& layout) {
    if (m_status != TableStatus::Damaged) return false;
    const std::shared_ptr<const Schema> oldSchema = m_schema;
    const std::vector<Record> oldRecords = m_records;
    const std::string damage = m_error;
    if (m_schema->fields.empty()) {
        Layout normalized;
        if (std::string problem = normalizeLayout(layout, normalized); !problem.empty()) {
            m_error = m_path.filename().string() + ": " + problem;
            return false;
        }
        m_records.clear();
        m_diskRefs.clear();
        setSchema(makeSchema(std::move(normalized)));
    }
    // What could not be read goes out blank, or the rewritten table would read Damaged again.
    const Schema& s = *m_schema;
    for (const FieldRef& f : m_unreadable) {
        if (f.record >= m_records.size() || f.field >= s.fields.size()) continue;
        Record& r = m_records[f.record];
        if (s.memoSlot[f.field] >= 0)
            r.m_memos[std::size_t(s.memoSlot[f.field])].clear();
        else
            std::memset(r.m_raw.data() + s.offset[f.field], ' ', std::size_t(s.fields[f.field].width));
    }
    if (!save()) {
        setSchema(oldSchema);
        m_records = oldRecords;
        m_status = TableStatus::Damaged;
        if (m_error.empty()) m_error = damage;
        return false;
    }
    m_unreadable.clear();
    m_lostMemos = 0;
    m_unreadRecords = 0;
    return true;
}

// Returns false so that a caller can report and leave in one statement.
bool Table::fail(std::string message) {
    m_status = TableStatus::WriteFailed;
    m_error = std::move(message);
    return false;
}

// A table whose last write failed is not refused, so the write can be tried again.
bool Table::writable() {
    if (m_status == TableStatus::Damaged) return false;  // error() keeps saying what is wrong
    if (m_path.empty()) {
        m_error = "the table has no file name";
        return false;
    }
    if (m_schema->fields.empty()) {
        m_error = m_path.filename().string() + ": the table has no layout yet";
        return false;
    }
    return true;
}

// Records taken from this table share its schema and pass at once. Others are compared field by
// field, and their raw bytes must have the table's record length, because save() copies that many.
bool Table::compatible(const Record& record) const {
    if (record.m_schema == m_schema) return true;
    return record.m_schema && sameLayout(record.m_schema->fields, m_schema->fields) &&
           record.m_raw.size() == std::size_t(m_schema->rawLength);
}

bool Table::append(const Record& record) { return appendMany({record}); }

bool Table::appendMany(const std::vector<Record>& records) {
    if (!writable()) return false;
    // The records are checked before the first is added, so one bad record leaves the table as it
    // was.
    for (const Record& r : records)
        if (!compatible(r)) return fail(m_path.filename().string() + ": a record has another layout than the table");
    const std::size_t before = m_records.size();
    m_records.reserve(before + records.size());
    for (const Record& r : records) {
        m_records.push_back(r);
        // The added record takes the table's schema, so copies of it pass the quick check next
        // time.
        m_records.back().m_schema = m_schema;
    }
    if (!save()) {
        // Takes the new records off again, so memory does not show what was not written.
        m_records.resize(before);
        return false;
    }
    return true;
}

bool Table::replace(int recno, const Record& record) {
    if (!writable()) return false;
    if (recno < 1 || recno > count()) return fail(m_path.filename().string() + ": no record " + std::to_string(recno));
    if (!compatible(record)) return fail(m_path.filename().string() + ": the record has another layout than the table");
    // The old record is moved aside rather than copied; it goes back if the save fails.
    Record old = std::move(m_records[std::size_t(recno - 1)]);
    m_records[std::size_t(recno - 1)] = record;
    m_records[std::size_t(recno - 1)].m_schema = m_schema;
    if (!save()) {
        m_records[std::size_t(recno - 1)] = std::move(old);
        return false;
    }
    return true;
}

// Applies the changes with a single write, so either all of them are stored or none. The numbers
// and layouts are checked before the first record is touched. If a record number comes twice, the
// later change wins.
bool Table::replaceMany(const std::vector<std::pair<int, Record>>& changes) {
    if (!writable()) return false;
    for (const auto& [recno, record] : changes) {
        if (recno < 1 || recno > count())
            return fail(m_path.filename().string() + ": no record " + std::to_string(recno));
        if (!compatible(record))
            return fail(m_path.filename().string() + ": the record has another layout than the table");
    }
    // Nothing to change is a success and writes no file.
    if (changes.empty()) return true;
    // The whole list is copied, since the changes may touch any number of records.
    const std::vector<Record> before = m_records;
    for (const auto& [recno, record] : changes) {
        m_records[std::size_t(recno - 1)] = record;
        m_records[std::size_t(recno - 1)].m_schema = m_schema;
    }
    if (!save()) {
        m_records = before;
        return false;
    }
    return true;
}

bool Table::replaceText(int recno, std::string_view field, std::string_view value) {
    if (!writable()) return false;
    // Works on a copy, so the table keeps its record until replace() takes over. For a number out
    // of range this is a copy of the blank record, and the next line gives up before using it.
    Record r = record(recno);
    if (recno < 1 || recno > count() || !r.setText(field, value)) return false;
    return replace(recno, r);
}

bool Table::replaceNumber(int recno, std::string_view field, double value) {
    if (!writable()) return false;
    Record r = record(recno);
    // Also false when the number does not fit the field; nothing is written then.
    if (recno < 1 || recno > count() || !r.setNumber(field, value)) return false;
    return replace(recno, r);
}

bool Table::empty() {
    if (!writable()) return false;
    std::vector<Record> old;
    // Swapping leaves an empty list to save and keeps the old records ready to be swapped back
    // without copying.
    old.swap(m_records);
    if (!save()) {
        m_records.swap(old);
        return false;
    }
    return true;
}

// The search includes `from` itself, and a value below 1 starts at the first record. Records
// marked as deleted are passed to the test too.
std::optional<int> Table::locate(const std::function<bool(const Record&)>& pred, int from) const {
    for (int i = std::max(from, 1); i <= count(); ++i)
        if (pred(m_records[std::size_t(i - 1)])) return i;
    return std::nullopt;
}

// Goes through the records in file order, deleted ones included. The function gets references into
// the table, so it must not add or remove records.
void Table::scan(const std::function<void(int, const Record&)>& fn) const {
    for (int i = 1; i <= count(); ++i) fn(i, m_records[std::size_t(i - 1)]);
}

void Table::setLayout(const Layout& layout) {
    // A layout can be given only to a table that has no file yet; one read from disk keeps its
    // own.
    if (m_exists || m_status == TableStatus::Damaged) return;
    Layout normalized;
    if (std::string problem = normalizeLayout(layout, normalized); !problem.empty()) {
        setSchema(emptySchema());
        m_error = m_path.filename().string() + ": " + problem;
        return;
    }
    m_records.clear();
    setSchema(makeSchema(std::move(normalized)));
}

bool Table::appendInPlace(const std::filesystem::path& path, const Record& record) {
    if (!record.m_schema || record.m_schema->fields.empty()) return false;
    const Schema& s = *record.m_schema;
    if (record.m_raw.size() != std::size_t(s.rawLength) || record.m_memos.size() != std::size_t(s.memoCount))
        return false;
    fs::path dbfPath = path;
    if (!dbfPath.has_extension()) dbfPath += ".dbf";
    dbfPath = resolveIgnoringCase(dbfPath);

    const Descriptor dbf(::open(dbfPath.c_str(), O_RDWR | O_CLOEXEC));
    struct stat st {};
    if (dbf.get() < 0 || ::fstat(dbf.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Every header byte but the date and the count as this engine writes it for this layout.
    const std::string expected = headerFor(s, 0);
    const std::size_t headerLen = expected.size(), recLen = std::size_t(s.rawLength) + 1;
    std::string header(headerLen, '\0');
    if (!readAt(dbf.get(), header.data(), headerLen, 0)) return false;
    if (header[0] != expected[0] || header.compare(8, std::string::npos, expected, 8, std::string::npos) != 0)
        return false;
    const std::uint32_t count = le32(reinterpret_cast<const unsigned char*>(header.data()) + 4);
    const std::uint64_t end = headerLen + std::uint64_t(count) * recLen;  // where the end mark stands
    char mark = 0;
    if (std::uint64_t(st.st_size) != end + 1 || !readAt(dbf.get(), &mark, 1, end) || mark != 0x1A) return false;
    if (std::uint64_t(count) + 1 > 0xFFFFFFFFull / recLen) return false;

    // The memos, in new blocks after the memo file's last one.
    std::vector<MemoRef> refs(std::size_t(s.memoCount));
    std::string blocks;
    std::uint64_t memoSize = 0, memoEnd = 0;  // in bytes, in blocks
    char memoHead[8] = {};
    std::optional<Descriptor> memo;
    if (std::any_of(record.m_memos.begin(), record.m_memos.end(), [](const std::string& m) { return !m.empty(); })) {
        memo.emplace(::open(memoPathFor(dbfPath).c_str(), O_RDWR | O_CLOEXEC));
        struct stat mst {};
        if (memo->get() < 0 || ::fstat(memo->get(), &mst) != 0 || !S_ISREG(mst.st_mode) ||
            std::uint64_t(mst.st_size) < kMemoHeaderSize || !readAt(memo->get(), memoHead, sizeof memoHead, 0))
            return false;
        memoSize = std::uint64_t(mst.st_size);
        const auto* mh = reinterpret_cast<const unsigned char*>(memoHead);
        const std::uint32_t next = be32(mh), bs = be16(mh + 6);
        if (bs == 0 || next < (kMemoHeaderSize + bs - 1) / bs || std::uint64_t(next) * bs != memoSize) return false;
        std::uint64_t at = next;
        for (std::size_t j = 0; j < refs.size(); ++j) {
            const std::string& v = record.m_memos[j];
            if (v.empty()) continue;
            if (v.size() > 0xFFFFFFF0u) return false;
            refs[j] = {std::uint32_t(at), std::uint32_t(v.size())};
            at += blocksFor(std::uint32_t(v.size()), bs);
            if (at > 0xFFFFFFFFull) return false;
        }
        memoEnd = at;
        blocks.assign(std::size_t((at - next) * bs), '\0');
        for (std::size_t j = 0; j < refs.size(); ++j)
            if (refs[j].block) putMemo(blocks.data() + std::size_t(refs[j].block - next) * bs, record.m_memos[j]);
    }
    std::string rec(recLen + 1, '\0');
    putRecord(rec.data(), record, refs.data());
    rec[recLen] = 0x1A;
    std::string counted = expected.substr(1, 7);  // today's date, then the new count
    putLe32(counted.data() + 3, count + 1);

    // Puts back what stood before; the callers' rewrite then starts from the files as they were.
    const auto undo = [&](bool dbfTouched) {
        if (dbfTouched) {
            (void)::ftruncate(dbf.get(), off_t(end + 1));
            (void)writeAt(dbf.get(), &mark, 1, end);
            (void)writeAt(dbf.get(), header.data() + 1, 7, 1);
        }
        if (memo) {
            (void)::ftruncate(memo->get(), off_t(memoSize));
            (void)writeAt(memo->get(), memoHead, 4, 0);
        }
        return false;
    };
    if (memo) {
        char next[4];
        putBe32(next, std::uint32_t(memoEnd));
        if (!writeAt(memo->get(), blocks.data(), blocks.size(), memoSize) || !writeAt(memo->get(), next, 4, 0))
            return undo(false);
    }
    if (!writeAt(dbf.get(), rec.data(), rec.size(), end) || !writeAt(dbf.get(), counted.data(), counted.size(), 1))
        return undo(true);
    return true;
}

// The record's bytes as they stand in the .dbf: the deletion mark, then the fields, each memo
// field holding the block number in `refs` (one per memo field) or blanks.
void Table::putRecord(char* rec, const Record& record, const MemoRef* refs) {
    const Schema& s = *record.m_schema;
    rec[0] = record.m_deleted ? '*' : ' ';
    std::memcpy(rec + 1, record.m_raw.data(), std::size_t(s.rawLength));
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        if (s.memoSlot[i] < 0) continue;
        char* v = rec + 1 + s.offset[i];
        const std::uint32_t block = refs[std::size_t(s.memoSlot[i])].block;
        std::memset(v, ' ', kMemoWidth);
        if (block) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, block).ptr;
            std::memcpy(v + kMemoWidth - (end - digits), digits, std::size_t(end - digits));
        }
    }
}

// Lays out the memo file the records need: into `refs` (one per record and memo field) where
// each memo lies, into `memo` the file's bytes. A memo that stands unchanged where the on-disk
// .dbf points keeps its blocks; every other block that .dbf points at is kept too, and the new
// memos go into the blocks between them or at the end.
bool Table::layOutMemos(std::vector<MemoRef>& refs, std::string& memo) {
    const std::string fileName = m_path.filename().string();
    const std::size_t memoCount = std::size_t(m_schema->memoCount);
    const std::uint32_t bs = m_blockSize;
    BlockRanges used;
    for (const MemoRef& r : m_diskRefs)
        if (r.block) used.emplace_back(r.block, std::uint64_t(r.block) + blocksFor(r.length, bs));
    std::vector<std::size_t> pending;  // the slots whose memo needs new blocks
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        for (std::size_t j = 0; j < memoCount; ++j) {
            const std::size_t slot = i * memoCount + j;
            const std::string& v = m_records[i].m_memos[j];
            if (v.empty()) continue;
            if (slot < m_diskRefs.size()) {
                const MemoRef& old = m_diskRefs[slot];
                if (old.block && old.length == v.size() &&
                    std::size_t(old.block) * bs + 8 + v.size() <= m_memoImage.size() &&
                    std::memcmp(m_memoImage.data() + std::size_t(old.block) * bs + 8, v.data(), v.size()) == 0) {
                    refs[slot] = old;
                    continue;
                }
            }
            if (v.size() > 0xFFFFFFF0u) return fail(fileName + ": a memo is too long for the memo file");
            pending.push_back(slot);
        }
    }
    const BlockRanges kept = merged(std::move(used));
    std::uint64_t end = 0;
    BlockRanges gaps = gapsBetween(kept, (kMemoHeaderSize + bs - 1) / bs, end);
    for (std::size_t slot : pending) {
        const std::uint32_t len = std::uint32_t(m_records[slot / memoCount].m_memos[slot % memoCount].size());
        const std::uint64_t at = takeBlocks(gaps, end, blocksFor(len, bs));
        if (end > 0xFFFFFFFFull) return fail(fileName + ": the memo file would grow past its limit");
        refs[slot] = {std::uint32_t(at), len};
    }

    memo.assign(std::size_t(end) * bs, '\0');
    putBe32(memo.data(), std::uint32_t(end));
    putBe16(memo.data() + 6, std::uint16_t(bs));
    for (const auto& k : kept) {
        const std::size_t from = std::size_t(k.first) * bs;
        const std::size_t to = std::min(std::size_t(k.second) * bs, m_memoImage.size());
        if (to > from) std::memcpy(memo.data() + from, m_memoImage.data() + from, to - from);
    }
    for (std::size_t slot : pending)
        putMemo(memo.data() + std::size_t(refs[slot].block) * bs,
                m_records[slot / memoCount].m_memos[slot % memoCount]);
    return true;
}

// The .dbf's bytes: the header, the records with their memos at `refs`, the end mark.
std::string Table::dbfImage(const std::vector<MemoRef>& refs) const {
    const Schema& s = *m_schema;
    const std::size_t memoCount = std::size_t(s.memoCount);
    const std::size_t headerLen = 32 + 32 * s.fields.size() + 1;
    const std::size_t recLen = std::size_t(s.rawLength) + 1;
    std::string dbf = headerFor(s, std::uint32_t(m_records.size()));
    dbf.resize(headerLen + m_records.size() * recLen + 1, '\0');
    char* rec = dbf.data() + headerLen;
    for (std::size_t r = 0; r < m_records.size(); ++r, rec += recLen)
        putRecord(rec, m_records[r], memoCount ? &refs[r * memoCount] : nullptr);
    dbf.back() = 0x1A;
    return dbf;
}

// Writes `memo` (when not null) and `dbf` to temporary files and renames them over the table's,
// the memo file first unless `dbfFirst`. On a failure nothing of the new files is left.
bool Table::replaceFiles(const std::string* memo, const std::string& dbf, bool dbfFirst) {
    removeStaleTemporaries({&m_path, &m_memoPath});
    std::string error;
    fs::path memoTemp;
    if (memo) {
        memoTemp = writeTemporary(m_memoPath, *memo, error);
        if (memoTemp.empty()) return fail(error);
    }
    const fs::path dbfTemp = writeTemporary(m_path, dbf, error);
    if (dbfTemp.empty()) {
        if (!memoTemp.empty()) ::unlink(memoTemp.c_str());
        return fail(error);
    }
    struct Step {
        const fs::path* temp;
        const fs::path* target;
    };
    Step steps[2] = {{&memoTemp, &m_memoPath}, {&dbfTemp, &m_path}};
    if (dbfFirst) std::swap(steps[0], steps[1]);
    for (int i = 0; i < 2; ++i) {
        if (steps[i].temp->empty()) continue;
        if (::rename(steps[i].temp->c_str(), steps[i].target->c_str()) != 0) {
            const int err = errno;
            for (int j = i; j < 2; ++j)
                if (!steps[j].temp->empty()) ::unlink(steps[j].temp->c_str());
            // The new memo file stands while the old .dbf points into it: the next write writes it again.
            if (i == 1 && steps[0].temp == &memoTemp && !memoTemp.empty()) m_memoImageOnDisk = false;
            return fail("cannot replace " + steps[i].target->filename().string() + ": " + errnoText(err));
        }
    }
    syncFolder(m_path);
    return true;
}

// Rewrites both files from memory. The memo file is written so that the .dbf now on disk stays
// valid with it: every block that .dbf points at is kept where it is, and new memos go into
// blocks it does not use (or at the end). So the .fpt is renamed first; a crash before the .dbf
// follows leaves the old table whole. Space the old .dbf no longer needs is reused at the next
// write, so the memo file holds at most two generations of memos.
bool Table::save(bool dbfFirst) {
    const std::string fileName = m_path.filename().string();
    if (!m_exists) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(m_path, ec)))
            return fail(fileName + " was created by someone else meanwhile");
    }
    const std::size_t memoCount = std::size_t(m_schema->memoCount);
    std::vector<MemoRef> refs(m_records.size() * memoCount);
    std::string memo;
    if (memoCount > 0 && !layOutMemos(refs, memo)) return false;
    const bool writeMemo = memoCount > 0 && !(m_memoImageOnDisk && memo == m_memoImage);
    if (m_records.size() > 0xFFFFFFFFull / (std::size_t(m_schema->rawLength) + 1))
        return fail(fileName + ": too many records");
    if (!replaceFiles(writeMemo ? &memo : nullptr, dbfImage(refs), dbfFirst)) return false;

    if (memoCount) {
        m_memoImage = std::move(memo);
        m_memoImageOnDisk = true;
    }
    m_diskRefs = std::move(refs);
    m_exists = true;
    m_status = TableStatus::Ok;
    m_error.clear();
    return true;
}

}  // namespace vandrel

#pragma once
// Faults for the tests of tables and of the screens that write them: a memo pointer past the end
// of its memo file, a file cut short, a block of garbage, another end after the records, a header
// count that is too low, and a program folder in which nothing can be written.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vandrel::test {

// Points memo field `field` (upper-case) of record `recno` of `dbf` past the end of its memo file.
inline void pointMemoPastTheEnd(const std::filesystem::path& dbf, int recno, const std::string& field) {
    std::string b;
    {
        std::ifstream in(dbf, std::ios::binary);
        b.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto le16 = [&](std::size_t i) {
        return std::size_t(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8);
    };
    std::size_t offset = 1;
    for (std::size_t d = 32; d + 32 < le16(8); d += 32) {
        if (b.compare(d, field.size(), field) == 0 && b[d + field.size()] == '\0') break;
        offset += static_cast<unsigned char>(b[d + 16]);
    }
    b.replace(le16(8) + std::size_t(recno - 1) * le16(10) + offset, 10, "   9999999");
    std::ofstream(dbf, std::ios::binary | std::ios::trunc) << b;
}

inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void setFileBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Keeps the first `size` bytes of `file`, as a disk that filled up or a copy that broke off does.
inline void cutFile(const std::filesystem::path& file, std::size_t size) {
    setFileBytes(file, fileBytes(file).substr(0, size));
}

// Overwrites `length` bytes of `file` from `offset` with noise that reads as nothing, as a bad
// sector does (within the file; it does not grow).
inline void garbageBlock(const std::filesystem::path& file, std::size_t offset, std::size_t length) {
    std::string b = fileBytes(file);
    unsigned x = 2463534242u;
    for (std::size_t i = offset; i < offset + length && i < b.size(); ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b[i] = char(0x80 | (x & 0x7F));  // never a blank, a digit or a deletion mark
    }
    setFileBytes(file, b);
}

// Gives the records of `dbf` `end` in place of everything after the records the header counts.
inline void replaceEnd(const std::filesystem::path& dbf, const std::string& end) {
    std::string b = fileBytes(dbf);
    const auto u = [&](std::size_t i) { return std::size_t(static_cast<unsigned char>(b[i])); };
    const std::size_t records = u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24;
    b.resize((u(8) | u(9) << 8) + records * (u(10) | u(11) << 8));
    setFileBytes(dbf, b + end);
}

// Sets the record count in the header of `dbf`, the rest of the file as it is.
inline void setRecordCount(const std::filesystem::path& dbf, unsigned count) {
    std::string b = fileBytes(dbf);
    for (int i = 0; i < 4; ++i) b[std::size_t(4 + i)] = char(count >> (8 * i) & 0xFF);
    setFileBytes(dbf, b);
}

// For its lifetime nothing can be created, replaced or removed in `folder`; its files stay
// readable. Root writes anywhere, so a test run as root acts as nobody meanwhile.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
        namespace fs = std::filesystem;
        fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0) m_root = ::seteuid(65534) == 0;
    }
    ~ReadOnlyFolder() {
        if (m_root) (void)::seteuid(0);
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path m_folder;
    bool m_root = false;
};

}  // namespace vandrel::test

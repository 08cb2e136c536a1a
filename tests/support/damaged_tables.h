#pragma once
// Faults for the tests of screens that write tables: a memo pointer past the end of its memo
// file, and a program folder in which nothing can be written.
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

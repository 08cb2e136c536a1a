/*
 * Derives two identifiers: a 32-bit number from the UUID of the root filesystem, and a MAC address
 * through the network module. Either is nullopt when a step on the way fails.
 */
#include "machine_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cctype>
#include <string>

#include "module.h"
#include "network_module.h"

namespace vandrel {

// The first 8 hex digits count and dashes are skipped: "0000-0010" gives 16. Digits from 80000000
// up come out negative, so "FFFFFFFF" gives -1.
std::optional<std::int32_t> serialFromUuid(const std::string& uuid) {
    std::string hex;
    for (char c : uuid) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            hex.push_back(c);
        else if (c != '-')
            return std::nullopt;
        if (hex.size() == 8) break;
    }
    if (hex.size() < 8) return std::nullopt;
    const auto value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> SystemMachineIdentity::volumeSerial() const {
    // The root device, then the UUID link that points at it.
    const QStorageInfo root = QStorageInfo::root();
    // Symlinks are resolved here and for each link below, so both sides compare as real device
    // paths.
    const QString device = QFileInfo(QString::fromUtf8(root.device())).canonicalFilePath();
    if (device.isEmpty()) return std::nullopt;
    QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    // The links lead to block devices, which QDir lists only with the System flag.
    for (const QFileInfo& link : byUuid.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() == device) return serialFromUuid(link.fileName().toStdString());
    }
    return std::nullopt;
}

SystemMachineIdentity::SystemMachineIdentity(std::filesystem::path moduleFolder)
    : m_moduleFolder(std::move(moduleFolder)) {}

std::optional<std::string> SystemMachineIdentity::macAddress() const {
    const auto entry = reinterpret_cast<MacAddressEntry>(moduleEntry(m_moduleFolder, kNetworkModule, kMacAddressEntry));
    std::string mac;
    if (!entry || !entry(&mac)) return std::nullopt;
    return mac;
}

}  // namespace vandrel

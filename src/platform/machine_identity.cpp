#include "machine_identity.h"

#include <cctype>
#include <string>

#include <QFile>
#include <QNetworkInterface>
#include <QStorageInfo>
#include <QDir>
#include <QFileInfo>

namespace vandrel {

std::optional<std::int32_t> serialFromUuid(const std::string& uuid) {
    std::string hex;
    for (char c : uuid) {
        if (std::isxdigit(static_cast<unsigned char>(c))) hex.push_back(c);
        else if (c != '-') return std::nullopt;
        if (hex.size() == 8) break;
    }
    if (hex.size() < 8) return std::nullopt;
    const auto value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> SystemMachineIdentity::volumeSerial() const {
    // The root device, then the UUID link that points at it.
    const QStorageInfo root = QStorageInfo::root();
    const QString device = QFileInfo(QString::fromUtf8(root.device())).canonicalFilePath();
    if (device.isEmpty()) return std::nullopt;
    QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    for (const QFileInfo& link : byUuid.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() == device) return serialFromUuid(link.fileName().toStdString());
    }
    return std::nullopt;
}

std::optional<std::string> SystemMachineIdentity::macAddress() const {
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack)) continue;
        const QString mac = nic.hardwareAddress();
        if (mac.isEmpty() || mac == QStringLiteral("00:00:00:00:00:00")) continue;
        if (nic.addressEntries().isEmpty()) continue;
        return mac.toUpper().toStdString();
    }
    return std::nullopt;
}

} // namespace vandrel

#pragma once
// What identifies this computer to the web service: the volume serial of the system drive and
// the MAC address of the first network adapter that carries an IP address.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vandrel {

class MachineIdentity {
public:
    virtual ~MachineIdentity() = default;
    // The serial as a signed 32-bit number; nothing when it cannot be read.
    virtual std::optional<std::int32_t> volumeSerial() const = 0;
    // "AA:BB:CC:DD:EE:FF"; nothing when no adapter qualifies.
    virtual std::optional<std::string> macAddress() const = 0;
};

// Linux: the serial from the UUID of the file system mounted at "/" (its first 8 hex digits),
// the MAC of the first interface that is up, not loopback, has a hardware address and an IP.
// The MAC address is read by the network module of `moduleFolder`, loaded at the first call.
class SystemMachineIdentity final : public MachineIdentity {
public:
    explicit SystemMachineIdentity(std::filesystem::path moduleFolder);
    std::optional<std::int32_t> volumeSerial() const override;
    std::optional<std::string> macAddress() const override;

private:
    std::filesystem::path m_moduleFolder;
};

// The first 8 hex digits of a file-system UUID read as an unsigned 32-bit number, then as signed.
std::optional<std::int32_t> serialFromUuid(const std::string& uuid);

}  // namespace vandrel

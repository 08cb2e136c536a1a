#pragma once
#include <filesystem>
#include <memory>

class QSoundEffect;

namespace vandrel {

// The error beep. Playing never blocks; a sound that cannot play is silently skipped.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
};

class WaveSound final : public Sound {
public:
    explicit WaveSound(const std::filesystem::path& waveFile);   // loaded once
    ~WaveSound() override;
    void beep() override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace vandrel

#pragma once
#include <filesystem>
#include <memory>

namespace vandrel {

// The error beep. Playing never blocks; a sound that cannot play is silently skipped.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
    // False while the sound is still being read in the background.
    virtual bool settled() const { return true; }
};

// A wave file played by the sound module of the program folder, which is loaded (with the sound
// libraries) at the first beep; the first beep plays as soon as the file is read.
class WaveSound final : public Sound {
public:
    WaveSound(std::filesystem::path waveFile, std::filesystem::path moduleFolder);
    ~WaveSound() override;
    void beep() override;
    // Whether the module is loaded and holds the file (after the first beep).
    bool loaded() const { return m_effect != nullptr; }
    bool settled() const override { return !m_effect || m_effect->settled(); }

private:
    std::filesystem::path m_waveFile, m_moduleFolder;
    bool m_tried = false;
    std::unique_ptr<Sound> m_effect;
};

// The entry of the sound module: a Sound for `waveFile`, or nullptr.
using MakeWaveSound = Sound* (*)(const char* waveFile);
inline constexpr const char* kSoundModule = "vandrel_sound";
inline constexpr const char* kMakeWaveSound = "vandrelMakeWaveSound";

}  // namespace vandrel

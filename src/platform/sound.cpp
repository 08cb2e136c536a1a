/*
 * Passes beeps to a sound object made by a separately loaded module at the first beep.
 */
#include "sound.h"

#include "module.h"

namespace vandrel {

WaveSound::WaveSound(std::filesystem::path waveFile, std::filesystem::path moduleFolder)
    : m_waveFile(std::move(waveFile)), m_moduleFolder(std::move(moduleFolder)) {}

WaveSound::~WaveSound() = default;

void WaveSound::beep() {
    if (!m_tried) {
        m_tried = true;
        // m_tried is already set, so a wave file that appears later is not picked up by this
        // object.
        if (!std::filesystem::exists(m_waveFile)) return;
        if (auto make = reinterpret_cast<MakeWaveSound>(moduleEntry(m_moduleFolder, kSoundModule, kMakeWaveSound)))
            m_effect.reset(make(m_waveFile.string().c_str()));
    }
    if (m_effect) m_effect->beep();
}

}  // namespace vandrel

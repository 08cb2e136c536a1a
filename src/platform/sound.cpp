#include "sound.h"

#include <QSoundEffect>
#include <QUrl>

namespace vandrel {

WaveSound::WaveSound(const std::filesystem::path& waveFile) {
    if (!std::filesystem::exists(waveFile)) return;
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(QString::fromStdString(waveFile.string())));
}

WaveSound::~WaveSound() = default;

void WaveSound::beep() {
    if (!m_effect || m_effect->status() == QSoundEffect::Error) return;
    m_effect->stop();
    m_effect->play();
}

} // namespace vandrel

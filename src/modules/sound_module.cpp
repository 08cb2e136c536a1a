// The sound module: the wave file played through Qt Multimedia.
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

#include "platform/sound.h"

namespace {

class EffectSound final : public vandrel::Sound {
public:
    explicit EffectSound(const char* waveFile) {
        // The file is read in the background; a beep asked for before that plays once it is read.
        QObject::connect(&m_effect, &QSoundEffect::statusChanged, &m_effect, [this] {
            if (m_pending && m_effect.status() == QSoundEffect::Ready) {
                m_pending = false;
                m_effect.play();
            }
        });
        m_effect.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(waveFile)));
    }
    void beep() override {
        switch (m_effect.status()) {
            case QSoundEffect::Ready:
                m_effect.stop();
                m_effect.play();
                break;
            case QSoundEffect::Error:  // a file that cannot play
                break;
            default:  // still being read
                m_pending = true;
                break;
        }
    }

    bool settled() const override {
        return m_effect.status() == QSoundEffect::Ready || m_effect.status() == QSoundEffect::Error;
    }

private:
    QSoundEffect m_effect;
    bool m_pending = false;
};

}  // namespace

extern "C" Q_DECL_EXPORT vandrel::Sound* vandrelMakeWaveSound(const char* waveFile) {
    return new EffectSound(waveFile);
}

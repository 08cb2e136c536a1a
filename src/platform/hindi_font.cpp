/*
 * Settles once which font serves the legacy family name. The substitution is kept by Qt for the
 * whole program, so widgets go on asking for the legacy name.
 */
#include "platform/hindi_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace vandrel {

HindiFont useHindiFont(const std::filesystem::path& programFolder, bool legacyInstalled) {
    if (legacyInstalled) return HindiFont::Legacy;
    const int id =
        QFontDatabase::addApplicationFont(QString::fromStdString((programFolder / kStandInHindiFile).string()));
    // The id is -1 when the file cannot be loaded.
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(kStandInHindiFamily)) return HindiFont::Missing;
    QFont::insertSubstitution(kLegacyHindiFamily, kStandInHindiFamily);
    return HindiFont::StandIn;
}

HindiFont useHindiFont(const std::filesystem::path& programFolder) {
    return useHindiFont(programFolder, QFontDatabase::hasFamily(kLegacyHindiFamily));
}

}  // namespace vandrel

// Which font draws the 8-bit Hindi text: the legacy one where it is installed, else ours.
#include "platform/hindi_font.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include "platform/text_codec.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

class HindiFontChoice : public ::testing::Test {
protected:
    void TearDown() override {
        QFont::removeSubstitutions(kLegacyHindiFamily);
        QFontDatabase::removeAllApplicationFonts();
    }
    // Asks QFontInfo for the family Qt really matched; QFont::family() would only return the name
    // that was requested.
    static QString drawnBy() {
        QFont f(kLegacyHindiFamily, 17);
        return QFontInfo(f).family();
    }
    const fs::path folder = VANDREL_TEST_PROGRAM_DIR;
};

}  // namespace

TEST_F(HindiFontChoice, WithoutTheLegacyFontOursDrawsInItsPlace) {
    if (QFontDatabase::hasFamily(kLegacyHindiFamily)) GTEST_SKIP() << "this machine has the legacy font";
    ASSERT_NE(drawnBy(), kStandInHindiFamily);
    EXPECT_EQ(useHindiFont(folder), HindiFont::StandIn);
    EXPECT_EQ(drawnBy(), kStandInHindiFamily);
    // Hindi bytes in a box find their glyphs in it: "क्रम संख्या".
    QFont f(kLegacyHindiFamily, 17);
    f.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(f);
    EXPECT_EQ(raw.familyName(), kStandInHindiFamily);
    for (const QChar ch : codec::toDisplay("dze la[;k")) EXPECT_TRUE(raw.supportsCharacter(ch)) << int(ch.unicode());
}

TEST_F(HindiFontChoice, WithTheLegacyFontInstalledNothingChanges) {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(VANDREL_TEST_LEGACY_FONT));
    // addApplicationFont returns -1 when the font cannot be loaded.
    ASSERT_GE(id, 0);
    ASSERT_TRUE(QFontDatabase::hasFamily(kLegacyHindiFamily));
    EXPECT_EQ(useHindiFont(folder), HindiFont::Legacy);
    EXPECT_TRUE(QFont::substitutes(kLegacyHindiFamily).isEmpty());
    EXPECT_FALSE(QFontDatabase::hasFamily(kStandInHindiFamily)) << "loaded for nothing";
    EXPECT_EQ(drawnBy(), kLegacyHindiFamily);
}

TEST_F(HindiFontChoice, AProgramFolderWithoutOurFontLeavesTheFallback) {
    EXPECT_EQ(useHindiFont(fs::temp_directory_path() / "no-such-vandrel-folder", false), HindiFont::Missing);
    EXPECT_TRUE(QFont::substitutes(kLegacyHindiFamily).isEmpty());
    EXPECT_NE(drawnBy(), kStandInHindiFamily);
}

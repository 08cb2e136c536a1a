#include "platform/sound.h"

#include <gtest/gtest.h>

#include <QTest>

#include <fstream>
#include <sstream>
#include <string>

using namespace vandrel;

namespace {

const std::filesystem::path kProgram = VANDREL_TEST_PROGRAM_DIR;

bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(library) != std::string::npos;
}

TEST(WaveSound, TheFirstBeepLoadsTheSoundModuleWithItsLibraries) {
    WaveSound sound(kProgram / "beep.WAV", kProgram);
    EXPECT_FALSE(sound.loaded());  // nothing is loaded until a beep is asked for
    sound.beep();
    EXPECT_TRUE(sound.loaded());
    EXPECT_TRUE(mapped("libvandrel_sound.so"));
    EXPECT_TRUE(mapped("libQt6Multimedia"));
    sound.beep();  // and again, as the next wrong word does
    EXPECT_TRUE(sound.loaded());
    // The file is read in the background; it must come to an end (ready or failed), and the test
    // must not end while Qt Multimedia is still reading it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.settled(); }, 10000));
}

TEST(WaveSound, AMissingFileOrModuleIsSilentlySkipped) {
    WaveSound noFile(kProgram / "missing.WAV", kProgram);
    noFile.beep();
    EXPECT_FALSE(noFile.loaded());
    WaveSound noModule(kProgram / "beep.WAV", kProgram / "nowhere");
    noModule.beep();
    noModule.beep();
    EXPECT_FALSE(noModule.loaded());
}

}  // namespace

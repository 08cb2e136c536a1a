#pragma once
// Where the five game tiles lie on the tile picture basicallbutton.jpg. The picture tool draws
// the tiles here and the games menu lays its buttons over the same places, scaled with the
// stretched picture; header-only, so that the picture tool needs no link to the games library.
#include <array>

namespace vandrel::games {

inline constexpr int kTilePictureWidth = 1000;
inline constexpr int kTilePictureHeight = 640;

struct TileRect {
    int x, y, w, h;  // pixels of the tile picture
};

// In the order of the buttons Command2 to Command6: three tiles above, two below.
inline constexpr std::array<TileRect, 5> kTiles = {{
    {50, 80, 280, 250},
    {360, 80, 280, 250},
    {670, 80, 280, 250},
    {205, 360, 280, 250},
    {515, 360, 280, 250},
}};

// The program each tile starts, found by its bare name in the program folder.
inline constexpr std::array<const char*, 5> kGamePrograms = {
    "game1_chr.exe", "game2.exe", "game4.exe", "game5.exe", "game7.exe",
};

// The captions the picture shows on the tiles.
inline constexpr std::array<const char*, 5> kTileCaptions = {
    "LETTER RAIN", "WORD BLASTER", "KEY RUNNER", "BALLOON POP", "SPEED SHOOTER",
};

}  // namespace vandrel::games

#pragma once
// The pictures that ship beside the program, each drawn by a named drawer. Every group of
// screens keeps its drawers in a file of its own (tools/lib/pictures_<group>.cpp) and adds
// them through one add function, listed in pictures.cpp.
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace vandrel::pictures {

struct Picture {
    std::string file;                            // name in the program folder (a '\' separates a folder, see
                                                 // programFile); the extension picks the format
    QSize size;                                  // pixels
    std::function<void(QPainter&, QSize)> draw;  // paints on a transparent canvas of `size`
};

using Registry = std::vector<Picture>;

// Every picture of the program.
const Registry& allPictures();

// Draws `picture` and writes it into `folder`; false with `error` set when it cannot be written.
bool writePicture(const Picture& picture, const std::filesystem::path& folder, std::string& error);

// A Unicode Devanagari font that is installed ("Lohit Devanagari", which build.sh installs,
// first); empty when there is none.
QString devanagariFamily();

// The two signs on one key of the Hindi keyboard picture "newhindi2.png" of `size`: the key's
// cap and each sign's text and ink, at the pixel size it is drawn at.
struct KeyLegend {
    QString text;  // empty: the key has no such sign
    QPainterPath ink;
    int pixels = 0;
};
struct KeyLegends {
    QRectF cap;
    KeyLegend shifted, unshifted;
};
std::vector<KeyLegends> hindiKeyLegends(QSize size);

// The groups.
void addMenuPictures(Registry& registry);      // main menu: learn1, tagl, happyboy1, close1, logo, formicon
void addTypingPictures(Registry& registry);    // typing screens: start1, site back\submitpng, pause1 and the like
void addChartPictures(Registry& registry);     // Alt-code charts: alt1, altkey1
void addRulesPictures(Registry& registry);     // exam selector: ssc, ldceng, ldchindi, rrbntpc, eng_g
void addGamesPictures(Registry& registry);     // games menu: basicallbutton, clsgame
void addLearningPictures(Registry& registry);  // learning screens: newhindi2, site back\learnmore

}  // namespace vandrel::pictures

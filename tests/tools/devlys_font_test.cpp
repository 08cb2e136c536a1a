// The generated 8-bit Hindi font of the program folder: every byte the converter writes has a
// glyph of its own there, and the shipped Hindi passages drawn byte by byte in it look like the
// same Unicode text shaped in the free font it was made from.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "lib/devlys.h"
#include "lib/library_builder.h"
#include "platform/text_codec.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

const QString kFamily = QStringLiteral("Vandrel Devanagari");
const QString kFreeFamily = QStringLiteral("Lohit Devanagari");
constexpr int kPixels = 40;

QString fontFile() {
    return QString::fromStdString((fs::path(VANDREL_TEST_PROGRAM_DIR) / "VandrelDevanagari.ttf").string());
}

class DevlysFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const int id = QFontDatabase::addApplicationFont(fontFile());
        ASSERT_GE(id, 0) << fontFile().toStdString();
        ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(kFamily));
    }
    static QFont font(const QString& family) {
        QFont f(family);
        f.setPixelSize(kPixels);
        f.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph shows as missing
        return f;
    }
};

// Ink of a text drawn on one baseline, cropped to its inked columns; 0 (paper) to 1 (ink).
struct Picture {
    int width = 0, height = 0;
    std::vector<float> ink;
    float at(int x, int y) const { return ink[std::size_t(y) * width + x]; }
};

Picture draw(const QFont& f, const QString& text) {
    QImage img(kPixels * (text.size() + 2), kPixels * 3, QImage::Format_Grayscale8);
    img.fill(255);
    {
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(kPixels, kPixels * 2, text);
    }
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            if (row[x] < 128) left = std::min(left, x), right = std::max(right, x);
    }
    Picture pic;
    if (right < left) return pic;
    pic.width = right - left + 1;
    pic.height = img.height();
    for (int y = 0; y < img.height(); ++y)
        for (int x = left; x <= right; ++x) pic.ink.push_back(1.0f - img.constScanLine(y)[x] / 255.0f);
    return pic;
}

// The picture stretched to `width` columns and blurred by a box of `r` pixels each way.
std::vector<float> normalised(const Picture& pic, int width, int r) {
    std::vector<float> out(std::size_t(width) * pic.height, 0.0f), tmp(out.size(), 0.0f);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < width; ++x) {
            const float sx = (x + 0.5f) * pic.width / width - 0.5f;
            const int x0 = std::clamp(int(std::floor(sx)), 0, pic.width - 1);
            const int x1 = std::min(x0 + 1, pic.width - 1);
            const float t = std::clamp(sx - x0, 0.0f, 1.0f);
            tmp[std::size_t(y) * width + x] = pic.at(x0, y) * (1 - t) + pic.at(x1, y) * t;
        }
    // Box blur, rows then columns.
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int dx = -r; dx <= r; ++dx) sum += tmp[std::size_t(y) * width + std::clamp(x + dx, 0, width - 1)];
            out[std::size_t(y) * width + x] = sum / (2 * r + 1);
        }
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int dy = -r; dy <= r; ++dy) sum += out[std::size_t(std::clamp(y + dy, 0, pic.height - 1)) * width + x];
            tmp[std::size_t(y) * width + x] = sum / (2 * r + 1);
        }
    out.swap(tmp);
    return out;
}

// Pearson correlation of the two pictures, both stretched to their mean width and blurred.
double likeness(const Picture& a, const Picture& b) {
    if (a.width == 0 || b.width == 0) return 0;
    const int width = (a.width + b.width) / 2;
    const auto u = normalised(a, width, kPixels / 12), v = normalised(b, width, kPixels / 12);
    const double mu = std::accumulate(u.begin(), u.end(), 0.0) / u.size();
    const double mv = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    double suv = 0, suu = 0, svv = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        suv += (u[i] - mu) * (v[i] - mv);
        suu += (u[i] - mu) * (u[i] - mu);
        svv += (v[i] - mv) * (v[i] - mv);
    }
    return suu > 0 && svv > 0 ? suv / std::sqrt(suu * svv) : 0;
}

std::vector<std::string> words(const std::string& s, std::size_t most) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (out.size() < most && i < s.size()) {
        const std::size_t j = std::min(s.find(' ', i), s.size());
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

bool consonant(char16_t c) { return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F); }
bool vowelSign(char16_t c) { return (c >= 0x093E && c <= 0x094C) || c == 0x0962 || c == 0x0963; }
bool nasal(char16_t c) { return c >= 0x0901 && c <= 0x0903; }

// A word split into its written syllables: a consonant cluster (or a vowel) with its vowel sign
// and nasal signs; the converter spells each on its own.
std::vector<QString> syllables(const QString& word) {
    std::vector<QString> out;
    for (int i = 0; i < word.size();) {
        const int start = i;
        if (consonant(word[i].unicode())) {
            for (;;) {
                ++i;
                if (i < word.size() && word[i] == QChar(0x093C)) ++i;
                if (i < word.size() && word[i] == QChar(0x094D)) {
                    ++i;
                    if (i < word.size() && consonant(word[i].unicode())) continue;
                }
                break;
            }
            if (i < word.size() && vowelSign(word[i].unicode())) ++i;
        } else {
            ++i;
        }
        while (i < word.size() && nasal(word[i].unicode())) ++i;
        out.push_back(word.mid(start, i - start));
    }
    return out;
}

// The first words of every shipped Hindi passage, in Unicode.
std::vector<std::pair<std::string, std::string>> passageStarts() {
    std::vector<std::pair<std::string, std::string>> out;
    const fs::path root = fs::path(VANDREL_TEST_SOURCE_DIR) / "data" / "passages";
    for (const auto& [folder, kind] :
         {std::pair{"tmp", library::Kind::Tmp}, {"tmpldchindi", library::Kind::HindiAdvance}}) {
        std::vector<std::string> problems;
        for (const auto& s : library::readSources(root / folder, kind, problems))
            if (!s.data.empty()) out.push_back({std::string(folder) + "/" + s.file.filename().string(), s.data});
        EXPECT_TRUE(problems.empty());
    }
    return out;
}

}  // namespace

TEST_F(DevlysFont, EveryByteTheConverterWritesHasAGlyphOfItsOwn) {
    const QRawFont raw(fontFile(), kPixels);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), kFamily);
    const QFontMetrics metrics(font(kFamily));
    QString all;
    for (const auto& s : devlys::byteSigns()) {
        const QChar ch(codec::toUnicode(s.byte));
        all += ch;
        EXPECT_TRUE(raw.supportsCharacter(ch)) << "byte " << int(s.byte) << " " << s.text;
        const auto glyphs = raw.glyphIndexesForString(QString(ch));
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_NE(glyphs[0], 0u) << "byte " << int(s.byte) << " draws the missing-glyph box";
        EXPECT_TRUE(metrics.inFont(ch)) << "byte " << int(s.byte);
        // Ink, except for the blank.
        if (s.byte != ' ') {
            EXPECT_FALSE(raw.pathForGlyph(glyphs[0]).isEmpty()) << "byte " << int(s.byte);
        }
    }
    // Laid out as a box lays it out, the whole code page stays in the one font.
    QFont f(kFamily);
    f.setPixelSize(kPixels);
    QTextLayout layout(all, f);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphCount = 0;
    for (const auto& run : layout.glyphRuns()) {
        EXPECT_EQ(run.rawFont().familyName(), kFamily);
        glyphCount += run.glyphIndexes().size();
    }
    EXPECT_EQ(glyphCount, all.size());
    // A byte the converter never writes falls back, so the check above can fail.
    EXPECT_FALSE(raw.supportsCharacter(QChar(0x0081)));
    // Every key's byte can be typed, written by the converter or not: "(" (Shift+9) is the
    // parenthesis of the converter's own "(" (Alt + 0188).
    for (int b = 0x21; b < 0x7F; ++b) {
        const auto g = raw.glyphIndexesForString(QString(QChar(b)));
        EXPECT_TRUE(raw.supportsCharacter(QChar(b)) && g.value(0) != 0) << "byte " << b;
    }
    const auto paren = raw.glyphIndexesForString(QStringLiteral("(") + QChar(codec::toUnicode(0xBC)));
    ASSERT_EQ(paren.size(), 2);
    EXPECT_EQ(raw.pathForGlyph(paren[0]), raw.pathForGlyph(paren[1]));
}

TEST_F(DevlysFont, MarksHaveNoAdvanceAndLettersDo) {
    const QRawFont raw(fontFile(), 1000);
    for (const auto& s : devlys::byteSigns()) {
        const auto g = raw.glyphIndexesForString(QString(QChar(codec::toUnicode(s.byte))));
        const qreal advance = raw.advancesForGlyphIndexes(g).value(0).x();
        const bool mark =
            (s.role == devlys::Role::Sign || s.role == devlys::Role::RoundSign || s.role == devlys::Role::Reph);
        const bool spacing = s.text == "ा" || s.text == "ी" || s.text == "ः" || s.text == "्य";
        if (mark && !spacing)
            EXPECT_EQ(advance, 0) << s.text;
        else
            EXPECT_GT(advance, 0) << s.text;
    }
}

// The same syllable with its first letter replaced by one of another shape.
QString rival(const QString& syl) {
    static const QString letters = QStringLiteral("कखगघचछजझटठडढणतथदधनपफबभमयरलवशषसह");
    QString out = syl;
    for (auto& ch : out) {
        const int at = letters.indexOf(ch);
        if (at >= 0) {
            ch = letters[(at + 11) % letters.size()];
            return out;
        }
    }
    return {};
}

// The keyboard spelling joins a cluster with half forms where the free font has a conjunct of
// its own; the joiner asks the free font for the same half forms.
QString halfForms(const QString& syl) {
    QString out;
    for (int i = 0; i < syl.size(); ++i) {
        out += syl[i];
        if (syl[i] == QChar(0x094D) && i + 1 < syl.size() && consonant(syl[i + 1].unicode())) out += QChar(0x200D);
    }
    return out;
}

// Ink above the head line and below the base line, where the marks sit.
std::pair<double, double> markInk(const Picture& p) {
    double above = 0, below = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (y < kPixels * 2 - kPixels * 3 / 4) above += p.at(x, y);
            if (y > kPixels * 2 + kPixels / 8) below += p.at(x, y);
        }
    return {above, below};
}

// Each syllable of the first words of every shipped Hindi passage, in both spellings, drawn byte
// by byte in the generated font and shaped from its Unicode text in the free font (as a conjunct
// or with half forms, whichever drawing the spelling chose). The pictures are compared stretched
// to one width and blurred by a stroke's width, so that a glyph a pixel or two off still matches
// but a different letter or a lost or extra mark does not:
// - each syllable correlates at least 0.7 with its free-font picture (same letters drawn by one
//   font: 0.9 and above; a mark placed for another letter's stem, as a legacy font places it:
//   0.75 and above; another letter: often 0.85, so this bound alone does not tell letters apart);
// - its width is within 0.6 to 1.7 of the free font's (half forms where the free font has a
//   compact conjunct: up to 1.65);
// - a mark's worth of ink above the head line or below the base line is not missing from one
//   of them (a lost or extra vowel sign, nasal sign, reph or ra stroke; the ra stroke and ू sit
//   a little higher in one font than the other, hence a margin between "some" and "none");
// - and it matches its own text better than the same syllable with its first letter replaced by
//   one of another shape, for all but 2% of the syllables (the rest are near ties of similar
//   letters whose marks sit differently). This is what catches a wrong letter.
// A mark's worth of ink in one picture and next to none in the other.
bool oneWithout(double a, double b) {
    const double mark = kPixels * 0.75, none = kPixels * 0.1;
    return (a > mark && b < none) || (b > mark && a < none);
}

TEST_F(DevlysFont, PassagesDrawnByteByByteLookLikeTheFreeFontShapingThem) {
    const QFont legacy = font(kFamily), free = font(kFreeFamily);
    int syllableCount = 0;
    std::vector<std::string> nearTies;
    for (const auto& [where, text] : passageStarts()) {
        for (const auto mode : {devlys::Mode::WithAltCodes, devlys::Mode::KeyboardOnly}) {
            for (const auto& w : words(text, 8)) {
                std::string joined;
                for (const auto& syl : syllables(QString::fromStdString(w))) {
                    const auto c = devlys::fromUnicode(syl.toStdString(), mode);
                    joined += c.bytes;
                    // Without Alt codes ऊ is spelled उ with the ू sign below, unlike its own letter.
                    if (!c.ok() || (mode == devlys::Mode::KeyboardOnly && syl == QStringLiteral("ऊ"))) continue;
                    ++syllableCount;
                    const Picture ours = draw(legacy, codec::toDisplay(c.bytes));
                    QString shaped = syl;
                    Picture theirs = draw(free, syl);
                    double own = likeness(theirs, ours);
                    if (const QString h = halfForms(syl); h != syl) {
                        const Picture p = draw(free, h);
                        if (const double l = likeness(p, ours); l > own) own = l, theirs = p, shaped = h;
                    }
                    const std::string what = where + " " + syl.toStdString() + " as " + c.bytes;
                    EXPECT_GE(own, 0.7) << what;
                    const double widths = double(ours.width) / std::max(1, theirs.width);
                    EXPECT_TRUE(widths >= 0.6 && widths <= 1.7) << what << ": width " << widths;
                    const auto [theirsAbove, theirsBelow] = markInk(theirs);
                    const auto [oursAbove, oursBelow] = markInk(ours);
                    EXPECT_FALSE(oneWithout(theirsAbove, oursAbove))
                        << what << ": ink above " << theirsAbove << " " << oursAbove;
                    EXPECT_FALSE(oneWithout(theirsBelow, oursBelow))
                        << what << ": ink below " << theirsBelow << " " << oursBelow;
                    if (const QString r = rival(shaped); !r.isEmpty() && likeness(draw(free, r), ours) >= own)
                        nearTies.push_back(what);
                }
                // Syllable by syllable is how the converter spells the word.
                EXPECT_EQ(joined, devlys::fromUnicode(w, mode).bytes) << w;
            }
        }
    }
    EXPECT_GT(syllableCount, 2000);
    std::string ties;
    for (const auto& t : nearTies) ties += "  " + t + "\n";
    EXPECT_LE(nearTies.size(), syllableCount / 50u) << "matched another letter better:\n" << ties;
}

// Pieces of ink below (or above) the head line of a drawn letter: the head line is the row of
// most ink, and what hangs from it (or stands on it) counts by its 8-connected pieces (specks
// of edge shading left out).
int piecesBesideHeadLine(const Picture& p, bool above) {
    std::vector<double> rows(p.height, 0.0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) rows[y] += p.at(x, y);
    const int head = int(std::max_element(rows.begin(), rows.end()) - rows.begin());
    int cut = head;
    if (above) {
        while (cut > 0 && rows[cut - 1] >= rows[head] * 0.6) --cut;
        cut -= 2;
    } else {
        while (cut + 1 < p.height && rows[cut + 1] >= rows[head] * 0.6) ++cut;
        cut += 2;
    }
    const auto side = [&](int y) { return above ? y >= 0 && y < cut : y > cut && y < p.height; };
    std::vector<char> seen(std::size_t(p.width) * p.height, 0);
    const auto ink = [&](int x, int y) { return side(y) && x >= 0 && x < p.width && p.at(x, y) > 0.5f; };
    int pieces = 0;
    for (int y0 = 0; y0 < p.height; ++y0)
        for (int x0 = 0; x0 < p.width; ++x0) {
            if (!ink(x0, y0) || seen[std::size_t(y0) * p.width + x0]) continue;
            int size = 0;
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            seen[std::size_t(y0) * p.width + x0] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (ink(x + dx, y + dy) && !seen[std::size_t(y + dy) * p.width + x + dx]) {
                            seen[std::size_t(y + dy) * p.width + x + dx] = 1;
                            todo.push_back({x + dx, y + dy});
                        }
            }
            if (size >= 4) ++pieces;
        }
    return pieces;
}

int piecesBelowHeadLine(const Picture& p) { return piecesBesideHeadLine(p, false); }

// The legacy layout writes ख घ थ ध भ ष ण श (and क्ष) as a half form and the bar "k". Drawn as a box
// draws it, the pair is the free font's letter: its bowl meets the bar below the head line, as
// wide as the letter; and the same half form before another consonant keeps its own advance,
// so it still reads as a half form there.
TEST_F(DevlysFont, HalfFormsMeetTheBarThatCompletesThem) {
    const QFont legacy = font(kFamily), free = font(kFreeFamily);
    const QRawFont raw(fontFile(), kPixels);
    int pairs = 0;
    for (const auto& s : devlys::byteSigns()) {
        if (s.role != devlys::Role::Half || !s.text.ends_with("\xE0\xA5\x8D")) continue;
        const std::string letter = s.text.substr(0, s.text.size() - 3);
        if (devlys::fromUnicode(letter).bytes != std::string{char(s.byte), 'k'}) continue;
        ++pairs;
        std::vector<std::string> texts{letter};
        if (letter == "ख") texts.push_back("ख़");  // the nukta between the two is passed over
        for (const std::string& text : texts) {
            const auto bytes = devlys::fromUnicode(text).bytes;
            const Picture ours = draw(legacy, codec::toDisplay(bytes)),
                          theirs = draw(free, QString::fromStdString(text));
            EXPECT_EQ(piecesBelowHeadLine(ours), piecesBelowHeadLine(theirs)) << text << " as " << bytes;
            const double widths = double(ours.width) / theirs.width;
            // त्त: the free font's half त्त् is its compact stacked form, a sixth narrower than its त्त.
            EXPECT_TRUE(widths > 0.8 && widths < 1.1) << text << " as " << bytes << ": width " << widths;
        }
        // Before क the half form is set at its own advance.
        QTextLayout layout(codec::toDisplay(std::string{char(s.byte), 'd'}), legacy);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        ASSERT_EQ(runs.size(), 1);
        const auto half = raw.glyphIndexesForString(QString(QChar(codec::toUnicode(s.byte))));
        EXPECT_NEAR(runs[0].positions().value(1).x() - runs[0].positions().value(0).x(),
                    raw.advancesForGlyphIndexes(half).value(0).x(), 0.5)
            << s.text;
    }
    EXPECT_GE(pairs, 9);  // ख घ थ ध भ ष ण श क्ष
}

// The stroke of र below a letter with a stem ("z": प्र क्र ग्र ब्र) is the slanted stroke of the
// free font's conjunct, not its caret, which at reading size reads as ू; below the round ट and
// ड the caret stays. Marks below one letter stay apart (ध्रु) and ह्र shows no halant: each
// has as many pieces below the head line as the free font's drawing.
TEST_F(DevlysFont, TheStrokeOfRaLooksLikeTheFreeFontsConjunct) {
    const QFont legacy = font(kFamily), free = font(kFreeFamily);
    const auto ours = [&](const char* text) { return draw(legacy, codec::toDisplay(devlys::fromUnicode(text).bytes)); };
    const auto theirs = [&](const char* text) { return draw(free, QString::fromUtf8(text)); };
    const std::pair<const char*, const char*> nearer[] = {
        {"प्र", "पू"}, {"क्र", "कू"}, {"ग्र", "गू"}, {"ब्र", "बू"}, {"ट्र", "टू"}, {"ड्र", "डू"},
    };
    for (const auto& [conjunct, rival] : nearer) {
        const Picture p = ours(conjunct);
        EXPECT_GT(likeness(p, theirs(conjunct)), likeness(p, theirs(rival))) << conjunct << " reads as " << rival;
    }
    for (const char* text : {"प्र", "ग्र", "ब्र", "ध्रु", "ह्र", "ट्र", "प्रु"})
        EXPECT_EQ(piecesBelowHeadLine(ours(text)), piecesBelowHeadLine(theirs(text))) << text;
    // The form of ह that takes the stroke ("\xBA" of "\xBAz") is ह, not the free font's ह् (its
    // form with the halant, which the joiner asks for).
    const auto ha = devlys::fromUnicode("ह्र").bytes;
    ASSERT_EQ(ha.size(), 2u);
    const Picture form = draw(legacy, codec::toDisplay(ha.substr(0, 1)));
    EXPECT_GT(likeness(form, theirs("ह")), likeness(form, theirs("ह्\u200D")));
}

// The anusvara stands above the end of the syllable ("a"), where the reph ("Za"), ै ("Sa", also
// in ौं) and the loop of ी ("ha") stand too: the dot stands beside them, as in the free font,
// instead of merging into them, where वर्गों reads as वर्गो, हैं as है and नहीं as नही. Each shows
// as many pieces above the head line as the free font's drawing.
TEST_F(DevlysFont, TheAnusvaraStandsBesideTheSignsAboveTheEndOfTheSyllable) {
    const QFont legacy = font(kFamily), free = font(kFreeFamily);
    const std::pair<const char*, const char*> cases[] = {
        {"र्पं", "Za"}, {"र्मं", "Za"}, {"वर्गों", "Za"}, {"कार्यों", "Za"}, {"धर्में", "Za"}, {"र्थं", "Za"}, {"हैं", "Sa"},
        {"मैं", "Sa"},  {"बैं", "Sa"},  {"सौं", "Sa"},   {"हीं", "ha"},    {"नहीं", "ha"}, {"थीं", "ha"}, {"वीं", "ha"},
    };
    for (const auto& [text, pair] : cases) {
        const auto bytes = devlys::fromUnicode(text).bytes;
        ASSERT_NE(bytes.find(pair), std::string::npos) << text << " as " << bytes;
        const Picture ours = draw(legacy, codec::toDisplay(bytes)), theirs = draw(free, QString::fromUtf8(text));
        EXPECT_EQ(piecesBesideHeadLine(ours, true), piecesBesideHeadLine(theirs, true)) << text << " as " << bytes;
    }
}

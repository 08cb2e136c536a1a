// How the passage and typing boxes of every screen lay their lines out, with the shipped library
// and the Hindi font the program draws with: Hindi lines break only at blanks, and Line to Line
// Mode shows its line whole.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <set>
#include <tuple>

#include "app/screens.h"
#include "platform/hindi_font.h"
#include "platform/text_codec.h"
#include "services/screen_host_double.h"
#include "support/program_folder.h"
#include "typing_tests/passage_editor.h"
#include "typing_tests/typing_screen.h"

using namespace vandrel;

namespace {

// Which font answers for "DevLys 010": ours in its place, or a copy of ours installed under the
// legacy name (a machine that has the legacy font).
enum class HindiFace { StandIn, LegacyName };

class BoxLines : public ::testing::TestWithParam<HindiFace> {
protected:
    test::TestContext t{false};  // the shipped library
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> host;

    void SetUp() override {
        if (GetParam() == HindiFace::StandIn) {
            ASSERT_EQ(useHindiFont(t.folder.path(), false), HindiFont::StandIn);
        } else {
            ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(VANDREL_TEST_LEGACY_FONT)), 0);
            ASSERT_EQ(useHindiFont(t.folder.path()), HindiFont::Legacy);
        }
        registerAllScreens(registry);
        host = std::make_unique<test::StackHost>(registry, t.context);
        host->window.setFixedSize(1024, 700);
        host->window.show();
        t.state.ssctype = "CHSL";
    }
    void TearDown() override {
        while (Screen* s = host->topScreen()) host->closeScreen(s);
        QApplication::processEvents();
        QFont::removeSubstitutions(kLegacyHindiFamily);
        QFontDatabase::removeAllApplicationFonts();
    }
    Screen* open(const QString& name) {
        while (Screen* s = host->topScreen()) host->closeScreen(s);
        QApplication::processEvents();
        return host->openScreen(name) ? host->topScreen() : nullptr;
    }
    QString expectedFamily() const {
        return GetParam() == HindiFace::StandIn ? kStandInHindiFamily : kLegacyHindiFamily;
    }
    std::vector<QString> screenNames() const { return registry.names(); }
};

bool hindiScreen(const Test_Screen* s) { return s->profile().passageSource.field != "dataeng"; }

// What is wrong with the lines of `box`: a line that starts inside a word (a word longer than a
// whole line may break anywhere), or a position that is no longer the byte position.
std::vector<std::string> lineFaults(const TextBox* box) {
    std::vector<std::string> faults;
    const QTextDocument* doc = box->document();
    const std::string& bytes = box->bytes();
    if (doc->characterCount() - 1 != static_cast<int>(bytes.size())) {
        faults.push_back("the box holds " + std::to_string(doc->characterCount() - 1) + " characters for " +
                         std::to_string(bytes.size()) + " bytes");
        return faults;
    }
    for (int i = 0; i < static_cast<int>(bytes.size()); ++i) {
        const char16_t ch = doc->characterAt(i).unicode();
        const unsigned char b = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
        const bool wrap = ch == QChar::ParagraphSeparator && (b == ' ' || b == '\n');
        if (!wrap && ch != codec::toUnicode(b)) {
            faults.push_back("position " + std::to_string(i) + " shows another byte");
            return faults;
        }
    }
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        const QString text = block.text();
        for (int i = 1; lines && i < lines->lineCount(); ++i) {
            const QTextLine before = lines->lineAt(i - 1), line = lines->lineAt(i);
            if (text[line.textStart() - 1] == QLatin1Char(' ')) continue;
            if (!text.mid(before.textStart(), before.textLength()).contains(QLatin1Char(' '))) continue;
            faults.push_back("\"" + codec::fromDisplay(text.mid(before.textStart(), before.textLength()).right(12)) +
                             "\" | \"" + codec::fromDisplay(text.mid(line.textStart(), 12)) + "\"");
        }
    }
    return faults;
}

// Every passage of the screen's list in its passage box, in each layout the screen has. The same
// passages at a width already seen are laid out as before and are skipped.
TEST_P(BoxLines, HindiLinesStartOnlyAfterABlankInEveryPassageOfEveryHindiScreen) {
    std::set<std::tuple<std::string, std::string, int>> seen;  // table, field, box width
    int checked = 0;
    for (const QString& name : screenNames()) {
        auto* s = dynamic_cast<Test_Screen*>(open(name));
        if (!s || !hindiScreen(s)) continue;
        EXPECT_EQ(QFontInfo(s->passageBox()->font()).family(), expectedFamily()) << name.toStdString();
        const PassageSource& src = s->profile().passageSource;
        for (int layout = 0; layout < (s->profile().layout.present ? 2 : 1); ++layout) {
            if (layout == 1) s->Layout_Toggle();
            QApplication::processEvents();
            if (!seen.insert({src.table, src.field, s->passageBox()->viewport()->width()}).second) continue;
            QComboBox* list = s->passageList();
            for (int i = 0; i < list->count(); ++i) {
                list->setCurrentIndex(i);
                emit list->activated(i);
                ++checked;
                for (const std::string& f : lineFaults(s->passageBox()))
                    ADD_FAILURE() << name.toStdString() << (layout ? " (Full Screen) " : " ") << "passage "
                                  << codec::fromDisplay(list->itemText(i)) << ": " << f;
            }
        }
    }
    EXPECT_GE(checked, 400);  // the practice screen's two layouts alone list 236
}

// Where Qt's own line breaker, at `width`, would start a line inside a word of `bytes`: the
// number of bytes up to the end of that line's first word; 0 where it breaks only at blanks.
int firstBreakInsideAWord(const std::string& bytes, const QFont& font, qreal width) {
    const QString text = codec::toDisplay(bytes);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int found = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && !found; line = layout.createLine()) {
        line.setLineWidth(width);
        const int start = line.textStart();
        if (start > 0 && text[start - 1] != QLatin1Char(' '))
            found = static_cast<int>(text.indexOf(QLatin1Char(' '), start));
    }
    layout.endLayout();
    return found;
}

TEST_P(BoxLines, TheHindiTypingBoxBreaksOnlyAtBlanksWhileTheUserTypes) {
    // Passages of the practice screen whose text Qt would break inside a word at the typing box's
    // width, typed key by key (blanks too) until past that place.
    int typed = 0;
    for (int i = 0; typed < 4; ++i) {
        auto* s = dynamic_cast<Test_Screen*>(open(QStringLiteral("acdetailhindi1")));
        ASSERT_NE(s, nullptr);
        ASSERT_LT(i, s->passageList()->count()) << "fewer passages break inside a word than expected";
        s->passageList()->setCurrentIndex(i);
        emit s->passageList()->activated(i);
        s->Start_Test();  // in Full Screen
        QApplication::processEvents();
        TextBox* box = s->typingBox();
        const std::string& passage = s->passageBox()->bytes();
        const int until = firstBreakInsideAWord(passage, box->document()->defaultFont(),
                                                box->viewport()->width() - 2 * box->document()->documentMargin());
        if (until <= 0) continue;
        ++typed;
        const std::string text = passage.substr(0, static_cast<size_t>(until) + 40);
        for (char c : text) {
            const QString key(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, box, c == ' ' ? Qt::Key_Space : Qt::Key_unknown, key, Qt::NoModifier);
        }
        ASSERT_EQ(box->bytes(), text);
        for (const std::string& f : lineFaults(box)) ADD_FAILURE() << "passage " << i << ": " << f;
        // Laid out again at the width of Small View, the text keeps its rule.
        s->Stop_Test();
        QApplication::processEvents();
        for (const std::string& f : lineFaults(box)) ADD_FAILURE() << "passage " << i << " in Small View: " << f;
    }
}

TEST_P(BoxLines, TheHindiPassageEditorBreaksOnlyAtBlanks) {
    auto* e = qobject_cast<PassageEditor*>(open(QString::fromLatin1(PassageEditor::kHindiName)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(QFontInfo(e->passageBox()->font()).family(), expectedFamily());
    int shown = 0;
    for (int row = 0; row < e->passageList()->count(); ++row) {
        e->passageList()->setCurrentRow(row);
        if (e->passageBytes().empty()) continue;
        ++shown;
        for (const std::string& f : lineFaults(e->passageBox()))
            ADD_FAILURE() << "passage " << codec::fromDisplay(e->passageList()->item(row)->text()) << ": " << f;
    }
    EXPECT_GE(shown, 90);
}

// The strip shows the line at its middle; that line's glyphs and the underline of its words lie
// inside the strip, at the top of the text, in its middle and at its end, and a second line
// never shows whole.
TEST_P(BoxLines, LineToLineShowsOneWholeLineOnEveryScreenWithTheMode) {
    int screens = 0;
    for (const QString& name : screenNames()) {
        auto* s = dynamic_cast<Test_Screen*>(open(name));
        if (!s || !s->lineToLineBox()->isVisibleTo(s)) continue;
        ++screens;
        TextBox* box = s->passageBox();
        const std::string what = name.toStdString();
        s->lineToLineBox()->click();
        QApplication::processEvents();
        ASSERT_FALSE(box->bytes().empty()) << what;
        const QFontMetricsF metrics(box->document()->defaultFont());
        const qreal view = box->viewport()->height();
        EXPECT_LT(view, 2 * metrics.lineSpacing()) << what;
        const int length = static_cast<int>(box->bytes().size());
        for (const int position : {0, length / 2, length}) {
            box->keepInView(position);
            QApplication::processEvents();
            const QTextCursor shown = box->cursorForPosition(QPoint(8, box->viewport()->height() / 2));
            const QTextBlock block = shown.block();
            const QTextLine line = block.layout()->lineForTextPosition(shown.positionInBlock());
            ASSERT_TRUE(line.isValid()) << what;
            QTextCursor lineStart(block);
            lineStart.setPosition(block.position() + line.textStart());
            const qreal top = box->cursorRect(lineStart).top();  // the line's top in the strip
            const qreal dy = top - line.y();
            QRectF glyphs;
            for (const QGlyphRun& run : line.glyphRuns()) glyphs |= run.boundingRect();
            glyphs.translate(0, dy);
            EXPECT_GE(glyphs.top(), 0) << what << " at " << position;
            EXPECT_LE(glyphs.bottom(), view) << what << " at " << position;
            const qreal underline = top + line.ascent() + metrics.underlinePos() + metrics.lineWidth();
            EXPECT_LE(underline, view) << what << " at " << position;
            // Neither the line before nor the line after shows whole.
            EXPECT_LT(top, line.height()) << what << " at " << position;
            EXPECT_GT(top + 2 * line.height(), view) << what << " at " << position;
            // Nothing of them is drawn either: above and below the line the strip is its background
            // (only the underline of a marked word may lie below a line, and nothing is marked yet).
            const QImage drawn = box->viewport()->grab().toImage();
            const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
            const int lineBottom = static_cast<int>(std::ceil(top + line.height()));
            int inked = 0, stray = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    if (drawn.pixel(x, y) == background) continue;
                    if (y < static_cast<int>(top) || y >= lineBottom)
                        ++stray;
                    else
                        ++inked;
                }
            EXPECT_EQ(stray, 0) << what << " at " << position;
            EXPECT_GT(inked, 100) << what << " at " << position;  // the line itself is drawn
        }
        // A larger font makes a higher strip.
        if (auto* setFont = s->setFontButton(); setFont->isVisibleTo(s)) {
            const int before = box->height();
            t.dialogs.fonts.push_back(box->font().family() + QStringLiteral(",30,N"));
            s->Set_Font();
            EXPECT_GT(box->height(), before) << what;
            EXPECT_EQ(box->height(), box->oneLineHeight()) << what;
        }
    }
    EXPECT_GE(screens, 8);
}

// The word to type is underlined in blue; the strip shows the whole underline, also where the
// font sets it below the line.
TEST_P(BoxLines, TheLineToLineStripShowsTheUnderlineOfTheNextWord) {
    for (const char* name : {"acdetail", "acdetailhindi1"}) {
        auto* s = dynamic_cast<Test_Screen*>(open(QString::fromLatin1(name)));
        ASSERT_NE(s, nullptr);
        s->lineToLineBox()->click();
        s->Start_Test();
        TextBox* box = s->passageBox();
        const std::string& passage = box->bytes();
        const size_t blank = passage.find(' ');
        ASSERT_NE(blank, std::string::npos);
        for (char c : passage.substr(0, blank + 1)) {
            const QString key(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, s->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, key,
                                Qt::NoModifier);
        }
        QApplication::processEvents();
        const QTextBlock first = box->document()->begin();
        const QTextLine line = first.layout()->lineAt(0);
        const QFontMetricsF metrics(box->document()->defaultFont());
        const qreal top = box->cursorRect(QTextCursor(first)).top();
        const int underline = static_cast<int>(top + line.ascent() + metrics.underlinePos());
        const QImage drawn = box->viewport()->grab().toImage();
        int blue = 0;
        for (int y = underline; y < std::min(drawn.height(), underline + 3); ++y)
            for (int x = 0; x < drawn.width(); ++x) blue += drawn.pixelColor(x, y) == QColor(0, 0, 255);
        EXPECT_GT(blue, 10) << name << " underline at " << underline << " in a strip of " << drawn.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, BoxLines, ::testing::Values(HindiFace::StandIn, HindiFace::LegacyName),
                         [](const ::testing::TestParamInfo<HindiFace>& info) {
                             return std::string(info.param == HindiFace::StandIn ? "OurFont" : "LegacyName");
                         });

}  // namespace

// The byte mirror of a text box with soft wraps: changes Qt reports over more than changed (a
// format change, one that reaches over the document's end) read a soft wrap back as its blank.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>

#include "platform/hindi_font.h"
#include "support/program_folder.h"
#include "typing_tests/text_box.h"

using namespace vandrel;

namespace {

// A Hindi box (lines break only at blanks) narrow enough that the passage wraps.
class HindiBox : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
    TextBox box;
    std::string text;
    int edits = 0;

    void SetUp() override {
        ASSERT_EQ(useHindiFont(folder.path(), false), HindiFont::StandIn);
        for (int i = 0; i < 12; ++i) text += "vkt ge x;s Fks] ";
        box.resize(300, 200);
        box.setBreaksOnlyAtBlanks(true);
        box.setBoxFont(kStandInHindiFamily, 14);
        box.show();
        box.setBytes(text);
        QApplication::processEvents();
        box.onEdited = [this](int, int, std::string_view) { ++edits; };
    }
    void TearDown() override { QFontDatabase::removeAllApplicationFonts(); }
    int softWraps() const {
        int n = 0;
        for (int i = 0; i < static_cast<int>(box.bytes().size()); ++i)
            n += box.document()->characterAt(i) == QChar::ParagraphSeparator &&
                 box.bytes()[static_cast<size_t>(i)] == ' ';
        return n;
    }
    QTextCursor range(int from, int to) {
        QTextCursor c(box.document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        return c;
    }
};

TEST_F(HindiBox, AFormatChangeOverSoftWrapsLeavesTheTextAsItWas) {
    const auto end = static_cast<int>(text.size());
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"bold over the whole text",
         [&] {
             QTextCharFormat f;
             f.setFontWeight(QFont::Bold);
             range(0, end).mergeCharFormat(f);
         }},
        {"an underline from the second line to the end",
         [&] {
             QTextCharFormat f;
             f.setFontUnderline(true);
             range(box.document()->findBlockByNumber(1).position(), end).setCharFormat(f);
         }},
        {"the last line's block format (reported over the closing separator)",
         [&] {
             QTextBlockFormat f;
             f.setIndent(1);
             range(end, end).setBlockFormat(f);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        box.setBytes(text);
        QApplication::processEvents();
        ASSERT_GE(softWraps(), 2);
        edits = 0;
        change();
        EXPECT_EQ(box.bytes(), text);
        EXPECT_EQ(edits, 0);  // formats are no change of the text
        // The box goes on from the right text.
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_A);
        EXPECT_EQ(box.bytes(), text + "a");
    }
}

TEST_F(HindiBox, ALineBreakTypedOverABlankStaysALineBreak) {
    // The first blank of the text is no soft wrap: Return over it makes a line break.
    ASSERT_NE(box.document()->characterAt(3), QChar::ParagraphSeparator);
    box.setTextCursor(range(3, 4));
    QTest::keyClick(&box, Qt::Key_Return);
    std::string expected = text;
    expected[3] = '\n';
    EXPECT_EQ(box.bytes(), expected);
}

}  // namespace

/*
 * Checks how the detail view colours an error summary and shows it beside the passage and the
 * typed text. detailMarks turns finalfile rows into colour spans, and TypeDetailScreen applies
 * such spans to its summary box alone. The texts come from ctx.state.detailtext and the spans from
 * the finalfile table in the program folder, so a test prepares both before it calls open(). The
 * fixture fills the texts from the worked example but leaves the table to the tests.
 */
#include "exams/type_detail.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "exams/ssc_evaluation.h"
#include "exams/type_detail_screen.h"
#include "support/program_folder.h"
#include "typing_tests/text_box.h"

namespace vandrel {
namespace {

using exams::WorkRow;
using typing::Mark;

// Sets only the token, its class and its span in the summary; the other fields keep their
// defaults.
WorkRow row(const std::string& final, const std::string& rem, int start, int length) {
    WorkRow r;
    r.final = final;
    r.rem = rem;
    r.start_t = start;
    r.slen_t = length;
    return r;
}

// An expected mark has a span and a colour, with the remaining two fields at false and nullopt.
Mark mark(int start, int length, typing::Rgb colour) { return {start, length, colour, false, std::nullopt}; }

TEST(DetailMarks, ColourEachTokenedRowByItsClassAndCutAtTheTextEnd) {
    // Rows whose token or class gives no colour stand between coloured ones, so the test also
    // shows that they do not end the run or shift later spans.
    const std::vector<WorkRow> rows = {
        row("a", "Found", 0, 1),       row("b(B-HF)", "Approx  ", 1, 8),  // the class is trimmed
        row("", "Found", 9, 3),                                           // no token: nothing, whatever the class
        row("c(x)", "Wrong", 9, 5),    row("d(Extra)", "Extra", 14, 9),
        row("e(e-HF)", "Plus", 23, 8), row("f(Skiped)", "Skiped", 31, 10),
        row("g", "B", 41, 2),       // another screen's rule: no colour
        row("h", "Found", 43, 20),  // reaches beyond the end: cut there
        row("i", "Found", 50, 2)};  // begins beyond the end: nothing
    // The text ends at 48. The row at 43 would reach 63 and is cut to 48 - 43 = 5 characters, and
    // the one at 50 drops out. Ten rows leave seven marks.
    EXPECT_EQ(exams::detailMarks(rows, 48),
              (std::vector<Mark>{mark(0, 1, exams::kSscFoundColour), mark(1, 8, exams::kSscHalfColour),
                                 mark(9, 5, exams::kSscWrongColour), mark(14, 9, exams::kSscWrongColour),
                                 mark(23, 8, exams::kSscHalfColour), mark(31, 10, exams::kSscSkippedColour),
                                 mark(43, 5, exams::kSscFoundColour)}));
    // In an empty text even the row at 0 begins at the end, so nothing is left to mark.
    EXPECT_TRUE(exams::detailMarks(rows, 0).empty());
}

using RecordingHost = ::vandrel::test::RecordingHost;

class TypeDetailTest : public ::testing::Test {
protected:
    test::TestContext ctx{true};
    RecordingHost host;
    exams::SscResult result;

    // Sets the state that the exam screen's compare step would leave behind. finalfile is not
    // written here, so that one test can open the view without it.
    void SetUp() override {
        ctx.context.host = &host;
        result = exams::evaluateSsc("The cat sat on the mat all day ", "The Cat saton teh big mat day ", 1);
        ctx.state.detailtext = {"The cat sat on the mat all day ", result.starttext, result.summary};
    }
    // The caller owns the screen. Whatever the view should show must be in the state and on disk
    // before this call.
    std::unique_ptr<TypeDetailScreen> open() {
        auto s = std::make_unique<TypeDetailScreen>(ctx.context);
        s->show();
        return s;
    }
    // Gives the text colour at a document position, or an invalid QColor where none was set.
    // Fragment positions count from the start of the document, so the position needs no conversion
    // to the block.
    static QColor colourAt(const TextBox* box, int position) {
        const QTextBlock block = box->document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) {
                const QTextCharFormat f = it.fragment().charFormat();
                // Without the property, foreground() would return a default brush, whose colour is
                // black. The check keeps unmarked text apart from correct tokens, which are marked
                // black.
                return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
            }
        return {};
    }
};

TEST_F(TypeDetailTest, ShowsTheThreeTextsReadOnlyInTimesNewRoman16WithTheLegend) {
    ASSERT_TRUE(exams::writeWorkTable(ctx.folder.path(), "finalfile", result.finalfile));
    auto s = open();
    EXPECT_EQ(s->passageBox()->bytes(), "The cat sat on the mat all day ");
    EXPECT_EQ(s->typedBox()->bytes(), "The Cat saton teh big mat day ");
    EXPECT_EQ(s->summaryBox()->bytes(), result.summary);
    for (TextBox* b : {s->passageBox(), s->typedBox(), s->summaryBox()}) {
        EXPECT_EQ(b->font().family(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(b->font().pointSize(), 16);
        EXPECT_TRUE(b->isReadOnly());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    // The captions are collected without regard to their order and compared as exact text,
    // spelling included.
    QStringList captions;
    for (const QLabel* l : s->findChildren<QLabel*>()) captions << l->text();
    for (const char* c : {"RESULT SUMMARY", "Besic Contents:", "You Typed:", "Error Summery:", "Correct", "Half Error",
                          "Wrong/ Extra", "Skipped."})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(c))) << c;
    // The ampersand makes E the shortcut letter, which the exit test checks as Alt+E.
    EXPECT_EQ(s->exitButton()->text(), QStringLiteral("&EXIT"));
    EXPECT_EQ(s->exitButton()->focusPolicy(), Qt::NoFocus);
    // Keys sent to a box change nothing.
    QTest::keyClicks(s->summaryBox(), "zz");
    EXPECT_EQ(s->summaryBox()->bytes(), result.summary);
}

TEST_F(TypeDetailTest, ColoursTheSummaryByFinalfileAndNothingElse) {
    ASSERT_TRUE(exams::writeWorkTable(ctx.folder.path(), "finalfile", result.finalfile));
    auto s = open();
    const QColor black(0, 0, 0), half(255, 128, 255), red(255, 0, 0), skipped(0, 139, 199);
    // The places lie at span edges, where a shift by one would show. The blank at 46 is red with
    // "big(Extra)" after it, and the one at 57 is black with "mat".
    const struct {
        int position;
        QColor colour;
    } colours[] = {{0, black}, {3, half},   {14, half},    {37, red},     {45, red},   {46, red},
                   {56, red},  {57, black}, {61, skipped}, {72, skipped}, {73, black}, {76, black}};
    for (const auto& c : colours) EXPECT_EQ(colourAt(s->summaryBox(), c.position), c.colour) << c.position;
    EXPECT_FALSE(colourAt(s->summaryBox(), 77).isValid());  // the blank after the last token
    // The same positions are coloured in the summary, so marks applied to the wrong box would be
    // found here.
    for (int p : {0, 4, 20}) {
        EXPECT_FALSE(colourAt(s->passageBox(), p).isValid()) << p;
        EXPECT_FALSE(colourAt(s->typedBox(), p).isValid()) << p;
    }
}

// A missing table is no error: the view still opens with its texts and merely has no spans to
// apply.
TEST_F(TypeDetailTest, WithoutFinalfileTheTextsStayUncoloured) {
    auto s = open();
    EXPECT_EQ(s->summaryBox()->bytes(), result.summary);
    for (int p : {0, 5, 40}) EXPECT_FALSE(colourAt(s->summaryBox(), p).isValid()) << p;
}

TEST_F(TypeDetailTest, AnotherSummaryIsColouredAtTheStoredPlacesAsFarAsItGoes) {
    ASSERT_TRUE(exams::writeWorkTable(ctx.folder.path(), "finalfile", result.finalfile));
    // The stored spans do not depend on the words shown. They cover 0 to 2, 3 to 14 and 15 to 26,
    // and the last is cut to 9 characters because the text ends at 24.
    ctx.state.detailtext.fsmry = "typed again into the box";  // 24 characters
    ctx.state.detailtext.ftyped.clear();
    auto s = open();
    EXPECT_EQ(s->typedBox()->bytes(), "");
    EXPECT_EQ(colourAt(s->summaryBox(), 0), QColor(0, 0, 0));
    EXPECT_EQ(colourAt(s->summaryBox(), 3), QColor(255, 128, 255));
    EXPECT_EQ(colourAt(s->summaryBox(), 23), QColor(255, 128, 255));  // the third span, cut at the end
}

TEST_F(TypeDetailTest, ExitClosesTheViewAndItWritesNothing) {
    ASSERT_TRUE(exams::writeWorkTable(ctx.folder.path(), "finalfile", result.finalfile));
    // A copy, since the view works on the same state object.
    const DetailText before = ctx.state.detailtext;
    auto s = open();
    EXPECT_EQ(s->exitButton()->shortcut(), QKeySequence(QStringLiteral("Alt+E")));
    s->exitButton()->click();
    ASSERT_EQ(host.closed.size(), 1u);
    // Leaving only reports the screen to the host. The recording host does not destroy it, so the
    // test still owns it.
    EXPECT_EQ(host.closed[0], s.get());
    EXPECT_EQ(ctx.state.detailtext.fsmry, before.fsmry);
    EXPECT_EQ(exams::readWorkTable(ctx.folder.path(), "finalfile").size(), result.finalfile.size());
    // Opened again, it shows the same.
    auto again = open();
    EXPECT_EQ(again->summaryBox()->bytes(), result.summary);
    // Position 37 is the blank that opens the span of "the(teh)".
    EXPECT_EQ(colourAt(again->summaryBox(), 37), QColor(255, 0, 0));
}

}  // namespace
}  // namespace vandrel

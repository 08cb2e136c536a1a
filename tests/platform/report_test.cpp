/*
 * Follows reports from their layout text to the finished PDF. Layouts are parsed from strings or
 * loaded from the program folder, and a ReportRun joins one with a heading value, a field list and
 * records. The PDF tests turn such a run back into text and compare its headings and numbered
 * rows, with blanks evened out because the spacing in extracted text is not fixed.
 */
#include "platform/report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <regex>

#include "services/report_recorder.h"
#include "services/table_layouts.h"

using namespace vandrel;

namespace {

const std::filesystem::path kProgram = VANDREL_TEST_PROGRAM_DIR;

// Builds one row of the result table. Only the number, the two words and the name vary; the other
// figures are the same in each row, since heading lines take them from the first record. The
// accuracy keeps its leading blank on purpose, as the text tests expect it back unchanged.
Record resultRow(const Table& t, int no, const std::string& right, const std::string& wrong,
                 const std::string& name = "27/12/26 10:30:45") {
    Record r = t.blankRecord();
    r.setNumber("no", no);
    r.setText("right", right);
    r.setText("wrong", wrong);
    r.setNumber("per", 1);
    r.setText("name", name);
    r.setText("psname", "Practice Set 3");
    r.setText("accureacy", " 90.00%");
    r.setText("gwpm", "31");
    r.setText("nwpm", "28");
    r.setText("language", "ENGLISH");
    return r;
}

// Joins a layout from the program folder with the caller's rows. If the layout does not load, the
// test is marked as failed with the loader's message, and an empty layout is used so that the
// missing one is never dereferenced. ASSERT_TRUE is no choice here, as it needs a function that
// returns void.
ReportRun shippedRun(const std::string& name, const std::string& hd, const Layout& fields, std::vector<Record> rows) {
    std::string error;
    auto layout = loadReportLayout(kProgram, name, &error);
    EXPECT_TRUE(layout) << error;
    return ReportRun{name, layout ? *layout : ReportLayout{}, hd, fields, std::move(rows)};
}

// The lines of pdftotext's text that hold a row: its number, then words.
std::vector<std::string> rowLines(const std::string& text) {
    std::vector<std::string> rows;
    // Matches a number, blanks, then text of at least two characters that starts and ends with a
    // non-blank. Caption lines fail for want of a leading number, and a number alone on its line
    // fails for want of text. \s also takes the form feed that may stand before the first line of
    // a page.
    const std::regex row(R"(^\s*(\d+)\s+(\S.*\S)\s*$)");
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        // Each run of blanks becomes one: "  12   word  wrd" turns into " 12 word wrd", and the
        // loop below removes the blank in front.
        if (std::regex_match(line, m, row)) rows.push_back(std::regex_replace(m.str(0), std::regex(R"(\s+)"), " "));
    }
    for (std::string& r : rows) r.erase(0, r.find_first_not_of(' '));
    return rows;
}

// Runs of blanks as one, as a reader of the PDF may space them either way.
std::string squeezed(const std::string& text) { return std::regex_replace(text, std::regex(" +"), " "); }

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    // Moves on by one character after each hit, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(ReportLayout, ParsesEveryStatement) {
    // The text mixes the forms a layout may take: a comment, a blank line, a title ending in \r\n
    // whose \r must not stay in it, and a bare "line" that stands for an empty heading line.
    // Column options are joined by commas, "-" means none, and whatever follows them is the
    // caption, which may be empty.
    const auto l = parseReportLayout(
        "# comment\n"
        "title Old Result Summary\r\n"
        "line Test : {hd}\n"
        "line\n"
        "\n"
        "font 12 Liberation Serif\n"
        "hindifont 16 DevLys 010\n"
        "column no 12 right Sr. No.\n"
        "column right 44 hindi,center lgh 'kCn\n"
        "column wrong 44 - \n");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->title, "Old Result Summary");
    EXPECT_EQ(l->lines, (std::vector<std::string>{"Test : {hd}", ""}));
    EXPECT_EQ(l->fontFamily, "Liberation Serif");
    EXPECT_EQ(l->fontSize, 12);
    EXPECT_EQ(l->hindiFamily, "DevLys 010");
    EXPECT_EQ(l->hindiSize, 16);
    using A = ReportColumn::Align;
    // The values are field, caption, weight, alignment and the Hindi flag. The last column has "-"
    // for options and so shows the defaults: left-aligned, not Hindi.
    EXPECT_EQ(l->columns, (std::vector<ReportColumn>{{"no", "Sr. No.", 12, A::Right, false},
                                                     {"right", "lgh 'kCn", 44, A::Center, true},
                                                     {"wrong", "", 44, A::Left, false}}));
}

TEST(ReportLayout, RefusesWhatItCannotPrint) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"title A\nheading B\ncolumn no 1 - No\n", "line 2: unknown statement 'heading'"},
        {"column no - Sr\n", "line 1: a column needs a field and a weight from 1 to 1000"},
        {"column no 0 - Sr\n", "line 1: a column needs a field and a weight from 1 to 1000"},
        {"column no 5\n", "line 1: a column needs its options (or -)"},
        {"column no 5 bold Sr\n", "line 1: unknown column option 'bold'"},
        {"column no 5 - Sr\nfont 11\n", "line 2: a font needs a family"},
        {"font big Arial\ncolumn no 5 - Sr\n", "line 1: a font needs a size from 4 to 96"},
        {"title Only a title\n", "line 0: the layout has no column"},
        {"", "line 0: the layout has no column"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseReportLayout(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ReportLayout, AMissingFileIsNoLayout) {
    QTemporaryDir dir;
    std::string error;
    EXPECT_FALSE(loadReportLayout(dir.path().toStdString(), "smry", &error));
    // The message has to name the file looked for, which is the report's name with ".rpt" added.
    EXPECT_NE(error.find("smry.rpt"), std::string::npos) << error;
}

TEST(ReportText, FieldsPrintAsShown) {
    const Layout fields = {{"name", FieldType::Character, 17, 0}, {"acc", FieldType::Character, 10, 0},
                           {"word", FieldType::Memo, 10, 0},      {"no", FieldType::Numeric, 6, 0},
                           {"rate", FieldType::Numeric, 6, 2},    {"day", FieldType::Date, 8, 0},
                           {"ok", FieldType::Logical, 1, 0}};
    Table t;
    t.setLayout(fields);
    Record r = t.blankRecord();
    r.setText("name", "Set 1");
    r.setText("acc", " 90.00%");
    r.setText("word", " two  ");
    r.setNumber("no", 12);
    r.setNumber("rate", 3.5);
    r.setDate("day", {2026, 12, 7});
    r.setLogical("ok", true);
    // Text keeps its own blanks but gets no padding: "Set 1" stays five characters in a field of
    // 17. Numbers take the field's decimals, so 3.5 with two prints as "3.50", and dates print day
    // first. Field names match in either case, as "WORD" shows, and an unknown field prints as
    // nothing.
    const struct {
        const char* field;
        const char* text;
    } cases[] = {{"name", "Set 1"}, {"acc", " 90.00%"},  {"WORD", " two  "}, {"no", "12"},
                 {"rate", "3.50"},  {"day", "07/12/26"}, {"ok", "T"},        {"missing", ""}};
    for (const auto& c : cases) EXPECT_EQ(reportFieldText(t.layout(), r, c.field), c.text) << c.field;
}

TEST(ReportText, HeadingLinesTakeHdAndTheFirstRecord) {
    Table t;
    t.setLayout(layouts::result());
    ReportRun run{"resulteng", {}, "27/12/26 10:30:45", t.layout(), {}};
    // The run has no records yet, so {psname} becomes empty while the text around it stays, down
    // to the last blank.
    EXPECT_EQ(expandReportLine(run, "Test : {hd} / {psname}"), "Test : 27/12/26 10:30:45 / ");
    EXPECT_EQ(expandReportLine(run, "no brace {hd"), "no brace {hd");
    // The second record gets a different practice set, so the check below would notice if the
    // heading took any record but the first.
    run.records = {resultRow(t, 1, "a", "b"), resultRow(t, 2, "c", "d", "other")};
    run.records[1].setText("psname", "Second");
    EXPECT_EQ(expandReportLine(run, "{psname}|{accureacy}|{nosuch}|{hd}"), "Practice Set 3| 90.00%||27/12/26 10:30:45");
}

TEST(ReportPdf, TheSummaryReportPrintsItsHeadingAndEveryRowInOrder) {
    Table smry;
    smry.setLayout(layouts::smry());
    std::vector<Record> rows;
    // The last pair holds blanks inside its text, which must stay in the row and not be taken for
    // the end of a column.
    const char* words[][2] = {{"received", "recieved"}, {"government", "goverment"}, {"their", "[ Space ]"}};
    for (int i = 0; i < 3; ++i) {
        Record r = smry.blankRecord();
        r.setNumber("no", i + 1);
        r.setText("right", words[i][0]);
        r.setText("wrong", words[i][1]);
        r.setNumber("per", 1);
        rows.push_back(r);
    }
    const std::string text = test::pdfText(shippedRun("smry", "27/12/26 10:30:45", smry.layout(), rows));
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("RESULT SUMMARY"), std::string::npos) << text;
    EXPECT_NE(text.find("Test : 27/12/26 10:30:45"), std::string::npos) << text;
    EXPECT_NE(text.find("Right Word."), std::string::npos) << text;
    EXPECT_EQ(rowLines(text),
              (std::vector<std::string>{"1 received recieved", "2 government goverment", "3 their [ Space ]"}))
        << text;
}

TEST(ReportPdf, HistoryReportsTakeTheTestsFiguresAndShowHindiBytes) {
    Table result;
    result.setLayout(layouts::result());
    std::vector<Record> rows = {resultRow(result, 1, "dke", "\xBC Lisl \xBD"), resultRow(result, 2, "ge", "gs")};
    // Both layouts print the same rows, so the expected headings and row text are the same for
    // each.
    for (const char* report : {"resulteng", "resulthindi"}) {
        const std::string text =
            squeezed(test::pdfText(shippedRun(report, "27/12/26 10:30:45", result.layout(), rows)));
        ASSERT_FALSE(text.empty()) << report;
        EXPECT_NE(text.find("Old Result Summary"), std::string::npos) << text;
        EXPECT_NE(text.find("Test : 27/12/26 10:30:45"), std::string::npos) << text;
        EXPECT_NE(text.find("Practice Set : Practice Set 3"), std::string::npos) << text;
        EXPECT_NE(text.find("Accuracy : 90.00%"), std::string::npos) << text;
        EXPECT_NE(text.find("Gross Words / Mnt. : 31"), std::string::npos) << text;
        EXPECT_NE(text.find("Net Words / Mnt. : 28"), std::string::npos) << text;
        // The 8-bit placeholder reads back as its Windows-1252 characters.
        EXPECT_EQ(rowLines(text), (std::vector<std::string>{"1 dke \u00BC Lisl \u00BD", "2 ge gs"})) << text;
    }
}

TEST(ReportPdf, AnEmptyRunIsAnEmptyReportAndLongOnesRunOverPages) {
    Table result;
    result.setLayout(layouts::result());
    // No records is a valid run: the title and the column captions still print, with no rows below
    // them.
    const std::string empty = test::pdfText(shippedRun("resulteng", "", result.layout(), {}));
    EXPECT_NE(empty.find("Old Result Summary"), std::string::npos) << empty;
    EXPECT_NE(empty.find("Sr. No."), std::string::npos) << empty;
    EXPECT_TRUE(rowLines(empty).empty()) << empty;

    std::vector<Record> rows;
    for (int i = 1; i <= 150; ++i) rows.push_back(resultRow(result, i, "word" + std::to_string(i), "wrd"));
    const std::string text = test::pdfText(shippedRun("resulteng", "27/12/26 10:30:45", result.layout(), rows));
    const auto lines = rowLines(text);
    // An exact count shows that no row is lost or printed twice where a page ends; it also guards
    // front() and back() below.
    ASSERT_EQ(lines.size(), 150u) << text;
    EXPECT_EQ(lines.front(), "1 word1 wrd");
    EXPECT_EQ(lines.back(), "150 word150 wrd");
    // pdftotext ends each page with a form feed, so a single page gives one and two mean at least
    // two pages.
    EXPECT_GE(occurrences(text, "\f"), 2) << "150 rows fill more than one page";
    EXPECT_GE(occurrences(text, "Sr. No."), 2) << "every page repeats the column captions";
}

TEST(ReportPdf, AFileThatCannotBeWrittenIsReported) {
    Table smry;
    smry.setLayout(layouts::smry());
    std::string error;
    // The run itself is valid and only the target folder does not exist, so the failure must come
    // from writing the file.
    EXPECT_FALSE(writeReportPdf(shippedRun("smry", "x", smry.layout(), {}), "/no/such/folder/report.pdf", &error));
    EXPECT_FALSE(error.empty());
}

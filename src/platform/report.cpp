/*
 * Turns a layout text and a set of table records into a printed report. loadReportLayout reads the
 * layout and hands its text to parseReportLayout, which fills a ReportLayout statement by
 * statement. With that layout in a ReportRun, paintReport builds a QTextDocument, taking heading
 * lines through expandReportLine and cells through reportFieldText, and prints it to the device it
 * is given; writeReportPdf does the same onto a PDF file. Nothing is kept between calls, so all
 * input travels in the run. Failures come back as an empty optional or false, with the reason in
 * `error` when the caller passed one.
 */
#include "report.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "hindi_font.h"
#include "text_codec.h"
#include "trim.h"

namespace vandrel {

namespace {

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can be,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Splits off the first blank-separated word of `rest`.
std::string_view nextWord(std::string_view& rest) {
    rest = trimWhiteSpace(rest);
    // Without a blank the search gives npos; min turns that into the full length, so the substr
    // for the remainder stays in range.
    const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    const std::string_view word = rest.substr(0, end);
    // Trimming the remainder lets callers take rest.empty() to mean that nothing but blanks
    // followed.
    rest = trimWhiteSpace(rest.substr(end));
    return word;
}

// Accepts a word only when all of it is a number within low..high: "12pt" stops at the p and is
// refused, and so is the empty word that nextWord gives at the end of a line.
std::optional<int> number(std::string_view word, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
    return value;
}

// The pointer leads into `fields` and is valid only as long as that layout is; nullptr means no
// such field.
const FieldDef* findField(const Layout& fields, std::string_view name) {
    for (const FieldDef& f : fields)
        if (sameName(f.name, name)) return &f;
    return nullptr;
}

QString display(std::string_view bytes) { return codec::toDisplay(bytes); }

Qt::Alignment qtAlign(ReportColumn::Align a) {
    switch (a) {
        case ReportColumn::Align::Right:
            return Qt::AlignRight;
        case ReportColumn::Align::Center:
            return Qt::AlignHCenter;
        case ReportColumn::Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

}  // namespace

// Stops at the first faulty statement. Repeated title and font statements overwrite the earlier
// ones, while line and column statements add up in file order. Keywords are case-sensitive.
std::optional<ReportLayout> parseReportLayout(std::string_view text, std::string* error) {
    ReportLayout layout;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call.
    const auto fail = [&](const std::string& why) -> std::optional<ReportLayout> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNo;
        const size_t nl = std::min(text.find('\n'), text.size());
        std::string_view rest = text.substr(0, nl);
        // The last line may lack its newline; min then removes just what is left, and the loop
        // ends.
        text.remove_prefix(std::min(nl + 1, text.size()));
        // The file is read in binary mode, so lines ending in CR LF still carry the CR here.
        if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        if (trimWhiteSpace(rest).empty() || trimWhiteSpace(rest).front() == '#') continue;

        const std::string_view keyword = nextWord(rest);
        if (keyword == "title") {
            layout.title = std::string(rest);
        } else if (keyword == "line") {
            layout.lines.emplace_back(rest);
        } else if (keyword == "font" || keyword == "hindifont") {
            // Taking the size off first leaves the whole family in `rest`, blanks included: "11
            // Times New Roman" gives 11 and "Times New Roman".
            const auto size = number(nextWord(rest), 4, 96);
            if (!size) return fail("a font needs a size from 4 to 96");
            if (rest.empty()) return fail("a font needs a family");
            (keyword == "font" ? layout.fontSize : layout.hindiSize) = *size;
            (keyword == "font" ? layout.fontFamily : layout.hindiFamily) = std::string(rest);
        } else if (keyword == "column") {
            ReportColumn column;
            column.field = std::string(nextWord(rest));
            const auto weight = number(nextWord(rest), 1, 1000);
            if (column.field.empty() || !weight) return fail("a column needs a field and a weight from 1 to 1000");
            column.weight = *weight;
            std::string_view options = nextWord(rest);
            // The options word cannot be left out, because the first word of the caption would
            // then be read as options.
            if (options.empty()) return fail("a column needs its options (or -)");
            // Takes one option per pass: "right,hindi" sets the alignment, then the font flag.
            // When two alignments are given, the last one wins.
            while (!options.empty() && options != "-") {
                const size_t comma = std::min(options.find(','), options.size());
                const std::string_view option = options.substr(0, comma);
                options.remove_prefix(std::min(comma + 1, options.size()));
                if (option == "left")
                    column.align = ReportColumn::Align::Left;
                else if (option == "right")
                    column.align = ReportColumn::Align::Right;
                else if (option == "center")
                    column.align = ReportColumn::Align::Center;
                else if (option == "hindi")
                    column.hindi = true;
                else
                    return fail("unknown column option '" + std::string(option) + "'");
            }
            column.caption = std::string(rest);
            layout.columns.push_back(std::move(column));
        } else {
            return fail("unknown statement '" + std::string(keyword) + "'");
        }
    }
    if (layout.columns.empty()) {
        lineNo = 0;
        return fail("the layout has no column");
    }
    return layout;
}

std::optional<ReportLayout> loadReportLayout(const std::filesystem::path& folder, std::string_view name,
                                             std::string* error) {
    const std::filesystem::path file = folder / (std::string(name) + ".rpt");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The parser knows only line numbers; its reason is collected here so that the file name can
    // be put before it.
    std::string why;
    auto layout = parseReportLayout(text, &why);
    if (!layout && error) *error = file.string() + ", " + why;
    return layout;
}

std::string reportFieldText(const Layout& fields, const Record& record, std::string_view field) {
    const FieldDef* f = findField(fields, field);
    if (!f) return {};
    switch (f->type) {
        case FieldType::Character: {
            return std::string(trimTrailingBlanks(record.text(f->name)));
        }
        case FieldType::Memo:
            return record.text(f->name);
        case FieldType::Numeric: {
            char buf[64];
            // A blank N field reads as 0 and so prints as a number: with two decimals it gives
            // "0.00", as 12.5 gives "12.50".
            std::snprintf(buf, sizeof buf, "%.*f", f->decimals, record.number(f->name));
            return buf;
        }
        case FieldType::Date: {
            const Date d = record.date(f->name);
            if (d.isEmpty()) return {};
            char buf[16];
            // The remainders keep each part to two digits, so 7 March 2024 prints as 07/03/24; the
            // century is lost.
            std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.day % 100, d.month % 100, d.year % 100);
            return buf;
        }
        case FieldType::Logical:
            // Only a stored T or Y, in either case, counts as true; a blank or "?" prints F.
            return record.logical(f->name) ? "T" : "F";
    }
    return {};
}

// Copies the line piece by piece, replacing each {key}. Inserted text goes straight to `out` and
// is not searched again, so braces inside a field's value stay as they are.
std::string expandReportLine(const ReportRun& run, std::string_view line) {
    std::string out;
    while (!line.empty()) {
        const size_t open = line.find('{');
        const size_t close = open == std::string_view::npos ? open : line.find('}', open);
        // An opening brace without a closing one is no key: the remainder is copied unchanged.
        if (close == std::string_view::npos) {
            out += line;
            break;
        }
        out += line.substr(0, open);
        // In "Dt {hd}!" the braces stand at 3 and 6, so the key is the 2 characters from position
        // 4.
        const std::string_view key = line.substr(open + 1, close - open - 1);
        // Tested before the fields, so a table field named hd cannot be reached by this spelling.
        // An unknown field, or a run without records, leaves nothing in the key's place.
        if (key == "hd")
            out += run.hd;
        else if (!run.records.empty())
            out += reportFieldText(run.fields, run.records.front(), key);
        line.remove_prefix(close + 1);
    }
    return out;
}

// Needs a layout with at least one column and a positive sum of weights, as parseReportLayout
// ensures.
void paintReport(const ReportRun& run, QPagedPaintDevice& device) {
    const ReportLayout& l = run.layout;
    QTextDocument doc;
    const QFont body(QString::fromStdString(l.fontFamily), l.fontSize);
    doc.setDefaultFont(body);

    QTextCharFormat plain;
    plain.setFont(body);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat titleFormat = bold;
    titleFormat.setFontPointSize(l.fontSize + 6);
    QTextCharFormat hindi;
    hindi.setFont(QFont(QString::fromStdString(l.hindiFamily), l.hindiSize));

    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setBottomMargin(6);
    // A new document already holds one empty block; the title uses it, where insertBlock would
    // leave a blank line above.
    cursor.setBlockFormat(centred);
    cursor.insertText(display(l.title), titleFormat);
    for (const std::string& line : l.lines) {
        cursor.insertBlock(centred);
        cursor.insertText(display(expandReportLine(run, line)), plain);
    }
    QTextBlockFormat gap;
    gap.setBottomMargin(4);
    // Ends the centred headings and gives the table a block of its own to follow.
    cursor.insertBlock(gap);

    QTextTableFormat table;
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Qt repeats header rows at the top of each page the table runs on to.
    table.setHeaderRowCount(1);
    table.setCellPadding(3);
    table.setCellSpacing(0);
    table.setBorder(1);
    table.setBorderBrush(QColor(110, 110, 110));
    table.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    int total = 0;
    for (const ReportColumn& c : l.columns) total += c.weight;
    QList<QTextLength> widths;
    // Weights 1 and 3 give 25 and 75 percent; the 100.0 keeps the division from being done in
    // integers.
    for (const ReportColumn& c : l.columns)
        widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * c.weight / total));
    table.setColumnWidthConstraints(widths);

    const int columns = static_cast<int>(l.columns.size());
    // The extra row holds the captions, so a run without records still prints the table's head.
    QTextTable* grid = cursor.insertTable(static_cast<int>(run.records.size()) + 1, columns, table);
    const auto put = [grid](int row, int column, const QString& text, Qt::Alignment align,
                            const QTextCharFormat& format) {
        QTextCursor cell = grid->cellAt(row, column).firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(align);
        cell.setBlockFormat(block);
        cell.insertText(text, format);
        // Words in the larger Hindi font and numbers beside them share the row's middle.
        QTextTableCellFormat middle;
        middle.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        grid->cellAt(row, column).setFormat(middle);
    };
    for (int c = 0; c < columns; ++c) {
        const ReportColumn& column = l.columns[static_cast<size_t>(c)];
        put(0, c, display(column.caption), qtAlign(column.align), bold);
        QTextTableCellFormat head;
        head.setBackground(QColor(225, 225, 225));
        // setFormat replaces the cell format that `put` has just set, so the vertical alignment
        // has to be given again with the background.
        head.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        grid->cellAt(0, c).setFormat(head);
    }
    for (size_t r = 0; r < run.records.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const ReportColumn& column = l.columns[static_cast<size_t>(c)];
            const std::string text = reportFieldText(run.fields, run.records[r], column.field);
            const bool latin = isLatinText(text);  // "[ Space ]" in a Hindi column
            // Records start at row 1, below the captions. Text that isLatinText accepts keeps the
            // body font even in a column marked hindi.
            put(static_cast<int>(r) + 1, c, display(text), qtAlign(column.align),
                column.hindi && !latin ? hindi : plain);
        }
    }
    // The document was given no page size, so print breaks it into pages to suit the device.
    doc.print(&device);
}

bool writeReportPdf(const ReportRun& run, const std::filesystem::path& pdf, std::string* error) {
    const QString path = QString::fromStdString(pdf.string());
    {
        // QPdfWriter says nothing when its file cannot be opened: find out first.
        QFile probe(path);
        // Opening with Truncate creates the file or empties an old one, so the size check at the
        // end cannot mistake earlier content for this run's output.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (error) *error = pdf.string() + ": " + probe.errorString().toStdString();
            return false;
        }
    }
    {
        // The writer lives in its own block so that its file is finished and closed before the
        // size is read.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(display(run.layout.title));
        paintReport(run, writer);
    }
    if (QFile(path).size() == 0) {
        if (error) *error = pdf.string() + ": nothing was written";
        return false;
    }
    return true;
}

}  // namespace vandrel

#pragma once
// The report engine: a report layout is a small text file of our own (one per report, beside the
// program) that names a title, heading lines, and the columns to print. A run of a report is the
// layout, the heading text `hd` and the records of one table in record order; it is laid out
// with QTextDocument onto any paged device (a printer in the preview, a PDF file).
//
// Layout file, one statement per line ('#' starts a comment line; texts are 8-bit, shown as
// Windows-1252 like every table text):
//   title <text>                           the report's title, large, centred
//   line <text>                            a heading line; {hd} is the heading text, {field} that
//                                          field of the first record ("" when there is none)
//   font <size> <family>                   the body font (default 11 Times New Roman)
//   hindifont <size> <family>              the font of columns marked hindi (default 14 DevLys 010)
//   column <field> <weight> <opts> <caption>
//                                          one column: its share of the width is weight / sum of
//                                          weights; opts a comma list of left, right, center, hindi
//                                          (or "-"); the caption is the rest of the line
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table.h"

class QPagedPaintDevice;
class QWidget;

namespace vandrel {

struct ReportColumn {
    enum class Align { Left, Right, Center };
    std::string field;
    std::string caption;
    int weight = 1;
    Align align = Align::Left;
    bool hindi = false;  // cells in the Hindi font
    friend bool operator==(const ReportColumn&, const ReportColumn&) = default;
};

struct ReportLayout {
    std::string title;
    std::vector<std::string> lines;
    std::string fontFamily = "Times New Roman";
    int fontSize = 11;
    std::string hindiFamily = "DevLys 010";
    int hindiSize = 14;
    std::vector<ReportColumn> columns;
};

// Parses a layout file's text; nothing (and `error` says which line and why) when it is not valid.
std::optional<ReportLayout> parseReportLayout(std::string_view text, std::string* error = nullptr);
// Reads `<folder>/<name>.rpt`.
std::optional<ReportLayout> loadReportLayout(const std::filesystem::path& folder, std::string_view name,
                                             std::string* error = nullptr);

// One run of a report: what the preview shows and prints.
struct ReportRun {
    std::string name;  // the layout's name, e.g. "smry"
    ReportLayout layout;
    std::string hd;               // the heading text
    Layout fields;                // the layout of the table the records come from
    std::vector<Record> records;  // in record order
};

// The text of `field` in `record` as the report prints it: C without trailing blanks, M as it
// is, N with its decimals, D as dd/mm/yy, L as T or F; "" for a field the table does not have.
std::string reportFieldText(const Layout& fields, const Record& record, std::string_view field);
// A heading line with {hd} and {field} filled in.
std::string expandReportLine(const ReportRun& run, std::string_view line);

// Lays the run out on `device` (a QPrinter or QPdfWriter), page after page.
void paintReport(const ReportRun& run, QPagedPaintDevice& device);
// Writes the run to a PDF file on A4; false (and `error`) when the file could not be written.
bool writeReportPdf(const ReportRun& run, const std::filesystem::path& pdf, std::string* error = nullptr);

// The print preview, behind a seam so that tests record the run instead of opening a dialog.
class ReportPreview {
public:
    virtual ~ReportPreview() = default;
    // Shows the run in a modal preview over `parent`; the user prints from there.
    virtual void preview(const ReportRun& run, QWidget* parent) = 0;
};

}  // namespace vandrel

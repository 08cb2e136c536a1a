#pragma once
// The real print preview of a report: Qt's preview dialog, from which the user prints.
#include "platform/report.h"

namespace vandrel {

class PrintPreviewReport final : public ReportPreview {
public:
    void preview(const ReportRun& run, QWidget* parent) override;
};

// Runs report `name` of the program folder over `records` (of a table with layout `fields`)
// with heading text `hd`. A layout file that is missing or cannot be read shows no preview.
// Returns whether a preview was shown.
bool runReport(ReportPreview& preview, const std::filesystem::path& folder, const std::string& name,
               const std::string& hd, const Layout& fields, std::vector<Record> records, QWidget* parent);

}  // namespace vandrel

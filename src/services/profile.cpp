#include "profile.h"

#include <cmath>
#include <cstdio>

#include "platform/table.h"
#include "platform/trim.h"
#include "table_layouts.h"

namespace vandrel::profile {

namespace {

// A table for writing: a missing one gets its layout and is created by the first write.
Table openForWrite(const std::filesystem::path& folder, std::string_view name, const Layout& layout) {
    Table table = Table::open(folder, name);
    // Only a missing table is given the layout, which blankRecord and setText need later; an
    // existing table keeps the layout it was opened with.
    if (table.status() == TableStatus::Missing) table.setLayout(layout);
    return table;
}

// The value of the leading digits of `text` (0 when it starts with none).
std::int64_t leadingNumber(std::string_view text) {
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Each digit shifts the value one decimal place: "12a4" gives 1, then 12, and stops at the
        // letter.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool mobileStored(const std::filesystem::path& folder) {
    const Table reg = Table::open(folder, "reg");
    if (reg.count() == 0) return false;
    return trimBlanks(reg.record(1).text("mob")).size() >= 10;
}

bool validMobile(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    return t.size() == 10 && t != "9999999999";
}

bool storeMobile(const std::filesystem::path& folder, std::string_view mob) {
    Table reg = openForWrite(folder, "reg", layouts::reg());
    if (reg.count() == 0) {
        Record record = reg.blankRecord();
        record.setText("mob", mob);
        return reg.append(record);
    }
    // Only mob is replaced, so the machine number in the same record survives a change of mobile
    // number.
    return reg.replaceText(1, "mob", mob);
}

std::string rollLineText(double rol, std::string_view mob) {
    if (rol == 0) return "Your Roll Number for Online Exam : Generated after next online submission.";
    const std::int64_t roll = std::llround(rol) + leadingNumber(trimBlanks(mob).substr(0, 4));
    char digits[32];
    std::snprintf(digits, sizeof digits, "%10lld", static_cast<long long>(roll));
    return std::string("Your Roll Number For Online Exam : ") + digits;
}

std::string rollLine(const std::filesystem::path& folder) {
    const Table reg = Table::open(folder, "reg");
    if (reg.count() == 0) return rollLineText(0, {});
    const Record& first = reg.record(1);
    return rollLineText(first.number("rol"), first.text("mob"));
}

std::int64_t readTarget(const std::filesystem::path& folder) {
    const Table target = Table::open(folder, "target");
    if (target.count() == 0) return 0;
    // The field is read as a double and rounded to the nearest whole number, halves away from
    // zero.
    return std::llround(target.record(1).number("target"));
}

bool storeTarget(const std::filesystem::path& folder, std::int64_t value) {
    Table target = openForWrite(folder, "target", layouts::target());
    if (target.count() == 0) {
        Record record = target.blankRecord();
        record.setNumber("target", static_cast<double>(value));
        return target.append(record);
    }
    return target.replaceNumber(1, "target", static_cast<double>(value));
}

}  // namespace vandrel::profile

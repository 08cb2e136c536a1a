#pragma once
// A small engine for FoxPro 2 tables (.dbf, first byte 0xF5, code page Windows-1252) with
// .fpt memo files (block size 64). A table is read whole into memory; every write goes to a
// temporary file that is then renamed over the old one, so a table is never left half-written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <variant>
#include <optional>
#include <string>
#include <vector>

namespace vandrel {

enum class FieldType : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L', Memo = 'M' };

struct FieldDef {
    std::string name;   // at most 10 characters, stored upper-case, looked up ignoring case
    FieldType type = FieldType::Character;
    int width = 10;     // C: 1..254; N: 1..20; D: 8; L: 1; M: 4 (fixed by the format)
    int decimals = 0;   // N only
};

using Layout = std::vector<FieldDef>;

struct Date {
    int year = 0, month = 0, day = 0;   // all 0: the empty date
    bool isEmpty() const { return year == 0 && month == 0 && day == 0; }
    friend bool operator==(const Date&, const Date&) = default;
};

// One field's value, kept as the table keeps it: C as stored (blank padded to its width),
// M as the memo's bytes, N as a number, D as a date, L as a flag.
class Record {
public:
    Record() = default;
    explicit Record(std::shared_ptr<const Layout> layout);

    // Text of a C or M field (C keeps its trailing blanks); "" for a name not in the layout.
    std::string text(std::string_view field) const;
    double number(std::string_view field) const;
    Date date(std::string_view field) const;
    bool logical(std::string_view field) const;

    // Setters return false for a name not in the layout or a value of the wrong kind.
    // A C text longer than its width is cut to the width; shorter is blank padded.
    bool setText(std::string_view field, std::string_view value);
    bool setNumber(std::string_view field, double value);
    bool setDate(std::string_view field, Date value);
    bool setLogical(std::string_view field, bool value);

    bool isDeleted() const { return m_deleted; }

private:
    friend class Table;
    using Value = std::variant<std::string, double, Date, bool>;
    int index(std::string_view field) const;
    std::shared_ptr<const Layout> m_layout;
    std::vector<Value> m_values;   // one per field of the layout
    bool m_deleted = false;
};

enum class TableStatus {
    Ok,        // read (or created) without fault
    Missing,   // no such file: reads as empty; the first write creates it
    Damaged,   // the file(s) could not be read whole: reads as empty; writes are refused
    WriteFailed
};

class Table {
public:
    // Opens the table at `path` (".dbf" is added when the path has no extension) and reads it whole.
    static Table open(const std::filesystem::path& path);
    // Opens table `name` in `folder` (name without extension, matched ignoring case).
    static Table open(const std::filesystem::path& folder, std::string_view name);
    // Writes a new, empty table with `layout` (and its memo file when the layout has M fields).
    // Refuses (status WriteFailed, nothing written) when a file already stands there and
    // `replaceExisting` is false.
    static Table create(const std::filesystem::path& path, const Layout& layout, bool replaceExisting = false);

    TableStatus status() const { return m_status; }
    bool ok() const { return m_status == TableStatus::Ok; }
    const std::string& error() const { return m_error; }   // why the table is Damaged or a write failed
    const std::filesystem::path& path() const { return m_path; }
    const Layout& layout() const { return *m_layout; }

    int count() const { return static_cast<int>(m_records.size()); }
    // Record `recno`, counted from 1 in record order. Out of range: an empty record of the layout.
    const Record& record(int recno) const;
    Record blankRecord() const { return Record(m_layout); }

    // Each write changes the table in memory and rewrites its files atomically. It returns false
    // (and changes nothing on disk) when the table is Damaged, the layout is unknown (a Missing
    // table opened without layout), or the write failed.
    bool append(const Record& record);
    bool appendMany(const std::vector<Record>& records);
    bool replace(int recno, const Record& record);
    bool replaceText(int recno, std::string_view field, std::string_view value);
    bool replaceNumber(int recno, std::string_view field, double value);
    bool empty();   // drops every record, keeps the layout

    // First record number >= from whose record satisfies `pred`, in record order.
    std::optional<int> locate(const std::function<bool(const Record&)>& pred, int from = 1) const;
    // Calls `fn(recno, record)` for every record in record order.
    void scan(const std::function<void(int, const Record&)>& fn) const;

    // Gives a Missing table the layout it will be created with at its first write.
    void setLayout(const Layout& layout);

private:
    bool save();
    std::filesystem::path m_path;
    std::shared_ptr<const Layout> m_layout = std::make_shared<Layout>();
    std::vector<Record> m_records;
    TableStatus m_status = TableStatus::Missing;
    std::string m_error;
};

} // namespace vandrel

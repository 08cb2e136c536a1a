#pragma once
// A small engine for FoxPro 2 tables (.dbf, code page Windows-1252) with .fpt memo files
// (block size 64). A table is read whole into memory; every write goes to temporary files that
// are then renamed over the old ones, so a table is never left half-written. Only appendInPlace
// (for a scratch table on the key path) writes into the files as they stand.
//
// On disk: the first byte is 0xF5 when the layout has memo fields and 0x03 when it has none (the
// byte FoxPro writes for a table without memos; readers that see 0xF5 may insist on an .fpt).
// A memo field is 10 wide and holds its block number as right-aligned ASCII digits, blanks for no
// memo, as FoxPro 2 writes it. Tables with 4-byte binary block numbers (written by earlier builds
// of this program) are read too, and written in the standard form from their next write on.
// Records marked deleted ('*') are read, counted and written back with their mark; this program
// never deletes a record itself.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel {

enum class FieldType : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L', Memo = 'M' };

struct FieldDef {
    std::string name;  // at most 10 characters, stored upper-case, looked up ignoring case
    FieldType type = FieldType::Character;
    int width = 10;    // C: 1..254; N: 1..20; D: 8; L: 1; M: 10 (fixed by the format; set for you)
    int decimals = 0;  // N only: 0, or 1..15 with width >= decimals + 2
};

using Layout = std::vector<FieldDef>;

struct Date {
    int year = 0, month = 0, day = 0;  // all 0: the empty date
    bool isEmpty() const { return year == 0 && month == 0 && day == 0; }
    friend bool operator==(const Date&, const Date&) = default;
};

namespace detail {
struct Schema;  // a layout with its record offsets, shared by every record of a table
}

// One record, kept as the table keeps it: C blank padded to its width, N as its right-aligned
// digits, D as YYYYMMDD, L as one letter, M as the memo's bytes (any length, any byte).
class Record {
public:
    Record() = default;
    explicit Record(std::shared_ptr<const Layout> layout);

    // Text of a C or M field (C keeps its trailing blanks); "" for a name not in the layout
    // or a field of another type.
    std::string text(std::string_view field) const;
    // The value as stored: a number set with more decimals than the field has reads back rounded.
    // Blank reads as 0. Values beyond 2^53 are as exact as a double is.
    double number(std::string_view field) const;
    Date date(std::string_view field) const;
    bool logical(std::string_view field) const;  // 'T', 't', 'Y', 'y' are true; '?', ' ' false

    // Setters return false (and leave the field as it was) for a name not in the layout or a
    // value of the wrong kind. A C text longer than its width is cut to the width; shorter is
    // blank padded. A number is rounded half away from zero to the field's decimals; when it does
    // not fit the width, decimals are dropped one by one; when even the whole number does not
    // fit (or it is not finite), the setter refuses it: no digit is cut and no stars are stored.
    // A date must be empty or a real calendar date with a four-digit year.
    bool setText(std::string_view field, std::string_view value);
    bool setNumber(std::string_view field, double value);
    bool setDate(std::string_view field, Date value);
    bool setLogical(std::string_view field, bool value);

    bool isDeleted() const { return m_deleted; }

private:
    friend class Table;
    int index(std::string_view field) const;
    std::shared_ptr<const detail::Schema> m_schema;
    std::string m_raw;                 // the record's bytes after the deletion flag (memo slots unused)
    std::vector<std::string> m_memos;  // one per M field, in layout order
    bool m_deleted = false;
};

enum class TableStatus {
    Ok,       // read (or created) without fault
    Missing,  // no such file: reads as empty; the first write creates it
    Damaged,  // the file(s) could not be read whole: what is readable is read; writes are refused
    WriteFailed
};

class Table {
public:
    Table();  // no file, no layout: status Missing
    // Opens the table at `path` (".dbf" is added when the path has no extension) and reads it
    // whole. When no file has exactly that name, one whose name differs only in case is taken.
    static Table open(const std::filesystem::path& path);
    // Opens table `name` in `folder` (name without extension, matched ignoring case).
    static Table open(const std::filesystem::path& folder, std::string_view name);
    // Writes a new, empty table with `layout` (and its memo file when the layout has M fields).
    // Refuses (status WriteFailed, nothing written) when a file already stands there and
    // `replaceExisting` is false, or when the layout is not valid.
    static Table create(const std::filesystem::path& path, const Layout& layout, bool replaceExisting = false);

    TableStatus status() const { return m_status; }
    bool ok() const { return m_status == TableStatus::Ok; }
    const std::string& error() const { return m_error; }  // why the table is Damaged or a write failed
    // A Damaged table holds what could be salvaged: every record whose bytes are whole (a field
    // that cannot be read reads as blank) and every memo that lies within the memo file; the
    // memos that do not read as empty, and this counts them.
    int unreadableMemos() const { return m_lostMemos; }
    // Of a Damaged table: the records its header counts that the file does not hold whole, and
    // the numbers of the salvaged records with a field (or memo) that could not be read, in
    // record order, each once.
    std::int64_t unreadRecords() const { return m_unreadRecords; }
    std::vector<int> damagedRecords() const;
    // Copies the table's files as they stand on disk, byte for byte, beside them as
    // "<name>_<label>.dbf" (and ".fpt" when it has a memo file). Nothing is ever written over:
    // when a name is taken, "_2", "_3" and so on follow the label. Returns the copy's .dbf, or an
    // empty path with `error` set (and no copy left behind).
    std::filesystem::path keepCopy(std::string_view label, std::string& error) const;
    // The way on for a Damaged table, once its files are kept: rewrites it in the standard form
    // from what was salvaged (a field that could not be read blank, a lost memo empty), after which
    // it is Ok and takes writes again. A table whose very layout could not be read becomes an empty
    // table of `layout`. False when the table is not Damaged or the write fails; it then stays
    // Damaged, and error() says why.
    bool rewriteSalvaged(const Layout& layout);
    const std::filesystem::path& path() const { return m_path; }
    const Layout& layout() const;

    // Deleted records are included.
    int count() const { return static_cast<int>(m_records.size()); }
    // Record `recno`, counted from 1 in record order. Out of range: an empty record of the layout.
    // The reference lasts until the next write through this table.
    const Record& record(int recno) const;
    Record blankRecord() const { return m_blank; }

    // Each write changes the table in memory and rewrites its files atomically. It returns false
    // (and changes nothing on disk or in memory) when the table is Damaged, the layout is unknown
    // (a Missing table opened without layout), a record has another layout than the table, or the
    // write failed (status WriteFailed, error() says why; a later write may succeed).
    bool append(const Record& record);
    bool appendMany(const std::vector<Record>& records);
    bool replace(int recno, const Record& record);
    // Replaces several records in one rewrite: all of them or, when any is refused or the write
    // fails, none.
    bool replaceMany(const std::vector<std::pair<int, Record>>& changes);
    bool replaceText(int recno, std::string_view field, std::string_view value);
    bool replaceNumber(int recno, std::string_view field, double value);
    bool empty();  // drops every record, keeps the layout

    // Appends `record` to the table at `path` where its files stand, without rewriting them and
    // without waiting for the disk: for a scratch table written while the user types, whose loss
    // in a power cut costs nothing. Only the headers are read. The memos go after the end of the
    // memo file, then the record after the last one, and last the header takes the new count, so
    // a program killed at any moment leaves every counted record whole. Returns false, with the
    // files as they were, when they are not a table of the record's layout exactly as this engine
    // writes it (missing, another layout, the old memo form, anything after the end mark, a memo
    // file of another size than its header says) or a write fails; the caller then appends
    // through the atomic rewrite, which deals with every such table or says why it cannot.
    static bool appendInPlace(const std::filesystem::path& path, const Record& record);

    // First record number >= from whose record satisfies `pred`, in record order.
    std::optional<int> locate(const std::function<bool(const Record&)>& pred, int from = 1) const;
    // Calls `fn(recno, record)` for every record in record order.
    void scan(const std::function<void(int, const Record&)>& fn) const;

    // Gives a table that has no file yet (Missing) the layout it will be created with at its
    // first write. Ignored once the table exists; an invalid layout leaves the table without one.
    void setLayout(const Layout& layout);

private:
    struct MemoRef {
        std::uint32_t block = 0;  // 0: no memo
        std::uint32_t length = 0;
    };
    // load() and save() in named steps (table.cpp).
    struct RecordReader;  // reads the records once the layout is known, noting what cannot be read
    void load();
    void setSchema(std::shared_ptr<const detail::Schema> schema);
    bool writable();
    bool compatible(const Record& record) const;
    bool save(bool dbfFirst = false);
    bool layOutMemos(std::vector<MemoRef>& refs, std::string& memo);
    std::string dbfImage(const std::vector<MemoRef>& refs) const;
    bool replaceFiles(const std::string* memo, const std::string& dbf, bool dbfFirst);
    static void putRecord(char* rec, const Record& record, const MemoRef* refs);
    bool fail(std::string message);

    std::filesystem::path m_path;      // the .dbf
    std::filesystem::path m_memoPath;  // the .fpt beside it
    std::shared_ptr<const detail::Schema> m_schema;
    std::vector<Record> m_records;
    Record m_blank;
    TableStatus m_status = TableStatus::Missing;
    std::string m_error;
    int m_lostMemos = 0;
    std::int64_t m_unreadRecords = 0;
    struct FieldRef {
        std::uint32_t record = 0;  // index into m_records
        std::uint32_t field = 0;   // index into the layout
    };
    std::vector<FieldRef> m_unreadable;  // of a Damaged table: the fields that read as blank
    bool m_exists = false;               // the files stand on disk as last read or written

    // The memo file as it stands on disk, and where the on-disk .dbf points into it (one entry
    // per record and memo field). A rewrite keeps every block the on-disk .dbf points at, so the
    // old .dbf stays valid with the new .fpt (see save()).
    std::string m_memoImage;
    std::uint32_t m_blockSize = 64;
    std::vector<MemoRef> m_diskRefs;
    bool m_memoImageOnDisk = false;
};

}  // namespace vandrel

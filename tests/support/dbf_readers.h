#pragma once
// Reads tables with independent readers — Python's dbf package and LibreOffice Calc — and
// compares what they read with what the table engine holds, field by field and byte for byte.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/table.h"

namespace vandrel::test {

// One table as a reader gave it. Texts (C and M) are Windows-1252 bytes; N is a number (NaN:
// blank); D is "YYYYMMDD" or "" for no date; L is "T", "F" or "" for unknown.
struct ReadTable {
    std::string error;  // empty when the reader read the table
    std::vector<std::string> fields;
    struct Row {
        bool deleted = false;
        std::vector<std::string> texts;  // one per field; numbers as their JSON text
    };
    std::vector<Row> records;
};

namespace detail {

// Both readers print the same JSON: texts as the hex of their Windows-1252 bytes.
inline ReadTable fromJson(const std::string& json, const std::string& what) {
    ReadTable out;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &err);
    if (err.error != QJsonParseError::NoError) {
        out.error = what + ": no readable answer: " + json.substr(0, 2000);
        return out;
    }
    const QJsonObject root = doc.object();
    for (const QJsonValue& f : root["fields"].toArray()) out.fields.push_back(f.toString().toStdString());
    for (const QJsonValue& r : root["records"].toArray()) {
        ReadTable::Row row;
        row.deleted = r.toObject()["deleted"].toBool();
        for (const QJsonValue& v : r.toObject()["values"].toArray()) {
            if (v.isObject())
                row.texts.push_back(QByteArray::fromHex(v.toObject()["hex"].toString().toLatin1()).toStdString());
            else if (v.isDouble())
                row.texts.push_back(QString::number(v.toDouble(), 'g', 17).toStdString());
            else if (v.isBool())
                row.texts.push_back(v.toBool() ? "T" : "F");
            else
                row.texts.push_back(v.toString().toStdString());  // dates; "" for null
        }
        out.records.push_back(std::move(row));
    }
    return out;
}

struct Run {
    bool finished = false;
    int exitCode = -1;
    std::string out, err;
};

inline Run run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    Run r;
    if (!p.waitForStarted()) return r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.err = "did not finish in time";
        return r;
    }
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err += p.readAllStandardError().toStdString();
    return r;
}

}  // namespace detail

inline bool havePythonModule(const char* module) {
    return detail::run("/usr/bin/python3", {"-c", QString("import ") + module}, 60000).exitCode == 0;
}
inline bool havePythonDbf() { return havePythonModule("dbf"); }
inline bool haveDbfread() { return havePythonModule("dbfread"); }
inline bool havePgdbf() { return std::filesystem::exists("/usr/bin/pgdbf"); }
inline bool haveCalc() { return std::filesystem::exists("/usr/bin/soffice"); }

// CI runs with the variable CI set: there a missing reader is a lost package, not a lighter machine.
inline bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string(ci) != "0" && std::string(ci) != "false";
}

}  // namespace vandrel::test

// Skips the rest of the test when a reader is missing, but fails it under CI, so that losing a
// package cannot quietly turn the comparison off.
#define VANDREL_NEED_READER(available, package)                                  \
    do {                                                                         \
        if (!(available)) {                                                      \
            if (::vandrel::test::underCi())                                      \
                GTEST_FAIL() << "reader missing under CI (package " package ")"; \
            else                                                                 \
                GTEST_SKIP() << "reader missing (package " package ")";          \
        }                                                                        \
    } while (false)

namespace vandrel::test {

// Every record, deleted ones with their mark. Bytes that Windows-1252 leaves unassigned come back
// as they are (the reader itself would refuse them).
inline ReadTable readWithPythonDbf(const std::filesystem::path& dbf) {
    static const char* script = R"(
import sys, json, codecs, dbf
t = dbf.Table(sys.argv[1], codepage='cp1252')
t.open()
t._meta.decoder = lambda b, errors='strict': (codecs.decode(bytes(b), 'cp1252', 'surrogateescape'), len(b))
types = [t.field_info(n).field_type for n in t.field_names]
def enc(v, kind):
    if v is None: return None
    if isinstance(v, str): return {'hex': v.encode('cp1252', 'surrogateescape').hex()}
    if isinstance(v, bytes): return {'hex': v.hex()}
    if hasattr(v, 'strftime'): return v.strftime('%Y%m%d')
    if isinstance(v, bool): return v
    if hasattr(dbf, 'Logical') and isinstance(v, dbf.Logical): return None if v is dbf.Unknown else bool(v)
    return float(v)
records = []
for r in t:
    records.append({'deleted': dbf.is_deleted(r), 'values': [enc(r[n], k) for n, k in zip(t.field_names, types)]})
t.close()
print(json.dumps({'fields': [n.upper() for n in t.field_names], 'records': records}))
)";
    const detail::Run r = detail::run("/usr/bin/python3", {"-c", script, QString::fromStdString(dbf.string())}, 120000);
    if (!r.finished || r.exitCode != 0) {
        ReadTable out;
        out.error = "python3-dbf failed on " + dbf.filename().string() + ": " + r.err.substr(0, 2000);
        return out;
    }
    return detail::fromJson(r.out, "python3-dbf on " + dbf.filename().string());
}

// The records dbfread gives, in file order: it reads up to the first 0x1A or the end of the
// file (not the header's count) and lists deleted records apart, so these are the live ones only
// (compare with deletedListed = false).
inline ReadTable readWithDbfreadRecords(const std::filesystem::path& dbf) {
    static const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='surrogateescape')
def enc(v):
    if v is None: return None
    if isinstance(v, str): return {'hex': v.encode('cp1252', 'surrogateescape').hex()}
    if isinstance(v, bytes): return {'hex': v.hex()}
    if hasattr(v, 'strftime'): return v.strftime('%Y%m%d')
    if isinstance(v, bool): return v
    return float(v)
records = [{'deleted': False, 'values': [enc(v) for v in r.values()]} for r in t]
print(json.dumps({'fields': [f.name.upper() for f in t.fields], 'records': records}))
)";
    const detail::Run r = detail::run("/usr/bin/python3", {"-c", script, QString::fromStdString(dbf.string())}, 120000);
    if (!r.finished || r.exitCode != 0) {
        ReadTable out;
        out.error = "dbfread failed on " + dbf.filename().string() + ": " + r.err.substr(0, 2000);
        return out;
    }
    return detail::fromJson(r.out, "dbfread on " + dbf.filename().string());
}

// Converts the tables to CSV with LibreOffice Calc (headless, a profile folder of its own, a
// Windows-1252 import) and reads the CSV back. Calc leaves deleted records out, drops the trailing
// blanks of texts and keeps every line break as LF; a conversion that hangs is killed and fails.
inline std::map<std::string, ReadTable> readWithCalc(const std::vector<std::filesystem::path>& tables) {
    std::map<std::string, ReadTable> out;
    QTemporaryDir work;
    const QString profile = work.path() + "/profile", csv = work.path() + "/csv";
    QStringList args = {"-k",
                        "10",
                        "240",
                        "/usr/bin/soffice",
                        "-env:UserInstallation=file://" + profile,
                        "--headless",
                        "--norestore",
                        "--infilter=dBase:ANSI",
                        "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,true,false",
                        "--outdir",
                        csv};
    for (const auto& t : tables) args << QString::fromStdString(t.string());
    const detail::Run conversion = detail::run("/usr/bin/timeout", args, 270000);

    // Calc writes UTF-8 and shows an unassigned byte b as U+F100 + b.
    static const char* script = R"(
import sys, csv, json
def back(s):
    return bytes(ord(c) - 0xF100 if 0xF100 <= ord(c) <= 0xF1FF else c.encode('cp1252')[0] for c in s)
with open(sys.argv[1], encoding='utf-8', newline='') as f:
    rows = list(csv.reader(f))
head = rows[0]
kinds = [h.split(',')[1] for h in head]
def value(text, kind):
    if kind in 'CM': return {'hex': back(text).hex()}
    if kind == 'N': return float(text) if text != '' else None
    if kind == 'D':
        if text == '': return ''
        m, d, y = text.split('/')
        return '%04d%02d%02d' % (int(y), int(m), int(d))
    if kind == 'L': return {'TRUE': True, 'FALSE': False}.get(text)
    return text
records = [{'deleted': False, 'values': [value(c, k) for c, k in zip(r + [''] * (len(head) - len(r)), kinds)]}
           for r in rows[1:]]
print(json.dumps({'fields': [h.split(',')[0] for h in head], 'records': records}))
)";
    for (const auto& t : tables) {
        const std::string name = t.filename().string();
        const QString file = csv + "/" + QString::fromStdString(t.stem().string()) + ".csv";
        if (!QFile::exists(file)) {
            out[name].error = "Calc wrote no CSV for " + name + " (exit " + std::to_string(conversion.exitCode) +
                              "): " + conversion.err.substr(0, 2000);
            continue;
        }
        const detail::Run r = detail::run("/usr/bin/python3", {"-c", script, file}, 120000);
        if (!r.finished || r.exitCode != 0)
            out[name].error = "the CSV of " + name + " could not be read: " + r.err.substr(0, 2000);
        else
            out[name] = detail::fromJson(r.out, "Calc on " + name);
    }
    return out;
}

struct CompareRules {
    bool deletedListed = true;       // the reader lists deleted records (with their mark)
    bool textsRightTrimmed = false;  // the reader drops the trailing blanks of C fields
    bool lineBreaksAsLf = false;     // the reader gives CR LF and CR as LF
};

// The differences between what the engine holds and what a reader read; empty when they agree.
inline std::vector<std::string> differences(const Table& table, const ReadTable& read, const CompareRules& rules) {
    std::vector<std::string> diffs;
    if (!read.error.empty()) return {read.error};
    const Layout& layout = table.layout();
    std::vector<std::string> names;
    for (const FieldDef& f : layout) names.push_back(f.name);
    if (read.fields != names) diffs.push_back("the fields differ");
    const auto lf = [&](std::string s) {
        if (!rules.lineBreaksAsLf) return s;
        std::string o;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\r') {
                o.push_back('\n');
                if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            } else {
                o.push_back(s[i]);
            }
        }
        return o;
    };
    const auto shown = [](const std::string& s) {
        std::string o;
        for (unsigned char c : s.substr(0, 60)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
            o += buf;
        }
        return o + (s.size() > 60 ? "... (" + std::to_string(s.size()) + " bytes)" : "");
    };
    std::size_t next = 0;
    for (int recno = 1; recno <= table.count() && diffs.size() < 20; ++recno) {
        const Record& r = table.record(recno);
        if (r.isDeleted() && !rules.deletedListed) continue;
        const std::string where = "record " + std::to_string(recno);
        if (next >= read.records.size()) {
            diffs.push_back(where + " is missing");
            continue;
        }
        const ReadTable::Row& row = read.records[next++];
        if (row.deleted != r.isDeleted()) diffs.push_back(where + ": the deletion mark differs");
        if (row.texts.size() != layout.size()) {
            diffs.push_back(where + " has " + std::to_string(row.texts.size()) + " values");
            continue;
        }
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const FieldDef& f = layout[i];
            const std::string& got = row.texts[i];
            std::string want;
            bool same = true;
            switch (f.type) {
                case FieldType::Character:
                    want = r.text(f.name);
                    if (rules.textsRightTrimmed)
                        while (!want.empty() && want.back() == ' ') want.pop_back();
                    same = got == want;
                    break;
                case FieldType::Memo:
                    want = lf(r.text(f.name));
                    same = got == want;
                    break;
                case FieldType::Numeric:
                    want = std::to_string(r.number(f.name));
                    same = (got.empty() || got == "nan") ? r.number(f.name) == 0
                                                         : std::fabs(std::stod(got) - r.number(f.name)) < 1e-9;
                    break;
                case FieldType::Date: {
                    const Date d = r.date(f.name);
                    char buf[16] = "";
                    if (!d.isEmpty()) std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
                    want = buf;
                    same = got == want;
                    break;
                }
                case FieldType::Logical:
                    want = r.logical(f.name) ? "T" : "F";
                    same = got == want;
                    break;
            }
            if (!same)
                diffs.push_back(where + ", " + f.name + ": read [" + shown(got) + "], stored [" + shown(want) + "]");
        }
    }
    if (next < read.records.size())
        diffs.push_back("the reader gave " + std::to_string(read.records.size() - next) + " records more");
    return diffs;
}

}  // namespace vandrel::test

#pragma once
// Reads a table with Python's dbfread (an independent reader) and hands back its fields as
// Windows-1252 bytes, so a test can compare them with what the engine wrote.
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vandrel::test {

struct DbfreadTable {
    std::string error;                                        // empty when dbfread read the table
    std::vector<std::map<std::string, std::string>> records;  // field name -> bytes (C without trailing blanks)
};

inline DbfreadTable readWithDbfread(const std::filesystem::path& dbf) {
    // Strict decoding: a byte that Windows-1252 lacks makes dbfread fail instead of guessing.
    static const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
names = t.field_names
for r in t:
    print('\t'.join(n + '=' + ('' if r[n] is None else str(r[n])).encode('cp1252').hex() for n in names))
)";
    DbfreadTable out;
    QProcess p;
    p.start("/usr/bin/python3", {"-c", script, QString::fromStdString(dbf.string())});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.error = "dbfread failed on " + dbf.string() + ": " + p.readAllStandardError().toStdString();
        return out;
    }
    std::istringstream lines(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        std::map<std::string, std::string> record;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) {
            const auto eq = cell.find('=');
            std::string bytes;
            for (std::size_t i = eq + 1; i + 1 < cell.size(); i += 2)
                bytes.push_back(static_cast<char>(std::stoi(cell.substr(i, 2), nullptr, 16)));
            record[cell.substr(0, eq)] = bytes;
        }
        out.records.push_back(std::move(record));
    }
    return out;
}

}  // namespace vandrel::test

#include "damaged_tables.h"

#include <set>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "screen.h"
#include "user_tables.h"

namespace vandrel {

namespace {

struct Words {
    std::string_view name;
    const char* table;   // what the user knows the table as
    const char* record;  // one record of it, singular and plural
    const char* records;
};

// result holds one record per wrong word of a saved test.
constexpr Words kWords[] = {
    {"result", "the result history", "word", "words"},
    {"per", "the practice history", "exercise", "exercises"},
    {"perhindi", "the Hindi practice history", "exercise", "exercises"},
    {"reg", "the profile table", "record", "records"},
    {"target", "the target table", "record", "records"},
};

const Words& wordsFor(std::string_view name) {
    for (const Words& w : kWords)
        if (w.name == name) return w;
    static const Words other{"", "the table", "record", "records"};
    return other;
}

std::string counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string firstUpper(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    return s;
}

}  // namespace

std::string damageText(std::string_view name, const Table& table) {
    const Words& w = wordsFor(name);
    std::string text = std::string(w.table) + " " + table.path().filename().string() + " is damaged: ";
    if (table.layout().empty()) return text + "nothing in it could be read";
    const std::vector<int> damaged = table.damagedRecords();
    const std::int64_t lost = table.unreadRecords() + std::int64_t(damaged.size());
    if (lost == 0) return text + "all it holds could still be read";
    text += counted(lost, w.record, w.records);
    if (name == "result") {
        // The tests a damaged word belongs to; a word that is not in the file at all names none.
        std::set<std::string> tests;
        for (int recno : damaged) tests.insert(table.record(recno).text("name"));
        if (!tests.empty()) text += " of " + counted(std::int64_t(tests.size()), "test", "tests");
    }
    return text + " could not be read";
}

WayOn offerWayOn(Context& context, std::string_view name, const QString& refused) {
    Table table = Table::open(context.folder, name);
    if (table.status() != TableStatus::Damaged) return WayOn::NotDamaged;

    const std::string label =
        "damaged_" + context.clock.now().toString(QStringLiteral("yyyyMMdd_HHmmss")).toStdString();
    const std::string copyName = table.path().stem().string() + "_" + label;
    const std::string damage = damageText(name, table);
    const QString question =
        (refused.isEmpty() ? codec::toDisplay(firstUpper(damage)) : refused + ", because " + codec::toDisplay(damage)) +
        QStringLiteral(".\n\nKeep a copy of the damaged files in the program folder (named ") +
        codec::toDisplay(copyName) + QStringLiteral(") and go on with what could be read?");
    if (!context.dialogs.ask(question, QStringLiteral("Message"))) return WayOn::Declined;

    // The copy first: only once the damaged files are safe is anything written over them.
    std::string error;
    const std::filesystem::path copy = table.keepCopy(label, error);
    if (copy.empty()) {
        context.dialogs.notice(QStringLiteral("The damaged files could not be copied, so nothing was changed.\n\n") +
                                   codec::toDisplay(error),
                               QStringLiteral("Message"), MessageKind::Warning);
        return WayOn::Failed;
    }
    Layout standard;
    for (const UserTable& t : userTables())
        if (t.name == name) standard = t.layout();
    if (!table.rewriteSalvaged(standard)) {
        context.dialogs.notice(QStringLiteral("The damaged files are kept as ") +
                                   codec::toDisplay(copy.stem().string()) + QStringLiteral(", but ") +
                                   codec::toDisplay(table.path().filename().string()) +
                                   QStringLiteral(" could not be rewritten.\n\n") + codec::toDisplay(table.error()),
                               QStringLiteral("Message"), MessageKind::Warning);
        return WayOn::Failed;
    }
    return WayOn::Repaired;
}

}  // namespace vandrel

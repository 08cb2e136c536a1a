#pragma once
// The way on for a damaged user table (reg, target, result, per, perhindi): one question says
// what could not be read and offers to keep the damaged files as a copy in the program folder
// and go on with what could be read. Every screen that writes a user table asks it here first.
#include <QString>
#include <string>
#include <string_view>

namespace vandrel {

struct Context;
class Table;

enum class WayOn {
    NotDamaged,  // nothing to ask: the table reads whole (or is missing)
    Repaired,    // Yes: the files are kept as a copy and the table now holds what could be read
    Declined,    // No: nothing changed
    Failed       // Yes, but the copy or the rewrite failed (the user was told why); nothing lost
};

// True when the write that waited on the question may go ahead.
inline bool mayWrite(WayOn w) { return w == WayOn::NotDamaged || w == WayOn::Repaired; }

// Asks the way on for user table `name` in the program folder when it is Damaged. `refused`
// opens the question when a write is waiting on it ("The result cannot be saved"); without it
// the question only says what is damaged (a screen that shows the table as it opens).
WayOn offerWayOn(Context& context, std::string_view name, const QString& refused = {});

// What the question says is damaged, for `table` (user table `name`): "the result history
// result.dbf is damaged: 3 words of 2 tests could not be read".
std::string damageText(std::string_view name, const Table& table);

}  // namespace vandrel

/*
 * Both Show_Summary overloads end in the longer one, which writes the head into the shared context
 * state, then tidies the table, and opens the screen last, so that both are prepared before it
 * appears.
 */
#include "show_summary.h"

#include "platform/clock.h"
#include "platform/table.h"
#include "platform/trim.h"

namespace vandrel {

bool tidySmry(const std::filesystem::path& folder, std::string_view placeholder, bool numbered) {
    Table smry = Table::open(folder, "smry");
    if (smry.status() == TableStatus::Missing) return true;  // no test yet: nothing to tidy
    if (!smry.ok()) return false;
    std::vector<std::pair<int, Record>> changes;
    for (int recno = 1; recno <= smry.count(); ++recno) {
        const Record& r = smry.record(recno);
        std::string right(trimBlanks(r.text("right")));
        std::string wrong(trimBlanks(r.text("wrong")));
        // The placeholder goes in untrimmed, so it must have no outer blanks; otherwise the next
        // run would trim it and rewrite the row.
        if (wrong.empty()) wrong = placeholder;
        // Record numbers start at 1: a third record whose `no` holds 7 gets 3.
        const bool renumber = numbered && r.number("no") != recno;
        if (!renumber && r.text("right") == right && r.text("wrong") == wrong) continue;
        Record tidy = r;
        if (numbered) tidy.setNumber("no", recno);
        tidy.setText("right", right);
        tidy.setText("wrong", wrong);
        changes.emplace_back(recno, std::move(tidy));
    }
    // One rewrite for the whole table, not one per row.
    return smry.replaceMany(changes);
}

void Show_Summary(Context& context, SummaryTarget target, const SummaryPanel& panel) {
    const bool hindi = target == SummaryTarget::Hindi;
    Show_Summary(context, target, panel, {hindi ? kHindiSpacePlaceholder : kEnglishSpacePlaceholder, true});
}

void Show_Summary(Context& context, SummaryTarget target, const SummaryPanel& panel, const SummaryRows& rows) {
    if (target == SummaryTarget::None) return;
    const bool hindi = target == SummaryTarget::Hindi;
    SummaryHead& head = context.state.smryhead;
    head.lang = hindi ? "HINDI" : "ENGLISH";
    head.fpsname = panel.title;
    // MM is the month and mm the minutes: 5 March 2024, 14:07:09 gives "05/03/24 14:07:09".
    head.fname = context.clock.now().toString(QStringLiteral("dd/MM/yy hh:mm:ss")).toStdString();
    head.facc = panel.accuracy;
    head.fgwpm = panel.gross;
    head.fnwpm = panel.net;
    tidySmry(context.folder, rows.placeholder, rows.numbered);
    // Without a host the head and the table are still updated, but no screen opens.
    if (context.host) context.host->openScreen(QString::fromLatin1(hindi ? "smry" : "smryeng"));
}

}  // namespace vandrel

// The rules pictures of the exam selector: each exam's typing-test rules, as a card of text.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include "pictures.h"

namespace vandrel::pictures {

namespace {

// Builds one text card per exam: a fixed list holds the wording, and a single painter routine lays
// out any entry as heading, bulleted rules and footer. Registering stores a file name, a size and
// a callback for each entry, and draws nothing itself. When a callback runs later, it reads its
// entry through a reference into that shared list, so the list must outlive the registry's use of
// it. The strings are plain pointers, which suits literals but not temporary buffers.
struct RulesCard {
    const char* file;
    const char* heading;
    std::vector<const char*> lines;
};

void drawCard(QPainter& p, QSize size, const RulesCard& card) {
    // The border pen is 3 wide and centred on the edge, so it reaches 1.5 outside the rectangle.
    // The inset of 2 keeps it inside the picture: at 640 wide the stroke runs from 0.5 to 639.5.
    const QRectF r(2, 2, size.width() - 4, size.height() - 4);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(255, 253, 240));
    g.setColorAt(1, QColor(246, 236, 204));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 110, 40), 3));
    p.setBrush(g);
    p.drawRoundedRect(r, 14, 14);

    // Replaces the wide border pen; both the heading and the thin line under it take this colour.
    p.setPen(QColor(120, 60, 10));
    QFont head(QStringLiteral("Arial"));
    head.setPixelSize(26);
    head.setBold(true);
    p.setFont(head);
    // fromLatin1 turns each byte into one character, so headings and rules must stay within
    // Latin-1. The text band ends at 58, just above the line at 64.
    p.drawText(QRectF(24, 18, size.width() - 48, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromLatin1(card.heading));
    p.drawLine(QPointF(24, 64), QPointF(size.width() - 24, 64));

    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(17);
    p.setFont(body);
    p.setPen(QColor(40, 30, 20));
    // Top of the next rule, carried through the loop. No step compares it with the footer, so a
    // card's rules must fit between 80 and size.height() - 52, which is 448 for a height of 500.
    double y = 80;
    for (const char* line : card.lines) {
        const QRectF box(44, y, size.width() - 80, 200);
        // Measures the wrapped text without drawing it. The font, box and flags must match the
        // drawText call below, or the measured height will not fit what is painted.
        const QRectF used = p.boundingRect(box, Qt::TextWordWrap, QString::fromLatin1(line));
        p.setBrush(QColor(150, 110, 40));
        p.setPen(Qt::NoPen);
        // The bullet is centred 11 below the top of the rule, which puts it beside the first text
        // line however many lines the rule wraps to.
        p.drawEllipse(QPointF(32, y + 11), 4, 4);
        // Text is drawn with the pen, so the NoPen used for the bullet has to be undone here.
        p.setPen(QColor(40, 30, 20));
        p.drawText(box, Qt::TextWordWrap, QString::fromLatin1(line));
        // Advances by the measured height, not the box's 200, plus a gap of 10: a rule measuring
        // 40 high at y = 80 puts the next one at 130.
        y += used.height() + 10;
    }
    QFont foot(QStringLiteral("Arial"));
    foot.setPixelSize(14);
    foot.setItalic(true);
    p.setFont(foot);
    p.setPen(QColor(110, 80, 40));
    p.drawText(QRectF(24, size.height() - 52, size.width() - 48, 44),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Rules change from year to year: always read the notice of your own exam. "
                              "Click this card to close it."));
}

const std::vector<RulesCard>& cards() {
    // Built once, on the first call, and constant afterwards, so references to its elements stay
    // valid until the program ends.
    static const std::vector<RulesCard> c = {
        {"ssc.png",
         "SSC CHSL and CGL - Typing Test",
         {"The passage appears on the screen and is typed into the box below it; the test is taken on a computer.",
          "Time allowed: 10 minutes for the typing test (CHSL). CGL asks for data entry speed in key depressions "
          "in a fixed time; practise both.",
          "Speed expected: about 35 words per minute in English or 30 words per minute in Hindi, counted from the "
          "words typed correctly.",
          "Words are compared with the passage one by one: a wrong, skipped or extra word is a mistake, and so are "
          "spelling, capital and punctuation slips.",
          "Backspace may be used to correct a word before moving on. Leave one blank between words.",
          "Choose the language of the test here, then press Start Test: the clock starts with the test."}},
        {"ldceng.png",
         "RSSB LDC - English Typing Test",
         {"The test checks speed and accuracy on an English passage typed on a computer within a fixed time.",
          "Net speed counts: gross words per minute less the words typed wrong.",
          "Every word is matched with the passage in its order; skipped and extra words are marked, and the "
          "marks fall with every mistake.",
          "A net speed above 20 words per minute is needed to qualify in this trainer's evaluation.",
          "No live marking is shown while you type: the words are checked when the time is over or when you stop."}},
        {"ldchindi.png",
         "RSSB LDC - Hindi Typing Test",
         {"The Hindi passage is typed in the Remington layout with the legacy Devanagari font of the exam.",
          "Signs without a key of their own are typed with Alt and the four digits of their code on the number "
          "pad; the chart of codes is on the typing screen.",
          "Net speed counts: gross words per minute less the words typed wrong.",
          "Words are matched with the passage in their order; skipped and extra words are marked at the end.",
          "A net speed above 20 words per minute is needed to qualify in this trainer's evaluation."}},
        {"rrbntpc.png",
         "RRB NTPC - English Typing Test",
         {"The typing skill test asks for about 30 words per minute in English, typed on a computer.",
          "The passage is typed within the given time; words are checked one by one against the passage.",
          "Mistakes (wrong, skipped and extra words) are subtracted from the words typed to give the net speed.",
          "Corrections with Backspace are allowed while a word is typed.",
          "No marking is shown while you type: the result appears when the time is over."}},
        {"eng_g.png",
         "RRB NTPC - Hindi Typing Test",
         {"The typing skill test asks for about 25 words per minute in Hindi, typed on a computer.",
          "The Hindi passage is typed in the Remington layout; signs without a key are typed with Alt codes.",
          "Mistakes (wrong, skipped and extra words) are subtracted from the words typed to give the net speed.",
          "Corrections with Backspace are allowed while a word is typed.",
          "No marking is shown while you type: the result appears when the time is over."}},
    };
    return c;
}

}  // namespace

void addRulesPictures(Registry& registry) {
    // The lambda captures the element inside the static list, not a copy. Looping by value, or
    // having cards() return a temporary, would leave the callbacks with dangling references.
    for (const RulesCard& card : cards())
        registry.push_back({card.file, QSize(640, 500), [&card](QPainter& p, QSize s) { drawCard(p, s, card); }});
}

}  // namespace vandrel::pictures

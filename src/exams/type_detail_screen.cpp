/*
 * Builds the whole view in its constructor: three read-only boxes, a colour legend and the exit
 * button are laid out at fixed places, then filled from `context.state.detailtext`. The summary
 * gets its colours last, from marks that `detailMarks` makes of the stored `finalfile` rows.
 * Nothing here is written back, and the texts are not read again, so a later change of the
 * hand-over needs a new screen to show.
 */
#include "type_detail_screen.h"

#include <QLabel>

#include "ssc_evaluation.h"
#include "type_detail.h"
#include "typing_tests/text_box.h"
#include "work_table.h"

namespace vandrel {

namespace {

// Style sheets take colours as text, so {255, 0, 0} becomes "rgb(255, 0, 0)".
QString rgbStyle(const typing::Rgb& c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b); }

}  // namespace

TypeDetailScreen::TypeDetailScreen(Context& context, QWidget* parent)
    : Screen(context, QStringLiteral("typedetail"), parent) {
    setAutoFillBackground(true);
    auto* heading = new QLabel(QStringLiteral("RESULT SUMMARY"), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setGeometry(0, 6, 1024, 30);
    heading->setAlignment(Qt::AlignCenter);
    // `font()` gives a copy here, so the changes count only once `setFont` hands it back.
    QFont headingFont = heading->font();
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // The boxes show their texts and colours but take neither focus nor keys; the wheel and the
    // scroll bar still reach text beyond the frame.
    const auto box = [this](const char* caption, const char* name, int top) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
        label->setGeometry(14, top, 150, 24);
        QFont f = label->font();
        f.setBold(true);
        f.setPointSize(11);
        label->setFont(f);
        auto* b = new TextBox(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(170, top, 840, 180);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setTextInteractionFlags(Qt::NoTextInteraction);
        b->setContextMenuPolicy(Qt::NoContextMenu);
        b->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the lines wrap
        b->setBoxFont(QStringLiteral("Times New Roman"), 16);
        return b;
    };
    // Tops lie 188 apart for boxes 180 high, which leaves gaps of 8; the last box ends at 600,
    // above the legend at 614.
    m_edit1 = box("Besic Contents:", "edit1", 44);
    m_edit3 = box("You Typed:", "edit3", 232);
    m_edit2 = box("Error Summery:", "edit2", 420);

    // The legend: a swatch of each class colour beside its caption.
    struct Legend {
        const char* caption;
        typing::Rgb colour;
    };
    const Legend legend[] = {{"Correct", exams::kSscFoundColour},
                             {"Half Error", exams::kSscHalfColour},
                             {"Wrong/ Extra", exams::kSscWrongColour},
                             {"Skipped.", exams::kSscSkippedColour}};
    int x = 170;
    for (const Legend& l : legend) {
        auto* swatch = new QLabel(this);
        swatch->setGeometry(x, 616, 18, 18);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(rgbStyle(l.colour)));
        auto* caption = new QLabel(QString::fromLatin1(l.caption), this);
        // Blanks, slashes and dots are dropped for the object name: "Wrong/ Extra" gives
        // `legendWrongExtra`.
        caption->setObjectName(QStringLiteral("legend") +
                               QString::fromLatin1(l.caption).remove(' ').remove('/').remove('.'));
        caption->setGeometry(x + 24, 614, 120, 22);
        caption->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(rgbStyle(l.colour)));
        // Entries start at 170, 330, 490 and 650, so the last caption ends at 794, clear of the
        // exit button at 900.
        x += 160;
    }

    m_exit = new QPushButton(QStringLiteral("&EXIT"), this);
    m_exit->setObjectName(QStringLiteral("exit"));
    m_exit->setGeometry(900, 608, 110, 34);
    m_exit->setFocusPolicy(Qt::NoFocus);  // no tab stop; Alt+E reaches it
    connect(m_exit, &QPushButton::clicked, this, [this] { closeSelf(); });

    const DetailText& d = context.state.detailtext;
    m_edit1->setBytes(d.fbase);
    m_edit3->setBytes(d.ftyped);
    // The marks below are positions in this text, and `d.fsmry.size()` is the limit they are
    // clipped to.
    m_edit2->setBytes(d.fsmry);
    // The table is read once and let go; without it the texts stay uncoloured.
    m_edit2->applyMarks(exams::detailMarks(exams::readWorkTable(context.folder, "finalfile"), d.fsmry.size()));
}

}  // namespace vandrel

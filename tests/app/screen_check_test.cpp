// The screen check: every screen of the program at the window's size, in each state a user
// reaches, with large figures and the longest titles of the shipped library. In every state each
// visible text fits its widget, each visible enabled control is what a click at its centre
// reaches and nothing else lies over it, and no two boxes or frames overlap unless the layout
// means it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "app/exam_selector.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/passage_library.h"
#include "services/result_history.h"
#include "services/screen_host_double.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"
#include "services/title_lists.h"
#include "typing_tests/typing_screen.h"

using namespace vandrel;

namespace {

// Boxes and frames that overlap because the layout means them to: the pair of object names and why.
struct AllowedOverlap {
    const char* a;
    const char* b;
    const char* reason;
};
const AllowedOverlap kAllowedOverlaps[] = {
    // The red frame around a wrong word's passage box lasts until the next key; it lies over the
    // typing box's frame edge for that moment only.
    {"wrongWordFrame", "boxFrame3", "the wrong-word flash frames the passage box until the next key"},
};

// The order of the names does not matter: screenFaults() meets the two widgets in the order
// findChildren() lists them, so both ways round are tried.
bool allowedOverlap(const QWidget* a, const QWidget* b) {
    for (const AllowedOverlap& o : kAllowedOverlaps) {
        const QString x = QString::fromLatin1(o.a), y = QString::fromLatin1(o.b);
        if ((a->objectName() == x && b->objectName() == y) || (a->objectName() == y && b->objectName() == x))
            return true;
    }
    return false;
}

// The rectangle of `w` in window coordinates. Positions of widgets with different parents can be
// compared only after this mapping; `window` has to be a parent of `w`, at any depth.
QRect inWindow(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

QString shownCaption(QString text) {
    // A button's "&" marks its hot key and is not drawn; "&&" draws one.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The doubled signs are parked as a control character first, or this would remove them too:
    // "Save && &Exit" becomes "Save \x01 Exit" here and "Save & Exit" after the next line.
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QString describe(const QWidget* w, const QWidget* window) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    const QRect r = inWindow(w, window);
    QString d = QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    if (!text.isEmpty()) d += QStringLiteral(" \"%1\"").arg(text.left(60));
    // The numbers are filled into a literal of their own and then appended, so a "%1" inside a
    // caption is never taken for a place to fill.
    return d + QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Decides two things in screenFaults(): which widgets must be reachable by a click, and whose
// inner widgets are left out as parts of a control. Labels are not controls, even when they take
// clicks.
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

bool isPicture(const QWidget* w) {
    auto* l = qobject_cast<const QLabel*>(w);
    return l && !l->pixmap().isNull();
}

// A text box or a drawn frame: the widgets whose edges must not cross.
bool isBoxOrFrame(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
        qobject_cast<const QGroupBox*>(w))
        return true;
    auto* f = qobject_cast<const QFrame*>(w);
    // Compared by exact class, since QLabel and the scroll areas derive from QFrame too and a cast
    // alone would let them in.
    return f && w->metaObject() == &QFrame::staticMetaObject && f->frameShape() != QFrame::NoFrame;
}

// Asked only about widgets that passed isBoxOrFrame(), so the frame shape is not tested again.
// These may surround other boxes without counting as an overlap.
bool isFrameOnly(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject;
}

// True when `upper` is painted above `lower` (siblings by their stacking order, a child above its parent).
bool stackedAbove(const QWidget* upper, const QWidget* lower) {
    if (upper->isAncestorOf(lower)) return false;
    // Must come before the climb: with `lower` as a parent of `upper`, both walks would end at the
    // same widget and the answer would be false.
    if (lower->isAncestorOf(upper)) return true;
    // Climbs to the child of the nearest common parent that holds `upper`; `b` then climbs to its
    // sibling on the other side. Later children are painted over earlier ones, so for a button in
    // the panel at index 3 and a label in the panel at index 1 the result is 3 > 1, true. Both
    // widgets must live in one window, or the climb finds no common parent.
    const QWidget* a = upper;
    while (a->parentWidget() && !a->parentWidget()->isAncestorOf(lower)) a = a->parentWidget();
    const QWidget* b = lower;
    while (b->parentWidget() != a->parentWidget()) b = b->parentWidget();
    const QObjectList& order = a->parentWidget()->children();
    return order.indexOf(const_cast<QWidget*>(a)) > order.indexOf(const_cast<QWidget*>(b));
}

std::optional<QString> textFault(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return std::nullopt;
        const int m = l->margin();
        const QRect area = l->contentsRect().marginsRemoved(QMargins(m, m, m, m));
        int width = 0, height = 0;
        const bool rich =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap()) doc.setTextWidth(area.width());
            width = static_cast<int>(std::ceil(doc.idealWidth()));
            height = static_cast<int>(std::ceil(doc.size().height()));
        } else if (l->wordWrap()) {
            const QRect used = fm.boundingRect(area, Qt::TextWordWrap | l->alignment(), l->text());
            width = used.width();
            height = used.height();
        } else {
            const QStringList lines = l->text().split(QLatin1Char('\n'));
            for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
            height = static_cast<int>(lines.size()) * fm.lineSpacing() - fm.leading();
        }
        if (width > area.width() || height > area.height())
            return QStringLiteral("its text needs %1x%2, it has %3x%4")
                .arg(width)
                .arg(height)
                .arg(area.width())
                .arg(area.height());
        return std::nullopt;
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (auto* o = qobject_cast<const OverlayButton*>(b); o && o->isInvisible()) return std::nullopt;
        if (b->text().isEmpty()) return std::nullopt;
        // The style's own contents rectangle: where the caption is drawn, inside the button's frame.
        QStyleOptionButton option;
        option.initFrom(b);
        option.rect = b->rect();
        const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        const int width =
            fm.horizontalAdvance(shownCaption(b->text())) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (width > area.width() || fm.height() > area.height())
            return QStringLiteral("its caption needs %1x%2, it has %3x%4")
                .arg(width)
                .arg(fm.height())
                .arg(area.width())
                .arg(area.height());
        return std::nullopt;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const QSize need = w->sizeHint();
        if (need.width() > w->width() || need.height() > w->height())
            return QStringLiteral("its caption needs %1x%2, it has %3x%4")
                .arg(need.width())
                .arg(need.height())
                .arg(w->width())
                .arg(w->height());
        return std::nullopt;
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        const int width = fm.horizontalAdvance(shownCaption(g->title())) + 16;
        if (!g->title().isEmpty() && width > g->width())
            return QStringLiteral("its title needs %1, it has %2").arg(width).arg(g->width());
        return std::nullopt;
    }
    if (auto* box = qobject_cast<const QComboBox*>(w)) {
        // The closed box: its text fits the edit field, or is cut with "…" and whole in the tooltip.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.currentText = box->currentText();
        option.subControls = QStyle::SC_All;
        const QRect field = box->style()
                                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                                .adjusted(1, 0, -1, 0);
        auto* titles = qobject_cast<const TitleComboBox*>(box);
        // A plain box draws its text as it is, cut where the field ends; blanks after it draw nothing.
        const QString shown = titles ? titles->shownText() : shownTitle(box->currentText());
        const int need = fm.horizontalAdvance(shown);
        if (need > field.width())
            return QStringLiteral("its closed text \"%1\" needs %2, it has %3")
                .arg(shown.left(60))
                .arg(need)
                .arg(field.width());
        const QString whole = shownTitle(box->currentText());
        if (shown != box->currentText() && shown != whole) {
            if (!shown.endsWith(QChar(0x2026)) || box->toolTip() != whole)
                return QStringLiteral("its closed text \"%1\" is cut without \"…\" and the whole title as tooltip")
                    .arg(shown.left(60));
        }
        return std::nullopt;
    }
    if (auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        const QAbstractItemModel* model = v->model();
        if (!model || qobject_cast<const QHeaderView*>(w)) return std::nullopt;
        auto* table = qobject_cast<const QTableView*>(w);
        // Every column in view: none needs the sideways scroll bar.
        if (table && table->horizontalHeader()->length() > table->viewport()->width())
            return QStringLiteral("its columns need %1, its view shows %2")
                .arg(table->horizontalHeader()->length())
                .arg(table->viewport()->width());
        for (int c = 0; c < model->columnCount(); ++c) {
            if (table && table->isColumnHidden(c)) continue;
            const int width = table ? table->columnWidth(c) : v->viewport()->width();
            for (int r = 0; r < std::min(model->rowCount(), 400); ++r) {
                const QModelIndex index = model->index(r, c);
                // The text as the view's delegate draws it: blanks that a stored title keeps are
                // drawn, and cut with "…" where the room ends.
                const QVariant value = index.data(Qt::DisplayRole);
                QString text = value.toString();
                if (auto* d = qobject_cast<const QStyledItemDelegate*>(v->itemDelegateForIndex(index)))
                    text = d->displayText(value, v->locale());
                const QVariant font = index.data(Qt::FontRole);
                const QFontMetrics cell(font.isValid() ? font.value<QFont>() : v->font());
                // The delegate's text margins on both sides, and the table's grid line.
                const int margins = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
                const int need = cell.horizontalAdvance(text) + margins + (table && table->showGrid() ? 1 : 0);
                if (need <= width) continue;
                // A long word that the grid cuts with "…" is meant when its tooltip shows it whole.
                const bool whole = v->textElideMode() != Qt::ElideNone && !text.trimmed().isEmpty() &&
                                   index.data(Qt::ToolTipRole).toString() == text.trimmed();
                if (!whole)
                    return QStringLiteral("row %1 column %2 \"%3\" needs %4, it has %5")
                        .arg(r + 1)
                        .arg(c + 1)
                        .arg(text.left(60))
                        .arg(need)
                        .arg(width);
            }
        }
    }
    return std::nullopt;
}

// Where a one-line plain-text label draws its text, in window coordinates; nothing for others.
std::optional<QRect> drawnText(const QLabel* l, const QWidget* window) {
    if (l->text().isEmpty() || !l->pixmap().isNull() || l->wordWrap() || l->text().contains(QLatin1Char('\n')))
        return std::nullopt;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
        return std::nullopt;
    const int m = l->margin();
    const QRect area = l->contentsRect().marginsRemoved(QMargins(m, m, m, m));
    const QFontMetrics fm(l->font());
    const int width = std::min(fm.horizontalAdvance(l->text()), area.width());
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int x = area.left();
    if (a & Qt::AlignRight)
        x = area.right() + 1 - width;
    else if (a & Qt::AlignHCenter)
        x = area.left() + (area.width() - width) / 2;
    return QRect(l->mapTo(window, QPoint(x, area.top())), QSize(width, area.height()));
}

// A widget that paints its whole rectangle: what lies wholly beneath it cannot be seen.
bool isOpaque(const QWidget* w) {
    return w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground) ||
           qobject_cast<const QAbstractScrollArea*>(w) ||
           (w->metaObject() == &QFrame::staticMetaObject && w->styleSheet().contains(QStringLiteral("background")));
}

// Every fault of the widgets of `screen` as the window shows them now.
std::vector<QString> screenFaults(QWidget* window, QWidget* screen) {
    QApplication::processEvents();
    std::vector<QWidget*> visible;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || w->size().isEmpty()) continue;
        w->ensurePolished();
        visible.push_back(w);
    }
    // What lies wholly under an opaque widget (the left panel under the wide layout's background) is not shown.
    std::vector<QWidget*> shown;
    for (QWidget* w : visible) {
        const QRect r = inWindow(w, window);
        const bool covered = std::any_of(visible.begin(), visible.end(), [&](const QWidget* o) {
            return o != w && !o->isAncestorOf(w) && !w->isAncestorOf(o) && isOpaque(o) &&
                   inWindow(o, window).contains(r) && stackedAbove(o, w);
        });
        if (!covered) shown.push_back(w);
    }
    const auto insideControl = [screen](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
            if (isControl(p)) return true;
        return false;
    };
    std::vector<QString> faults;
    for (QWidget* w : shown) {
        if (insideControl(w)) continue;
        if (auto fault = textFault(w)) faults.push_back(describe(w, window) + QStringLiteral(": ") + *fault);
    }
    for (QWidget* w : shown) {
        // A text that takes clicks looks like a link.
        auto* l = qobject_cast<QLabel*>(w);
        if (l && !l->text().isEmpty() && l->cursor().shape() == Qt::PointingHandCursor && !l->font().underline())
            faults.push_back(describe(w, window) + QStringLiteral(": it takes clicks but is not underlined"));
    }
    for (QWidget* w : shown) {
        if (insideControl(w)) continue;
        if (auto* o = qobject_cast<OverlayButton*>(w); o && o->isInvisible()) continue;
        // No text smaller than 8 points; no control flush against the window's edge.
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
        if (text && w->font().pointSize() > 0 && w->font().pointSize() < 8)
            faults.push_back(describe(w, window) + QStringLiteral(": its text is %1 pt").arg(w->font().pointSize()));
        const QRect r = inWindow(w, window);
        if (isControl(w) &&
            (r.left() < 3 || r.top() < 3 || r.right() > window->width() - 4 || r.bottom() > window->height() - 4))
            faults.push_back(describe(w, window) + QStringLiteral(": it touches the window's edge"));
    }
    for (QWidget* a : shown) {
        // Texts side by side on one row keep a blank's room between them: a caption never touches its value.
        auto* left = qobject_cast<QLabel*>(a);
        const auto leftText = left ? drawnText(left, window) : std::nullopt;
        if (!leftText || insideControl(a)) continue;
        for (QWidget* b : shown) {
            auto* right = qobject_cast<QLabel*>(b);
            const auto rightText =
                right && right != left && !insideControl(b) ? drawnText(right, window) : std::nullopt;
            if (!rightText || rightText->left() < leftText->left()) continue;
            const int rowShared =
                std::min(leftText->bottom(), rightText->bottom()) - std::max(leftText->top(), rightText->top());
            if (rowShared < std::min(leftText->height(), rightText->height()) / 2) continue;
            if (rightText->left() - (leftText->right() + 1) < 4)
                faults.push_back(describe(left, window) + QStringLiteral(" touches ") + describe(right, window));
        }
    }
    for (QWidget* a : shown) {
        // Buttons side by side in one row share one height.
        auto* b = qobject_cast<QPushButton*>(a);
        if (!b || insideControl(b)) continue;
        if (auto* o = qobject_cast<OverlayButton*>(b); o && o->isInvisible()) continue;
        for (QWidget* n : shown) {
            auto* other = qobject_cast<QPushButton*>(n);
            if (!other || other == b || insideControl(other) || other->parentWidget() != b->parentWidget()) continue;
            if (auto* o = qobject_cast<OverlayButton*>(other); o && o->isInvisible()) continue;
            if (other->y() == b->y() && other->height() < b->height() && std::abs(other->x() - b->x()) < 400)
                faults.push_back(describe(b, window) + QStringLiteral(" is taller than ") + describe(other, window) +
                                 QStringLiteral(" beside it"));
        }
    }
    for (QWidget* c : shown) {
        if (!isControl(c) || !c->isEnabled() || insideControl(c)) continue;
        const QRect r = inWindow(c, window);
        QWidget* found = window->childAt(r.center());
        if (found != c && !(found && c->isAncestorOf(found))) {
            faults.push_back(describe(c, window) + QStringLiteral(": its centre reaches ") +
                             (found ? describe(found, window) : QStringLiteral("nothing")));
            continue;
        }
        for (QWidget* o : shown) {
            if (o == c || insideControl(o) || o->isAncestorOf(c) || c->isAncestorOf(o)) continue;
            if (!(isControl(o) || isPicture(o)) || !inWindow(o, window).intersects(r) || !stackedAbove(o, c)) continue;
            faults.push_back(describe(o, window) + QStringLiteral(" lies over ") + describe(c, window));
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        QWidget* a = shown[i];
        if (!isBoxOrFrame(a) || insideControl(a)) continue;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* b = shown[j];
            if (!isBoxOrFrame(b) || insideControl(b) || a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect ra = inWindow(a, window), rb = inWindow(b, window);
            if (!ra.intersects(rb)) continue;
            const bool framed = (isFrameOnly(a) && ra.contains(rb)) || (isFrameOnly(b) && rb.contains(ra));
            if (framed || allowedOverlap(a, b)) continue;
            faults.push_back(describe(a, window) + QStringLiteral(" and ") + describe(b, window) +
                             QStringLiteral(" overlap"));
        }
    }
    return faults;
}

// A passage of many words from `words`, and a typed text with wrong, skipped, half-right and
// extra words in it: the evaluations then show counts in the thousands.
std::pair<std::string, std::string> longTest(const std::string& sample) {
    std::vector<std::string> words;
    size_t p = 0;
    while (p < sample.size()) {
        const size_t blank = sample.find_first_of(" \r\n", p);
        const std::string w = sample.substr(p, blank == std::string::npos ? std::string::npos : blank - p);
        // Two separators in a row, such as a carriage return and line feed, leave an empty piece,
        // which is not a word.
        if (!w.empty()) words.push_back(w);
        if (blank == std::string::npos) break;
        p = blank + 1;
    }
    // Keeps the word count above zero for the modulo below when the sample holds only blanks or
    // nothing.
    if (words.empty()) words = {"alpha", "beta", "gamma", "delta"};
    std::string passage, typed;
    // The rules act on the word's index, so each run gives the same text. Word 1 is wrong, word 3
    // loses its last byte if it has more than three, word 4 is skipped and word 11 is followed by
    // "extra". Rules can meet: word 45 is wrong and then loses the "z" just added. A skipped word
    // leaves before the others apply, which happens to 88 of the 1500.
    for (int i = 0; i < 1500; ++i) {
        const std::string& w = words[static_cast<size_t>(i) % words.size()];
        passage += (passage.empty() ? "" : " ") + w;
        if (i % 17 == 4) continue;  // skipped
        std::string t = w;
        if (i % 11 == 1) t = "xq" + w + "z";           // wrong
        if (i % 7 == 3 && t.size() > 3) t.pop_back();  // half right
        typed += t + " ";
        if (i % 29 == 11) typed += "extra ";
    }
    return {passage, typed};
}

// 70 letters: a slip that runs a whole clause together.
constexpr const char* kRunOnWord = "thecommissionwasgiventhesuperintendencedirectionandcontrolofelectionsx";

class ScreenCheck : public ::testing::TestWithParam<std::string> {
protected:
    test::TestContext t{false};  // the shipped library, pictures and tables
    ScreenRegistry registry;
    // Built from `registry` and `t`, and declared after them so that it is destroyed before them.
    std::unique_ptr<test::StackHost> host;
    // Collected over all states and judged once at the end of the test, so one run lists
    // everything instead of stopping at the first fault.
    std::vector<QString> faults;

    void SetUp() override {
        registerAllScreens(registry);
        host = std::make_unique<test::StackHost>(registry, t.context);
        // A fixed size makes the measurements independent of the desktop the test runs on.
        host->window.setFixedSize(1024, 700);
        host->window.show();
        t.state.ssctype = "CHSL";
        fillResults();
    }

    // Saved results under the longest titles of the shipped library, in both languages.
    void fillResults() {
        std::vector<std::string> titles = PassageLibrary(t.folder.path(), "tmp").titles({});
        std::sort(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
            return a.find_last_not_of(' ') > b.find_last_not_of(' ');
        });
        titles.resize(std::min<size_t>(titles.size(), 3));
        Table result = Table::open(t.folder.path(), "result");
        std::vector<Record> rows;
        int n = 0;
        for (const char* lang : {"ENGLISH", "HINDI"})
            for (const std::string& title : titles)
                for (int i = 0; i < 4; ++i) {
                    Record r = result.blankRecord();
                    r.setNumber("no", ++n);
                    r.setText("right", "Congratulations");
                    // Words run together without blanks, a common slip, in one test of each language.
                    r.setText("wrong", i == 1 ? kRunOnWord : "Congratulation");
                    r.setNumber("per", 1);
                    r.setText("name", "27/12/26 18:40:1" + std::to_string(i));
                    r.setText("psname", title);
                    r.setText("accureacy", "99.99%");
                    r.setText("gwpm", "Wait Till End Test");
                    r.setText("nwpm", "1234.56");
                    r.setText("language", lang);
                    rows.push_back(r);
                }
        ASSERT_TRUE(result.appendMany(rows));
        t.state.smryhead = {};
        t.state.smryhead.lang = "ENGLISH";
        // The wrong-word list a summary screen opens with.
        Table smry = Table::create(t.folder.path() / "smry.dbf", layouts::smry(), true);
        std::vector<Record> words;
        for (int i = 0; i < 30; ++i) {
            Record r = smry.blankRecord();
            r.setNumber("no", i + 1);
            r.setText("right", "Congratulations");
            r.setText("wrong", i == 2 ? kRunOnWord : "Congratulation");
            r.setNumber("per", 1);
            words.push_back(r);
        }
        ASSERT_TRUE(smry.appendMany(words));
    }

    void check(const QString& state) {
        Screen* s = host->topScreen();
        // Without an open screen nothing is checked and nothing fails, so callers make sure
        // beforehand that openFresh() gave one.
        if (!s) return;
        // VANDREL_SCREEN_SHOTS=<folder> keeps a picture of every checked state, to look at.
        if (const char* shots = std::getenv("VANDREL_SCREEN_SHOTS")) {
            QString file = QString::fromStdString(GetParam()) + QLatin1Char('_') + state;
            // Keeps the file name portable: "opening, Full Screen" becomes "opening--Full-Screen".
            for (QChar& c : file)
                if (!c.isLetterOrNumber() && c != QLatin1Char('_')) c = QLatin1Char('-');
            host->window.grab().save(QString::fromLocal8Bit(shots) + QLatin1Char('/') + file + QStringLiteral(".png"));
        }
        for (const QString& f : screenFaults(&host->window, s))
            faults.push_back(QStringLiteral("%1 (%2): %3").arg(QString::fromStdString(GetParam()), state, f));
    }

    // Closes whatever is open, then opens the screen under test in its first state. Pointers to
    // the earlier screen are of no use afterwards, so callers go on with the returned one, which
    // is null when the screen does not open.
    Screen* openFresh() {
        while (Screen* s = host->topScreen()) host->closeScreen(s);
        QApplication::processEvents();
        if (!host->openScreen(QString::fromStdString(GetParam()))) return nullptr;
        return host->topScreen();
    }

    void typeKeys(Test_Screen* s, const char* keys) {
        for (const char* c = keys; *c; ++c) QTest::keyClick(s->typingBox(), *c);
    }

    // Large figures and a long passage with many mistakes, as after a long test.
    void longRun(Test_Screen* s) {
        // A reference into the shared state, so the figures set below are what the screen finds
        // when the test ends. Both callers run this while the test is still going, before time
        // runs out or Stop_Test() is called.
        TestCount& c = t.state.testcount;
        // The words come from the passage already on the screen, so the long one stays in its
        // language and encoding.
        const auto [passage, typed] = longTest(s->passageBox()->bytes());
        s->passageBox()->setBytes(passage);
        s->typingBox()->setBytes(typed);
        c.fkey = 12345;
        c.fdel = 1234;
        c.fnet = static_cast<int>(typed.size());
        c.fwrd = 1500;
        Table smry = Table::open(t.folder.path(), "smry");
        // Only a missing table is given a layout; one that exists keeps its own, and the rows are
        // added to it.
        if (smry.status() == TableStatus::Missing) smry.setLayout(layouts::smry());
        std::vector<Record> rows;
        for (int i = 0; i < 300; ++i) {
            Record r = smry.blankRecord();
            r.setText("right", "Congratulations");
            r.setText("wrong", "Congratulation");
            r.setNumber("per", 1);
            rows.push_back(r);
        }
        smry.appendMany(rows);
    }

    // The closed passage list showing its longest title.
    void checkLongestTitle(Test_Screen* s) {
        QComboBox* list = s->passageList();
        if (!list->isVisibleTo(&host->window) || list->count() == 0) return;
        int longest = 0;
        const QFontMetrics fm(list->font());
        for (int i = 1; i < list->count(); ++i)
            if (fm.horizontalAdvance(shownTitle(list->itemText(i))) >
                fm.horizontalAdvance(shownTitle(list->itemText(longest))))
                longest = i;
        const int was = list->currentIndex();
        list->setCurrentIndex(longest);
        check(QStringLiteral("longest title in the closed list"));
        list->setCurrentIndex(was);
    }

    // Tab and Shift+Tab round the screen's controls: no grid keeps the focus for itself.
    void checkTabOrder(const QString& state) {
        QApplication::setActiveWindow(&host->window);
        QApplication::processEvents();
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            for (int i = 0; i < 60; ++i) {
                QWidget* before = QApplication::focusWidget();
                QTest::keyClick(before ? before : &host->window, key, modifiers);
                QWidget* after = QApplication::focusWidget();
                if (auto* view = qobject_cast<QAbstractItemView*>(before); view && after == before)
                    faults.push_back(
                        QStringLiteral("%1 (%2): %3 keeps the focus on %4")
                            .arg(QString::fromStdString(GetParam()), state, describe(view, &host->window),
                                 key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab")));
                if (!host->topScreen()) return;
            }
        }
    }

    void checkTypingScreen(Test_Screen* s) {
        const bool twoLayouts = s->profile().layout.present;
        checkLongestTitle(s);
        if (twoLayouts) {
            s->Layout_Toggle();
            check(QStringLiteral("opening, Full Screen"));
            s->Layout_Toggle();
        }
        s->durationList()->setCurrentIndex(0);
        s->Start_Test();
        t.state.testcount.fkey = 12340;
        t.state.testcount.fdel = 1230;
        typeKeys(s, "asdf jkl ");
        check(QStringLiteral("running"));
        if (twoLayouts) {
            s->Layout_Toggle();
            check(QStringLiteral("running, other layout"));
            if (s->profile().pause.kind != PauseKind::None) {
                s->Pause_Resume();
                check(QStringLiteral("paused, other layout"));
                s->Pause_Resume();
            }
            s->Layout_Toggle();
        }
        if (s->profile().pause.kind != PauseKind::None) {
            s->Pause_Resume();
            check(QStringLiteral("paused"));
            s->Pause_Resume();
        }
        longRun(s);
        for (int i = 0; i < 70 && t.state.testcount.fstart == 1; ++i) t.tickers.last()->tick();
        check(QStringLiteral("after time over"));

        s = dynamic_cast<Test_Screen*>(openFresh());
        ASSERT_NE(s, nullptr);
        s->Start_Test();
        typeKeys(s, "asdf jkl ");
        longRun(s);
        s->Stop_Test();
        check(QStringLiteral("after STOP"));
    }
};

TEST_P(ScreenCheck, EveryTextFitsAndEveryControlIsReachable) {
    Screen* s = openFresh();
    ASSERT_NE(s, nullptr);
    check(QStringLiteral("opening"));
    if (auto* selector = dynamic_cast<ExamSelector*>(s)) {
        const std::pair<ExamSelector::Exam, ExamSelector::Language> shows[] = {
            {ExamSelector::SscCgl, ExamSelector::English},
            {ExamSelector::RssbLdc, ExamSelector::English},
            {ExamSelector::RssbLdc, ExamSelector::Hindi},
            {ExamSelector::RrbNtpc, ExamSelector::English},
            {ExamSelector::RrbNtpc, ExamSelector::Hindi}};
        for (const auto& [exam, language] : shows) {
            selector->choose(exam, language);
            selector->seeRules();
            const QString shown = selector->shownRules();
            check(QStringLiteral("rules picture %1 shown").arg(shown));
            // A click on the picture hides it again.
            if (auto* picture = selector->findChild<QLabel*>(shown)) QTest::mouseClick(picture, Qt::LeftButton);
        }
    }
    if (auto* history = dynamic_cast<ResultHistoryScreen*>(s)) {
        // Each saved test, the one with the long word among them.
        for (int i = 0; i < history->testList()->count(); ++i) {
            history->testList()->setCurrentRow(i);
            check(QStringLiteral("test %1 chosen").arg(i + 1));
        }
    }
    if (auto* typing = dynamic_cast<Test_Screen*>(s)) checkTypingScreen(typing);
    if (Screen* fresh = openFresh()) {
        if (auto* grid = fresh->findChild<QTableView*>()) grid->setFocus(Qt::OtherFocusReason);
        checkTabOrder(QStringLiteral("opening"));
    }
    std::set<QString> unique(faults.begin(), faults.end());
    QString all;
    for (const QString& f : unique) all += f + QLatin1Char('\n');
    EXPECT_TRUE(unique.empty()) << unique.size() << " faults:\n" << all.toStdString();
}

// A round of Tab on the screen as the main window shows it. Every stop is a visible control of
// the screen that a click at its centre reaches and that draws itself otherwise while it has the
// focus; neither the window itself nor anything beneath the screen is a stop.
std::vector<QString> tabStopFaults(QWidget* window, Screen* screen) {
    std::vector<QString> faults;
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    struct Stop {
        QWidget* widget;
        QImage focused;
    };
    // What shows of a control: its rectangle and the margin that a focus frame around it takes.
    const auto look = [window](QWidget* w) {
        return window->grab(inWindow(w, window).adjusted(-3, -3, 3, 3)).toImage();
    };
    std::vector<Stop> stops;
    for (int i = 0; i < 60; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before ? before : window, Qt::Key_Tab);
        QApplication::processEvents();
        if (!screen->isVisible()) break;  // a stop's focus step replaced the screen
        QWidget* w = QApplication::focusWidget();
        if (!stops.empty() && w != stops.back().widget && look(stops.back().widget) == stops.back().focused)
            faults.push_back(describe(stops.back().widget, window) + QStringLiteral(": nothing shows its focus"));
        if (!w) {
            faults.push_back(QStringLiteral("Tab leaves the focus nowhere"));
            break;
        }
        if (w == before && w == screen) break;  // no control of the screen takes the focus: Tab does nothing
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && w == before && view->tabKeyNavigation()) {
            // A grid that moves Tab from cell to cell is checked on its own; Tab goes on past it.
            view->setTabKeyNavigation(false);
            continue;
        }
        if (!stops.empty() && w == stops.front().widget) break;  // round done
        if (std::any_of(stops.begin(), stops.end(), [w](const Stop& s) { return s.widget == w; })) break;
        if (w == window || w == screen || !screen->isAncestorOf(w)) {
            faults.push_back(QStringLiteral("Tab stops on ") + describe(w, window) +
                             (w == window ? QStringLiteral(", the window itself") : QString()));
            stops.push_back({w, look(w)});
            continue;
        }
        const QRect r = inWindow(w, window);
        QWidget* found = window->childAt(r.center());
        if (!isControl(w))
            faults.push_back(QStringLiteral("Tab stops on ") + describe(w, window) + QStringLiteral(", no control"));
        else if (!w->isVisible() || (found != w && !(found && w->isAncestorOf(found))))
            faults.push_back(QStringLiteral("Tab stops on ") + describe(w, window) +
                             QStringLiteral(", which is not in view"));
        stops.push_back({w, look(w)});
    }
    // A lone stop keeps the focus round after round: it is seen without it once the focus goes.
    if (stops.size() == 1 && stops.front().widget->hasFocus() && screen->isAncestorOf(stops.front().widget)) {
        stops.front().widget->clearFocus();
        QApplication::processEvents();
        if (look(stops.front().widget) == stops.front().focused)
            faults.push_back(describe(stops.front().widget, window) + QStringLiteral(": nothing shows its focus"));
    }
    return faults;
}

TEST_P(ScreenCheck, EveryTabStopIsAVisibleControlThatShowsFocus) {
    // The real main window: it takes the focus itself, and its own controls lie beneath the screen.
    test::FixedDesktop desktop;
    MainMenu menu(t.context, registry, desktop);
    menu.show();
    const auto round = [&](const QString& state) {
        Screen* s = t.context.host->topScreen();
        if (!s) return;
        for (const QString& f : tabStopFaults(&menu, s))
            faults.push_back(QStringLiteral("%1 (%2): %3").arg(QString::fromStdString(GetParam()), state, f));
    };
    ASSERT_TRUE(t.context.host->openScreen(QString::fromStdString(GetParam())));
    round(QStringLiteral("opening"));
    if (auto* typing = dynamic_cast<Test_Screen*>(t.context.host->topScreen())) {
        typing->durationList()->setCurrentIndex(0);
        typing->Start_Test();
        typeKeys(typing, "asdf jkl ");
        for (int i = 0; i < 70 && t.state.testcount.fstart == 1; ++i) t.tickers.last()->tick();
        round(QStringLiteral("after time over"));
    }
    std::set<QString> unique(faults.begin(), faults.end());
    QString all;
    for (const QString& f : unique) all += f + QLatin1Char('\n');
    EXPECT_TRUE(unique.empty()) << unique.size() << " faults:\n" << all.toStdString();
}

// Taking the names from the registry gives each newly registered screen its own test without a
// change here.
std::vector<std::string> everyScreen() {
    ScreenRegistry registry;
    registerAllScreens(registry);
    std::vector<std::string> names;
    for (const QString& n : registry.names()) names.push_back(n.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenCheck, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             // googletest accepts only letters, digits and underscores in a test
                             // name. The results must also differ from each other, so two screens
                             // may not be named alike except for such characters. The cast matters
                             // because std::isalnum is undefined for negative values.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace

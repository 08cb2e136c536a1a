/*
 * Finds labels and frames a typing screen already has, by object name among its direct children,
 * moves them and adds the exam widgets. A name that finds nothing is passed over silently, so a
 * misspelt row moves nothing. New widgets get the screen or the panel as Qt parent, which deletes
 * them; the returned pointers own nothing. Helpers that take a panel expect heights measured on
 * the screen and subtract kPanelTop, which fits only a panel placed at that height, as
 * buildExamPanel does.
 */
#include "exam_panel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace vandrel::exams {

void placeResultPanel(QWidget* screen, int height) {
    if (auto* frame = screen->findChild<QFrame*>(QStringLiteral("resultPanel"), Qt::FindDirectChildrenOnly))
        frame->setGeometry(6, kPanelTop, 330, height);
}

QWidget* newExamPanel(QWidget* screen, const QRect& geometry) {
    auto* panel = new QWidget(screen);
    panel->setObjectName(QStringLiteral("examPanel"));
    panel->setGeometry(geometry);
    // stackUnder works only between widgets of one parent, which the direct-children search
    // ensures. Without a wideShape the panel stays on top, where a new child starts.
    if (auto* wide = screen->findChild<QWidget*>(QStringLiteral("wideShape"), Qt::FindDirectChildrenOnly))
        panel->stackUnder(wide);
    return panel;
}

ExamPanel buildExamPanel(QWidget* screen, std::span<const PanelRow> rows) {
    for (const PanelRow& r : rows) {
        if (auto* caption = screen->findChild<QLabel*>(QString::fromLatin1(r.name), Qt::FindDirectChildrenOnly)) {
            if (r.caption) caption->setText(QString::fromLatin1(r.caption));
            caption->move(caption->x(), r.y);
        }
        // The row "gross", for example, moves the labels gross and grossValue.
        if (auto* value = screen->findChild<QLabel*>(QString::fromLatin1(r.name) + QStringLiteral("Value"),
                                                     Qt::FindDirectChildrenOnly))
            value->move(value->x(), r.y);
    }
    if (auto* note = screen->findChild<QLabel*>(QStringLiteral("keyNote"), Qt::FindDirectChildrenOnly)) {
        note->setText(QStringLiteral("(Impressions)"));
        note->move(note->x(), 130);
    }
    placeResultPanel(screen, 414);

    ExamPanel p;
    // The rule captions above the panel.
    p.label48 = new QLabel(screen);
    p.label48->setObjectName(QStringLiteral("Label48"));
    p.label48->setGeometry(8, 6, 326, 22);
    p.label48->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    p.label49 = new QLabel(screen);
    p.label49->setObjectName(QStringLiteral("Label49"));
    p.label49->setGeometry(8, 30, 326, 40);
    p.label49->setWordWrap(true);
    p.label49->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    p.examPanel = newExamPanel(screen, QRect(0, kPanelTop, 342, 414));
    return p;
}

QLabel* panelLabel(QWidget* panel, const QString& text, int x, int y, int w, const char* objectName) {
    auto* l = new QLabel(text, panel);
    // Screen height 268 becomes 268 - 84 = 184 inside the panel.
    l->setGeometry(x, y - kPanelTop, w, 22);
    if (objectName) l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

QString valueStyle() { return QStringLiteral("color: rgb(0, 0, 160); font-weight: bold;"); }

void addPanelLine(QWidget* panel, int y) {
    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(12, y - kPanelTop, 318, 4);
}

void setLegendFont(std::initializer_list<QLabel*> legends) {
    for (QLabel* legend : legends) {
        QFont f = legend->font();
        f.setPointSize(8);
        legend->setFont(f);
    }
}

QLineEdit* newNumberBox(QWidget* panel, const QString& name, int x, int y, int width) {
    auto* box = new QLineEdit(panel);
    box->setObjectName(name);
    // One pixel higher and two taller than a label with the same y, so their centres line up: for
    // y = 376 the box spans 291 to 315 and the label 292 to 314.
    box->setGeometry(x, y - kPanelTop - 1, width, 24);
    box->setReadOnly(true);
    // Read-only alone would still let a click or Tab move the focus here.
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace vandrel::exams

#pragma once
// The result panel the exam screens share: the typing screen's own figures moved into the exam
// order, the "(Impressions)" note, the panel frame, the rule captions Label48 and Label49 above
// it and the exam panel widget that holds each screen's own fields.
#include <QRect>
#include <QString>
#include <initializer_list>
#include <span>

class QLabel;
class QLineEdit;
class QWidget;

namespace vandrel::exams {

inline constexpr int kPanelTop = 84;  // the result panel of the typing screen starts here

// One of the typing screen's figures: its caption label `name`, its value label `name`Value.
struct PanelRow {
    const char* name;
    const char* caption;  // nullptr: keep the typing screen's
    int y;
};

struct ExamPanel {
    QLabel* label48 = nullptr;  // rule heading
    QLabel* label49 = nullptr;  // rule line
    QWidget* examPanel = nullptr;
};

// Gives the typing screen's frame `resultPanel` its place at the panel top with `height`.
void placeResultPanel(QWidget* screen, int height);

// A new child `examPanel` of `screen` at `geometry`, one layer under the wide layout's
// background, which covers the whole left panel in Full Screen.
QWidget* newExamPanel(QWidget* screen, const QRect& geometry);

// Moves the rows' captions and values to their heights (renaming the captions that have one),
// sets the "(Impressions)" note and the panel frame, and creates the rule captions and the exam
// panel below them.
ExamPanel buildExamPanel(QWidget* screen, std::span<const PanelRow> rows);

// A label on the exam panel at the screen height `y`, named `objectName` unless that is nullptr.
QLabel* panelLabel(QWidget* panel, const QString& text, int x, int y, int w, const char* objectName);

// panelLabel() bound to one panel.
struct PanelLabels {
    QWidget* panel;
    QLabel* operator()(const QString& text, int x, int y, int w, const char* objectName) const {
        return panelLabel(panel, text, x, y, w, objectName);
    }
};

// The style of the exam panel's figures.
QString valueStyle();

// The sunken rule across the exam panel at the screen height `y`.
void addPanelLine(QWidget* panel, int y);

// The legend captions' small font.
void setLegendFont(std::initializer_list<QLabel*> legends);

// A read-only number box `name` on the exam panel at the screen height `y`, out of the focus chain.
QLineEdit* newNumberBox(QWidget* panel, const QString& name, int x, int y, int width);

}  // namespace vandrel::exams

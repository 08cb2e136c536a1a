/*
 * Cleans and cuts passage titles only when they are drawn, so the item texts stay as stored. The
 * delegate serves the rows of a list; the combo box serves its closed box, where painting and the
 * tooltip both take the text from shownText(). The tooltip is worked out again when the title, the
 * size, the font or the style changes.
 */
#include "title_lists.h"

#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vandrel {

// Only blanks at the end go: "Set 1   " gives "Set 1", leading blanks stay, and a title of blanks
// alone gives an empty text.
QString shownTitle(const QString& stored) {
    qsizetype end = stored.size();
    while (end > 0 && stored[end - 1] == QLatin1Char(' ')) --end;
    return stored.left(end);
}

QString TitleDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    return shownTitle(QStyledItemDelegate::displayText(value, locale));
}

TitleComboBox::TitleComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentTextChanged, this, [this] { updateTip(); });
}

QRect TitleComboBox::textArea() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the label one pixel in from each side of the edit field.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

QString TitleComboBox::shownText() const {
    return fontMetrics().elidedText(shownTitle(currentText()), Qt::ElideRight, textArea().width());
}

void TitleComboBox::updateTip() {
    const QString whole = shownTitle(currentText());
    // Equal texts mean nothing was cut; the empty tooltip then clears one left from a longer title
    // or a narrower box.
    setToolTip(shownText() == whole ? QString() : whole);
}

void TitleComboBox::paintEvent(QPaintEvent*) {
    // As QComboBox paints itself, with the label's text cut to fit.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    } else {
        option.currentText = shownText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TitleComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    updateTip();
}

void TitleComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // The base class goes first, so that the width is measured with the new font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateTip();
}

}  // namespace vandrel

#pragma once
// How the passage lists show stored titles: without the blanks that fill their field, and the
// closed drop-down cuts a long title with "…" and gives it whole in its tooltip. The items keep
// the stored titles, so every lookup by title stays as it is.
#include <QComboBox>
#include <QStyledItemDelegate>

namespace vandrel {

// A stored title as a list shows it: the blanks that fill its field removed.
QString shownTitle(const QString& stored);

// For a list box of stored titles.
class TitleDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

class TitleComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit TitleComboBox(QWidget* parent = nullptr);

    // The current title as the closed box draws it: whole, or cut with "…" where it needs more
    // room than the box has.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textArea() const;
    void updateTip();  // the whole title as tooltip while it is cut
};

}  // namespace vandrel

#include "dialogs.h"

#include <QFontDialog>
#include <QMessageBox>
#include <QStringList>

#include "nested_loop.h"

namespace vandrel {

void WidgetDialogs::notice(const QString& text, const QString& title, MessageKind kind) {
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageKind::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageKind::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageKind::Notice:
            box.setIcon(QMessageBox::Information);
            break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    NestedLoop open;
    box.exec();
}

bool WidgetDialogs::ask(const QString& text, const QString& title) {
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    NestedLoop open;
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> WidgetDialogs::chooseFont(const QString& current) {
    QFont initial;
    const QStringList parts = current.split(',');
    if (!parts.isEmpty() && !parts[0].isEmpty()) initial.setFamily(parts[0]);
    if (parts.size() > 1 && parts[1].toInt() > 0) initial.setPointSize(parts[1].toInt());
    bool ok = false;
    const QFont font = [&] {
        NestedLoop open;
        return QFontDialog::getFont(&ok, initial, m_parent);
    }();
    if (!ok) return std::nullopt;
    QString style;
    if (font.bold()) style += 'B';
    if (font.italic()) style += 'I';
    if (style.isEmpty()) style = QStringLiteral("N");
    return QStringLiteral("%1,%2,%3").arg(font.family()).arg(font.pointSize()).arg(style);
}

}  // namespace vandrel

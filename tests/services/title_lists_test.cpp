/*
 * Checks that the fixed-width blanks stored after a title stay in the item's data but vanish from
 * what a list or a closed drop-down shows, by comparing the displayed text with the stored text.
 */
#include "services/title_lists.h"

#include <gtest/gtest.h>

#include <QListWidget>

using namespace vandrel;

TEST(TitleLists, ListsShowTitlesWithoutTheBlanksThatFillTheirField) {
    EXPECT_EQ(shownTitle(QStringLiteral("Practice Set 3      ")), QStringLiteral("Practice Set 3"));
    EXPECT_EQ(shownTitle(QStringLiteral("  Article 19")), QStringLiteral("  Article 19")) << "only the fill goes";
    EXPECT_EQ(shownTitle(QStringLiteral("    ")), QString());
    QListWidget list;
    // The view does not take ownership of a delegate, so the list is made its parent to delete it.
    list.setItemDelegate(new TitleDelegate(&list));
    list.addItem(QStringLiteral("Practice Set 3") + QString(46, QLatin1Char(' ')));
    auto* delegate = static_cast<TitleDelegate*>(list.itemDelegate());
    EXPECT_EQ(delegate->displayText(list.item(0)->text(), list.locale()), QStringLiteral("Practice Set 3"));
    // 14 characters of title plus 46 blanks make 60.
    EXPECT_EQ(list.item(0)->text().size(), 60) << "the item keeps the stored title";
}

TEST(TitleLists, TheClosedDropDownCutsALongTitleWithAnEllipsisAndGivesItWholeAsTooltip) {
    TitleComboBox box;
    box.resize(250, 28);
    box.show();
    const QString longTitle = QStringLiteral("Practice Set 7 Keys X Z B Comma and Full Stop");
    const QString shortTitle = QStringLiteral("Practice Set 1");
    box.addItem(shortTitle + QString(46, QLatin1Char(' ')));
    box.addItem(longTitle + QString(15, QLatin1Char(' ')));
    // The first item added to an empty combo box becomes current, so no index is set before this
    // check.
    EXPECT_EQ(box.shownText(), shortTitle);
    EXPECT_TRUE(box.toolTip().isEmpty()) << "a whole title needs no tooltip";

    box.setCurrentIndex(1);
    EXPECT_TRUE(box.shownText().endsWith(QChar(0x2026))) << box.shownText().toStdString();
    // The ellipsis is a single QChar, so chopped(1) leaves just the kept part of the title.
    EXPECT_TRUE(longTitle.startsWith(box.shownText().chopped(1))) << "cut at its end, nowhere else";
    EXPECT_EQ(box.toolTip(), longTitle);
    EXPECT_EQ(box.currentText(), longTitle + QString(15, QLatin1Char(' '))) << "lookups see the stored title";

    box.resize(900, 28);  // room enough: whole again
    EXPECT_EQ(box.shownText(), longTitle);
    EXPECT_TRUE(box.toolTip().isEmpty());
}

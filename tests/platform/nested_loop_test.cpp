// The real boxes are nested loops: what closes inside one waits for it.
#include "platform/nested_loop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "platform/dialogs.h"

using namespace vandrel;

namespace {

// Once the next box shows: notes how many nested loops are open, then dismisses it.
void dismissTheNextBox(int& depthInside) {
    QTimer::singleShot(0, [&depthInside] {
        depthInside = NestedLoop::depth();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
}

}  // namespace

TEST(NestedLoop, EveryRealBoxIsOne) {
    WidgetDialogs dialogs;
    int inside = -1;
    dismissTheNextBox(inside);
    dialogs.notice(QStringLiteral("Time over."), QStringLiteral("Stop Typing"), MessageKind::Notice);
    EXPECT_EQ(inside, 1);
    inside = -1;
    dismissTheNextBox(inside);
    EXPECT_FALSE(dialogs.ask(QStringLiteral("Are you sure that you want to save data ?"), QStringLiteral("Message")));
    EXPECT_EQ(inside, 1);
    inside = -1;
    dismissTheNextBox(inside);
    EXPECT_FALSE(dialogs.chooseFont(QStringLiteral("Arial,12,N")));
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(NestedLoop::depth(), 0);
}

TEST(NestedLoop, WhatClosesInsideIsDeletedOnlyAfterTheLastHasReturned) {
    QPointer<QObject> now = new QObject;
    NestedLoop::deleteWhenDone(now);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(now) << "with no nested loop open it goes at once";

    QPointer<QObject> later = new QObject;
    {
        NestedLoop outer;
        {
            NestedLoop inner;
            NestedLoop::deleteWhenDone(later);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(later);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(later);
}

#include "learning/guide_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>

namespace vandrel::learning {
namespace {

// Collects the regions a widget is asked to repaint.
class PaintSpy final : public QObject {
public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// Shows `w` and lets it paint whatever it paints first.
void settle(QWidget& w) {
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
}

TEST(KeyboardView, EveryLabelHasItsOwnKeyInsideThePicture) {
    KeyboardView k;
    k.resize(420, 160);
    settle(k);
    for (int i = 0; i < kKeyLabelCount; ++i) {
        const auto label = static_cast<KeyLabel>(i);
        const QRect r = k.keyRect(label).adjusted(2, 2, -2, -2);  // without the repaint margin
        EXPECT_FALSE(r.isEmpty()) << keyLabelName(label);
        EXPECT_TRUE(k.rect().contains(r)) << keyLabelName(label);
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(r.intersects(k.keyRect(static_cast<KeyLabel>(j)).adjusted(2, 2, -2, -2)))
                << keyLabelName(label) << " and " << keyLabelName(static_cast<KeyLabel>(j));
    }
    // The space bar is the widest key, the right Shift wider than the left.
    EXPECT_GT(k.keyRect(KeyLabel::FXSPACE).width(), 5 * k.keyRect(KeyLabel::FXA).width());
    EXPECT_GT(k.keyRect(KeyLabel::FXSHIFTR).width(), k.keyRect(KeyLabel::FXSHIFTL).width());
}

TEST(KeyboardView, AKeyRepaintsOnlyTheOldAndTheNewLabel) {
    KeyboardView k;
    k.resize(420, 160);
    k.setLights(Key_Guide('A'));  // a, with the right Shift
    settle(k);
    PaintSpy spy(&k);
    k.setLights(Key_Guide('s'));
    QApplication::processEvents();
    const QRegion expected =
        QRegion(k.keyRect(KeyLabel::FXA)) + k.keyRect(KeyLabel::FXSHIFTR) + k.keyRect(KeyLabel::FXS);
    EXPECT_EQ(spy.painted, expected);
    EXPECT_FALSE(spy.painted.intersects(k.keyRect(KeyLabel::FXD).adjusted(2, 2, -2, -2)));
    EXPECT_TRUE(k.lit(KeyLabel::FXS));
    EXPECT_FALSE(k.lit(KeyLabel::FXA));

    // The same lights again repaint nothing.
    spy.painted = QRegion();
    k.setLights(Key_Guide('s'));
    QApplication::processEvents();
    EXPECT_TRUE(spy.painted.isEmpty());
}

TEST(KeyboardView, ALitLabelIsPaintedOverItsKey) {
    KeyboardView k;
    k.resize(420, 160);
    settle(k);
    const QRect key = k.keyRect(KeyLabel::FXJ);
    // A point of the key away from its caption and its rounded corners.
    const QPoint probe(key.right() - key.width() / 5, key.bottom() - key.height() / 4);
    EXPECT_NE(k.grab().toImage().pixelColor(probe), KeyboardView::kLabel);
    k.setLights(Key_Guide('j'));
    EXPECT_EQ(k.grab().toImage().pixelColor(probe), KeyboardView::kLabel);
}

TEST(HandView, MarkersRestUntilLitAndOnlyChangedOnesRepaint) {
    HandView right(Side::Right);
    right.resize(118, 206);
    settle(right);
    const auto colourAt = [&](Marker m) { return right.grab().toImage().pixelColor(right.markerRect(m).center()); };
    EXPECT_EQ(colourAt(Marker::RightLittle), HandView::kResting);

    right.setLights(Key_Guide('A'));  // left little finger, right Shift: Shape11 and Label30 here
    EXPECT_TRUE(right.lit(Marker::RightLittle));
    EXPECT_TRUE(right.captionLit());
    EXPECT_EQ(colourAt(Marker::RightLittle), HandView::kLit);
    EXPECT_EQ(colourAt(Marker::RightIndex), HandView::kResting);

    PaintSpy spy(&right);
    right.setLights(Key_Guide('j'));
    QApplication::processEvents();
    EXPECT_EQ(spy.painted, QRegion(right.markerRect(Marker::RightLittle)) + right.markerRect(Marker::RightIndex) +
                               right.captionRect());
    EXPECT_FALSE(right.captionLit());
}

TEST(HandView, EachHandTakesOnlyItsOwnMarkers) {
    HandView left(Side::Left), right(Side::Right);
    for (HandView* h : {&left, &right}) {
        h->resize(118, 206);
        h->setLights(Key_Guide('>'));  // right ring finger and the left Shift
    }
    EXPECT_TRUE(left.lit(Marker::LeftLittle));
    EXPECT_TRUE(left.captionLit());
    EXPECT_FALSE(left.lit(Marker::RightRing));
    EXPECT_TRUE(right.lit(Marker::RightRing));
    EXPECT_FALSE(right.captionLit());
    // The left thumb has no marker; every other finger of each hand has one.
    EXPECT_TRUE(left.markerRect(Marker::LeftThumb).isEmpty());
    for (Marker m : {Marker::LeftLittle, Marker::LeftRing, Marker::LeftMiddle, Marker::LeftIndex})
        EXPECT_FALSE(left.markerRect(m).isEmpty());
    for (Marker m :
         {Marker::RightLittle, Marker::RightRing, Marker::RightMiddle, Marker::RightIndex, Marker::RightThumb})
        EXPECT_FALSE(right.markerRect(m).isEmpty());
    EXPECT_TRUE(right.markerRect(Marker::LeftLittle).isEmpty());
    // Mirror images: the little fingers stand at the outer edges.
    EXPECT_LT(left.markerRect(Marker::LeftLittle).center().x(), left.markerRect(Marker::LeftIndex).center().x());
    EXPECT_GT(right.markerRect(Marker::RightLittle).center().x(), right.markerRect(Marker::RightIndex).center().x());
}

}  // namespace
}  // namespace vandrel::learning

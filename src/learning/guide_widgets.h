#pragma once
// The pictures of the keyboard and finger guide, drawn by our own code: a hand with a rounded
// marker over each finger and its "Shift" caption, and a keyboard whose keys carry highlight
// labels. Each shows a Lights value; a change repaints only the markers, labels and captions that
// changed, over a picture drawn once per size.
#include <QPixmap>
#include <QWidget>

#include "key_guide.h"
#include "keyboard_layout.h"

namespace vandrel::learning {

class HandView final : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kLit{255, 0, 128};
    static inline const QColor kResting{240, 240, 240};

    explicit HandView(Side side, QWidget* parent = nullptr);

    // Shows this hand's markers and Shift caption of `lights`.
    void setLights(const Lights& lights);
    Side side() const { return m_side; }
    bool lit(Marker m) const { return m_lit.marker(m); }
    bool captionLit() const { return m_lit.caption(m_side); }
    // The fill colour a marker has now.
    QColor markerColour(Marker m) const { return lit(m) ? kLit : m_resting; }
    // The colour of a marker at rest; kResting unless a screen sets its own.
    void setRestingColour(const QColor& colour);
    // Where a marker and the caption stand in the widget (the left thumb has no marker).
    QRect markerRect(Marker m) const;
    QRect captionRect() const;
    QSize sizeHint() const override { return {120, 190}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Nominal coordinates (a 100 x 160 picture) mirrored for the right hand.
    QRectF nominalMarker(int finger) const;  // 0 little .. 4 thumb
    QTransform toWidget() const;
    void drawBase();
    int fingerOf(Marker m) const;  // -1 for a marker of the other hand

    Side m_side;
    Lights m_lit;  // only this hand's part
    QColor m_resting = kResting;
    QPixmap m_base;
};

class KeyboardView final : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kLabel{255, 0, 128};

    explicit KeyboardView(QWidget* parent = nullptr);

    void setLights(const Lights& lights);
    bool lit(KeyLabel k) const { return m_lit.key(k); }
    // The key under a label, in widget coordinates.
    QRect keyRect(KeyLabel k) const;
    QSize sizeHint() const override { return {450, 160}; }

    // A key of the drawn keyboard, in key widths from the top-left corner.
    using Cap = KeyCap;
    static const std::vector<Cap>& caps();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF capRect(const Cap& cap) const;
    void drawBase();

    Lights m_lit;  // only the key labels
    QPixmap m_base;
    double m_unit = 1;
    QPointF m_origin;
    std::array<int, kKeyLabelCount> m_capOf{};  // label -> index into caps()
};

}  // namespace vandrel::learning

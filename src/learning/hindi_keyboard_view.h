#pragma once
// Image3 of the Hindi learning screen: the picture "newhindi2.png" from the program folder under
// the 50 key labels of the guide, whose letter labels carry both cases ("B b"). The labels stand
// where the English keyboard has its keys; without the picture the keys are drawn plain.
#include <QPixmap>
#include <QWidget>
#include <filesystem>

#include "key_guide.h"

namespace vandrel::learning {

class HindiKeyboardView final : public QWidget {
    Q_OBJECT
public:
    static inline const char* kPicture = "newhindi2.png";

    explicit HindiKeyboardView(const std::filesystem::path& folder, QWidget* parent = nullptr);

    void setLights(const Lights& lights);
    bool lit(KeyLabel k) const { return m_lit.key(k); }
    bool hasPicture() const { return !m_picture.isNull(); }
    QRect keyRect(KeyLabel k) const;
    // Where the picture is drawn: the keyboard's body at the widget's size. The picture is made
    // at the size the learning screens give it, so there it is drawn unscaled.
    QRectF bodyRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF capRect(int cap) const;

    QPixmap m_picture;
    Lights m_lit;
    double m_unit = 1;
    QPointF m_origin;
    std::array<int, kKeyLabelCount> m_capOf{};
};

}  // namespace vandrel::learning

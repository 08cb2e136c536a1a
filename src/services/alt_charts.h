#pragma once
// The Alt-code chart screens of the Hindi typing screens: `key` shows the chart alt1.bmp and
// leads on to `key1`, which shows altkey1.bmp. They only show a picture and return; the screen
// beneath them (a typing screen with its running countdown) goes on as it was.
#include <QPixmap>
#include <QWidget>

#include "services/screen.h"

class QPushButton;

namespace vandrel {

// A picture filling its frame: scaled keeping its proportions (centred), or stretched to the
// frame in both directions. A null picture leaves the frame empty.
class PictureFrame final : public QWidget {
    Q_OBJECT
public:
    PictureFrame(QPixmap picture, bool keepProportions, QWidget* parent = nullptr);
    const QPixmap& picture() const { return m_picture; }
    bool keepsProportions() const { return m_keepProportions; }
    // Where the picture is painted inside the frame; empty when there is none.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_keepProportions;
};

class AltChartScreen final : public Screen {
    Q_OBJECT
public:
    enum class Chart { First, Second };

    AltChartScreen(Context& context, Chart chart);

    Chart chart() const { return m_chart; }
    PictureFrame* pictureFrame() const { return m_frame; }
    QPushButton* moreButton() const { return m_more; }  // "MORE ALT KEYS"; nullptr on `key1`
    QPushButton* backButton() const { return m_back; }

    static constexpr const char* kFirstName = "key";
    static constexpr const char* kSecondName = "key1";

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Chart m_chart;
    PictureFrame* m_frame = nullptr;
    QPushButton* m_more = nullptr;
    QPushButton* m_back = nullptr;
};

// Registers `key` and `key1`.
void registerAltCharts(ScreenRegistry& registry);

}  // namespace vandrel

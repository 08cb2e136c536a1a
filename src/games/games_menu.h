#pragma once
// The games menu `typegameeng`: one picture of five game tiles with an invisible button over
// each tile, and a close picture. A tile starts its game program and waits for its end.
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

#include "games/program_starter.h"
#include "services/screen.h"

namespace vandrel {

class PictureFrame;

// A button that draws nothing, so that the tile beneath shows through; it still takes clicks.
class InvisibleButton final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    // Nothing but a ring while it has the focus, so that Tab shows where it stands.
    void paintEvent(QPaintEvent*) override;
};

// A picture stretched to its frame that reports a left click. A missing picture leaves the frame
// blank and still takes the click.
class ClickablePicture final : public QWidget {
    Q_OBJECT
public:
    ClickablePicture(QPixmap picture, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

class GamesMenu final : public Screen {
    Q_OBJECT
public:
    GamesMenu(Context& context, std::unique_ptr<ProgramStarter> starter);

    static constexpr const char* kName = "typegameeng";

    PictureFrame* tilePicture() const { return m_tiles; }
    // Command2 to Command6, in the order of the tiles.
    InvisibleButton* tileButton(int index) const { return m_buttons.at(static_cast<size_t>(index)); }
    ClickablePicture* closePicture() const { return m_close; }
    // Where tile `index` of the picture lies on this screen, as the picture is stretched now.
    QRect tileArea(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();

    std::unique_ptr<ProgramStarter> m_starter;
    PictureFrame* m_tiles = nullptr;
    std::array<InvisibleButton*, 5> m_buttons{};
    ClickablePicture* m_close = nullptr;
};

}  // namespace vandrel

#pragma once
#include <QWidget>
#include <functional>
#include <vector>

#include "screen_stack.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vandrel {

class Desktop;
class HoverGroup;
class MenuLabel;
class MobileBox;
class PictureItem;

// The main menu: the program's only top-level window; every other screen opens inside it.
// It holds the entry points into every mode, the one-time mobile-number entry, the
// roll-number line and the typing-target panel.
class MainMenu final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 700;

    MainMenu(Context& context, const ScreenRegistry& registry, Desktop& desktop);
    ScreenStack& stack() { return m_stack; }

    // What the exits run; quitting the application unless replaced.
    void setOnQuit(std::function<void()> quit) { m_onQuit = std::move(quit); }

    // The left edge that centres the window on a screen `screenWidth` wide, halves away from zero.
    static int leftEdge(int screenWidth);

    // Opens `screen` when a ten-digit mobile number is stored; otherwise shows the mobile entry.
    void Mobile_Gate(const QString& screen);
    // Rebuilds the roll-number line from `reg`.
    void Roll_Line();
    // Shows the target panel with the stored target.
    void Set_Target();

protected:
    bool event(QEvent* event) override;
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildMenuColumn();
    void buildPictures();
    void buildAboutPanel();
    void buildStaticTexts();
    void buildProfileControls();
    void buildEditorButtons();

    // Size, left edge and front place, at every activation; vertical centre on the first.
    void activated();
    void place();
    void menuUncovered();
    void setHotKeysActive(bool active);
    void openScreen(const QString& name);
    void endProgram();

    // The mobile box lost the focus: checks and stores the number.
    void Mobile_Entry();
    void showMobileEntry(bool shown);
    void showTargetPanel(bool shown);
    void saveTarget();

    void toggleAboutPanel();
    void describe(const PictureItem* picture, bool entering);

    Context& m_context;
    Desktop& m_desktop;
    ScreenStack m_stack;
    std::function<void()> m_onQuit;
    bool m_placedOnce = false;
    bool m_inMobileEntry = false;

    HoverGroup* m_learningGroup = nullptr;
    HoverGroup* m_advanceGroup = nullptr;
    QLabel* m_description = nullptr;
    QFrame* m_aboutFrame = nullptr;
    std::vector<QWidget*> m_aboutPanel;  // the frame and everything in it
    QLabel* m_rollLine = nullptr;
    MobileBox* m_mobileBox = nullptr;
    std::vector<QWidget*> m_mobileEntry;  // the box and its two labels
    QSpinBox* m_targetBox = nullptr;
    std::vector<QWidget*> m_targetPanel;  // frame, label, box and "Save"
};

}  // namespace vandrel

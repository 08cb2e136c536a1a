#pragma once
// Test_Screen: the one timed typing-test screen, configured by a Test_Profile. Every typing
// screen is this class with its own profile; screens that add steps (the exam evaluations, the
// learning guides) subclass it and fill the hooks below instead of copying the screen.
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen_profile.h"
#include "services/screen.h"
#include "text_box.h"
#include "typing_session.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListView;

namespace vandrel {

class Ticker;

// A button laid invisibly over its picture: it paints nothing while invisible, yet takes clicks
// and its hot key. The pause button shows itself as a standard button while paused.
class OverlayButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    void setInvisible(bool invisible) {
        m_invisible = invisible;
        update();
    }
    bool isInvisible() const { return m_invisible; }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!m_invisible) QPushButton::paintEvent(event);
    }

private:
    bool m_invisible = true;
};

class Test_Screen : public Screen {
    Q_OBJECT
public:
    enum Figure { KeyStrokes, Deleted, NetStrokes, TotalWords, Gross, Net, AccuracyValue, FigureCount };
    // The result panel's column of figures: a blank's room right of the longest caption
    // ("Total Correct Words (Net):"), up to the panel's inner edge.
    static constexpr int kFigureLeft = 180, kFigureWidth = 154;

    // Builds the controls only. open() gives the opening state (the passage list filled, the first
    // passage loaded, the boxes laid out) and runs the hooks atOpening and afterLayout on the whole
    // object, so a subclass's constructor builds its own controls and calls no hook itself.
    Test_Screen(Context& context, const Test_Profile& profile, QString name, QWidget* parent = nullptr);
    ~Test_Screen() override;
    void open() override;

    // The steps, each run by its control; public so that hot keys, tests and subclasses reach them.
    void Start_Test();
    void Stop_Test();
    void Pause_Resume();
    void Countdown();  // one tick of Timer2
    void New_Test();
    void leave();  // EXIT
    // What ends the whole program for a leave control that does; empty: QCoreApplication::quit.
    std::function<void()> endProgram;
    void Layout_Toggle();
    // The screen options and the online test (screen_options.cpp, online_test.cpp).
    void My_Contents();
    void Set_Font();
    void Line_To_Line();     // the "Line to Line Mode" box
    void showOnlineTest();   // ONLINE TEST: the exam list and GET
    void Get_Online_Test();  // GET
    void Offer_Upload();     // time over of an online test

    const Test_Profile& profile() const { return m_profile; }
    typing::TypingSession& session() { return m_session; }
    ProgramState& state() const { return context().state; }

    TextBox* passageBox() const { return m_passageBox; }
    TextBox* typingBox() const { return m_typingBox; }
    QComboBox* passageList() const { return m_passageList; }
    QComboBox* durationList() const { return m_durationList; }
    QLabel* countdownDisplay() const { return m_countdown; }
    OverlayButton* startButton() const { return m_startButton; }
    OverlayButton* stopButton() const { return m_stopButton; }
    OverlayButton* pauseButton() const { return m_pauseButton; }
    QCheckBox* muteBox() const { return m_muteBox; }
    // The controls whose steps other parts of the program attach.
    QPushButton* summaryButton() const { return m_summaryButton; }
    QPushButton* myContentsButton() const { return m_myContentsButton; }
    QPushButton* setFontButton() const { return m_setFontButton; }
    QPushButton* altCodesButton() const { return m_altCodesButton; }
    OverlayButton* onlineTestButton() const { return m_onlineTestButton; }
    QComboBox* examList() const { return m_examList; }
    QPushButton* getButton() const { return m_getButton; }
    QLabel* pleaseWait() const { return m_pleaseWait; }
    QCheckBox* lineToLineBox() const { return m_lineToLineBox; }
    QCheckBox* enableBackspaceBox() const { return m_enableBackspaceBox; }
    QListView* passageListBox() const { return m_passageListView; }  // the list box kind; nullptr otherwise
    QFrame* wrongWordFrame() const { return m_wrongFrame; }          // live marking Cf
    // The title selected in the passage list, as stored; empty when the list is empty.
    std::string selectedTitle() const;
    QString figure(Figure f) const;
    int minutes() const;  // the duration list's value

signals:
    void testEnded();

protected:
    // Hooks for the screens built on this one. open() runs the first atOpening and afterLayout on
    // the whole object; a subclass's constructor builds its controls and calls no hook.
    virtual void afterStart() {}
    // Before the key handler; true when the screen has dealt with the key itself.
    virtual bool beforeKey(int code) {
        (void)code;
        return false;
    }
    // Time_Over after the provisional figures, before the controls come back and the target check.
    virtual void atTimeOver() {}
    // The last step of Stop_Test.
    virtual void atStopEnd() {}
    // The end of the opening state, also when START or the passage list renews the screen in place.
    virtual void atOpening() {}
    // The leave button, before the screen closes.
    virtual void atLeave() {}
    // The end of Layout_Toggle, with the layout now shown (true: Full Screen).
    virtual void atLayoutToggle(bool full) { (void)full; }
    // Every time the boxes have been laid out: at the opening, Layout_Toggle and Line to Line.
    virtual void afterLayout() {}

    void Passage_Load();  // shows the selected title's passage
    void closeScreen();

    void setFigure(Figure f, const QString& text);
    void showFigures(const typing::Figures& figures);
    int wrongWords() const;  // the records of `smry`

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildControls();
    void openingState();  // load and initialisation: a fresh screen
    void passageListFocused();
    void passagePicked(int index);
    void durationShown();
    void Time_Over();
    void typingBoxAtTimeOver();  // by the profile: enabled, disabled or left as it is
    void applyLayout(bool full);
    void showPauseButton(bool shown);
    void setEnabledQuietly(QWidget* w, bool enabled);
    bool typingKey(QKeyEvent* event);
    void emptySmry();
    void appendSmry(const typing::SmryRow& row);
    void smryFailed(const std::string& why);  // told once per test; the test goes on
    double readTarget() const;
    QString text(const std::string& s) const;
    void connectOptions();
    void connectOnlineTest();
    void showOnlineArea(bool shown);
    void onlineStart();
    std::string accuracyText(int wrongWords, bool timeOver);  // by the profile's accuracy rule
    void buildListBox();
    void showWrongWordFrame();

    const Test_Profile& m_profile;
    typing::TypingSession m_session;
    std::unique_ptr<Ticker> m_timer2;
    std::vector<std::string> m_titles;
    int m_shownTitle = -1;
    bool m_stopping = false;  // the countdown is held from the press of STOP until Stop_Test is done
    bool m_closed = false;
    bool m_smryFaultTold = false;   // this test's failed wrong-word write was reported
    bool m_lineStrip = false;       // the passage box is the one-line strip
    bool m_fetchingOnline = false;  // GET waits for the service: the countdown holds, "Please Wait......." stays

    // The controls keep the names the rest of the program finds them by as object names
    // ("Command2", "Label18", "Check4"); the members are named after what they are.
    QComboBox* m_passageList = nullptr;
    QListView* m_passageListView = nullptr;  // the list box kind of passage list
    QFrame* m_wrongFrame = nullptr;
    QLabel* m_passageListCaption = nullptr;
    QComboBox* m_durationList = nullptr;
    QLabel* m_durationCaption = nullptr;
    QLabel* m_countdownCaption = nullptr;
    QLabel* m_countdown = nullptr;  // "01.00 Minutes", then the remaining time
    QFrame* m_timeShape = nullptr;
    OverlayButton* m_startButton = nullptr;
    OverlayButton* m_stopButton = nullptr;
    OverlayButton* m_pauseButton = nullptr;
    std::array<QLabel*, 3> m_pictures{};
    TextBox* m_passageBox = nullptr;
    TextBox* m_typingBox = nullptr;
    std::array<QFrame*, 3> m_frames{};
    QFrame* m_wideShape = nullptr;
    std::array<QLabel*, FigureCount> m_values{};
    std::array<QLabel*, FigureCount> m_captions{};
    QLabel* m_keyNote = nullptr;
    QPushButton* m_summaryButton = nullptr;
    QPushButton* m_newTestButton = nullptr;
    QPushButton* m_leaveButton = nullptr;
    QPushButton* m_layoutButton = nullptr;
    QPushButton* m_myContentsButton = nullptr;
    QPushButton* m_setFontButton = nullptr;
    QPushButton* m_altCodesButton = nullptr;
    QCheckBox* m_lineToLineBox = nullptr;  // "Line to Line Mode"
    QCheckBox* m_muteBox = nullptr;
    QCheckBox* m_blackMarksBox = nullptr;  // never shown "Line to Line": ticked, the marks are black
    QCheckBox* m_enableBackspaceBox = nullptr;
    OverlayButton* m_onlineTestButton = nullptr;
    QComboBox* m_examList = nullptr;
    QPushButton* m_getButton = nullptr;
    QLabel* m_pleaseWait = nullptr;
    QLabel* m_pasteNote = nullptr;      // "Ctrl+V to paste your contents."
    QLabel* m_stopNote = nullptr;       // the profile's note on stopping early
    QLabel* m_typingCaption = nullptr;  // the profile's caption above the typing box
    QLabel* m_background = nullptr;     // the profile's background picture
};

}  // namespace vandrel

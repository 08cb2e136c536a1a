#pragma once
// The parameters by which the typing screens differ. Every typing screen is the one Test_Screen
// configured by one of these values; the rows of all screens live in screen_profiles.cpp.
// Plain C++ on purpose: the typing core reads the key-handler parameters from here.
#include <optional>
#include <string>

namespace vandrel {

// The passages: which records of which table, and what Passage_Load shows of the field.
enum class PassageCut {
    Trimmed,       // the whole text trimmed of blanks at both ends
    UpToNthBlank,  // the text up to and including blank number `cutCount`
    FirstChars     // the first `cutCount` characters
};

struct PassageSource {
    std::string table = "tmp";      // "tmp" or "tmpldchindi"
    std::string field = "dataeng";  // "dataeng", "data" or "datanoalt"
    int firstRecord = 1;
    int lastRecord = -1;  // -1: to the last record
    PassageCut cut = PassageCut::Trimmed;
    int cutCount = 0;
};

// The passage list: a drop-down list or a list box.
enum class PassageListKind { DropDown, ListBox };

// The duration list and the countdown display.
struct Durations {
    int count = 30;  // items "1" to count
    std::string listCaption = "Select Duration";
    std::string countdownCaption = "Remaining Time";
    std::string idleSuffix = " Minutes";  // "2.00 Minutes"
    std::string openingText = "01.00 Minutes";
};

// A font: the passage and typing boxes' font, and where the font dialog starts.
struct BoxFont {
    std::string family = "Times New Roman";
    int size = 20;
    std::string style = "N";  // as the font dialog writes it: N, B, I, BI
};

// What Backspace does in the typing box.
enum class BackspaceRule {
    G,   // Backspace_Guard with the deletion count
    GE,  // G, with an "Enable Backspace" box that lets a Backspace through as an ordinary key
    G0,  // the guard without the deletion count
    F,   // no guard: deletes freely, counts nowhere
    A,   // every Backspace appends a blank; a deletion counts when the text did not end in a blank
    X    // the Backspace key is swallowed
};

// How the passage box is marked while the user types.
enum class LiveMarking {
    C,    // green / red finished word, blue underlined next word
    Cb,   // C with the next word also bold
    K,    // the same steps, every colour black and no underline
    Cf,   // C plus a frame flashed around the passage box on a wrong word
    None  // no marking and no beep
};

// When a wrong word sounds the error beep, and the mute box.
enum class ErrorSound { Always, UnlessMuted, Never };

struct ErrorSoundRule {
    ErrorSound when = ErrorSound::UnlessMuted;
    std::string muteCaption = "Mute Error Sound";
    bool muteShown = true;
    bool mutedAtOpening = false;
};

// How the accuracy is computed.
enum class AccuracyRule {
    W,  // Word_Accuracy
    S,  // the similarity accuracy of the LDC exam-mode screens
    E   // Word_Accuracy as a provisional figure, then the screen's own evaluation
};

// Which figures the result panel shows.
enum class ResultFields { All7, Five, Four, Six };  // Six: all but "Deleted:" (the learning screens)

// The result panel's own texts: its heading, the per-minute captions and the values at opening.
struct ResultPanelText {
    bool heading = true;  // "Results and Performance"
    std::string grossCaption = "Words /Minute (Gross):";
    std::string netCaption = "Words /Minute (Net):";
    std::string openingWait = "Wait Till End Test";   // Net Strocks and Total Words at opening
    std::string openingGross = "Wait Till End Test";  // Words /Minute (Gross) at opening
};

// What START does once a test has ended.
enum class StartAfterFinished {
    Open,  // START stays enabled; after an ended test it gives the fresh screen
    R,     // disabled while a test runs, enabled again at its end
    Once   // disabled for good by the first start
};

// The typing box at time over: enabled, disabled or left as it is.
enum class TypingBoxAfterTimeOver { On, Off, Untouched };

// The warning when STOP ends a test before its time.
struct StopWarning {
    std::string text =
        "You have stop the test before the selected time. The result may not be correct "
        "if you stop the test in mid.";
    std::string title = "Warning!!!";
    bool beforeLayoutSwitch = false;  // false: shown after the switch back to Small View
};

// Which summary screen SUMMARY opens.
enum class SummaryTarget { English, Hindi, None };

// The pause button.
enum class PauseKind {
    P,       // invisible over its picture; a visible "RESUME" button while paused
    Hidden,  // invisible over its picture, also while paused
    Plain,   // a visible standard button
    None
};

struct PauseButton {
    PauseKind kind = PauseKind::P;
    std::string picture = "pause1.png";
    std::string firstCaption = "&RESUME";  // '&' marks the hot key of the first caption only
};

// The Full Screen / Small View switch and where the boxes stand in each layout.
struct LayoutGeometry {
    int frameLeft = 342, frameWidth = 661;
    int boxLeft = 349, boxWidth = 646;
};

struct LayoutToggle {
    bool present = true;
    LayoutGeometry small;
    LayoutGeometry full{3, 1006, 11, 988};
    std::string firstCaption = "&Full Screen";
    std::string otherCaption = "&Small View";
    std::string smallCaption = "&Full Screen";  // in Small View once the button has been used
    int listShift = 140;                        // the passage list, duration list and countdown move this far left
    int buttonShift = 170;                      // START, STOP and the pause button move this far left
};

// Line to Line Mode: the passage box's normal place and its one-line strip.
struct LineToLine {
    bool present = true;
    std::string caption = "Line to Line Mode";
    int normalTop = 89, normalHeight = 271;
    int stripTop = 300, stripHeight = 29;
};

// The ONLINE TEST area.
enum class OnlineTestShown { None, Hidden, Shown };

// How the download is asked for and what of its reply is the passage.
enum class OnlineReply {
    Prefixed,  // browser-like headers, only status 200 counts; the body's first three characters are no passage
    Whole      // the plain fetch (empty on any failure, no status read); the whole body is the passage
};

struct OnlineTest {
    OnlineTestShown shown = OnlineTestShown::Shown;
    int lan = 0;  // 0 English, 1 Hindi
    int minutes = 2;
    // The English practice screen probes the script it downloads from.
    std::string probePath = "/offline-software/typeTest/getTest2.php";
    std::string downloadPath = "/offline-software/typeTest/getTest2.php";
    OnlineReply reply = OnlineReply::Prefixed;
};

// The leave button.
enum class LeaveAction { CloseScreen, EndProgram };

struct LeaveControl {
    std::string caption = "&EXIT";
    LeaveAction action = LeaveAction::CloseScreen;
};

// When the countdown timer runs.
enum class TimerStart { AtInitialisation, ByStart };

// The pictures under the invisible start and stop buttons (the pause picture is in PauseButton).
struct ButtonPictures {
    std::string start = "start1.png";
    std::string stop = "site back\\submitpng.png";  // in the folder "site back" (see programFile)
};

// One screen's row. The defaults are the row of the English practice screen, acdetail; every other
// row in screen_profiles.cpp sets only what differs.
struct Test_Profile {
    PassageSource passageSource;
    bool caretAtStart = false;  // the caret after a passage load: at the start, else after the first character
    PassageListKind passageList = PassageListKind::DropDown;
    bool passageListCaptioned = true;
    std::string passageListCaption = "Practice sets and Articles";
    Durations durations;
    BoxFont boxFont;
    BackspaceRule backspace = BackspaceRule::G;
    bool enableBackspaceShown = false;
    LiveMarking marking = LiveMarking::C;
    ErrorSoundRule errorSound;
    bool logWrongWords = true;  // a wrong word is appended to smry
    AccuracyRule accuracy = AccuracyRule::W;
    ResultFields resultFields = ResultFields::All7;
    ResultPanelText resultPanel;
    StartAfterFinished startAfterFinished = StartAfterFinished::Open;
    TypingBoxAfterTimeOver typingBoxAfterTimeOver = TypingBoxAfterTimeOver::On;
    bool listEnabledAfterStop = true;  // the passage list is enabled again by STOP
    StopWarning stopWarning;
    bool targetCheck = true;  // time over compares the net figure with the user's target
    SummaryTarget summary = SummaryTarget::English;
    PauseButton pause;
    LayoutToggle layout;
    LineToLine lineToLine;
    // MY CONTENTS puts this text into the passage box; nullopt: the screen has no MY CONTENTS.
    std::optional<std::string> myContentsPlaceholder = "PASTE YOUR CONTENTS HERE.";
    bool pasteLocksMyContents = true;  // Ctrl+V in the passage box disables MY CONTENTS for good
    bool passageBoxOpen = false;       // the passage box is enabled from the opening on
    bool altCodes = false;             // the ALT CODES button
    std::string altCodesCaption = "ALT CODES";
    OnlineTest online;
    std::string newTestTarget = "acdetail";  // the screen NEW TEST opens; "": NEW TEST only closes
    LeaveControl leave;
    TimerStart timerStart = TimerStart::AtInitialisation;
    bool tickCountsTypedText = false;          // every tick sets the net strokes to the typed text's full length
    BoxFont setFontDefault{"Arial", 17, "N"};  // where the SET FONT dialog starts
    ButtonPictures pictures;
    bool startStopShown = false;         // START, STOP and pause as visible standard buttons, no pictures
    int typingBoxTop = 0;                // the typing box's top when lower than the standard place
    std::string uploadQuestion;          // the upload offer after an online test; empty: the standard one
    bool onlineWaitNotice = true;        // "Please Wait......." while GET asks the service
    bool startStopHotKeys = true;        // START TEST Alt+S, STOP TEST Alt+T
    bool pickDisablesPassageBox = true;  // picking a title ends own-text editing in the passage box
    bool listFocusRenews = true;         // the passage list taking the focus after an ended test renews the screen
    std::string title;                   // a heading at the top left; empty: none
    std::string newTestCaption = "NEW TEST";
    std::string stopNote = "Words and charactor calculation may not be correct if you stop test in mid.";
    std::string typingBoxCaption;              // a label above the typing box; empty: none
    std::string background;                    // a picture beside the program behind every control; empty: none
    bool figuresBeforeTimeOverNotice = false;  // time over shows the figures and locks the box before "Time over."
};

namespace profiles {
// The row of the English practice screen, the reference typing screen.
const Test_Profile& acdetail();
// The row of the Hindi practice screen.
const Test_Profile& acdetailhindi1();
// The row of the English learning screen.
const Test_Profile& acdetailkey();
// The row of the Hindi learning screen.
const Test_Profile& acdetailkeyhindi();
// The row of the English LDC and NTPC exam screen.
const Test_Profile& ldc24();
// The row of the Hindi LDC and NTPC exam screen.
const Test_Profile& ldc24hindi();
// The rows of the Hindi SSC exam screen, one per exam: CHSL and CGL.
const Test_Profile& sschindiChsl();
const Test_Profile& sschindiCgl();
// The rows of the older Hindi test screens, hindi and hindi1.
const Test_Profile& hindi();
const Test_Profile& hindi1();
// The row of the English test screen with the hands-only finger guide.
const Test_Profile& acdetaillrn();
// The rows of the SSC English exam screen, one per exam: CHSL and CGL.
const Test_Profile& sscEngChsl();
const Test_Profile& sscEngCgl();
// The row of the numeric practice screen.
const Test_Profile& numeric();
// The rows of the English and the Hindi Advance Mode screens.
const Test_Profile& acdetailadv();
const Test_Profile& hindiadv();
// The rows of the LDC exam mode screens: acdetail_ldc (English) and hindi1_ldc (Hindi).
const Test_Profile& acdetailLdc();
const Test_Profile& hindi1Ldc();
// The rows of the older exam screens, English and Hindi.
const Test_Profile& ia2023eng();
const Test_Profile& ia2023hindi();
}  // namespace profiles

}  // namespace vandrel

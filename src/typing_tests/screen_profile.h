#pragma once
// The parameters by which the typing screens differ. Every typing screen is the one Test_Screen
// configured by one of these values; the rows of all screens live in screen_profiles.cpp.
// Plain C++ on purpose: the typing core reads the key-handler parameters from here.
#include <optional>
#include <string>

namespace vandrel {

// 1. Which records of which table give the passages, and what Passage_Load shows of the field.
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

// 2.
enum class PassageListKind { DropDown, ListBox };

// 3.
struct Durations {
    int count = 30;  // items "1" to count
    std::string listCaption = "Select Duration";
    std::string countdownCaption = "Remaining Time";
    std::string idleSuffix = " Minutes";  // "2.00 Minutes"
    std::string openingText = "01.00 Minutes";
};

// 4. and 26.
struct BoxFont {
    std::string family = "Times New Roman";
    int size = 20;
    std::string style = "N";  // as the font dialog writes it: N, B, I, BI
};

// 5.
enum class BackspaceRule {
    G,   // Backspace_Guard with the deletion count
    GE,  // G, with an "Enable Backspace" box that lets a Backspace through as an ordinary key
    G0,  // the guard without the deletion count
    F,   // no guard: deletes freely, counts nowhere
    A,   // every Backspace appends a blank; a deletion counts when the text did not end in a blank
    X    // the Backspace key is swallowed
};

// 6.
enum class LiveMarking {
    C,    // green / red finished word, blue underlined next word
    Cb,   // C with the next word also bold
    K,    // the same steps, every colour black and no underline
    Cf,   // C plus a frame flashed around the passage box on a wrong word
    None  // no marking and no beep
};

// 7.
enum class ErrorSound { Always, UnlessMuted, Never };

struct ErrorSoundRule {
    ErrorSound when = ErrorSound::UnlessMuted;
    std::string muteCaption = "Mute Error Sound";
    bool muteShown = true;
    bool mutedAtOpening = false;
};

// 9.
enum class AccuracyRule {
    W,  // Word_Accuracy
    S,  // the similarity accuracy of the LDC exam-mode screens
    E   // Word_Accuracy as a provisional figure, then the screen's own evaluation
};

// 10.
enum class ResultFields { All7, Five, Four, Six };  // Six: all but "Deleted:" (the learning screens)

// 10. The panel's own texts: its heading, the per-minute captions and the values at opening.
struct ResultPanelText {
    bool heading = true;  // "Results and Performance"
    std::string grossCaption = "Words /Minute (Gross):";
    std::string netCaption = "Words /Minute (Net):";
    std::string openingWait = "Wait Till End Test";   // Net Strocks and Total Words at opening
    std::string openingGross = "Wait Till End Test";  // Words /Minute (Gross) at opening
};

// 11.
enum class StartAfterFinished {
    Open,  // START stays enabled; after an ended test it gives the fresh screen
    R,     // disabled while a test runs, enabled again at its end
    Once   // disabled for good by the first start
};

// 12.
enum class TypingBoxAfterTimeOver { On, Off, Untouched };

// 14.
struct StopWarning {
    std::string text =
        "You have stop the test before the selected time. The result may not be correct "
        "if you stop the test in mid.";
    std::string title = "Warning!!!";
    bool beforeLayoutSwitch = false;  // false: shown after the switch back to Small View
};

// 16.
enum class SummaryTarget { English, Hindi, None };

// 17.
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

// 18.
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

// 19.
struct LineToLine {
    bool present = true;
    std::string caption = "Line to Line Mode";
    int normalTop = 89, normalHeight = 271;
    int stripTop = 300, stripHeight = 29;
};

// 22.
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

// 24.
enum class LeaveAction { CloseScreen, EndProgram };

struct LeaveControl {
    std::string caption = "&EXIT";
    LeaveAction action = LeaveAction::CloseScreen;
};

// 25.
enum class TimerStart { AtInitialisation, ByStart };

// The pictures under the invisible start and stop buttons (the pause picture is in PauseButton).
struct ButtonPictures {
    std::string start = "start1.png";
    std::string stop = "site back\\submitpng.png";  // in the folder "site back" (see programFile)
};

struct Test_Profile {
    PassageSource passageSource;  // 1
    bool caretAtStart = false;    // the caret after a passage load: at the start, else after the first character
    PassageListKind passageList = PassageListKind::DropDown;  // 2
    bool passageListCaptioned = true;
    std::string passageListCaption = "Practice sets and Articles";
    Durations durations;                         // 3
    BoxFont boxFont;                             // 4
    BackspaceRule backspace = BackspaceRule::G;  // 5
    bool enableBackspaceShown = false;
    LiveMarking marking = LiveMarking::C;            // 6
    ErrorSoundRule errorSound;                       // 7
    bool logWrongWords = true;                       // 8
    AccuracyRule accuracy = AccuracyRule::W;         // 9
    ResultFields resultFields = ResultFields::All7;  // 10
    ResultPanelText resultPanel;
    StartAfterFinished startAfterFinished = StartAfterFinished::Open;                // 11
    TypingBoxAfterTimeOver typingBoxAfterTimeOver = TypingBoxAfterTimeOver::On;      // 12
    bool listEnabledAfterStop = true;                                                // 13
    StopWarning stopWarning;                                                         // 14
    bool targetCheck = true;                                                         // 15
    SummaryTarget summary = SummaryTarget::English;                                  // 16
    PauseButton pause;                                                               // 17
    LayoutToggle layout;                                                             // 18
    LineToLine lineToLine;                                                           // 19
    std::optional<std::string> myContentsPlaceholder = "PASTE YOUR CONTENTS HERE.";  // 20
    bool pasteLocksMyContents = true;  // Ctrl+V in the passage box disables MY CONTENTS for good
    bool passageBoxOpen = false;       // the passage box is enabled from the opening on
    bool altCodes = false;             // 21
    std::string altCodesCaption = "ALT CODES";
    OnlineTest online;                                     // 22
    std::string newTestTarget = "acdetail";                // 23 ("" : NEW TEST only closes)
    LeaveControl leave;                                    // 24
    TimerStart timerStart = TimerStart::AtInitialisation;  // 25
    bool tickCountsTypedText = false;          // every tick sets the net strokes to the typed text's full length
    BoxFont setFontDefault{"Arial", 17, "N"};  // 26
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
// The row of the screen called `name`; nullptr for a name without a row.
const Test_Profile* find(const std::string& name);
}  // namespace profiles

}  // namespace vandrel

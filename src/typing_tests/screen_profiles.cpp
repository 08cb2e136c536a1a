// The Test_Profile rows of every typing screen, in one place. Each row states only what makes its
// screen differ from the defaults of Test_Profile (the English practice screen) or from the row
// or family it starts from.
#include <utility>

#include "screen_profile.h"
#include "services/passage_library.h"

namespace vandrel::profiles {

using namespace passage_ranges;

namespace {

const BoxFont kDevLys{"DevLys 010", 17, "N"};  // the Hindi boxes
const BoxFont kCourier{"Courier New", 17, "N"};

// Which passages a row lists: `range` of `field` in `table`, cut as `cut` says.
PassageSource passages(std::string field, RecordRange range, PassageCut cut = PassageCut::Trimmed, int cutCount = 0,
                       std::string table = "tmp") {
    return {std::move(table), std::move(field), range.first, range.last, cut, cutCount};
}

// The exam screens: nothing marked or sounded while the user types, the evaluation at the end
// judges the test; no SUMMARY, Line to Line or online test.
Test_Profile silentExam() {
    Test_Profile r;
    r.marking = LiveMarking::None;
    r.errorSound = {.when = ErrorSound::Never, .muteShown = false};
    r.accuracy = AccuracyRule::E;
    r.summary = SummaryTarget::None;
    r.lineToLine.present = false;
    r.online.shown = OnlineTestShown::None;
    return r;
}

// The older test screens: a list box without caption, the older captions of the duration list
// and the countdown, no panel heading, no layout switch, no hot keys on START and STOP, and a
// passage list that stays off after STOP.
Test_Profile olderScreen() {
    Test_Profile r;
    r.passageList = PassageListKind::ListBox;
    r.passageListCaptioned = false;
    r.durations.listCaption = "Select Time (Minutes):";
    r.durations.countdownCaption = "Time Remaining:";
    r.resultPanel.heading = false;
    r.listEnabledAfterStop = false;
    r.layout.present = false;
    r.startStopHotKeys = false;
    return r;
}

// The Hindi spelling of the idle duration: "2.00 Minuts".
void minuts(Durations& d) {
    d.idleSuffix = " Minuts";
    d.openingText = "01.00 Minuts";
}

// The older screens' online test: hidden, on the older addresses, the whole reply the passage.
// The Hindi ones probe getTest.php, the English ones the script they download from.
OnlineTest olderOnline(int lan, int minutes) {
    const bool hindi = lan == 1;
    return {.shown = OnlineTestShown::Hidden,
            .lan = lan,
            .minutes = minutes,
            .probePath = hindi ? "/kestrine/typeTest/getTest.php" : "/kestrine/typeTest/getTest2.php",
            .downloadPath = "/kestrine/typeTest/getTest2.php",
            .reply = OnlineReply::Whole};
}

}  // namespace

const Test_Profile& acdetail() {
    // The defaults of Test_Profile are this screen's row.
    static const Test_Profile p;
    return p;
}

const Test_Profile& acdetailhindi1() {
    // The Hindi practice screen: acdetail's row but for these values.
    static const Test_Profile p = [] {
        Test_Profile r = acdetail();
        r.passageSource = passages("data", kHindiPractice);  // practice sets and articles
        r.boxFont = kDevLys;
        r.startAfterFinished = StartAfterFinished::R;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Off;
        r.stopWarning.beforeLayoutSwitch = true;
        r.summary = SummaryTarget::Hindi;
        r.layout.full = {12, 995, 19, 980};
        r.layout.firstCaption = "&Full View";
        r.myContentsPlaceholder = "dUVsUV ;gka isLV djsa";
        r.altCodes = true;
        r.online.lan = 1;
        r.online.probePath = "/typeTest/getTest.php";
        r.online.downloadPath = "/typeTest/getTest2.php";
        r.newTestTarget = "acdetailhindi1";
        r.timerStart = TimerStart::ByStart;  // and by the online start
        r.startStopHotKeys = false;
        r.pickDisablesPassageBox = false;  // an own text stays editable when a title is picked
        return r;
    }();
    return p;
}

const Test_Profile& acdetailkey() {
    static const Test_Profile p = [] {
        Test_Profile r;
        r.caretAtStart = true;
        r.backspace = BackspaceRule::X;  // the screen's application-wide trap swallows it first
        r.marking = LiveMarking::Cf;     // the frame stays until the next key
        r.resultFields = ResultFields::Six;
        r.startAfterFinished = StartAfterFinished::R;
        r.layout.present = false;
        r.lineToLine = {
            .caption = "Line to Line", .normalTop = 81, .normalHeight = 178, .stripTop = 138, .stripHeight = 30};
        r.myContentsPlaceholder = std::nullopt;
        r.online.shown = OnlineTestShown::Hidden;
        r.newTestTarget = "acdetailkey";
        r.leave.caption = "&BACK";
        r.pictures.stop = "stop.png";
        return r;
    }();
    return p;
}

const Test_Profile& acdetailkeyhindi() {
    // The Hindi learning screen: acdetailkey's row but for these values.
    static const Test_Profile p = [] {
        Test_Profile r = acdetailkey();
        r.passageSource = passages("data", kEveryRecord);
        minuts(r.durations);
        r.boxFont = kDevLys;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Off;
        r.summary = SummaryTarget::Hindi;  // rows not numbered, "[ Space ]": the screen's own SUMMARY
        r.altCodes = true;
        r.online.shown = OnlineTestShown::None;
        r.newTestTarget = "acdetailkeyhindi";
        return r;
    }();
    return p;
}

const Test_Profile& ldc24() {
    static const Test_Profile p = [] {
        Test_Profile r = silentExam();
        r.passageSource = passages("dataeng", kArticles, PassageCut::UpToNthBlank, 500);
        r.caretAtStart = true;
        r.durations.count = 10;
        r.backspace = BackspaceRule::G0;
        r.newTestTarget = "ldc24";
        return r;
    }();
    return p;
}

const Test_Profile& ldc24hindi() {
    // The Hindi LDC and NTPC exam screen: ldc24's row with the Hindi articles in the keyed spelling.
    static const Test_Profile p = [] {
        Test_Profile r = ldc24();
        r.passageSource = passages("datanoalt", kBilingualArticles, PassageCut::UpToNthBlank, 400);
        r.boxFont = kDevLys;
        r.newTestTarget = "ldc24hindi";
        return r;
    }();
    return p;
}

const Test_Profile& sschindiChsl() {
    // The Hindi SSC exam screen: ldc24's row, its cut and durations by exam, a free Backspace.
    static const Test_Profile p = [] {
        Test_Profile r = ldc24();
        r.passageSource = passages("datanoalt", kBilingualArticles, PassageCut::UpToNthBlank, 300);
        r.boxFont = kDevLys;
        r.backspace = BackspaceRule::F;  // a finished word can be opened again
        r.newTestTarget = "sschindi";
        return r;
    }();
    return p;
}

const Test_Profile& sschindiCgl() {
    static const Test_Profile p = [] {
        Test_Profile r = sschindiChsl();
        r.passageSource.cut = PassageCut::FirstChars;
        r.passageSource.cutCount = 2000;
        r.durations.count = 15;
        return r;
    }();
    return p;
}

const Test_Profile& sscEngChsl() {
    // The SSC English exam screen: a free Backspace, no "Deleted:".
    static const Test_Profile p = [] {
        Test_Profile r = silentExam();
        r.passageSource = passages("dataeng", kArticles, PassageCut::UpToNthBlank, 350);
        r.durations.count = 10;
        r.backspace = BackspaceRule::F;
        r.resultFields = ResultFields::Six;
        r.newTestTarget = "ssc_eng";
        return r;
    }();
    return p;
}

const Test_Profile& sscEngCgl() {
    static const Test_Profile p = [] {
        Test_Profile r = sscEngChsl();
        r.passageSource.cut = PassageCut::FirstChars;
        r.passageSource.cutCount = 2000;
        r.durations.count = 15;
        return r;
    }();
    return p;
}

const Test_Profile& hindi() {
    // The oldest Hindi test: a visible "Enable Backspace", the next word bold as well, a sound
    // that always plays, no pause or online test, one test per opening and an EXIT that ends
    // the program.
    static const Test_Profile p = [] {
        Test_Profile r = olderScreen();
        r.passageSource = passages("data", kEveryRecord);
        minuts(r.durations);
        r.boxFont = kDevLys;
        r.backspace = BackspaceRule::GE;
        r.enableBackspaceShown = true;
        r.marking = LiveMarking::Cb;
        r.errorSound = {.when = ErrorSound::Always, .muteShown = false};
        r.resultPanel = {.heading = false,
                         .grossCaption = "Words Per Minute (Gross):",
                         .netCaption = "Words Per Minute (Net):",
                         .openingWait = "",
                         .openingGross = ""};
        r.startAfterFinished = StartAfterFinished::Once;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Off;
        r.targetCheck = false;
        r.summary = SummaryTarget::Hindi;
        r.pause = {.kind = PauseKind::None, .firstCaption = "PAUSE TEST"};
        r.lineToLine = {
            .caption = "Line to Line", .normalTop = 84, .normalHeight = 305, .stripTop = 329, .stripHeight = 27};
        r.typingBoxTop = 395;  // below the passage box
        r.typingBoxCaption = "TYPE HERE:  ( First start the test by  clicking on Start Test button.)";
        r.background = "back.jpg";
        r.figuresBeforeTimeOverNotice = true;
        r.myContentsPlaceholder = "viuk dUVsUV ;gk isLV djsa ";
        r.pasteLocksMyContents = false;
        r.passageBoxOpen = true;  // the user may edit the passage at any time
        r.altCodes = true;
        r.online.shown = OnlineTestShown::None;
        r.newTestTarget = "";  // NEW TEST only closes the screen
        r.leave = {"EXIT", LeaveAction::EndProgram};
        r.timerStart = TimerStart::ByStart;
        r.tickCountsTypedText = true;
        r.setFontDefault = kDevLys;
        r.startStopShown = true;
        r.pickDisablesPassageBox = false;
        r.newTestCaption = "&NEW TEST";
        return r;
    }();
    return p;
}

const Test_Profile& hindi1() {
    // hindi's successor: a hidden pause, a mute box, the online test on the older addresses, and
    // a typing box that time over leaves as it is.
    static const Test_Profile p = [] {
        Test_Profile r = hindi();
        r.backspace = BackspaceRule::G;  // "Enable Backspace" exists but is never shown
        r.enableBackspaceShown = false;
        r.marking = LiveMarking::C;
        r.errorSound = ErrorSoundRule{};     // the standard: a mute box, unticked
        r.resultPanel = {.heading = false};  // the standard captions and opening texts
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.pause = {.kind = PauseKind::Hidden, .firstCaption = "&PAUSE TEST"};
        r.lineToLine.normalTop = 70;
        r.lineToLine.normalHeight = 290;
        r.typingBoxTop = 0;
        r.typingBoxCaption.clear();
        r.background.clear();
        r.figuresBeforeTimeOverNotice = false;  // the notice first, then the figures
        r.pasteLocksMyContents = true;
        r.passageBoxOpen = false;  // MY CONTENTS opens it
        r.online = {.lan = 1,
                    .minutes = 10,
                    .probePath = "/kestrine/typeTest/getTest.php",
                    .downloadPath = "/kestrine/typeTest/getTest2.php"};
        r.newTestTarget = "hindi1";
        r.uploadQuestion = "Do you want to upload the result ?";
        r.onlineWaitNotice = false;
        r.leave = {"BACK", LeaveAction::CloseScreen};
        r.tickCountsTypedText = false;
        r.pictures.stop = "stop.png";
        r.startStopShown = false;
        return r;
    }();
    return p;
}

const Test_Profile& acdetaillrn() {
    // The English test with the hands-only finger guide: one test per opening, a Backspace that
    // never shortens the typed text, a plain pause button.
    static const Test_Profile p = [] {
        Test_Profile r = olderScreen();
        r.caretAtStart = true;
        minuts(r.durations);
        r.boxFont = kCourier;
        r.backspace = BackspaceRule::A;
        r.startAfterFinished = StartAfterFinished::Once;
        r.targetCheck = false;
        r.pause = {.kind = PauseKind::Plain, .firstCaption = "&PAUSE TEST"};
        r.lineToLine = {
            .caption = "Line to Line", .normalTop = 84, .normalHeight = 305, .stripTop = 329, .stripHeight = 29};
        r.typingBoxTop = 395;  // below the passage box
        r.online.shown = OnlineTestShown::None;
        r.leave.caption = "&BACK";
        r.setFontDefault.style = "R";
        r.startStopShown = true;
        return r;
    }();
    return p;
}

const Test_Profile& numeric() {
    // Figures typed in a fixed-pitch font; no target check, START off while a test runs.
    static const Test_Profile p = [] {
        Test_Profile r = olderScreen();
        r.passageSource = passages("dataeng", kNumeric);
        minuts(r.durations);
        r.boxFont = kCourier;
        r.errorSound.muteCaption = "Mute Sound";
        r.startAfterFinished = StartAfterFinished::R;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.targetCheck = false;
        r.pause = {.kind = PauseKind::Hidden, .picture = "pause_b.png", .firstCaption = "&PAUSE TEST"};
        r.lineToLine = {
            .caption = "Line to Line", .normalTop = 76, .normalHeight = 300, .stripTop = 300, .stripHeight = 29};
        r.online = olderOnline(0, 15);
        r.onlineWaitNotice = false;
        r.newTestTarget = "numeric";
        r.leave.caption = "BACK";
        r.pictures = {"start_b.png", "stop_b.png"};
        r.listFocusRenews = false;  // only START and NEW TEST give the fresh screen
        r.newTestCaption = "&NEW TEST";
        return r;
    }();
    return p;
}

const Test_Profile& acdetailadv() {
    // Advance Mode: one test per opening, nothing marked while the user types, five figures.
    static const Test_Profile p = [] {
        Test_Profile r = olderScreen();
        r.marking = LiveMarking::K;
        r.resultFields = ResultFields::Five;
        r.resultPanel = {.heading = false,
                         .grossCaption = "Words Per Minute (Gross):",
                         .netCaption = "Words Per Minute (Net):",
                         .openingGross = "Wait Till End"};
        r.startAfterFinished = StartAfterFinished::Once;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.pause = {.kind = PauseKind::Hidden, .picture = "pause_b.png", .firstCaption = "&PAUSE TEST"};
        r.lineToLine = {
            .caption = "Line to Line", .normalTop = 57, .normalHeight = 305, .stripTop = 329, .stripHeight = 29};
        r.online = olderOnline(0, 10);
        r.onlineWaitNotice = false;
        r.newTestTarget = "acdetailadv";
        r.leave.caption = "BACK";
        r.pictures = {"start_b.png", "stop_b.png"};
        r.listFocusRenews = false;
        r.title = "Advance Mode";
        r.newTestCaption = "&NEW TEST";
        return r;
    }();
    return p;
}

const Test_Profile& hindiadv() {
    // The Hindi Advance Mode screen reads its own passage table and is silent until the mute box is cleared.
    static const Test_Profile p = [] {
        Test_Profile r = acdetailadv();
        r.passageSource = passages("data", kEveryRecord, PassageCut::Trimmed, 0, "tmpldchindi");
        r.boxFont = kDevLys;
        r.errorSound.mutedAtOpening = true;
        r.resultPanel.openingWait = "";
        r.resultPanel.openingGross = "";
        r.summary = SummaryTarget::Hindi;
        r.lineToLine.normalTop = 70;
        r.lineToLine.normalHeight = 290;
        r.lineToLine.stripHeight = 27;
        r.myContentsPlaceholder = "dUVsUV ;gka isLV djsa";
        r.altCodes = true;
        r.online = olderOnline(1, 10);
        r.uploadQuestion = "Do you want to upload the result ?";
        r.newTestTarget = "hindiadv";
        r.timerStart = TimerStart::ByStart;
        r.setFontDefault = kDevLys;
        r.pickDisablesPassageBox = false;  // an own text stays editable when a title is picked
        return r;
    }();
    return p;
}

const Test_Profile& ia2023eng() {
    // The older exam screens: a silent test on a whole article, judged by the found-at evaluation.
    static const Test_Profile p = [] {
        Test_Profile r = silentExam();
        r.passageSource = passages("dataeng", kArticles);
        r.newTestTarget = "ia2023eng";
        r.pictures.stop = "stop.png";
        return r;
    }();
    return p;
}

const Test_Profile& ia2023hindi() {
    static const Test_Profile p = [] {
        Test_Profile r = ia2023eng();
        r.passageSource = passages("data", kBilingualArticles);
        r.boxFont = kDevLys;
        r.newTestTarget = "ia2023hindi";
        return r;
    }();
    return p;
}

const Test_Profile& acdetailLdc() {
    // LDC Exam Mode: accuracy by character similarity, nothing marked, logged or sounded while
    // the user types, one test per opening.
    static const Test_Profile p = [] {
        Test_Profile r = olderScreen();
        minuts(r.durations);
        r.marking = LiveMarking::K;
        r.errorSound = {.when = ErrorSound::Never, .muteShown = false};
        r.logWrongWords = false;
        r.accuracy = AccuracyRule::S;
        r.resultFields = ResultFields::Four;
        r.resultPanel = {
            .heading = false, .grossCaption = "Words Per Minute :", .netCaption = "Words Per Minute (Net):"};
        r.startAfterFinished = StartAfterFinished::Once;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.stopWarning = {.text =
                             "You have stop the test before the selected time, The accuracy will be calculated exactly "
                             "only when you type for the selected time.",
                         .beforeLayoutSwitch = true};
        r.summary = SummaryTarget::None;  // its SUMMARY is never shown
        r.pause = {.kind = PauseKind::Hidden, .picture = "pause_b.png", .firstCaption = "PAUSE TEST"};
        r.lineToLine = {
            .caption = "Line to Line", .normalTop = 76, .normalHeight = 305, .stripTop = 329, .stripHeight = 29};
        r.online = olderOnline(0, 10);
        r.onlineWaitNotice = false;
        r.newTestTarget = "acdetail_ldc";
        r.leave.caption = "BACK";
        r.pictures = {"start_b.png", "stop_b.png"};
        r.listFocusRenews = false;
        r.title = "LDC Exam Mode";
        r.stopNote = "Words and charactor calculation will not be correct if you stop test in mid.";
        return r;
    }();
    return p;
}

const Test_Profile& hindi1Ldc() {
    // The Hindi LDC exam mode screen: the articles in their keyed spelling, silent from the start.
    static const Test_Profile p = [] {
        Test_Profile r = acdetailLdc();
        r.passageSource = passages("datanoalt", kBilingualArticles);
        r.boxFont = kDevLys;
        r.errorSound.mutedAtOpening = true;
        r.resultPanel.openingWait = "";
        r.resultPanel.openingGross = "";
        r.targetCheck = false;
        r.lineToLine.normalTop = 70;
        r.lineToLine.normalHeight = 290;
        r.lineToLine.stripHeight = 27;
        r.myContentsPlaceholder = "viuk dUVsUV ;gk isLV djsa ";
        r.altCodes = false;  // its ALT CODES is never shown
        r.online = olderOnline(1, 10);
        r.uploadQuestion = "Do you want to upload the result ?";
        r.newTestTarget = "hindi1_ldc";
        r.timerStart = TimerStart::ByStart;
        r.setFontDefault = kDevLys;
        r.pickDisablesPassageBox = false;  // an own text stays editable when a title is picked
        return r;
    }();
    return p;
}

}  // namespace vandrel::profiles

// The Test_Profile rows of every typing screen, in one place.
#include <map>

#include "screen_profile.h"
#include "services/passage_library.h"

namespace vandrel::profiles {

using namespace passage_ranges;

const Test_Profile& acdetail() {
    // The defaults of Test_Profile are this screen's row; spelled out where a reader looks first.
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.passageList = PassageListKind::DropDown;
        r.durations = {30, "Select Duration", "Remaining Time", " Minutes", "01.00 Minutes"};
        r.boxFont = {"Times New Roman", 20, "N"};
        r.backspace = BackspaceRule::G;  // "Enable Backspace" exists but is never shown
        r.marking = LiveMarking::C;
        r.errorSound = {ErrorSound::UnlessMuted, "Mute Error Sound", true, false};
        r.online = {OnlineTestShown::Shown, 0, 2, "/offline-software/typeTest/getTest2.php",
                    "/offline-software/typeTest/getTest2.php"};
        r.newTestTarget = "acdetail";
        return r;
    }();
    return p;
}

const Test_Profile& acdetailkey() {
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.caretAtStart = true;
        r.durations = {30, "Select Duration", "Remaining Time", " Minutes", "01.00 Minutes"};
        r.boxFont = {"Times New Roman", 20, "N"};
        r.backspace = BackspaceRule::X;  // the screen's application-wide trap swallows it first
        r.marking = LiveMarking::Cf;     // the frame stays until the next key
        r.errorSound = {ErrorSound::UnlessMuted, "Mute Error Sound", true, false};
        r.resultFields = ResultFields::Six;
        r.startAfterFinished = StartAfterFinished::R;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::On;
        r.listEnabledAfterStop = true;
        r.summary = SummaryTarget::English;
        r.layout.present = false;
        r.lineToLine = {true, "Line to Line", 81, 178, 138, 30};
        r.myContentsPlaceholder = std::nullopt;
        r.online.shown = OnlineTestShown::Hidden;
        r.newTestTarget = "acdetailkey";
        r.leave = {"&BACK", LeaveAction::CloseScreen};
        r.pictures.stop = "stop.png";
        return r;
    }();
    return p;
}

const Test_Profile& acdetailkeyhindi() {
    // The Hindi learning screen: acdetailkey's row but for these values.
    static const Test_Profile p = [] {
        Test_Profile r = acdetailkey();
        r.passageSource = {"tmp", "data", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.durations.idleSuffix = " Minuts";
        r.durations.openingText = "01.00 Minuts";
        r.boxFont = {"DevLys 010", 17, "N"};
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
    // The exam screens mark nothing while the user types: the evaluation at the end does.
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kArticles.first, kArticles.last, PassageCut::UpToNthBlank, 500};
        r.caretAtStart = true;
        r.durations = {10, "Select Duration", "Remaining Time", " Minutes", "01.00 Minutes"};
        r.boxFont = {"Times New Roman", 20, "N"};
        r.backspace = BackspaceRule::G0;
        r.marking = LiveMarking::None;
        r.errorSound = {ErrorSound::Never, "Mute Error Sound", false, false};
        r.logWrongWords = true;
        r.accuracy = AccuracyRule::E;
        r.startAfterFinished = StartAfterFinished::Open;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::On;
        r.listEnabledAfterStop = true;
        r.targetCheck = true;
        r.summary = SummaryTarget::None;
        r.lineToLine.present = false;
        r.online.shown = OnlineTestShown::None;
        r.newTestTarget = "ldc24";
        return r;
    }();
    return p;
}

const Test_Profile& ldc24hindi() {
    // The Hindi LDC and NTPC exam screen: ldc24's row with the Hindi articles in the keyed spelling.
    static const Test_Profile p = [] {
        Test_Profile r = ldc24();
        r.passageSource = {"tmp", "datanoalt", kBilingualArticles.first, kBilingualArticles.last,
                           PassageCut::UpToNthBlank, 400};
        r.boxFont = {"DevLys 010", 17, "N"};
        r.newTestTarget = "ldc24hindi";
        return r;
    }();
    return p;
}

const Test_Profile& sschindiChsl() {
    // The Hindi SSC exam screen: ldc24's row, its cut and durations by exam, a free Backspace.
    static const Test_Profile p = [] {
        Test_Profile r = ldc24();
        r.passageSource = {"tmp", "datanoalt", kBilingualArticles.first, kBilingualArticles.last,
                           PassageCut::UpToNthBlank, 300};
        r.durations.count = 10;
        r.boxFont = {"DevLys 010", 17, "N"};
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
    // The SSC English exam screen: no marking, no sound, a free Backspace, no "Deleted:"; the
    // evaluation at the end fills the panel.
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kArticles.first, kArticles.last, PassageCut::UpToNthBlank, 350};
        r.durations = {10, "Select Duration", "Remaining Time", " Minutes", "01.00 Minutes"};
        r.boxFont = {"Times New Roman", 20, "N"};
        r.backspace = BackspaceRule::F;
        r.marking = LiveMarking::None;
        r.errorSound = {ErrorSound::Never, "Mute Error Sound", false, false};
        r.logWrongWords = true;
        r.accuracy = AccuracyRule::E;
        r.resultFields = ResultFields::Six;
        r.startAfterFinished = StartAfterFinished::Open;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::On;
        r.targetCheck = true;
        r.summary = SummaryTarget::None;
        r.lineToLine.present = false;
        r.online.shown = OnlineTestShown::None;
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
        Test_Profile r;
        r.passageSource = {"tmp", "data", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.passageList = PassageListKind::ListBox;
        r.passageListCaptioned = false;
        r.durations = {30, "Select Time (Minutes):", "Time Remaining:", " Minuts", "01.00 Minuts"};
        r.boxFont = {"DevLys 010", 17, "N"};
        r.backspace = BackspaceRule::GE;
        r.enableBackspaceShown = true;
        r.marking = LiveMarking::Cb;
        r.errorSound = {ErrorSound::Always, "Mute Error Sound", false, false};
        r.logWrongWords = true;
        r.accuracy = AccuracyRule::W;
        r.resultFields = ResultFields::All7;
        r.resultPanel = {false, "Words Per Minute (Gross):", "Words Per Minute (Net):", "", ""};
        r.startAfterFinished = StartAfterFinished::Once;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Off;
        r.listEnabledAfterStop = false;
        r.targetCheck = false;
        r.summary = SummaryTarget::Hindi;
        r.pause = {PauseKind::None, "pause1.png", "PAUSE TEST"};
        r.layout.present = false;
        r.lineToLine = {true, "Line to Line", 84, 305, 329, 27};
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
        r.setFontDefault = {"DevLys 010", 17, "N"};
        r.startStopShown = true;
        r.startStopHotKeys = false;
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
        r.errorSound = {ErrorSound::UnlessMuted, "Mute Error Sound", true, false};
        r.resultPanel = {false, "Words /Minute (Gross):", "Words /Minute (Net):", "Wait Till End Test",
                         "Wait Till End Test"};
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.pause = {PauseKind::Hidden, "pause1.png", "&PAUSE TEST"};
        r.lineToLine = {true, "Line to Line", 70, 290, 329, 27};
        r.typingBoxTop = 0;
        r.typingBoxCaption.clear();
        r.background.clear();
        r.figuresBeforeTimeOverNotice = false;  // the notice first, then the figures
        r.pasteLocksMyContents = true;
        r.passageBoxOpen = false;  // MY CONTENTS opens it
        r.online = {OnlineTestShown::Shown, 1, 10, "/kestrine/typeTest/getTest.php", "/kestrine/typeTest/getTest2.php"};
        r.newTestTarget = "hindi1";
        r.uploadQuestion = "Do you want to upload the result ?";
        r.onlineWaitNotice = false;
        r.leave = {"BACK", LeaveAction::CloseScreen};
        r.tickCountsTypedText = false;
        r.pictures = {"start1.png", "stop.png"};
        r.startStopShown = false;
        return r;
    }();
    return p;
}

const Test_Profile& acdetaillrn() {
    // The English test with the hands-only finger guide: one test per opening, a Backspace that
    // never shortens the typed text, a plain pause button.
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.caretAtStart = true;
        r.passageList = PassageListKind::ListBox;
        r.passageListCaptioned = false;
        r.durations = {30, "Select Time (Minutes):", "Time Remaining:", " Minuts", "01.00 Minuts"};
        r.boxFont = {"Courier New", 17, "N"};
        r.backspace = BackspaceRule::A;
        r.marking = LiveMarking::C;
        r.errorSound = {ErrorSound::UnlessMuted, "Mute Error Sound", true, false};
        r.logWrongWords = true;
        r.accuracy = AccuracyRule::W;
        r.resultFields = ResultFields::All7;
        r.resultPanel.heading = false;
        r.startAfterFinished = StartAfterFinished::Once;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::On;
        r.listEnabledAfterStop = false;
        r.targetCheck = false;
        r.summary = SummaryTarget::English;
        r.pause = {PauseKind::Plain, "pause1.png", "&PAUSE TEST"};
        r.layout.present = false;
        r.lineToLine = {true, "Line to Line", 84, 305, 329, 29};
        r.typingBoxTop = 395;  // below the passage box
        r.myContentsPlaceholder = "PASTE YOUR CONTENTS HERE.";
        r.altCodes = false;
        r.online.shown = OnlineTestShown::None;
        r.newTestTarget = "acdetail";
        r.leave = {"&BACK", LeaveAction::CloseScreen};
        r.timerStart = TimerStart::AtInitialisation;
        r.setFontDefault = {"Arial", 17, "R"};
        r.startStopShown = true;
        r.startStopHotKeys = false;
        r.pickDisablesPassageBox = true;
        return r;
    }();
    return p;
}

const Test_Profile& acdetailhindi1() {
    // The Hindi practice screen: acdetail's row but for these values.
    static const Test_Profile p = [] {
        Test_Profile r = acdetail();
        // practice sets and articles
        r.passageSource = {"tmp", "data", kHindiPractice.first, kHindiPractice.last,
                           PassageCut::Trimmed, 0};
        r.boxFont = {"DevLys 010", 17, "N"};
        r.startAfterFinished = StartAfterFinished::R;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Off;
        r.stopWarning.beforeLayoutSwitch = true;
        r.summary = SummaryTarget::Hindi;
        r.layout.full = {12, 995, 19, 980};
        r.layout.firstCaption = "&Full View";
        r.layout.smallCaption = "&Full Screen";
        r.myContentsPlaceholder = "dUVsUV ;gka isLV djsa";
        r.altCodes = true;
        r.online = {OnlineTestShown::Shown, 1, 2, "/typeTest/getTest.php", "/typeTest/getTest2.php"};
        r.newTestTarget = "acdetailhindi1";
        r.timerStart = TimerStart::ByStart;  // and by the online start
        r.startStopHotKeys = false;
        r.pickDisablesPassageBox = false;  // an own text stays editable when a title is picked
        return r;
    }();
    return p;
}

const Test_Profile& numeric() {
    // Figures typed in a fixed-pitch font; no layout switch, no target check, START off while a test runs.
    static const Test_Profile p = [] {
        Test_Profile r;
        // the numeric passages
        r.passageSource = {"tmp", "dataeng", kNumeric.first, kNumeric.last,
                           PassageCut::Trimmed, 0};
        r.passageList = PassageListKind::ListBox;
        r.passageListCaptioned = false;
        r.durations = {30, "Select Time (Minutes):", "Time Remaining:", " Minuts", "01.00 Minuts"};
        r.boxFont = {"Courier New", 17, "N"};
        r.backspace = BackspaceRule::G;
        r.marking = LiveMarking::C;
        r.errorSound = {ErrorSound::UnlessMuted, "Mute Sound", true, false};
        r.resultPanel.heading = false;
        r.startAfterFinished = StartAfterFinished::R;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.listEnabledAfterStop = false;
        r.targetCheck = false;
        r.summary = SummaryTarget::English;
        r.pause = {PauseKind::Hidden, "pause_b.png", "&PAUSE TEST"};
        r.layout.present = false;
        r.lineToLine = {true, "Line to Line", 76, 300, 300, 29};
        r.online = {
            OnlineTestShown::Hidden, 0, 15, "/kestrine/typeTest/getTest2.php", "/kestrine/typeTest/getTest2.php",
            OnlineReply::Whole};
        r.onlineWaitNotice = false;
        r.newTestTarget = "numeric";
        r.leave = {"BACK", LeaveAction::CloseScreen};
        r.pictures = {"start_b.png", "stop_b.png"};
        r.startStopHotKeys = false;
        r.listFocusRenews = false;  // only START and NEW TEST give the fresh screen
        r.newTestCaption = "&NEW TEST";
        return r;
    }();
    return p;
}

const Test_Profile& acdetailadv() {
    // Advance Mode: one test per opening, nothing marked while the user types, five figures.
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.passageList = PassageListKind::ListBox;
        r.passageListCaptioned = false;
        r.durations = {30, "Select Time (Minutes):", "Time Remaining:", " Minutes", "01.00 Minutes"};
        r.boxFont = {"Times New Roman", 20, "N"};
        r.backspace = BackspaceRule::G;
        r.marking = LiveMarking::K;
        r.errorSound = {ErrorSound::UnlessMuted, "Mute Error Sound", true, false};
        r.resultFields = ResultFields::Five;
        r.resultPanel = {false, "Words Per Minute (Gross):", "Words Per Minute (Net):", "Wait Till End Test",
                         "Wait Till End"};
        r.startAfterFinished = StartAfterFinished::Once;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.listEnabledAfterStop = false;
        r.targetCheck = true;
        r.summary = SummaryTarget::English;
        r.pause = {PauseKind::Hidden, "pause_b.png", "&PAUSE TEST"};
        r.layout.present = false;
        r.lineToLine = {true, "Line to Line", 57, 305, 329, 29};
        r.online = {
            OnlineTestShown::Hidden, 0, 10, "/kestrine/typeTest/getTest2.php", "/kestrine/typeTest/getTest2.php",
            OnlineReply::Whole};
        r.onlineWaitNotice = false;
        r.newTestTarget = "acdetailadv";
        r.leave = {"BACK", LeaveAction::CloseScreen};
        r.pictures = {"start_b.png", "stop_b.png"};
        r.startStopHotKeys = false;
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
        r.passageSource = {"tmpldchindi", "data", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.boxFont = {"DevLys 010", 17, "N"};
        r.errorSound.mutedAtOpening = true;
        r.resultPanel.openingWait = "";
        r.resultPanel.openingGross = "";
        r.summary = SummaryTarget::Hindi;
        r.lineToLine = {true, "Line to Line", 70, 290, 329, 27};
        r.myContentsPlaceholder = "dUVsUV ;gka isLV djsa";
        r.altCodes = true;
        r.online = {OnlineTestShown::Hidden, 1, 10, "/kestrine/typeTest/getTest.php", "/kestrine/typeTest/getTest2.php",
                    OnlineReply::Whole};
        r.uploadQuestion = "Do you want to upload the result ?";
        r.newTestTarget = "hindiadv";
        r.timerStart = TimerStart::ByStart;
        r.setFontDefault = {"DevLys 010", 17, "N"};
        r.pickDisablesPassageBox = false;  // an own text stays editable when a title is picked
        return r;
    }();
    return p;
}

const Test_Profile& ia2023eng() {
    // The older exam screens: a silent test on a whole article, judged by the found-at evaluation.
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kArticles.first, kArticles.last, PassageCut::Trimmed, 0};
        r.durations = {30, "Select Duration", "Remaining Time", " Minutes", "01.00 Minutes"};
        r.boxFont = {"Times New Roman", 20, "N"};
        r.backspace = BackspaceRule::G;  // "Enable Backspace" exists but is never shown
        r.marking = LiveMarking::None;
        r.errorSound = {ErrorSound::Never, "Mute Error Sound", false, false};
        r.logWrongWords = true;
        r.accuracy = AccuracyRule::E;
        r.resultFields = ResultFields::All7;
        r.startAfterFinished = StartAfterFinished::Open;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::On;
        r.listEnabledAfterStop = true;
        r.targetCheck = true;
        r.summary = SummaryTarget::None;
        r.lineToLine.present = false;
        r.online.shown = OnlineTestShown::None;
        r.newTestTarget = "ia2023eng";
        r.pictures.stop = "stop.png";
        return r;
    }();
    return p;
}

const Test_Profile& ia2023hindi() {
    static const Test_Profile p = [] {
        Test_Profile r = ia2023eng();
        r.passageSource = {"tmp", "data", kBilingualArticles.first, kBilingualArticles.last, PassageCut::Trimmed, 0};
        r.boxFont = {"DevLys 010", 17, "N"};
        r.newTestTarget = "ia2023hindi";
        return r;
    }();
    return p;
}

const Test_Profile& acdetailLdc() {
    // LDC Exam Mode: accuracy by character similarity, nothing marked, logged or sounded while
    // the user types, one test per opening.
    static const Test_Profile p = [] {
        Test_Profile r;
        r.passageSource = {"tmp", "dataeng", kEveryRecord.first, kEveryRecord.last, PassageCut::Trimmed, 0};
        r.passageList = PassageListKind::ListBox;
        r.passageListCaptioned = false;
        r.durations = {30, "Select Time (Minutes):", "Time Remaining:", " Minuts", "01.00 Minuts"};
        r.boxFont = {"Times New Roman", 20, "N"};
        r.backspace = BackspaceRule::G;  // "Enable Backspace" exists but is never shown
        r.marking = LiveMarking::K;
        r.errorSound = {ErrorSound::Never, "Mute Error Sound", false, false};
        r.logWrongWords = false;
        r.accuracy = AccuracyRule::S;
        r.resultFields = ResultFields::Four;
        r.resultPanel = {false, "Words Per Minute :", "Words Per Minute (Net):", "Wait Till End Test",
                         "Wait Till End Test"};
        r.startAfterFinished = StartAfterFinished::Once;
        r.typingBoxAfterTimeOver = TypingBoxAfterTimeOver::Untouched;
        r.listEnabledAfterStop = false;
        r.stopWarning = {
            "You have stop the test before the selected time, The accuracy will be calculated exactly "
            "only when you type for the selected time.",
            "Warning!!!", true};
        r.targetCheck = true;
        r.summary = SummaryTarget::None;  // its SUMMARY is never shown
        r.pause = {PauseKind::Hidden, "pause_b.png", "PAUSE TEST"};
        r.layout.present = false;
        r.lineToLine = {true, "Line to Line", 76, 305, 329, 29};
        r.myContentsPlaceholder = "PASTE YOUR CONTENTS HERE.";
        r.online = {
            OnlineTestShown::Hidden, 0, 10, "/kestrine/typeTest/getTest2.php", "/kestrine/typeTest/getTest2.php",
            OnlineReply::Whole};
        r.onlineWaitNotice = false;
        r.newTestTarget = "acdetail_ldc";
        r.leave = {"BACK", LeaveAction::CloseScreen};
        r.timerStart = TimerStart::AtInitialisation;
        r.setFontDefault = {"Arial", 17, "N"};
        r.pictures = {"start_b.png", "stop_b.png"};
        r.startStopHotKeys = false;
        r.pickDisablesPassageBox = true;
        r.listFocusRenews = false;
        r.title = "LDC Exam Mode";
        r.newTestCaption = "NEW TEST";
        r.stopNote = "Words and charactor calculation will not be correct if you stop test in mid.";
        return r;
    }();
    return p;
}

const Test_Profile& hindi1Ldc() {
    // The Hindi LDC exam mode screen: the articles in their keyed spelling, silent from the start.
    static const Test_Profile p = [] {
        Test_Profile r = acdetailLdc();
        r.passageSource = {"tmp", "datanoalt", kBilingualArticles.first, kBilingualArticles.last,
                           PassageCut::Trimmed, 0};
        r.boxFont = {"DevLys 010", 17, "N"};
        r.errorSound = {ErrorSound::Never, "Mute Error Sound", false, true};
        r.resultPanel.openingWait = "";
        r.resultPanel.openingGross = "";
        r.targetCheck = false;
        r.lineToLine = {true, "Line to Line", 70, 290, 329, 27};
        r.myContentsPlaceholder = "viuk dUVsUV ;gk isLV djsa ";
        r.altCodes = false;  // its ALT CODES is never shown
        r.online = {OnlineTestShown::Hidden, 1, 10, "/kestrine/typeTest/getTest.php", "/kestrine/typeTest/getTest2.php",
                    OnlineReply::Whole};
        r.uploadQuestion = "Do you want to upload the result ?";
        r.newTestTarget = "hindi1_ldc";
        r.timerStart = TimerStart::ByStart;
        r.setFontDefault = {"DevLys 010", 17, "N"};
        r.pickDisablesPassageBox = false;  // an own text stays editable when a title is picked
        return r;
    }();
    return p;
}

const Test_Profile* find(const std::string& name) {
    static const std::map<std::string, const Test_Profile*> rows = {{"acdetail", &acdetail()},
                                                                    {"acdetailhindi1", &acdetailhindi1()},
                                                                    {"acdetailkey", &acdetailkey()},
                                                                    {"acdetailkeyhindi", &acdetailkeyhindi()},
                                                                    {"ldc24", &ldc24()},
                                                                    {"numeric", &numeric()},
                                                                    {"acdetailadv", &acdetailadv()},
                                                                    {"hindiadv", &hindiadv()}};
    auto it = rows.find(name);
    return it == rows.end() ? nullptr : it->second;
}

}  // namespace vandrel::profiles

#pragma once
// The program-wide values, one object owned by the application and handed to every screen.
// "Declaring them again with their defaults" is a reset of the group concerned.
#include <string>

namespace vandrel {

struct TestCount {
    int fkey = 0;        // key strokes
    int fdel = 0;        // deleted keys
    int fnet = 0;        // net characters
    int fwrd = 0;        // words typed
    int fm = 15;         // countdown minutes
    int fs = 60;         // countdown seconds
    int fstart = 0;      // 1 while a test runs
    int spc = 0;         // ordinal of the passage word being typed
    int lastspace1 = 0;  // position of the blank before it
};

struct TestFlags {
    int pauseex = 0;    // paused
    int stopornot = 0;  // test ended
    int fsbutton = 0;   // wide layout on
    int onlinet = 0;    // online test running
};

// What SUMMARY hands to the summary screens.
struct SummaryHead {
    std::string fname;    // dd/mm/yy hh:mm:ss of the press
    std::string fpsname;  // passage title
    std::string facc;     // accuracy text as shown
    std::string fgwpm;
    std::string fnwpm;
    std::string lang;  // "HINDI" or "ENGLISH"; never cleared
};

// What a finished online test hands to the submission screen.
struct OnlineResult {
    std::string rtotkey;
    std::string rdel;
    std::string rnet;
    std::string racc;  // ends in "%"
    std::string rid;   // last 7 characters of the downloaded passage
};

// What the SSC English screen hands to the detailed error view.
struct DetailText {
    std::string fbase;
    std::string ftyped;
    std::string fsmry;
};

struct ProgramState {
    TestCount testcount;
    TestFlags testflags;
    SummaryHead smryhead;
    OnlineResult onlineres;
    DetailText detailtext;
    std::string starttext;
    // Why `smry` does not hold the whole wrong-word list of the last test ("" when it does): a
    // write of it failed, so SAVE refuses to save a list that lost words.
    std::string smryFault;
    std::string ssctype;  // exam chosen in the exam selector
    int he = 0;           // which gated item asked for the mobile number
    // Values of the exam and learning screens.
    int ef = 0;
    int tmpky = 0;
    // Declared by every typing screen as it loads, with the others; no step reads them.
    int st = 0;
    int x = 0;
};

}  // namespace vandrel

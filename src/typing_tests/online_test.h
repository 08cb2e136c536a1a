#pragma once
// The online test of the typing screens: the addresses of its probe and download, the download
// request, how a reply becomes a passage or a refusal, and the values handed to the submission
// screen. The screen's steps (Get_Online_Test, the online start, Offer_Upload) are members of
// Test_Screen, defined in online_test.cpp on top of these.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fetch.h"
#include "screen_profile.h"
#include "services/program_state.h"

namespace vandrel {

struct Context;

namespace online {

inline constexpr const char* kStartQuestion = "Are you sure to start the online test?";
inline constexpr const char* kNoConnection = "Pleae check you internet connection";
inline constexpr const char* kAlreadySubmitted =
    "You have already submitted result for current available test. Try again in next exam.";
inline constexpr const char* kNotConducted = "This test is not yet conducted.";
inline constexpr const char* kUploadQuestion =
    "Do you want to upload the result? (Once you submit the result, you can't submit it again.)";
inline constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/91.0.4472.124 Safari/537.36";
inline constexpr int kExamCount = 50;
inline constexpr std::chrono::milliseconds kDeadline = kActionDeadline;

// The probe always asks for test 1 of roll number 7948 in English; only an empty reply matters.
std::string probeAddress(const std::string& host, const OnlineTest& test);
std::string downloadAddress(const std::string& host, const OnlineTest& test, std::int64_t rollNumber, int testId);
// The download: browser-like headers, plain text wanted, only a status of 200 counts, and a reply
// longer than kBodyLimit fails.
FetchRequest downloadRequest(std::string address, std::chrono::milliseconds deadline = kDeadline);

// The probe, the roll number and the download (the steps before the reply is read). The body of
// a reply with status 200, empty or not; nothing when the probe or the download failed, and then
// "Pleae check you internet connection" has been shown. A test of OnlineReply::Whole fetches
// plainly: after a passed probe it gives the body, empty on any failure. `deadline` is the whole
// GET's: the probe and the download share it.
std::optional<std::string> fetchOnlineTest(Context& context, const OnlineTest& test, int testId,
                                           std::chrono::milliseconds deadline = kDeadline);

// What the passage box shows of a downloaded body. Prefixed: all but its first character,
// trimmed of white space, less its first two, so a body without leading blanks loses its first three
// characters. Whole: the body as it came. Line breaks become one character each.
std::string passageOfReply(std::string_view body, OnlineReply kind = OnlineReply::Prefixed);

enum class Refusal { None, AlreadySubmitted, NotConducted };
// The first seven characters of the passage, trimmed of white space and in upper case: "ALREADY" or "N/A".
Refusal refusalOf(std::string_view passage);
const char* refusalMessage(Refusal refusal);  // nullptr for None

// The last seven characters of the passage box's text trimmed of blanks (all of it when shorter).
std::string testId(std::string_view passage);

// The upload hand-over: the result panel's texts as shown and the test id of the passage.
OnlineResult uploadValues(std::string keyStrokes, std::string deleted, std::string net, std::string accuracy,
                          std::string_view passage);

}  // namespace online
}  // namespace vandrel

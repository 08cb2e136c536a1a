/*
 * Fetches the passage of an online test, starts the test on it and hands the figures on for
 * upload. Get_Online_Test() drives the first part: question, probe, download, cutting the reply
 * down to the passage, checking it for a refusal, then onlineStart(). The functions in `online`
 * keep no state; the passage itself stays in m_passageBox, where Offer_Upload() later reads the
 * test's id from its end. The screen may be closed while a question or a fetch runs, so m_closed
 * is checked before going on.
 */
#include "online_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/trim.h"
#include "services/screen.h"
#include "services/web_requests.h"
#include "typing_screen.h"

namespace vandrel {

namespace online {

namespace {}  // namespace

// The roll number and test id are fixed here, because the probe only asks whether any reply comes;
// the user's own numbers go out with the download.
std::string probeAddress(const std::string& host, const OnlineTest& test) {
    return serviceAddress("http", host, test.probePath,
                          {{"rollno", "7948"}, {"trial", "0"}, {"lan", "0"}, {"testid", "1"}});
}

std::string downloadAddress(const std::string& host, const OnlineTest& test, std::int64_t rollNumber, int testId) {
    return serviceAddress("http", host, test.downloadPath,
                          {{"rollno", std::to_string(rollNumber)},
                           {"trial", "0"},
                           {"lan", std::to_string(test.lan)},
                           {"testid", std::to_string(testId)}});
}

FetchRequest downloadRequest(std::string address, std::chrono::milliseconds deadline) {
    FetchRequest request;
    request.url = std::move(address);
    request.headers = {{"User-Agent", kUserAgent}, {"Accept", "text/plain"}};
    request.requireStatus200 = true;
    request.deadline = deadline;
    return request;
}

// An empty optional means that the user has already seen a message, so the caller stays silent. An
// empty body under OnlineReply::Whole is a failure not yet reported, which the caller must
// announce.
std::optional<std::string> fetchOnlineTest(Context& c, const OnlineTest& test, int testId,
                                           std::chrono::milliseconds deadline) {
    // One deadline covers both requests: the download gets only the time the probe has left over.
    const ActionDeadline action(deadline);
    if (!probeConnection(c.fetcher, c.dialogs, probeAddress(c.serviceHost, test), action)) return std::nullopt;
    const std::int64_t roll = rollNumber(c.machine, c.folder);
    const std::string address = downloadAddress(c.serviceHost, test, roll, testId);
    if (test.reply == OnlineReply::Whole) {
        // The plain fetch: an empty body stands for every failure, and the caller says so.
        FetchRequest plain;
        plain.url = address;
        plain.deadline = action.remaining();
        return c.fetcher.get(plain).body;
    }
    FetchReply reply = c.fetcher.get(downloadRequest(address, action.remaining()));
    if (reply.status != 200) {
        c.dialogs.notice(QString::fromLatin1(kNoConnection), QStringLiteral("Message"));
        return std::nullopt;
    }
    return std::move(reply.body);
}

// For the prefixed kind, "xabHello" followed by a line break loses "x", then the break, then "ab",
// and leaves "Hello".
std::string passageOfReply(std::string_view body, OnlineReply kind) {
    if (kind == OnlineReply::Whole) return typing::oneByteLineBreaks(body);
    // All but the body's first character, trimmed, less two more: white space before the reply
    // may stand in for prefix characters, white space after it never costs the reply a character.
    std::string_view text = body.empty() ? body : body.substr(1);
    text = trimWhiteSpace(text);
    // The size check keeps substr() from throwing on a text shorter than two characters; such a
    // reply becomes an empty passage, which Get_Online_Test() reports as no connection.
    text = text.size() > 2 ? text.substr(2) : std::string_view{};
    return typing::oneByteLineBreaks(text);
}

Refusal refusalOf(std::string_view passage) {
    // Seven characters are the length of "ALREADY". "N/A" must stand alone within them: "n/a" and
    // a line break match, while "N/A for" does not and counts as a passage.
    std::string head(trimWhiteSpace(passage.substr(0, 7)));
    for (char& ch : head)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (head == "ALREADY") return Refusal::AlreadySubmitted;
    if (head == "N/A") return Refusal::NotConducted;
    return Refusal::None;
}

const char* refusalMessage(Refusal refusal) {
    switch (refusal) {
        case Refusal::AlreadySubmitted:
            return kAlreadySubmitted;
        case Refusal::NotConducted:
            return kNotConducted;
        case Refusal::None:
            break;
    }
    // Refusal::None has no message, so a caller must rule it out before using the result.
    return nullptr;
}

// The id is the last seven characters once the outer blanks are off: a passage ending in "end
// 0001234" gives "0001234". A shorter text is returned whole. The passage must therefore reach
// this function with its end intact.
std::string testId(std::string_view passage) {
    const std::string_view text = trimBlanks(passage);
    return std::string(text.size() > 7 ? text.substr(text.size() - 7) : text);
}

// The figures travel as the texts the panel shows, not as numbers. The first four parameters have
// the same type, so the compiler will not notice two of them swapped; keep the order of the call
// in Offer_Upload().
OnlineResult uploadValues(std::string keyStrokes, std::string deleted, std::string net, std::string accuracy,
                          std::string_view passage) {
    OnlineResult r;
    r.rtotkey = std::move(keyStrokes);
    r.rdel = std::move(deleted);
    r.rnet = std::move(net);
    r.racc = std::move(accuracy);
    r.rid = testId(passage);
    return r;
}

}  // namespace online

void Test_Screen::connectOnlineTest() {
    connect(m_onlineTestButton, &QPushButton::clicked, this, &Test_Screen::showOnlineTest);
    connect(m_getButton, &QPushButton::clicked, this, &Test_Screen::Get_Online_Test);
    // Tab out of the exam list lands on GET.
    m_getButton->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_examList, m_getButton);
}

void Test_Screen::showOnlineArea(bool shown) {
    // The area's frame and caption stand behind ONLINE TEST; they go with it.
    for (const char* name : {"onlineArea", "onlineCaption"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            w->setVisible(shown);
    m_onlineTestButton->setVisible(shown);
}

void Test_Screen::showOnlineTest() {
    if (m_profile.online.shown == OnlineTestShown::None) return;
    m_examList->show();
    m_getButton->show();
}

void Test_Screen::Get_Online_Test() {
    Context& c = context();
    // Nothing has changed yet at this point, so a "no" leaves the screen as it was.
    if (!c.dialogs.ask(QString::fromLatin1(online::kStartQuestion), QStringLiteral("Message")) || m_closed) return;
    if (m_profile.onlineWaitNotice) m_pleaseWait->show();
    m_onlineTestButton->setEnabled(false);
    std::optional<std::string> body;
    {
        // The probe and the download are synchronous: the ticks that come while the service is
        // asked neither count the test down nor hide "Please Wait.......".
        QScopedValueRollback<bool> waiting(m_fetchingOnline, true);
        // List rows count from 0 and test ids from 1: the first row asks for testid 1.
        body = online::fetchOnlineTest(c, m_profile.online, m_examList->currentIndex() + 1);
    }
    if (m_closed || !body) return;  // the message has been shown; GET can be pressed again

    // A screen fetches at most one online passage.
    m_passageBox->setBytes(online::passageOfReply(*body, m_profile.online.reply));
    m_shownTitle = -1;
    showOnlineArea(false);
    m_examList->hide();
    m_getButton->hide();
    // Both an empty plain reply and one too short to hold a passage end here. The exam list and
    // GET are already hidden by now, unlike after a failed fetch above.
    if (m_passageBox->bytes().empty()) {
        c.dialogs.notice(QString::fromLatin1(online::kNoConnection), QStringLiteral("Message"));
        return;
    }
    const online::Refusal refusal = online::refusalOf(m_passageBox->bytes());
    if (refusal != online::Refusal::None) {
        // The refusal came in as if it were a passage; it is cleared from the box so that it is
        // not left there as a text to type.
        m_passageBox->setBytes("");
        c.dialogs.notice(QString::fromLatin1(online::refusalMessage(refusal)), QStringLiteral("Message"));
        return;
    }
    onlineStart();
}

void Test_Screen::onlineStart() {
    ProgramState& s = state();
    const int minutes = m_profile.online.minutes;
    setEnabledQuietly(m_passageList, false);
    setEnabledQuietly(m_enableBackspaceBox, false);
    m_myContentsButton->setEnabled(false);
    // Row 0 stands for one minute, so a 10-minute test selects row 9. The list then shows the same
    // length that startCounters() gets below.
    m_durationList->setCurrentIndex(minutes - 1);
    setEnabledQuietly(m_durationList, false);

    emptySmry();
    s.testflags.onlinet = 1;
    m_timer2->start();
    m_typingBox->setEnabled(true);
    m_startButton->setEnabled(false);

    // The box and the session each hold the typed text, so both are emptied together; clearing one
    // alone would let the new test begin with leftovers in the other.
    m_typingBox->setBytes("");
    m_session.setTyped("");
    typing::TypingSession::startCounters(s.testcount, minutes);

    setFigure(KeyStrokes, QStringLiteral("0"));
    setFigure(Deleted, QStringLiteral("0"));
    setFigure(AccuracyValue, QString());
    // This text is 18 characters long, exactly the width of `gwpm` and `nwpm` in the `result`
    // table. A longer one would not fit those fields.
    for (Figure f : {NetStrokes, TotalWords, Gross, Net}) setFigure(f, QStringLiteral("Wait Till End Test"));
    m_stopButton->setEnabled(true);
    // The box has to be enabled before this, since a disabled widget does not take the focus.
    // userFocus() does not count OtherFocusReason as focus given by the user.
    m_typingBox->setFocus(Qt::OtherFocusReason);
}

void Test_Screen::Offer_Upload() {
    const QString question = m_profile.uploadQuestion.empty() ? QString::fromLatin1(online::kUploadQuestion)
                                                              : QString::fromStdString(m_profile.uploadQuestion);
    if (!context().dialogs.ask(question, QStringLiteral("Message")) || m_closed) return;
    // The figures and the id are put into the program state while this screen's panel and passage
    // are still there, because the screen closes right after. The id comes from the passage box,
    // so the passage must still be the downloaded one.
    state().onlineres = online::uploadValues(codec::fromDisplay(figure(KeyStrokes)),
                                             codec::fromDisplay(figure(Deleted)), codec::fromDisplay(figure(Net)),
                                             codec::fromDisplay(figure(AccuracyValue)), m_passageBox->bytes());
    // The submission screen opens above this one first, so that closing this one uncovers nothing.
    openScreen(QStringLiteral("online"));
    closeScreen();
}

}  // namespace vandrel

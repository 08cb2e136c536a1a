/*
 * Drives the online submission screen inside a stack host, with recorded dialogs and a recorded
 * browser, and checks what ends up in the reg table and in the opened address. SetUp fills the
 * shared context with a host name, a machine identity and five result texts. Tests that need reg
 * records or other results put them in place before open(), since the screen is expected to show
 * them as it opens. A submission goes from the boxes through the mobile number check and the write
 * to reg to the browser, and a refusal at either step must leave the browser unused.
 */
#include "services/online_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "screen_host_double.h"
#include "services/profile.h"
#include "services/service_screens.h"
#include "services/table_layouts.h"
#include "services/web_requests.h"
#include "support/damaged_tables.h"
#include "support/program_folder.h"

namespace vandrel {
namespace {

using test::TestContext;

TEST(SubmittedAccuracy, TheNumberBeforeThePercentSign) {
    // The padding in front goes and a sign stays, so "  0.00%" gives "0.00" and "-200%" gives
    // "-200". Without a percent sign the result is empty: "90.00" does not come back as itself.
    const std::pair<std::string, std::string> cases[] = {
        {" 90.00%", "90.00"}, {"100.00%", "100.00"}, {"  0.00%", "0.00"}, {"-200%", "-200"}, {"90.00", ""}, {"", ""}};
    for (const auto& [shown, sent] : cases) EXPECT_EQ(submittedAccuracy(shown), sent) << shown;
}

struct RegRow {
    std::string name, mob, email;
    // Last and defaulted, so that profiles without a stored number can leave it out.
    double rol = 0;
};

class SubmissionTest : public ::testing::Test {
protected:
    TestContext ctx{true};
    ScreenRegistry registry;
    // Declared after ctx and registry, so it is destroyed before the two objects it was built
    // from.
    std::unique_ptr<test::StackHost> host;

    void SetUp() override {
        registerServiceScreens(registry);
        host = std::make_unique<test::StackHost>(registry, ctx.context);
        ctx.context.serviceHost = "h.example";
        ctx.machine.serial = 1234;
        ctx.machine.mac = "AA:BB:CC:00:11:22";
        // The order matters: keystrokes, deletions, net figure, accuracy with its padding and
        // percent sign, test id.
        ctx.state.onlineres = {"152", "3", "27", " 90.00%", "EN00007"};
    }
    void addReg(const RegRow& row) {
        Table reg = Table::open(ctx.folder.path(), "reg");
        reg.setLayout(layouts::reg());
        Record r = reg.blankRecord();
        r.setText("name", row.name);
        r.setText("mob", row.mob);
        r.setText("email", row.email);
        r.setNumber("rol", row.rol);
        // A failed ASSERT ends just this helper, not the calling test, which would go on without
        // the record.
        ASSERT_TRUE(reg.append(r));
    }
    std::vector<RegRow> regRows() const {
        std::vector<RegRow> rows;
        // Opens the table anew instead of asking the screen, so the tests compare what was really
        // written to the folder.
        Table::open(ctx.folder.path(), "reg").scan([&](int, const Record& r) {
            const auto trim = [](std::string s) {
                // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so
                // the whole string is erased. A blank that was typed at the end is lost here as
                // well, because it looks like padding.
                s.erase(s.find_last_not_of(' ') + 1);
                return s;
            };
            rows.push_back({trim(r.text("name")), trim(r.text("mob")), trim(r.text("email")), r.number("rol")});
        });
        return rows;
    }
    OnlineScreen* open() {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // failure the caller may therefore be handed a null pointer.
        EXPECT_TRUE(host->openScreen(QStringLiteral("online")));
        host->window.show();
        // QApplication::focusWidget() knows the focus of the active window only, so the focus
        // checks need this window to be active.
        QApplication::setActiveWindow(&host->window);
        auto* s = qobject_cast<OnlineScreen*>(host->topScreen());
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Typed key by key; keyClicks takes ASCII only.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->clear();
        for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    std::int64_t expectedRoll(std::string_view mob) const {
        // The number sent is the machine's number plus the first four characters of the mobile
        // number read as an integer: 9876543210 adds 9876. The text must start with a digit, as
        // std::stoll throws otherwise.
        return machineNumber(ctx.machine) + std::stoll(std::string(mob.substr(0, 4)));
    }
};

TEST_F(SubmissionTest, ShowsTheHandedFiguresAndHidesTheDeletions) {
    OnlineScreen* s = open();
    EXPECT_EQ(s->keyStrokesField()->text(), QStringLiteral("152"));
    EXPECT_EQ(s->netField()->text(), QStringLiteral("27"));
    EXPECT_EQ(s->accuracyField()->text(), QStringLiteral(" 90.00%"));
    EXPECT_EQ(s->deletedField()->text(), QStringLiteral("3"));
    for (QLineEdit* f : {s->keyStrokesField(), s->netField(), s->accuracyField()}) {
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->isEnabled());
    }
    // The deletions are handed over and held as text, as checked above, but the user must not see
    // them.
    EXPECT_FALSE(s->deletedField()->isVisible());
    EXPECT_FALSE(s->resultsLabel()->isVisible());
}

// The cases pin how the boxes lock. With all three details present every box is locked. When one
// is missing, only a ten digit mobile number stays locked, so "mobile only" opens name and email,
// while the five digits of "short mobile" leave all three open.
struct OpeningCase {
    const char* what;
    std::optional<RegRow> reg;
    bool nameEnabled, mobileEnabled, emailEnabled;
};

class OpeningTest : public SubmissionTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, TheProfileFillsAndLocksTheBoxes) {
    const OpeningCase& c = GetParam();
    if (c.reg) addReg(*c.reg);
    OnlineScreen* s = open();
    // With no reg record the boxes must be empty, which a default row stands for.
    const RegRow shown = c.reg.value_or(RegRow{});
    EXPECT_EQ(codec::fromDisplay(s->nameBox()->text()), shown.name);
    EXPECT_EQ(codec::fromDisplay(s->mobileBox()->text()), shown.mob);
    EXPECT_EQ(codec::fromDisplay(s->emailBox()->text()), shown.email);
    EXPECT_EQ(s->nameBox()->isEnabled(), c.nameEnabled);
    EXPECT_EQ(s->mobileBox()->isEnabled(), c.mobileEnabled);
    EXPECT_EQ(s->emailBox()->isEnabled(), c.emailEnabled);
}

INSTANTIATE_TEST_SUITE_P(Profiles, OpeningTest,
                         ::testing::Values(OpeningCase{"none", std::nullopt, true, true, true},
                                           OpeningCase{"complete", RegRow{"Asha", "9876543210", "a@x.in"}, false, false,
                                                       false},
                                           OpeningCase{"mobile only", RegRow{"", "9876543210", ""}, true, false, true},
                                           OpeningCase{"short mobile", RegRow{"Asha", "98765", ""}, true, true, true}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "mobile only" becomes "mobile_only".
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(SubmissionTest, AShortMobileNumberIsRefusedAndNothingIsStoredOrSent) {
    addReg({"Asha", "98765", "a@x.in"});  // complete, so every box opens locked
    OnlineScreen* s = open();
    ASSERT_FALSE(s->mobileBox()->isEnabled());
    s->submitButton()->click();
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("You must enter 10 digit mob number before submission."));
    EXPECT_EQ(ctx.dialogs.shown[0].title, QStringLiteral("Message"));
    // The box opened locked, so the refusal has to unlock it and give it the focus; otherwise the
    // user could not correct the number.
    EXPECT_TRUE(s->mobileBox()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->mobileBox());
    EXPECT_TRUE(ctx.browser.opened.empty());
    // One record with rol still 0 shows that the refusal comes before the write: nothing was added
    // and no machine number was stored.
    EXPECT_EQ(regRows().size(), 1u);
    EXPECT_EQ(regRows()[0].rol, 0);
    EXPECT_EQ(host->topScreen(), s);
}

TEST_F(SubmissionTest, SubmitStoresTheProfileAndOpensTheSubmissionAddress) {
    OnlineScreen* s = open();
    typeInto(s->nameBox(), QStringLiteral("Asha Rao"));
    typeInto(s->mobileBox(), QStringLiteral("9876543210"));
    typeInto(s->emailBox(), QStringLiteral("a+b&c@x"));
    s->submitButton()->click();
    EXPECT_TRUE(ctx.dialogs.shown.empty());
    const std::vector<RegRow> rows = regRows();
    ASSERT_EQ(rows.size(), 1u);  // appended to the empty table
    EXPECT_EQ(rows[0].name, "Asha Rao");
    EXPECT_EQ(rows[0].mob, "9876543210");
    EXPECT_EQ(rows[0].email, "a+b&c@x");
    // The table keeps the machine's number alone. The digits of the mobile number are added when a
    // roll number is sent or shown, so storing the sum would add them twice.
    EXPECT_EQ(rows[0].rol, static_cast<double>(machineNumber(ctx.machine)));
    const std::int64_t roll = expectedRoll("9876");
    ASSERT_EQ(ctx.browser.opened.size(), 1u);
    // Reserved characters in a value must be escaped: a+b&c@x becomes a%2Bb%26c%40x. A bare &
    // would end the email parameter early, and a bare + is commonly read as a blank.
    EXPECT_EQ(ctx.browser.opened[0], "https://h.example/typeTest/submit.php?rollno=" + std::to_string(roll) +
                                         "&accuracy=90.00&netkey=152&nwpm=27&testid=EN00007&email=a%2Bb%26c%40x"
                                         "&mobile=9876543210&trial=0&ver=1.7");
    // The menu's roll-number line shows the number that was sent.
    EXPECT_NE(profile::rollLine(ctx.folder.path()).find(std::to_string(roll)), std::string::npos);
    EXPECT_EQ(host->depth(), 0);  // the screen closed
}

TEST_F(SubmissionTest, SubmitRewritesTheFirstRecordAndSendsEveryValueByItsBytes) {
    // The 5 stored here must not reach the address: the expected roll number is built from the
    // machine's number, not from the old rol.
    addReg({"Old", "9876543210", "", 5});
    addReg({"Second", "2222222222", "s@x", 7});
    // Blanks around a value are dropped in the address while inner ones are kept and escaped, so "
    // EN 0007 " is sent as EN%200007.
    ctx.state.onlineres = {" 152 ", "0", " 27", "  0.00%", " EN 0007 "};
    OnlineScreen* s = open();
    ASSERT_TRUE(s->nameBox()->isEnabled());
    typeInto(s->nameBox(), codec::toDisplay("Ren\xE9"));
    typeInto(s->emailBox(), codec::toDisplay(" r\xE9@x.in "));
    ASSERT_FALSE(s->mobileBox()->isEnabled());
    s->submitButton()->click();
    const std::vector<RegRow> rows = regRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Ren\xE9");
    EXPECT_EQ(rows[0].mob, "9876543210");
    // A blank was typed at the end too, but regRows() trims it with the padding, so just the
    // leading one can be checked here.
    EXPECT_EQ(rows[0].email, " r\xE9@x.in");  // stored as typed
    EXPECT_EQ(rows[1].name, "Second");
    EXPECT_EQ(rows[1].rol, 7);
    ASSERT_EQ(ctx.browser.opened.size(), 1u);
    // The é is the single byte E9 in the stored text and goes out as %E9, not as the two bytes
    // UTF-8 would give. The outer blanks kept in reg are gone from the sent email.
    EXPECT_EQ(ctx.browser.opened[0],
              "https://h.example/typeTest/submit.php?rollno=" + std::to_string(expectedRoll("9876")) +
                  "&accuracy=0.00&netkey=152&nwpm=27&testid=EN%200007&email=r%E9%40x.in"
                  "&mobile=9876543210&trial=0&ver=1.7");
}

// A damaged reg offers the way on before anything is sent: No sends nothing and the screen stays;
// Yes keeps reg as a copy, rewrites it, stores the details and submits.
TEST_F(SubmissionTest, ADamagedProfileOffersTheWayOnBeforeAnythingIsSent) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        {
            // The inner block closes the stream, so the bytes are in the file before the screen
            // opens. Writing them again on each pass gives Yes the same damaged table as No.
            std::ofstream damaged(ctx.folder.path() / "reg.dbf", std::ios::binary | std::ios::trunc);
            damaged << "not a table";
        }
        ctx.dialogs.shown.clear();
        OnlineScreen* s = open();
        typeInto(s->mobileBox(), QStringLiteral("9876543210"));
        // Set before the click, because the question is asked and answered while the click is
        // handled.
        ctx.dialogs.answers = {yes};
        s->submitButton()->click();
        ASSERT_EQ(ctx.dialogs.shown.size(), 1u);
        EXPECT_TRUE(ctx.dialogs.shown[0].text.startsWith(
            "Your details cannot be saved, because the profile table reg.dbf is damaged: nothing in it could be read."))
            << ctx.dialogs.shown[0].text.toStdString();
        // The list of opened addresses is not cleared between the passes. No runs first and adds
        // nothing, so the single entry after Yes belongs to Yes.
        EXPECT_EQ(ctx.browser.opened.size(), yes ? 1u : 0u);
        EXPECT_EQ(host->topScreen() == s, !yes);  // on No the user may try again or go back
        if (yes) {
            ASSERT_EQ(regRows().size(), 1u);
            EXPECT_EQ(regRows()[0].mob, "9876543210");
        }
        // After Yes the screen has closed itself. After No it is still on top and must be closed
        // here, so that the next pass opens a fresh one.
        if (!yes) s->backButton()->click();
    }
}

// A reg that cannot be written at all: nothing is sent and the user hears so.
TEST_F(SubmissionTest, AProfileThatCannotBeWrittenSendsNothing) {
    OnlineScreen* s = open();
    typeInto(s->mobileBox(), QStringLiteral("9876543210"));
    // Made only after the screen is open and filled in, so the failure falls on the write at
    // submission and not on the opening.
    const test::ReadOnlyFolder readOnly(ctx.folder.path());
    s->submitButton()->click();
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QString::fromLatin1(OnlineScreen::kNotStored));
    EXPECT_TRUE(ctx.browser.opened.empty());
    EXPECT_EQ(host->topScreen(), s);
}

TEST_F(SubmissionTest, BackLeavesTheProfileAsItWas) {
    // The empty email keeps that box open for typing; with a complete profile it would be locked
    // and the test would prove nothing.
    addReg({"Asha", "9876543210", "", 5});
    OnlineScreen* s = open();
    typeInto(s->emailBox(), QStringLiteral("new@x"));
    s->backButton()->click();
    EXPECT_EQ(regRows()[0].email, "");
    EXPECT_EQ(regRows()[0].rol, 5);
    EXPECT_TRUE(ctx.browser.opened.empty());
    EXPECT_EQ(host->depth(), 0);
}

TEST_F(SubmissionTest, TheNameAndEmailBoxesHoldWhatTheirFieldsKeep) {
    // These fill the fields exactly: 50 characters of name, and 59 plus the @ make 60 of email.
    // The mobile number is left empty so that the boxes stay open for the typing below.
    const std::string name(50, 'n'), email(59, 'e');
    addReg({name, "", email + "@"});
    OnlineScreen* s = open();
    EXPECT_EQ(codec::fromDisplay(s->nameBox()->text()), name);
    EXPECT_EQ(codec::fromDisplay(s->emailBox()->text()), email + "@");
    // More than the field keeps cannot be typed, so nothing typed is cut when it is stored.
    QTest::keyClicks(s->nameBox(), QStringLiteral("xyz"));
    QTest::keyClicks(s->emailBox(), QStringLiteral("xyz"));
    EXPECT_EQ(s->nameBox()->text().size(), 50);
    EXPECT_EQ(s->emailBox()->text().size(), 60);
    // The x is refused, which leaves eleven digits, 98765432109, and the last 9 no longer fits.
    QTest::keyClicks(s->mobileBox(), QStringLiteral("98765x432109"));
    EXPECT_EQ(s->mobileBox()->text(), QStringLiteral("9876543210"));  // ten digits, and digits only
}

TEST_F(SubmissionTest, TheNameBoxTakesTheFocusWhenTheScreenShows) {
    // With the name missing its box is enabled and can take the focus, while the mobile box is
    // locked.
    addReg({"", "9876543210", ""});
    OnlineScreen* s = open();
    s->setFocus(Qt::OtherFocusReason);  // as the main window's stack does
    EXPECT_EQ(QApplication::focusWidget(), s->nameBox());
}

}  // namespace
}  // namespace vandrel

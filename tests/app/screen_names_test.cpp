// Screens open one another by name, and a name with no constructor opens nothing, silently: every
// name the code opens must be registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/exam_selector.h"
#include "app/screens.h"
#include "services/alt_charts.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

// Reads the program's own source as text, finds the calls that open a screen, and checks the names
// in them against those that registerAllScreens puts in a ScreenRegistry. Names written as string
// literals are checked straight from the text. Calls that take their name from a variable or
// function must be on a fixed list, and the later tests check several of those sources: a table in
// the main menu, the exam choices and the profiles of the typing screens.
struct Call {
    std::string file;      // relative to src/
    std::string argument;  // as written between the call's parentheses
};

// A file that cannot be opened gives an empty string, so a wrong path shows up only through the
// count checks in the tests.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every call of openScreen(...) and Mobile_Gate(...) (which opens the screen it is given) in src/,
// declarations and definitions left out.
std::vector<Call> openingCalls() {
    const fs::path src = fs::path(VANDREL_TEST_SOURCE_DIR) / "src";
    std::vector<Call> calls;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = fileText(entry.path());
        const std::string file = fs::relative(entry.path(), src).generic_string();
        for (const std::string callee : {"openScreen(", "Mobile_Gate("}) {
            // The search resumes one character further on, not after the call, so a call nested in
            // another's argument is found too.
            for (auto at = text.find(callee); at != std::string::npos; at = text.find(callee, at + 1)) {
                // A letter, digit or underscore just before the match makes it the tail of a
                // longer name, as in "reopenScreen(". Calls after ".", "->" or "::" still count.
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
                std::size_t end = at + callee.size();
                // Depth starts at 1 for the parenthesis that ends `callee`, and `end` stops one
                // past its partner. For "openScreen(f(x))" at 0, `end` runs from 11 to 16, and the
                // argument is the 4 characters "f(x)".
                for (int depth = 1; end < text.size() && depth > 0; ++end) {
                    if (text[end] == '(') ++depth;
                    if (text[end] == ')') --depth;
                }
                const std::string argument = text.substr(at + callee.size(), end - 1 - (at + callee.size()));
                if (argument.starts_with("const QString&")) continue;  // a declaration or definition
                calls.push_back({file, argument});
            }
        }
    }
    return calls;
}

// Returns the contents without the quotes, in order, so an argument such as `b ? "X" : "Y"` has
// both its names checked.
std::vector<std::string> literalsIn(const std::string& argument) {
    static const std::regex literal(R"re("([^"\\]*)")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(argument.begin(), argument.end(), literal); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

class ScreenNames : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllScreens(registry);
        for (const QString& n : registry.names()) registered.insert(n.toStdString());
    }
    void expectRegistered(const std::string& name, const std::string& where) {
        EXPECT_TRUE(registered.count(name)) << where << " opens \"" << name << "\", which no screen is registered as";
    }

    ScreenRegistry registry;
    std::set<std::string> registered;
};

// The list is checked both ways: a call without a literal must be on it, and each entry must still
// occur in src/. Entries match the argument's text exactly, so rewording a call or moving its file
// means editing the list.
TEST_F(ScreenNames, EveryNameWrittenAtAnOpeningCallIsRegistered) {
    // Calls whose names come from elsewhere, and the test below that checks those names.
    const std::set<std::pair<std::string, std::string>> indirect = {
        {"services/screen.h", "name"},                                    // Screen::openScreen forwards
        {"app/main_menu.cpp", "name"},                                    // MainMenu::openScreen forwards
        {"app/main_menu.cpp", "screen"},                                  // Mobile_Gate, the editors' table
        {"typing_tests/typing_screen.cpp", "target"},                     // newTestTarget
        {"app/exam_selector.cpp", "QString::fromLatin1(choice.screen)"},  // startChoice
        {"app/exam_selector.cpp", "QString::fromLatin1(startChoice(exam(), language()).screen)"},
        {"services/alt_charts.cpp", "QString::fromLatin1(kSecondName)"},
    };
    const auto calls = openingCalls();
    // Stops here, so a wrong folder gives one message instead of one for each listed entry.
    ASSERT_GT(calls.size(), 15u) << "the scan of src/ found too few calls to be looking in the right place";
    std::set<std::pair<std::string, std::string>> indirectSeen;
    for (const Call& c : calls) {
        const auto names = literalsIn(c.argument);
        // One literal is enough to make a call direct; only its literals are then checked.
        if (names.empty()) {
            indirectSeen.insert({c.file, c.argument});
            EXPECT_TRUE(indirect.count({c.file, c.argument}))
                << c.file << ": openScreen(" << c.argument
                << ") takes its name from elsewhere: check those names in ScreenNames and list the call here";
        }
        for (const auto& n : names) expectRegistered(n, c.file);
    }
    for (const auto& [file, argument] : indirect)
        EXPECT_TRUE(indirectSeen.count({file, argument})) << file << ": openScreen(" << argument << ") is gone";
}

TEST_F(ScreenNames, TheMainMenusEditorButtonsOpenRegisteredScreens) {
    // The hidden editor buttons take their screens from a table in the main menu.
    const std::string menu = fileText(fs::path(VANDREL_TEST_SOURCE_DIR) / "src/app/main_menu.cpp");
    static const std::regex row(R"re(\{"edit\w+", QStringLiteral\("[^"]*"\), "(\w+)"\})re");
    int rows = 0;
    for (auto it = std::sregex_iterator(menu.begin(), menu.end(), row); it != std::sregex_iterator(); ++it, ++rows)
        expectRegistered((*it)[1], "the main menu's editor button");
    // Without this count, a pattern that matched no row would let the test pass with nothing
    // checked.
    EXPECT_EQ(rows, 2) << "the editors' table in src/app/main_menu.cpp changed its form";
}

TEST_F(ScreenNames, EveryExamSelectorChoiceIsRegistered) {
    // The exams are written out by hand, so a new one is covered only once it is added here.
    for (auto exam : {ExamSelector::Practice, ExamSelector::SscChsl, ExamSelector::SscCgl, ExamSelector::RssbLdc,
                      ExamSelector::RrbNtpc})
        for (auto language : {ExamSelector::English, ExamSelector::Hindi})
            expectRegistered(ExamSelector::startChoice(exam, language).screen,
                             "the exam selector (" + std::to_string(exam) + ", " + std::to_string(language) + ")");
}

TEST_F(ScreenNames, EveryNewTestTargetAndTheSecondAltChartAreRegistered) {
    expectRegistered(AltChartScreen::kSecondName, "the first Alt-code chart");
    // Declared outside the loop so that it outlives each screen made with it.
    test::TestContext t;
    int typingScreens = 0;
    for (const QString& name : registry.names()) {
        std::unique_ptr<Screen> s(registry.make(name, t.context));
        // A null screen would otherwise fail the cast below and be skipped as if it were not a
        // typing screen.
        ASSERT_TRUE(s) << name.toStdString();
        const auto* typing = dynamic_cast<const Test_Screen*>(s.get());
        if (!typing) continue;
        ++typingScreens;
        if (!typing->profile().newTestTarget.empty())
            expectRegistered(typing->profile().newTestTarget, name.toStdString() + "'s NEW TEST");
    }
    // Guards against the cast matching few or no screens, which would leave the targets unchecked.
    EXPECT_GT(typingScreens, 10);
}

}  // namespace

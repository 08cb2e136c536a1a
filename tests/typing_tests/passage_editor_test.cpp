// The passage editors edithindi and editenglish over a fresh copy of the shipped passage library,
// opened by name as the main menu opens them.
#include "typing_tests/passage_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/passage_library.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "typing_tests/typing_screens.h"
#include "support/program_folder.h"

using namespace vandrel;

namespace {

// Strips blanks only, so tabs and line breaks at the ends stay. For "  dey nksLr  " the first
// non-blank is at 2 and the last at 10, so substr takes 10 - 2 + 1 = 9 characters.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    // An empty or all-blank string has no first non-blank; without this return, substr would get
    // npos as its start and throw std::out_of_range.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// GoogleTest builds a new fixture for each test, so what one test writes to its copy of the table
// never reaches another. `stack` is declared last and therefore destroyed first, before the
// registry and the context it was built from.
struct PassageEditorTest : ::testing::Test {
    test::TestContext t;  // a copy of the program folder with the shipped tmp
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;

    void SetUp() override {
        registerServiceScreens(registry, nullptr);
        registerTypingScreens(registry);
        stack = std::make_unique<test::StackHost>(registry, t.context);
        stack->window.show();
        // Tests address records by fixed numbers. A fatal failure in SetUp keeps the test body
        // from running on a table that is too short.
        ASSERT_GE(tmp().count(), 166);
    }
    // Opens the table anew on each call. Tests take one Table before a save and another after it,
    // and compare the two.
    Table tmp() const { return Table::open(t.folder.path(), "tmp"); }
    // Joins the raw bytes of the table and its memo file, so two equal results show that a save
    // left both alone, not merely the fields a test thinks to read. Binary mode keeps the bytes
    // free of line-end translation.
    std::string fileBytes() const {
        std::ostringstream out;
        for (const char* f : {"tmp.dbf", "tmp.fpt"})
            out << std::ifstream(t.folder.path() / f, std::ios::binary).rdbuf();
        return out.str();
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test. Tests call it before opening the editor, so that the editor starts from
    // the changed record.
    void setRecord(int recno, std::string_view field, std::string_view value) {
        Table table = tmp();
        ASSERT_TRUE(table.replaceText(recno, field, value));
    }
    // Uses EXPECT because fatal assertions cannot stand in a function that returns a value. The
    // result is null when the screen on top is not a PassageEditor.
    PassageEditor* open(const char* name) {
        EXPECT_TRUE(stack->openScreen(QString::fromLatin1(name)));
        return qobject_cast<PassageEditor*>(stack->topScreen());
    }
    // The user clicks entry `row` of the list (the click gives the list the focus first).
    static void pick(PassageEditor* e, int row) {
        // setCurrentRow alone sends no focus event, so one is delivered by hand. sendEvent returns
        // only after the list has handled it, which keeps the order of a real click: focus first,
        // then the new row.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(e->passageList(), &in);
        e->passageList()->setCurrentRow(row);
    }
    // Turns the displayed titles back into table bytes without trimming, so they compare directly
    // with the raw name fields that titles() returns.
    static std::vector<std::string> listed(PassageEditor* e) {
        std::vector<std::string> out;
        for (int i = 0; i < e->passageList()->count(); ++i)
            out.push_back(codec::fromDisplay(e->passageList()->item(i)->text()));
        return out;
    }
    // Record numbers start at 1 and both ends are included: (19, 119) gives 101 titles. A negative
    // `last` means up to the final record.
    std::vector<std::string> titles(int first, int last) const {
        std::vector<std::string> out;
        const Table table = tmp();
        for (int r = first; r <= (last < 0 ? table.count() : last); ++r) out.push_back(table.record(r).text("name"));
        return out;
    }
};

TEST_F(PassageEditorTest, EachEditorOpensWithItsRangeOfTitlesAndNothingChosen) {
    // Values other than zero go in first; otherwise the checks for zero after opening would pass
    // even if opening reset nothing.
    t.state.testcount.fstart = 1;
    t.state.testcount.fkey = 9;
    PassageEditor* hindi = open("edithindi");
    ASSERT_NE(hindi, nullptr);
    EXPECT_EQ(listed(hindi), titles(19, 119));
    EXPECT_EQ(hindi->passageList()->currentRow(), -1);
    EXPECT_TRUE(hindi->passageBox()->toPlainText().isEmpty());
    EXPECT_TRUE(hindi->titleBox()->text().isEmpty());
    EXPECT_EQ(hindi->passageBox()->font().family(), QStringLiteral("DevLys 010"));
    EXPECT_EQ(hindi->passageBox()->font().pointSize(), 17);
    EXPECT_EQ(hindi->saveButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(hindi->backButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
    EXPECT_EQ(t.state.testcount.fstart, 0);  // the running-test values are declared again
    EXPECT_EQ(t.state.testcount.fkey, 0);

    // Opened on top of the Hindi editor, which stays on the stack beneath; BACK must therefore
    // uncover that same instance.
    PassageEditor* english = open("editenglish");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(listed(english), titles(1, -1));
    EXPECT_EQ(english->passageList()->currentRow(), -1);
    // The English editor has no title box, so code that handles both editors must test this
    // pointer before using it.
    EXPECT_EQ(english->titleBox(), nullptr);
    EXPECT_EQ(english->passageBox()->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(english->saveButton()->text(), QStringLiteral("SAVE"));
    EXPECT_EQ(english->backButton()->text(), QStringLiteral("BACK"));

    english->backButton()->click();
    EXPECT_EQ(stack->topScreen(), hindi);
}

TEST_F(PassageEditorTest, ChoosingAnEntryShowsItsFieldTrimmedWithTheCaretAfterTheFirstCharacter) {
    // Blanks at both ends and one inside: the outer ones must go from the display and the inner
    // one must stay.
    setRecord(20, "datanoalt", "  dey nksLr  ");
    PassageEditor* hindi = open("edithindi");
    pick(hindi, 1);  // record 20
    EXPECT_EQ(hindi->passageBytes(), "dey nksLr");
    EXPECT_EQ(hindi->passageBox()->textCursor().position(), 1);
    EXPECT_EQ(codec::fromDisplay(hindi->titleBox()->text()), trimmed(tmp().record(20).text("name")));

    PassageEditor* english = open("editenglish");
    // The English list starts at record 1, so the record is the row plus one. In the Hindi list as
    // first opened it is the row plus 19.
    pick(english, 166);  // record 167, a numeric passage
    EXPECT_EQ(english->passageBytes(), trimmed(tmp().record(167).text("dataeng")));
    EXPECT_FALSE(english->passageBytes().empty());
}

TEST_F(PassageEditorTest, TheHindiPassageBoxTakesAltCodesAndSavesTheirBytes) {
    setRecord(20, "datanoalt", "dey nksLr");
    PassageEditor* hindi = open("edithindi");
    pick(hindi, 1);  // record 20; the caret stands after the first character
    TextBox* box = hindi->passageBox();
    box->setFocus();
    // Sends straight to the box and waits for it to be handled, so the keys arrive in exactly the
    // order written here.
    const auto send = [box](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent e(type, key, modifiers, text);
        QApplication::sendEvent(box, &e);
    };
    // Alt held, "0161" on the keypad, Alt released.
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString());
    // Qt's digit key codes are consecutive, so '6' becomes Key_0 + 6 = Key_6. Decimal 161 is 0xA1,
    // the byte expected below.
    for (char d : std::string("0161")) {
        const int key = Qt::Key_0 + (d - '0');
        send(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
        send(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
    }
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString());
    // The new byte lands at caret position 1, between "d" and "ey". The literal is split because a
    // hex escape takes in every hex digit that follows: joined, the "e" would become part of the
    // escape.
    EXPECT_EQ(hindi->passageBytes(),
              "d\xA1"
              "ey nksLr");
    hindi->saveButton()->click();
    EXPECT_EQ(tmp().record(20).text("datanoalt"),
              "d\xA1"
              "ey nksLr");
}

TEST_F(PassageEditorTest, EnglishSaveWritesOnlyDataengOfTheChosenRecordKeepingItsBlanks) {
    const Table before = tmp();
    PassageEditor* e = open("editenglish");
    pick(e, 24);  // record 25
    e->passageBox()->setPlainText(QStringLiteral("  A new passage.  "));
    const auto listBefore = listed(e);
    e->saveButton()->click();

    const Table after = tmp();
    // Fatal, because the loop below reads both tables by the same record numbers.
    ASSERT_EQ(after.count(), before.count());
    for (int r = 1; r <= after.count(); ++r) {
        for (const char* f : {"name", "data", "datanoalt"})
            EXPECT_EQ(after.record(r).text(f), before.record(r).text(f)) << r << f;
        if (r != 25) {
            EXPECT_EQ(after.record(r).text("dataeng"), before.record(r).text("dataeng")) << r;
        }
    }
    EXPECT_EQ(after.record(25).text("dataeng"), "  A new passage.  ");  // stored as typed
    EXPECT_EQ(listed(e), listBefore);
    EXPECT_TRUE(t.dialogs.shown.empty());
    // Shown again without its blanks.
    pick(e, 0);
    // Row 0 was picked in between so that this is a real change of row; setting the row that is
    // already current changes nothing in a QListWidget.
    pick(e, 24);
    EXPECT_EQ(e->passageBytes(), "A new passage.");
}

TEST_F(PassageEditorTest, HindiSaveRenamesEveryRecordWithTheChosenTitleAndThenListsEveryRecord) {
    const std::string title = trimmed(tmp().record(30).text("name"));
    std::string lower = title;
    // The cast to unsigned char matters for title bytes above 0x7F: where char is signed they are
    // negative, and std::tolower is undefined for such values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Differs from record 30's title in case and leading blanks, and lies outside the listed 19 to
    // 119. The rename must thus ignore both differences and search the whole table.
    setRecord(150, "name", "  " + lower);  // an equal title under the comparison, beyond the list
    const Table before = tmp();

    PassageEditor* e = open("edithindi");
    pick(e, 11);  // record 30
    // textCursor() returns a copy, yet inserting through it edits the box's document. The "x" goes
    // in after the first character, where choosing the entry left the caret.
    e->passageBox()->textCursor().insertText(QStringLiteral("x"));
    const std::string text = e->passageBytes();
    e->titleBox()->setText(QStringLiteral("Renamed Article"));
    e->saveButton()->click();

    const Table after = tmp();
    // Both records receive the new title and also the chosen record's passage text, while their
    // other two text fields stay as they were.
    for (int r : {30, 150}) {
        EXPECT_EQ(trimmed(after.record(r).text("name")), "Renamed Article") << r;
        EXPECT_EQ(after.record(r).text("datanoalt"), text) << r;
        EXPECT_EQ(after.record(r).text("dataeng"), before.record(r).text("dataeng")) << r;
        EXPECT_EQ(after.record(r).text("data"), before.record(r).text("data")) << r;
    }
    EXPECT_EQ(after.record(31).text("name"), before.record(31).text("name"));
    EXPECT_EQ(after.record(31).text("datanoalt"), before.record(31).text("datanoalt"));
    // Every record now, the practice sets and numeric passages too; nothing chosen; the boxes keep their texts.
    EXPECT_EQ(listed(e), titles(1, -1));
    EXPECT_EQ(e->passageList()->currentRow(), -1);
    EXPECT_EQ(e->passageBytes(), text);
    EXPECT_EQ(e->titleBox()->text(), QStringLiteral("Renamed Article"));
    // Every typing screen's list reads the new title.
    const auto all = PassageLibrary(t.folder.path()).titles({1, -1});
    // The vector counts from 0, so index 29 is record 30.
    EXPECT_EQ(trimmed(all[29]), "Renamed Article");
    EXPECT_TRUE(t.dialogs.shown.empty());
    // After the save the practice sets can be chosen and written too.
    pick(e, 0);
    // Row 0 is now record 1, because the list was refilled from the start of the table; before the
    // save the same row meant record 19.
    e->passageBox()->setPlainText(QStringLiteral("vH;kl"));
    e->saveButton()->click();
    EXPECT_EQ(tmp().record(1).text("datanoalt"), "vH;kl");
}

TEST_F(PassageEditorTest, SaveWithNothingChosenWritesNothing) {
    for (const char* name : {"edithindi", "editenglish"}) {
        // Taken anew for each editor, so a failure points to the one named in the message.
        const std::string before = fileBytes();
        PassageEditor* e = open(name);
        e->passageBox()->setPlainText(QStringLiteral("stray text"));
        if (e->titleBox()) e->titleBox()->setText(QStringLiteral("stray"));
        e->saveButton()->click();
        EXPECT_EQ(fileBytes(), before) << name;
        EXPECT_TRUE(t.dialogs.shown.empty()) << name;
    }
    // Right after a SAVE in edithindi nothing is chosen: a second SAVE writes nothing either.
    PassageEditor* e = open("edithindi");
    pick(e, 0);
    e->saveButton()->click();
    // Taken after the first SAVE, which may write, so that the comparison measures the second one
    // alone.
    const std::string saved = fileBytes();
    e->passageBox()->setPlainText(QStringLiteral("changed again"));
    e->saveButton()->click();
    EXPECT_EQ(fileBytes(), saved);
}

TEST_F(PassageEditorTest, AnUneditedPassageGoesBackByteForByteAndAnEditedOneKeepsEveryByte) {
    // Every byte a Hindi passage may hold, no-break blank and the five unassigned ones included.
    std::string bytes;
    // The counter is an int because an unsigned char could never exceed 0xFF and the loop would
    // not end. The blank, 0x20, is left out here since choosing an entry trims it from the ends;
    // it is added inside the text instead, followed by a line break.
    for (int b = 0x21; b <= 0xFF; ++b) bytes.push_back(static_cast<char>(b));
    bytes += " line\nnext";
    setRecord(19, "datanoalt", bytes);
    PassageEditor* e = open("edithindi");
    pick(e, 0);
    // The box shows the title trimmed, so the whole field is put back before saving.
    e->titleBox()->setText(codec::toDisplay(tmp().record(19).text("name")));
    e->saveButton()->click();
    EXPECT_EQ(tmp().record(19).text("datanoalt"), bytes);

    pick(e, 18);  // record 19 in the full list
    // Moving this copy of the cursor leaves the box's own caret alone, but the insertion still
    // changes the passage.
    QTextCursor end = e->passageBox()->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("!"));
    e->saveButton()->click();
    EXPECT_EQ(tmp().record(19).text("datanoalt"), bytes + "!");
}

TEST_F(PassageEditorTest, EmptyTitleIsSavedAndSaveWithNothingChosenThenReachesThatRecord) {
    PassageEditor* e = open("edithindi");
    pick(e, 2);  // record 21
    e->titleBox()->clear();
    e->saveButton()->click();
    EXPECT_EQ(trimmed(tmp().record(21).text("name")), "");
    // Nothing chosen is the empty title: the record now answers to it.
    e->passageBox()->setPlainText(QStringLiteral("kept"));
    // The earlier save cleared the choice and left the title box empty, so this save looks for the
    // empty title, finds record 21 and leaves its title empty.
    e->saveButton()->click();
    EXPECT_EQ(tmp().record(21).text("datanoalt"), "kept");
}

TEST_F(PassageEditorTest, RenamingToAnotherPassagesTitleIsRefusedSoNeitherPassageIsLost) {
    const std::string other = tmp().record(40).text("name");
    const std::string before = fileBytes();
    PassageEditor* e = open("edithindi");
    pick(e, 1);  // record 20
    e->passageBox()->setPlainText(QStringLiteral("new text"));
    // The added leading blank shows that a clash is found on the trimmed title, not on identical
    // bytes.
    e->titleBox()->setText(codec::toDisplay(" " + trimmed(other)));
    e->saveButton()->click();
    // The refusal comes before any write: neither the title nor the new passage text has reached
    // the files.
    EXPECT_EQ(fileBytes(), before);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].kind, MessageKind::Warning);
    // Its own title in other letters is no clash.
    e->titleBox()->setText(codec::toDisplay(trimmed(tmp().record(20).text("name"))).toLower());
    // Record 20 is still chosen after the refusal, so this save needs no new pick. The only match
    // is the chosen record itself, and the save goes through without a second message.
    e->saveButton()->click();
    EXPECT_EQ(tmp().record(20).text("datanoalt"), "new text");
    EXPECT_EQ(t.dialogs.shown.size(), 1u);
}

TEST_F(PassageEditorTest, AFailedWriteIsReported) {
    PassageEditor* e = open("editenglish");
    pick(e, 3);
    {  // the memo file goes bad after the passage was shown
        // Cuts the memo file down to one byte. The inner scope closes the stream, so the damage is
        // on disk before SAVE is clicked; doing this before the pick would spoil the reading of
        // the passage as well.
        std::ofstream fpt(t.folder.path() / "tmp.fpt", std::ios::binary | std::ios::trunc);
        fpt << "x";
    }
    e->passageBox()->setPlainText(QStringLiteral("lost?"));
    e->saveButton()->click();
    // Fatal, since the next line indexes the first message.
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, QStringLiteral("The passage could not be saved."));
}

}  // namespace

/*
 * Gives a test a folder with a three-record passage table and a one-record target table, a
 * recording host and a profile copied from acdetail. The test changes the profile, calls open() to
 * build and show the screen from it, and then drives that screen with synthetic keys, focus events
 * and clock ticks. Other helpers read back formats, figures, logged rows and shown dialogs.
 * Helpers that touch the screen need open() first, since the pointer is null until then.
 */
#pragma once
// A typing screen built from a profile that a test changes, over a small passage library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"

namespace vandrel::test {

using RecordingScreenHost = ::vandrel::test::RecordingHost;

class ProfileScreenTest : public ::testing::Test {
protected:
    TestContext ctx{true};
    RecordingScreenHost host;
    Test_Profile profile = profiles::acdetail();  // the screen keeps a reference: change before open()
    // Declared last, so it is destroyed first, while the context, host and profile it refers to
    // still exist.
    std::unique_ptr<Test_Screen> screen;

    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        addPassage(tmp, "Practice Set 1", "The cat sat on the mat");
        addPassage(tmp, "Article 2", "One two three four five six");
        addPassage(tmp, "Article 3", "Red green blue");
        Table target = Table::create(ctx.folder.path() / "target.dbf", layouts::target());
        Record r = target.blankRecord();
        r.setNumber("target", 0);
        target.append(r);
        ctx.context.host = &host;
    }
    static void addPassage(Table& t, const std::string& name, const std::string& text) {
        Record r = t.blankRecord();
        r.setText("name", name);
        r.setText("dataeng", text);
        // Both text fields get the same passage, so a profile that reads either one finds it.
        r.setText("data", text);
        ASSERT_TRUE(t.append(r));
    }
    void open() {
        screen = std::make_unique<Test_Screen>(ctx.context, profile, QStringLiteral("profiled"));
        screen->open();
        screen->show();
    }
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    void backspace() { QTest::keyClick(screen->typingBox(), Qt::Key_Backspace); }
    // The screen's countdown: the last ticker made, unless the screen made one after it.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    void focus(QWidget* w, Qt::FocusReason reason = Qt::MouseFocusReason) {
        // The event is sent directly, so the screen's handler runs even when the window system
        // grants no real focus.
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(w, &in);
    }
    QTextCharFormat formatAt(int position) const {
        const QTextBlock block = screen->passageBox()->document()->findBlock(position);
        // A block is split into fragments of equal format; a position that no fragment covers
        // yields a default format without properties.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat();
        return {};
    }
    QColor colourAt(int position) const { return formatAt(position).foreground().color(); }
    int smryCount() const { return Table::open(ctx.folder.path(), "smry").count(); }
    QString value(Test_Screen::Figure f) const { return screen->figure(f); }
    int shown(const char* text) const { return ctx.dialogs.count(QString::fromLatin1(text)); }
};

}  // namespace vandrel::test

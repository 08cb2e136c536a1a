#pragma once
// The set-up the exam screen tests share: a test context with a recording host, the passage
// table `tmp` and the target table, and helpers that pick a passage, type through the typing
// box, tick the clock and read the screen's labels, boxes and figures.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <string>
#include <vector>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"

namespace vandrel::test {

// "w<from> w<from+1> ...", `count` words, with a blank after the last one when `trailingBlank`.
inline std::string numbered(int from, int count, bool trailingBlank = true) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += (s.empty() ? "" : " ") + ("w" + std::to_string(i));
    return trailingBlank ? s + " " : s;
}

// The passage table `tmp`, written at once by write().
class Passages {
public:
    explicit Passages(const TestContext& ctx) : m_table(Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp())) {}
    // A new blank record named `name`; valid until the next add().
    Record& add(const std::string& name) {
        m_records.push_back(m_table.blankRecord());
        m_records.back().setText("name", name);
        return m_records.back();
    }
    bool write() { return m_table.appendMany(m_records); }

private:
    Table m_table;
    std::vector<Record> m_records;
};

// ScreenT is the screen the test holds: a Test_Screen or a Screen that is one.
template <class ScreenT>
class ExamScreenFixture : public ::testing::Test {
protected:
    TestContext ctx{true};
    RecordingHost host;
    std::unique_ptr<ScreenT> screen;

    Test_Screen* typingScreen() const { return static_cast<Test_Screen*>(screen.get()); }

    void setTarget(double value) {
        Table t = Table::open(ctx.folder.path(), "target");
        if (t.status() == TableStatus::Missing) {
            t = Table::create(ctx.folder.path() / "target.dbf", layouts::target());
            t.append(t.blankRecord());
        }
        ASSERT_TRUE(t.replaceNumber(1, "target", value));
    }
    void pick(int index) {
        typingScreen()->passageList()->setCurrentIndex(index);
        emit typingScreen()->passageList()->activated(index);
    }
    // Every byte goes to the typing box as one key, as a keyboard gives it.
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, typingScreen()->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                                s, Qt::NoModifier);
        }
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    QString label(const char* name) const {
        auto* l = screen->template findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }
    QString box(int n) const {
        auto* b = screen->template findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
        return b ? b->text() : QStringLiteral("<no Text%1>").arg(n);
    }
    QString value(Test_Screen::Figure f) const { return typingScreen()->figure(f); }
    static QColor colourAt(const TextBox* box, int position) {
        const QTextBlock block = box->document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) {
                const QTextCharFormat f = it.fragment().charFormat();
                return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
            }
        return {};
    }
};

}  // namespace vandrel::test

#include "online_screen.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "damaged_tables.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "platform/trim.h"
#include "table_layouts.h"
#include "web_requests.h"

namespace vandrel {

namespace {

// The validator's pattern repeats this number as {0,10}, so the two have to change together.
constexpr int kMobileDigits = 10;
const QString kFamily = QStringLiteral("Times New Roman");

// The comparison is case-sensitive, unlike a Record's own look-up. An unknown name gives 0, and a
// box with that maximum length would accept no typing.
int fieldWidth(const char* name) {
    for (const FieldDef& f : layouts::reg())
        if (f.name == name) return f.width;
    return 0;
}

std::string bytesOf(const QLineEdit* box) { return codec::fromDisplay(box->text()); }

// The profile's first record gets the three boxes and the machine number; an empty table gets
// one record. False when `reg` could not be written: nothing is stored then.
bool storeProfile(const std::filesystem::path& folder, const std::string& name, const std::string& mob,
                  const std::string& email, std::int64_t machine) {
    Table reg = Table::open(folder, "reg");
    // This has to come before blankRecord(): without a layout the blank record has no fields and
    // the setters below would refuse.
    if (reg.status() == TableStatus::Missing) reg.setLayout(layouts::reg());
    if (reg.status() == TableStatus::Damaged) return false;
    // Records marked deleted count too, so a table holding just one of those is updated, not
    // appended to.
    const bool append = reg.count() == 0;
    // A copy, so the fields not set below keep their values, and a setter that refuses halfway
    // leaves the table as it was.
    Record r = append ? reg.blankRecord() : reg.record(1);
    if (!r.setText("name", name) || !r.setText("mob", mob) || !r.setText("email", email) ||
        !r.setNumber("rol", static_cast<double>(machine)))
        return false;
    return append ? reg.append(r) : reg.replace(1, r);
}

// Disabled boxes here show what is being submitted: they stay readable.
void readableWhenDisabled(QLineEdit* box, const QColor& colour) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, colour);
    box->setPalette(pal);
}

// Makes a box that code fills and the user can neither edit nor focus.
QLineEdit* figureField(QWidget* parent, const char* objectName) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(objectName));
    f->setReadOnly(true);
    f->setEnabled(false);
    f->setFixedWidth(160);
    f->setFont(QFont(kFamily, 12, QFont::Bold));
    readableWhenDisabled(f, QColor(0, 0, 140));
    return f;
}

}  // namespace

std::string submittedAccuracy(std::string_view accuracyText) {
    const auto percent = accuracyText.find('%');
    if (percent == std::string_view::npos) return {};
    return std::string(trimBlanks(accuracyText.substr(0, percent)));
}

std::string submissionAddress(const std::string& host, const Submission& s) {
    const auto t = [](std::string_view v) { return std::string(trimBlanks(v)); };
    return serviceAddress("https", host, "/typeTest/submit.php",
                          {{"rollno", std::to_string(s.rollNumber)},
                           {"accuracy", submittedAccuracy(s.accuracy)},
                           {"netkey", t(s.keyStrokes)},
                           {"nwpm", t(s.net)},
                           {"testid", t(s.testId)},
                           {"email", t(s.email)},
                           {"mobile", t(s.mobile)},
                           {"trial", "0"},
                           {"ver", "1.7"}});
}

OnlineScreen::OnlineScreen(Context& context) : Screen(context, QString::fromLatin1(kName)) {
    const QFont captionFont(kFamily, 12, QFont::Bold);
    const QFont boxFont(kFamily, 12);
    const auto caption = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFont(captionFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto mark = [this] {
        auto* l = new QLabel(QStringLiteral("*"), this);
        l->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
        return l;
    };

    // The boxes hold exactly what the profile's fields can keep, so a stored value is never cut.
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    // A width in bytes serves as a length in characters because the codec writes one byte for
    // each.
    m_name->setMaxLength(fieldWidth("name"));
    m_mobile = new QLineEdit(this);
    m_mobile->setObjectName(QStringLiteral("Text2"));
    m_mobile->setMaxLength(kMobileDigits);
    // This restricts typing alone: it lets a short number stand, and Qt does not apply it to
    // setText(). That is why submit() checks the length again.
    m_mobile->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), m_mobile));
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("Text3"));
    m_email->setMaxLength(fieldWidth("email"));
    for (QLineEdit* box : {m_name, m_mobile, m_email}) {
        box->setFont(boxFont);
        box->setMinimumWidth(420);
        readableWhenDisabled(box, QColor(60, 60, 60));
    }
    // Must follow the loop, whose minimum width of 420 would otherwise override this.
    m_mobile->setFixedWidth(160);

    m_keys = figureField(this, "Text4");
    m_net = figureField(this, "Text5");
    m_accuracy = figureField(this, "Text6");
    m_deleted = figureField(this, "Text7");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    int row = 0;
    // Captures `row` by reference and advances it, so the order of the calls is the order on
    // screen. A null star leaves the mark out.
    const auto addRow = [&](QLabel* label, QWidget* field, QLabel* star) {
        grid->addWidget(label, row, 0);
        auto* cell = new QHBoxLayout;
        cell->setSpacing(6);
        cell->addWidget(field);
        if (star) cell->addWidget(star);
        cell->addStretch();
        grid->addLayout(cell, row, 1);
        ++row;
    };
    addRow(caption(QStringLiteral("NAME:")), m_name, mark());
    addRow(caption(QStringLiteral("MOBILE NO:")), m_mobile, mark());
    addRow(caption(QStringLiteral("EMAIL ADDRESS:")), m_email, mark());
    // An empty row that separates the profile from the figures.
    grid->setRowMinimumHeight(row++, 10);
    addRow(caption(QStringLiteral("Total key:")), m_keys, nullptr);
    addRow(caption(QStringLiteral("Net Words:")), m_net, nullptr);
    addRow(caption(QStringLiteral("Accuracy %:")), m_accuracy, nullptr);
    m_deletedCaption = caption(QStringLiteral("Deleted:"));
    addRow(m_deletedCaption, m_deleted, nullptr);
    // Hide caption and box together: Qt layouts give hidden widgets no room, so the row closes up.
    // The box is still filled below.
    m_deletedCaption->hide();
    m_deleted->hide();

    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setObjectName(QStringLiteral("Command2"));
    m_submit = new QPushButton(QStringLiteral("&Submit"), this);
    m_submit->setObjectName(QStringLiteral("Command1"));
    for (QPushButton* b : {m_back, m_submit}) {
        b->setFont(captionFont);
        b->setMinimumSize(130, 36);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addSpacing(24);
    buttons->addWidget(m_submit);
    buttons->addStretch();

    // The href merely makes the text clickable. QLabel emits linkActivated for it, and
    // showResults() builds the real address.
    m_results = new QLabel(QStringLiteral("<a href=\"results\">See your Result</a>"), this);
    m_results->setObjectName(QStringLiteral("Label8"));
    m_results->setTextFormat(Qt::RichText);
    m_results->setAlignment(Qt::AlignCenter);
    m_results->hide();  // nothing shows it while the screen is open

    auto* column = new QVBoxLayout;
    column->addStretch(1);
    column->addLayout(grid);
    column->addSpacing(28);
    column->addLayout(buttons);
    column->addWidget(m_results);
    column->addStretch(2);
    auto* page = new QHBoxLayout(this);
    page->addStretch(1);
    page->addLayout(column);
    page->addStretch(1);

    connect(m_submit, &QPushButton::clicked, this, &OnlineScreen::submit);
    connect(m_back, &QPushButton::clicked, this, &OnlineScreen::back);
    connect(m_results, &QLabel::linkActivated, this, [this] { showResults(); });

    fillFromProfile();
    // The figures are copied into the boxes now, while the test's `rid` is read from the same
    // state when submitting.
    const OnlineResult& r = context.state.onlineres;
    m_keys->setText(codec::toDisplay(r.rtotkey));
    m_deleted->setText(codec::toDisplay(r.rdel));
    m_net->setText(codec::toDisplay(r.rnet));
    m_accuracy->setText(codec::toDisplay(r.racc));
}

void OnlineScreen::fillFromProfile() {
    const Table reg = Table::open(context().folder, "reg");
    if (reg.count() > 0) {
        const Record& first = reg.record(1);
        const std::string name = std::string(trimTrailingBlanks(first.text("name")));
        const std::string mob = std::string(trimTrailingBlanks(first.text("mob")));
        const std::string email = std::string(trimTrailingBlanks(first.text("email")));
        m_name->setText(codec::toDisplay(name));
        m_mobile->setText(codec::toDisplay(mob));
        m_email->setText(codec::toDisplay(email));
        if (!trimBlanks(name).empty() && !trimBlanks(mob).empty() && !trimBlanks(email).empty()) {
            // A complete profile is shown, not edited.
            for (QLineEdit* box : {m_name, m_mobile, m_email}) box->setEnabled(false);
        }
        if (trimBlanks(mob).size() == kMobileDigits) m_mobile->setEnabled(false);
    }
    // The stack focuses the screen when it shows; the name box takes it while it can be edited.
    if (m_name->isEnabled()) setFocusProxy(m_name);
}

void OnlineScreen::submit() {
    Context& c = context();
    const std::string mobile = bytesOf(m_mobile);
    if (trimBlanks(mobile).size() != kMobileDigits) {
        c.dialogs.notice(QString::fromLatin1(kShortMobile), QStringLiteral("Message"));
        m_mobile->setEnabled(true);
        m_mobile->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::int64_t machine = machineNumber(c.machine);
    // Declined, nothing is sent and the screen stays, as when the details could not be stored.
    if (!mayWrite(offerWayOn(c, "reg", QStringLiteral("Your details cannot be saved")))) return;
    if (!storeProfile(c.folder, bytesOf(m_name), mobile, bytesOf(m_email), machine)) {
        // The roll number sent must be the one the profile keeps: without a stored profile
        // nothing is sent, and the screen stays so the user can try again.
        c.dialogs.notice(QString::fromLatin1(kNotStored), QStringLiteral("Message"));
        return;
    }
    Submission s;
    s.rollNumber = rollNumber(c.machine, c.folder);
    s.accuracy = bytesOf(m_accuracy);
    s.keyStrokes = bytesOf(m_keys);
    s.net = bytesOf(m_net);
    s.testId = c.state.onlineres.rid;
    s.email = bytesOf(m_email);
    s.mobile = mobile;
    c.browser.open(submissionAddress(c.serviceHost, s));
    closeSelf();
}

// Stores nothing, so edits in the boxes are dropped.
void OnlineScreen::back() { closeSelf(); }

// Needs the roll number alone, so it neither reads the boxes nor writes the profile, and the
// screen stays open.
void OnlineScreen::showResults() {
    Context& c = context();
    c.browser.open(serviceAddress("http", c.serviceHost, "/typeTest",
                                  {{"roll", std::to_string(rollNumber(c.machine, c.folder))}}));
}

}  // namespace vandrel

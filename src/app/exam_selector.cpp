#include "exam_selector.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "services/web_requests.h"

namespace vandrel {

namespace {

// The rules pictures: control name and file.
struct RulesPicture {
    const char* name;
    const char* file;
};
constexpr std::array<RulesPicture, 5> kRules = {{{"ssc", "ssc.png"},
                                                 {"ldceng", "ldceng.png"},
                                                 {"ldchindi", "ldchindi.png"},
                                                 {"iaeng", "rrbntpc.png"},
                                                 {"iahindi", "eng_g.png"}}};

// Where a shown rules picture stands: right of the option groups and buttons.
constexpr int kRulesLeft = 364;
// The labels that open something look like links.
const QString kLinkStyle = QStringLiteral("color: #0b3c91; font: 11pt 'Arial'; text-decoration: underline;");

// A label that reports a click.
class ClickLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onClick) onClick();
    }
};

}  // namespace

ExamSelector::ExamSelector(Context& context) : Screen(context, QStringLiteral("mid")) {
    context.state.ssctype.clear();
    setObjectName(QStringLiteral("mid"));
    setStyleSheet(
        QStringLiteral("vandrel--ExamSelector { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #d8ecf7, stop:1 #8fc3e0); }"));
    setAttribute(Qt::WA_StyledBackground, true);

    auto* heading = new QLabel(QStringLiteral("Exam & Speed Mode"), this);
    heading->setGeometry(30, 20, 600, 40);
    heading->setStyleSheet(QStringLiteral("font: bold 22pt 'Arial'; color: #10425e;"));

    auto* examBox = new QGroupBox(QStringLiteral("Practice For Exam:"), this);
    // The controls stand in a column left of where a rules picture shows (kRulesLeft), so that
    // they keep working while one is shown.
    examBox->setGeometry(30, 80, 310, 210);
    auto* examLayout = new QVBoxLayout(examBox);
    m_exams = new QButtonGroup(this);
    const char* examCaptions[] = {"Most Exams && Practice Mode", "SSC CHSL", "SSC CGL", "RSSB LDC", "RRB NTPC"};
    for (int i = 0; i < 5; ++i) {
        // "&&" shows one ampersand rather than marking a hot key.
        auto* b = new QRadioButton(QString::fromLatin1(examCaptions[i]), examBox);
        m_exams->addButton(b, i + 1);
        examLayout->addWidget(b);
    }

    auto* langBox = new QGroupBox(QStringLiteral("Select Language:"), this);
    langBox->setGeometry(30, 300, 310, 100);
    auto* langLayout = new QVBoxLayout(langBox);
    m_languages = new QButtonGroup(this);
    const char* langCaptions[] = {"ENGLISH", "HINDI"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(langCaptions[i]), langBox);
        m_languages->addButton(b, i + 1);
        langLayout->addWidget(b);
    }
    for (auto* box : {examBox, langBox})
        box->setStyleSheet(
            QStringLiteral("QGroupBox { font: bold 11pt 'Arial'; } QRadioButton { font: 11pt 'Arial'; }"));

    m_start = new QPushButton(QStringLiteral("&Start Test"), this);
    m_start->setGeometry(30, 420, 150, 36);
    m_start->setFocusPolicy(Qt::NoFocus);
    connect(m_start, &QPushButton::clicked, this, &ExamSelector::startTest);

    auto* seeRules = new ClickLabel(QStringLiteral("See Rules..."), this);
    seeRules->setGeometry(200, 420, 140, 36);
    seeRules->setStyleSheet(kLinkStyle);
    seeRules->setCursor(Qt::PointingHandCursor);
    seeRules->onClick = [this] { this->seeRules(); };
    m_seeRules = seeRules;

    m_exit = new QPushButton(QStringLiteral("&Exit"), this);
    m_exit->setGeometry(30, 470, 150, 36);
    m_exit->setFocusPolicy(Qt::NoFocus);
    connect(m_exit, &QPushButton::clicked, this, [this] { closeSelf(); });

    auto* web = new ClickLabel(QString::fromStdString(context.serviceHost), this);
    web->setGeometry(700, 20, 300, 30);
    web->setStyleSheet(kLinkStyle);
    web->setCursor(Qt::PointingHandCursor);
    web->onClick = [this] { openHomePage(this->context()); };
    m_webAddress = web;

    for (size_t i = 0; i < kRules.size(); ++i) {
        auto* picture = new ClickLabel(this);
        picture->setObjectName(QString::fromLatin1(kRules[i].name));
        const QPixmap pixmap(QString::fromStdString((context.folder / kRules[i].file).string()));
        if (!pixmap.isNull()) {
            picture->setPixmap(pixmap);
            picture->resize(pixmap.size());
        } else {
            picture->resize(600, 400);
        }
        picture->move(kRulesLeft, 140);
        picture->hide();
        picture->onClick = [this, picture] { hideRules(picture); };
        m_rules[i] = picture;
    }

    choose(SscChsl, English);
}

void ExamSelector::choose(Exam exam, Language language) {
    m_exams->button(exam)->setChecked(true);
    m_languages->button(language)->setChecked(true);
}

ExamSelector::Exam ExamSelector::exam() const { return static_cast<Exam>(m_exams->checkedId()); }
ExamSelector::Language ExamSelector::language() const { return static_cast<Language>(m_languages->checkedId()); }

ExamSelector::Choice ExamSelector::startChoice(Exam exam, Language language) {
    const bool hindi = language == Hindi;
    switch (exam) {
        case Practice:
            return {hindi ? "acdetailhindi1" : "acdetail", ""};
        case SscChsl:
            return {hindi ? "sschindi" : "ssc_eng", hindi ? "CHSLHINDI" : "CHSL"};
        case SscCgl:
            return {hindi ? "sschindi" : "ssc_eng", hindi ? "CGLHINDI" : "CGL"};
        case RssbLdc:
            return {hindi ? "ldc24hindi" : "ldc24", hindi ? "LDCHINDI" : "LDCENG"};
        case RrbNtpc:
            return {hindi ? "ldc24hindi" : "ldc24", hindi ? "RRBHINDI" : "RRBENG"};
    }
    return {"", ""};
}

const char* ExamSelector::rulesPicture(Exam exam, Language language) {
    switch (exam) {
        case Practice:
            return nullptr;
        case SscChsl:
        case SscCgl:
            return "ssc";
        case RssbLdc:
            return language == Hindi ? "ldchindi" : "ldceng";
        case RrbNtpc:
            return language == Hindi ? "iahindi" : "iaeng";
    }
    return nullptr;
}

void ExamSelector::startTest() {
    context().state.testcount.fstart = 0;
    const Choice choice = startChoice(exam(), language());
    if (*choice.ssctype) context().state.ssctype = choice.ssctype;
    openScreen(QString::fromLatin1(choice.screen));
}

void ExamSelector::seeRules() {
    context().state.testcount.fstart = 0;
    const char* picture = rulesPicture(exam(), language());
    if (!picture) {
        openScreen(QString::fromLatin1(startChoice(exam(), language()).screen));
        return;
    }
    for (QLabel* p : m_rules) {
        if (p->objectName() == QLatin1String(picture)) {
            p->show();
            p->raise();
        }
    }
}

QString ExamSelector::shownRules() const {
    for (QLabel* p : m_rules)
        if (!p->isHidden()) return p->objectName();
    return {};
}

void ExamSelector::hideRules(QLabel* picture) { picture->hide(); }

}  // namespace vandrel

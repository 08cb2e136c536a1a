#pragma once
// The exam selector `mid`: an exam (or general practice) and a language; "Start Test" opens the
// typing screen for the pair and tells the exam screens which exam was chosen (`ssctype`).
#include <QLabel>
#include <array>

#include "services/screen.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace vandrel {

class ExamSelector final : public Screen {
    Q_OBJECT
public:
    enum Exam { Practice = 1, SscChsl, SscCgl, RssbLdc, RrbNtpc };
    enum Language { English = 1, Hindi };

    explicit ExamSelector(Context& context);

    void choose(Exam exam, Language language);
    Exam exam() const;
    Language language() const;

    void startTest();
    void seeRules();
    // The rules picture shown, or "" when none is.
    QString shownRules() const;

    // What "Start Test" does for a pair: the screen and the `ssctype` it sets ("" = unchanged).
    struct Choice {
        const char* screen;
        const char* ssctype;
    };
    static Choice startChoice(Exam exam, Language language);
    // The rules picture of a pair, or nullptr where "See Rules..." opens the practice screen.
    static const char* rulesPicture(Exam exam, Language language);

private:
    void hideRules(QLabel* picture);

    QButtonGroup* m_exams;
    QButtonGroup* m_languages;
    QPushButton* m_start;
    QPushButton* m_exit;
    QLabel* m_seeRules;
    QLabel* m_webAddress;
    std::array<QLabel*, 5> m_rules{};
};

}  // namespace vandrel

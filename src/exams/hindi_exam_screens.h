#pragma once
// The Hindi exam screens. `ldc24hindi` is the LDC and NTPC exam screen under its Hindi row and
// rules (marks 0.0625 per net word). `sschindi` is the same screen with the half-match
// evaluation: it shows the half errors and the net keys in place of the marks, and its row (cut
// and durations) follows the exam chosen in the selector.
#include "ldc_exam_screen.h"

namespace vandrel {

// The rules of `ldc24hindi`: the exact evaluation, marks 0.0625, "RRBHINDI" gives the NTPC captions.
LdcExamRules ldc24HindiRules();
LdcExamScreen* makeLdc24Hindi(Context& context);

class HindiSscExamScreen : public LdcExamScreen {
    Q_OBJECT
public:
    explicit HindiSscExamScreen(Context& context, QWidget* parent = nullptr);

    // "CHSLHINDI" is the CHSL exam; every other exam type is the CGL one.
    static const Test_Profile& profileFor(const std::string& ssctype);
    static LdcExamRules sscHindiRules();

protected:
    void atTimeOver() override;
    void atStopEnd() override;

private:
    void halfMatchPanel();
    void showNetKeys();
};

}  // namespace vandrel

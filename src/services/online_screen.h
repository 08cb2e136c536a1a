#pragma once
// `online`: the submission of an online test's result. A typing screen opens it after the user
// agreed to upload (the figures are in `onlineres`) and closes itself. The screen shows the
// figures, asks for name, mobile number and e-mail (filled from `reg`), stores them in `reg` and
// opens the submission address in the browser.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vandrel {

// What is sent for the accuracy: the text before its first "%", trimmed; empty without a "%".
std::string submittedAccuracy(std::string_view accuracyText);

struct Submission {
    std::int64_t rollNumber = 0;
    std::string accuracy;  // the accuracy field as shown, "%" and all
    std::string keyStrokes;
    std::string net;
    std::string testId;
    std::string email;
    std::string mobile;
};
// https://host/typeTest/submit.php with rollno, accuracy, netkey, nwpm, testid, email, mobile,
// trial and ver in this order, every value trimmed and percent-encoded over its bytes.
std::string submissionAddress(const std::string& host, const Submission& submission);

class OnlineScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "online";
    static constexpr const char* kShortMobile = "You must enter 10 digit mob number before submission.";
    static constexpr const char* kNotStored =
        "Your details could not be saved, so the result was not submitted. Please try again.";

    explicit OnlineScreen(Context& context);

    void submit();       // "Submit"
    void back();         // "Back"
    void showResults();  // "See your Result"

    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* mobileBox() const { return m_mobile; }
    QLineEdit* emailBox() const { return m_email; }
    QLineEdit* keyStrokesField() const { return m_keys; }
    QLineEdit* netField() const { return m_net; }
    QLineEdit* accuracyField() const { return m_accuracy; }
    QLineEdit* deletedField() const { return m_deleted; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* backButton() const { return m_back; }
    QLabel* resultsLabel() const { return m_results; }

private:
    void fillFromProfile();

    QLineEdit* m_name = nullptr;
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_keys = nullptr;
    QLineEdit* m_net = nullptr;
    QLineEdit* m_accuracy = nullptr;
    QLineEdit* m_deleted = nullptr;
    QLabel* m_deletedCaption = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_back = nullptr;
    QLabel* m_results = nullptr;
};

}  // namespace vandrel

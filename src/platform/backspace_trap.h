#pragma once
// The application-wide Backspace trap: while it is set, every Backspace press anywhere in the
// program is swallowed before any widget or shortcut sees it. It is one setting for the whole
// program: a screen sets it and only a leave button clears it, whatever opens in between.
#include <QObject>

namespace vandrel {

class BackspaceTrap {
public:
    virtual ~BackspaceTrap() = default;
    // Setting it again while it is set changes nothing.
    virtual void set() = 0;
    virtual void clear() = 0;
    virtual bool isSet() const = 0;
};

// The real trap: an event filter on the application object.
class ApplicationBackspaceTrap final : public QObject, public BackspaceTrap {
public:
    // Installs the filter on the running QCoreApplication (which must exist).
    ApplicationBackspaceTrap();
    ~ApplicationBackspaceTrap() override;

    // The program's one trap, made on first use.
    static ApplicationBackspaceTrap& instance();

    void set() override { m_set = true; }
    void clear() override { m_set = false; }
    bool isSet() const override { return m_set; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_set = false;
};

}  // namespace vandrel

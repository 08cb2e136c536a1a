#pragma once
// The clock and the one-second tick. Cores never read the clock; screens ask this seam, and
// tests drive the tick by hand instead of waiting on wall time.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace vandrel {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A repeating tick (one second for the countdowns). The handler runs on the UI thread.
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void setHandler(std::function<void()> handler) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Makes the tickers of the screens, so that tests can hand out manual ones.
class TickerFactory {
public:
    virtual ~TickerFactory() = default;
    virtual std::unique_ptr<Ticker> make(int intervalMs) = 0;
};

class TimerTicker final : public Ticker {
public:
    explicit TimerTicker(int intervalMs);
    void setHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_handler;
};

class TimerTickerFactory final : public TickerFactory {
public:
    std::unique_ptr<Ticker> make(int intervalMs) override { return std::make_unique<TimerTicker>(intervalMs); }
};

}  // namespace vandrel

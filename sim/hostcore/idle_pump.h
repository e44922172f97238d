// The firmware's main loop inside the window system's: one pass each time this thread's event
// loop has handled what was waiting and is about to sleep. Nothing else runs a pass: not a
// timer, and not QCoreApplication::processEvents(), which a check run calls between checks.
// A pass never runs inside a pass, nor while something holds the pump suspended (a check run,
// a modal message box).
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class IdlePump : public QObject {
    Q_OBJECT

public:
    explicit IdlePump(std::function<void()> pass, QObject* parent = nullptr);

    // From now on, a pass whenever the event loop of the calling thread is about to sleep.
    void Start();
    void Stop();

    // One pass, unless suspended or already inside one; true when it ran.
    bool RunPass();

    // Suspensions nest; passes resume when the last one ends.
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspensions > 0; }

    // Passes run since the pump was made.
    uint64_t PassCount() const { return passes; }

    // Holds the pump suspended for its lifetime.
    class Suspension {
    public:
        explicit Suspension(IdlePump& pump) : pump(pump) { pump.Suspend(); }
        ~Suspension() { pump.Resume(); }
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        IdlePump& pump;
    };

private:
    std::function<void()> pass;
    QMetaObject::Connection connection;
    int suspensions = 0;
    bool inPass = false;
    uint64_t passes = 0;
};

// The shared beat and the timers that ride it.
#include "BeatTimer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// The beat's precise timer and the timers that are running, in the order they were started.
class SharedBeat {
public:
    static SharedBeat& Instance()
    {
        static SharedBeat beat;
        return beat;
    }

    qint64 Now() const { return clock.elapsed(); }

    void Add(BeatTimer* timer)
    {
        running.push_back(timer);
        if (!ticker.isActive()) {
            ticker.start();
        }
    }

    void Remove(BeatTimer* timer)
    {
        running.erase(std::remove(running.begin(), running.end(), timer), running.end());
        if (running.empty()) {
            ticker.stop();
        }
    }

private:
    SharedBeat()
    {
        clock.start();
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(BeatTimer::BEAT_MS);
        QObject::connect(&ticker, &QTimer::timeout, [this] { Beat(); });
    }

    // A timer's handler may start or stop timers, itself among them: those running when the
    // beat came, and still running when their turn comes, are asked.
    void Beat()
    {
        const qint64 now = Now();
        const std::vector<BeatTimer*> asked = running;
        for (BeatTimer* timer : asked) {
            if (std::find(running.begin(), running.end(), timer) != running.end()) {
                timer->Beat(now);
            }
        }
    }

    QElapsedTimer clock;
    QTimer ticker;
    std::vector<BeatTimer*> running;
};

}  // namespace

BeatTimer::BeatTimer(QObject* parent) : QObject(parent) {}

BeatTimer::~BeatTimer()
{
    stop();
}

qint64 BeatTimer::Now()
{
    return SharedBeat::Instance().Now();
}

void BeatTimer::start()
{
    dueMs = Now() + intervalMs;
    if (!active) {
        active = true;
        SharedBeat::Instance().Add(this);
    }
}

void BeatTimer::stop()
{
    if (active) {
        active = false;
        SharedBeat::Instance().Remove(this);
    }
}

void BeatTimer::Beat(qint64 nowMs)
{
    if (dueMs - nowMs >= BEAT_MS / 2) {
        return;
    }
    dueMs += intervalMs;
    if (dueMs <= nowMs) {
        dueMs = nowMs + intervalMs;
    }
    emit timeout();
}

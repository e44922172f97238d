// Timers that need no exact phase ride one shared beat, so that the idle program wakes once a
// beat rather than once for each of its timers. The beat is a precise timer of BEAT_MS that
// runs while any of its timers runs; a timer fires on the beat nearest its due time, and its
// due times advance by its interval, so it keeps its period on average while each event comes
// up to half a beat early or late. After a stall (a busy handler, a debugger) a timer fires
// once and goes on from there rather than firing for every period it missed.
#pragma once

#include <QObject>

class BeatTimer final : public QObject {
    Q_OBJECT

public:
    // The controller's millisecond tick runs on a 32 ms timer for as long as the program runs:
    // it is the beat.
    static constexpr int BEAT_MS = 32;

    explicit BeatTimer(QObject* parent = nullptr);
    ~BeatTimer() override;
    BeatTimer(const BeatTimer&) = delete;
    BeatTimer& operator=(const BeatTimer&) = delete;

    void setInterval(int milliseconds) { intervalMs = milliseconds; }
    int interval() const { return intervalMs; }
    // Starts the timer anew: its first event comes an interval from now.
    void start();
    void stop();
    bool isActive() const { return active; }

    // One beat at `nowMs` on the beat's clock: fires when the timer is due.
    void Beat(qint64 nowMs);
    // The beat's clock, in milliseconds.
    static qint64 Now();

signals:
    void timeout();

private:
    int intervalMs = 0;
    bool active = false;
    qint64 dueMs = 0;
};

// Timers that ride the controller's tick: each fires on the tick nearest its due time, so that
// its period holds however the ticks fall, and after a stall it fires once and goes on rather
// than catching up.
#include "BeatTimer.h"
#include "sim_tests.h"

namespace {

// Ticks of the beat from `start` on, `count` of them, each BEAT_MS after the one before.
int FiresOver(BeatTimer& timer, qint64 start, int first, int count)
{
    int fires = 0;
    const QMetaObject::Connection counting = QObject::connect(&timer, &BeatTimer::timeout, [&fires] { ++fires; });
    for (int tick = first; tick < first + count; ++tick) {
        timer.Beat(start + qint64(tick) * BeatTimer::BEAT_MS);
    }
    QObject::disconnect(counting);
    return fires;
}

}  // namespace

class BeatTimerTest : public QObject {
    Q_OBJECT

private slots:
    // Over a thousand ticks (32 s) each timer fires as often as its own period gives.
    void everyPeriodHoldsOnTheTick()
    {
        constexpr int TICKS = 1000;
        for (const int interval : {BeatTimer::BEAT_MS, 100, 250, 500, 1000}) {
            BeatTimer timer;
            timer.setInterval(interval);
            const qint64 start = BeatTimer::Now();
            timer.start();
            const int expected = TICKS * BeatTimer::BEAT_MS / interval;
            const int fires = FiresOver(timer, start, 1, TICKS);
            QVERIFY2(std::abs(fires - expected) <= 1, qPrintable(QStringLiteral("%1 ms: %2 events").arg(interval).arg(fires)));
        }
    }

    void afterAStallATimerFiresOnceAndGoesOn()
    {
        BeatTimer timer;
        timer.setInterval(100);
        const qint64 start = BeatTimer::Now();
        timer.start();
        constexpr int STALL_TICKS = 5000 / BeatTimer::BEAT_MS;
        QCOMPARE(FiresOver(timer, start, STALL_TICKS, 1), 1);
        QCOMPARE(FiresOver(timer, start, STALL_TICKS + 1, 2), 0);
        QCOMPARE(FiresOver(timer, start, STALL_TICKS + 3, 1), 1);
    }
};

SIM_TEST(BeatTimerTest, "BeatTimer");

#include "beat_timer_test.moc"

// The idle pass runs when the event loop is about to sleep, and nowhere else.
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

#include "hostcore/idle_pump.h"
#include "sim_tests.h"

class IdlePumpTest : public QObject {
    Q_OBJECT

private slots:
    void passesRunFromTheEventLoopOnly()
    {
        int passes = 0;
        IdlePump pump([&passes] { ++passes; });
        pump.Start();
        QTimer busy;
        busy.start(1);
        for (int i = 0; i < 200; ++i) {
            QCoreApplication::processEvents();
        }
        QCOMPARE(passes, 0);

        SpinEventLoop(50);
        QVERIFY(passes > 0);
        // A timer of 1 ms wakes the loop about once a millisecond: one pass per wake, not a
        // loop that never sleeps.
        QVERIFY2(passes < 200, qPrintable(QString::number(passes)));
        QCOMPARE(pump.PassCount(), static_cast<uint64_t>(passes));

        pump.Stop();
        const int stopped = passes;
        SpinEventLoop(20);
        QCOMPARE(passes, stopped);
    }

    void aPassNeverRunsInsideAPass()
    {
        int depth = 0;
        int deepest = 0;
        IdlePump* self = nullptr;
        IdlePump pump([&] {
            ++depth;
            deepest = std::max(deepest, depth);
            QVERIFY(!self->RunPass());
            SpinEventLoop(5);  // a modal loop inside a pass
            --depth;
        });
        self = &pump;
        pump.Start();
        QVERIFY(pump.RunPass());
        QCOMPARE(deepest, 1);
    }

    void suspensionsNestAndHoldThePasses()
    {
        int passes = 0;
        IdlePump pump([&passes] { ++passes; });
        pump.Start();
        {
            const IdlePump::Suspension outer(pump);
            {
                const IdlePump::Suspension inner(pump);
                SpinEventLoop(20);
            }
            QVERIFY(pump.IsSuspended());
            QVERIFY(!pump.RunPass());
        }
        QCOMPARE(passes, 0);
        QVERIFY(pump.RunPass());
        QCOMPARE(passes, 1);
    }
};

SIM_TEST(IdlePumpTest, "IdlePump");

#include "idle_pump_test.moc"

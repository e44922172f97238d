// "&Avsluta" leaves without writing the images back; nothing after it writes them either.
#include <QAction>
#include <QSignalSpy>

#include "CheckLog.h"
#include "firmware.h"
#include "sim_tests.h"

class ExitTest : public QObject {
    Q_OBJECT

private slots:
    void exitLeavesTheImagesAsTheyWere()
    {
        CheckLog_ConnectFirmware();
        StartedProgram program;
        program.Show();
        program.Pass();
        QFile image(program.PathOf("EEPROM1.img"));
        QVERIFY(image.open(QIODevice::ReadOnly));
        const QByteArray before = image.readAll();
        image.close();

        const uint8_t marker[4] = {0xC0, 0xFF, 0xEE, 0x42};
        EXTEEPROM_Write(1, 0x7F00, marker, sizeof marker);
        QSignalSpy exit(&program.window, &TMainFrm::ExitRequested);
        auto* action = program.window.findChild<QAction*>(QStringLiteral("Exit1"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("&Avsluta"));
        action->trigger();
        QCOMPARE(exit.count(), 1);
        program.window.close();

        QVERIFY(image.open(QIODevice::ReadOnly));
        QCOMPARE(image.readAll(), before);
    }
};

SIM_TEST(ExitTest, "Exit");

#include "exit_test.moc"

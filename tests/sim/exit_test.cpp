// "&Avsluta" leaves without writing the images back; nothing after it writes them either. Closing
// writes them, and says on the standard error what kept one from being written.
#include <QAction>
#include <QSignalSpy>
#include <QTemporaryFile>

#include <unistd.h>

#include <cstdio>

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

    // No window is left to show it once the program ends.
    void aWriteThatFailsAsTheProgramEndsIsSaidOnTheStandardError()
    {
        CheckLog_ConnectFirmware();
        StartedProgram program;
        program.Show();
        program.Pass();
        QVERIFY(QDir(program.folder.path()).mkdir(QStringLiteral("EEPROM1.img.tmp")));

        QTemporaryFile said;
        QVERIFY(said.open());
        std::fflush(stderr);
        const int standardError = dup(STDERR_FILENO);
        dup2(said.handle(), STDERR_FILENO);
        program.window.close();
        std::fflush(stderr);
        dup2(standardError, STDERR_FILENO);
        close(standardError);

        said.seek(0);
        const QByteArray text = said.readAll();
        QVERIFY2(text.contains("orvo-sim: Message \"Can't write to EEPROM1.img: a folder stands at its temporary "
                               "name EEPROM1.img.tmp\""),
                 text.constData());
        QCOMPARE(text.count('\n'), 1);
    }
};

SIM_TEST(ExitTest, "Exit");

#include "exit_test.moc"

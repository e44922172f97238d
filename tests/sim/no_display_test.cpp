// orvo-sim started where no display can be had says so in one line, with how to run it without
// one, and ends with a failure status: never the window system's abort. Each case is a real
// start of the program, in an empty folder.
#include <QProcess>

#include "sim_tests.h"

class NoDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramSaysInOneLineThatItHasNoDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        const QString none = QStringLiteral("no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        QTest::newRow("no display") << QString() << QStringList() << none;
        QTest::newRow("benchmark") << QString() << QStringList{QStringLiteral("--benchmark"), QStringLiteral("2")}
                                   << none;
        QTest::newRow("a display nobody serves")
            << QStringLiteral(":4711") << QStringList() << QStringLiteral("no display could be opened (DISPLAY=:4711)");
    }

    void theProgramSaysInOneLineThatItHasNoDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QTemporaryDir folder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QLatin1String(variable));
        }
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());  // never the desktop's bus
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(ORVO_SIM_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(60000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
                 QStringLiteral("orvo-sim: ") + said +
                     QStringLiteral("; to run it without a window: QT_QPA_PLATFORM=offscreen orvo-sim\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

SIM_TEST(NoDisplayTest, "NoDisplay");

#include "no_display_test.moc"

// "&Avsluta" leaves without writing the images back; nothing after it writes them either. Closing
// writes them, and says on the standard error what kept one from being written and every image
// left unsaved; the program then ends with a failure status, unless the image is another
// program's or read-only, whose changes stay in memory by design. A benchmark whose figures
// cannot be written fails too.
#include <QAction>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

#include "bus/CanBusFolder.h"
#include "CheckLog.h"
#include "firmware.h"
#include "sim_tests.h"

namespace {

const char* const kImages[] = {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"};

// What the program says on the standard error while its window closes.
QByteArray SaidWhileClosing(StartedProgram& program)
{
    QTemporaryFile said;
    if (!said.open()) {
        return "the standard error cannot be caught";
    }
    std::fflush(stderr);
    const int standardError = dup(STDERR_FILENO);
    dup2(said.handle(), STDERR_FILENO);
    program.window.close();
    std::fflush(stderr);
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    said.seek(0);
    return said.readAll();
}

// Another program's locks on the images in `folder`, held while this lives.
class OtherProgramsLocks {
public:
    explicit OtherProgramsLocks(const QString& folder)
    {
        for (const char* image : kImages) {
            const QByteArray lock = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(image) + ".lock");
            const int fd = ::open(lock.constData(), O_RDWR | O_CREAT, 0644);
            if (fd >= 0) {
                fds.push_back(fd);
                locked += ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            }
        }
    }
    ~OtherProgramsLocks() { std::for_each(fds.begin(), fds.end(), ::close); }
    bool Held() const { return locked == std::size(kImages); }

private:
    std::vector<int> fds;
    size_t locked = 0;
};

QByteArray InUseLines()
{
    QByteArray lines;
    for (const char* image : kImages) {
        lines += QByteArray("orvo-sim: ") + image + " is not saved: it is in use by another program\n";
    }
    return lines;
}

// The program to start offscreen in `folder`, on a bus of its own under `runtime`.
void SetUpOffscreen(QProcess& process, const QTemporaryDir& folder, const QTemporaryDir& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QLatin1String(CANBUS_NAME_VARIABLE), QStringLiteral("exit"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
}

// The lines the program says itself, without the window system's warnings.
QByteArray OwnLines(const QByteArray& said)
{
    QByteArray own;
    for (const QByteArray& line : said.split('\n')) {
        if (line.startsWith("orvo-sim: ")) {
            own += line + '\n';
        }
    }
    return own;
}

}  // namespace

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
        QCOMPARE(program.window.ExitStatus(), 0);
    }

    // No window is left to show it once the program ends.
    void aWriteThatFailsAsTheProgramEndsIsSaidOnTheStandardError()
    {
        CheckLog_ConnectFirmware();
        StartedProgram program;
        program.Show();
        program.Pass();
        QVERIFY(QDir(program.folder.path()).mkdir(QStringLiteral("EEPROM1.img.tmp")));

        const QList<QByteArray> lines = SaidWhileClosing(program).split('\n');
        QCOMPARE(lines.size(), 3);  // the last one empty
        QVERIFY2(lines[0].startsWith("orvo-sim: Message \"Can't write to EEPROM1.img: a folder stands at its "
                                     "temporary name EEPROM1.img.tmp\""),
                 lines[0].constData());
        QCOMPARE(lines[1], QByteArray("orvo-sim: EEPROM1.img is not saved: a folder stands at its temporary name "
                                      "EEPROM1.img.tmp"));
        QCOMPARE(program.window.ExitStatus(), 1);
    }

    // An image that could not be written all along, told in the check window's log as the program
    // started, is named again at the end; an image this program never owned is named once, for why.
    void everyImageLeftUnsavedIsNamedAtTheEnd()
    {
        struct Case {
            const char* what;
            void (*make)(const QByteArray& folder);  // before the start
            bool otherProgram;
            QByteArray said;
            int status;
        };
        const Case cases[] = {
            {"a folder at the temporary name",
             [](const QByteArray& folder) { ::mkdir((folder + "/EEPROM1.img.tmp").constData(), 0755); }, false,
             "orvo-sim: EEPROM1.img is not saved: a folder stands at its temporary name EEPROM1.img.tmp\n", 1},
            {"a FIFO at the lock",
             [](const QByteArray& folder) { ::mkfifo((folder + "/EEPROM2.img.lock").constData(), 0644); }, false,
             "orvo-sim: EEPROM2.img is not saved: EEPROM2.img.lock is a FIFO and is left alone\n", 1},
            {"another program's images", [](const QByteArray&) {}, true, InUseLines(), 0},
        };
        for (const Case& c : cases) {
            CheckLog_ConnectFirmware();
            StartedProgram program;
            c.make(QFile::encodeName(program.folder.path()));
            std::optional<OtherProgramsLocks> other;
            if (c.otherProgram) {
                other.emplace(program.folder.path());
                QVERIFY2(other->Held(), c.what);
            }
            program.Show();
            program.Pass();
            QCOMPARE(SaidWhileClosing(program), c.said);
            QCOMPARE(program.window.ExitStatus(), c.status);
        }
    }

    // The program itself, started with no display and ended as by Ctrl+C once it has started up:
    // on a full disk (a file-size limit) it names every image and fails; beside another program
    // that holds the images it names them as that program's and ends well.
    void theProgramsStatusTellsWhetherItsImagesAreSaved()
    {
        struct Case {
            const char* what;
            rlim_t fileSizeLimit;
            bool otherProgram;
            QByteArray said;
            int status;
        };
        const Case cases[] = {
            {"a full disk", 1000, false,
             "orvo-sim: EEPROM1.img is not saved: File too large\n"
             "orvo-sim: EEPROM2.img is not saved: File too large\n"
             "orvo-sim: EEPROMIOB2741.img is not saved: File too large\n",
             1},
            {"another program's images", RLIM_INFINITY, true, InUseLines(), 0},
        };
        for (const Case& c : cases) {
            QTemporaryDir folder;
            QTemporaryDir runtime;
            std::optional<OtherProgramsLocks> other;
            if (c.otherProgram) {
                other.emplace(folder.path());
                QVERIFY2(other->Held(), c.what);
            }
            QProcess process;
            SetUpOffscreen(process, folder, runtime);
            const rlim_t limit = c.fileSizeLimit;
            process.setChildProcessModifier([limit] {
                const rlimit limited = {limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &limited);
                std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails as on a full disk
            });
            process.start(QStringLiteral(ORVO_SIM_PROGRAM), QStringList());
            // Started up once it has joined the bus.
            const QDir bus(runtime.path() + QStringLiteral("/orvo-canbus/exit"));
            QVERIFY2(SpinUntil([&] {
                         return process.state() == QProcess::NotRunning ||
                                !bus.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
                     }),
                     c.what);
            process.terminate();
            QVERIFY2(process.waitForFinished(PATIENCE_MS), c.what);
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(OwnLines(process.readAllStandardError()), c.said);
            QCOMPARE(process.exitCode(), c.status);
        }
    }

    // Measured figures that are lost (a full disk) must not pass for a measurement made.
    void aBenchmarkWhoseFiguresCannotBeWrittenFails()
    {
        QTemporaryDir folder;
        QTemporaryDir runtime;
        QProcess process;
        SetUpOffscreen(process, folder, runtime);
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(ORVO_SIM_PROGRAM), {QStringLiteral("--benchmark"), QStringLiteral("1")});
        QVERIFY(process.waitForFinished(PATIENCE_MS));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(OwnLines(process.readAllStandardError()),
                 QByteArray("orvo-sim: the benchmark's figures cannot be written: No space left on device\n"));
        QCOMPARE(process.exitCode(), 1);
    }
};

SIM_TEST(ExitTest, "Exit");

#include "exit_test.moc"

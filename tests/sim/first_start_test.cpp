// A start of the program in a folder as a new user finds it: nothing is reported, the check
// window stays hidden unless "RunTests" asks for it, and then it runs every check with the
// totals orvo-checks gives, whatever TMPDIR is, and changes nothing in the folder or in TMPDIR;
// settings the start replaces with factory values are told in the window with the name of
// their copy, and the settings of another brand are kept with their brand; a second program in
// the folder says once for each image that it is in use. Each case is a program start, in a
// process of its own.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "../folder_snapshot.h"
#include "../scoped_variable.h"
#include "CheckModules.h"
#include "FirmwarePowerCycle.h"
#include "TTestForm.h"
#include "expected_run_lines.h"
#include "firmware.h"
#include "hostcore/eeprom_clear.h"
#include "sim_tests.h"

namespace {

// What TMPDIR names while the program runs.
enum class Tmpdir { Usable, Missing, NotWritable };

struct FolderAtStart {
    const char* area;
    bool runTests;
    void (*leftBefore)();  // what an earlier program left in the folder
    const char* keptCopy;  // the copy of the old settings the start keeps aside and tells of, if any
    Tmpdir tmpdir;
};

void Nothing() {}

void ImagesClearedWithNo()
{
    variable.UI_BRAND = 4;
    FirmwarePowerCycle();
    EXTEEPROM_Open();
    ClearEEPROM(EepromClearChoice::SlotValues);
    EXTEEPROM_Close();
}

void ImagesOfAnotherBrand()
{
    variable.UI_BRAND = 1;
    FirmwarePowerCycle();
}

const FolderAtStart kFolders[] = {
    {"FirstStart", false, Nothing, nullptr, Tmpdir::Usable},
    {"FirstStartChecks", true, Nothing, nullptr, Tmpdir::Usable},
    {"ChecksAfterClearingWithNo", true, ImagesClearedWithNo, "EEPROM1.img.other-layout", Tmpdir::Missing},
    {"ChecksOnAnotherBrandsImages", true, ImagesOfAnotherBrand, nullptr, Tmpdir::NotWritable},
};

QStringList FileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The texts of the logged messages, without where they came from.
std::vector<std::string> MessageTexts()
{
    std::vector<std::string> texts;
    for (const std::string& line : TestForm->MessageLines()) {
        texts.push_back(line.substr(0, line.rfind(" from: ")));
    }
    return texts;
}

const char* const kImages[] = {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"};

// TMPDIR for as long as it lives: an empty folder, a missing one or one marked read-only, in a
// folder of its own whose changes are watched.
class TmpdirSetting {
public:
    explicit TmpdirSetting(Tmpdir kind) : parent(holder.path().toStdString())
    {
        const std::filesystem::path tmpdir = parent / (kind == Tmpdir::Missing ? "missing" : "tmp");
        if (kind != Tmpdir::Missing) {
            std::filesystem::create_directory(tmpdir);
        }
        if (kind == Tmpdir::NotWritable) {
            std::filesystem::permissions(tmpdir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        }
        before = SnapshotOf(parent);
        setting.emplace("TMPDIR", tmpdir.c_str());
    }
    ~TmpdirSetting()
    {
        std::error_code ignored;
        std::filesystem::permissions(parent / "tmp", std::filesystem::perms::owner_all, ignored);
    }
    TmpdirSetting(const TmpdirSetting&) = delete;
    TmpdirSetting& operator=(const TmpdirSetting&) = delete;

    // A name that came or went in TMPDIR changes its folder's time.
    std::vector<std::string> Changes() const { return ChangesSince(before, parent); }

private:
    const QTemporaryDir holder;
    const std::filesystem::path parent;
    FolderSnapshot before;
    std::optional<ScopedVariable> setting;
};

}  // namespace

class FirstStartTest : public QObject {
    Q_OBJECT

public:
    explicit FirstStartTest(const FolderAtStart& folder) : folder(folder) {}

private slots:
    void startsWithNothingReported()
    {
        CheckLog_ConnectFirmware();
        CheckModules_InitAll();
        StartedProgram program;
        folder.leftBefore();
        QVERIFY(!TestForm->TestsDone);
        QStringList files = {QStringLiteral("EEPROM1.img"),       QStringLiteral("EEPROM1.img.lock"),
                             QStringLiteral("EEPROM2.img"),       QStringLiteral("EEPROM2.img.lock"),
                             QStringLiteral("EEPROMIOB2741.img"), QStringLiteral("EEPROMIOB2741.img.lock")};
        if (folder.runTests) {
            QFile marker(program.PathOf("RunTests"));
            QVERIFY(marker.open(QIODevice::WriteOnly));
            files << QStringLiteral("RunTests");
        }
        if (folder.keptCopy != nullptr) {
            files << QString::fromLatin1(folder.keptCopy);
        }
        TTestForm checkWindow;
        program.window.SetCheckWindow(&checkWindow);
        const std::filesystem::path workingFolder = program.folder.path().toStdString();
        FolderSnapshot atRun;
        connect(&checkWindow, &TTestForm::RunStarting, [&] { atRun = SnapshotOf(workingFolder); });
        const TmpdirSetting tmpdir(folder.tmpdir);

        program.Show();
        program.Tick(64);
        program.Pass(3);

        QCOMPARE(SYSTEM_powered, 1);
        const QString told = TakeSettingsNotice(program.window);
        QVERIFY2(folder.keptCopy ? told.contains(QLatin1String(folder.keptCopy)) : told.isEmpty(), qPrintable(told));
        QCOMPARE(checkWindow.isVisible(), folder.runTests);
        QCOMPARE(TestForm->MessageLines(), std::vector<std::string>{});
        QCOMPARE(TestForm->AssertLines(), std::vector<std::string>{});
        QCOMPARE(NamedChild<QPlainTextEdit>(&checkWindow, "MessageMemo")->toPlainText(), QString());
        if (folder.runTests) {
            const QStringList expected = ExpectedRunLines();
            QCOMPARE(NamedChild<QLabel>(&checkWindow, "Label2")->text(), expected[0]);
            const QString summary = NamedChild<QPlainTextEdit>(&checkWindow, "TestResultMemo")->toPlainText();
            QVERIFY2(summary.contains(expected[1]) && summary.contains(expected[2]), qPrintable(summary.right(300)));
            // The run changed nothing in the folder as the start left it.
            QCOMPARE(ChangesSince(atRun, workingFolder), std::vector<std::string>{});
        }
        QCOMPARE(tmpdir.Changes(), std::vector<std::string>{});
        files.sort();
        QCOMPARE(FileNames(program.folder.path()), files);
        CheckModules_ExitAll();
    }

private:
    const FolderAtStart& folder;
};

// The start powers the controller up twice (its power cycle, then the power-up), and each finds
// the images held.
class SecondProgramTest : public QObject {
    Q_OBJECT

private slots:
    void saysOnceForEachImageThatItIsInUse()
    {
        CheckLog_ConnectFirmware();
        StartedProgram program;
        variable.UI_BRAND = 4;
        FirmwarePowerCycle();  // the first program's images
        std::vector<int> locks;
        std::vector<std::string> expected;
        for (const char* image : kImages) {
            const QString lock = program.PathOf(image) + QStringLiteral(".lock");
            locks.push_back(::open(QFile::encodeName(lock).constData(), O_RDWR));
            QCOMPARE(::flock(locks.back(), LOCK_EX | LOCK_NB), 0);
            expected.push_back("Message \"" + std::string(image) +
                               " is in use by another program; changes to it stay in memory\"");
        }

        program.Show();
        program.Tick(64);
        program.Pass(3);

        QCOMPARE(SYSTEM_powered, 1);
        QCOMPARE(MessageTexts(), expected);
        std::for_each(locks.begin(), locks.end(), ::close);
    }
};

namespace {

const bool registered = [] {
    for (const FolderAtStart& folder : kFolders) {
        SimTests()[folder.area] = [&folder] { return std::make_unique<FirstStartTest>(folder); };
    }
    SimTests()["SecondProgram"] = [] { return std::make_unique<SecondProgramTest>(); };
    return true;
}();

}  // namespace

#include "first_start_test.moc"

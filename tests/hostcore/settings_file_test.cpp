// The settings file in a temporary folder: defaults, the round trip, what else the file holds,
// bad values, damaged files, links, and saves that fail.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "../file_size_limit.h"
#include "hostcore/settings_file.h"

namespace {

// Each test gets its own fixture and so its own empty temporary folder. The members must stay in
// this order, since folder is initialised from temp and path from folder.
class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir temp;
    QString folder = temp.path();
    QString path = QDir(folder).filePath(QStringLiteral("default.orvoconf"));

    // Opening with WriteOnly truncates, so the file then holds just these bytes, and the QFile
    // destructor closes it before the code under test looks. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void Put(const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // An unreadable or missing file gives an empty array, the same as an empty file, so tests that
    // care about the difference also look at the folder's entries.
    QByteArray Contents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // QDir::System is needed for FIFOs and links without a target to be listed; without it the
    // link and FIFO test would not see what stands in the file's place.
    QStringList Entries() const { return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot); }
};

// Configuration, brand and all eight boards differ from the defaults (7 against 1, 1 against 4, no
// board named "0"), so a value that was not saved or read shows up. The customer access code is
// left at its default, which lets the tests see what a save does with an entry already in the
// file.
StandardSetup SomeSetup()
{
    StandardSetup setup;
    setup.configuration = 7;
    setup.ui = 1;
    setup.extraBoards = {"IOB27410", "SLN317C1", "IOK272", "No Card", "No Card", "No Card", "No Card", "No Card"};
    return setup;
}

// Compares field by field with EXPECT, so one run shows all fields that differ. A field added to
// StandardSetup goes unchecked by the callers until it is added here.
void ExpectSame(const StandardSetup& read, const StandardSetup& expected)
{
    EXPECT_EQ(read.configuration, expected.configuration);
    EXPECT_EQ(read.ui, expected.ui);
    EXPECT_EQ(read.customerAccessCode, expected.customerAccessCode);
    EXPECT_EQ(read.extraBoards, expected.extraBoards);
}

}  // namespace

// A missing file is an ordinary first start, so it yields no problem text. The expected bytes fix
// the order of sections and keys, and they hold no customer_access_code line: the save does not
// add one.
TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndTheFirstSaveMakesIt)
{
    const SettingsReading missing = ReadSettings(folder);
    EXPECT_FALSE(missing.problem);
    ExpectSame(missing.setup, StandardSetup());
    EXPECT_EQ(missing.setup.configuration, 1);
    EXPECT_EQ(missing.setup.ui, 4);
    EXPECT_EQ(missing.setup.extraBoards[7], QStringLiteral("0"));

    ASSERT_EQ(SaveSettings(folder, SomeSetup()), std::nullopt);
    EXPECT_EQ(Contents(), QByteArray("[configuration]\nconfiguration=7\nui=1\n[ExtraBoards]\n0=IOB27410\n1=SLN317C1\n"
                                     "2=IOK272\n3=No Card\n4=No Card\n5=No Card\n6=No Card\n7=No Card\n"));
    const SettingsReading read = ReadSettings(folder);
    EXPECT_FALSE(read.problem);
    ExpectSame(read.setup, SomeSetup());
    // The set-up file must be the only file left, with no working copy beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"default.orvoconf"});
}

// Section names match in any case ([Configuration] for [configuration], UI for ui) and blanks
// around a key or value are dropped. Boards without an entry keep the default "0".
TEST_F(SettingsFile, KeysAreReadLikeTheIniRoutinesAndUnknownOnesAreKept)
{
    Put("; written by hand\r\n[Configuration]\r\nUI = 7 \r\nconfiguration=3\r\nlayout=wide\r\n\r\n"
        "[Other]\r\nkept=yes\r\n[ExtraBoards]\r\n2=KDM44712\r\n");
    const SettingsReading read = ReadSettings(folder);
    EXPECT_FALSE(read.problem);
    EXPECT_EQ(read.setup.ui, 7);
    EXPECT_EQ(read.setup.configuration, 3);
    EXPECT_EQ(read.setup.extraBoards[2], QStringLiteral("KDM44712"));
    EXPECT_EQ(read.setup.extraBoards[3], QStringLiteral("0"));

    ASSERT_EQ(SaveSettings(folder, SomeSetup()), std::nullopt);
    // A save changes known keys where they stand and keeps their spelling, so UI stays ahead of
    // configuration. Keys that were absent go to the end of their section: 2 was there already and
    // comes first, then 0, 1 and 3 to 7. The comment, layout, the blank line and [Other] survive,
    // while CR LF becomes LF.
    EXPECT_EQ(Contents(), QByteArray("; written by hand\n[Configuration]\nUI=1\nconfiguration=7\nlayout=wide\n\n"
                                     "[Other]\nkept=yes\n[ExtraBoards]\n2=IOK272\n0=IOB27410\n1=SLN317C1\n"
                                     "3=No Card\n4=No Card\n5=No Card\n6=No Card\n7=No Card\n"));
}

// Four decimal digits or the default 0000 with one message that names the file, never the value;
// the rest of the file is read all the same, and a save keeps the entry as it was written.
TEST_F(SettingsFile, TheCustomerAccessCodeIsFourDecimalDigits)
{
    // Blanks around the digits are dropped before they are counted, so " 0042 " reads as 42. A
    // sign takes the place of no digit: "-123" and "+123" have four characters and are still
    // refused. An absent entry is silent, but an empty one is reported.
    const struct {
        const char* value;  // none: no entry
        int code;
        bool reported;
    } cases[] = {
        {nullptr, 0, false}, {"1234", 1234, false}, {" 0042 ", 42, false}, {"9999", 9999, false},
        {"12a4", 0, true},   {"123", 0, true},      {"12345", 0, true},    {"-123", 0, true},
        {"+123", 0, true},   {"", 0, true},
    };
    for (const auto& c : cases) {
        QByteArray text = "[configuration]\nui=1\n";
        if (c.value) {
            text += QByteArray("customer_access_code=") + c.value + '\n';
        }
        Put(text);
        const SettingsReading read = ReadSettings(folder);
        EXPECT_EQ(read.setup.customerAccessCode, c.code) << text.constData();
        EXPECT_EQ(read.setup.ui, 1) << text.constData();
        ASSERT_EQ(read.problem.has_value(), c.reported) << text.constData();
        if (c.reported) {
            EXPECT_TRUE(read.problem->contains(QStringLiteral("customer access code")));
            EXPECT_TRUE(read.problem->contains(path));
            // The empty value is left out because every string contains the empty string, so the
            // check could not hold for it.
            EXPECT_TRUE(*c.value == '\0' || !read.problem->contains(QString::fromLatin1(c.value)));
        }
    }

    // The file still holds the last case, an empty code. The save leaves that entry as it is and
    // appends configuration, which the file did not have, after it.
    ASSERT_EQ(SaveSettings(folder, SomeSetup()), std::nullopt);
    EXPECT_TRUE(Contents().startsWith("[configuration]\nui=1\ncustomer_access_code=\nconfiguration=7\n"));
}

// A configuration or brand that is none of its codes, a non-number too, gives the default and
// one line naming the key; the rest of the file is read all the same.
TEST_F(SettingsFile, AConfigurationOrBrandOutsideItsCodesGivesTheDefaultAndOneLine)
{
    // The accepted configurations include 0, 10 and 255 but not 11 or 254, so 255 is a code of its
    // own and not the end of a range. For ui, "263" is 256 + 7: cut down to one byte it would pass
    // as 7, so the check must come before any narrowing.
    const struct {
        const char* key;
        const char* value;
        int read;
        bool reported;
    } cases[] = {
        {"configuration", "0", 0, false},  {"configuration", "10", 10, false}, {"configuration", "255", 255, false},
        {"configuration", "11", 1, true},  {"configuration", "-1", 1, true},   {"configuration", "254", 1, true},
        {"configuration", "abc", 1, true}, {"configuration", "", 1, true},     {"ui", "0", 0, false},
        {"ui", "1", 1, false},             {"ui", "7", 7, false},              {"ui", "2", 4, true},
        {"ui", "263", 4, true},            {"ui", "x", 4, true},
    };
    for (const auto& c : cases) {
        // The board entry stands after the bad value, so reading IOK270 shows that a refused value
        // does not end the reading.
        const QByteArray text = QByteArray("[configuration]\n") + c.key + '=' + c.value + "\n[ExtraBoards]\n0=IOK270\n";
        Put(text);
        const SettingsReading read = ReadSettings(folder);
        EXPECT_EQ(QByteArray(c.key) == "ui" ? read.setup.ui : read.setup.configuration, c.read) << text.constData();
        EXPECT_EQ(read.setup.extraBoards[0], QStringLiteral("IOK270")) << text.constData();
        ASSERT_EQ(read.problem.has_value(), c.reported) << text.constData();
        if (c.reported) {
            EXPECT_TRUE(read.problem->contains(QStringLiteral("\"%1\"").arg(QLatin1String(c.key))));
            EXPECT_TRUE(read.problem->contains(path));
            EXPECT_FALSE(read.problem->contains(QLatin1Char('\n')));
        }
    }

    // Three bad values give three lines in one problem text, one for each key, in the order
    // configuration, ui, customer_access_code.
    Put("[configuration]\nconfiguration=12\nui=9\ncustomer_access_code=12\n");
    // With no problem at all, value_or gives an empty string, which splits into one line, so the
    // size check fails cleanly before the lines are indexed.
    const QStringList lines = ReadSettings(folder).problem.value_or(QString()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"configuration\"")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"ui\"")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"customer_access_code\"")));
}

// A leading byte-order mark and line ends of CR LF, of a lone CR or of both kinds change
// nothing; the file is no damaged one, and a save writes it without the mark and with LF ends.
TEST_F(SettingsFile, AByteOrderMarkAndAnyLineEndsReadAsTheSameSettings)
{
    const QByteArray plain = "[configuration]\nconfiguration=7\nui=1\ncustomer_access_code=1234\n"
                             "[ExtraBoards]\n0=IOB27410\n";
    QByteArray crLf = plain;
    crLf.replace("\n", "\r\n");
    QByteArray cr = plain;
    cr.replace("\n", "\r");
    // The "\n\r" after ui=1 is an LF followed by a lone CR and so makes an empty line, which must
    // do no harm. The last line has no end at all and must still be read.
    const QByteArray mixed = "[configuration]\rconfiguration=7\r\nui=1\n\rcustomer_access_code=1234\r"
                             "[ExtraBoards]\r\n0=IOB27410";
    // The plain text is read first and serves as the yardstick for the variants; the check of 1234
    // makes sure that it was really read and is not just the defaults compared with themselves.
    Put(plain);
    const StandardSetup expected = ReadSettings(folder).setup;
    EXPECT_EQ(expected.customerAccessCode, 1234);
    for (const QByteArray& bytes : {"\xEF\xBB\xBF" + plain, crLf, cr, mixed, "\xEF\xBB\xBF" + cr}) {
        Put(bytes);
        const SettingsReading read = ReadSettings(folder);
        EXPECT_FALSE(read.problem) << read.problem.value_or(QString()).toStdString();
        ExpectSame(read.setup, expected);
    }

    // The file now is the last variant, with the mark and lone CR ends. No copy kept aside may
    // appear, since that is only for damaged files. The code stays 1234 although the saved set-up
    // holds 0: a save does not write that field over the entry.
    ASSERT_EQ(SaveSettings(folder, SomeSetup()), std::nullopt);
    EXPECT_EQ(Entries(), QStringList{"default.orvoconf"});
    EXPECT_TRUE(Contents().startsWith("[configuration]\nconfiguration=7\nui=1\ncustomer_access_code=1234\n"));
}

TEST_F(SettingsFile, SettingsDirOverridesTheProgramsFolder)
{
    // Clears a value the test run may have inherited, or the first check would depend on the
    // caller's environment.
    unsetenv("ORVO_SETTINGS_DIR");
    EXPECT_EQ(SettingsFolder(QStringLiteral("/opt/orvo")), QStringLiteral("/opt/orvo"));
    setenv("ORVO_SETTINGS_DIR", folder.toLocal8Bit().constData(), 1);
    EXPECT_EQ(SettingsFolder(QStringLiteral("/opt/orvo")), folder);
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests.
    unsetenv("ORVO_SETTINGS_DIR");
}

// A damaged or foreign file gives the defaults and one message and stays as it is; saving
// keeps it aside before writing the set-up.
TEST_F(SettingsFile, ADamagedFileGivesTheDefaultsAndIsKeptAside)
{
    // The four kinds are control bytes after valid entries, a NUL inside the text, text without
    // any section or key, and 70 KiB of one letter. The NUL case passes its length, sizeof less
    // the closing NUL, because a QByteArray made from a plain C string would end at the first NUL.
    const QByteArray damaged[] = {
        QByteArray("[configuration]\nconfiguration=3\n\x89PNG\x01\x02"),
        QByteArray("[configuration]\0configuration=3\n", sizeof "[configuration]\0configuration=3\n" - 1),
        QByteArray("just some text\n"),
        QByteArray(70 * 1024, 'x'),
    };
    for (const QByteArray& bytes : damaged) {
        Put(bytes);
        const SettingsReading read = ReadSettings(folder);
        ASSERT_TRUE(read.problem);
        EXPECT_TRUE(read.problem->contains(QStringLiteral("damaged")));
        // The first file has a readable configuration=3 ahead of its bad bytes, yet the defaults
        // are expected: nothing is taken from a damaged file.
        ExpectSame(read.setup, StandardSetup());
        EXPECT_EQ(Contents(), bytes);
    }

    // Only the last of the four files is saved over, since the loop merely reads, so the copy kept
    // aside must hold damaged[3].
    ASSERT_EQ(SaveSettings(folder, SomeSetup()), std::nullopt);
    ExpectSame(ReadSettings(folder).setup, SomeSetup());
    QFile kept(path + QStringLiteral(".damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged[3]);
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsReportedAndChangesNothing)
{
    // A folder with the file's name stands in the way. The save must neither remove nor rename it,
    // and reading reports a problem instead of treating the name as a missing file.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("default.orvoconf")));
    const std::optional<QString> taken = SaveSettings(folder, SomeSetup());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->contains(path));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"default.orvoconf"});
    EXPECT_TRUE(ReadSettings(folder).problem);

    const QString missingFolder = QDir(folder).filePath(QStringLiteral("gone"));
    EXPECT_TRUE(SaveSettings(missingFolder, SomeSetup()));
}

TEST_F(SettingsFile, AFolderThatCannotBeWrittenIsReportedAndChangesNothing)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    Put("[configuration]\nconfiguration=2\n");
    // Without write permission on the folder no file can be created or renamed in it, though the
    // settings file itself is still writable.
    ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0555), 0);
    const std::optional<QString> error = SaveSettings(folder, SomeSetup());
    // Permissions come back before the first check that can end the test, so that the temporary
    // folder can be deleted and the file read whatever the outcome.
    chmod(folder.toLocal8Bit().constData(), 0755);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(path));
    EXPECT_EQ(Contents(), QByteArray("[configuration]\nconfiguration=2\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"default.orvoconf"});
}

// A save that fails part-way (here at the file-size limit, as on a full disk) reports it and
// leaves the file that was there byte for byte, damaged or not, and nothing beside it.
TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileByteForByte)
{
    const QByteArray olds[] = {
        QByteArray("; mine\n[configuration]\nconfiguration=4\nui=7\ncustomer_access_code=4321\n"),
        QByteArray("not a settings file\n"),
    };
    // The second text is a damaged file, which a successful save would move to the name with
    // .damaged. After a failed save it must be back, or still be, under its own name.
    for (const QByteArray& old : olds) {
        Put(old);
        std::optional<QString> error;
        {
            // The limit covers the save alone. It has to be gone before the next round, because
            // Put then writes 20 bytes, more than the 16 allowed here.
            const FileSizeLimit limit(16);
            error = SaveSettings(folder, SomeSetup());
        }
        ASSERT_TRUE(error) << old.constData();
        EXPECT_TRUE(error->contains(path));
        EXPECT_EQ(Contents(), old);
        EXPECT_EQ(Entries(), QStringList{"default.orvoconf"});
    }
}

// A link named like the settings file, to a settings file, a damaged file or nothing, is read as
// no file, never renamed or written through, and its target stays as it was; so does a FIFO,
// which is never waited on.
TEST_F(SettingsFile, ALinkOrFifoInTheFilesPlaceIsLeftAlone)
{
    // The targets lie in a folder of their own, so that a copy or working file made beside the
    // link would show in Entries().
    const QString elsewhere = QDir(folder).filePath(QStringLiteral("elsewhere"));
    const QString target = QDir(elsewhere).filePath(QStringLiteral("settings"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("elsewhere")));
    const std::optional<QByteArray> targets[] = {
        QByteArray("[configuration]\nconfiguration=5\n"),
        QByteArray("\x89PNG damaged\n"),
        std::nullopt,
    };
    for (const std::optional<QByteArray>& bytes : targets) {
        // Clears the target of the round before; in the round with nullopt nothing is put in its
        // place and the link points to nothing.
        QFile::remove(target);
        if (bytes) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*bytes);
        }
        ASSERT_TRUE(QFile::link(target, path));

        const SettingsReading read = ReadSettings(folder);
        ASSERT_TRUE(read.problem);
        EXPECT_TRUE(read.problem->contains(QStringLiteral("symbolic link")));
        ExpectSame(read.setup, StandardSetup());
        const std::optional<QString> error = SaveSettings(folder, SomeSetup());
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->contains(QStringLiteral("symbolic link")));

        EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
        EXPECT_EQ(Entries(), QStringList({"default.orvoconf", "elsewhere"}));
        QFile file(target);
        // A target that cannot be opened counts as nullopt, so the last round also checks that
        // saving did not create a file through the dangling link.
        EXPECT_EQ(file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt, bytes);
        // Removes the link and not its target; QFile::link needs the name free in the next round,
        // as does mkfifo after the loop.
        ASSERT_TRUE(QFile::remove(path));
    }

    // Opening a FIFO for reading normally blocks until a writer opens it, and there is none here,
    // so code that simply opened the path would hang this test.
    ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    const SettingsReading read = ReadSettings(folder);
    ASSERT_TRUE(read.problem);
    EXPECT_TRUE(read.problem->contains(QStringLiteral("a FIFO")));
    EXPECT_TRUE(SaveSettings(folder, SomeSetup()));
    EXPECT_TRUE(QFileInfo(path).isSymLink() == false && !QFileInfo(path).isFile());
    EXPECT_EQ(Entries(), QStringList({"default.orvoconf", "elsewhere"}));
}

// Whole-file writes: the permissions of a replaced file, read-only files, and copies kept aside.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "hostcore/whole_file.h"

namespace {

// Gives an empty array when the file cannot be opened, so a missing file fails the comparisons
// below, which all expect text.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mask drops the file type and special bits. The struct starts zeroed, so a failed stat gives
// 0 and matches no expected mode.
mode_t Permissions(const QString& path)
{
    struct stat status {};
    stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 0777;
}

}  // namespace

TEST(WholeFile, AReplacedFileKeepsItsPermissionsAndAReadOnlyOneIsLeftAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept"));
    ASSERT_EQ(WriteWholeFile(path, "old"), std::nullopt);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0600), 0);

    ASSERT_EQ(WriteWholeFile(path, "new"), std::nullopt);
    EXPECT_EQ(Contents(path), QByteArray("new"));
    EXPECT_EQ(Permissions(path), mode_t(0600));

    // Replacing a file by a rename needs write permission on its folder only, so mode 0444 alone
    // would not stop it. The error must therefore name the file as read-only, the old text must
    // stay, and no working file may be left.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    const std::optional<QString> error = WriteWholeFile(path, "newer");
    ASSERT_NE(error, std::nullopt);
    EXPECT_TRUE(error->contains(QStringLiteral("read-only")));
    EXPECT_EQ(Contents(path), QByteArray("new"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System), QStringList{"kept"});
}

// Each copy kept aside takes the next free name; none replaces an earlier one.
TEST(WholeFile, CopiesKeptAsideNeverReplaceEachOther)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept"));
    // The first write finds nothing to keep. The second moves "first" to kept.old; the third finds
    // that name taken and moves "second" to kept.old.1. A higher number is thus a later copy, and
    // the one without a number is the oldest.
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_EQ(WriteWholeFile(path, text, QStringLiteral(".old")), std::nullopt);
    }
    EXPECT_EQ(Contents(path), QByteArray("third"));
    EXPECT_EQ(Contents(path + QStringLiteral(".old")), QByteArray("first"));
    EXPECT_EQ(Contents(path + QStringLiteral(".old.1")), QByteArray("second"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System),
              QStringList({"kept", "kept.old", "kept.old.1"}));
}

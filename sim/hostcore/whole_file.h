// Whole-file reads and writes of the files a user keeps (the settings file, display snapshots),
// with Qt's paths, bytes and texts over hal/safe_file.h. A write goes to a temporary file beside
// the target, is checked to its last byte and flushed, and only then renamed over the target, so
// a full disk or a file-size limit never costs the old file. A name that stands for anything but
// a regular file (a symbolic link, a FIFO, a device, a folder) is never followed, opened
// blocking, renamed or written through.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct WholeFileRead {
    QByteArray bytes;
    std::optional<QString> problem;  // why it was not read, to follow the file's name
};

// At most `limit` bytes from the start of the regular file at `path`; none, and no problem,
// when nothing has that name.
WholeFileRead ReadWholeFile(const QString& path, qint64 limit);

// Replaces the file at `path` (or makes it) with `bytes`, keeping the old file's permissions.
// With `keepSuffix`, the old file stays under the first free name of "<path><keepSuffix>",
// "<path><keepSuffix>.1", ... The reason when it fails; the file at `path` is then as it was
// and nothing else is left behind.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, const QString& keepSuffix = {});

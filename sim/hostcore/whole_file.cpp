// Whole-file reads and writes with Qt's paths, bytes and texts, over the Qt-free safe file access.
#include "hostcore/whole_file.h"

#include <QFile>

#include <cstring>

#include "hal/safe_file.h"

namespace {

// The C library gives its message in the locale's encoding, hence the local 8-bit decoding.
QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString LeftAlone(const SafeFileResult& result)
{
    return QString::fromStdString(SAFEFILE_LeftAlone(result.kind));
}

}  // namespace

WholeFileRead ReadWholeFile(const QString& path, qint64 limit)
{
    WholeFileRead read;
    // The whole limit is allocated before the read, so the limit is also the memory a call takes,
    // however small the file.
    read.bytes.resize(limit);
    size_t size = 0;
    const SafeFileResult result = SAFEFILE_Read(QFile::encodeName(path).toStdString(),
                                                reinterpret_cast<uint8_t*>(read.bytes.data()),
                                                static_cast<size_t>(limit), size);
    // Cut to what was read, or to nothing on any other outcome, so that the unfilled rest of the
    // buffer never reaches the caller.
    read.bytes.resize(result.outcome == SafeFileOutcome::Done ? static_cast<qsizetype>(size) : 0);
    // Outcomes not named here leave the problem unset; a missing file is told from a failed read
    // that way.
    if (result.outcome == SafeFileOutcome::NotRegular) {
        read.problem = LeftAlone(result);
    } else if (result.outcome == SafeFileOutcome::Failed) {
        read.problem = QStringLiteral("could not be read (%1)").arg(SystemError(result.error));
    }
    return read;
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, const QString& keepSuffix)
{
    SafeFileReplacing how;
    how.keep_suffix = QFile::encodeName(keepSuffix).toStdString();
    const std::string target = QFile::encodeName(path).toStdString();
    const SafeFileResult result = SAFEFILE_Replace(target, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                   static_cast<size_t>(bytes.size()), how);
    // An empty optional means success here; a text is the reason for failure.
    if (result.outcome == SafeFileOutcome::Done) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(SAFEFILE_WriteProblem(result, target, how).c_str());
}

// The settings file: an INI text kept line by line, and the standard set-up in it.
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

const char* const SETTINGS_FILE_NAME = "default.orvoconf";
const char* const SETTINGS_NO_CARD = "No Card";

namespace {

// A settings file is a few hundred bytes; anything far larger is some other file.
constexpr qint64 MAX_SETTINGS_BYTES = 64 * 1024;
constexpr int MAX_KEPT_COPIES = 100;

const QByteArray CONFIGURATION_SECTION = "configuration";
const QByteArray CONFIGURATION_KEY = "configuration";
const QByteArray UI_KEY = "ui";
const QByteArray CUSTOMER_ACCESS_CODE_KEY = "customer_access_code";
constexpr int ACCESS_CODE_DIGITS = 4;
const QByteArray DEFAULT_ACCESS_CODE = "0000";
const QByteArray EXTRA_BOARDS_SECTION = "ExtraBoards";

bool SameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsComment(const QByteArray& line)
{
    return line.isEmpty() || line.startsWith(';') || line.startsWith('#');
}

bool IsSection(const QByteArray& line)
{
    return line.startsWith('[') && line.endsWith(']');
}

QByteArray SlotKey(int slot)
{
    return QByteArray::number(slot);
}

QString FilePath(const QString& folder)
{
    return QDir(folder).filePath(QString::fromLatin1(SETTINGS_FILE_NAME));
}

// The first free name of "<path>.damaged", ".damaged.1", ...; empty when all are taken.
QString KeptName(const QString& path)
{
    for (int n = 0; n < MAX_KEPT_COPIES; ++n) {
        const QString name = path + QStringLiteral(".damaged") + (n == 0 ? QString() : QStringLiteral(".%1").arg(n));
        if (!QFileInfo::exists(name)) {
            return name;
        }
    }
    return {};
}

// The code of exactly four decimal digits; none for anything else.
std::optional<uint16_t> ParseAccessCode(const QByteArray& text)
{
    const bool digits = text.size() == ACCESS_CODE_DIGITS &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? std::optional<uint16_t>(static_cast<uint16_t>(text.toUInt())) : std::nullopt;
}

struct FileContents {
    std::optional<IniDocument> document;  // none when the file is there and cannot be used
    QString reason;                       // why not
    bool damaged = false;                 // its contents are no settings: a save keeps them aside
};

// A missing file reads as an empty text.
FileContents Load(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        return {IniDocument(), {}};
    }
    if (!QFileInfo(path).isFile()) {
        return {std::nullopt, QStringLiteral("%1 is not a file").arg(path)};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, QStringLiteral("%1 could not be read (%2)").arg(path, file.errorString())};
    }
    const QByteArray bytes = file.read(MAX_SETTINGS_BYTES + 1);
    std::optional<IniDocument> document = IniDocument::Parse(bytes);
    if (!document) {
        return {std::nullopt, QStringLiteral("%1 is damaged or not a settings file").arg(path), true};
    }
    return {std::move(document), {}};
}

}  // namespace

std::optional<IniDocument> IniDocument::Parse(const QByteArray& bytes)
{
    if (bytes.size() > MAX_SETTINGS_BYTES || bytes.contains('\0')) {
        return std::nullopt;
    }
    IniDocument document;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray text = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const QByteArray line = text.trimmed();
        if (IsSection(line)) {
            document.sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
        } else if (IsComment(line)) {
            document.sections.back().lines.push_back({text, {}, {}});
        } else if (const qsizetype equals = line.indexOf('='); equals > 0) {
            document.sections.back().lines.push_back({text, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
        } else {
            return std::nullopt;
        }
    }
    // The split leaves an empty line for the final line break.
    std::vector<Line>& last = document.sections.back().lines;
    if (!last.empty() && last.back().text.isEmpty() && last.back().key.isEmpty()) {
        last.pop_back();
    }
    return document;
}

template <class Document>
auto IniDocument::FindLine(Document& document, const QByteArray& section, const QByteArray& key)
    -> decltype(&document.sections.front().lines.front())
{
    for (auto& candidate : document.sections) {
        if (!SameName(candidate.name, section)) {
            continue;
        }
        for (auto& line : candidate.lines) {
            if (!line.key.isEmpty() && SameName(line.key, key)) {
                return &line;
            }
        }
    }
    return nullptr;
}

QByteArray IniDocument::Read(const QByteArray& section, const QByteArray& key, const QByteArray& fallback) const
{
    const Line* line = FindLine(*this, section, key);
    return line ? line->value : fallback;
}

int IniDocument::ReadInteger(const QByteArray& section, const QByteArray& key, int fallback) const
{
    bool ok = false;
    const int value = Read(section, key, {}).toInt(&ok, 10);
    return ok ? value : fallback;
}

void IniDocument::Write(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    if (Line* line = FindLine(*this, section, key)) {
        line->value = value;
        line->text = line->key + '=' + value;
        return;
    }
    auto found = std::find_if(sections.begin() + 1, sections.end(),
                              [&section](const Section& candidate) { return SameName(candidate.name, section); });
    if (found == sections.end()) {
        sections.push_back({section, {}});
        found = sections.end() - 1;
    }
    // After the section's last entry, before the blank lines that end it.
    auto at = found->lines.end();
    while (at != found->lines.begin() && (at - 1)->key.isEmpty() && (at - 1)->text.trimmed().isEmpty()) {
        --at;
    }
    found->lines.insert(at, Line{key + '=' + value, key, value});
}

QByteArray IniDocument::Text() const
{
    QByteArray text;
    for (const Section& section : sections) {
        if (&section != &sections.front()) {
            text += '[' + section.name + "]\n";
        }
        for (const Line& line : section.lines) {
            text += line.text + '\n';
        }
    }
    return text;
}

QString SettingsFolder(const QString& programFolder)
{
    const QString overridden = qEnvironmentVariable("ORVO_SETTINGS_DIR");
    return overridden.isEmpty() ? programFolder : overridden;
}

SettingsReading ReadSettings(const QString& folder)
{
    const FileContents contents = Load(FilePath(folder));
    SettingsReading reading;
    if (!contents.document) {
        reading.problem = QStringLiteral("The settings file %1; the standard settings apply.").arg(contents.reason);
        return reading;
    }
    const IniDocument& ini = *contents.document;
    StandardSetup& setup = reading.setup;
    setup.configuration = ini.ReadInteger(CONFIGURATION_SECTION, CONFIGURATION_KEY, setup.configuration);
    setup.ui = ini.ReadInteger(CONFIGURATION_SECTION, UI_KEY, setup.ui);
    const QByteArray code = ini.Read(CONFIGURATION_SECTION, CUSTOMER_ACCESS_CODE_KEY, DEFAULT_ACCESS_CODE);
    if (const std::optional<uint16_t> parsed = ParseAccessCode(code)) {
        setup.customerAccessCode = *parsed;
    } else {
        reading.problem = QStringLiteral("The customer access code in the settings file %1 is not four decimal "
                                         "digits; the code %2 applies.")
                              .arg(FilePath(folder), QString::fromLatin1(DEFAULT_ACCESS_CODE));
    }
    for (int slot = 0; slot < SETTINGS_EXTRA_BOARDS; ++slot) {
        setup.extraBoards[slot] = QString::fromLatin1(
            ini.Read(EXTRA_BOARDS_SECTION, SlotKey(slot), setup.extraBoards[slot].toLatin1()));
    }
    return reading;
}

std::optional<QString> SaveSettings(const QString& folder, const StandardSetup& setup)
{
    const QString path = FilePath(folder);
    const FileContents contents = Load(path);
    if (!contents.document && !contents.damaged) {
        return QStringLiteral("The settings were not saved: the settings file %1.").arg(contents.reason);
    }
    const bool damaged = contents.damaged;
    IniDocument ini = contents.document.value_or(IniDocument());
    ini.Write(CONFIGURATION_SECTION, CONFIGURATION_KEY, QByteArray::number(setup.configuration));
    ini.Write(CONFIGURATION_SECTION, UI_KEY, QByteArray::number(setup.ui));
    for (int slot = 0; slot < SETTINGS_EXTRA_BOARDS; ++slot) {
        ini.Write(EXTRA_BOARDS_SECTION, SlotKey(slot), setup.extraBoards[slot].toLatin1());
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("The settings were not saved to %1: %2").arg(path, file.errorString());
    }
    file.write(ini.Text());
    const QString kept = damaged ? KeptName(path) : QString();
    if (damaged) {
        if (kept.isEmpty() || !QFile::rename(path, kept)) {
            file.cancelWriting();
            return QStringLiteral("The settings were not saved to %1: the damaged file there could not be kept aside")
                .arg(path);
        }
    }
    if (!file.commit()) {
        if (damaged) {
            QFile::rename(kept, path);
        }
        return QStringLiteral("The settings were not saved to %1: %2").arg(path, file.errorString());
    }
    return std::nullopt;
}

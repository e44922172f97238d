// The settings file: an INI text kept line by line, and the standard set-up in it.
#include "settings_file.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

#include "core/value_codes.h"
#include "whole_file.h"

const char* const SETTINGS_FILE_NAME = "default.orvoconf";
const char* const SETTINGS_NO_CARD = "No Card";

namespace {

// A settings file is a few hundred bytes; anything far larger is some other file.
constexpr qint64 MAX_SETTINGS_BYTES = 64 * 1024;
const QByteArray UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

const QByteArray CONFIGURATION_SECTION = "configuration";
const QByteArray CONFIGURATION_KEY = "configuration";
const QByteArray UI_KEY = "ui";
constexpr int ACCESS_CODE_DIGITS = 4;
const QByteArray EXTRA_BOARDS_SECTION = "ExtraBoards";
const QString DAMAGED_SUFFIX = QStringLiteral(".damaged");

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

// The lines of the text, each ended by LF, CR LF or a lone CR; the last one by the end of the
// text, so a final line break leaves an empty line last.
std::vector<QByteArray> SplitLines(const QByteArray& text)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != '\n' && text[at] != '\r') {
            continue;
        }
        lines.push_back(text.sliced(start, at - start));
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
        }
        start = at + 1;
    }
    lines.push_back(text.sliced(start));
    return lines;
}

QByteArray SlotKey(int slot)
{
    return QByteArray::number(slot);
}

QString FilePath(const QString& folder)
{
    return QDir(folder).filePath(QString::fromLatin1(SETTINGS_FILE_NAME));
}

std::optional<int> ParseDecimal(const QByteArray& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A number that is one of `codes`; none for anything else.
std::optional<int> ParseCode(const QByteArray& text, ValueCodes codes)
{
    const std::optional<int> number = ParseDecimal(text);
    return number && VALUECODES_Contain(codes, *number) ? number : std::nullopt;
}

// One of the board configurations, or none.
std::optional<int> ParseConfiguration(const QByteArray& text)
{
    return ParseCode(text, CONFIGURATION_CODES);
}

std::optional<int> ParseBrand(const QByteArray& text)
{
    return ParseCode(text, BRAND_CODES);
}

// The code of exactly four decimal digits; none for anything else.
std::optional<int> ParseAccessCode(const QByteArray& text)
{
    const bool digits = text.size() == ACCESS_CODE_DIGITS &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? ParseDecimal(text) : std::nullopt;
}

// A key of section "configuration" that takes only some values. Any other value, a non-number
// too, gets one message that names the key but not the value, and the default stands.
struct CheckedKey {
    QByteArray key;
    const char* meaning;   // what the value stands for
    const char* rule;      // what a good value is
    const char* fallback;  // the default that applies instead
    std::optional<int> (*parse)(const QByteArray& text);
    void (*apply)(StandardSetup& setup, int value);
};

const CheckedKey CHECKED_KEYS[] = {
    {CONFIGURATION_KEY, "board configuration", "0 to 10, or 255 for none", "configuration 1", ParseConfiguration,
     [](StandardSetup& setup, int value) { setup.configuration = value; }},
    {UI_KEY, "brand", "a brand code (0, 1, 4 or 7)", "brand 4", ParseBrand,
     [](StandardSetup& setup, int value) { setup.ui = value; }},
    {"customer_access_code", "customer access code", "four decimal digits", "the code 0000", ParseAccessCode,
     [](StandardSetup& setup, int value) { setup.customerAccessCode = static_cast<uint16_t>(value); }},
};

struct FileContents {
    std::optional<IniDocument> document;  // none when the file is there and cannot be used
    QString reason;                       // why not
    bool damaged = false;                 // its contents are no settings: a save keeps them aside
};

// A missing file reads as an empty text.
FileContents Load(const QString& path)
{
    const WholeFileRead read = ReadWholeFile(path, MAX_SETTINGS_BYTES + 1);
    if (read.problem) {
        return {std::nullopt, path + ' ' + *read.problem};
    }
    std::optional<IniDocument> document = IniDocument::Parse(read.bytes);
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
    const QByteArray text =
        bytes.startsWith(UTF8_BYTE_ORDER_MARK) ? bytes.sliced(UTF8_BYTE_ORDER_MARK.size()) : bytes;
    for (const QByteArray& unended : SplitLines(text)) {
        const QByteArray line = unended.trimmed();
        if (IsSection(line)) {
            document.sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
        } else if (IsComment(line)) {
            document.sections.back().lines.push_back({unended, {}, {}});
        } else if (const qsizetype equals = line.indexOf('='); equals > 0) {
            document.sections.back().lines.push_back(
                {unended, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
        } else {
            return std::nullopt;
        }
    }
    // The final line break leaves an empty line.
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

std::optional<QByteArray> IniDocument::Read(const QByteArray& section, const QByteArray& key) const
{
    const Line* line = FindLine(*this, section, key);
    return line ? std::optional<QByteArray>(line->value) : std::nullopt;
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
    const QString path = FilePath(folder);
    const FileContents contents = Load(path);
    SettingsReading reading;
    if (!contents.document) {
        reading.problem = QStringLiteral("The settings file %1; the standard settings apply.").arg(contents.reason);
        return reading;
    }
    const IniDocument& ini = *contents.document;
    QStringList problems;
    for (const CheckedKey& entry : CHECKED_KEYS) {
        const std::optional<QByteArray> text = ini.Read(CONFIGURATION_SECTION, entry.key);
        if (!text) {
            continue;
        }
        if (const std::optional<int> value = entry.parse(*text)) {
            entry.apply(reading.setup, *value);
        } else {
            problems << QStringLiteral("The %1 (\"%2\") in the settings file %3 is not %4; %5 applies.")
                            .arg(QString::fromLatin1(entry.meaning), QString::fromLatin1(entry.key), path,
                                 QString::fromLatin1(entry.rule), QString::fromLatin1(entry.fallback));
        }
    }
    for (int slot = 0; slot < SETTINGS_EXTRA_BOARDS; ++slot) {
        QString& card = reading.setup.extraBoards[slot];
        card = QString::fromLatin1(ini.Read(EXTRA_BOARDS_SECTION, SlotKey(slot)).value_or(card.toLatin1()));
    }
    if (!problems.isEmpty()) {
        reading.problem = problems.join(QLatin1Char('\n'));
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
    IniDocument ini = contents.document.value_or(IniDocument());
    ini.Write(CONFIGURATION_SECTION, CONFIGURATION_KEY, QByteArray::number(setup.configuration));
    ini.Write(CONFIGURATION_SECTION, UI_KEY, QByteArray::number(setup.ui));
    for (int slot = 0; slot < SETTINGS_EXTRA_BOARDS; ++slot) {
        ini.Write(EXTRA_BOARDS_SECTION, SlotKey(slot), setup.extraBoards[slot].toLatin1());
    }
    const QString keepSuffix = contents.damaged ? DAMAGED_SUFFIX : QString();
    if (const std::optional<QString> error = WriteWholeFile(path, ini.Text(), keepSuffix)) {
        return QStringLiteral("The settings were not saved to %1: %2").arg(path, *error);
    }
    return std::nullopt;
}

// The settings file "default.orvoconf": the standard set-up (board configuration, brand, the
// customer access code and the cards in their slots) as an INI text in the program's folder, or
// in the folder that ORVO_SETTINGS_DIR names. Read key by key with defaults; written whole
// through a temporary file and a rename, keeping every other section, key and comment it holds.
// A name that is not a regular file (a symbolic link, a FIFO) is never read, written or renamed.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// An INI text: sections of "key=value" lines; comments, blank lines and unknown keys are kept
// as they are. Section and key names compare without regard to case. Lines may end in LF, CR LF
// or a lone CR (a save ends them all in LF), and a leading UTF-8 byte-order mark is dropped.
class IniDocument {
public:
    // None when the bytes are not an INI text: a line that is neither a section, an entry, a
    // comment nor blank, a NUL byte, or more than a settings file can hold.
    static std::optional<IniDocument> Parse(const QByteArray& bytes);

    // The value, trimmed; none when the section or key is missing.
    std::optional<QByteArray> Read(const QByteArray& section, const QByteArray& key) const;
    // Replaces the key's value in place, or adds the key at the end of its section, or the
    // section at the end of the text.
    void Write(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    QByteArray Text() const;

private:
    struct Line {
        QByteArray text;  // as read, for comments and blank lines
        QByteArray key;   // empty for a line that is not an entry
        QByteArray value;
    };
    struct Section {
        QByteArray name;  // empty for the lines before the first section
        std::vector<Line> lines;
    };
    // The entry's line, const or not as the document is; null when missing.
    template <class Document>
    static auto FindLine(Document& document, const QByteArray& section, const QByteArray& key)
        -> decltype(&document.sections.front().lines.front());

    std::vector<Section> sections{Section{}};
};

constexpr int SETTINGS_EXTRA_BOARDS = 8;

struct StandardSetup {
    int configuration = 1;
    int ui = 4;
    // The code that returns the controller to the customer level, read as four decimal digits.
    // Only the file's author sets it: a save keeps the file's entry as it is.
    uint16_t customerAccessCode = 0;
    // Per slot the card's name, "No Card" for an empty slot; "0" when the file has no entry.
    std::array<QString, SETTINGS_EXTRA_BOARDS> extraBoards{"0", "0", "0", "0", "0", "0", "0", "0"};
};

extern const char* const SETTINGS_FILE_NAME;
extern const char* const SETTINGS_NO_CARD;

// ORVO_SETTINGS_DIR when set, otherwise `programFolder`.
QString SettingsFolder(const QString& programFolder);

struct SettingsReading {
    StandardSetup setup;
    std::optional<QString> problem;  // what in the file was not used, a line for each; the defaults stand for it
};

// The standard set-up from the file in `folder`; the defaults for a missing file or key. A file
// that cannot be read or is no INI text gives the defaults and says why; it is left as it is. A
// configuration that is none of 0..10 and 255, a brand that is no brand code, or a customer
// access code that is not four decimal digits gives that key's default and one line that names
// the key, without repeating what the file holds.
SettingsReading ReadSettings(const QString& folder);
// Writes the set-up into the file in `folder`, keeping what else the file holds; a damaged
// file is kept aside as "default.orvoconf.damaged" (or ".damaged.1", ...) once the new text is
// written in full. Returns why it failed (a full disk, a name that is not a regular file); the
// file is then as it was.
std::optional<QString> SaveSettings(const QString& folder, const StandardSetup& setup);

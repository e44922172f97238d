// Reads the entries of a gettext PO file.
#include "po_reader.h"

#include <optional>
#include <sstream>

namespace {

struct Field {
    const char* keyword;
    std::string PoEntry::*member;
};

constexpr Field kFields[] = {
    {"msgctxt", &PoEntry::context},
    {"msgid", &PoEntry::msgid},
    {"msgstr", &PoEntry::msgstr},
};

// Decodes one quoted PO string ("..." with C escapes); nullopt when it is malformed.
std::optional<std::string> DecodeQuoted(const std::string& text)
{
    const size_t open = text.find_first_not_of(" \t");
    const size_t close = text.find_last_not_of(" \t");
    // Blanks around the quotes are ignored. A lone quote would be both open and close, so it is
    // refused; "" gives an empty string.
    if (open == std::string::npos || text[open] != '"' || close == open || text[close] != '"') {
        return std::nullopt;
    }
    std::string out;
    for (size_t i = open + 1; i < close; ++i) {
        char c = text[i];
        if (c == '"') {
            return std::nullopt;
        }
        if (c == '\\') {
            // A backslash right before the last quote escapes that quote, so the string has no end
            // and is malformed.
            if (++i >= close) {
                return std::nullopt;
            }
            switch (text[i]) {
            case '\\': c = '\\'; break;
            case '"': c = '"'; break;
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case 'r': c = '\r'; break;
            default: return std::nullopt;
            }
        }
        out += c;
    }
    return out;
}

// Collects one entry at a time in `current`; `seen` and `target` belong to it and are cleared with
// it in Finish. Lines must come in file order, then Result once, as it closes the last entry and
// moves the list out.
class PoParser {
public:
    PoParser(const std::string& fileName, Diagnostics& diag) : fileName(fileName), diag(diag) {}

    void Line(const std::string& line, int number)
    {
        // Blank and comment lines end the entry, so a string line after a comment is an error and
        // not a continuation.
        if (line.empty() || line[0] == '#') {
            Finish();
            return;
        }
        if (line[0] == '"') {
            Continue(line, number);
            return;
        }
        for (const Field& field : kFields) {
            const std::string keyword = field.keyword;
            // The blank after the keyword is required, so msgid_plural and msgstr[0] do not pass
            // as msgid and msgstr but are reported as unknown lines.
            if (line.compare(0, keyword.size(), keyword) == 0 && line.size() > keyword.size() &&
                line[keyword.size()] == ' ') {
                Start(field, line.substr(keyword.size()), number);
                return;
            }
        }
        Error(number, "unknown line '" + line + "'");
    }

    std::vector<PoEntry> Result()
    {
        Finish();
        return std::move(entries);
    }

private:
    void Start(const Field& field, const std::string& rest, int number)
    {
        const unsigned bit = FieldBit(field);
        // A context or an id after a translation begins the next entry.
        if (current && (seen & FieldBit(kFields[2])) && bit != FieldBit(kFields[2])) {
            Finish();
        }
        if (!current) {
            current = PoEntry{};
            current->line = number;
        }
        // A repeated field is reported and its text dropped. With no target, its continuation
        // lines are reported as well.
        if (seen & bit) {
            Error(number, std::string("second ") + field.keyword + " in one entry");
            target = nullptr;
            return;
        }
        seen |= bit;
        target = &((*current).*(field.member));
        Continue(rest, number);
    }

    // Works by address: `field` must be an element of kFields itself, not a copy. The bits are 1,
    // 2 and 4 for msgctxt, msgid and msgstr.
    static unsigned FieldBit(const Field& field) { return 1u << (&field - kFields); }

    void Continue(const std::string& quoted, int number)
    {
        if (!target) {
            Error(number, "a string outside an entry");
            return;
        }
        const auto decoded = DecodeQuoted(quoted);
        if (!decoded) {
            Error(number, "malformed string " + quoted);
            return;
        }
        *target += *decoded;
    }

    // Adds nothing when no entry is open, so a run of blank lines has no effect. An entry lacking
    // msgid or msgstr is reported under the line it started on and left out; one with an empty
    // msgstr is kept.
    void Finish()
    {
        if (current) {
            if (!(seen & FieldBit(kFields[1])) || !(seen & FieldBit(kFields[2]))) {
                Error(current->line, "entry without msgid or msgstr");
            } else if (!current->context.empty() || !current->msgid.empty()) {
                entries.push_back(*current);
            }
            // An entry without context and id is the header: skipped.
        }
        current.reset();
        target = nullptr;
        seen = 0;
    }

    void Error(int number, const std::string& what) { diag.Add(fileName + ":" + std::to_string(number), what); }

    const std::string& fileName;
    Diagnostics& diag;
    std::vector<PoEntry> entries;
    std::optional<PoEntry> current;
    std::string* target = nullptr;
    unsigned seen = 0;  // one bit per field of kFields already given
};

}  // namespace

std::vector<PoEntry> ReadPo(const std::string& content, const std::string& fileName, Diagnostics& diag)
{
    PoParser parser(fileName, diag);
    std::istringstream in(content);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Files with CR LF line ends leave a '\r' that would otherwise follow the closing quote
        // and make the string malformed.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        parser.Line(line, number);
    }
    return parser.Result();
}

// Reading and validating the board message tables.
#include "boardtables.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "tsv.h"

namespace {

// Turns the three tables into BoardTables, collecting faults instead of stopping at the first.
// ReadBoardTables runs ReadLists, ReadMessages and ReadExtra, which hand Reader::ForEachRow a
// callback that checks a row's fields and appends the accepted row. Lists come first because
// messages are stored by list number. Each Reader refers to the caller's error vector, and growth
// of that vector is what marks the whole read as failed.
constexpr int KNOWN_BOARD_TYPES[] = {3, 4, 5, 6, 24, 32, 33, 34, 35, 36, 37, 64, 65, 66, 67};
constexpr int MAX_REGISTER = 4095;

struct Reader {
    std::string path;
    // A reference, so a Reader passed by value still reports into the caller's vector.
    std::vector<std::string>& errors;

    void Fail(int line, const std::string& problem)
    {
        errors.push_back(path + ":" + std::to_string(line) + ": " + problem);
    }

    // A fault of the file as a whole.
    void FailFile(const std::string& problem) { errors.push_back(path + ": " + problem); }

    // Calls `row` with the fields of every data row, the header checked against `columns`.
    bool ForEachRow(const std::vector<std::string>& columns,
        const std::function<void(int, const std::vector<std::string>&)>& row)
    {
        tsv::Table table;
        // On failure no row reaches the callback. A true result means only that the table was
        // read; the callback may still have rejected rows.
        if (!tsv::Read(path, {columns}, table, errors)) {
            return false;
        }
        for (const tsv::Row& r : table.rows) {
            row(r.line, r.fields);
        }
        return true;
    }

    // Both bounds are inclusive. The whole text must be consumed, so "12x", an empty field and a
    // value too large for int are all refused. `value` may already hold an out-of-range number
    // when this returns false.
    bool Number(int line, const std::string& text, int min, int max, int& value)
    {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
            Fail(line, "'" + text + "' is not a number in " + std::to_string(min) + ".." + std::to_string(max));
            return false;
        }
        return true;
    }

    // Explicit ASCII ranges keep the check independent of the locale. A leading digit is accepted.
    bool Name(int line, const std::string& text)
    {
        const bool valid = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!valid) {
            Fail(line, "'" + text + "' is not a variable name");
        }
        return valid;
    }

    bool Direction(int line, const std::string& text, bool allow_both)
    {
        if (text == "in" || text == "out" || (allow_both && text == "both")) {
            return true;
        }
        Fail(line, "'" + text + "' is not a direction");
        return false;
    }
};

void ReadLists(Reader reader, BoardTables& tables)
{
    const std::vector<std::string> columns = {"list", "type", "node", "presence"};
    const bool read = reader.ForEachRow(columns, [&](int line, const std::vector<std::string>& f) {
        BoardListRow row;
        // The chain stops at the first bad field, so a row yields at most one of these faults.
        if (!reader.Number(line, f[0], 0, BOARD_LIST_COUNT - 1, row.list)
            || !reader.Number(line, f[1], 0, 1021, row.type) || !reader.Number(line, f[2], 0, 15, row.node)
            || !reader.Name(line, f[3])) {
            return;
        }
        // The number of lists accepted so far is the next number expected, which catches gaps and
        // duplicates. A rejected row is not counted: if list 3 is refused, the size stays 3 and
        // list 4 is reported as out of order too.
        if (row.list != static_cast<int>(tables.lists.size())) {
            reader.Fail(line, "list " + f[0] + " out of order");
            return;
        }
        if (std::find(std::begin(KNOWN_BOARD_TYPES), std::end(KNOWN_BOARD_TYPES), row.type)
            == std::end(KNOWN_BOARD_TYPES)) {
            reader.Fail(line, "unknown board type " + f[1]);
            return;
        }
        row.presence = f[3];
        tables.lists.push_back(row);
    });
    // Checked only if the table was read, so an unreadable file does not also draw a complaint
    // about its count.
    if (read && tables.lists.size() != BOARD_LIST_COUNT) {
        reader.FailFile("expected " + std::to_string(BOARD_LIST_COUNT) + " lists");
    }
}

void ReadMessages(Reader reader, BoardTables& tables)
{
    // One entry per list, created up front, so a list number that passes the range check below is
    // a valid index.
    tables.messages.assign(tables.lists.size(), {});
    const std::vector<std::string> columns = {"list", "direction", "register", "variable"};
    const bool read = reader.ForEachRow(columns, [&](int line, const std::vector<std::string>& f) {
        BoardMessageRow row;
        row.line = line;
        if (!reader.Number(line, f[0], 0, static_cast<int>(tables.lists.size()) - 1, row.list)
            || !reader.Direction(line, f[1], false) || !reader.Number(line, f[2], 0, MAX_REGISTER, row.reg)
            || !reader.Name(line, f[3])) {
            return;
        }
        row.input = f[1] == "in";
        row.variable = f[3];
        auto& list = tables.messages[row.list];
        // Inputs must precede outputs within a list. Unlike the faults above, this one still
        // appends the row, so for in, out, in, in only the third row is reported: the fourth
        // follows an input again.
        if (row.input && !list.empty() && !list.back().input) {
            reader.Fail(line, "an input after the outputs of list " + f[0]);
        }
        list.push_back(row);
    });
    for (size_t list = 0; read && list < tables.messages.size(); ++list) {
        // Rejected rows were not stored, so a list whose rows all failed is reported here as well.
        if (tables.messages[list].empty() || tables.messages[list].size() > 255) {
            reader.FailFile("list " + std::to_string(list) + " needs 1..255 messages");
        }
    }
}

void ReadExtra(Reader reader, BoardTables& tables)
{
    const std::vector<std::string> columns
        = {"row", "register", "variable", "extern_heat", "cooling", "cooling_register", "cooling_variable"};
    const bool read = reader.ForEachRow(columns, [&](int line, const std::vector<std::string>& f) {
        ExtraBoardRow row;
        if (!reader.Number(line, f[0], 0, EXTRA_BOARD_ROW_COUNT - 1, row.row)
            || !reader.Number(line, f[1], 0, MAX_REGISTER, row.reg) || !reader.Name(line, f[2])
            || !reader.Direction(line, f[3], true) || !reader.Direction(line, f[4], true)) {
            return;
        }
        // Same rule as for the lists: a row's number must equal the count of rows accepted before
        // it.
        if (row.row != static_cast<int>(tables.extra.size())) {
            reader.Fail(line, "row " + f[0] + " out of order");
            return;
        }
        row.variable = f[2];
        row.extern_heat = f[3];
        row.cooling = f[4];
        // Two dashes mean that cooling uses the row's own register and variable. A single dash
        // takes the next branch and fails there, as "-" is neither a number nor a name.
        if (f[5] == "-" && f[6] == "-") {
            row.cooling_reg = row.reg;
            row.cooling_variable = row.variable;
        } else if (!reader.Number(line, f[5], 0, MAX_REGISTER, row.cooling_reg) || !reader.Name(line, f[6])) {
            return;
        } else {
            row.cooling_variable = f[6];
        }
        tables.extra.push_back(row);
    });
    if (read && tables.extra.size() != EXTRA_BOARD_ROW_COUNT) {
        reader.FailFile("expected " + std::to_string(EXTRA_BOARD_ROW_COUNT) + " rows");
    }
}

}  // namespace

bool ReadBoardTables(const std::string& lists_path, const std::string& messages_path, const std::string& extra_path,
    BoardTables& tables, std::vector<std::string>& errors)
{
    // The caller's vector may already hold faults, so success is judged by growth, not by
    // emptiness.
    const size_t before = errors.size();
    ReadLists(Reader {lists_path, errors}, tables);
    // The messages name their lists, so they are read only when every list is there.
    if (tables.lists.size() == BOARD_LIST_COUNT) {
        ReadMessages(Reader {messages_path, errors}, tables);
    }
    // Does not depend on the lists, so its faults are reported in the same run even if the lists
    // failed.
    ReadExtra(Reader {extra_path, errors}, tables);
    return errors.size() == before;
}

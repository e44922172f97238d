// The catalogue reader shared by the generators.
#include "tsv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tsv {

namespace {

// Turns tab-separated text into rows that remember their line numbers. Read loads a file with
// ReadWholeFile and hands the text to Parse, which insists on the header before it takes rows
// split by SplitFields. Errors are added to the caller's list. Parse can return true and still
// have reported rows it left out, so a caller must check the list as well as the result.
std::string Joined(const std::vector<std::string>& fields)
{
    std::string text;
    for (const std::string& field : fields) {
        text += (text.empty() ? "" : " ") + field;
    }
    return text;
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

}  // namespace

// The tsv:: is needed: a plain Where would find this member and not the function above.
std::string Table::Where(int line) const { return tsv::Where(file, line); }

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        if (tab == std::string::npos) {
            // After a trailing tab, start equals the line's size and substr gives the empty last
            // field. Even an empty line yields one field, so fields[0] can be read.
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool Parse(const std::string& file, const std::string& text, const Layout& layout, Table& table,
           std::vector<std::string>& errors)
{
    table.file = file;
    table.rows.clear();
    const size_t columns = layout.columns.size();
    const std::string expected = "'" + Joined(layout.columns) + "' (tab-separated)";
    int header_line = 0;  // not seen yet
    int number = 0;
    for (std::string::size_type start = 0; start < text.size(); ++number) {
        // Without a final LF, find gives npos and min cuts it to the text's size, so the last line
        // is still read.
        const std::string::size_type end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const int at = number + 1;
        // Tested before blank and comment lines are skipped, so a CR LF there is refused as well.
        if (!line.empty() && line.back() == '\r') {
            errors.push_back(Where(file, at) + ": the line ends in CR LF; catalogues end their lines in LF alone");
            return false;
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields = SplitFields(line);
        if (header_line == 0) {
            if (fields != layout.columns) {
                errors.push_back(Where(file, at) + ": expected the header line " + expected + ", found '" +
                                 Joined(fields) + "'");
                return false;
            }
            header_line = at;
            continue;
        }
        // The first field alone decides, and before the field count, so a damaged repeat of the
        // header is still reported as a header.
        if (!layout.columns.empty() && fields[0] == layout.columns[0]) {
            errors.push_back(Where(file, at) + ": a header line among the rows (the header is line " +
                             std::to_string(header_line) + ")");
            continue;
        }
        // Rows that pass have exactly the layout's columns, which lets callers index a Row without
        // a check of their own.
        if (fields.size() != columns) {
            errors.push_back(Where(file, at) + ": expected " + std::to_string(columns) + " columns, found " +
                             std::to_string(fields.size()));
            continue;
        }
        table.rows.push_back({at, std::move(fields)});
    }
    if (header_line == 0) {
        errors.push_back(file + ": no header line; expected " + expected);
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error)
{
    std::error_code code;
    // The error_code form does not throw; a missing path gives false here and is reported when
    // opening fails. Some platforms let a folder be opened as a file, hence the test beforehand.
    if (std::filesystem::is_directory(path, code)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    // Binary mode keeps any CR, which Parse needs to see to refuse CR LF.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

bool Read(const std::string& path, const Layout& layout, Table& table, std::vector<std::string>& errors)
{
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) {
        // Clears the table so that rows of an earlier read are not taken for this file's.
        table.file = path;
        table.rows.clear();
        errors.push_back(error);
        return false;
    }
    return Parse(path, text, layout, table, errors);
}

}  // namespace tsv

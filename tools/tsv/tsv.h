// The one reader of the tab-separated catalogues in firmware/data/ that every generator uses.
//
// A catalogue is lines ending in LF: blank lines and lines starting with '#' are skipped; the
// first other line is the header, which must name exactly the expected columns; every further
// line is a row of exactly as many fields, split at each tab (an empty last field is a field).
// Lines ending in CR LF are refused, once per file, and so is a folder in place of a file. Every
// problem is one line "file:line: what" (or "file: what" for the file as a whole).
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

namespace tsv {

struct Row {
    int line = 0;  // in the file, from 1
    std::vector<std::string> fields;

    const std::string& operator[](std::size_t column) const { return fields[column]; }
};

struct Table {
    std::string file;  // as named in messages
    std::vector<Row> rows;

    // "file:line", the place of a row in messages.
    std::string Where(int line) const;
};

// What a reader expects of a file: its column names, in order, which its header line names.
struct Layout {
    std::vector<std::string> columns;
};

// Takes `text` (the contents of a file named `file`) as a table. Rows with the wrong number of
// fields and rows that repeat the header are reported and left out, and the rest is read. False
// with one error when the text cannot be taken as a table at all: CR LF line ends, or a wrong or
// missing header.
bool Parse(const std::string& file, const std::string& text, const Layout& layout, Table& table,
           std::vector<std::string>& errors);

// Reads the file at `path` and parses it as above; false with one error also when it is missing,
// cannot be read or is a folder.
bool Read(const std::string& path, const Layout& layout, Table& table, std::vector<std::string>& errors);

// Reads a whole file into `text`; false with one "path: what" error in `error` when it is
// missing, cannot be read or is a folder.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

// The fields of one line, split at every tab; "a\t" is two fields, the second empty.
std::vector<std::string> SplitFields(const std::string& line);

// The field as a whole decimal number; false when it is empty, holds anything else or does not
// fit T.
template <class T>
bool Number(const std::string& field, T& value)
{
    const char* end = field.data() + field.size();
    const auto [rest, error] = std::from_chars(field.data(), end, value);
    return !field.empty() && error == std::errc{} && rest == end;
}

}  // namespace tsv

// The menu compiler: turns the reviewable menu source into the menu image of the firmware,
// the top-level menus at their fixed references, and refuses a bad source with file, line and
// reason.
//
// The source is tab-separated; leading tabs nest a row under the row above it:
//   captions  TXT_<value 0>  TXT_<other values>     one per enumeration, 16 in all
//   menu      TXT_<title>  [items=LIST] [entry=COMMAND] [level=N] [visible=V]
//   setting   TXT_<row>    [chain=LIST] [level=N] [visible=V]
//   info      TXT_<row>    [level=N] [visible=V]
//   separator              [level=N] [visible=V]
//   edit      <VARIABLE>   [level=N] [visible=V]       (chain element: opens the edit screen; the
//                                                       variable needs limits of its own, and a
//                                                       variable whose limits follow other settings
//                                                       the limits command for it just before)
//   command   <COMMAND>    [level=N] [visible=V]       (chain element)
//   list      <LIST>                                   a shared sibling list, its rows nested
// The menus at depth 0 are the top-level menus, in the order of their fixed references. A menu
// holds menu, setting, info and separator rows; a setting holds edit and command rows. A row
// that names a list and has rows of its own shows its rows first, then the list's. V is
// "always", a variable name (shown while it is not 0) or "dyn:N" (dynamic condition N).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A row of the menu source that is not blank or a '#' comment; its leading tabs nest it.
struct SourceRow {
    int line;
    std::vector<std::string> fields;
};
std::vector<SourceRow> ReadSourceRows(const std::string& content);

// A file's name for error lines and its content.
struct SourceText {
    std::string name;
    std::string content;
};

// The names a menu source may use, each with its number.
struct MenuNames {
    std::map<std::string, uint16_t> texts;      // TXT_ names
    std::map<std::string, uint16_t> variables;  // variable names
    std::map<std::string, uint16_t> commands;   // command names
    // Variables without limits of their own, which no row may edit: an edit offers only values
    // its variable's limits hold.
    std::set<std::string> unlimited;
    // Limits commands by name, each with the variables it is for: every edit of such a variable
    // takes its command, and a limits command goes only before the edit of a variable it is for.
    std::map<std::string, std::set<std::string>> limits;
};

// Reads a catalogue whose first two columns are a number and a name (the further columns are
// checked by the header and ignored). Adds "<file>:<line>: <reason>" to `errors` for a bad row.
std::map<std::string, uint16_t> ReadNameTable(const SourceText& table, const std::vector<std::string>& columns,
                                              std::vector<std::string>& errors);
// The variables of variables.tsv that are no truth values and lack a minimum or a maximum.
std::set<std::string> ReadUnlimitedVariables(const SourceText& table, std::vector<std::string>& errors);
// The limits commands of menu-commands.tsv with the variables each is for (its limits column).
std::map<std::string, std::set<std::string>> ReadEditLimits(const SourceText& table, std::vector<std::string>& errors);
// The columns of menu-commands.tsv.
extern const std::vector<std::string> COMMAND_COLUMNS;

struct MenuImage {
    std::vector<uint8_t> bytes;  // MENUSYS_IMAGE_SIZE bytes, a reference indexing them; 0xFF unused
    struct Entry {
        uint16_t reference;
        uint8_t size;
        std::string what;  // "menu TXT_MENU (line 12)"
    };
    std::vector<Entry> listing;  // every node and the header, by reference
};

// Compiles the source with the top-level menus at `top_level` (ascending, from 2). False, with
// one line per problem in `errors`, when the source is refused.
bool CompileMenu(const SourceText& source, const MenuNames& names, const std::vector<uint16_t>& top_level,
                 MenuImage& image, std::vector<std::string>& errors);

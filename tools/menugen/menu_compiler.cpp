// The menu compiler: source rows into nodes and sibling lists, then the nodes packed into the
// image, each top-level menu followed by its subtree up to the next top-level reference.
#include "menu_compiler.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>

#include "catalogue_columns.h"
#include "tsv.h"
#include "ui/menusys.h"

std::vector<SourceRow> ReadSourceRows(const std::string& content)
{
    std::vector<SourceRow> rows;
    std::istringstream in(content);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t first = line.find_first_not_of('\t');
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        SourceRow row{number, {}};
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) {
            row.fields.push_back(field);
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

std::optional<long> ParseNumber(const std::string& text, long minimum, long maximum)
{
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

const std::vector<std::string> COMMAND_COLUMNS = {"code", "name", "meaning", "limits"};

std::map<std::string, uint16_t> ReadNameTable(const SourceText& table, const std::vector<std::string>& columns,
                                              std::vector<std::string>& errors)
{
    std::map<std::string, uint16_t> names;
    tsv::Table rows;
    tsv::Parse(table.name, table.content, {columns}, rows, errors);
    for (const tsv::Row& row : rows.rows) {
        const std::optional<long> number = ParseNumber(row[0], 0, 0xFFFF);
        if (!number || row[1].empty()) {
            errors.push_back(Where(table.name, row.line) + "expected a number and a name");
        } else if (!names.emplace(row[1], static_cast<uint16_t>(*number)).second) {
            errors.push_back(Where(table.name, row.line) + row[1] + " is named twice");
        }
    }
    return names;
}

std::set<std::string> ReadUnlimitedVariables(const SourceText& table, std::vector<std::string>& errors)
{
    const size_t kName = VariableColumn("name");
    const size_t kType = VariableColumn("type");
    const size_t kMin = VariableColumn("min");
    const size_t kMax = VariableColumn("max");
    std::set<std::string> unlimited;
    tsv::Table rows;
    tsv::Parse(table.name, table.content, {VARIABLE_COLUMNS}, rows, errors);
    for (const tsv::Row& row : rows.rows) {
        if (row[kType] != "BOOL" && (row[kMin] == "-" || row[kMax] == "-")) {
            unlimited.insert(row[kName]);
        }
    }
    return unlimited;
}

std::map<std::string, std::set<std::string>> ReadEditLimits(const SourceText& table, std::vector<std::string>& errors)
{
    std::map<std::string, std::set<std::string>> limits;
    std::map<std::string, std::string> command_of;  // a variable's limits command, once
    tsv::Table rows;
    tsv::Parse(table.name, table.content, {COMMAND_COLUMNS}, rows, errors);
    for (const tsv::Row& row : rows.rows) {
        if (row[3] == "-") {
            continue;
        }
        std::istringstream names(row[3]);
        for (std::string name; std::getline(names, name, ',');) {
            if (!command_of.emplace(name, row[1]).second) {
                errors.push_back(Where(table.name, row.line) + name + " is limited by " + command_of[name] + " already");
            }
            limits[row[1]].insert(name);
        }
    }
    return limits;
}

namespace {

// What a sibling list holds: menu items, or the elements of a setting's action chain.
enum class Role { Item, Chain };
enum class Operand { None, Text, Variable, Command };

struct Kind {
    const char* word;
    uint8_t type;
    Operand operand;
    Role role;             // the lists it may stand in
    const char* list_key;  // the attribute that names a shared list of its rows; null: no rows
    Role holds;            // what its rows are
};

constexpr Kind kKinds[] = {
    {"menu", MENUSYS_NODE_SUBMENU, Operand::Text, Role::Item, "items", Role::Item},
    {"setting", MENUSYS_NODE_SETTING, Operand::Text, Role::Item, "chain", Role::Chain},
    {"info", MENUSYS_NODE_INFO, Operand::Text, Role::Item, nullptr, Role::Item},
    {"separator", MENUSYS_NODE_SEPARATOR, Operand::None, Role::Item, nullptr, Role::Item},
    {"edit", MENUSYS_NODE_VARIABLE, Operand::Variable, Role::Chain, nullptr, Role::Item},
    {"command", MENUSYS_NODE_COMMAND, Operand::Command, Role::Chain, nullptr, Role::Item},
};

const char* Description(Role role)
{
    return role == Role::Item ? "a menu holds menu, setting, info and separator rows"
                              : "a chain holds edit and command rows";
}

struct Node {
    const Kind* kind = nullptr;
    int line = 0;
    std::string what;  // the row's words
    std::string name;  // its operand's name
    uint16_t operand = 0;
    uint8_t level = 0;
    uint16_t visibility = MENUSYS_ALWAYS_VISIBLE;
    uint16_t entry = 0;
    int rows = -1;          // its sibling list
    std::string list_name;  // a shared list that follows its own rows, or stands for them
    uint16_t reference = 0;
};

struct SiblingList {
    int line;
    std::string name;  // empty: the rows of one node
    std::optional<Role> holds;
    std::vector<int> nodes;
    int continuation = -1;  // a shared list whose rows follow these, the last of them ending both
    bool used = false;      // a shared list some row names
    bool replaced = false;  // a node's own list, empty, that the shared list it names stands for
    bool placed = false;
};

// The free room after the nodes of one top-level menu, up to the next one.
struct Region {
    uint32_t start;  // the top-level menu's reference
    uint32_t cursor;
    uint32_t end;
    bool overflowed = false;
};

class Compiler {
public:
    Compiler(const SourceText& source, const MenuNames& names, std::vector<std::string>& errors)
        : source_(source), names_(names), errors_(errors), first_error_(errors.size())
    {
    }

    bool Failed() const { return errors_.size() != first_error_; }

    void Parse()
    {
        lists_.push_back({0, "", Role::Item, {}});  // the top-level menus
        for (const SourceRow& row : ReadSourceRows(source_.content)) {
            ParseRow(row);
        }
    }

    void Resolve(size_t top_level_count)
    {
        for (Node& node : nodes_) {
            if (!node.list_name.empty()) {
                UseNamedList(node);
            }
        }
        for (const SiblingList& list : lists_) {
            if (!list.name.empty() && !list.used) {
                Error(list.line, "list " + list.name + " is used nowhere");
            } else if (list.nodes.empty() && list.line > 0 && !list.replaced) {
                Error(list.line, list.name.empty() ? "nothing is nested under it and it names no list"
                                                   : "list " + list.name + " has no rows");
            }
        }
        const size_t top_count = lists_[0].nodes.size();
        if (top_count != top_level_count) {
            FileError(std::to_string(top_count) + " top-level menus; the image has places for " +
                      std::to_string(top_level_count));
        }
        if (captions_.size() != MENUSYS_ENUMERATION_COUNT) {
            FileError(std::to_string(captions_.size()) + " caption pairs; the header holds " +
                      std::to_string(MENUSYS_ENUMERATION_COUNT));
        }
        for (const char* command : {"MENU_EDIT", "MENU_DYNAMIC_TEXT"}) {
            if (!names_.commands.count(command)) {
                FileError(std::string("the command table lacks ") + command + ", which the header names");
            }
        }
        if (!names_.variables.count("ACCESS_LEVEL")) {
            FileError("the variable table lacks ACCESS_LEVEL, which the header names");
        }
    }

    void Layout(const std::vector<uint16_t>& top_level, MenuImage& image)
    {
        image.bytes.assign(MENUSYS_IMAGE_SIZE, 0xFF);
        image.listing.clear();
        std::vector<Region> regions;
        const std::vector<int>& menus = lists_[0].nodes;
        for (size_t k = 0; k < menus.size() && k < top_level.size(); ++k) {
            Region region{top_level[k], top_level[k],
                          k + 1 < top_level.size() ? top_level[k + 1] : MENUSYS_IMAGE_SIZE};
            PlaceNode(menus[k], k + 1 == menus.size(), region);
            regions.push_back(region);
        }
        PlaceSharedLists(regions);
        const Region* room = nullptr;
        for (const Region& region : regions) {
            if (room == nullptr && region.end - region.cursor >= MENUSYS_HEADER_SIZE) {
                room = &region;
            }
        }
        if (room == nullptr) {
            FileError("no room for the header record");
        }
        if (Failed()) {
            return;
        }
        for (const SiblingList& list : lists_) {
            for (size_t i = 0; i < list.nodes.size(); ++i) {
                const bool last = IsLast(list, i);
                Encode(nodes_[list.nodes[i]], last ? 0 : Next(list, i), last, image);
            }
        }
        EncodeHeader(static_cast<uint16_t>(room->cursor), image);
    }

private:
    void Error(int line, const std::string& reason) { errors_.push_back(Where(source_.name, line) + reason); }
    void FileError(const std::string& reason) { errors_.push_back(source_.name + ": " + reason); }

    void ParseRow(const SourceRow& row)
    {
        size_t depth = 0;
        while (row.fields[depth].empty()) {
            ++depth;
        }
        const std::vector<std::string> words(row.fields.begin() + static_cast<long>(depth), row.fields.end());
        while (!open_.empty() && open_.back().depth > depth) {
            open_.pop_back();
        }
        if (depth == 0) {
            ParseTopLevelRow(words, row.line);
        } else if (open_.empty() || open_.back().depth != depth) {
            Error(row.line, "indented under nothing that holds rows");
        } else {
            ParseNode(words, row.line, open_.back().list, depth);
        }
    }

    void ParseTopLevelRow(const std::vector<std::string>& words, int line)
    {
        if (words[0] == "captions") {
            const std::optional<uint16_t> zero = Lookup(names_.texts, "text", words, 1, line);
            const std::optional<uint16_t> other = Lookup(names_.texts, "text", words, 2, line);
            if (zero && other) {
                captions_.push_back({*zero, *other});
            }
        } else if (words[0] == "list") {
            if (words.size() < 2 || words[1].empty()) {
                Error(line, "list needs a name");
            } else {
                // A second definition is refused; its rows are still read, for their own errors.
                const bool twice = named_.count(words[1]) != 0;
                if (twice) {
                    Error(line, "list " + words[1] + " is defined twice");
                } else {
                    named_[words[1]] = static_cast<int>(lists_.size());
                }
                lists_.push_back({line, twice ? "" : words[1], std::nullopt, {}});
                open_.push_back({1, static_cast<int>(lists_.size()) - 1});
            }
        } else if (words[0] == "menu") {
            ParseNode(words, line, 0, 0);
        } else {
            Error(line, "only menus, lists and caption pairs stand at the left margin");
        }
    }

    void ParseNode(const std::vector<std::string>& words, int line, int list, size_t depth)
    {
        const Kind* kind = nullptr;
        for (const Kind& candidate : kKinds) {
            if (words[0] == candidate.word) {
                kind = &candidate;
            }
        }
        if (kind == nullptr) {
            Error(line, "unknown row '" + words[0] + "'");
            return;
        }
        Node node;
        node.kind = kind;
        node.line = line;
        node.what = Join(words);
        if (kind->operand != Operand::None) {
            ParseOperand(node, words, line);
        }
        for (size_t i = kind->operand == Operand::None ? 1 : 2; i < words.size(); ++i) {
            if (!words[i].empty()) {
                ParseAttribute(node, words[i], line);
            }
        }
        if (kind->operand == Operand::Variable) {
            CheckEditLimits(node, lists_[list]);
        }
        SiblingList& into = lists_[list];
        if (!into.holds) {
            into.holds = kind->role;
        } else if (*into.holds != kind->role) {
            Error(line, std::string(kind->word) + " cannot stand here: " + Description(*into.holds));
        }
        const int index = static_cast<int>(nodes_.size());
        if (kind->list_key != nullptr) {
            node.rows = static_cast<int>(lists_.size());
            lists_.push_back({line, "", kind->holds, {}});
            open_.push_back({depth + 1, node.rows});
        }
        nodes_.push_back(node);
        lists_[list].nodes.push_back(index);
    }

    void ParseOperand(Node& node, const std::vector<std::string>& words, int line)
    {
        static const char* const kWhat[] = {"", "text", "variable", "command"};
        const Operand operand = node.kind->operand;
        const std::map<std::string, uint16_t>& table = operand == Operand::Text       ? names_.texts
                                                       : operand == Operand::Variable ? names_.variables
                                                                                      : names_.commands;
        const std::optional<uint16_t> value =
            Lookup(table, kWhat[static_cast<int>(operand)], words, 1, line);
        node.operand = value.value_or(0);
        node.name = words.size() > 1 ? words[1] : "";
        if (value && operand == Operand::Variable && names_.unlimited.count(words[1]) != 0) {
            Error(line, words[1] + " has no limits of its own: an edit offers only what its variable's limits hold");
        }
    }

    // An edit takes the limits command of its variable, among the commands since the chain's
    // edit before it; a limits command there is one meant for the variable.
    void CheckEditLimits(const Node& edit, const SiblingList& chain)
    {
        bool limited = false;
        for (auto n = chain.nodes.rbegin(); n != chain.nodes.rend() && nodes_[*n].kind->operand != Operand::Variable;
             ++n) {
            const auto command = names_.limits.find(nodes_[*n].name);
            if (command == names_.limits.end()) {
                continue;
            }
            if (command->second.count(edit.name) == 0) {
                Error(edit.line, command->first + " is not meant for " + edit.name);
            }
            limited = true;
        }
        if (limited) {
            return;
        }
        for (const auto& [command, variables] : names_.limits) {
            if (variables.count(edit.name) != 0) {
                Error(edit.line, edit.name + " follows other settings: its edit needs " + command + " before it");
            }
        }
    }

    std::optional<uint16_t> Lookup(const std::map<std::string, uint16_t>& table, const std::string& what,
                                   const std::vector<std::string>& words, size_t index, int line)
    {
        if (index >= words.size() || words[index].empty()) {
            Error(line, words[0] + " needs a " + what);
            return std::nullopt;
        }
        const auto found = table.find(words[index]);
        if (found == table.end()) {
            Error(line, "unknown " + what + " " + words[index]);
            return std::nullopt;
        }
        return found->second;
    }

    void ParseAttribute(Node& node, const std::string& attribute, int line)
    {
        const size_t equals = attribute.find('=');
        const std::string key = attribute.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : attribute.substr(equals + 1);
        if (key == "level") {
            const std::optional<long> level = ParseNumber(value, 0, 7);
            if (!level) {
                Error(line, "level must be 0 to 7");
            }
            node.level = static_cast<uint8_t>(level.value_or(0));
        } else if (key == "visible") {
            node.visibility = ParseVisibility(value, line);
        } else if (key == "entry" && node.kind->type == MENUSYS_NODE_SUBMENU) {
            node.entry = Lookup(names_.commands, "command", {key, value}, 1, line).value_or(0);
        } else if (node.kind->list_key != nullptr && key == node.kind->list_key && !value.empty()) {
            node.list_name = value;
        } else {
            Error(line, "unknown attribute '" + attribute + "' for " + node.kind->word);
        }
    }

    uint16_t ParseVisibility(const std::string& value, int line)
    {
        if (value == "always") {
            return MENUSYS_ALWAYS_VISIBLE;
        }
        if (value.rfind("dyn:", 0) == 0) {
            const std::optional<long> number = ParseNumber(value.substr(4), 0, MENUSYS_DYNAMIC - 1);
            if (!number) {
                Error(line, "a dynamic condition is dyn:0 to dyn:32767");
            }
            return static_cast<uint16_t>(MENUSYS_DYNAMIC | number.value_or(0));
        }
        return Lookup(names_.variables, "variable", {"visible", value}, 1, line).value_or(MENUSYS_ALWAYS_VISIBLE);
    }

    // A named list follows the node's own rows, or stands for them when it has none.
    void UseNamedList(Node& node)
    {
        SiblingList& own = lists_[node.rows];
        own.replaced = own.nodes.empty();
        const auto found = named_.find(node.list_name);
        if (found == named_.end()) {
            Error(node.line, "no list named " + node.list_name);
            return;
        }
        SiblingList& list = lists_[found->second];
        list.used = true;
        if (list.holds && *list.holds != node.kind->holds) {
            Error(node.line, "list " + list.name + " does not fit here: " + Description(node.kind->holds));
            return;
        }
        if (own.nodes.empty()) {
            node.rows = found->second;
        } else {
            own.continuation = found->second;
        }
    }

    bool IsLast(const SiblingList& list, size_t i) const { return i + 1 == list.nodes.size() && list.continuation < 0; }

    // The row after row i: the list's next, or the first of the shared list that follows it.
    uint16_t Next(const SiblingList& list, size_t i) const
    {
        const int next = i + 1 < list.nodes.size() ? list.nodes[i + 1] : lists_[list.continuation].nodes.front();
        return nodes_[next].reference;
    }

    static std::string Join(const std::vector<std::string>& words)
    {
        std::string joined;
        for (const std::string& word : words) {
            joined += (joined.empty() ? "" : " ") + word;
        }
        return joined;
    }

    // Each node followed by the subtree below it, in the order of the source.
    void PlaceNode(int index, bool last, Region& region)
    {
        Node& node = nodes_[index];
        const uint8_t size = MENUSYS_NodeSize(node.kind->type) - (last ? MENUSYS_NEXT_FIELD_SIZE : 0);
        if (region.cursor + size > region.end) {
            if (!region.overflowed) {
                Error(node.line, "the node does not fit: the menu at " + Hex(region.start) + " has room up to " +
                                     Hex(region.end));
            }
            region.overflowed = true;
            return;
        }
        node.reference = static_cast<uint16_t>(region.cursor);
        region.cursor += size;
        if (node.rows >= 0 && lists_[node.rows].name.empty()) {
            PlaceList(lists_[node.rows], region);
        }
    }

    void PlaceList(SiblingList& list, Region& region)
    {
        list.placed = true;
        for (size_t i = 0; i < list.nodes.size(); ++i) {
            PlaceNode(list.nodes[i], IsLast(list, i), region);
        }
    }

    // A shared list, with the rows nested in it, goes where the most room is left after the
    // top-level menus, so that the small fixed menus keep room for their own rows.
    void PlaceSharedLists(std::vector<Region>& regions)
    {
        for (SiblingList& list : lists_) {
            if (list.name.empty() || list.placed || !list.used || regions.empty()) {
                continue;
            }
            const auto roomiest = std::max_element(regions.begin(), regions.end(), [](const Region& a, const Region& b) {
                return a.end - a.cursor < b.end - b.cursor;
            });
            PlaceList(list, *roomiest);
        }
    }

    void Encode(const Node& node, uint16_t next, bool last, MenuImage& image) const
    {
        const uint8_t type = node.kind->type;
        std::vector<uint16_t> fields;
        if (type != MENUSYS_NODE_SEPARATOR) {
            fields.push_back(node.operand);
        }
        fields.push_back(node.visibility);
        if (type == MENUSYS_NODE_SUBMENU) {
            fields.push_back(node.entry);
        }
        if (node.rows >= 0) {
            fields.push_back(nodes_[lists_[node.rows].nodes.front()].reference);
        }
        if (!last) {
            fields.push_back(next);
        }
        uint8_t* bytes = &image.bytes[node.reference];
        bytes[0] = static_cast<uint8_t>(type | (last ? MENUSYS_NODE_LAST : 0) | node.level << MENUSYS_NODE_LEVEL_SHIFT);
        for (size_t i = 0; i < fields.size(); ++i) {
            PutWord(bytes + 1 + 2 * i, fields[i]);
        }
        image.listing.push_back({node.reference, static_cast<uint8_t>(1 + 2 * fields.size()),
                                 node.what + " (line " + std::to_string(node.line) + ")"});
    }

    void EncodeHeader(uint16_t reference, MenuImage& image) const
    {
        uint8_t* header = &image.bytes[reference];
        header[0] = 0;
        PutWord(header + MENUSYS_HEADER_EDIT_COMMAND, names_.commands.at("MENU_EDIT"));
        PutWord(header + MENUSYS_HEADER_TEXT_BUFFER_SIZE, MENUSYS_TEXT_BUFFER_SIZE);
        PutWord(header + MENUSYS_HEADER_DYNAMIC_TEXT_COMMAND, names_.commands.at("MENU_DYNAMIC_TEXT"));
        PutWord(header + MENUSYS_HEADER_ACCESS_VARIABLE, names_.variables.at("ACCESS_LEVEL"));
        for (size_t n = 0; n < captions_.size(); ++n) {
            PutWord(header + MENUSYS_HEADER_ENUMERATIONS + 4 * n, captions_[n].first);
            PutWord(header + MENUSYS_HEADER_ENUMERATIONS + 4 * n + 2, captions_[n].second);
        }
        PutWord(image.bytes.data(), reference);
        image.listing.push_back({reference, MENUSYS_HEADER_SIZE, "header"});
    }

    static void PutWord(uint8_t* at, uint16_t value)
    {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
    }

    struct OpenList {
        size_t depth;  // of its rows
        int list;
    };

    const SourceText& source_;
    const MenuNames& names_;
    std::vector<std::string>& errors_;
    std::vector<Node> nodes_;
    std::vector<SiblingList> lists_;
    std::map<std::string, int> named_;
    std::vector<OpenList> open_;
    std::vector<std::pair<uint16_t, uint16_t>> captions_;
    size_t first_error_;
};

bool IsPlacement(const std::vector<uint16_t>& top_level)
{
    return !top_level.empty() && top_level.front() >= MENUSYS_FIRST_NODE && top_level.back() < MENUSYS_IMAGE_SIZE &&
           std::is_sorted(top_level.begin(), top_level.end()) &&
           std::adjacent_find(top_level.begin(), top_level.end()) == top_level.end();
}

}  // namespace

bool CompileMenu(const SourceText& source, const MenuNames& names, const std::vector<uint16_t>& top_level,
                 MenuImage& image, std::vector<std::string>& errors)
{
    if (!IsPlacement(top_level)) {
        errors.push_back(source.name + ": the top-level references must ascend from " +
                         std::to_string(MENUSYS_FIRST_NODE) + " within the image");
        return false;
    }
    Compiler compiler(source, names, errors);
    compiler.Parse();
    compiler.Resolve(top_level.size());
    if (!compiler.Failed()) {
        compiler.Layout(top_level, image);
    }
    if (compiler.Failed()) {
        return false;
    }
    std::sort(image.listing.begin(), image.listing.end(),
              [](const MenuImage::Entry& a, const MenuImage::Entry& b) { return a.reference < b.reference; });
    return true;
}

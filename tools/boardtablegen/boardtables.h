// The board message tables as read from their TSV files, validated row by row.
#pragma once

#include <string>
#include <vector>

struct BoardListRow {
    int list = 0;
    int type = 0;
    int node = 0;
    std::string presence;
};

struct BoardMessageRow {
    int line = 0;
    int list = 0;
    bool input = false;  // else output
    int reg = 0;
    std::string variable;
};

struct ExtraBoardRow {
    int row = 0;
    int reg = 0;
    std::string variable;
    std::string extern_heat;  // in, out or both
    std::string cooling;
    int cooling_reg = 0;
    std::string cooling_variable;
};

struct BoardTables {
    std::vector<BoardListRow> lists;
    std::vector<std::vector<BoardMessageRow>> messages;  // per list, in table order
    std::vector<ExtraBoardRow> extra;
};

constexpr int BOARD_LIST_COUNT = 26;
constexpr int EXTRA_BOARD_ROW_COUNT = 164;

// Reads and validates the three files; on failure returns false with one "file:line: problem"
// per fault in `errors`.
bool ReadBoardTables(const std::string& lists_path, const std::string& messages_path, const std::string& extra_path,
    BoardTables& tables, std::vector<std::string>& errors);

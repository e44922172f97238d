// What the operating-times window shows of unit E21's statistics: controller and compressor
// times, average compressor output, starts and electric additional-heat energy, the
// short-time values and a table of last and this month.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct OperatingTimes {
    // Each value label by object name, with its text.
    std::vector<std::pair<const char*, QString>> labels;
    // The month table's cells: row 0 last month, row 1 this month; columns 1..9 of the
    // table. A cell without text keeps the one it has.
    std::array<std::array<std::optional<QString>, 9>, 2> months;
};

OperatingTimes ReadOperatingTimes();

// Seconds as hours (as many digits as they take), minutes and seconds: 3725 gives "1:02:05".
QString OperatingTimeText(uint64_t seconds);

// The month table's headings: column 1..9 and row 1..2.
extern const char* const OPERATING_TIMES_MONTH_COLUMNS[9];
extern const char* const OPERATING_TIMES_MONTH_ROWS[2];

// The variable and timer catalogues as read from their TSV files, validated row by row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue_columns.h"

struct VariableType {
    const char* name;        // as written in the catalogue
    const char* c_type;      // the member type in the variable block
    uint8_t size_class;      // descriptor bits 0-1
    bool is_signed;          // descriptor bit 2
    uint8_t size;            // bytes
    int64_t min;             // range of the type
    int64_t max;
};

struct Variable {
    uint16_t id = 0;
    std::string name;
    const VariableType* type = nullptr;
    uint8_t decimals = 0;
    bool persistent = false;
    uint8_t caption_pair = 0;
    int64_t default_value = 0;
    bool has_limits = false;
    int64_t min = 0;
    int64_t max = 0;
    bool setting = false;
    int16_t caption_text = 0;
};

struct Catalogue {
    std::vector<Variable> variables;   // in ID order
    std::vector<std::string> timers;   // in timer order
};

// The header line of timers.tsv (that of variables.tsv is in catalogue_columns.h).
extern const std::vector<std::string> TIMER_COLUMNS;

// Reads and validates both files (an empty variable catalogue is refused). On failure returns false with one message per problem
// ("file:line: what is wrong") in `errors`.
bool ReadCatalogue(const std::string& variables_path, const std::string& timers_path, Catalogue& catalogue,
                   std::vector<std::string>& errors);

// The descriptor word of a variable.
uint16_t DescriptorOf(const Variable& variable);

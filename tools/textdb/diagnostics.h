// Error collection for the text database generator: every refusal is one line, and the
// generator reports them all before it gives up.
#pragma once

#include <string>
#include <vector>

struct Diagnostics {
    std::vector<std::string> errors;

    // Records "<where>: <what>".
    void Add(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }
    bool Ok() const { return errors.empty(); }
};

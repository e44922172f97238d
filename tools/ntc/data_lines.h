// Reading the NTC data files: one record a line, blank lines and '#' comments skipped.
#pragma once

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// Hands each record's fields and its place ("file:line") to `visit`, which reports its own
// complaint and returns false to stop. False when the file cannot be read or a record stopped.
template <class Visitor>
bool ForEachDataLine(const char* path, Visitor visit)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read\n";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        if (!visit(fields, std::string(path) + ":" + std::to_string(lineNumber))) {
            return false;
        }
    }
    return true;
}

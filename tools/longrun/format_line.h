// A line of the long run's text, formatted as printf formats it.
#pragma once

#include <cstdio>
#include <string>

template <class... Values>
std::string Format(const char* format, Values... values)
{
    char line[400];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

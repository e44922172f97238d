// The sensor table of the NTC inputs: 10-bit converter count to tenths of a degree, and back.
#pragma once

#include <cstdint>

constexpr int NTC_TABLE_SIZE = 1024;

// Temperatures in tenths of a degree Celsius, indexed by converter count; never rising,
// from 1950 at count 0 to -521 at count 1023. Generated from firmware/data/ntc_table.tsv.
extern const int16_t NTC_table[NTC_TABLE_SIZE];

// Bisection over a never-rising table of NTC_TABLE_SIZE entries: the count holding the
// temperature, else the last count probed, which lies next to it. The sensor panels and the
// checks rely on exactly this probing order, so it must not become a "nearest" search.
constexpr uint16_t NTC_SearchTable(const int16_t* table, int16_t temperature)
{
    int low = 0;
    int high = NTC_TABLE_SIZE - 1;
    int middle = 0;
    while (low <= high) {
        middle = (low + high) / 2;
        if (table[middle] == temperature) {
            return static_cast<uint16_t>(middle);
        }
        if (table[middle] < temperature) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<uint16_t>(middle);
}

// The converter count an NTC input shows at a temperature (tenths of a degree).
uint16_t NTC_TemperatureToAdc(int16_t temperature);

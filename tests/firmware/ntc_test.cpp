// The NTC sensor table: the rows and conversions the sensor readers, the board panels and the
// checks rely on, and the table's shape.
#include <gtest/gtest.h>

#include <utility>

#include "core/ntc.h"

namespace {

// The table is indexed by converter count and runs from hot to cold: count 0 reads 195.0 degrees,
// 783 reads 0.0 and 1023 reads -52.1.
TEST(NtcTable, HoldsEveryRequiredRow)
{
    // count, temperature in tenths of a degree
    const std::pair<int, int16_t> rows[] = {
    {0, 1950}, {17, 1525}, {18, 1500}, {19, 1483}, {20, 1467}, {21, 1450}, {38, 1200}, {46, 1129},
    {47, 1121}, {48, 1114}, {49, 1107}, {50, 1100}, {51, 1093}, {52, 1086}, {53, 1079}, {65, 1000},
    {86, 900}, {100, 847}, {148, 712}, {149, 710}, {150, 707}, {151, 705}, {152, 702}, {153, 700},
    {154, 698}, {155, 696}, {158, 690}, {204, 600}, {250, 530}, {264, 510}, {271, 500}, {312, 450},
    {347, 410}, {355, 401}, {356, 400}, {357, 399}, {436, 320}, {457, 300}, {479, 280}, {501, 260},
    {512, 250}, {535, 230}, {546, 220}, {569, 200}, {681, 100}, {744, 40}, {768, 15}, {773, 10},
    {780, 3}, {781, 2}, {782, 1}, {783, 0}, {784, -1}, {791, -9}, {792, -10}, {866, -100},
    {925, -196}, {926, -198}, {927, -200}, {1000, -425}, {1014, -483}, {1015, -487}, {1016, -492},
    {1017, -496}, {1018, -500}, {1019, -504}, {1020, -508}, {1021, -512}, {1023, -521},
    };
    for (const auto& [count, temperature] : rows) {
        EXPECT_EQ(NTC_table[count], temperature) << "count " << count;
    }
}

// A bisection from temperature to count can discard half the rows at a step only if the values
// never turn back, so the order matters to the conversion too. Equal neighbours are allowed, and
// pinning their number catches some edits that keep the order intact.
TEST(NtcTable, NeverRisesAndHasThirtyEqualNeighbours)
{
    int equal = 0;
    // Starting at count 1 keeps the index count - 1 inside the table.
    for (int count = 1; count < NTC_TABLE_SIZE; ++count) {
        EXPECT_LE(NTC_table[count], NTC_table[count - 1]) << "count " << count;
        equal += NTC_table[count] == NTC_table[count - 1];
    }
    EXPECT_EQ(equal, 30);
    EXPECT_EQ(NTC_table[0], 1950);
    EXPECT_EQ(NTC_table[NTC_TABLE_SIZE - 1], -521);
}

TEST(NtcTable, ConversionsFindTheRequiredCounts)
{
    // temperature -> count; where the table lacks the temperature, the count the bisection
    // ends on (1099 -> 50 reads back 1100, 699 -> 154 reads back 698, ...)
    const std::pair<int16_t, uint16_t> conversions[] = {
    {-521, 1023}, {-510, 1020}, {-500, 1018}, {-499, 1018}, {-490, 1016}, {-100, 866}, {-10, 792},
    {-9, 791}, {0, 783}, {1, 782}, {10, 773}, {15, 768}, {40, 744}, {100, 681}, {200, 569},
    {220, 546}, {230, 535}, {250, 512}, {260, 501}, {280, 479}, {300, 457}, {320, 436}, {400, 356},
    {410, 347}, {450, 312}, {500, 271}, {510, 264}, {530, 250}, {690, 158}, {699, 154}, {700, 153},
    {701, 152}, {710, 149}, {900, 86}, {1000, 65}, {1092, 52}, {1099, 50}, {1100, 50}, {1110, 48},
    {1130, 46}, {1200, 38}, {1450, 21}, {1499, 18}, {1500, 18}, {1501, 18}, {1600, 14},
    };
    // The expected count is where the search stops, which need not be the nearest row: 1110 gives
    // 48, which reads 1114, although count 49 reads 1107 and lies a tenth closer.
    for (const auto& [temperature, count] : conversions) {
        EXPECT_EQ(NTC_TemperatureToAdc(temperature), count) << "temperature " << temperature;
    }
}

TEST(NtcTable, TemperaturesTheReadersExpectBackExactly)
{
    const int16_t held[] = {-100, -10, 0, 1, 10, 15, 40, 100, 210, 220, 230, 260, 300, 400, 500, 530,
                            690, 700, 710, 1000, 1100, 1200, 1450, 1500};
    // The round trip compares temperatures, not counts, so where neighbouring rows are equal
    // either count would pass. For example, 1000 goes to count 65 and reads back 1000.
    for (int16_t temperature : held) {
        EXPECT_EQ(NTC_table[NTC_TemperatureToAdc(temperature)], temperature) << temperature;
    }
}

TEST(NtcTable, TemperaturesBeyondTheTableGiveItsEnds)
{
    // Both inputs lie outside the table's 1950 to -521, and the result must still be a valid index
    // into it.
    EXPECT_EQ(NTC_TemperatureToAdc(2000), 0);
    EXPECT_EQ(NTC_TemperatureToAdc(-600), 1023);
}

}  // namespace

// Temperature to converter count over the generated sensor table.
#include "core/ntc.h"

uint16_t NTC_TemperatureToAdc(int16_t temperature)
{
    return NTC_SearchTable(NTC_table, temperature);
}

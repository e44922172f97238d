// The small optional board panel's captions per variant.
#include "SmallOptionalCaptions.h"

namespace {

// Null tells the caller to leave the label's text alone, whereas an empty string is a real, blank
// caption. Label21 and Label22 show the difference: the pool column blanks them, the other three
// columns keep them.
constexpr const char* KEEP = nullptr;

// Rows Label4..Label24, columns extra shunt, pool, heat source, cooling.
constexpr const char* CAPTIONS[SMALLOPTIONAL_LABELS][SMALLOPTIONAL_CAPTION_SETS] = {
    {"Pump E1x.G1", "", "Pump E72:E1:G11", "Pump E31:G31"},
    {"", "", "", "Pump E31:G32"},
    {"Shunt E1x.Q11 -", "Shunt E81:Q81 -", "", "Shunt E31:Q31-"},
    {"Shunt E1x.Q11 +", "Shunt E81:Q81 +", "", "Shunt E31:Q31+"},
    {"Pump Gx", "", "", "VXV E31:E32"},
    {"Alarm", "", "", ""},
    {"Shunt E1x.Q11", "Shunt E81:Q81", "", "Shunt E31:Q31"},
    {"Extern E1x:B11", "Poolpump E81:G1", "", "Extern"},
    {"Resynch 10min active", "Extern", "", "Rumsgivare CAN"},
    {"Framledning E1x:T1", "Framledning E81:T81", "Framledning E72:E1:T71", "Framledning E31:T31"},
    {"Roompot Holland", "Pool E81:T82", "Tank E72:E1:T72", "Brinetemp E31:T32"},
    {"Inomhus E1x:T5", "", "", "Rumstemp E31:T5"},
    {"Rumstemperatur", "", "", "Rumstemperatur"},
    {"Relativ fuktighet", "", "", "Relativ fuktighet"},
    {"Externt börvärde", "", "", ""},
    {"Shunt börvärde", "", "", "Shunt börvärde"},
    {"E1x:T1 Börvärde", "", "", "Börvärde E31:T31"},
    {KEEP, "", KEEP, KEEP},
    {KEEP, "", KEEP, KEEP},
    {"Ext offset", "", "", "Ext offset"},
    {"Rumspåverkan", "", "", "Rumspåverkan"},
};

}  // namespace

const char* SmallOptionalCaption(int item, int number)
{
    // Label4 lands on row 0 and Label24 on row 20. A number below 4 gives a negative row, which
    // the test below must catch before the table is indexed.
    const int row = number - SMALLOPTIONAL_FIRST_LABEL;
    // Item 4, the fifth variant, has no column here and gets null as well.
    if (item < 0 || item >= SMALLOPTIONAL_CAPTION_SETS || row < 0 || row >= SMALLOPTIONAL_LABELS) {
        return nullptr;
    }
    return CAPTIONS[row][item];
}

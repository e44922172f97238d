// Reading and formatting the E21 statistics.
#include "hostcore/operating_times.h"

#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"

namespace {

// How Formatted writes a value: seconds as h:mm:ss, a plain number, or a number followed by "Wh".
enum class Format { Time, Count, Energy };

// A value shown in total and for heating and hot water: heating, hot water, and the sum.
struct SplitValue {
    // The first three members are label names, not texts; ReadOperatingTimes pairs each with its
    // formatted value.
    const char* total;
    const char* heating;
    const char* hotWater;
    uint16_t heatingId;
    uint16_t hotWaterId;
    Format format;
};

// An average output: output sums over times, per part.
struct SplitAverage {
    // The total is the time-weighted average of both parts, so it needs the sums and times
    // themselves and not the two finished averages.
    const char* total;
    const char* heating;
    const char* hotWater;
    uint16_t heatingSum;
    uint16_t hotWaterSum;
    uint16_t heatingTime;
    uint16_t hotWaterTime;
};

// Only the heating and hot water parts have variables here; the total is added up when the table
// is read.
constexpr SplitValue kSplitValues[] = {
    {"Label_Komp", "Label_KompRadTimer", "Label_KompVVTimer", ID_STATS_E21_COMPRESSOR_HEATING,
     ID_STATS_E21_COMPRESSOR_DHW, Format::Time},
    {"Label_Starter", "Label_StarterRAD", "Label_StarterVV", ID_STATS_E21_COMPRESSOR_START_HEATING,
     ID_STATS_E21_COMPRESSOR_START_DHW, Format::Count},
    {"Label_Elkassett", "Label_ElkassettRAD", "Label_ElkassettVV", ID_STATS_ELECTR_ADD_HEATING,
     ID_STATS_ELECTR_ADD_DHW, Format::Energy},
    {"Label_KT_Komp", "Label_KT_KompRadTimer", "Label_KT_KompVVTimer", ID_STATS_E21_ST_COMPRESSOR_HEATING,
     ID_STATS_E21_ST_COMPRESSOR_DHW, Format::Time},
    {"Label_KT_Hz", "Label_KT_Hz_RAD", "Label_KT_Hz_VV", ID_STATS_E21_ST_COMPRESSOR_AVERAGE_HZ_HEATING,
     ID_STATS_E21_ST_COMPRESSOR_AVERAGE_HZ_DHW, Format::Count},
    {"Label_KT_Starter", "Label_KT_StarterRAD", "Label_KT_StarterVV", ID_STATS_E21_ST_COMPRESSOR_START_HEATING,
     ID_STATS_E21_ST_COMPRESSOR_START_DHW, Format::Count},
    {"Label_KT_Elkassett", "Label_KT_ElkassettRAD", "Label_KT_ElkassettVV", ID_STATS_ST_ELECTR_ADD_HEATING,
     ID_STATS_ST_ELECTR_ADD_DHW, Format::Energy},
};

// The divisors are the same compressor times that the "Label_Komp" row shows.
constexpr SplitAverage kAverageOutput{"Label_Hz", "Label_Hz_RAD", "Label_Hz_VV", ID_STATS_E21_COMPRESSOR_HZ_HEATING,
                                      ID_STATS_E21_COMPRESSOR_HZ_DHW, ID_STATS_E21_COMPRESSOR_HEATING,
                                      ID_STATS_E21_COMPRESSOR_DHW};

// One month row's sources, in the table's column order.
struct MonthRow {
    // All members have the same type, so the compiler does not notice two ids swapped in
    // kMonthRows; their order there must follow this one.
    uint16_t heatingTime;
    uint16_t hotWaterTime;
    uint16_t heatingSum;
    uint16_t hotWaterSum;
    uint16_t heatingStarts;
    uint16_t hotWaterStarts;
    uint16_t heatingEnergy;
    uint16_t hotWaterEnergy;
    uint16_t degreeDays;
};

// Last month comes first, then this month, matching the rows of OperatingTimes::months and the
// headings in OPERATING_TIMES_MONTH_ROWS.
constexpr MonthRow kMonthRows[2] = {
    {ID_STATS_E21_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_DHW_LAST_MONTH,
     ID_STATS_E21_COMPRESSOR_HZ_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_HZ_DHW_LAST_MONTH,
     ID_STATS_E21_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_START_DHW_LAST_MONTH,
     ID_STATS_ELECTR_ADD_HEATING_LAST_MONTH, ID_STATS_ELECTR_ADD_DHW_LAST_MONTH, ID_STATS_DEGREE_DAYS_LAST_MONTH},
    {ID_STATS_E21_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_DHW_THIS_MONTH,
     ID_STATS_E21_COMPRESSOR_HZ_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_HZ_DHW_THIS_MONTH,
     ID_STATS_E21_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_START_DHW_THIS_MONTH,
     ID_STATS_ELECTR_ADD_HEATING_THIS_MONTH, ID_STATS_ELECTR_ADD_DHW_THIS_MONTH, ID_STATS_DEGREE_DAYS_THIS_MONTH},
};

uint64_t Unsigned(uint16_t id)
{
    // Going through uint32_t keeps a value with its top bit set positive, and the 64-bit result
    // lets two such values be added without wrapping.
    return static_cast<uint32_t>(VARIABLE_Get(id));
}

QString Formatted(uint64_t value, Format format)
{
    switch (format) {
    case Format::Time:
        return OperatingTimeText(value);
    case Format::Count:
        return QString::number(value);
    case Format::Energy:
        return QStringLiteral("%1 Wh").arg(value);
    }
    return {};
}

// Output sum over time, over the parts whose time is not 0; "0" when none is.
QString Average(std::initializer_list<std::pair<uint64_t, uint64_t>> sumsAndTimes)
{
    uint64_t sum = 0;
    uint64_t time = 0;
    for (const auto& [partSum, partTime] : sumsAndTimes) {
        // A part without running time drops out together with its sum. Parts of 6000 over 100 and
        // 1000 over 50 give 7000 / 150 = 46, not 40, the mean of 60 and 20.
        if (partTime != 0) {
            sum += partSum;
            time += partTime;
        }
    }
    return QString::number(time == 0 ? 0 : sum / time);
}

std::optional<QString> MonthAverage(uint16_t sumId, uint16_t timeId)
{
    const uint64_t time = Unsigned(timeId);
    // With no running time the cell gets no value and so keeps the text it has, whereas Average
    // gives "0". This also avoids a division by zero.
    return time == 0 ? std::nullopt : std::optional<QString>(QString::number(Unsigned(sumId) / time));
}

std::array<std::optional<QString>, 9> MonthCells(const MonthRow& row)
{
    // The order must match OPERATING_TIMES_MONTH_COLUMNS. Energy appears here as a bare number
    // without "Wh", and degree days are divided by 10 as integers, so 1234 shows as 123.
    return {
        OperatingTimeText(Unsigned(row.heatingTime)),
        OperatingTimeText(Unsigned(row.hotWaterTime)),
        MonthAverage(row.heatingSum, row.heatingTime),
        MonthAverage(row.hotWaterSum, row.hotWaterTime),
        QString::number(Unsigned(row.heatingStarts)),
        QString::number(Unsigned(row.hotWaterStarts)),
        QString::number(Unsigned(row.heatingEnergy)),
        QString::number(Unsigned(row.hotWaterEnergy)),
        QString::number(VARIABLE_Get(row.degreeDays) / 10),
    };
}

}  // namespace

// Headings for the cells in the order in which MonthCells fills them; change both together.
const char* const OPERATING_TIMES_MONTH_COLUMNS[9] = {
    "Komp RAD", "Komp VV", "Hz RAD", "Hz VV", "Start RAD", "Start VV", "ELP RAD", "ELP VV", "Graddagar",
};
const char* const OPERATING_TIMES_MONTH_ROWS[2] = {"Föregående", "Aktuell"};

QString OperatingTimeText(uint64_t seconds)
{
    // Hours are neither padded nor wrapped at a day: 360000 seconds give "100:00:00" and 59 give
    // "0:00:59".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

OperatingTimes ReadOperatingTimes()
{
    OperatingTimes times;
    times.labels.emplace_back("Label_ReglerTimer", OperatingTimeText(Unsigned(ID_STATS_CONTROL)));
    for (const SplitValue& value : kSplitValues) {
        // Each part is read once and used for both its own label and the total, so the three
        // labels agree with each other.
        const uint64_t heating = Unsigned(value.heatingId);
        const uint64_t hotWater = Unsigned(value.hotWaterId);
        times.labels.emplace_back(value.total, Formatted(heating + hotWater, value.format));
        times.labels.emplace_back(value.heating, Formatted(heating, value.format));
        times.labels.emplace_back(value.hotWater, Formatted(hotWater, value.format));
    }
    const SplitAverage& hz = kAverageOutput;
    const std::pair<uint64_t, uint64_t> heating{Unsigned(hz.heatingSum), Unsigned(hz.heatingTime)};
    const std::pair<uint64_t, uint64_t> hotWater{Unsigned(hz.hotWaterSum), Unsigned(hz.hotWaterTime)};
    // Both pairs go in together, which weights the total by time; the calls below pass one pair
    // each and so give that part's own average.
    times.labels.emplace_back(hz.total, Average({heating, hotWater}));
    times.labels.emplace_back(hz.heating, Average({heating}));
    times.labels.emplace_back(hz.hotWater, Average({hotWater}));
    for (size_t row = 0; row < std::size(kMonthRows); ++row) {
        times.months[row] = MonthCells(kMonthRows[row]);
    }
    return times;
}

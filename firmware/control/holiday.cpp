// The holiday request over the days between the holiday's start and stop dates, and the
// bivalence-point stop with its half-hour release.
#include "control/holiday.h"

#include "core/common.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/timer.h"

const TaskDescriptor HOLIDAY_task{nullptr, HOLIDAY_Run, nullptr};
const TaskDescriptor BIVALENCE_STOP_task{BIVALENCE_STOP_Init, BIVALENCE_STOP_Run, BIVALENCE_STOP_Exit};

namespace {

bool IsDate(const Date& date) { return DATETIME_IsDateCorrect(date.year, date.month, date.day); }

// The days from the one after the start date to the one before the stop date. Dates never
// entered (the factory's zeros) give no days: counted back from them, the day before a stop date
// of 0.0.0 is 31 December 2255, and the holiday would hold the house at its temperature from
// the moment it is switched on until then.
bool InHoliday(const Date& today, const Date& start, const Date& stop)
{
    return IsDate(start) && IsDate(stop)
        && DATETIME_IsDateInIntervall(today, DATETIME_AddDays(start, 1), DATETIME_AddDays(stop, -1));
}

// The holiday is over once today is its stop date or later. A clock set back to before its days
// (across midnight on the first one, say) leaves it armed: the user is still away.
constexpr Date kCalendarEnd{99, 12, 31, 0};
bool Over(const Date& today, const Date& stop) { return DATETIME_IsDateInIntervall(today, stop, kCalendarEnd); }

}  // namespace

void HOLIDAY_Run()
{
    if (variable.HOLIDAY_ACTIVE == 0) {
        variable.HOLIDAY_REQUEST = 0;
        return;
    }
    const Date start{variable.HOLIDAY_START_YEAR, variable.HOLIDAY_START_MONTH, variable.HOLIDAY_START_DAY, 0};
    const Date stop{variable.HOLIDAY_STOP_YEAR, variable.HOLIDAY_STOP_MONTH, variable.HOLIDAY_STOP_DAY, 0};
    const Date today{variable.DATE_YEAR, variable.DATE_MONTH, variable.DATE_DAY, 0};
    if (InHoliday(today, start, stop)) {
        variable.HOLIDAY_REQUEST = 1;
        return;
    }
    if (variable.HOLIDAY_REQUEST != 0 && Over(today, stop)) {
        variable.HOLIDAY_ACTIVE = 0;
        VARIABLE_HandleChange(ID_HOLIDAY_ACTIVE);
    }
    variable.HOLIDAY_REQUEST = 0;
}

void BIVALENCE_STOP_Init()
{
    variable.BIVALENCE_POINT_STOP_ACTIVE = 0;
    TIMER_SetInterval(TIMER_BIVALENCE_STOP_DEACTIVATION, C_hmsTos(0, BIVALENCE_STOP_RELEASE_MINUTES, 0));
    TIMER_Stop(TIMER_BIVALENCE_STOP_DEACTIVATION);
}

void BIVALENCE_STOP_Exit() { TIMER_Stop(TIMER_BIVALENCE_STOP_DEACTIVATION); }

void BIVALENCE_STOP_Run()
{
    if (variable.SENSORS_E10_T2_STATUS == 0 || !BRAND_IsHalvornChoice(0)) {
        variable.BIVALENCE_POINT_STOP_ACTIVE = 0;
        return;
    }
    const int32_t outdoor = variable.SENSORS_E10_T2_TEMP;
    const int32_t point = variable.BIVALENCE_POINT_ALTERNATIVE;
    if (outdoor < point) {
        variable.BIVALENCE_POINT_STOP_ACTIVE = 1;
    }
    if (variable.BIVALENCE_POINT_STOP_ACTIVE == 0) {
        return;
    }
    const int32_t release = point + BIVALENCE_STOP_RELEASE_MARGIN;
    if (TIMER_IsDone(TIMER_BIVALENCE_STOP_DEACTIVATION)) {
        variable.BIVALENCE_POINT_STOP_ACTIVE = 0;
        TIMER_Stop(TIMER_BIVALENCE_STOP_DEACTIVATION);
    } else if (!TIMER_IsRunning(TIMER_BIVALENCE_STOP_DEACTIVATION) && outdoor > release) {
        TIMER_Start(TIMER_BIVALENCE_STOP_DEACTIVATION);
    } else if (outdoor < release) {
        TIMER_Pause(TIMER_BIVALENCE_STOP_DEACTIVATION);
    }
}

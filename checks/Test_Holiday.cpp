// The holiday check: a holiday across New Year asks for the holiday setback from the day after
// its start date to the day before its stop date, and ends itself on the stop date.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/holiday.h"
#include "core/sysvar/sysvar.h"

namespace {

uint8_t& HOLIDAY_REQUEST = variable.HOLIDAY_REQUEST;

// Today's date (year less 2000), then one run of the holiday task.
void RunOn(uint8_t year, uint8_t month, uint8_t day)
{
    variable.DATE_YEAR = year;
    variable.DATE_MONTH = month;
    variable.DATE_DAY = day;
    HOLIDAY_task.run();
}

class HOLIDAYHoliday1Test : public Test {
public:
    HOLIDAYHoliday1Test() : Test("Holiday1Test") {}
    void Execute(TestResult& result) override
    {
        variable.HOLIDAY_ACTIVE = 1;
        variable.HOLIDAY_START_YEAR = 4;
        variable.HOLIDAY_START_MONTH = 12;
        variable.HOLIDAY_START_DAY = 27;
        variable.HOLIDAY_STOP_YEAR = 5;
        variable.HOLIDAY_STOP_MONTH = 1;
        variable.HOLIDAY_STOP_DAY = 8;

        RunOn(4, 12, 27);
        CHECK(!HOLIDAY_REQUEST);
        RunOn(4, 12, 28);
        CHECK(HOLIDAY_REQUEST);
        RunOn(5, 1, 1);
        CHECK(HOLIDAY_REQUEST);
        RunOn(5, 1, 7);
        CHECK(HOLIDAY_REQUEST);
        RunOn(5, 1, 8);
        CHECK(!HOLIDAY_REQUEST);
    }
};

CheckSet<HOLIDAYHoliday1Test> checks;

}  // namespace

void Test_Holiday_Init()
{
    checks.Construct();
}

void Test_Holiday_Exit()
{
    checks.Destroy();
}

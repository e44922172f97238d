// The enrolment table. A module's row goes in its place in this fixed order:
// VarmeOkaMinska, Additional_Heat_X15, Additional_Heat, Alert, Circulation, Common,
// Compressor_Fixed, Compressor_Modulated, Cooling, CrankcaseHeater, DateTime, Curve,
// Defrosting, DHW, Envelope, FourWayValve, Freezeguard1a, Heating_Integral, Heating_VSH,
// HeatingCable1a, Larm, ManualOperation_Modulated, PID, Pool, Queue, RoomSensor1a, Sensors,
// SlabDrying, Statistics, SysVar, Timers, VariableSetpointHysteresis, Heating, ExternInput,
// Compressor, Holiday, ControllerState, D-Valve, StringData.
#include "CheckModules.h"

#include "Test.h"

const std::vector<CheckModule>& CheckModules_Table()
{
    static const std::vector<CheckModule> table = {
        {"Test_Alert", Test_Alert_Init, Test_Alert_Exit},
        {"Test_Common", Test_Common_Init, Test_Common_Exit},
        {"Test_DateTime", Test_DateTime_Init, Test_DateTime_Exit},
        {"Test_PID", Test_PID_Init, Test_PID_Exit},
        {"Test_Queue", Test_Queue_Init, Test_Queue_Exit},
        {"Test_SysVar", Test_SysVar_Init, Test_SysVar_Exit},
        {"Test_Timers", Test_Timers_Init, Test_Timers_Exit},
    };
    return table;
}

std::vector<EnrolledModule> CheckModules_InitAll()
{
    std::vector<EnrolledModule> enrolled;
    for (const CheckModule& module : CheckModules_Table()) {
        const int before = TestList::Count();
        module.init();
        enrolled.push_back({module.name, TestList::Count() - before});
    }
    return enrolled;
}

void CheckModules_ExitAll()
{
    const auto& table = CheckModules_Table();
    for (auto module = table.rbegin(); module != table.rend(); ++module) {
        module->exit();
    }
    TestList::Reset();
}

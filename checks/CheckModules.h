// The 39 check modules in their fixed order of initialisation, enrolled or not yet, and the one
// table that enrols them; checks run in the reverse order and rely on the state earlier checks
// leave. Enrolling a module: write checks/<module name>.cpp defining its two entry points
// declared below, and fill its row in CheckModules.cpp.
#pragma once

#include <span>
#include <string>
#include <vector>

// A module's initialiser (constructs its checks in source order, each enrolling itself) and its
// exit function (destroys them in reverse): both, or neither ({}) while the module is not built.
struct CheckModuleEntries {
    constexpr CheckModuleEntries() = default;
    constexpr CheckModuleEntries(void (*init)(), void (*exit)()) : init(init), exit(exit) {}

    void (*init)() = nullptr;
    void (*exit)() = nullptr;
};

struct CheckModule {
    const char* name;  // "Test_<Area>", a hyphen kept ("Test_D-Valve"); also its source file's name
    int checks;        // the checks the module enrols when complete
    CheckModuleEntries entries;

    bool Enrolled() const { return entries.init != nullptr; }
};

struct EnrolledModule {
    std::string name;
    int checkCount;
};

// All 39 modules, in initialisation order.
std::span<const CheckModule> CheckModules_Table();
// The module of that name, or null when it is none of the 39.
const CheckModule* CheckModules_Find(const std::string& name);
// Runs the initialiser of every enrolled module in table order (ending an earlier enrolment
// first); returns each enrolled module with the checks it enrolled.
std::vector<EnrolledModule> CheckModules_InitAll();
// Runs the exit function of every enrolled module in reverse table order and empties the registry.
void CheckModules_ExitAll();

// The entry points of every module, in table order (a hyphen in the name becomes '_'). Only
// those of enrolled modules are defined, each by its module's source file.
void Test_VarmeOkaMinska_Init();             void Test_VarmeOkaMinska_Exit();
void Test_Additional_Heat_X15_Init();        void Test_Additional_Heat_X15_Exit();
void Test_Additional_Heat_Init();            void Test_Additional_Heat_Exit();
void Test_Alert_Init();                      void Test_Alert_Exit();
void Test_Circulation_Init();                void Test_Circulation_Exit();
void Test_Common_Init();                     void Test_Common_Exit();
void Test_Compressor_Fixed_Init();           void Test_Compressor_Fixed_Exit();
void Test_Compressor_Modulated_Init();       void Test_Compressor_Modulated_Exit();
void Test_Cooling_Init();                    void Test_Cooling_Exit();
void Test_CrankcaseHeater_Init();            void Test_CrankcaseHeater_Exit();
void Test_DateTime_Init();                   void Test_DateTime_Exit();
void Test_Curve_Init();                      void Test_Curve_Exit();
void Test_Defrosting_Init();                 void Test_Defrosting_Exit();
void Test_DHW_Init();                        void Test_DHW_Exit();
void Test_Envelope_Init();                   void Test_Envelope_Exit();
void Test_FourWayValve_Init();               void Test_FourWayValve_Exit();
void Test_Freezeguard1a_Init();              void Test_Freezeguard1a_Exit();
void Test_Heating_Integral_Init();           void Test_Heating_Integral_Exit();
void Test_Heating_VSH_Init();                void Test_Heating_VSH_Exit();
void Test_HeatingCable1a_Init();             void Test_HeatingCable1a_Exit();
void Test_Larm_Init();                       void Test_Larm_Exit();
void Test_ManualOperation_Modulated_Init();  void Test_ManualOperation_Modulated_Exit();
void Test_PID_Init();                        void Test_PID_Exit();
void Test_Pool_Init();                       void Test_Pool_Exit();
void Test_Queue_Init();                      void Test_Queue_Exit();
void Test_RoomSensor1a_Init();               void Test_RoomSensor1a_Exit();
void Test_Sensors_Init();                    void Test_Sensors_Exit();
void Test_SlabDrying_Init();                 void Test_SlabDrying_Exit();
void Test_Statistics_Init();                 void Test_Statistics_Exit();
void Test_SysVar_Init();                     void Test_SysVar_Exit();
void Test_Timers_Init();                     void Test_Timers_Exit();
void Test_VariableSetpointHysteresis_Init(); void Test_VariableSetpointHysteresis_Exit();
void Test_Heating_Init();                    void Test_Heating_Exit();
void Test_ExternInput_Init();                void Test_ExternInput_Exit();
void Test_Compressor_Init();                 void Test_Compressor_Exit();
void Test_Holiday_Init();                    void Test_Holiday_Exit();
void Test_ControllerState_Init();            void Test_ControllerState_Exit();
void Test_D_Valve_Init();                    void Test_D_Valve_Exit();
void Test_StringData_Init();                 void Test_StringData_Exit();

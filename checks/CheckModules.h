// The check modules and the one table that enrols them, in their fixed order of
// initialisation; checks run in the reverse order and rely on the state earlier checks leave.
#pragma once

#include <string>
#include <vector>

struct CheckModule {
    const char* name;
    void (*init)();
    void (*exit)();
};

struct EnrolledModule {
    std::string name;
    int checkCount;
};

// The table, in initialisation order.
const std::vector<CheckModule>& CheckModules_Table();
// Runs every initialiser in table order; returns each module with the checks it enrolled.
std::vector<EnrolledModule> CheckModules_InitAll();
// Runs every exit function in reverse table order and empties the registry.
void CheckModules_ExitAll();

// The check modules' initialisers and exit functions.
void Test_Alert_Init();
void Test_Alert_Exit();
void Test_Common_Init();
void Test_Common_Exit();
void Test_DateTime_Init();
void Test_DateTime_Exit();
void Test_PID_Init();
void Test_PID_Exit();
void Test_Queue_Init();
void Test_Queue_Exit();
void Test_SysVar_Init();
void Test_SysVar_Exit();
void Test_Timers_Init();
void Test_Timers_Exit();

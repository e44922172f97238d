// The fixture control-module tests share: a reset firmware with its clock, timers, alert engine
// and PID channels running as after power-up, a configuration chosen, and controller time that
// advances second by second through the tick table while chosen tasks run, as the scheduler
// would run them.
#pragma once

#include <initializer_list>

#include "clock_fixture.h"
#include "core/alert/alert.h"
#include "core/communication/boardtables.h"
#include "core/communication/communication_dropouts.h"
#include "core/ntc.h"
#include "core/pid.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/task.h"
#include "core/text.h"
#include "core/timer.h"

class PlantTest : public ClockFixture {
protected:
    using Tasks = std::initializer_list<const TaskDescriptor*>;

    void SetUp() override
    {
        ClockFixture::SetUp();
        TIMER_Init();
        ALERT_Init();
        PID_Init();
        TakeReports();
    }

    static void Configure(uint8_t configuration) { variable.CONFIGURATION = configuration; }

    // The persistent variables' slot table laid out in the emulated EEPROM as power-up lays it
    // out, every value stored, so that tasks can save and tests read what is stored.
    static void StartVariableStore()
    {
        TEXT_Init();
        FLASH_Load();
        SYSVAR_Init();
        SYSVAR_SaveAll();
    }

    // A board input of a temperature sensor (its converter count, by the input's ID) showing a
    // temperature in tenths of a degree, as the board would send it.
    static void SetSensorTemperature(uint16_t input, int16_t temperature)
    {
        VARIABLE_Set(input, NTC_TemperatureToAdc(temperature));
    }

    // The presence counters of the board lists in `lists` (bit j for list j): the seconds left
    // before each board counts as absent, 0 for a board that has fallen silent.
    static void SetPresence(uint32_t lists, uint8_t seconds)
    {
        for (int list = 0; list < COMMUNICATION_BOARD_LIST_COUNT; ++list) {
            if ((lists >> list) & 1u) {
                *COMMUNICATION_board_lists[list].presence = seconds;
            }
        }
    }

    // The base board of the presence counter `counter` held as on a loose connection, or let go.
    static void HoldLoose(const uint8_t* counter, bool held = true)
    {
        COMMUNICATION_DropOuts* dropouts = COMMUNICATION_DropOutsOf(counter);
        ASSERT_NE(dropouts, nullptr) << "not a base board's counter";
        dropouts->counted.held = held;
    }

    static void Init(Tasks tasks) { Each(tasks, &TaskDescriptor::init); }
    static void Run(Tasks tasks) { Each(tasks, &TaskDescriptor::run); }
    static void Exit(Tasks tasks) { Each(tasks, &TaskDescriptor::exit); }

    // Advances controller time by whole seconds (timers, alert delays, PID steps and every other
    // one-second handler), running the tasks' run entries once after each second.
    static void AdvanceSeconds(uint32_t seconds, Tasks tasks = {})
    {
        for (uint32_t second = 0; second < seconds; ++second) {
            RunOneSecond();
            Run(tasks);
        }
    }

private:
    static void Each(Tasks tasks, TaskFunction TaskDescriptor::*entry)
    {
        for (const TaskDescriptor* task : tasks) {
            if (task->*entry != nullptr) {
                (task->*entry)();
            }
        }
    }
};

// Pool heating: which heat-pump units heat the pool, the pool's mixing valve positioned by PID
// channel 2 and driven by its motor, the pool's slow mean temperature and the additional heat
// the pool may have after a delay. A global task of every configuration.
#pragma once

#include <cstdint>

#include "control/mean_temperature.h"
#include "core/task.h"

extern const TaskDescriptor POOL_task;

// One unit's part in heating the pool (units E21..E24).
struct PoolUnit {
    const uint8_t* UseCompressor;  // POOL_USE_COMPRESSOR_n: the unit may heat the pool
    uint8_t* Request;              // POOL_E2n_REQUEST
    const uint8_t* Compressor;     // COMPRESSOR_E2n_E1
    int16_t* StartTemp;            // tenths: the request comes on at or below it
    int16_t* StopTemp;             // tenths: the request goes off at or above it
    const int8_t* DiffMax;         // POOL_E2n_DIFF_MAX, tenths of a kelvin
    const int8_t* DiffMin;         // POOL_E2n_DIFF_MIN
    const uint8_t* DiffConst;      // POOL_E2n_DIFF_CONST, tenths of a minute
};

constexpr uint8_t POOL_UNIT_COUNT = 4;
extern const PoolUnit POOL_VPX[POOL_UNIT_COUNT];

constexpr uint8_t POOL_PID_CHANNEL = 2;

// The module's own state; start and stop temperatures stay from one evaluation to the next, also
// across an init.
struct PoolState {
    int16_t start_temp[POOL_UNIT_COUNT];
    int16_t stop_temp[POOL_UNIT_COUNT];
    int16_t flow_temp;            // the PID channel's measurement
    bool any_request;
    uint16_t valve_position;      // seconds of the motor's travel from closed
    MeanTemperatureFilter mean;   // of the pool temperature E81.T82
};
extern PoolState POOL_state;

void POOL_Init();
void POOL_Run();
void POOL_Exit();
// One second: the valve motor, then the mean pool temperature.
void POOL_SecondTick();

void POOL_UpdateRequests();
void POOL_UpdateAdditionalAllow();
void POOL_ControlValve();
void POOL_DriveValve();
void POOL_FilterTemperature();
// E81.T81 when that sensor is fitted and valid, else the flow temperature E11.T1.
int16_t POOL_GetFlowTemperature();

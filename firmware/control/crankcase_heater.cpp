// The crankcase heaters, settled on each pass from the outdoor temperature and the compressors.
#include "control/crankcase_heater.h"

#include "core/sysvar/sysvar.h"

const TaskDescriptor CRANKCASE_HEATER_task{nullptr, CRANKCASE_HEATER_Run, CRANKCASE_HEATER_Exit};

const CrankcaseHeaterUnit CRANKCASE_HEATER_Unit[CRANKCASE_HEATER_UNIT_COUNT] = {
    {&variable.CRANKCASE_HEATER_E21_E111, &variable.COMPRESSOR_E21_E1},
    {&variable.CRANKCASE_HEATER_E22_E111, &variable.COMPRESSOR_E22_E1},
    {&variable.CRANKCASE_HEATER_E23_E111, &variable.COMPRESSOR_E23_E1},
    {&variable.CRANKCASE_HEATER_E24_E111, &variable.COMPRESSOR_E24_E1},
};

// The outdoor temperature is taken as it stands, whatever its sensor's status.
void CRANKCASE_HEATER_Run()
{
    if (variable.MAN_OP != 0) {
        return;
    }
    const bool cold = variable.SENSORS_E10_T2_TEMP < variable.CRANKCASE_HEATER_E10_T2_BLOCK_TEMP * 10;
    for (const CrankcaseHeaterUnit& unit : CRANKCASE_HEATER_Unit) {
        *unit.heater = cold && *unit.compressor == 0;
    }
}

void CRANKCASE_HEATER_Exit()
{
    for (const CrankcaseHeaterUnit& unit : CRANKCASE_HEATER_Unit) {
        *unit.heater = 0;
    }
}

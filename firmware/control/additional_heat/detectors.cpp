// Additional heat: the module's alerts and the detectors the alert engine polls for them. Faulty
// heater boards, the warning that the heat works at its highest temperature, the shut-down of the
// electric heat by a high T8, a faulty external heat source and the hot-water heater's overheat
// protection.
#include <algorithm>
#include <iterator>
#include <span>

#include "control/additional_heat/additional_heat.h"
#include "control/sensors.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

uint8_t ADDITIONAL_HEAT_XdhwSuppression = 0;

namespace {

constexpr int16_t kShutDownTemp = 800;      // T8 at or above it shuts the electric heat down
constexpr int16_t kShutDownHoldTemp = 750;  // ... until it has fallen to this
constexpr int16_t kSuppressionEndTemp = 550;  // after extra hot water the warning waits for this
constexpr int32_t kWarningHold = 10;        // an active warning holds 1.0 K below its limit

bool Set(uint8_t flag) { return flag != 0; }

struct ModuleAlert {
    AlertCatalogueRow row;
    AlertDetector detector;
};

constexpr ModuleAlert kCommonAlerts[] = {
    {ALERT_Catalogued(aID_ADDITIONAL_SHUT_DOWN_E21_T8), ADDITIONAL_HEAT_DetectT8Shutdown},
    {ALERT_Catalogued(aID_ADDITIONAL_SHUT_DOWN_E22_T8), ADDITIONAL_HEAT_DetectT8Shutdown_2},
    {ALERT_Catalogued(aID_ADDITIONAL_SHUT_DOWN_E23_T8), ADDITIONAL_HEAT_DetectT8Shutdown_3},
    {ALERT_Catalogued(aID_ADDITIONAL_SHUT_DOWN_E24_T8), ADDITIONAL_HEAT_DetectT8Shutdown_4},
};
constexpr ModuleAlert kOverheatAlert{
    ALERT_Catalogued(aID_HOT_WATER_HEATER_OVERHEAT), ADDITIONAL_HEAT_DetectElVVBError};
constexpr ModuleAlert kElectricAlerts[] = {
    {ALERT_Catalogued(aID_ELECTRIC_HEATER_E21_E2), ADDITIONAL_HEAT_DetectElHeaterError},
    {ALERT_Catalogued(aID_ELECTRIC_HEATER_E21_E3), ADDITIONAL_HEAT_DetectElHeaterError_2},
    {ALERT_Catalogued(aID_ELECTRIC_HEATER_E21_E4), ADDITIONAL_HEAT_DetectElHeaterError_3},
    {ALERT_Catalogued(aID_ELECTRIC_HEATER_E21_E5), ADDITIONAL_HEAT_DetectElHeaterError_4},
    {ALERT_Catalogued(aID_ADDITIONAL_HIGH_T8), ADDITIONAL_HEAT_DetectHighT8},
    {ALERT_Catalogued(aID_ADDITIONAL_HIGH_T8_2), ADDITIONAL_HEAT_DetectHighT8_2},
    {ALERT_Catalogued(aID_ADDITIONAL_HIGH_T8_3), ADDITIONAL_HEAT_DetectHighT8_3},
    {ALERT_Catalogued(aID_ADDITIONAL_HIGH_T8_4), ADDITIONAL_HEAT_DetectHighT8_4},
};
constexpr ModuleAlert kExternalAlerts[] = {
    {ALERT_Catalogued(aID_EXTERNAL_ADDITIONAL_HEAT), ADDITIONAL_HEAT_DetectExternalHeatError},
    {ALERT_Catalogued(aID_ADDITIONAL_HIGH_T8), ADDITIONAL_HEAT_DetectHighT8External},
};

void Register(std::span<const ModuleAlert> alerts)
{
    for (const ModuleAlert& alert : alerts) {
        ALERT_RegisterCatalogued(alert.row, alert.detector);
    }
}

void Unregister(std::span<const ModuleAlert> alerts)
{
    for (const ModuleAlert& alert : alerts) {
        ALERT_Unregister(alert.row.alert);
    }
}

// The highest-temperature warnings of each unit, in unit order.
constexpr AlertID kHighT8[ADDITIONAL_HEAT_UNIT_COUNT] = {
    aID_ADDITIONAL_HIGH_T8, aID_ADDITIONAL_HIGH_T8_2, aID_ADDITIONAL_HIGH_T8_3, aID_ADDITIONAL_HIGH_T8_4};
constexpr AlertID kShutDown[ADDITIONAL_HEAT_UNIT_COUNT] = {aID_ADDITIONAL_SHUT_DOWN_E21_T8,
    aID_ADDITIONAL_SHUT_DOWN_E22_T8, aID_ADDITIONAL_SHUT_DOWN_E23_T8, aID_ADDITIONAL_SHUT_DOWN_E24_T8};

// The heater boards' feedback inputs (1 = healthy) and presence.
const uint8_t* const kHeaterFeedback[] = {&variable.HW_ELK, &variable.HW_ELK_2, &variable.HW_ELK_3, &variable.HW_ELK_4};
const uint8_t* const kHeaterBoard[] = {nullptr, &variable.KDM4471_2_CONNECTED, &variable.KDM4471_3_CONNECTED,
    &variable.KDM4471_4_CONNECTED};

// Board 1's fault does not look at its presence.
bool HeaterFault(uint8_t board)
{
    const bool present = kHeaterBoard[board] == nullptr || Set(*kHeaterBoard[board]);
    return present && !Set(*kHeaterFeedback[board]) && !Set(variable.EVU_1_ACTIVE);
}

// A broken T8's stand-in is never judged; the alert keeps its state meanwhile.
bool T8ShutDown(uint8_t unit)
{
    const AdditionalHeatUnit& record = ADDITIONAL_HEAT_Unit[unit];
    const int16_t t8 = *record.t8_temp;
    const bool active = ALERT_IsActive(kShutDown[unit]);
    if (SENSORS_CarrierOutStandsIn(unit)) {
        return active;
    }
    if (active) {
        return t8 > kShutDownHoldTemp;
    }
    return Set(*record.t8_status) && Set(variable.ADDITIONAL_ALLOW) && t8 >= kShutDownTemp;
}

// The lower end of the flow limitation's zone below a maximum.
int32_t WarningLimit(int32_t maximum)
{
    return maximum - variable.ADDITIONAL_T1_T8_LIMITATION_MAX_TEMP - variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP;
}

// Extra hot water silences the warnings until a unit's T8 has fallen to 55.0 °C. True when the
// warning may be judged.
bool PastSuppression(int16_t t8)
{
    if (Set(variable.XDHW_REQUEST)) {
        ADDITIONAL_HEAT_XdhwSuppression = 1;
        return false;
    }
    if (Set(ADDITIONAL_HEAT_XdhwSuppression)) {
        if (t8 <= kSuppressionEndTemp) {
            ADDITIONAL_HEAT_XdhwSuppression = 0;
        }
        return false;
    }
    return true;
}

bool HeatingWithAllowance(const AdditionalHeatUnit& unit)
{
    return Set(variable.ADDITIONAL_ALLOW) && !TIMER_IsRunning(TIMER_DHW_TO_HEATING) && !Set(*unit.dhw_request);
}

// Unit E21's warning holds while active whatever the allowance; those of E22..E24 need their
// board, a limited signal and the allowance throughout. A broken T8's stand-in is never judged.
bool HighT8(uint8_t unit)
{
    const AdditionalHeatUnit& record = ADDITIONAL_HEAT_Unit[unit];
    if (!ADDITIONAL_HEAT_UnitConnected(unit) || !Set(*record.t8_status)) {
        return false;
    }
    if (SENSORS_CarrierOutStandsIn(unit)) {
        return ALERT_IsActive(kHighT8[unit]);
    }
    const int16_t t8 = *record.t8_temp;
    if (!PastSuppression(t8)) {
        return false;
    }
    const int32_t limit = WarningLimit(ADDITIONAL_HEAT_T8Max);
    const bool active = ALERT_IsActive(kHighT8[unit]);
    if (unit == 0) {
        return (HeatingWithAllowance(record) && t8 > limit) || (active && t8 > limit - kWarningHold);
    }
    if (variable.ADDITIONAL_SIGNAL_LIMITATION == 0 || !HeatingWithAllowance(record)) {
        return false;
    }
    return t8 > limit || (active && t8 > limit - kWarningHold);
}

// A sensor of the external kind's warning: its status, temperature and the lower end of its
// limitation zone.
struct WarningSensor {
    bool valid;
    int16_t temperature;
    int32_t limit;
};

bool Hits(const WarningSensor& sensor, bool active)
{
    return (sensor.valid && Set(variable.ADDITIONAL_ALLOW) && sensor.temperature > sensor.limit)
           || (active && sensor.temperature > sensor.limit - kWarningHold);
}

}  // namespace

void ADDITIONAL_HEAT_RegisterCommonAlerts()
{
    ALERT_RegisterCatalogued(kOverheatAlert.row, kOverheatAlert.detector);
    Register(kCommonAlerts);
}

void ADDITIONAL_HEAT_UnregisterCommonAlerts() { Unregister(kCommonAlerts); }

void ADDITIONAL_HEAT_UnregisterOverheatAlert() { ALERT_Unregister(kOverheatAlert.row.alert); }

void ADDITIONAL_HEAT_InitElectricAlerts()
{
    Register(kElectricAlerts);
    ADDITIONAL_HEAT_XdhwSignal = 0;
}

void ADDITIONAL_HEAT_ExitElectricAlerts()
{
    Unregister(kElectricAlerts);
    variable.ADDITIONAL_E73_E1_TRIACS = 0;
    variable.ADDITIONAL_E73_E1_RELAYS = 0;
    variable.ADDITIONAL_E73_E2_TRIACS = 0;
    variable.ADDITIONAL_E73_E2_RELAYS = 0;
    variable.ADDITIONAL_E73_E3_TRIACS = 0;
    variable.ADDITIONAL_E73_E3_RELAYS = 0;
    variable.ADDITIONAL_E73_E4_TRIACS = 0;
    variable.ADDITIONAL_E73_E4_RELAYS = 0;
}

void ADDITIONAL_HEAT_RegisterExternalAlerts() { Register(kExternalAlerts); }

void ADDITIONAL_HEAT_UnregisterExternalAlerts() { Unregister(kExternalAlerts); }

bool ADDITIONAL_HEAT_DetectElHeaterError() { return HeaterFault(0); }
bool ADDITIONAL_HEAT_DetectElHeaterError_2() { return HeaterFault(1); }
bool ADDITIONAL_HEAT_DetectElHeaterError_3() { return HeaterFault(2); }
bool ADDITIONAL_HEAT_DetectElHeaterError_4() { return HeaterFault(3); }

bool ADDITIONAL_HEAT_DetectHighT8() { return HighT8(0); }
bool ADDITIONAL_HEAT_DetectHighT8_2() { return HighT8(1); }
bool ADDITIONAL_HEAT_DetectHighT8_3() { return HighT8(2); }
bool ADDITIONAL_HEAT_DetectHighT8_4() { return HighT8(3); }

bool ADDITIONAL_HEAT_DetectT8Shutdown() { return T8ShutDown(0); }
bool ADDITIONAL_HEAT_DetectT8Shutdown_2() { return T8ShutDown(1); }
bool ADDITIONAL_HEAT_DetectT8Shutdown_3() { return T8ShutDown(2); }
bool ADDITIONAL_HEAT_DetectT8Shutdown_4() { return T8ShutDown(3); }

int32_t ADDITIONAL_HEAT_FlowWarningLimit()
{
    return WarningLimit(std::min<int32_t>(variable.HEATING_CURVE_MAX_LOCAL, ADDITIONAL_HEAT_T8Max));
}

// The flow E11.T1 against its limit above, and the units' T8 against the flow maximum's; quiet
// during hot water and without a limitation zone.
bool ADDITIONAL_HEAT_DetectHighT8External()
{
    if (Set(variable.DHW_E21_REQUEST) || Set(variable.XDHW_REQUEST) || TIMER_IsRunning(TIMER_DHW_TO_HEATING)) {
        return false;
    }
    const bool active = ALERT_IsActive(aID_ADDITIONAL_HIGH_T8);
    bool hit = Hits(
        {Set(variable.SENSORS_E11_T1_STATUS), variable.SENSORS_E11_T1_TEMP, ADDITIONAL_HEAT_FlowWarningLimit()}, active);
    const int32_t t8_limit = WarningLimit(ADDITIONAL_HEAT_T8Max);
    for (const AdditionalHeatUnit& unit : ADDITIONAL_HEAT_Unit) {
        hit = hit || Hits({Set(*unit.t8_status), *unit.t8_temp, t8_limit}, active);
    }
    return hit && variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP != 0;
}

bool ADDITIONAL_HEAT_DetectExternalHeatError()
{
    return Set(variable.ADDITIONAL_E71_E1_F21) != Set(variable.ADDITIONAL_E71_E1_F21_INVERT);
}

// The protection input is active low unless inverted; only an installed heater with an
// acknowledged tank sensor raises it.
bool ADDITIONAL_HEAT_DetectElVVBError()
{
    const bool tripped = Set(variable.HW_EL_VVB_ALARM) == Set(variable.HW_EL_VVB_ALARM_INVERT);
    return Set(variable.ADDITIONAL_DHW_ACKNOWLEDGED) && Set(variable.SENSORS_E41_T3_ACKNOWLEDGED) && tripped;
}

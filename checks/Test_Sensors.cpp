// Checks of the sensor readings: corrections, range limits and their alarms, the substitutes of
// broken sensors, and the connection of the room and hot-water sensors. The 57 checks run as one
// block, last constructed first, and several rely on what the checks before them leave.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/configuration.h"
#include "core/ntc.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"

// Every check starts with the alert engine and the air/water sensor task fresh, no
// configuration, and the outdoor temperature unattenuated.
void Test_Sensors_SetUp()
{
    // The alert engine starts before the sensor task, and the tear-down ends them the other way
    // round, so the task lives wholly within the engine's lifetime.
    ALERT_Init();
    SENSORS_tasks[SENSORS_TASK_AW].init();
    variable.CONFIGURATION = CONFIGURATION_NONE;
    // The outdoor checks expect SENSORS_E10_T2_TEMP to show a new value after a single reading,
    // such as 690 directly after a fault, so no attenuation may hold the value back.
    variable.SENSORS_E10_T2_ATTENUATION = 0;
    variable.SENSORS_E11_T5_DISPLAY_TEMP = 0;
}

// ... and ends with the sensors the checks connect forgotten again and their corrections 0.
void Test_Sensors_TearDown()
{
    SENSORS_tasks[SENSORS_TASK_AW].exit();
    ALERT_Exit();
    variable.CONFIGURATION = CONFIGURATION_NONE;
    variable.SENSORS_E41_T3_CONNECTED = 0;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 0;
    variable.SENSORS_E11_T5_CONNECTED = 0;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
    // Several checks set this board to 3 or 5 to have a sensor of the first unit read.
    // IOB37702_1_LW_CONNECTED and the compressor flags are not put back here: they keep what the
    // last check wrote, and some later checks count on that.
    variable.IOB37702_1_AW_COMP_CONNECTED = 0;
    // The set-up's 0 is replaced by this fixed value, not by one saved beforehand.
    variable.SENSORS_E10_T2_ATTENUATION = 250;
    variable.SENSORS_E71_T71_ACKNOWLEDGED = 0;
    // The corrections of E21.T10, E21.T11, E21.T12 and E71.T71 are not in this list. The checks
    // that set them stand near the start of the CheckSet and so run after the range checks of the
    // same sensors. Moved to the end of the list, they would hand their corrections on to those
    // range checks.
    variable.SENSORS_E11_T1_CORRECTION = 0;
    variable.SENSORS_E10_T2_CORRECTION = 0;
    variable.SENSORS_E41_T3_CORRECTION = 0;
    variable.SENSORS_E11_T5_CORRECTION = 0;
    variable.SENSORS_E21_T6_CORRECTION = 0;
    variable.SENSORS_E21_T8_CORRECTION = 0;
    variable.SENSORS_E21_T9_CORRECTION = 0;
}

namespace {

// A condition on variables of the block, its text naming them as the controller's sources do
// (without "variable.").
std::wstring ConditionText(std::wstring text)
{
    const std::wstring block = L"variable.";
    // After an erase, the text that followed the prefix stands at the same position, so the search
    // goes on from there without a step forward. "variable.A != variable.B" becomes "A != B".
    for (auto at = text.find(block); at != std::wstring::npos; at = text.find(block, at)) {
        text.erase(at, block.size());
    }
    return text;
}
// The empty wide literal in front makes the stringified condition wide, since adjacent literals
// join and take the wide form. The condition is evaluated once, and a variable called result must
// be in scope where the macro is used.
#define CHECK_VARIABLES(condition) \
    CheckCondition(ConditionText(L"" #condition), (condition), result, __FILE__, __LINE__)

// Alert seconds, as the clock would give them.
void Ticks(int seconds)
{
    // Nothing here waits for real time. The delay of an alert runs down only as far as a check
    // calls for seconds, so a check decides exactly when an alarm may appear.
    for (int second = 0; second < seconds; ++second) {
        ALERT_Tick();
    }
}

// Lets the next raise of either alert take effect at once.
void ZeroDelays(AlertID first, AlertID second)
{
    // Both alerts of a sensor are cleared together, although a step expects one of them at most.
    // With no delay left on either side, an alert that stays inactive shows that the value was
    // accepted, not that its delay was still running.
    ALERT_info[first].Timer = 0;
    ALERT_info[second].Timer = 0;
}

// The sensor inputs hold converter counts, so a wanted temperature in tenths of a degree goes
// through the inverse of the conversion that a reading makes. Checks that compare exact tenths
// need the value to survive the way there and back: 300 must be read as 300 again.
uint16_t Count(int16_t temperature) { return NTC_TemperatureToAdc(temperature); }

// A step that acknowledges no alarm before its reading.
constexpr auto kNoAcknowledgement = static_cast<AlertID>(ALERT_MAX_COUNT);

void AcknowledgeUnlessNone(AlertID alert)
{
    // kNoAcknowledgement is the list's count and not an alert of its own. Without this test it
    // would reach ALERT_Acknowledge as if it were an ID.
    if (alert != kNoAcknowledgement) {
        ALERT_Acknowledge(alert);
    }
}

// The helpers call their prepare, before and substitute functions without testing them, so a step
// that has none passes this function and never a null pointer.
void Nothing() {}

// A sensor's input, correction and the two temperatures a reading writes, by ID.
struct SensorIds {
    // The order of the four members matters, because SENSOR_IDS fills them by position. IDs
    // instead of references let one helper serve sensors whose variables differ in type, through
    // VARIABLE_Get and VARIABLE_Set.
    uint16_t input, correction, temp, display;
};
// Builds the four IDs from one sensor name. SENSOR_IDS(E21_T12) gives ID_SENSORS_E21_T12,
// ID_SENSORS_E21_T12_CORRECTION, ID_SENSORS_E21_T12_TEMP and ID_SENSORS_E21_T12_DISPLAY_TEMP, so
// it works just for sensors that have all four variables.
#define SENSOR_IDS(NAME) \
    SensorIds { ID_SENSORS_##NAME, ID_SENSORS_##NAME##_CORRECTION, ID_SENSORS_##NAME##_TEMP, ID_SENSORS_##NAME##_DISPLAY_TEMP }

// One step of the room-sensor range scenario: the value fed, four alert seconds, the
// acknowledgement where the step has one, the reading.
void RoomReading(void (*feed)(int16_t), int16_t temperature, AlertID acknowledged)
{
    // The seconds pass before the reading, not after it: the scenario expects an alarm to be
    // active right after one reading, so the delay has to be used up by then. The acknowledgement
    // likewise comes before the reading that brings the value back into range.
    feed(temperature);
    Ticks(4);
    AcknowledgeUnlessNone(acknowledged);
    SENSORS_ReadE11T5();
}

// One phase of the outdoor scenario after the first: the count of the temperature, four alert
// seconds, the acknowledgement where the phase has one, the reading and, where the phase has
// one, the plant's substitute.
void OutdoorReading(int16_t temperature, AlertID acknowledged, void (*substitute)())
{
    variable.SENSORS_E10_T2 = Count(temperature);
    Ticks(4);
    AcknowledgeUnlessNone(acknowledged);
    // The reader judges the count first and the substitute follows, because the substitute acts on
    // the status the reader leaves. The other way round it would work from the status of the
    // reading before.
    SENSORS_ReadE10T2();
    substitute();
}

// The base of the checks of this module: the readings that several checks make alike.
class SensorsCheck : public Test {
protected:
    using Test::Test;

    // A reading of the temperature start with the correction: both temperatures show the sum.
    void CorrectedReading(TestResult& result, SensorIds sensor, int16_t start, int8_t correction,
                          void (*prepare)(), void (*read)())
    {
        // The value and the correction are written after the set-up, and prepare runs last before
        // the reading, so it can mark a board as present on top of a fresh start. A start of 300
        // with a correction of -1 must give 299 in both temperatures.
        Test_Sensors_SetUp();
        VARIABLE_Set(sensor.input, Count(start));
        VARIABLE_Set(sensor.correction, correction);
        prepare();
        read();
        // Both temperatures are compared because they part company on a fault: BrokenReading
        // expects a partner's value in the one and the broken mark in the other.
        CHECK_EQUAL(VARIABLE_Get(sensor.temp), start + VARIABLE_Get(sensor.correction));
        CHECK_EQUAL(VARIABLE_Get(sensor.display), start + VARIABLE_Get(sensor.correction));
        Test_Sensors_TearDown();
    }

    // A reading out of range with the partner sensor valid: the temperature is the partner's,
    // without the correction, and the display shows the broken sensor.
    void BrokenReading(TestResult& result, SensorIds sensor, int16_t reading, uint16_t partner_temp,
                       uint16_t partner_status, int16_t partner, uint16_t compressor, void (*read)())
    {
        Test_Sensors_SetUp();
        VARIABLE_Set(sensor.input, Count(reading));
        VARIABLE_Set(partner_temp, partner);
        VARIABLE_Set(partner_status, 1);
        // The compressor is off, and the partner's temperature is expected as it stands. The
        // checks of E21.T10 and E21.T11 on a CONFIGURATION_LW_INVERTER plant, which run while
        // COMPRESSOR_E21_E1 is still 1 from SENSOR_GT8_Test, expect the two sensors 30 apart
        // instead.
        VARIABLE_Set(compressor, 0);
        // A correction other than 0 shows whether it leaks into the substitute: with a partner at
        // 280 the result must be 280 and not 285.
        VARIABLE_Set(sensor.correction, 5);
        read();
        CHECK_EQUAL(VARIABLE_Get(sensor.temp), VARIABLE_Get(partner_temp));
        CHECK_EQUAL(VARIABLE_Get(sensor.display), SENSORS_BROKEN);
        Test_Sensors_TearDown();
    }

    // The room sensor's range, fed through feed: 40.0, 70.1, 69.9, -1.0 and 0.0 degrees.
    void RoomRangeScenario(TestResult& result, void (*feed)(int16_t))
    {
        // This first reading does more than show that 40.0 is accepted. The tear-down leaves the
        // room sensor unconnected and unacknowledged, and a reading in range sets both flags, as
        // SENSOR_GT5_7 checks. Without it the later steps would raise no alarm, as SENSOR_GT5_6
        // shows for an unacknowledged sensor.
        RoomReading(feed, 400, kNoAcknowledgement);
        CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));
        CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
        RoomReading(feed, 701, kNoAcknowledgement);
        CHECK(ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));
        // The acknowledged alarm belongs to the step before. After it, 69.9 must be accepted,
        // which puts the upper limit between 69.9 and 70.1; SENSOR_GT5_Correction narrows it to
        // 70.0.
        RoomReading(feed, 699, aID_SENSOR_GT5_HIGH_ERROR);
        CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));
        RoomReading(feed, -10, kNoAcknowledgement);
        CHECK(ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
        RoomReading(feed, 0, aID_SENSOR_GT5_LOW_ERROR);
        CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    }

    // The outdoor sensor at 22.0, 71.0, 69.0, -51.0 and -49.0 degrees, with the plant's
    // substitute standing in while it is out of range.
    void OutdoorScenario(TestResult& result, void (*substitute)(), int32_t (*expected)())
    {
        // The first phase reads the count the caller has written, 22.0 in both callers, so E10.T2
        // must be set before the call.
        SENSORS_ReadE10T2();
        CHECK(!ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));
        CHECK(!ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
        OutdoorReading(710, kNoAcknowledgement, substitute);
        // expected is a function so that it is evaluated here, after the substitute has run, and
        // again after the second fault. A value passed in would be fixed before the first reading.
        CHECK_EQUAL(variable.SENSORS_E10_T2_TEMP, expected());
        CHECK(ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));
        CHECK(!ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
        // Back in range the substitute is left out, so the 690 below can come from the reading
        // alone.
        OutdoorReading(690, aID_SENSOR_GT2_HIGH_ERROR, Nothing);
        CHECK_EQUAL(variable.SENSORS_E10_T2_TEMP, 690);
        CHECK(!ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));
        OutdoorReading(-510, kNoAcknowledgement, substitute);
        CHECK_EQUAL(variable.SENSORS_E10_T2_TEMP, expected());
        CHECK(!ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));
        CHECK(ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
        OutdoorReading(-490, aID_SENSOR_GT2_LOW_ERROR, Nothing);
        CHECK(!ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
    }
};

}  // namespace

// A check class of this module: the group word "SENSORS" before the name it registers, and the
// body of its Execute.
#define SENSORS_CHECK(NAME)                                       \
    class SENSORS##NAME : public SensorsCheck {                   \
    public:                                                       \
        SENSORS##NAME() : SensorsCheck(#NAME) {}                  \
        void Execute(TestResult& result) override;                \
    };                                                            \
    void SENSORS##NAME::Execute([[maybe_unused]] TestResult& result)

namespace {

// ---- Single readings with a correction, and broken readings of the E23 and E24 collectors.

SENSORS_CHECK(SENSOR_GT71_1_CorrectionTest)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E71_T71_DISPLAY_TEMP = 300;
    // The tear-down does not clear this correction. The check stands first in the CheckSet and
    // therefore runs last, so the -50 does not reach SENSOR_GT71_1_Test. The board's value of 300
    // must become 250.
    variable.SENSORS_E71_T71_CORRECTION = -50;
    SENSORS_ReadBufferTanks();
    CHECK_EQUAL(variable.SENSORS_E71_T71_TEMP, variable.SENSORS_E71_T71_CORRECTION + 300);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT12_Correction_Test)
{
    // The board is marked present before the reading because E21.T12 belongs to the air/water
    // unit. The expected temperature is 299.
    CorrectedReading(result, SENSOR_IDS(E21_T12), 300, -1, [] { variable.IOB37702_1_AW_COMP_CONNECTED = 3; },
                     SENSORS_ReadE21T12);
}

SENSORS_CHECK(SENSOR_E23_T11_Correction_LWTest)
{
    // The substitute runs here after a valid reading, and it must leave that reading alone: 300 +
    // 2 = 302 in both temperatures.
    CorrectedReading(result, SENSOR_IDS(E23_T11), 300, 2, Nothing, [] {
        SENSORS_ReadE23T11();
        SENSORS_SubstituteE23T11_LW();
    });
}

SENSORS_CHECK(SENSOR_E23_T11_Correction_LW_ErrTest)
{
    // -51.0 lies below the sensor's range, so E23.T11 must take the 280 of E23.T10. The reader
    // alone does not bring in the partner for T11: the substitute is a separate call, chosen by
    // the kind of plant.
    BrokenReading(result, SENSOR_IDS(E23_T11), -510, ID_SENSORS_E23_T10_TEMP, ID_SENSORS_E23_T10_STATUS, 280,
                  ID_COMPRESSOR_E23_E1, [] {
                      SENSORS_ReadE23T11();
                      SENSORS_SubstituteE23T11_LW();
                  });
}

SENSORS_CHECK(SENSOR_E24_T11_Correction_LWTest)
{
    // A start of 10 keeps the sum close to zero, 12 or 1.2 degrees, where the checks of unit E23
    // use 30.0.
    CorrectedReading(result, SENSOR_IDS(E24_T11), 10, 2, Nothing, [] {
        SENSORS_ReadE24T11();
        SENSORS_SubstituteE24T11_LW();
    });
}

SENSORS_CHECK(SENSOR_E24_T11_Correction_LW_ErrTest)
{
    // The fault lies on the upper side here, 150.0, while the same check of E23 breaks the sensor
    // on the lower side. Together they cover both limits of the collector sensors.
    BrokenReading(result, SENSOR_IDS(E24_T11), 1500, ID_SENSORS_E24_T10_TEMP, ID_SENSORS_E24_T10_STATUS, 250,
                  ID_COMPRESSOR_E24_E1, [] {
                      SENSORS_ReadE24T11();
                      SENSORS_SubstituteE24T11_LW();
                  });
}

SENSORS_CHECK(SENSOR_GT11_Correction_LWTest)
{
    // The same sensor is checked once with each plant's substitute. Both must leave a valid 302
    // alone; they differ in what they put in on a fault, as SENSOR_GT11_a and SENSOR_GT11_b show.
    CorrectedReading(result, SENSOR_IDS(E21_T11), 300, 2, Nothing, [] {
        SENSORS_ReadE21T11();
        SENSORS_SubstituteE21T11_LW();
    });
}

SENSORS_CHECK(SENSOR_GT11_Correction_AWTest)
{
    CorrectedReading(result, SENSOR_IDS(E21_T11), 300, 2, [] { variable.IOB37702_1_AW_COMP_CONNECTED = 3; }, [] {
        SENSORS_ReadE21T11();
        SENSORS_SubstituteE21T11_AW();
    });
}

SENSORS_CHECK(SENSOR_E23_T10_Correction_LWTest)
{
    // For T10 the reader brings in the partner itself, so one call is enough where T11 needs two.
    // The plant is chosen by the reader's name.
    CorrectedReading(result, SENSOR_IDS(E23_T10), 300, 2, Nothing, SENSORS_ReadE23T10_LW);
}

SENSORS_CHECK(SENSOR_E23_T10_Correction_LW_ErrTest)
{
    // The counterpart of the broken E23.T11: the two collector sensors stand in for each other, so
    // here T10 must take the 280 of T11.
    BrokenReading(result, SENSOR_IDS(E23_T10), -510, ID_SENSORS_E23_T11_TEMP, ID_SENSORS_E23_T11_STATUS, 280,
                  ID_COMPRESSOR_E23_E1, SENSORS_ReadE23T10_LW);
}

SENSORS_CHECK(SENSOR_E24_T10_Correction_LWTest)
{
    CorrectedReading(result, SENSOR_IDS(E24_T10), 10, 2, Nothing, SENSORS_ReadE24T10_LW);
}

SENSORS_CHECK(SENSOR_E24_T10_Correction_LW_ErrTest)
{
    BrokenReading(result, SENSOR_IDS(E24_T10), 1500, ID_SENSORS_E24_T11_TEMP, ID_SENSORS_E24_T11_STATUS, 250,
                  ID_COMPRESSOR_E24_E1, SENSORS_ReadE24T10_LW);
}

SENSORS_CHECK(SENSOR_GT10_Correction_LWTest)
{
    // The larger correction of 32 gives 332, and the same numbers are used for the air/water
    // reader below, so both readers must add the correction alike.
    CorrectedReading(result, SENSOR_IDS(E21_T10), 300, 32, Nothing, SENSORS_ReadE21T10_LW);
}

SENSORS_CHECK(SENSOR_GT10_Correction_AWTest)
{
    CorrectedReading(result, SENSOR_IDS(E21_T10), 300, 32, Nothing, SENSORS_ReadE21T10_AW);
}

// ---- Corrections and range limits of E21.T9, E21.T8, E21.T6 and E11.T5.

SENSORS_CHECK(SENSOR_GT9_Correction_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T9 = Count(300);
    variable.SENSORS_E21_T9_CORRECTION = -34;
    SENSORS_ReadE21T9();
    CHECK_EQUAL(variable.SENSORS_E21_T9_TEMP, variable.SENSORS_E21_T9_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E21_T9_DISPLAY_TEMP, variable.SENSORS_E21_T9_CORRECTION + 300);

    // The limits are judged before the correction is added. 109.2 with +5.0 comes to 114.2, beyond
    // the limit of 110.0, yet no alarm may come.
    variable.SENSORS_E21_T9_CORRECTION = 50;
    variable.SENSORS_E21_T9 = Count(1092);
    ZeroDelays(aID_SENSOR_GT9_LOW_ERROR, aID_SENSOR_GT9_HIGH_ERROR);
    SENSORS_ReadE21T9();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));

    // The opposite case: 110.0 with -5.0 comes to 105.0, which would pass, yet the alarm must
    // come. The limit itself already counts as out of range.
    variable.SENSORS_E21_T9_CORRECTION = -50;
    variable.SENSORS_E21_T9 = Count(1100);
    ZeroDelays(aID_SENSOR_GT9_LOW_ERROR, aID_SENSOR_GT9_HIGH_ERROR);
    SENSORS_ReadE21T9();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));

    variable.SENSORS_E21_T9_CORRECTION = -50;
    variable.SENSORS_E21_T9 = Count(1);
    // No acknowledgement is made, and still the high alarm of the step before must be inactive
    // after this reading in range. The value 0.1 is accepted although the corrected temperature is
    // -4.9.
    SENSORS_ReadE21T9();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));

    // At the lower end 0.0 itself is out of range, although +5.0 would lift it to 5.0. Accepted
    // readings of this sensor therefore lie strictly between 0.0 and 110.0.
    variable.SENSORS_E21_T9_CORRECTION = 50;
    variable.SENSORS_E21_T9 = Count(0);
    ZeroDelays(aID_SENSOR_GT9_LOW_ERROR, aID_SENSOR_GT9_HIGH_ERROR);
    SENSORS_ReadE21T9();
    CHECK(ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));

    // A plain reading of 10.0 clears the low alarm, so the check ends with neither alarm active.
    variable.SENSORS_E21_T9_CORRECTION = 0;
    variable.SENSORS_E21_T9 = Count(100);
    ZeroDelays(aID_SENSOR_GT9_LOW_ERROR, aID_SENSOR_GT9_HIGH_ERROR);
    SENSORS_ReadE21T9();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT8_Correction_1Test)
{
    Test_Sensors_SetUp();

    // E21.T8 is read on behalf of the unit's board, so the check marks that board present first.
    // The flag stays set after the tear-down.
    variable.IOB37702_1_LW_CONNECTED = 1;
    variable.SENSORS_E21_T8 = Count(300);
    variable.SENSORS_E21_T8_CORRECTION = 50;
    SENSORS_ReadE21T8();
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP, variable.SENSORS_E21_T8_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E21_T8_DISPLAY_TEMP, variable.SENSORS_E21_T8_CORRECTION + 300);
    CHECK_VARIABLES(variable.SENSORS_E21_T8_STATUS);

    // The same scheme as for E21.T9: each correction points away from the limit being tested, so
    // judging the corrected value would turn every one of these four results around. Here 109.9
    // becomes 114.9 and must pass; in the next step 110.0 becomes 105.0 and must fail.
    variable.SENSORS_E21_T8_CORRECTION = 50;
    variable.SENSORS_E21_T8 = Count(1099);
    SENSORS_ReadE21T8();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));

    variable.SENSORS_E21_T8_CORRECTION = -50;
    variable.SENSORS_E21_T8 = Count(1100);
    ZeroDelays(aID_SENSOR_GT8_LOW_ERROR, aID_SENSOR_GT8_HIGH_ERROR);
    SENSORS_ReadE21T8();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));

    // 0.1 must pass although the correction takes it to -4.9, and 0.0 in the step after must fail
    // although the correction takes it to 5.0.
    variable.SENSORS_E21_T8_CORRECTION = -50;
    variable.SENSORS_E21_T8 = Count(1);
    SENSORS_ReadE21T8();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));

    variable.SENSORS_E21_T8_CORRECTION = 50;
    variable.SENSORS_E21_T8 = Count(0);
    ZeroDelays(aID_SENSOR_GT8_LOW_ERROR, aID_SENSOR_GT8_HIGH_ERROR);
    SENSORS_ReadE21T8();
    CHECK(ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));

    variable.SENSORS_E21_T8_CORRECTION = 0;
    variable.SENSORS_E21_T8 = Count(100);
    ZeroDelays(aID_SENSOR_GT8_LOW_ERROR, aID_SENSOR_GT8_HIGH_ERROR);
    SENSORS_ReadE21T8();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));

    Test_Sensors_TearDown();
}

// ---- The second unit's corrections and the T8 substitutes.

SENSORS_CHECK(SENSOR_GT8_Correction_2Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E22_T8 = Count(300);
    variable.SENSORS_E22_T8_CORRECTION = 50;
    variable.IOB37702_2_LW_CONNECTED = 2;
    SENSORS_ReadE22T8();
    // The second unit's board flags are not among those the tear-down clears, so the check puts
    // this one to 0 itself.
    variable.IOB37702_2_AW_COMP_CONNECTED = 0;
    CHECK_EQUAL(variable.SENSORS_E22_T8_TEMP, variable.SENSORS_E22_T8_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E22_T8_DISPLAY_TEMP, variable.SENSORS_E22_T8_CORRECTION + 300);
    CHECK_VARIABLES(variable.SENSORS_E22_T8_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT8_Correction_1_FalseTest)
{
    Test_Sensors_SetUp();
    variable.IOB37702_1_LW_CONNECTED = 1;
    // The check that breaks this sensor with electric heat runs earlier and leaves the signal at
    // 500, which would add 35 to the substitute. At 0 the expected value is the plain one.
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 0;
    variable.SENSORS_E21_T8 = Count(1200);
    variable.SENSORS_E21_T9_STATUS = 1;
    SENSORS_ReadE21T8();
    // The 70 is the rise expected while the compressor runs. The check does not set
    // COMPRESSOR_E21_E1: it is still 1 from SENSOR_GT8_ELECTRICAL_HEAT_Correction_1_False, which
    // runs before this one.
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP, variable.SENSORS_E21_T9_TEMP + 70);
    CHECK_VARIABLES(variable.SENSORS_E21_T8_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT8_Correction_2_FalseTest)
{
    Test_Sensors_SetUp();
    // Clears the 500 left by the electric-heat check of the same unit, so that the two results
    // below differ by the compressor alone.
    variable.ADDITIONAL_ELECTRIC_SIGNAL_2 = 0;
    variable.SENSORS_E22_T8 = Count(1200);
    variable.SENSORS_E22_T9_STATUS = 1;
    variable.IOB37702_2_LW_CONNECTED = 1;
    variable.COMPRESSOR_E22_E1 = 0;
    SENSORS_ReadE22T8();
    // With the compressor at rest the flow out is taken to be as warm as the flow in. With it
    // running, 70 is added: a T9 of 300 stands for a T8 of 300 or 370. Either way the status must
    // be valid, because a substitute counts as a usable temperature.
    CHECK_EQUAL(variable.SENSORS_E22_T8_TEMP, variable.SENSORS_E22_T9_TEMP);
    CHECK_VARIABLES(variable.SENSORS_E22_T8_STATUS);
    variable.COMPRESSOR_E22_E1 = 1;
    SENSORS_ReadE22T8();
    CHECK_EQUAL(variable.SENSORS_E22_T8_TEMP, variable.SENSORS_E22_T9_TEMP + 70);
    CHECK_VARIABLES(variable.SENSORS_E22_T8_STATUS);
    Test_Sensors_TearDown();
}

// ---- T8 with electric additional heat.

SENSORS_CHECK(SENSOR_GT8_ELECTRICAL_HEAT_Correction_1Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E21_T8 = Count(300);
    variable.SENSORS_E21_T8_CORRECTION = 50;
    // The signal is still 500 from the check of the broken sensor, which runs before this one and
    // also leaves the board marked present. A valid reading must not take the electric share: 300
    // + 50 = 350.
    SENSORS_ReadE21T8();
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP, variable.SENSORS_E21_T8_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E21_T8_DISPLAY_TEMP, variable.SENSORS_E21_T8_CORRECTION + 300);
    CHECK_VARIABLES(variable.SENSORS_E21_T8_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT8_ELECTRICAL_HEAT_Correction_2Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E22_T8 = Count(300);
    variable.SENSORS_E22_T8_CORRECTION = 50;
    // The second unit's board is marked here. Its electric signal is 500 from the earlier check,
    // and again it must not change a valid reading.
    variable.IOB37702_2_LW_CONNECTED = 1;
    SENSORS_ReadE22T8();
    CHECK_EQUAL(variable.SENSORS_E22_T8_TEMP, variable.SENSORS_E22_T8_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E22_T8_DISPLAY_TEMP, variable.SENSORS_E22_T8_CORRECTION + 300);
    CHECK_VARIABLES(variable.SENSORS_E22_T8_STATUS);
    Test_Sensors_TearDown();
}

// The electric share worked out in floating point and truncated, as an independent reckoning.
int32_t ElectricSubstitute(uint16_t signal, int32_t base) { return static_cast<int32_t>(signal * 0.07 + base); }

SENSORS_CHECK(SENSOR_GT8_ELECTRICAL_HEAT_Correction_1_FalseTest)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E21_T8 = Count(1200);
    variable.SENSORS_E21_T9_STATUS = 1;
    variable.IOB37702_1_LW_CONNECTED = 1;
    // A signal of 500 is worth 500 * 0.07 = 35 tenths. With T9 at 300 the substitute is 335 while
    // the compressor rests and, with its 70 on top, 405 while it runs.
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 500;
    variable.COMPRESSOR_E21_E1 = 0;
    SENSORS_ReadE21T8();
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP,
                ElectricSubstitute(variable.ADDITIONAL_ELECTRIC_SIGNAL_1, variable.SENSORS_E21_T9_TEMP));
    CHECK_VARIABLES(variable.SENSORS_E21_T8_STATUS);
    // The compressor stays at 1 after this check, and SENSOR_GT8_Correction_1_False relies on that
    // for its 70.
    variable.COMPRESSOR_E21_E1 = 1;
    SENSORS_ReadE21T8();
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP,
                ElectricSubstitute(variable.ADDITIONAL_ELECTRIC_SIGNAL_1, variable.SENSORS_E21_T9_TEMP + 70));
    CHECK_VARIABLES(variable.SENSORS_E21_T8_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT8_ELECTRICAL_HEAT_Correction_2_FalseTest)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E22_T8 = Count(1200);
    variable.SENSORS_E22_T9_STATUS = 1;
    // The second unit has a signal and a compressor flag of its own, so this repeats the first
    // unit's numbers on separate variables. A mix-up of the two units would show here.
    variable.ADDITIONAL_ELECTRIC_SIGNAL_2 = 500;
    variable.IOB37702_2_LW_CONNECTED = 1;
    variable.COMPRESSOR_E22_E1 = 0;
    SENSORS_ReadE22T8();
    CHECK_EQUAL(variable.SENSORS_E22_T8_TEMP,
                ElectricSubstitute(variable.ADDITIONAL_ELECTRIC_SIGNAL_2, variable.SENSORS_E22_T9_TEMP));
    CHECK_VARIABLES(variable.SENSORS_E22_T8_STATUS);
    variable.COMPRESSOR_E22_E1 = 1;
    SENSORS_ReadE22T8();
    CHECK_EQUAL(variable.SENSORS_E22_T8_TEMP,
                ElectricSubstitute(variable.ADDITIONAL_ELECTRIC_SIGNAL_2, variable.SENSORS_E22_T9_TEMP + 70));
    CHECK_VARIABLES(variable.SENSORS_E22_T8_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT6_Correction_1Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T6 = Count(300);
    variable.SENSORS_E21_T6_CORRECTION = -50;
    // SENSOR_GT6_Correction_2 runs just before this check and leaves IOB37702_1_LW_CONNECTED at 0,
    // so this flag alone marks the first unit's board as present.
    variable.IOB37702_1_AW_COMP_CONNECTED = 5;
    SENSORS_ReadE21T6();
    CHECK_EQUAL(variable.SENSORS_E21_T6_TEMP, variable.SENSORS_E21_T6_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E21_T6_DISPLAY_TEMP, variable.SENSORS_E21_T6_CORRECTION + 300);
    CHECK_VARIABLES(variable.SENSORS_E21_T6_STATUS);

    // The range of this sensor is wider, -50.0 to 150.0 with both ends excluded. 149.9 must pass
    // although the correction takes it to 154.9.
    variable.SENSORS_E21_T6_CORRECTION = 50;
    variable.SENSORS_E21_T6 = Count(1499);
    SENSORS_ReadE21T6();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));

    // 150.0 must fail although the correction brings it down to 145.0.
    variable.SENSORS_E21_T6_CORRECTION = -50;
    variable.SENSORS_E21_T6 = Count(1500);
    ZeroDelays(aID_SENSOR_GT6_LOW_ERROR, aID_SENSOR_GT6_HIGH_ERROR);
    SENSORS_ReadE21T6();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));

    // The same at the lower end: -49.9 passes with a corrected -54.9, and -50.0 in the next step
    // fails with a corrected -45.0.
    variable.SENSORS_E21_T6_CORRECTION = -50;
    variable.SENSORS_E21_T6 = Count(-499);
    SENSORS_ReadE21T6();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));

    variable.SENSORS_E21_T6_CORRECTION = 50;
    variable.SENSORS_E21_T6 = Count(-500);
    ZeroDelays(aID_SENSOR_GT6_LOW_ERROR, aID_SENSOR_GT6_HIGH_ERROR);
    SENSORS_ReadE21T6();
    CHECK(ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));

    // 0.0 is well inside this range, while for E21.T8 and E21.T9 it is the first value that fails.
    variable.SENSORS_E21_T6_CORRECTION = 0;
    variable.SENSORS_E21_T6 = Count(0);
    ZeroDelays(aID_SENSOR_GT6_LOW_ERROR, aID_SENSOR_GT6_HIGH_ERROR);
    SENSORS_ReadE21T6();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT6_Correction_2Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E22_T6 = Count(300);
    variable.SENSORS_E22_T6_CORRECTION = -50;
    // The first unit's board is marked absent, and the flag stays so for the next check to run,
    // SENSOR_GT6_Correction_1.
    variable.IOB37702_1_LW_CONNECTED = 0;
    variable.IOB37702_2_AW_COMP_CONNECTED = 5;
    SENSORS_ReadE22T6();
    // The tear-down clears just the first unit's flag, so the second unit's goes back to 0 here,
    // as soon as the reading is done. The results below are already stored.
    variable.IOB37702_2_AW_COMP_CONNECTED = 0;
    CHECK_EQUAL(variable.SENSORS_E22_T6_TEMP, variable.SENSORS_E22_T6_CORRECTION + 300);
    CHECK_VARIABLES(variable.SENSORS_E22_T6_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_Correction_Test)
{
    // The room unit's flag and temperature are not restored by the tear-down, so the check keeps
    // them and writes them back at its end.
    const uint8_t room_unit = variable.SLN317C_1_CONNECTED;
    const int16_t room_unit_temperature = variable.HW_ROOM_GT5;
    Test_Sensors_SetUp();

    // With no room unit the sensor's own input is read, as a converter count. 300 with -12 gives
    // 288.
    variable.SLN317C_1_CONNECTED = 0;
    variable.SENSORS_E11_T5 = Count(300);
    variable.SENSORS_E11_T5_CORRECTION = -12;
    variable.SENSORS_E11_T5_ATTENUATION = 0;
    SENSORS_ReadE11T5();
    CHECK_EQUAL(variable.SENSORS_E11_T5_TEMP, variable.SENSORS_E11_T5_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E11_T5_DISPLAY_TEMP, variable.SENSORS_E11_T5_CORRECTION + 300);

    variable.SLN317C_1_CONNECTED = 1;
    // The room unit delivers tenths of a degree, so its value is written without Count. The
    // reading must treat both sources alike from there on and give 288 again.
    variable.HW_ROOM_GT5 = 300;
    variable.SENSORS_E11_T5_CORRECTION = -12;
    variable.SENSORS_E11_T5_ATTENUATION = 0;
    SENSORS_ReadE11T5();
    CHECK_EQUAL(variable.SENSORS_E11_T5_TEMP, variable.SENSORS_E11_T5_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E11_T5_DISPLAY_TEMP, variable.SENSORS_E11_T5_CORRECTION + 300);

    variable.SENSORS_E11_T5_CORRECTION = 50;
    // Both sources get 69.9, but the room unit is still marked connected, so this step tests the
    // limit on its value. The corrected 74.9 lies above 70.0 and must not matter.
    variable.SENSORS_E11_T5 = Count(699);
    variable.HW_ROOM_GT5 = 699;
    SENSORS_ReadE11T5();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));

    // From here on the sensor's own input is tested. 70.0 is the first value that fails at the
    // top, although the correction takes it to 65.0.
    variable.SLN317C_1_CONNECTED = 0;
    variable.SENSORS_E11_T5_CORRECTION = -50;
    variable.SENSORS_E11_T5 = Count(700);
    ZeroDelays(aID_SENSOR_GT5_LOW_ERROR, aID_SENSOR_GT5_HIGH_ERROR);
    SENSORS_ReadE11T5();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));

    // The lower limit is -1.0 and not 0.0: -0.9 still passes, with a corrected -5.9, and -1.0 in
    // the next step fails, with a corrected 4.0.
    variable.SENSORS_E11_T5_CORRECTION = -50;
    variable.SENSORS_E11_T5 = Count(-9);
    SENSORS_ReadE11T5();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));

    variable.SENSORS_E11_T5_CORRECTION = 50;
    variable.SENSORS_E11_T5 = Count(-10);
    ZeroDelays(aID_SENSOR_GT5_LOW_ERROR, aID_SENSOR_GT5_HIGH_ERROR);
    SENSORS_ReadE11T5();
    CHECK(ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));

    variable.SLN317C_1_CONNECTED = room_unit;
    variable.HW_ROOM_GT5 = room_unit_temperature;
    Test_Sensors_TearDown();
}

// ---- Hot-water and outdoor corrections.

SENSORS_CHECK(SENSOR_GT3_Correction_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E41_T3 = Count(300);
    variable.SENSORS_E41_T3_CORRECTION = -12;
    // This reading also connects and acknowledges the hot-water sensor, whose flags the tear-down
    // has cleared. The alarms below depend on that, since an unacknowledged sensor raises none.
    SENSORS_ReadE41T3();
    CHECK_EQUAL(variable.SENSORS_E41_T3_TEMP, variable.SENSORS_E41_T3_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E41_T3_DISPLAY_TEMP, variable.SENSORS_E41_T3_CORRECTION + 300);

    // The limits are those of E21.T8, 0.0 and 110.0 with both ends excluded, and again each
    // correction points the other way: 109.9 passes with a corrected 114.9.
    variable.SENSORS_E41_T3_CORRECTION = 50;
    variable.SENSORS_E41_T3 = Count(1099);
    SENSORS_ReadE41T3();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));

    variable.SENSORS_E41_T3_CORRECTION = -50;
    variable.SENSORS_E41_T3 = Count(1100);
    ZeroDelays(aID_SENSOR_GT3_LOW_ERROR, aID_SENSOR_GT3_HIGH_ERROR);
    SENSORS_ReadE41T3();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));

    variable.SENSORS_E41_T3_CORRECTION = -50;
    variable.SENSORS_E41_T3 = Count(1);
    SENSORS_ReadE41T3();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));

    // 0.0 fails although the corrected value would be 5.0.
    variable.SENSORS_E41_T3_CORRECTION = 50;
    variable.SENSORS_E41_T3 = Count(0);
    ZeroDelays(aID_SENSOR_GT3_LOW_ERROR, aID_SENSOR_GT3_HIGH_ERROR);
    SENSORS_ReadE41T3();
    CHECK(ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT2_Correction_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E10_T2 = Count(300);
    variable.SENSORS_E10_T2_CORRECTION = 20;
    SENSORS_ReadE10T2();
    CHECK_EQUAL(variable.SENSORS_E10_T2_TEMP, variable.SENSORS_E10_T2_CORRECTION + 300);

    // The outdoor range is -50.0 to 70.0 with both ends excluded. 69.9 passes with a corrected
    // 74.9, and 70.0 in the next step fails with a corrected 65.0.
    variable.SENSORS_E10_T2_CORRECTION = 50;
    variable.SENSORS_E10_T2 = Count(699);
    SENSORS_ReadE10T2();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));

    variable.SENSORS_E10_T2_CORRECTION = -50;
    variable.SENSORS_E10_T2 = Count(700);
    ZeroDelays(aID_SENSOR_GT2_LOW_ERROR, aID_SENSOR_GT2_HIGH_ERROR);
    SENSORS_ReadE10T2();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));

    variable.SENSORS_E10_T2_CORRECTION = -50;
    variable.SENSORS_E10_T2 = Count(-499);
    SENSORS_ReadE10T2();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));

    // -50.0 fails although the corrected value is -45.0. The step before accepts -49.9 with a
    // corrected -54.9.
    variable.SENSORS_E10_T2_CORRECTION = 50;
    variable.SENSORS_E10_T2 = Count(-500);
    ZeroDelays(aID_SENSOR_GT2_LOW_ERROR, aID_SENSOR_GT2_HIGH_ERROR);
    SENSORS_ReadE10T2();
    CHECK(ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT2_Correction_AW_Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E10_T2 = Count(1000);
    // The fault is stated by the status alone and no reader is called, so this tests the
    // substitute by itself. It must take the temperature of E21.T12 and set the status to valid
    // again.
    variable.SENSORS_E10_T2_STATUS = 0;
    SENSORS_SubstituteE10T2_AW();
    CHECK_EQUAL(variable.SENSORS_E10_T2_TEMP, variable.SENSORS_E21_T12_TEMP);
    CHECK_VARIABLES(variable.SENSORS_E10_T2_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT2_Correction_LW_Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E10_T2 = Count(1000);
    variable.SENSORS_E10_T2_STATUS = 0;
    SENSORS_SubstituteE10T2_LW();
    // This plant has no second sensor for the outdoor air in use here, so the substitute is a
    // fixed 0.0 degrees, and it too counts as valid.
    CHECK_EQUAL(variable.SENSORS_E10_T2_TEMP, 0);
    CHECK_VARIABLES(variable.SENSORS_E10_T2_STATUS);
    Test_Sensors_TearDown();
}

// ---- Range checks with the alert delay run out by alert seconds or forced to 0.

// The buffer-tank board's value after three alert seconds, with what comes before the reading.
void BufferTankReading(int16_t value, void (*before)())
{
    // The tank board delivers a finished temperature, so the value is written in tenths without
    // Count, and the display variable serves as the input.
    variable.SENSORS_E71_T71_DISPLAY_TEMP = value;
    Ticks(3);
    // before runs after the seconds and ahead of the reading, so an acknowledgement or a flag set
    // in it already counts for this reading.
    before();
    SENSORS_ReadBufferTanks();
}

SENSORS_CHECK(SENSOR_GT71_1_Test)
{
    Test_Sensors_SetUp();
    BufferTankReading(400, Nothing);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT71_1_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT71_1_LOW_ERROR));
    BufferTankReading(1501, [] {
        // The first step has run without these two flags. The sensor has to be known and
        // acknowledged before a value out of range may raise its alarm, and 150.1 is the first
        // value that should.
        variable.IOB2741_1_WOOD_HEATING_CONNECTED = 1;
        variable.SENSORS_E71_T71_ACKNOWLEDGED = 1;
    });
    CHECK(ALERT_IsActive(aID_SENSOR_GT71_1_HIGH_ERROR));
    BufferTankReading(1450, [] { ALERT_Acknowledge(aID_SENSOR_GT71_1_HIGH_ERROR); });
    CHECK(!ALERT_IsActive(aID_SENSOR_GT71_1_HIGH_ERROR));
    BufferTankReading(-10, Nothing);
    CHECK(ALERT_IsActive(aID_SENSOR_GT71_1_LOW_ERROR));
    BufferTankReading(10, [] { ALERT_Acknowledge(aID_SENSOR_GT71_1_LOW_ERROR); });
    CHECK(!ALERT_IsActive(aID_SENSOR_GT71_1_LOW_ERROR));
    Test_Sensors_TearDown();
}

// The outdoor sensor, then the evaporator, as the air/water task reads them.
void ReadOutdoorAndEvaporator()
{
    // The outdoor sensor has to come first: while E21.T12 is broken it takes the outdoor display
    // temperature, and the checks compare it with the value from this same round.
    SENSORS_ReadE10T2();
    SENSORS_ReadE21T12();
}

SENSORS_CHECK(SENSOR_GT12_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T12 = Count(300);
    // 10.0 outdoors is kept through the whole check. Readings in range are told from the
    // substitute by being different from it, so none of the values fed to E21.T12, 300 and 10, may
    // equal this 100.
    variable.SENSORS_E10_T2 = Count(100);
    variable.CONFIGURATION = CONFIGURATION_AW_ELECTRIC;
    ReadOutdoorAndEvaporator();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT12_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT12_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T12_TEMP != variable.SENSORS_E10_T2_DISPLAY_TEMP);

    variable.SENSORS_E21_T12 = Count(710);
    Ticks(4);
    // The board is marked after the first reading and before the first fault, and it stays marked
    // until the tear-down, so the later steps need not set it again.
    variable.IOB37702_1_AW_COMP_CONNECTED = 3;
    ReadOutdoorAndEvaporator();
    CHECK(ALERT_IsActive(aID_SENSOR_GT12_HIGH_ERROR));
    // 71.0 is refused and E21.T12 shows the outdoor 10.0. The roles are mirrored in SENSOR_GT2_AW,
    // where the outdoor sensor takes the value of E21.T12.
    CHECK_EQUAL(variable.SENSORS_E21_T12_TEMP, variable.SENSORS_E10_T2_DISPLAY_TEMP);

    variable.SENSORS_E21_T12 = Count(300);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT12_HIGH_ERROR);
    ReadOutdoorAndEvaporator();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT12_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T12_TEMP != variable.SENSORS_E10_T2_TEMP);

    variable.SENSORS_E21_T12 = Count(-510);
    Ticks(4);
    ReadOutdoorAndEvaporator();
    CHECK(ALERT_IsActive(aID_SENSOR_GT12_LOW_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T12_TEMP, variable.SENSORS_E10_T2_DISPLAY_TEMP);

    variable.SENSORS_E21_T12 = Count(10);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT12_LOW_ERROR);
    ReadOutdoorAndEvaporator();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT12_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T12_TEMP != variable.SENSORS_E10_T2_DISPLAY_TEMP);

    Test_Sensors_TearDown();
}

// A reading of E21.T11 with both delays forced to 0 (from the second reading on), the board
// marked present where the check does so, the alert of the last fault acknowledged where it
// does so, and then the reader and the plant's substitute.
void CollectorOutReading(int16_t temperature, bool board, AlertID acknowledged, void (*substitute)())
{
    variable.SENSORS_E21_T11 = Count(temperature);
    // Clearing the delays replaces the seconds that other checks let pass, so one reading is
    // enough to raise an alarm.
    ZeroDelays(aID_SENSOR_GT11_HIGH_ERROR, aID_SENSOR_GT11_LOW_ERROR);
    if (board) {
        variable.IOB37702_1_AW_COMP_CONNECTED = 3;
    }
    AcknowledgeUnlessNone(acknowledged);
    SENSORS_ReadE21T11();
    substitute();
}

SENSORS_CHECK(SENSOR_GT11_b_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T11 = Count(300);
    variable.CONFIGURATION = CONFIGURATION_AW_ELECTRIC;
    SENSORS_ReadE21T11();
    SENSORS_SubstituteE21T11_AW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    // -45.0 is the fixed substitute of the air/water plant, so a value other than -450 shows that
    // the reading itself is in use.
    CHECK_VARIABLES(variable.SENSORS_E21_T11_TEMP != -450);

    CollectorOutReading(710, true, kNoAcknowledgement, SENSORS_SubstituteE21T11_AW);
    CHECK(ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T11_TEMP, -450);

    // Passing false does not clear the board's flag. It stays at 3 from the first fault on, and
    // the step only leaves it unwritten.
    CollectorOutReading(300, false, aID_SENSOR_GT11_HIGH_ERROR, SENSORS_SubstituteE21T11_AW);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T11_TEMP != -450);

    CollectorOutReading(-510, true, kNoAcknowledgement, SENSORS_SubstituteE21T11_AW);
    CHECK(ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T11_TEMP, -450);

    CollectorOutReading(10, false, aID_SENSOR_GT11_LOW_ERROR, SENSORS_SubstituteE21T11_AW);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T11_TEMP != -450);

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT11_a_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T11 = Count(300);
    variable.SENSORS_E21_T10 = Count(320);
    // On this plant the substitute follows the other collector sensor: E21.T11 is taken as 3.0
    // degrees below E21.T10. A T10 of 320 would give 290.
    variable.CONFIGURATION = CONFIGURATION_LW_INVERTER;
    SENSORS_ReadE21T11();
    SENSORS_SubstituteE21T11_LW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T11_TEMP != variable.SENSORS_E21_T10_TEMP - 30);

    // No step of this check marks the air/water board, and the alarm is expected all the same.
    // IOB37702_1_LW_CONNECTED is still 1 here from SENSOR_GT8_Test.
    CollectorOutReading(710, false, kNoAcknowledgement, SENSORS_SubstituteE21T11_LW);
    CHECK(ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T11_TEMP, variable.SENSORS_E21_T10_TEMP - 30);

    CollectorOutReading(300, false, aID_SENSOR_GT11_HIGH_ERROR, SENSORS_SubstituteE21T11_LW);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T11_TEMP != variable.SENSORS_E21_T10_TEMP - 30);

    CollectorOutReading(-510, false, kNoAcknowledgement, SENSORS_SubstituteE21T11_LW);
    CHECK(ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T11_TEMP, variable.SENSORS_E21_T10_TEMP - 30);

    CollectorOutReading(10, false, aID_SENSOR_GT11_LOW_ERROR, SENSORS_SubstituteE21T11_LW);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T11_TEMP != variable.SENSORS_E21_T10_TEMP - 30);

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT10_b_Test)
{
    // E21.T11 is not read in this check, so its status is set to valid by hand for the substitute
    // and put back at the end. The tear-down does not do it.
    const uint8_t collector_out_status = variable.SENSORS_E21_T11_STATUS;
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T10 = Count(300);
    variable.SENSORS_E21_T11 = Count(320);
    variable.SENSORS_E21_T11_STATUS = 1;
    variable.CONFIGURATION = CONFIGURATION_LW_INVERTER;
    SENSORS_ReadE21T10_LW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T10_TEMP != variable.SENSORS_E21_T11_TEMP + 30);

    // 41.0 must already raise the high alarm with this reader, while the air/water check of the
    // same sensor feeds 111.0 for it.
    variable.SENSORS_E21_T10 = Count(410);
    ZeroDelays(aID_SENSOR_GT10_HIGH_ERROR, aID_SENSOR_GT10_LOW_ERROR);
    SENSORS_ReadE21T10_LW();
    CHECK(ALERT_IsActive(aID_SENSOR_GT10_HIGH_ERROR));
    // The mirror image of SENSOR_GT11_a: there T11 is T10 - 30, here T10 is T11 + 30, so the two
    // substitutes agree on the same spread of 3.0 degrees.
    CHECK_EQUAL(variable.SENSORS_E21_T10_TEMP, variable.SENSORS_E21_T11_TEMP + 30);

    variable.SENSORS_E21_T10 = Count(300);
    ZeroDelays(aID_SENSOR_GT10_HIGH_ERROR, aID_SENSOR_GT10_LOW_ERROR);
    ALERT_Acknowledge(aID_SENSOR_GT10_HIGH_ERROR);
    SENSORS_ReadE21T10_LW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T10_TEMP != variable.SENSORS_E21_T11_TEMP + 30);

    variable.SENSORS_E21_T10 = Count(-510);
    ZeroDelays(aID_SENSOR_GT10_HIGH_ERROR, aID_SENSOR_GT10_LOW_ERROR);
    SENSORS_ReadE21T10_LW();
    CHECK(ALERT_IsActive(aID_SENSOR_GT10_LOW_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T10_TEMP, variable.SENSORS_E21_T11_TEMP + 30);

    variable.SENSORS_E21_T10 = Count(15);
    ZeroDelays(aID_SENSOR_GT10_HIGH_ERROR, aID_SENSOR_GT10_LOW_ERROR);
    ALERT_Acknowledge(aID_SENSOR_GT10_LOW_ERROR);
    SENSORS_ReadE21T10_LW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T10_TEMP != variable.SENSORS_E21_T11_TEMP + 30);

    variable.SENSORS_E21_T11_STATUS = collector_out_status;
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT10_a_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T10 = Count(300);
    // The tear-down does not clear the correction of E21.T10, so the check writes the 0 itself.
    variable.SENSORS_E21_T10_CORRECTION = 0;
    variable.SENSORS_E21_T9 = Count(320);
    variable.SENSORS_E21_T9_CORRECTION = 0;
    variable.CONFIGURATION = CONFIGURATION_AW_EXTERNAL;
    SENSORS_ReadE21T10_AW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T10_TEMP != variable.SENSORS_E21_T9_TEMP);

    variable.SENSORS_E21_T10 = Count(1110);
    Ticks(4);
    SENSORS_ReadE21T10_AW();
    CHECK(ALERT_IsActive(aID_SENSOR_GT10_HIGH_ERROR));
    // On the air/water plant E21.T10 takes the temperature of E21.T9 unchanged, with no spread
    // added.
    CHECK_EQUAL(variable.SENSORS_E21_T10_TEMP, variable.SENSORS_E21_T9_TEMP);

    variable.SENSORS_E21_T10 = Count(300);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT10_HIGH_ERROR);
    SENSORS_ReadE21T10_AW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T10_TEMP != variable.SENSORS_E21_T9_TEMP);

    variable.SENSORS_E21_T10 = Count(-510);
    Ticks(4);
    SENSORS_ReadE21T10_AW();
    CHECK(ALERT_IsActive(aID_SENSOR_GT10_LOW_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T10_TEMP, variable.SENSORS_E21_T9_TEMP);

    // SENSOR_GT9_Test runs before this check and reads E21.T9 last at 10. A value of 10 here would
    // equal the substitute and make the comparison below fail; 15 keeps them apart.
    variable.SENSORS_E21_T10 = Count(15);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT10_LOW_ERROR);
    SENSORS_ReadE21T10_AW();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT10_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T10_TEMP != variable.SENSORS_E21_T9_TEMP);

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT9_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T9 = Count(400);
    SENSORS_ReadE21T9();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));

    // E21.T9 is followed here by its alarms alone. It is the sensor that E21.T8 and, on the
    // air/water plant, E21.T10 fall back on.
    variable.SENSORS_E21_T9 = Count(1110);
    Ticks(4);
    SENSORS_ReadE21T9();
    CHECK(ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));

    variable.SENSORS_E21_T9 = Count(450);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT9_HIGH_ERROR);
    SENSORS_ReadE21T9();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_HIGH_ERROR));

    variable.SENSORS_E21_T9 = Count(-10);
    Ticks(4);
    SENSORS_ReadE21T9();
    CHECK(ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));

    variable.SENSORS_E21_T9 = Count(10);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT9_LOW_ERROR);
    SENSORS_ReadE21T9();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT9_LOW_ERROR));

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT8_Test)
{
    // E21.T9 is not read here. Its status is set to valid by hand so that it can stand in for
    // E21.T8, and the value found is put back at the end.
    const uint8_t carrier_in_status = variable.SENSORS_E21_T9_STATUS;
    Test_Sensors_SetUp();

    variable.IOB37702_1_LW_CONNECTED = 1;
    variable.CONFIGURATION = CONFIGURATION_AW_EXTERNAL;
    variable.SENSORS_E21_T8 = Count(400);
    variable.SENSORS_E21_T9 = Count(300);
    variable.SENSORS_E21_T9_STATUS = 1;
    SENSORS_ReadE21T8();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T8_TEMP != variable.SENSORS_E21_T9_TEMP + 70);

    variable.SENSORS_E21_T8 = Count(1110);
    Ticks(4);
    // The compressor decides the substitute, so the same fault is read twice, first with it at
    // rest and then running.
    variable.COMPRESSOR_E21_E1 = 0;
    SENSORS_ReadE21T8();
    CHECK(ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP, variable.SENSORS_E21_T9_TEMP);

    variable.COMPRESSOR_E21_E1 = 1;
    // The count has not changed and no seconds have passed: the alarm must simply stay active
    // while the substitute rises by 70.
    SENSORS_ReadE21T8();
    CHECK(ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP, variable.SENSORS_E21_T9_TEMP + 70);

    variable.SENSORS_E21_T8 = Count(450);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT8_HIGH_ERROR);
    SENSORS_ReadE21T8();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T8_TEMP != variable.SENSORS_E21_T9_TEMP + 70);

    variable.SENSORS_E21_T8 = Count(-10);
    Ticks(4);
    SENSORS_ReadE21T8();
    CHECK(ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    // The compressor is still running from the step above, so the fault at the lower end must give
    // the same T9 + 70 as the one at the upper end.
    CHECK_EQUAL(variable.SENSORS_E21_T8_TEMP, variable.SENSORS_E21_T9_TEMP + 70);

    variable.SENSORS_E21_T8 = Count(40);
    Ticks(4);
    ALERT_Acknowledge(aID_SENSOR_GT8_LOW_ERROR);
    SENSORS_ReadE21T8();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT8_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E21_T8_TEMP != variable.SENSORS_E21_T9_TEMP + 70);

    variable.SENSORS_E21_T9_STATUS = carrier_in_status;
    Test_Sensors_TearDown();
}

// A reading of E21.T6 with both delays forced to 0.
void HotGasReading(int16_t temperature)
{
    // No alarm is acknowledged in this check. A reading in range has to make an active alarm
    // inactive by itself.
    variable.SENSORS_E21_T6 = Count(temperature);
    ZeroDelays(aID_SENSOR_GT6_HIGH_ERROR, aID_SENSOR_GT6_LOW_ERROR);
    SENSORS_ReadE21T6();
}

SENSORS_CHECK(SENSOR_GT6_Test)
{
    Test_Sensors_SetUp();
    // The flag stays at 1 after the tear-down, and checks that run later find it so.
    variable.IOB37702_1_LW_CONNECTED = 1;
    HotGasReading(400);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    // 150.1 and -51.0 lie just outside the range and 145.0 and -49.0 inside it. Since each reading
    // starts without a delay, the two alarms must follow the value from one reading to the next.
    HotGasReading(1501);
    CHECK(ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    HotGasReading(1450);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    HotGasReading(-510);
    CHECK(ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));
    HotGasReading(-490);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT6_HIGH_ERROR));
    Test_Sensors_TearDown();
}

// ---- The room sensor: connection, stored flags and range.

// Reads the room sensor twice, two alert seconds apart.
void ReadRoomTwice()
{
    // The same sequence serves the checks that expect an alarm and those that expect none. Because
    // it is long enough to raise one for an acknowledged sensor, silence in the other checks means
    // that the alarm was held back and not merely delayed.
    SENSORS_ReadE11T5();
    Ticks(2);
    SENSORS_ReadE11T5();
}

SENSORS_CHECK(SENSOR_GT5_7Test)
{
    Test_Sensors_SetUp();
    variable.SLN317C_1_CONNECTED = 0;
    variable.SENSORS_E11_T5_CONNECTED = 0;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
    variable.SENSORS_E11_T5 = Count(500);
    // One reading in range is enough to take a new sensor into use: it becomes connected and
    // acknowledged without a step by the user.
    SENSORS_ReadE11T5();
    CHECK_VARIABLES(variable.SENSORS_E11_T5_CONNECTED);
    CHECK_VARIABLES(variable.SENSORS_E11_T5_ACKNOWLEDGED);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_6Test)
{
    Test_Sensors_SetUp();
    variable.SLN317C_1_CONNECTED = 0;
    variable.SENSORS_E11_T5_CONNECTED = 1;
    // A connected sensor that is not acknowledged must stay silent when its value is out of range.
    // It gives no alarm, and its status shows that the temperature is not usable.
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
    variable.SENSORS_E11_T5 = Count(1500);
    ReadRoomTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_5Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E11_T5_CONNECTED = 1;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
    // The same rule with the room unit as the source and the fault at the lower end, where -1.0 is
    // already out of range.
    variable.SLN317C_1_CONNECTED = 1;
    variable.HW_ROOM_GT5 = -10;
    ReadRoomTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_4Test)
{
    Test_Sensors_SetUp();
    // The acknowledged flag makes the difference to SENSOR_GT5_5: the same -1.0 now raises the low
    // alarm. The fault must not take the acknowledgement away, otherwise the alarm would silence
    // itself.
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
    variable.SENSORS_E11_T5_STATUS = 0;
    variable.SLN317C_1_CONNECTED = 1;
    variable.HW_ROOM_GT5 = -10;
    ReadRoomTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E11_T5_ACKNOWLEDGED);
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_3Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
    variable.SENSORS_E11_T5_STATUS = 0;
    variable.SLN317C_1_CONNECTED = 1;
    // 80.0 does the same at the upper end, and there too the sensor stays acknowledged but without
    // a valid status.
    variable.HW_ROOM_GT5 = 800;
    ReadRoomTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E11_T5_ACKNOWLEDGED);
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_2Test)
{
    Test_Sensors_SetUp();

    variable.SLN317C_1_CONNECTED = 0;
    variable.SENSORS_E11_T5_CONNECTED = 0;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
    variable.SENSORS_E11_T5_STATUS = 0;
    variable.SENSORS_E11_T5 = Count(230);
    // The zeros are written to storage first, so the ones read back further down can come only
    // from the reading, which has to save the flags itself.
    SYSVAR_Save(ID_SENSORS_E11_T5_CONNECTED);
    SYSVAR_Save(ID_SENSORS_E11_T5_ACKNOWLEDGED);
    CHECK(!SYSVAR_Read(ID_SENSORS_E11_T5_CONNECTED));
    CHECK(!SYSVAR_Read(ID_SENSORS_E11_T5_ACKNOWLEDGED));

    SENSORS_ReadE11T5();
    CHECK_VARIABLES(variable.SENSORS_E11_T5_CONNECTED);
    CHECK_VARIABLES(variable.SENSORS_E11_T5_ACKNOWLEDGED);
    CHECK_VARIABLES(variable.SENSORS_E11_T5_STATUS);
    CHECK(SYSVAR_Read(ID_SENSORS_E11_T5_CONNECTED));
    CHECK(SYSVAR_Read(ID_SENSORS_E11_T5_ACKNOWLEDGED));

    // Taking the acknowledgement away from a connected sensor must last: a reading in range does
    // not give it back, and the status stays invalid. Automatic acknowledgement belongs to the
    // moment a sensor is first found.
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
    SENSORS_ReadE11T5();
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_ACKNOWLEDGED);
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_STATUS);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));

    // This is a raw count of 0 and not Count(0), so it stands for an input without a sensor. The
    // sensor must be forgotten without an alarm.
    variable.SENSORS_E11_T5 = 0;
    SENSORS_ReadE11T5();
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_CONNECTED);
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_ACKNOWLEDGED);
    CHECK_VARIABLES(!variable.SENSORS_E11_T5_STATUS);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT5_HIGH_ERROR));

    // After being forgotten, the sensor is found again like a new one, which brings back the
    // acknowledgement that was withdrawn above.
    variable.SENSORS_E11_T5 = Count(230);
    SENSORS_ReadE11T5();
    CHECK_VARIABLES(variable.SENSORS_E11_T5_CONNECTED);
    CHECK_VARIABLES(variable.SENSORS_E11_T5_ACKNOWLEDGED);
    CHECK_VARIABLES(variable.SENSORS_E11_T5_STATUS);
    CHECK(SYSVAR_Read(ID_SENSORS_E11_T5_CONNECTED));
    CHECK(SYSVAR_Read(ID_SENSORS_E11_T5_ACKNOWLEDGED));

    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_Test)
{
    const uint8_t room_unit = variable.SLN317C_1_CONNECTED;
    const int16_t room_unit_temperature = variable.HW_ROOM_GT5;
    Test_Sensors_SetUp();
    variable.SLN317C_1_CONNECTED = 1;
    // The room unit's value goes in as tenths, without Count. The lambda captures nothing, so it
    // can be passed as the plain function pointer the scenario takes.
    RoomRangeScenario(result, [](int16_t temperature) { variable.HW_ROOM_GT5 = temperature; });
    variable.SLN317C_1_CONNECTED = room_unit;
    variable.HW_ROOM_GT5 = room_unit_temperature;
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT5_INTERNAL_Test)
{
    const uint8_t room_unit = variable.SLN317C_1_CONNECTED;
    Test_Sensors_SetUp();
    variable.SLN317C_1_CONNECTED = 0;
    // The same limits must hold for the sensor's own input, which takes a count. HW_ROOM_GT5 is
    // not written here, so just the flag is kept and put back.
    RoomRangeScenario(result, [](int16_t temperature) { variable.SENSORS_E11_T5 = Count(temperature); });
    variable.SLN317C_1_CONNECTED = room_unit;
    Test_Sensors_TearDown();
}

// ---- The hot-water sensor: connection and range.

// Reads the hot-water sensor twice, two alert seconds apart.
void ReadHotWaterTwice()
{
    // As with the room sensor, the same two readings serve the checks with and without an
    // acknowledgement, so a missing alarm cannot be put down to the delay.
    SENSORS_ReadE41T3();
    Ticks(2);
    SENSORS_ReadE41T3();
}

SENSORS_CHECK(SENSOR_GT3_7Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E41_T3_CONNECTED = 0;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 0;
    variable.SENSORS_E41_T3 = Count(500);
    // The hot-water sensor is taken into use by the same rule as the room sensor, and 50.0 lies
    // inside its range.
    SENSORS_ReadE41T3();
    CHECK_VARIABLES(variable.SENSORS_E41_T3_CONNECTED);
    CHECK_VARIABLES(variable.SENSORS_E41_T3_ACKNOWLEDGED);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT3_6Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E41_T3_CONNECTED = 1;
    // Connected but not acknowledged: 150.0 is refused as a temperature, but no alarm may follow.
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 0;
    variable.SENSORS_E41_T3 = Count(1500);
    ReadHotWaterTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK_VARIABLES(!variable.SENSORS_E41_T3_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT3_5Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E41_T3_CONNECTED = 1;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 0;
    // The lower end of the same rule. -1.0 lies below this sensor's limit of 0.0.
    variable.SENSORS_E41_T3 = Count(-10);
    ReadHotWaterTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK_VARIABLES(!variable.SENSORS_E41_T3_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT3_4Test)
{
    Test_Sensors_SetUp();
    // With the acknowledgement the same -1.0 must raise the low alarm, and the sensor must stay
    // acknowledged while its status is invalid.
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    variable.SENSORS_E41_T3_STATUS = 0;
    variable.SENSORS_E41_T3 = Count(-10);
    ReadHotWaterTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E41_T3_ACKNOWLEDGED);
    CHECK_VARIABLES(!variable.SENSORS_E41_T3_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT3_3Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    variable.SENSORS_E41_T3_STATUS = 0;
    // 150.0 raises the high alarm now, where the unacknowledged sensor of SENSOR_GT3_6 stayed
    // silent.
    variable.SENSORS_E41_T3 = Count(1500);
    ReadHotWaterTwice();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));
    CHECK_VARIABLES(variable.SENSORS_E41_T3_ACKNOWLEDGED);
    CHECK_VARIABLES(!variable.SENSORS_E41_T3_STATUS);
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT3_2Test)
{
    Test_Sensors_SetUp();
    variable.SENSORS_E41_T3_CONNECTED = 0;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 0;
    // The status starts at 0 as well, so this check adds to SENSOR_GT3_7 that the reading which
    // finds the sensor already delivers a valid temperature.
    variable.SENSORS_E41_T3_STATUS = 0;
    variable.SENSORS_E41_T3 = Count(530);
    SENSORS_ReadE41T3();
    CHECK_VARIABLES(variable.SENSORS_E41_T3_CONNECTED);
    CHECK_VARIABLES(variable.SENSORS_E41_T3_ACKNOWLEDGED);
    CHECK_VARIABLES(variable.SENSORS_E41_T3_STATUS);
    Test_Sensors_TearDown();
}

// One step of the hot-water range scenario: the count of the temperature, four alert seconds,
// the acknowledgement where the step has one, the reading.
void HotWaterReading(int16_t temperature, AlertID acknowledged)
{
    variable.SENSORS_E41_T3 = Count(temperature);
    // The seconds use up the delay before the reading, so one reading can raise the alarm.
    Ticks(4);
    AcknowledgeUnlessNone(acknowledged);
    SENSORS_ReadE41T3();
}

SENSORS_CHECK(SENSOR_GT3_1Test)
{
    Test_Sensors_SetUp();
    // 53.0 comes first because it connects and acknowledges the sensor after the tear-down of the
    // check before. The faults at 113.0 and -1.0 would stay silent otherwise.
    HotWaterReading(530, kNoAcknowledgement);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    HotWaterReading(1130, kNoAcknowledgement);
    CHECK(ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));
    HotWaterReading(900, aID_SENSOR_GT3_HIGH_ERROR);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_HIGH_ERROR));
    HotWaterReading(-10, kNoAcknowledgement);
    CHECK(ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    HotWaterReading(510, aID_SENSOR_GT3_LOW_ERROR);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
    Test_Sensors_TearDown();
}

// ---- The outdoor sensor and its substitutes.

SENSORS_CHECK(SENSOR_GT2_AW_Test)
{
    const uint8_t evaporator_status = variable.SENSORS_E21_T12_STATUS;
    Test_Sensors_SetUp();
    variable.CONFIGURATION = CONFIGURATION_AW_ELECTRIC;
    variable.SENSORS_E10_T2 = Count(220);
    variable.SENSORS_E21_T12 = Count(260);
    // E21.T12 is not read in the scenario, so its status is made valid by hand for the substitute.
    // The value found is put back, as the tear-down leaves it alone.
    variable.SENSORS_E21_T12_STATUS = 1;
    OutdoorScenario(result, SENSORS_SubstituteE10T2_AW, [] { return int32_t{variable.SENSORS_E21_T12_TEMP}; });
    variable.SENSORS_E21_T12_STATUS = evaporator_status;
    Test_Sensors_TearDown();
}

SENSORS_CHECK(SENSOR_GT2_LW_Test)
{
    Test_Sensors_SetUp();
    variable.CONFIGURATION = CONFIGURATION_LW_INVERTER;
    variable.SENSORS_E10_T2 = Count(220);
    variable.SENSORS_E21_T12 = Count(260);
    // The expected substitute is the constant 0, whatever E21.T12 holds, which is what sets this
    // plant apart from the air/water one.
    OutdoorScenario(result, SENSORS_SubstituteE10T2_LW, [] { return int32_t{0}; });
    Test_Sensors_TearDown();
}

// ---- The flow sensor: readings, the substitute from the units' T8, acknowledgement and
// correction.

// Lets the next raise of either flow alarm take effect at once.
void ZeroFlowDelays() { ZeroDelays(aID_SENSOR_GT1_LOW_ERROR, aID_SENSOR_GT1_HIGH_ERROR); }

// The units' T8 validity, diverting valves and compressors, E21..E24 (-1 leaves one as it is),
// and the T8 temperatures of E21 and E22.
struct FlowSubstituteCase {
    // The values are signed because -1 means that a variable keeps what it has. Such a case builds
    // on the ones before it, so the order of the cases matters.
    int8_t t8_valid[4], valve[4], compressor[4];
    int16_t t8_e21, t8_e22;
};

void Apply(const FlowSubstituteCase& plant)
{
    // The three tables run parallel to the arrays of the case: position 0 is E21 and position 3 is
    // E24 in each of them.
    const uint16_t valid[] = {ID_SENSORS_E21_T8_STATUS, ID_SENSORS_E22_T8_STATUS, ID_SENSORS_E23_T8_STATUS,
                              ID_SENSORS_E24_T8_STATUS};
    const uint16_t valve[] = {ID_D_VALVE_E21_Q21, ID_D_VALVE_E22_Q21, ID_D_VALVE_E23_Q21, ID_D_VALVE_E24_Q21};
    const uint16_t compressor[] = {ID_COMPRESSOR_E21_E1, ID_COMPRESSOR_E22_E1, ID_COMPRESSOR_E23_E1,
                                   ID_COMPRESSOR_E24_E1};
    // std::pair deduces pointers from the arrays, so the three pairs have one type and can share a
    // list. The length is lost that way, which is why the inner loop names the 4 itself.
    for (const auto& [ids, values] : {std::pair{valid, plant.t8_valid}, std::pair{valve, plant.valve},
                                      std::pair{compressor, plant.compressor}}) {
        for (int unit = 0; unit < 4; ++unit) {
            if (values[unit] >= 0) {
                VARIABLE_Set(ids[unit], values[unit]);
            }
        }
    }
    // The temperatures are written directly and not as counts, because the flow sensor's
    // substitute takes the finished T8 temperature and no T8 reader runs here.
    variable.SENSORS_E21_T8_TEMP = plant.t8_e21;
    variable.SENSORS_E22_T8_TEMP = plant.t8_e22;
}

SENSORS_CHECK(SENSOR_GT1_Test)
{
    Test_Sensors_SetUp();

    variable.SENSORS_E21_T8 = Count(220);
    variable.SENSORS_E11_T1 = Count(200);
    // E21.T8 is marked valid before the flow sensor breaks, so that a substitute is ready for the
    // next step.
    variable.SENSORS_E21_T8_STATUS = 1;
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    CHECK_VARIABLES(variable.SENSORS_E11_T1_STATUS);
    CHECK_EQUAL(variable.SENSORS_E11_T1_TEMP, 200);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));

    variable.SENSORS_E11_T1 = Count(1200);
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    // The status stays valid at 120.0 because a T8 stands in. The alarm reports the fault all the
    // same.
    CHECK_VARIABLES(variable.SENSORS_E11_T1_STATUS);
    CHECK_EQUAL(variable.SENSORS_E11_T1_TEMP, variable.SENSORS_E21_T8_TEMP);
    CHECK(ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));

    // With neither T8 valid nothing can stand in, so now the status must turn invalid while the
    // high alarm stays.
    variable.SENSORS_E21_T8_STATUS = 0;
    variable.SENSORS_E22_T8_STATUS = 0;
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    CHECK_VARIABLES(!variable.SENSORS_E11_T1_STATUS);
    CHECK(ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));

    // Which unit's T8 stands in: the case, and the variable holding the expected temperature.
    const std::pair<FlowSubstituteCase, uint16_t> substitutes[] = {
        {{{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, 400, 300}, ID_SENSORS_E21_T8_TEMP},
        {{{1, 1, -1, -1}, {0, 0, 0, 0}, {1, 1, 1, 1}, 300, 400}, ID_SENSORS_E22_T8_TEMP},
        {{{1, 1, -1, -1}, {1, 0, 0, 0}, {1, 1, -1, -1}, 300, 400}, ID_SENSORS_E22_T8_TEMP},
        {{{1, 1, -1, -1}, {0, 1, -1, -1}, {1, 1, -1, -1}, 300, 400}, ID_SENSORS_E21_T8_TEMP},
        {{{1, 1, -1, -1}, {1, 1, -1, -1}, {1, 1, -1, -1}, 300, 400}, ID_SENSORS_E22_T8_TEMP},
    };
    // The flow count stays at 120.0 through the cases. The first two show that the warmer T8 is
    // taken. In the fourth, E22 is warmer at 400 but its valve is at 1, so the 300 of E21 is used.
    // In the fifth both valves are at 1, and the warmer one counts again.
    for (const auto& [plant, expected] : substitutes) {
        Apply(plant);
        SENSORS_ReadE11T1();
        CHECK_VARIABLES(variable.SENSORS_E11_T1_STATUS);
        CHECK_EQUAL(variable.SENSORS_E11_T1_TEMP, VARIABLE_Get(expected));
        CHECK(ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));
        CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));
    }

    variable.SENSORS_E22_T8_STATUS = 0;
    variable.SENSORS_E11_T1 = Count(400);
    SENSORS_ReadE11T1();
    // The reading is back in use at once, while the alarm is acknowledged only in the next step.
    CHECK_EQUAL(variable.SENSORS_E11_T1_TEMP, 400);

    ZeroFlowDelays();
    ALERT_Acknowledge(aID_SENSOR_GT1_HIGH_ERROR);
    SENSORS_ReadE11T1();
    CHECK_VARIABLES(variable.SENSORS_E11_T1_STATUS);
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));

    variable.SENSORS_E11_T1 = Count(-100);
    SENSORS_ReadE11T1();
    // The substitute must come with the first bad reading, before the alarm's delay is cleared.
    // Control thus never works with -10.0 while the alarm is still waiting.
    CHECK_EQUAL(variable.SENSORS_E11_T1_TEMP, variable.SENSORS_E21_T8_TEMP);

    // Only now may the low alarm appear, on a second reading of the same count.
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    CHECK(ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));

    variable.SENSORS_E11_T1 = Count(210);
    ZeroFlowDelays();
    ALERT_Acknowledge(aID_SENSOR_GT1_LOW_ERROR);
    SENSORS_ReadE11T1();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));

    variable.SENSORS_E11_T1 = Count(300);
    variable.SENSORS_E11_T1_CORRECTION = 10;
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    CHECK_EQUAL(variable.SENSORS_E11_T1_TEMP, variable.SENSORS_E11_T1_CORRECTION + 300);
    CHECK_EQUAL(variable.SENSORS_E11_T1_DISPLAY_TEMP, variable.SENSORS_E11_T1_CORRECTION + 300);

    // As with the other sensors the limits apply to the uncorrected reading: 109.2 passes with a
    // corrected 114.2, and 110.0 in the next step fails with a corrected 105.0.
    variable.SENSORS_E11_T1_CORRECTION = 50;
    variable.SENSORS_E11_T1 = Count(1092);
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));

    variable.SENSORS_E11_T1_CORRECTION = -50;
    variable.SENSORS_E11_T1 = Count(1100);
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));
    CHECK(ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));

    // 0.1 passes with a corrected -4.9 and takes the high alarm away without an acknowledgement.
    // 0.0 in the last step fails although it is corrected to 5.0.
    variable.SENSORS_E11_T1_CORRECTION = -50;
    variable.SENSORS_E11_T1 = Count(1);
    SENSORS_ReadE11T1();
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));

    variable.SENSORS_E11_T1_CORRECTION = 50;
    variable.SENSORS_E11_T1 = Count(0);
    ZeroFlowDelays();
    SENSORS_ReadE11T1();
    CHECK(ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR));
    CHECK(!ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));

    Test_Sensors_TearDown();
}

// In the order of construction: the last one runs first.
CheckSet<SENSORSSENSOR_GT71_1_CorrectionTest, SENSORSSENSOR_GT12_Correction_Test,
         SENSORSSENSOR_E23_T11_Correction_LWTest, SENSORSSENSOR_E23_T11_Correction_LW_ErrTest,
         SENSORSSENSOR_E24_T11_Correction_LWTest, SENSORSSENSOR_E24_T11_Correction_LW_ErrTest,
         SENSORSSENSOR_GT11_Correction_LWTest, SENSORSSENSOR_GT11_Correction_AWTest,
         SENSORSSENSOR_E23_T10_Correction_LWTest, SENSORSSENSOR_E23_T10_Correction_LW_ErrTest,
         SENSORSSENSOR_E24_T10_Correction_LWTest, SENSORSSENSOR_E24_T10_Correction_LW_ErrTest,
         SENSORSSENSOR_GT10_Correction_LWTest, SENSORSSENSOR_GT10_Correction_AWTest,
         SENSORSSENSOR_GT9_Correction_Test, SENSORSSENSOR_GT8_Correction_1Test, SENSORSSENSOR_GT8_Correction_2Test,
         SENSORSSENSOR_GT8_Correction_1_FalseTest, SENSORSSENSOR_GT8_Correction_2_FalseTest,
         SENSORSSENSOR_GT8_ELECTRICAL_HEAT_Correction_1Test, SENSORSSENSOR_GT8_ELECTRICAL_HEAT_Correction_2Test,
         SENSORSSENSOR_GT8_ELECTRICAL_HEAT_Correction_1_FalseTest,
         SENSORSSENSOR_GT8_ELECTRICAL_HEAT_Correction_2_FalseTest, SENSORSSENSOR_GT6_Correction_1Test,
         SENSORSSENSOR_GT6_Correction_2Test, SENSORSSENSOR_GT5_Correction_Test, SENSORSSENSOR_GT3_Correction_Test,
         SENSORSSENSOR_GT2_Correction_Test, SENSORSSENSOR_GT2_Correction_AW_Test,
         SENSORSSENSOR_GT2_Correction_LW_Test, SENSORSSENSOR_GT71_1_Test, SENSORSSENSOR_GT12_Test,
         SENSORSSENSOR_GT11_b_Test, SENSORSSENSOR_GT11_a_Test, SENSORSSENSOR_GT10_b_Test, SENSORSSENSOR_GT10_a_Test,
         SENSORSSENSOR_GT9_Test, SENSORSSENSOR_GT8_Test, SENSORSSENSOR_GT6_Test, SENSORSSENSOR_GT5_7Test,
         SENSORSSENSOR_GT5_6Test, SENSORSSENSOR_GT5_5Test, SENSORSSENSOR_GT5_4Test, SENSORSSENSOR_GT5_3Test,
         SENSORSSENSOR_GT5_2Test, SENSORSSENSOR_GT5_Test, SENSORSSENSOR_GT5_INTERNAL_Test, SENSORSSENSOR_GT3_7Test,
         SENSORSSENSOR_GT3_6Test, SENSORSSENSOR_GT3_5Test, SENSORSSENSOR_GT3_4Test, SENSORSSENSOR_GT3_3Test,
         SENSORSSENSOR_GT3_2Test, SENSORSSENSOR_GT3_1Test, SENSORSSENSOR_GT2_AW_Test, SENSORSSENSOR_GT2_LW_Test,
         SENSORSSENSOR_GT1_Test>
    checks;

}  // namespace

// The checks are made in the order of the list and run from its end, so SENSOR_GT1 comes first and
// SENSOR_GT71_1_Correction last. A check added or moved within the list changes what those after
// it inherit: board flags, compressors, electric signals and the corrections the tear-down does
// not clear.
void Test_Sensors_Init()
{
    checks.Construct();
}

void Test_Sensors_Exit()
{
    checks.Destroy();
}

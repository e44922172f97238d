// The firmware-internals window's rows and what each reads or writes.
#include "hostcore/firmware_internals.h"

#include <array>

#include "control/extra_boards.h"
#include "core/common.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/timer.h"
#include "hostcore/codepage.h"
#include "hostcore/timer_text.h"
#include "hostcore/typed_number.h"

namespace {

using Shows = InternalsLabel::Shows;
using When = InternalsLabel::When;

// InternalsRunning treats this configuration value as no configuration at all.
constexpr uint8_t kNotConfigured = 255;
constexpr uint8_t kInverterConfiguration = 0;
constexpr uint8_t kFixedTempPidChannel = 3;
constexpr uint32_t kSecondsPerMinute = 60;
constexpr const char* kDeactivated = "Deactivated";
constexpr const char* kNotConnected = "Not connected";

// The number after Shows is a variable id or a timer number, depending on how the row is shown:
// Remaining and Interval take a timer, Number, Setting and YesNo a variable. Both are plain 16-bit
// numbers, so a row that mixes them up still compiles and shows some other value.
constexpr InternalsLabel kAlways[] = {
    {"Label_Handkorning", "Handkörning:", Shows::YesNo, ID_MAN_OP},
    {"Label_Handkorning_tid", "Handkörningstid:", Shows::Setting, ID_MAN_OP_TIME},
    {"Label_Inaktivering", "Inaktivering:", Shows::YesNo, ID_SCREENSAVER_ACTIVE},
    {"Label_Inaktiveringstid", "Inaktiveringstid:", Shows::Setting, ID_SCREENSAVER_DELAY_TIME},
    {"Label_Inaktiveringstimer", "Inaktiverings timer:", Shows::Remaining, TIMER_SCREENSAVER},
    {"Label_LarmSummer", "Summer:", Shows::Number, ID_HW_BUZZER},
    {"Label_LarmSummerTimer", "Aktiveringstimer:", Shows::Remaining, TIMER_BUZZER_DELAY},
    {"Label_LarmAktiveringstid", "Aktiveringstid:", Shows::Setting, ID_BUZZER_DELAY_TIME},
};

// The timer argument is a variable id despite its name: Shows::Number reads it with VARIABLE_Get,
// and the value appears as a plain number instead of hh:mm:ss. While the presence variable is 0
// the row shows "Not connected".
constexpr InternalsLabel ExtraCircuitDelay(const char* name, const char* caption, uint16_t timer, uint16_t presence)
{
    return {name, caption, Shows::Number, timer, When::BoardPresent, presence, kNotConnected};
}

// A row may end with a condition, the condition's variable and a replacement text. The 0 in the
// hot-gas and outdoor-stop rows merely fills the place before the text, since Holds looks at that
// variable for BoardPresent alone. TIMER_COMPRESSOR_E21_START appears twice on purpose of display:
// once as its set interval, once as its remaining time.
constexpr InternalsLabel kRunning[] = {
    {"Label_Varmesasong", "Värmesäsong:", Shows::Number, ID_HEATING_SEASON_ACTIVE},
    {"Label_Varmesasong_temp", "Gräns(GT2):", Shows::Setting, ID_HEATING_SEASON_DELAYED_TEMP},
    {"Label_VarmesasongKontrollTid", "Vinter (min):", Shows::Setting, ID_HEATING_SEASON_START_DELAY_TIME},
    {"Label26", "Sommar (min):", Shows::Setting, ID_HEATING_SEASON_STOP_DELAY_TIME},
    {"Label_VarmesasongKontrollTimer", "Fördröjning vinter:", Shows::Remaining, TIMER_HEATING_SEASON_START_DELAY},
    {"Label14", "Fördröjning sommar:", Shows::Remaining, TIMER_HEATING_SEASON_STOP_DELAY},
    {"Label_VarmesasongDirektTemp", "DirektTemp:", Shows::Setting, ID_HEATING_SEASON_IMMEDIATE_TEMP},
    ExtraCircuitDelay("LabelE12StartDelay", "Fördröjning vinter E12:", ID_E12_HEATING_SEASON_START_DELAY_TIMER,
                      ID_IOB2741_1_EXTERN_HEAT_CONNECTED),
    ExtraCircuitDelay("LabelE12StopDelay", "Fördröjning sommar E12:", ID_E12_HEATING_SEASON_STOP_DELAY_TIMER,
                      ID_IOB2741_1_EXTERN_HEAT_CONNECTED),
    ExtraCircuitDelay("LabelE13StartDelay", "Fördröjning vinter E13:", ID_E13_HEATING_SEASON_START_DELAY_TIMER,
                      ID_IOB2741_2_EXTERN_HEAT_CONNECTED),
    ExtraCircuitDelay("LabelE13StopDelay", "Fördröjning sommar E13:", ID_E13_HEATING_SEASON_STOP_DELAY_TIMER,
                      ID_IOB2741_2_EXTERN_HEAT_CONNECTED),
    ExtraCircuitDelay("LabelE14StartDelay", "Fördröjning vinter E14:", ID_E14_HEATING_SEASON_START_DELAY_TIMER,
                      ID_IOB2741_3_EXTERN_HEAT_CONNECTED),
    ExtraCircuitDelay("LabelE14StopDelay", "Fördröjning sommar E14:", ID_E14_HEATING_SEASON_STOP_DELAY_TIMER,
                      ID_IOB2741_3_EXTERN_HEAT_CONNECTED),
    ExtraCircuitDelay("LabelE15StartDelay", "Fördröjning vinter E15:", ID_E15_HEATING_SEASON_START_DELAY_TIMER,
                      ID_IOB2741_4_EXTERN_HEAT_CONNECTED),
    ExtraCircuitDelay("LabelE15StopDelay", "Fördröjning sommar E15:", ID_E15_HEATING_SEASON_STOP_DELAY_TIMER,
                      ID_IOB2741_4_EXTERN_HEAT_CONNECTED),
    {"Label_kompressor", "Kompressor:", Shows::Percent, ID_COMPRESSOR_E21_E1},
    {"Label_Komp_Start", "Komp_Start:", Shows::Number, ID_COMPRESSOR_E21_START},
    {"Label_Komp_Larm", "Komp_Larm:", Shows::Number, ID_COMPRESSOR_E21_ALARM},
    {"Label_Komp_StartTid", "Komp_Start_Tid:", Shows::Interval, TIMER_COMPRESSOR_E21_START},
    {"Label_Komp_Start_Timer", "Komp_Start_Timer:", Shows::Remaining, TIMER_COMPRESSOR_E21_START},
    {"Label_Avfrost_Delta_Time", "Avfrostning Delta Timer:", Shows::Remaining, TIMER_DEFROST_E21_DELTA,
     When::DefrostConfigurations},
    {"Label_Avfrost_Block_Timer", "Avfrost Block Timer", Shows::Remaining, TIMER_DEFROST_E21_BLOCK,
     When::DefrostConfigurations},
    {"Label_Avfrost_Paus_Timer", "Avfrost Paus Timer", Shows::Remaining, TIMER_DEFROST_E21_MIN_BREAK,
     When::DefrostConfigurations},
    {"Label_Avfrost_Max_Timer", "Avfrost Max Timer", Shows::Remaining, TIMER_DEFROST_E21_MAX,
     When::DefrostConfigurations},
    {"Label_Avfrost_Fan_Timer", "Avfrost Fläkt Timer", Shows::Remaining, TIMER_DEFROST_E21_FAN,
     When::DefrostConfigurations},
    {"Additional_Defrost_Timer", "Blockering tillskott Defrost", Shows::Remaining,
     TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY, When::DefrostConfigurations},
    {"Label_AdditionalSignalPool", "Tillskott Signal Pool", Shows::Number, ID_ADDITIONAL_SIGNAL_POOL,
     When::PoolActive},
    {"Label_AdditionalPoolAllow", "Tillskott Pool Tillåt", Shows::Number, ID_ADDITIONAL_POOL_ALLOW, When::PoolActive},
    {"Label_AdditionalDelayTimer", "Pool tillskott fördröj timer", Shows::Remaining,
     TIMER_POOL_ADDITIONAL_HEAT_DELAY, When::PoolActive},
    {"Label_PoolDelayTimer", "Pool Start fördröj timer", Shows::Remaining, TIMER_POOL_START_DELAY, When::PoolActive},
    {"Label_Envelope_Block_HG", "VP1 Blockering efter hög HG", Shows::Remaining, TIMER_ENVELOPE_E21_BLOCK_AFTER_HG,
     When::HotGasStopActive, 0, kDeactivated},
    {"Label_Envelope_Block_VV", "VP1 Blockering efter VV", Shows::Remaining, TIMER_ENVELOPE_E21_BLOCK_AFTER_DHW,
     When::HotGasStopActive, 0, kDeactivated},
    {"Label_Envelope_Block_HG_VP2", "VP2 Blockering efter hög HG", Shows::Remaining,
     TIMER_ENVELOPE_E22_BLOCK_AFTER_HG, When::HotGasStopActive, 0, kDeactivated},
    {"Label_Envelope_Block_DHW_VP2", "VP2 Blockering efter VV", Shows::Remaining,
     TIMER_ENVELOPE_E22_BLOCK_AFTER_DHW, When::HotGasStopActive, 0, kDeactivated},
    {"Label_Envelope_Block_GT2", "VP1 Blockering efter låg GT2", Shows::Remaining,
     TIMER_ENVELOPE_E21_BLOCK_AFTER_T2_LOW, When::OutdoorStopActive, 0, kDeactivated},
    {"Label_Envelope_Block_GT2_VP2", "VP2 Blockering efter låg GT2", Shows::Remaining,
     TIMER_ENVELOPE_E22_BLOCK_AFTER_T2_LOW, When::OutdoorStopActive, 0, kDeactivated},
    {"Label21", "Fördröjn. grundvatten", Shows::Remaining, TIMER_COMPRESSOR_E21_START_DELAY},
    {"Label_Komp_Uppstart_Tid", "Komp_Uppstart_Tid", Shows::Remaining, TIMER_COMPRESSOR_STARTUP,
     When::InverterConfiguration},
    {"LabelKompStoppBlockeringTid", "Blockering RAD-behov:", Shows::Remaining,
     TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK, When::InverterConfiguration},
    {"Label_BehovBlockTimer", "VV_RAD", Shows::Remaining, TIMER_DHW_TO_HEATING},
    {"LabelRADMAXTIMER", "RAD_MAX_TIMER:", Shows::Remaining, TIMER_HEATING_MAX},
    {"LabelVVMAXTIMER", "VV_MAX_TIMER", Shows::Remaining, TIMER_DHW_MAX},
    {"LabelBlockStartDelayTimer", "Block Start Delay:", Shows::Remaining, TIMER_HEATING_START_DELAY},
    {"LabelBlockStopDelayTimer", "Block Stop Delay:", Shows::Remaining, TIMER_HEATING_STOP_DELAY},
    {"LabelKomp2StartupTimer", "E22_E1_Uppstart_Tid", Shows::Remaining, TIMER_COMPRESSOR_E22_START},
    {"LabelKomp3StartupTimer", "E23_E1_Uppstart_Tid", Shows::Remaining, TIMER_COMPRESSOR_E23_START},
    {"LabelKomp4StartupTimer", "E24_E1_Uppstart_Tid", Shows::Remaining, TIMER_COMPRESSOR_E24_START},
    {"Label_VXV", "VXV:", Shows::Number, ID_D_VALVE_E21_Q21},
    {"Label_LarmMode", "Larm mode:", Shows::Number, ID_ALARM_MODE_REQUEST},
    {"Label_LarmModeTid", "Larm mode tid:", Shows::Setting, ID_ALARM_MODE_DELAY_TIME},
    {"Label_LarmModeTimer", "Larm mode timer:", Shows::Remaining, TIMER_ALARM_MODE_DELAY},
    {"Label_Motion", "Motion:", Shows::Number, ID_EXERCISE_STATE},
    {"Label_MotionBehov", "Motion behov:", Shows::Number, ID_EXERCISE_REQUEST},
    {"Label_MotionTid", "Motion tid:", Shows::Setting, ID_EXERCISE_TIME},
    {"Label_MotionDag", "Motion dag:", Shows::Setting, ID_EXERCISE_DAY},
    {"Label_MotionTimer", "Motion timer:", Shows::Remaining, TIMER_EXERCISE},
    {"Label_G1", "G1:", Shows::Number, ID_CIRCULATION_E11_G1_DIGITAL},
    {"Label_G1Timer", "", Shows::Remaining, TIMER_CIRCULATION_G1_OPTIMIZED},
    {"Label_P2", "G2:", Shows::Number, ID_CIRCULATION_E21_G2_DIGITAL},
    {"Label_P3", "G3:", Shows::Number, ID_CIRCULATION_E21_G3_ANALOG},
    {"T8_T9_Delta_Timer", "Värmebärardelta timer", Shows::Remaining, TIMER_COMPRESSOR_E21_T8_T9_DELAY},
    {"T8_T9_Delay_Delta_Timer", "Värmebärardelta övergång", Shows::Remaining,
     TIMER_COMPRESSOR_E21_T8_T9_DELAY_AFTER_SWITCH},
    {"ElTillskott_PID", "Tillskott PID", Shows::Tenths, ID_ADDITIONAL_SIGNAL_PID},
    {"FK_PID", "FK PID", Shows::FixedTempPid},
    {"Tillskottssignal", "Tillskottssignal", Shows::Tenths, ID_ADDITIONAL_SIGNAL},
    {"Tillskottssignal_Enbart_Tillskott", "Enbart Tillskott signal", Shows::Tenths, ID_ADDITIONAL_SIGNAL_ONLY},
    {"Tillskottssignal_Normal", "Tillskottssignal Normal", Shows::Tenths, ID_ADDITIONAL_SIGNAL_NORMAL},
    {"Tillskottssignal_Limit", "Tillskottssignal begränsad", Shows::Tenths, ID_ADDITIONAL_SIGNAL_LIMITATION},
    {"remain_timecontrol", "Blockering tidsstyrning", Shows::Remaining, TIMER_ADDITIONAL_TEMP_LIMIT},
    {"remain_gt2", "Blockering vid hög GT2", Shows::Remaining, TIMER_ADDITIONAL_BLOCK_HIGH_T2},
    {"Tillskottstimer", "Tillskottstimer", Shows::Remaining, TIMER_ADDITIONAL_START},
    {"ShuntOpenPer", "Shunt öppen [%]", Shows::Tenths, ID_ADDITIONAL_VALVE_MEASUREMENT},
    {"Shunt_delay", "Shunt fördröjning", Shows::Remaining, TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY},
    {"Shunt_Init_Timer", "Shunt Initiering", Shows::Remaining, TIMER_ADDITIONAL_SYNCH_VALVE},
    {"Configuration", "Konfiguration:", Shows::Configuration},
    {"DateLabel", "Datum && tid:", Shows::Date},
    {"DayLabel", "", Shows::Weekday},
    {"TimeLabel", "", Shows::Time},
    {"DSTLabel", "", Shows::DaylightSaving},
};

constexpr InternalsLamp kLamps[] = {
    {"LED1", "Tillskott blockerat", ID_ADDITIONAL_BLOCKED},
    {"LED4", "Tillskott tillåt", ID_ADDITIONAL_ALLOW},
    {"LED2", "Blockering vid hög GT2", ID_ADDITIONAL_E10_T2_BLOCKED},
    {"LED3", "Blockering tidsstyrning", ID_ADDITIONAL_TIMEPROGRAM_BLOCKED},
    {"LED5", "Blockering av EVU 1 spärr", ID_EVU_1_ACTIVE},
    {"LED6", "Varmvatten", ID_ADDITIONAL_E41_E1_E1},
    {"Valve_Allow", "Shunt tillåt", ID_ADDITIONAL_VALVE_ALLOW},
    {"LED8", "Shunt öppna", ID_HW_ADDITIONAL_VALVE_OPEN},
    {"LED9", "Shunt stäng", ID_HW_ADDITIONAL_VALVE_CLOSE},
};

// The position is the configuration number, repeated at the start of the text. A name inserted in
// the middle would shift the ones after it away from their numbers.
constexpr const char* kConfigurationNames[] = {
    "0 - V/V Inverter",
    "1 - V/V Fixed, Eltillskott",
    "2 - V/V Fixed, Shuntat tillskott",
    "3 - V/V Fixed, Fastkondensering",
    "4 - L/V Fixed, Eltillskott",
    "5 - L/V Fixed, Shuntat tillskott",
    "6 - L/V Fixed, Fastkondensering",
    "7 - V/V Fixed, Eltillskott RE",
    "8 - V/V Fixed, Shuntat tillskott RE",
    "9 - L/V Fixed, Eltillskott RE",
    "10 - L/V Fixed, Shuntat tillskott RE",
};

// The range includes both ends: 4, 5 and 6 answer true, 3 and 7 false.
bool IsAirWaterWithDefrost(uint8_t configuration)
{
    return configuration >= 4 && configuration <= 6;
}

// These are the two configurations named "Fastkondensering" in the table above; outside them the
// FK PID row shows 0.
bool IsFixedTemperature(uint8_t configuration)
{
    return configuration == 3 || configuration == 6;
}

// Evaluated against the live variables at each read, so a row can appear or change to its
// replacement text while the firmware runs. A new When value needs a case here, or its rows count
// as not applicable.
bool Holds(When when, uint16_t condition)
{
    switch (when) {
    case When::Always:
        return true;
    case When::DefrostConfigurations:
        return IsAirWaterWithDefrost(variable.CONFIGURATION);
    case When::InverterConfiguration:
        return variable.CONFIGURATION == kInverterConfiguration;
    case When::PoolActive:
        return variable.POOL_ACTIVE != 0;
    case When::HotGasStopActive:
        return variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE != 0;
    case When::OutdoorStopActive:
        return variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE != 0;
    case When::BoardPresent:
        // The condition is the id of the board's presence variable; the other cases ignore it.
        return VARIABLE_Get(condition) != 0;
    }
    return false;
}

// Turns each byte into one character. That suits the ASCII constants kDeactivated and
// kNotConnected; a UTF-8 "å" would come out as two characters, so a replacement text with such
// letters needs fromUtf8 instead.
QString Latin1(const char* text)
{
    return QString::fromLatin1(text);
}

QString Triplet(uint8_t a, uint8_t b, uint8_t c, char separator)
{
    // Room for the longest case: three numbers of up to three digits, two separators and the
    // terminating zero make 9 + 2 + 1 = 12.
    char text[12];
    C_TripletToString(a, b, c, separator, text);
    return Latin1(text);
}

// The weekday's name in the controller's language, from its code page.
QString WeekdayName(uint8_t weekday)
{
    // Checked before the text number is formed, because weekday 0 would give the text before
    // TXT_MONDAY and 8 the one after Sunday.
    if (weekday < 1 || weekday > 7) {
        return {};
    }
    // Weekday 1 is Monday and 7 gives TXT_MONDAY + 6, so the seven weekday texts must keep
    // consecutive numbers starting with Monday.
    const char* name = TEXT_GetString(static_cast<uint16_t>(TXT_MONDAY + weekday - 1));
    // The bytes mean something only together with the code page of the same language, so both are
    // asked for in one step. A language without a code page reports -1, which the conversion reads
    // as page 1.
    return QString::fromStdU16String(CODEPAGE_ToWideString(name, TEXT_GetCurrentCodePage()));
}

QString ConfigurationName(uint8_t configuration)
{
    // Configuration 10 gets the last name; 11 and above, including 255 for not configured, show as
    // the bare number.
    return configuration < std::size(kConfigurationNames) ? QString::fromUtf8(kConfigurationNames[configuration])
                                                           : QString::number(configuration);
}

// Source is a variable id except for Remaining and Interval, where it is a timer number. The PID,
// configuration, date, weekday, time and daylight-saving cases do not use it, which is why their
// rows leave it out.
QString Read(Shows shows, uint16_t source)
{
    switch (shows) {
    case Shows::Number:
        return QString::number(VARIABLE_Get(source));
    case Shows::Setting:
        return QStringLiteral("(%1)").arg(VARIABLE_Get(source));
    case Shows::YesNo:
        return VARIABLE_Get(source) != 0 ? QStringLiteral("Ja") : QStringLiteral("Nej");
    case Shows::Percent:
        return QStringLiteral("%1%").arg(VARIABLE_Get(source));
    case Shows::Tenths:
        // Integer division, unlike the emulator windows' TenthsText: 57 shows as "5" and -5 as
        // "0".
        return QString::number(VARIABLE_Get(source) / 10);
    case Shows::Remaining:
        // Timer numbers are passed on as 8 bits; one above 255 would wrap and read a different
        // timer.
        return RemainingTimeText(static_cast<uint8_t>(source));
    case Shows::Interval:
        // The set interval in seconds as a plain number, where the remaining time of the same
        // timer is formatted as a clock text.
        return QString::number(TIMER_GetInterval(static_cast<uint8_t>(source)));
    case Shows::FixedTempPid:
        // The channel's output is asked for in configurations 3 and 6; elsewhere the row shows 0,
        // whatever the channel last held.
        return QString::number(IsFixedTemperature(variable.CONFIGURATION) ? PID_GetOutput(kFixedTempPidChannel) : 0);
    case Shows::Configuration:
        return ConfigurationName(variable.CONFIGURATION);
    case Shows::Date:
        return Triplet(variable.DATE_YEAR, variable.DATE_MONTH, variable.DATE_DAY, '-');
    case Shows::Weekday:
        return WeekdayName(variable.DATE_DAY_OF_WEEK);
    case Shows::Time:
        return Triplet(variable.DATE_HOUR, variable.DATE_MIN, variable.DATE_SEC, ':');
    case Shows::DaylightSaving:
        // Any offset other than 0 counts as summer time.
        return variable.DATE_DST_OFFSET != 0 ? QStringLiteral("Sommar") : QStringLiteral("Vinter");
    }
    return {};
}

// The variable keeps the minutes as typed while the timer counts seconds, so a typed 5 is stored
// as 5 and sets an interval of 300.
void SetScreensaverMinutes(uint32_t minutes)
{
    TIMER_SetInterval(TIMER_SCREENSAVER, minutes * kSecondsPerMinute);
}

// This box is already in seconds, so a typed 90 goes to the timer as 90, without the factor of 60
// used for the screensaver.
void SetHighT2BlockSeconds(uint32_t seconds)
{
    TIMER_SetInterval(TIMER_ADDITIONAL_BLOCK_HIGH_T2, seconds);
}

// Each caption repeats that of a row in the label tables above, so a caption reworded in one place
// should be reworded in both. The two rows that end with a function also change a timer's interval
// after storing the value; the others write the variable and nothing more.
constexpr InternalsEdit kEdits[] = {
    {"Gräns(GT2):", "Button_Varmesasong_temp", "Ed_Varmesasong_temp", ID_HEATING_SEASON_DELAYED_TEMP, true, false,
     true},
    {"Vinter (min):", "Button_VarmesasongKontrollTid", "Ed_VarmesasongKontrollTid", ID_HEATING_SEASON_START_DELAY_TIME,
     false, false, true},
    {"Sommar (min):", "Button2", "Edit1", ID_HEATING_SEASON_STOP_DELAY_TIME, false, false, true},
    {"DirektTemp:", "Button_VarmesasongDirektTemp", "Ed_VarmesasongDirektTemp", ID_HEATING_SEASON_IMMEDIATE_TEMP, true,
     false, true},
    {"Larm mode tid:", "Button_LarmModeTid", "Ed_LarmModeTid", ID_ALARM_MODE_DELAY_TIME, false, true, true},
    {"Motion tid:", "Button_MotionTid", "Ed_MotionTid", ID_EXERCISE_TIME, false, false, true},
    {"Motion dag:", "Button1", "Ed_MotionDag", ID_EXERCISE_DAY, false, false, true},
    {"Handkörningstid:", "Button_Handkorning_tid", "Ed_Handkorning_tid", ID_MAN_OP_TIME},
    {"Inaktiveringstid:", "Button_Inaktiveringstid", "Ed_Inaktiveringstid", ID_SCREENSAVER_DELAY_TIME, false, false,
     false, SetScreensaverMinutes},
    {"Aktiveringstid:", "Button_LarmAktiveringstid", "Ed_LarmAktiveringstid", ID_BUZZER_DELAY_TIME},
    {"Blockering vid hög GT2", "Button3", "GT2_Time", ID_ADDITIONAL_E10_T2_DELAY_TIME_AFTER_BLOCK, false, true, false,
     SetHighT2BlockSeconds},
};

// Caption and timer agree with a Remaining row in kRunning, so the effect of a button can be seen
// in that row. Changing the timer in one table means changing it in the other.
constexpr InternalsTimerButton kTimerButtons[] = {
    {"Tillskottstimer", "Button5", TIMER_ADDITIONAL_START},
    {"Shunt fördröjning", "Button6", TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY},
    {"Block Start Delay:", "Button7", TIMER_HEATING_START_DELAY},
    {"Block Stop Delay:", "Button8", TIMER_HEATING_STOP_DELAY},
    {"Shunt Initiering", "Button10", TIMER_ADDITIONAL_SYNCH_VALVE},
    {"VV_RAD", "VV_RAD_DONE", TIMER_DHW_TO_HEATING},
};

}  // namespace

// The spans take their length from the arrays, so a row added above needs no count changed here.
// The arrays have static storage, which keeps the spans valid for the whole run.
const std::span<const InternalsLabel> INTERNALS_ALWAYS = kAlways;
const std::span<const InternalsLabel> INTERNALS_RUNNING = kRunning;
const std::span<const InternalsLamp> INTERNALS_LAMPS = kLamps;
const std::span<const InternalsEdit> INTERNALS_EDITS = kEdits;
const std::span<const InternalsTimerButton> INTERNALS_TIMER_BUTTONS = kTimerButtons;

// The position matters: ApplyChangeOverDelay passes it on plus one as the board number, so
// "Shuntgrupp 1" is board 1 and "Sekundär kyla" board 9. Reordering the names would send the
// change to a different board.
const char* const INTERNALS_BOARD_ITEMS[9] = {
    "Shuntgrupp 1", "Shuntgrupp 2", "Shuntgrupp 3", "Shuntgrupp 4", "Shuntgrupp 5",
    "Shuntgrupp 6", "Shuntgrupp 7", "Primär kyla",  "Sekundär kyla",
};

bool InternalsRunning()
{
    // Both must hold: a configured controller that is switched off does not count as running, nor
    // does one that is on while its configuration is still 255.
    return variable.CONFIGURATION != kNotConfigured && variable.HW_SYSTEM_ON != 0;
}

// The pool rows have no replacement text, so ReadInternalsLabel returns nothing for them while the
// pool is inactive. This gives them something to show until their first value arrives.
QString InternalsInitialText(const InternalsLabel& label)
{
    return label.when == When::PoolActive ? QStringLiteral("No valve") : QString();
}

// Three outcomes: the value while the row's condition holds, the replacement text when it does not
// and the row has one, and otherwise no text at all. The last is different from an empty text,
// which is a result to be shown, such as the name of weekday 0.
std::optional<QString> ReadInternalsLabel(const InternalsLabel& label)
{
    if (Holds(label.when, label.condition)) {
        return Read(label.shows, label.source);
    }
    if (label.otherwise) {
        return Latin1(label.otherwise);
    }
    // Reached by the defrost, inverter and pool rows, which name no replacement.
    return std::nullopt;
}

std::optional<QString> ApplyInternalsEdit(const InternalsEdit& edit, const QString& text)
{
    // Whether decimals are accepted and whether an empty box counts as 0 comes from the edit's
    // row; the variable itself decides which numbers fit.
    const TypedNumber number = ReadTypedVariable(edit.variable, text, {0, 0, edit.decimals, edit.emptyIsZero});
    if (!number.value) {
        return number.refusal;
    }
    // Written after the refusal check, so a bad text changes neither the variable nor the timer.
    VARIABLE_Set(edit.variable, static_cast<int32_t>(*number.value));
    // An empty box may have been accepted as 0. That 0 is stored in the variable, but the timer
    // keeps its present interval, because the follow-up runs for a number that was really typed.
    // Blanks alone count as empty.
    if (edit.then && !text.trimmed().isEmpty()) {
        edit.then(static_cast<uint32_t>(*number.value));
    }
    return std::nullopt;
}

std::optional<QString> ApplyTemperatureLimitMinutes(const QString& text)
{
    // An empty box is a command of its own here: it ends the limit's timer at once instead of
    // being refused or read as 0 minutes.
    if (text.trimmed().isEmpty()) {
        TIMER_SetDone(TIMER_ADDITIONAL_TEMP_LIMIT);
        return std::nullopt;
    }
    // The upper bound keeps the product below within 32 bits. 71,582,788 minutes make
    // 4,294,967,280 seconds, which still fits; one minute more would wrap round to 44 seconds.
    const TypedNumber minutes = ReadTypedNumber(text, {0, UINT32_MAX / kSecondsPerMinute});
    if (!minutes.value) {
        // The prefix names the box, since the refusal itself speaks only of the number.
        return QStringLiteral("Minutes: %1").arg(minutes.refusal);
    }
    // Typed minutes become timer seconds: 15 sets an interval of 900.
    TIMER_SetInterval(TIMER_ADDITIONAL_TEMP_LIMIT, static_cast<uint32_t>(*minutes.value) * kSecondsPerMinute);
    return std::nullopt;
}

std::optional<QString> ApplyChangeOverDelay(const QString& text, std::optional<int> boardItem)
{
    // No decimals, and an empty box counts as 0, so clearing the box and applying it stores a
    // delay of 0.
    const TypedNumber delay = ReadTypedVariable(ID_MV_COOLING_DELAY_HEATING_GLOBAL, text, {0, 0, false, true});
    if (!delay.value) {
        return delay.refusal;
    }
    // The delay is one global variable and is stored even when no board is chosen; the choice
    // below decides only which board is told.
    VARIABLE_Set(ID_MV_COOLING_DELAY_HEATING_GLOBAL, static_cast<int32_t>(*delay.value));
    // Item 0 is a valid choice, so no choice is an empty optional; a negative item, as Qt's lists
    // report for no selection, is passed over too. The size is cast to int so that the comparison
    // stays signed.
    if (boardItem && *boardItem >= 0 && *boardItem < static_cast<int>(std::size(INTERNALS_BOARD_ITEMS))) {
        // Items count from 0 and boards from 1, so item 7, "Primär kyla", is board 8. The call
        // comes after VARIABLE_Set so that the new delay is already in place when the board's code
        // is told of the change.
        MV_VariableChanged(static_cast<uint8_t>(*boardItem + 1), ID_MV_COOLING_DELAY_HEATING_GLOBAL);
    }
    return std::nullopt;
}

// What the firmware-internals window shows and sets: control-module timers as remaining time,
// flags, signals and counters that the controller's menus do not show, and a handful of
// settings and timers a developer may overwrite. The writes are direct (no variable-changed
// hook, no menu limits), as a developer's tool does, but every typed value is checked against
// what its target holds.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// One value label: its object name, the developer caption beside it, and what it shows.
struct InternalsLabel {
    enum class Shows : uint8_t {
        Number,         // the variable in decimal
        Setting,        // the variable in brackets
        YesNo,          // "Ja" or "Nej" by the variable
        Percent,        // the variable followed by "%"
        Tenths,         // the variable divided by 10
        Remaining,      // the timer's remaining time as h:mm:ss
        Interval,       // the timer's interval in seconds
        FixedTempPid,   // the output of the fixed-temperature PID channel
        Configuration,  // the name of the board configuration
        Date,
        Weekday,
        Time,
        DaylightSaving,
    };
    // When it shows it; otherwise the label shows `otherwise`, or keeps its text without one.
    enum class When : uint8_t {
        Always,
        DefrostConfigurations,    // the air/water configurations that defrost
        InverterConfiguration,
        PoolActive,
        HotGasStopActive,
        OutdoorStopActive,
        BoardPresent,             // the presence counter `condition` is not 0
    };

    const char* name;
    const char* caption;
    Shows shows;
    uint16_t source = 0;  // variable or timer
    When when = When::Always;
    uint16_t condition = 0;
    const char* otherwise = nullptr;
};

// A lamp: lime while its variable is set, gray otherwise.
struct InternalsLamp {
    const char* name;
    const char* caption;
    uint16_t variable;
};

// Shown always.
extern const std::span<const InternalsLabel> INTERNALS_ALWAYS;
// Shown only while the controller runs a configuration (InternalsRunning()).
extern const std::span<const InternalsLabel> INTERNALS_RUNNING;
extern const std::span<const InternalsLamp> INTERNALS_LAMPS;

bool InternalsRunning();
// The label's text before the first refresh that shows it.
QString InternalsInitialText(const InternalsLabel& label);
// The label's text now; none when it keeps the text it has.
std::optional<QString> ReadInternalsLabel(const InternalsLabel& label);

// An edit box with its "OK" button that writes a typed number into a variable.
struct InternalsEdit {
    const char* caption;
    const char* button;
    const char* edit;
    uint16_t variable;
    bool decimals = false;      // decimals are cut off
    bool emptyIsZero = false;
    bool filledOnShow = false;  // the box shows the variable's value when the window is shown
    // After a typed (not empty) value is written: the timer it also sets.
    void (*then)(uint32_t value) = nullptr;
};

extern const std::span<const InternalsEdit> INTERNALS_EDITS;

// Writes the typed value; the reason, with nothing written, when it is refused.
std::optional<QString> ApplyInternalsEdit(const InternalsEdit& edit, const QString& text);

// The additional-heat temperature-limit timer: a typed number of minutes becomes its interval;
// an empty box makes it done at once.
std::optional<QString> ApplyTemperatureLimitMinutes(const QString& text);

// The change-over delay of the extra heating and cooling circuits ("empty" is 0), then passed
// on to the circuit chosen in the board list: its item 0..8, or none.
std::optional<QString> ApplyChangeOverDelay(const QString& text, std::optional<int> boardItem);
extern const char* const INTERNALS_BOARD_ITEMS[9];

// A "Klar" button: the timer it makes done.
struct InternalsTimerButton {
    const char* caption;
    const char* button;
    uint8_t timer;
};
extern const std::span<const InternalsTimerButton> INTERNALS_TIMER_BUTTONS;

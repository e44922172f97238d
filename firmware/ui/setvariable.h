// The set-variable screen: edits one system variable within its limits, shows it with its
// caption and unit, and writes it back through the variable-changed hook on confirmation. The
// menu commands choose the variable and options for one edit; the end of the edit forgets them.
#pragma once

#include <cstdint>

constexpr uint16_t SETVARIABLE_UI_NONE = 0xFFFF;
constexpr uint8_t SETVARIABLE_UI_TEXT_SIZE = 41;  // a value text with its zero: a plant's name whole

// The screen's state in POPUP_WINDOW_DELAY: editing, write pending, or (below 60) the clock
// second at which it closes.
constexpr uint8_t SETVARIABLE_UI_EDITING = 255;
constexpr uint8_t SETVARIABLE_UI_WRITE_PENDING = 254;

// Steps by value: from each threshold (ascending) on, its step.
struct SetVariableStep {
    int32_t threshold;
    int16_t step;
};
struct SetVariableStepTable {
    uint8_t count;
    const SetVariableStep* entries;
};

// Texts of values (ascending).
struct SetVariableValueText {
    int32_t value;
    int16_t text;
};
struct SetVariableValueTexts {
    uint8_t count;
    const SetVariableValueText* entries;
};

using SetVariableDrawHook = void (*)(bool entered);

// Limits worked out from the settings they depend on, for the rule `code` and the variable being
// edited; false when the rule sets none (the variable's own limits hold).
using SetVariableLimitsRule = bool (*)(uint16_t code, uint16_t id, int32_t* minimum, int32_t* maximum);

// The variable being edited; SETVARIABLE_UI_NONE when none.
extern uint16_t SETVARIABLE_UI_variable_index;

void SETVARIABLE_UI_Init();
void SETVARIABLE_UI_SetVariable(uint16_t id);
// The text of the menu item that starts the edit: the caption of a variable without one.
void SETVARIABLE_UI_SetCaption(uint16_t text_id);
void SETVARIABLE_UI_SetLimits(int32_t minimum, int32_t maximum);
// Limits that follow other settings: worked out now, and again when the edit opens, on each pass
// of the edit and when its value is written, so that another writer's change counts.
void SETVARIABLE_UI_SetLimitsRule(SetVariableLimitsRule rule, uint16_t code);
void SETVARIABLE_UI_ClearLimits();
void SETVARIABLE_UI_SetStepTable(const SetVariableStepTable* table);
void SETVARIABLE_UI_ClearStepTable();
void SETVARIABLE_UI_SetValueTexts(const SetVariableValueTexts* table);
void SETVARIABLE_UI_ClearValueTexts();
// Ignored until SETVARIABLE_UI_Init has installed the default.
void SETVARIABLE_UI_SetDrawHook(SetVariableDrawHook hook);
void SETVARIABLE_UI_ResetDrawHook();
void SETVARIABLE_UI_ResetOptions();

// The step up (direction +1) or down (-1) from a value; 0 for direction 0.
int32_t SETVARIABLE_UI_GetStep(int32_t value, int8_t direction);
int32_t SETVARIABLE_UI_StepUp(int32_t value);
int32_t SETVARIABLE_UI_StepDown(int32_t value);
// The text ID the value-text table gives the value; 0 for none.
int16_t SETVARIABLE_UI_FindValueText(int32_t value);
// The display text of a value, in a buffer that the next call overwrites.
const char* SETVARIABLE_UI_ValueText(int32_t value);
int32_t SETVARIABLE_UI_GetValue();
const char* SETVARIABLE_UI_GetValueText();

bool SETVARIABLE_UI_Screen(bool entered);
void SETVARIABLE_UI_Draw(bool entered);
// Draws a value in whole hours ("<value>:00").
void UI_WholeHourEditHook(bool entered);

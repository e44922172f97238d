// The editing screens' shared steps: keys, "Saving..." and the panel.
#include "ui/editing.h"

#include "core/configuration.h"
#include "core/keyboard.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "ui/gdd.h"
#include "ui/widgets.h"

namespace {

// Short-circuit order matters: the key state is read only when the caller asks for it and the
// brand is BRAND_HALVORN; in the other cases steps pass freely.
bool MayStep(bool menu_to_step)
{
    return !menu_to_step || !BRAND_Is(BRAND_HALVORN) || KEYEVENT_IsKeyDown(KEYBOARD_KEY_MENU);
}

}  // namespace

UI_EditKey UI_EditKeyOf(uint32_t event, bool menu_to_step)
{
    switch (event) {
    case KEYEVENT_KNOB_LEFT:
    case KEYEVENT_PLUS_PRESS:
        return MayStep(menu_to_step) ? UI_EditKey::kUp : UI_EditKey::kNone;
    case KEYEVENT_KNOB_RIGHT:
    case KEYEVENT_MINUS_PRESS:
        return MayStep(menu_to_step) ? UI_EditKey::kDown : UI_EditKey::kNone;
    // Select and back bypass MayStep, so they work without a held key. Letting go of a Menu key
    // held for stepping also arrives here and selects.
    case KEYEVENT_KNOB_RELEASE:
    case KEYEVENT_MENU_RELEASE:
        return UI_EditKey::kSelect;
    case KEYEVENT_ESCAPE_RELEASE:
        return UI_EditKey::kBack;
    default:
        return UI_EditKey::kNone;
    }
}

UI_EditKey UI_ReadEditKey(bool menu_to_step) { return UI_EditKeyOf(KEYEVENT_Get(), menu_to_step); }

bool UI_IsEditing() { return variable.POPUP_WINDOW_DELAY == UI_EDITING; }

void UI_SetClosingSecond(uint8_t second)
{
    // The remainder keeps the result in 0..59, clear of UI_EDITING (60) and UI_SAVING (61), so
    // storing it also ends the editing state. Second 58 with a default delay of 3 gives 1.
    variable.POPUP_WINDOW_DELAY = static_cast<uint8_t>((second + VARIABLE_GetDefault(ID_POPUP_WINDOW_DELAY)) % 60);
}

void UI_StartClosing(uint8_t second, const char* message)
{
    UI_SetClosingSecond(second);
    UI_ShowMessage(message != nullptr ? message : TEXT_GetString(TXT_SAVING));
}

bool UI_HasClosed(bool knob_closes)
{
    const bool knob = KEYEVENT_Get() == KEYEVENT_KNOB_RELEASE;
    // Tested for equality because the closing second may have wrapped past 59. The screen must ask
    // during that very second, or it waits until the clock comes round again.
    return (knob_closes && knob) || variable.DATE_SEC == variable.POPUP_WINDOW_DELAY;
}

uint8_t UI_DrawPanel()
{
    const bool halvorn = BRAND_Is(BRAND_HALVORN);
    const uint8_t top = halvorn ? 35 : 20;
    // Height 127 - top ends the cleared area at row 126, so the fill spares the frame's bottom row
    // and columns 0 and 239.
    GDD_FillRectangle(1, top, 238, static_cast<uint8_t>(GDD_HEIGHT - 1 - top), 0);
    GDD_DrawLine(239, halvorn ? 34 : 20, 239, 127, 1);
    return top;
}

void UI_DrawPanelTitled(uint16_t text_id)
{
    const uint8_t top = UI_DrawPanel();
    GDD_DrawTextWrapped(3, static_cast<uint8_t>(top + 1), 234, TEXT_GetString(text_id), 2, 0, 1);
}

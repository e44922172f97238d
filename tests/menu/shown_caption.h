// The caption a menu row shows: its rendered text before the value, in the current language.
#pragma once

#include <string>

#include "core/common.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"

inline std::string CaptionShown(uint16_t node)
{
    char text[MENUSYS_NODE_TEXT_SIZE];
    char caption[C_LINE_SIZE];
    MENUSYS_GetNodeText(node, text);
    UI_ExtractTextPart(text, 0, caption, sizeof caption);
    return caption;
}

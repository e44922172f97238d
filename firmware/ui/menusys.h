// The menu system: walks the menu tree of the firmware image, keeps the current menu, the
// cursor, the history of menus entered and the action chain of a selected setting, decides
// which items are visible and renders item texts. It draws nothing; every action goes out
// through the callback given to MENUSYS_Init.
#pragma once

#include <cstdint>

// The menu image: two pages whose offsets run on as one address space, so that a node
// reference (page in bits 14-15, offset in bits 0-13) is also its address in that space.
// Page 0 starts with the reference of the header record; the first node is at 2.
constexpr uint16_t MENUSYS_PAGE0_SIZE = 16384;
constexpr uint16_t MENUSYS_PAGE1_SIZE = 8320;
constexpr uint16_t MENUSYS_IMAGE_SIZE = MENUSYS_PAGE0_SIZE + MENUSYS_PAGE1_SIZE;
constexpr uint16_t MENUSYS_FIRST_NODE = 2;

extern const uint8_t MENUSYS_page0[MENUSYS_PAGE0_SIZE];
extern const uint8_t MENUSYS_page1[MENUSYS_PAGE1_SIZE];
// The pages the menu system reads: the built-in ones unless a test installs others.
extern const uint8_t* MENUSYS_pages[2];

// Node layout. Byte 0: bits 0-3 type, bit 4 last sibling (the node has no next field),
// bits 5-7 minimum access level; then 16-bit little-endian fields by type.
enum : uint8_t {
    MENUSYS_NODE_SEPARATOR = 1,  // +1 visibility, +3 next
    MENUSYS_NODE_SUBMENU = 2,    // +1 text, +3 visibility, +5 entry command, +7 first child, +9 next
    MENUSYS_NODE_SETTING = 3,    // +1 text, +3 visibility, +5 first chain element, +7 next
    MENUSYS_NODE_INFO = 4,       // +1 text, +3 visibility, +5 next
    MENUSYS_NODE_RESERVED = 5,
    MENUSYS_NODE_VARIABLE = 6,   // +1 variable, +3 visibility, +5 next
    MENUSYS_NODE_COMMAND = 7,    // +1 command code, +3 visibility, +5 next
};
constexpr uint8_t MENUSYS_NODE_TYPE_MASK = 0x0F;
constexpr uint8_t MENUSYS_NODE_LAST = 0x10;
constexpr uint8_t MENUSYS_NODE_LEVEL_SHIFT = 5;
constexpr uint8_t MENUSYS_NODE_SIZE = 11;  // the largest node, and the size of the node copy
constexpr uint8_t MENUSYS_NEXT_FIELD_SIZE = 2;
// Bytes of a node of a type, next field included; a last sibling is 2 shorter.
constexpr uint8_t MENUSYS_NodeSize(uint8_t type)
{
    switch (type) {
    case MENUSYS_NODE_SEPARATOR:
        return 5;
    case MENUSYS_NODE_SETTING:
        return 9;
    case MENUSYS_NODE_INFO:
    case MENUSYS_NODE_VARIABLE:
    case MENUSYS_NODE_COMMAND:
        return 7;
    default:
        return MENUSYS_NODE_SIZE;
    }
}

// Visibility codes: always; a dynamic condition (bit 15 and its number) that holds when the
// callback writes a non-empty text; otherwise a variable that must not be 0.
constexpr uint16_t MENUSYS_ALWAYS_VISIBLE = 0xFFFF;
constexpr uint16_t MENUSYS_DYNAMIC = 0x8000;

// The header record: the edit command, the size of the dynamic-text buffer, the dynamic-text
// command, the access-level variable, then per enumeration the text for 0 and for any other value.
constexpr uint8_t MENUSYS_HEADER_EDIT_COMMAND = 1;
constexpr uint8_t MENUSYS_HEADER_TEXT_BUFFER_SIZE = 3;
constexpr uint8_t MENUSYS_HEADER_DYNAMIC_TEXT_COMMAND = 5;
constexpr uint8_t MENUSYS_HEADER_ACCESS_VARIABLE = 7;
constexpr uint8_t MENUSYS_HEADER_ENUMERATIONS = 9;
constexpr uint8_t MENUSYS_ENUMERATION_COUNT = 16;
constexpr uint8_t MENUSYS_HEADER_SIZE = MENUSYS_HEADER_ENUMERATIONS + 4 * MENUSYS_ENUMERATION_COUNT;

// The top-level menus: one sibling list in this order, each at its fixed reference.
constexpr uint16_t MENUSYS_MENU_INVERTER = 0x0002;  // main menu of configuration 0
constexpr uint16_t MENUSYS_MENU_MAIN = 0x052E;
constexpr uint16_t MENUSYS_MENU_INSTALLER = 0x4BB5;
constexpr uint16_t MENUSYS_MENU_CUSTOMER = 0x5317;
constexpr uint16_t MENUSYS_MENU_INFORMATION = 0x5699;
constexpr uint16_t MENUSYS_MENU_START_UP = 0x59FF;
constexpr uint16_t MENUSYS_MENU_MODE = 0x5CC2;
constexpr uint16_t MENUSYS_MENU_ALARM_LOG = 0x5D90;
constexpr uint16_t MENUSYS_TOP_LEVEL_MENUS[] = {MENUSYS_MENU_INVERTER, MENUSYS_MENU_MAIN, MENUSYS_MENU_INSTALLER,
    MENUSYS_MENU_CUSTOMER, MENUSYS_MENU_INFORMATION, MENUSYS_MENU_START_UP, MENUSYS_MENU_MODE,
    MENUSYS_MENU_ALARM_LOG};

constexpr uint8_t MENUSYS_HISTORY_SIZE = 7;
constexpr uint8_t MENUSYS_MAX_ITEMS = 255;         // a sibling list is walked no further
constexpr uint8_t MENUSYS_TEXT_BUFFER_SIZE = 20;   // the dynamic-text buffer
constexpr uint16_t MENUSYS_NODE_TEXT_SIZE = 100;   // a rendered node text with its zero

// Actions: (edit command, variable), (command code, 0) and (dynamic-text command, number).
using MenuCallback = void (*)(uint16_t code, uint16_t argument);

void MENUSYS_Init(MenuCallback callback);
void MENUSYS_EnterMenu(uint16_t menu, uint16_t index);
void MENUSYS_Refresh();
void MENUSYS_Back();
void MENUSYS_Select();
void MENUSYS_CursorUp();
void MENUSYS_CursorDown();
bool MENUSYS_IsAtRoot();
// 0 while the menu system is inactive.
uint16_t MENUSYS_GetCurrentMenu();
uint16_t MENUSYS_GetCursor();
// Visible items before the cursor.
uint16_t MENUSYS_GetCursorRow();
uint16_t MENUSYS_GetVisibleCount();
// The reference of the n-th visible item, 0 when there is none.
uint16_t MENUSYS_GetVisibleItem(uint16_t n);
// The text ID of the item under the cursor; 0xFFFF when there is no item.
uint16_t MENUSYS_GetCursorText();
// The node's text in the current language with its placeholders replaced by variable values
// and dynamic texts; at most size - 1 characters, always terminated. Empty for a node without
// a text.
void MENUSYS_GetNodeText(uint16_t node, char* destination, uint16_t size = MENUSYS_NODE_TEXT_SIZE);
// The buffer of MENUSYS_TEXT_BUFFER_SIZE bytes that the callback fills with a dynamic text.
char* MENUSYS_GetTextBuffer();
bool MENUSYS_IsChainActive();
// Runs the next chain element; true when the chain has just ended.
bool MENUSYS_ChainStep();
// A setting starts its chain; 0 runs the next element.
void MENUSYS_RunChain(uint16_t node);
bool MENUSYS_IsVisible(uint16_t code);
// The node's level and visibility code hold; a submenu without an entry command also needs a
// visible item, so that no menu opens an empty page.
bool MENUSYS_IsNodeVisible(uint16_t node);
bool MENUSYS_IsItemVisible(uint16_t index);
void MENUSYS_CountVisibleItems();
// The n-th node of the sibling list that starts at `first`, 0 past its last.
uint16_t MENUSYS_GetChild(uint16_t first, uint16_t n);
// A copy of the node (MENUSYS_NODE_SIZE bytes), valid until another node is read.
const uint8_t* MENUSYS_GetNode(uint16_t node);
uint8_t MENUSYS_GetNodeType(uint16_t node);
uint16_t MENUSYS_GetHeaderWord(uint8_t offset);
// The text ID of an enumeration's value: its text for 0 or for any other value.
uint16_t MENUSYS_GetEnumText(uint8_t enumeration, uint32_t value);
void MENUSYS_PushHistory(uint16_t menu);
// Removes the top entry; the new top, 0 when the history is empty.
uint16_t MENUSYS_PopHistory();

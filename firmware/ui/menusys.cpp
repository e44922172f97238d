// The menu system: node reading through a one-node cache, sibling walks, visibility, the
// current menu with its cursor and history, the action chain and the rendering of node texts.
#include "ui/menusys.h"

#include <cstring>

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "hal/hal.h"
#include "ui/text_writer.h"
#include "ui/value_formats.h"

// Image nodes are read into a one-node cache, and sibling lists are followed through it with the
// last walk remembered, so stepping along a list need not start over for each item. Entering a
// menu counts its items, records it in the history and looks for a visible item for the cursor;
// moves, selection and going back work from that shared state. Visibility checks and text
// rendering may call out through the callback, which answers in one shared text buffer, so an
// answer must be used before the next question. MENUSYS_Init comes first: it drops both caches and
// loads the command codes from the header. Selecting a setting merely arms its chain, which
// repeated MENUSYS_ChainStep calls then carry out.
const uint8_t* MENUSYS_pages[2] = {MENUSYS_page0, MENUSYS_page1};

namespace {

constexpr uint16_t kNoNode = 0xFFFF;  // the cache holds no node yet
constexpr uint16_t kNoText = 0xFFFF;
constexpr uint16_t kDynamicNumber = 0x7FFF;  // a dynamic code without its flag

// Field offsets within a node.
constexpr uint8_t kText = 1;  // also the variable of a variable element, the code of a command
constexpr uint8_t kVisibility = 3;
constexpr uint8_t kSeparatorVisibility = 1;
constexpr uint8_t kEntryCommand = 5;
constexpr uint8_t kFirstChild = 7;  // a submenu's items
constexpr uint8_t kFirstElement = 5;  // a setting's chain

// A pointer from MENUSYS_GetNode points into these bytes, so reading another node changes what it
// shows. Take the fields you need before a call that may read nodes, such as a visibility check or
// the callback.
struct NodeCache {
    uint16_t reference = kNoNode;
    uint8_t bytes[MENUSYS_NODE_SIZE] = {};
};

// Where the last MENUSYS_GetChild walk ended: result is the node at index in the list starting at
// first, or 0 when the list was shorter. The zeroed start state matches no request, because a
// first of 0 is answered before this cache is looked at.
struct WalkCache {
    uint16_t first = 0;
    uint16_t index = 0;
    uint16_t result = 0;
};

// count includes hidden items, while visible_count and cursor_row leave them out. cursor equals
// count when the search on entering a menu found no visible item. history_top is -1 for an empty
// history, and chain_next is 0 once the last element has been taken.
struct MenuState {
    MenuCallback callback = nullptr;
    uint16_t edit_command = 0;
    uint16_t dynamic_text_command = 0;
    uint16_t access_variable = 0;
    uint16_t current = 0;
    uint16_t cursor = 0;
    uint16_t count = 0;
    uint16_t visible_count = 0;
    uint16_t cursor_row = 0;
    uint16_t history[MENUSYS_HISTORY_SIZE] = {};
    int8_t history_top = -1;
    uint16_t chain_next = 0;
    bool chain_active = false;
};

MenuState menu;
NodeCache node_cache;
WalkCache walk_cache;
// Serves dynamic visibility conditions as well as placeholders, so a visibility check may
// overwrite a text left here.
char text_buffer[MENUSYS_TEXT_BUFFER_SIZE];

// A byte of the image by its address in the joined pages; erased beyond them.
uint8_t ImageByte(uint32_t address)
{
    if (address < MENUSYS_PAGE0_SIZE) {
        return MENUSYS_pages[0][address];
    }
    if (address < MENUSYS_IMAGE_SIZE) {
        return MENUSYS_pages[1][address - MENUSYS_PAGE0_SIZE];
    }
    // Read as a node's first byte, 0xFF has the last-sibling flag set, so a walk that strays
    // outside the image ends there.
    return 0xFF;
}

uint32_t AddressOf(uint16_t reference)
{
    // Reference 0x4BB5 has page 1 and offset 0x0BB5, giving 16384 + 2997 = 19381, which is 0x4BB5
    // again. Pages 2 and 3 do not exist and map to the first address past the image, which reads
    // as erased.
    const uint16_t page = reference >> 14;
    return page < 2 ? page * uint32_t{MENUSYS_PAGE0_SIZE} + (reference & 0x3FFF) : MENUSYS_IMAGE_SIZE;
}

uint16_t ImageWord(uint32_t address) { return static_cast<uint16_t>(ImageByte(address) | ImageByte(address + 1) << 8); }

uint16_t Field(const uint8_t* node, uint8_t offset) { return static_cast<uint16_t>(node[offset] | node[offset + 1] << 8); }

uint8_t TypeOf(const uint8_t* node) { return node[0] & MENUSYS_NODE_TYPE_MASK; }
bool IsLast(const uint8_t* node) { return (node[0] & MENUSYS_NODE_LAST) != 0; }

// Where a node's next field lies; 0 for a type that has none.
uint8_t NextOffset(uint8_t type)
{
    // The next field closes the node, so it starts two bytes before the node's end: 5 - 2 = 3 for
    // a separator, 11 - 2 = 9 for a submenu.
    switch (type) {
    case MENUSYS_NODE_SEPARATOR:
    case MENUSYS_NODE_SUBMENU:
    case MENUSYS_NODE_SETTING:
    case MENUSYS_NODE_INFO:
    case MENUSYS_NODE_VARIABLE:
    case MENUSYS_NODE_COMMAND:
        return MENUSYS_NodeSize(type) - MENUSYS_NEXT_FIELD_SIZE;
    default:
        return 0;
    }
}

// The next sibling; a node of a type without a next field stays where it is.
uint16_t Next(uint16_t reference)
{
    const uint8_t* node = MENUSYS_GetNode(reference);
    if (IsLast(node)) {
        return 0;
    }
    const uint8_t offset = NextOffset(TypeOf(node));
    // Returning the node itself means a walk over an unknown type makes no progress, so callers
    // must bound their loops or compare the result with the node they passed.
    return offset == 0 ? reference : Field(node, offset);
}

uint16_t FirstItem() { return Field(MENUSYS_GetNode(menu.current), kFirstChild); }

// A submenu whose items are all hidden would open an empty page, so it is hidden itself. One
// with an entry command is taken as shown: what its items show depends on that command.
bool HasVisibleItem(uint16_t submenu)
{
    // Nested submenus are checked recursively through MENUSYS_IsNodeVisible. The walk uses Next
    // instead of MENUSYS_GetChild, which leaves the walk cache to the outer list that is being
    // stepped through.
    uint16_t item = Field(MENUSYS_GetNode(submenu), kFirstChild);
    for (uint16_t n = 0; item != 0 && n < MENUSYS_MAX_ITEMS; ++n) {
        if (MENUSYS_IsNodeVisible(item)) {
            return true;
        }
        const uint16_t next = Next(item);
        item = next == item ? 0 : next;
    }
    return false;
}

uint16_t CountItems(uint16_t first)
{
    uint16_t count = 0;
    // Asking for rising positions lets the walk cache turn each call into a single step.
    while (count < MENUSYS_MAX_ITEMS && MENUSYS_GetChild(first, count) != 0) {
        ++count;
    }
    return count;
}

// Does no range check: the caller must make sure that id lies below SYSVAR_SIZE.
int32_t VariableValue(uint16_t id) { return SYSVAR_ValueByType(SYSVAR_base + id, SYSVAR_GetType(id)); }

// Any byte of the variable not 0; a code beyond the variables never holds.
bool IsVariableSet(uint16_t id)
{
    const uint8_t size = SYSVAR_GetSize(id);
    if (id >= SYSVAR_SIZE || id + size > SYSVAR_SIZE) {
        return false;
    }
    // Testing bytes avoids decoding the type: a two-byte 256 has one byte of 0 and one of 1, so it
    // counts as set.
    for (uint8_t i = 0; i < size; ++i) {
        if (SYSVAR_base[id + i] != 0) {
            return true;
        }
    }
    return false;
}

void AskDynamicText(uint16_t number)
{
    // Cleared first, so that with no callback, or one that writes nothing, the answer is an empty
    // text and not the previous one.
    text_buffer[0] = 0;
    if (menu.callback != nullptr) {
        menu.callback(menu.dynamic_text_command, number);
    }
    text_buffer[MENUSYS_TEXT_BUFFER_SIZE - 1] = 0;
}

// Gives 0 when the menu has no items or the cursor stands at count.
uint16_t CursorNode() { return MENUSYS_GetChild(FirstItem(), menu.cursor); }

void PutVariable(uint16_t id, TextWriter& out)
{
    if (id >= SYSVAR_SIZE) {
        out.Put("#REF!");
        return;
    }
    if (SYSVAR_GetType(id) == SYSVAR_TYPE_BOOL) {
        out.Put(TEXT_GetString(MENUSYS_GetEnumText(SYSVAR_GetEnumeration(id), SYSVAR_base[id])));
        return;
    }
    // A value that names a word or a time of day shows as that, any other as its number.
    char shown[MENUSYS_NODE_TEXT_SIZE];
    const int32_t value = VariableValue(id);
    if (!DISPLAY_FormatValue(id, value, shown, sizeof shown)) {
        C_itoa(value, shown, SYSVAR_GetDecimals(id));
    }
    out.Put(shown);
}

void PutPlaceholder(uint16_t code, TextWriter& out)
{
    if ((code & MENUSYS_DYNAMIC) != 0) {
        AskDynamicText(code & kDynamicNumber);
        out.Put(text_buffer);
    } else {
        PutVariable(code, out);
    }
}

constexpr uint16_t kPlaceholderSize = 4;  // '@', a 16-bit code, '@'

// A placeholder at `at` whose closing '@' lies within the first `limit` bytes.
bool IsPlaceholder(const char* text, uint16_t at, uint16_t limit)
{
    // The limit is tested before the closing '@' is read, so that read stays within the limit. An
    // '@' that fails the test is an ordinary character.
    return text[at] == '@' && at + kPlaceholderSize <= limit && text[at + kPlaceholderSize - 1] == '@';
}

uint16_t PlaceholderCode(const char* at)
{
    // The casts keep a signed char from spreading its sign into the high byte. Bytes 0x05 and 0x80
    // give 0x8005, the dynamic text number 5.
    return static_cast<uint16_t>(static_cast<uint8_t>(at[1]) | static_cast<uint8_t>(at[2]) << 8);
}

// Copies a text of the text buffer with its zero; returns its length. A placeholder's code
// bytes may hold a zero, so a placeholder is taken whole.
uint16_t CopyText(char* destination, const char* text)
{
    constexpr uint16_t kLimit = TEXT_BUFFER_SIZE - 1;
    uint16_t length = 0;
    while (length < kLimit && text[length] != 0) {
        // A placeholder counts as one only if its four bytes fit below kLimit, so length cannot
        // pass kLimit and the closing zero has room.
        const uint16_t span = IsPlaceholder(text, length, kLimit) ? kPlaceholderSize : 1;
        std::memcpy(destination + length, text + length, span);
        length += span;
    }
    destination[length] = 0;
    return length;
}

}  // namespace

void MENUSYS_Init(MenuCallback callback)
{
    // The caches go with the state, so nodes read from pages installed earlier are not served
    // again.
    menu = MenuState{};
    node_cache = NodeCache{};
    walk_cache = WalkCache{};
    menu.callback = callback;
    menu.edit_command = MENUSYS_GetHeaderWord(MENUSYS_HEADER_EDIT_COMMAND);
    menu.dynamic_text_command = MENUSYS_GetHeaderWord(MENUSYS_HEADER_DYNAMIC_TEXT_COMMAND);
    menu.access_variable = MENUSYS_GetHeaderWord(MENUSYS_HEADER_ACCESS_VARIABLE);
}

const uint8_t* MENUSYS_GetNode(uint16_t reference)
{
    if (reference != node_cache.reference) {
        const uint32_t address = AddressOf(reference);
        node_cache.reference = reference;
        std::memset(node_cache.bytes, 0, sizeof node_cache.bytes);
        node_cache.bytes[0] = ImageByte(address);
        // The size includes the next field even for a last sibling, whose final two bytes here
        // then belong to whatever follows it in the image. Check IsLast before using that field.
        const uint8_t size = MENUSYS_NodeSize(TypeOf(node_cache.bytes));
        for (uint8_t i = 1; i < size; ++i) {
            node_cache.bytes[i] = ImageByte(address + i);
        }
    }
    return node_cache.bytes;
}

uint8_t MENUSYS_GetNodeType(uint16_t reference) { return TypeOf(MENUSYS_GetNode(reference)); }

uint16_t MENUSYS_GetHeaderWord(uint8_t offset) { return ImageWord(AddressOf(ImageWord(0)) + offset); }

uint16_t MENUSYS_GetEnumText(uint8_t enumeration, uint32_t value)
{
    // The remainder keeps the index within the header's pairs: enumeration 17 uses pair 1. For
    // enumeration 2 and value 1 the offset is 9 + 4 * 2 + 2 = 19.
    const uint8_t pair = enumeration % MENUSYS_ENUMERATION_COUNT;
    return MENUSYS_GetHeaderWord(static_cast<uint8_t>(MENUSYS_HEADER_ENUMERATIONS + 4 * pair + (value != 0 ? 2 : 0)));
}

uint16_t MENUSYS_GetChild(uint16_t first, uint16_t n)
{
    if (first == 0) {
        return 0;
    }
    uint16_t node = first;
    uint16_t index = 0;
    // Lists link forward only, so the walk can resume just for the same or a later position. After
    // position 3, asking for 4 takes one step, while asking for 2 starts again at first.
    if (first == walk_cache.first && n >= walk_cache.index) {
        node = walk_cache.result;
        index = walk_cache.index;
    }
    for (; index < n && node != 0; ++index) {
        node = Next(node);
    }
    walk_cache = {first, n, node};
    return node;
}

bool MENUSYS_IsVisible(uint16_t code)
{
    if (code == MENUSYS_ALWAYS_VISIBLE) {
        return true;
    }
    if ((code & MENUSYS_DYNAMIC) != 0) {
        AskDynamicText(code & kDynamicNumber);
        return text_buffer[0] != 0;
    }
    return IsVariableSet(code);
}

bool MENUSYS_IsNodeVisible(uint16_t reference)
{
    if (reference == 0) {
        return false;
    }
    const uint8_t* node = MENUSYS_GetNode(reference);
    const uint8_t level = node[0] >> MENUSYS_NODE_LEVEL_SHIFT;
    // These fields are read before the visibility check below, whose callback may read another
    // node into the cache. First bytes also carry the level: 0x42 is a submenu that needs access
    // level 2.
    const uint16_t code = Field(node, TypeOf(node) == MENUSYS_NODE_SEPARATOR ? kSeparatorVisibility : kVisibility);
    const bool opens_as_is = TypeOf(node) == MENUSYS_NODE_SUBMENU && Field(node, kEntryCommand) == 0;
    // An access variable out of range counts as level 0, which leaves just the nodes of level 0
    // visible.
    const int32_t access = menu.access_variable < SYSVAR_SIZE ? VariableValue(menu.access_variable) : 0;
    if (access < level || !MENUSYS_IsVisible(code)) {
        return false;
    }
    if (!opens_as_is) {
        return true;
    }
    const bool shown = HasVisibleItem(reference);
    MENUSYS_GetNode(reference);  // the cache holds the node asked about, as after any other node
    return shown;
}

bool MENUSYS_IsItemVisible(uint16_t index) { return MENUSYS_IsNodeVisible(MENUSYS_GetChild(FirstItem(), index)); }

void MENUSYS_CountVisibleItems()
{
    menu.visible_count = 0;
    for (uint16_t i = 0; i < menu.count; ++i) {
        menu.visible_count += MENUSYS_IsItemVisible(i);
    }
}

void MENUSYS_EnterMenu(uint16_t reference, uint16_t index)
{
    if (reference == 0) {
        return;
    }
    menu.current = reference;
    menu.count = CountItems(FirstItem());
    // Also catches the position past the end that MENUSYS_Back passes when the menu left is not
    // among the parent's items.
    if (index >= menu.count) {
        index = 0;
    }
    MENUSYS_PushHistory(reference);
    bool found = false;
    // In the first half of the list a hidden target moves the cursor up first, and down only if
    // nothing above is visible; in the second half it moves down. With 6 items, a hidden item 2
    // yields to item 1 if that is visible, a hidden item 4 to item 5.
    if (index < menu.count / 2) {
        for (int i = index; i >= 0 && !found; --i) {
            if (MENUSYS_IsItemVisible(static_cast<uint16_t>(i))) {
                menu.cursor = static_cast<uint16_t>(i);
                found = true;
            }
        }
    }
    if (!found) {
        menu.cursor = index;
        while (menu.cursor < menu.count && !MENUSYS_IsItemVisible(menu.cursor)) {
            ++menu.cursor;
        }
    }
    menu.cursor_row = 0;
    for (uint16_t i = 0; i < menu.cursor; ++i) {
        menu.cursor_row += MENUSYS_IsItemVisible(i);
    }
    MENUSYS_CountVisibleItems();
}

// Re-entering the same menu adds no history entry, since it is already on top, but moves the
// cursor off an item that has become hidden and renews the counts.
void MENUSYS_Refresh() { MENUSYS_EnterMenu(menu.current, menu.cursor); }

void MENUSYS_CursorUp()
{
    // The test comes before the decrement, so the unsigned index cannot wrap, and a cursor at 0
    // ends the loop at once.
    for (uint16_t i = menu.cursor; i-- > 0;) {
        if (MENUSYS_IsItemVisible(i)) {
            menu.cursor = i;
            // A visible item above row 0 means visibility has changed since the rows were counted.
            // The row stays at 0 and the items are counted again.
            if (menu.cursor_row == 0) {
                MENUSYS_CountVisibleItems();
            } else {
                --menu.cursor_row;
            }
            return;
        }
    }
}

void MENUSYS_CursorDown()
{
    for (uint16_t i = menu.cursor + 1; i < menu.count; ++i) {
        if (MENUSYS_IsItemVisible(i)) {
            menu.cursor = i;
            // The row must stay below the visible count. If the stored count leaves no room for
            // another row, it is out of date and is renewed instead.
            if (menu.cursor_row + 1 < menu.visible_count) {
                ++menu.cursor_row;
            } else {
                MENUSYS_CountVisibleItems();
            }
            return;
        }
    }
}

void MENUSYS_Select()
{
    const uint16_t item = CursorNode();
    if (item == 0) {
        return;
    }
    const uint8_t* node = MENUSYS_GetNode(item);
    const uint16_t entry = Field(node, kEntryCommand);
    switch (TypeOf(node)) {
    case MENUSYS_NODE_SUBMENU:
        // The entry command runs before the menu is entered, because the item visibility evaluated
        // on entering may depend on what it does.
        if (entry != 0 && menu.callback != nullptr) {
            menu.callback(entry, 0);
        }
        MENUSYS_EnterMenu(item, 0);
        break;
    case MENUSYS_NODE_SETTING:
        MENUSYS_RunChain(item);
        break;
    default:
        break;
    }
}

void MENUSYS_Back()
{
    const uint16_t left = menu.current;
    // The popped entry is the menu being left; the value returned is the one below it, which stays
    // on the history as the menu to show again.
    const uint16_t parent = MENUSYS_PopHistory();
    if (parent == 0) {
        menu.current = 0;
        return;
    }
    const uint16_t first = Field(MENUSYS_GetNode(parent), kFirstChild);
    uint16_t position = 0;
    // Looks for the submenu just left among the parent's items, so that the cursor returns to it.
    while (position < MENUSYS_MAX_ITEMS) {
        const uint16_t node = MENUSYS_GetChild(first, position);
        if (node == 0 || node == left) {
            break;
        }
        ++position;
    }
    MENUSYS_EnterMenu(parent, position);
}

void MENUSYS_PushHistory(uint16_t reference)
{
    if (reference == 0 || (menu.history_top >= 0 && menu.history[menu.history_top] == reference)) {
        return;
    }
    if (menu.history_top + 1 >= MENUSYS_HISTORY_SIZE) {
        HAL_ReportAssert("0", __FILE__, __LINE__);
        return;
    }
    menu.history[++menu.history_top] = reference;
}

uint16_t MENUSYS_PopHistory()
{
    if (menu.history_top >= 0) {
        --menu.history_top;
    }
    return menu.history_top >= 0 ? menu.history[menu.history_top] : 0;
}

bool MENUSYS_IsAtRoot() { return menu.history_top <= 0; }

uint16_t MENUSYS_GetCurrentMenu() { return menu.current; }
uint16_t MENUSYS_GetCursor() { return menu.cursor; }
uint16_t MENUSYS_GetCursorRow() { return menu.cursor_row; }

uint16_t MENUSYS_GetVisibleCount()
{
    MENUSYS_CountVisibleItems();
    return menu.visible_count;
}

uint16_t MENUSYS_GetVisibleItem(uint16_t n)
{
    int index = -1;
    int rank = -1;
    // From the cursor's row onward the search starts at the cursor, whose index and rank are
    // known. With cursor 4 on row 2, n = 3 looks from item 5 on. A smaller n searches from the
    // top.
    if (n >= menu.cursor_row) {
        index = menu.cursor;
        rank = menu.cursor_row;
    }
    // rank is the number of visible items up to index, less one, so it rises only on visible
    // items. Both are int because they start at -1.
    while (rank < n) {
        if (++index >= menu.count) {
            return 0;
        }
        rank += MENUSYS_IsItemVisible(static_cast<uint16_t>(index));
    }
    return MENUSYS_GetChild(FirstItem(), static_cast<uint16_t>(index));
}

uint16_t MENUSYS_GetCursorText()
{
    const uint16_t item = CursorNode();
    return item == 0 ? kNoText : Field(MENUSYS_GetNode(item), kText);
}

char* MENUSYS_GetTextBuffer() { return text_buffer; }

bool MENUSYS_IsChainActive() { return menu.chain_active; }

void MENUSYS_RunChain(uint16_t reference)
{
    if (reference != 0) {
        menu.chain_next = Field(MENUSYS_GetNode(reference), kFirstElement);
        menu.chain_active = true;
        return;
    }
    // The end is noticed one call after the last element, when its action has been issued. The
    // refresh then accounts for items that the chain's actions have shown or hidden.
    if (menu.chain_next == 0) {
        menu.chain_active = false;
        MENUSYS_Refresh();
        return;
    }
    if (!menu.chain_active) {
        return;
    }
    // The element is decoded and chain_next moved on before the callback runs. A chain that the
    // callback starts is thus not overwritten, and the node bytes are no longer needed when the
    // cache changes.
    const uint16_t element = menu.chain_next;
    const uint8_t* node = MENUSYS_GetNode(element);
    const uint8_t type = TypeOf(node);
    const uint16_t operand = Field(node, kText);
    menu.chain_next = IsLast(node) ? 0 : Next(element);
    // A hidden element is passed over but still uses up one call.
    if (!MENUSYS_IsNodeVisible(element) || menu.callback == nullptr) {
        return;
    }
    if (type == MENUSYS_NODE_VARIABLE) {
        menu.callback(menu.edit_command, operand);
    } else if (type == MENUSYS_NODE_COMMAND) {
        menu.callback(operand, 0);
    }
}

// For a chain of two elements, the first two calls run them and return false; the third finds
// nothing left and returns true.
bool MENUSYS_ChainStep()
{
    if (!menu.chain_active) {
        return false;
    }
    MENUSYS_RunChain(0);
    return !menu.chain_active;
}

void MENUSYS_GetNodeText(uint16_t reference, char* destination, uint16_t size)
{
    TextWriter out(destination, size);
    const uint8_t* node = MENUSYS_GetNode(reference);
    const uint8_t type = TypeOf(node);
    // In a variable or command node the field at kText holds a variable or a command code, which
    // must not be looked up as a text ID.
    if (reference == 0 ||
        (type != MENUSYS_NODE_SUBMENU && type != MENUSYS_NODE_SETTING && type != MENUSYS_NODE_INFO)) {
        return;
    }
    // The text is copied first: rendering a placeholder reads other texts over the same buffer.
    char text[TEXT_BUFFER_SIZE];
    const uint16_t length = CopyText(text, TEXT_GetString(Field(node, kText)));
    // Runs by length and not to a zero, because a placeholder's code may contain a zero byte.
    for (uint16_t i = 0; i < length;) {
        if (IsPlaceholder(text, i, length)) {
            PutPlaceholder(PlaceholderCode(text + i), out);
            i += kPlaceholderSize;
        } else {
            out.Put(text[i++]);
        }
    }
}

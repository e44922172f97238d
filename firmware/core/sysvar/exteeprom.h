// The controller's two external EEPROM banks and the small optional board's EEPROM, emulated
// in memory and kept in image files in the image folder between runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hal/hal.h"  // SettingsReplaced

constexpr uint16_t EXTEEPROM_SIZE = 0x8000;
constexpr uint16_t EXTEEPROM_IOB2741_SIZE = 3200;

extern uint8_t EXTEEPROM_buffer1[EXTEEPROM_SIZE];  // bank 1, "EEPROM1.img"
extern uint8_t EXTEEPROM_buffer2[EXTEEPROM_SIZE];  // bank 2, "EEPROM2.img": a mirror nothing reads
extern uint8_t EXTEEPROM_IOB2741_buffer[EXTEEPROM_IOB2741_SIZE];  // "EEPROMIOB2741.img"

// Loads every image not loaded since the last close (a missing file is created erased); later
// power-ups keep the images in memory. Each file is handled on its own.
void EXTEEPROM_Open();
// Writes every loaded image back and closes it; an image that could not be written stays
// loaded, so that a later close can still save it.
void EXTEEPROM_Close();
// Forgets every loaded image without writing it back, and what the last close left unsaved: the
// next open reads the files again.
void EXTEEPROM_Discard();
// Whether the images are loaded: opened and not closed or discarded since.
bool EXTEEPROM_IsOpen();

// An image that the last close did not write to its file: "EEPROM2.img is not saved: No space
// left on device". A failure unless that is how the program is meant to work: the file is
// another program's, or it is read-only, and its image lives in memory only.
struct UnsavedImage {
    std::string text;
    bool failure;
};
// After a close: every image it left unsaved, with why.
std::vector<UnsavedImage> EXTEEPROM_Unsaved();

// Before stored settings give way to the factory settings: keeps a copy of bank 1 as it is
// beside its image file, named for `why` ("EEPROM1.img.other-brand", ".other-layout"), and
// tells the host the copy's name, unless it is erased or its file is not this program's to
// write.
void EXTEEPROM_KeepSettingsAside(SettingsReplaced why);

// Bank 1 or 2; another bank number, or a range beyond the bank, copies nothing.
void EXTEEPROM_Read(uint8_t bank, uint16_t addr, void* buffer, uint16_t length);
void EXTEEPROM_Write(uint8_t bank, uint16_t addr, const void* data, uint16_t length);
// The same bytes to bank 1, then to bank 2.
void EXTEEPROM_WriteBoth(uint16_t addr, const void* data, uint8_t length);

// The small board's image; false, and nothing copied, for a range beyond it.
bool EXTEEPROM_IOB2741_Read(uint16_t addr, void* buffer, uint16_t length);
bool EXTEEPROM_IOB2741_Write(uint16_t addr, const void* data, uint16_t length);

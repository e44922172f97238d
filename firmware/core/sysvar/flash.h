// The controller's 1 MB flash, emulated in memory and rebuilt at every power-up: the variable
// database at offset 0, the text database after it, the rest erased (0xFF).
#pragma once

#include <cstdint>

constexpr uint32_t FLASH_SIZE = 0x100000;
// Where the text database starts: right after the variable database.
constexpr uint32_t FLASH_TEXT_DATABASE_OFFSET = 78151;

extern uint8_t FLASH_buffer[FLASH_SIZE];

// The text database image that FLASH_Load places at FLASH_TEXT_DATABASE_OFFSET; the text module
// hands it over once. Without one the region stays erased, which the store reads as "no texts".
void FLASH_SetTextDatabase(const uint8_t* image, uint32_t length);

// Erases everything, then copies the variable database and the text database into place.
void FLASH_Load();
// Programming can only clear bits: each flash byte becomes itself AND the data byte.
void FLASH_Program(uint32_t address, const uint8_t* data, uint16_t length);
void FLASH_Read(uint32_t address, void* buffer, uint16_t length);
uint8_t FLASH_ReadByte(uint32_t address);
// Copies a zero-terminated text of at most size - 1 bytes into `buffer`, taking a placeholder
// ('@' and the three bytes after it) whole; the buffer is always terminated. Returns the
// text's length, or size - 1 when no end was found.
uint16_t FLASH_ReadString(uint32_t address, char* buffer, uint16_t size);
void FLASH_EraseAll();
uint8_t FLASH_IsBusy();

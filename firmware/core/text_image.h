// The text database image built into the firmware (generated from data/texts); power-up copies
// it into the flash, where every text is read from.
#pragma once

#include <cstdint>

extern const uint8_t TEXT_image[];
extern const uint32_t TEXT_image_size;

// The firmware switched on and off once before anything else runs: the image files are created
// or loaded, the flash image is built, and the images are written back and closed.
#pragma once

void FirmwarePowerCycle();

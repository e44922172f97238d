// The start-up the main window runs before its checks, for a runner without a window.
#pragma once

// The brand of the default settings, then the firmware powered up and down once, which
// creates or loads the images and builds the flash image, and the images written back.
void FirmwareStartUp();

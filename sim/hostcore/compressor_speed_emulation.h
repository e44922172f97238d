// The compressor's actual speed as the heating-curve window emulates it, shared with the headless
// long run: no compressor board reports the working frequency back, so once the set-up is
// complete the working frequency is taken to be the signal the controller sends.
#pragma once

// Nothing before the set-up is complete.
void EmulateCompressorWorkingFrequency();

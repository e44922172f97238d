// The compressor's working frequency following the controller's compressor signal.
#include "hostcore/compressor_speed_emulation.h"

#include "core/sysvar/sysvar.h"

void EmulateCompressorWorkingFrequency()
{
    if (variable.SETUP_COMPLETED) {
        variable.COMPRESSOR_WORKING_FREQ = variable.COMPRESSOR_E21_E1;
    }
}

// Bus transmit through the host seam.
#include "core/communication/can.h"

#include "hal/hal.h"

// Hands outgoing frames to the hardware layer, cutting each identifier to 29 bits, and holds the
// receive handler registered at start-up.
CanReceiveHandler CAN_receive_handler;

void CAN_Send(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data)
{
    HAL_CanTransmit(identifier & CAN_IDENTIFIER_MASK, remote, length, data);
}

void CAN_SetReceiveHandler(CanReceiveHandler handler)
{
    CAN_receive_handler = handler;
}

void CAN_SetBitRate(uint16_t /*kbit_per_second*/)
{
}

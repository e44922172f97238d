// Decoding the strap ports: a fitted jumper reads 0.
#include "core/straps.h"

#include "core/sysvar/sysvar.h"
#include "hal/hal.h"

uint8_t STRAPS_node_address = 0;

namespace {

// The port bit of each brand bit 0..5 and of each node bit 0..2.
constexpr uint8_t kBrandPortBits[6] = {2, 7, 6, 5, 4, 3};
constexpr uint8_t kNodePortBits[3] = {5, 6, 7};

template <size_t Count>
uint8_t Jumpers(uint8_t port, const uint8_t (&port_bits)[Count])
{
    uint8_t value = 0;
    for (size_t bit = 0; bit < Count; ++bit) {
        if ((port & (1u << port_bits[bit])) == 0) {
            value |= static_cast<uint8_t>(1u << bit);
        }
    }
    return value;
}

}  // namespace

StrapSettings STRAPS_Decode(const uint8_t ports[2])
{
    return {Jumpers(ports[0], kBrandPortBits), Jumpers(ports[1], kNodePortBits)};
}

void STRAPS_Read()
{
    uint8_t ports[2] = {};
    HAL_ReadStrapPorts(variable.UI_BRAND, ports);
    const StrapSettings settings = STRAPS_Decode(ports);
    variable.UI_BRAND = settings.brand;
    STRAPS_node_address = settings.node;
}

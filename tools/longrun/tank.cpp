// The layered hot-water tank: heat in by coil and heater, out by draws, the heating circuit and
// the standing loss.
#include "tank.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace plant;

HotWaterTank::HotWaterTank(double litres, double standing_loss, double temperature, int heater_layer)
    : layer_litres(litres / TANK_LAYERS), standing_loss(standing_loss), heater_layer(heater_layer)
{
    layers.fill(temperature);
}

double HotWaterTank::Mean() const
{
    return std::accumulate(layers.begin(), layers.end(), 0.0) / TANK_LAYERS;
}

double HotWaterTank::Heat() const
{
    return Mean() * layer_litres * TANK_LAYERS * WATER_HEAT / HOUR;
}

double HotWaterTank::CoilHeat(double supply, double flow) const
{
    if (flow <= 0.0) {
        return 0.0;
    }
    const double around = std::accumulate(layers.begin(), layers.begin() + COIL_LAYERS, 0.0) / COIL_LAYERS;
    const double effectiveness = 1.0 - std::exp(-COIL_CONDUCTANCE / flow);
    return effectiveness * flow * (supply - around);
}

HotWaterTank::Outflows HotWaterTank::Advance(double seconds, const Flows& flows)
{
    const double layer_capacity = layer_litres * WATER_HEAT;
    for (int layer = 0; layer < COIL_LAYERS; ++layer) {
        layers[layer] += flows.coil / COIL_LAYERS * seconds / layer_capacity;
    }
    layers[heater_layer] += flows.heater * seconds / layer_capacity;
    Outflows out;
    out.lost = standing_loss * (Mean() - TANK_ROOM) * seconds / HOUR;
    for (double& layer : layers) {
        layer -= standing_loss / TANK_LAYERS * (layer - TANK_ROOM) * seconds / layer_capacity;
    }
    // A draw takes as many litres as carry its heat at the top's temperature over the cold water's.
    const double drawn_litres =
        flows.drawn > 0.0 ? flows.drawn * seconds / (WATER_HEAT * std::max(Top() - COLD_WATER, 1.0)) : 0.0;
    const double circuit_litres = flows.circuit_flow * seconds / WATER_HEAT;
    const double litres = drawn_litres + circuit_litres;
    if (litres > 0.0) {
        // The draw's share of the water that left, at the top's temperature over the cold water's.
        const double top = Top();
        const double inlet = (drawn_litres * COLD_WATER + circuit_litres * flows.circuit_return) / litres;
        const double moved = Displace(litres, inlet);
        out.drawn = moved * drawn_litres / litres * (top - COLD_WATER) * WATER_HEAT / HOUR;
    }
    LetWarmWaterRise();
    return out;
}

// `litres` leave at the top and as many come in at the bottom at `inlet`: each layer takes that
// share of the one below it. No more than a layer moves in one step; returns the litres moved.
double HotWaterTank::Displace(double litres, double inlet)
{
    const double share = std::min(1.0, litres / layer_litres);
    for (int layer = TANK_LAYERS - 1; layer >= 0; --layer) {
        const double below = layer > 0 ? layers[layer - 1] : inlet;
        layers[layer] += share * (below - layers[layer]);
    }
    return share * layer_litres;
}

// Water warmer than the water above it rises and mixes with it: from the bottom up, each layer
// joins the mixed block below it while that block is warmer, until the tank is stable.
void HotWaterTank::LetWarmWaterRise()
{
    struct Block {
        double sum;
        int count;
        double Mean() const { return sum / count; }
    };
    std::array<Block, TANK_LAYERS> blocks{};
    int top = 0;
    for (double layer : layers) {
        blocks[top++] = {layer, 1};
        while (top > 1 && blocks[top - 2].Mean() > blocks[top - 1].Mean()) {
            blocks[top - 2].sum += blocks[top - 1].sum;
            blocks[top - 2].count += blocks[top - 1].count;
            --top;
        }
    }
    auto layer = layers.begin();
    for (int block = 0; block < top; ++block) {
        layer = std::fill_n(layer, blocks[block].count, blocks[block].Mean());
    }
}

// A hot-water tank in layers from the bottom up. Water drawn at the top lets as much in at the
// bottom, so that a draw leaves cold water below the hot; the charging coil warms the bottom
// layers and the heater its own layer, and warmer water rises above colder. Every layer loses heat
// to the room around the tank.
#pragma once

#include <array>

#include "plant_constants.h"

class HotWaterTank {
public:
    // `litres` at `temperature` throughout, losing `standing_loss` kW per kelvin over the room's,
    // its heater in layer `heater_layer` from the bottom.
    HotWaterTank(double litres, double standing_loss, double temperature, int heater_layer);

    // `seconds` on with these flows through it.
    struct Flows {
        double coil = 0.0;    // kW through the charging coil
        double heater = 0.0;  // kW of the immersion heater or the contactor stages
        double drawn = 0.0;   // kW of hot water the household draws
        // Water taken at the top and returned at the bottom by the heating circuit's mixing
        // valve: kW per kelvin, and the temperature it comes back at.
        double circuit_flow = 0.0;
        double circuit_return = 0.0;
    };
    // What left the tank, in kWh: the heat lost to the room around it, and the heat the drawn water
    // carried over the cold water that took its place (less than asked for when the tank has run
    // cold).
    struct Outflows {
        double lost = 0.0;
        double drawn = 0.0;
    };
    Outflows Advance(double seconds, const Flows& flows);

    // What a charging coil gives the tank, in kW, with water at `supply` flowing through it at
    // `flow` kW per kelvin.
    double CoilHeat(double supply, double flow) const;

    // The temperature at the sensor pocket, at the top, and of the whole.
    double Sensor() const { return layers[plant::SENSOR_LAYER]; }
    double Top() const { return layers.back(); }
    double Mean() const;
    // The heat in the tank's water over 0 degrees, in kWh.
    double Heat() const;

private:
    double Displace(double litres, double inlet);
    void LetWarmWaterRise();

    std::array<double, plant::TANK_LAYERS> layers;
    double layer_litres;
    double standing_loss;
    int heater_layer;
};

// The evaporator coil of an air/water unit's outdoor part. While the compressor heats in cold air,
// frost builds on the coil and the coil (T11) falls further below the air that enters it (T12).
// With the four-way valve reversed for a defrost and the compressor running, the hot gas melts
// the frost first and then warms the coil well above freezing. Otherwise the coil takes the
// temperature of the air.
#pragma once

class EvaporatorCoil {
public:
    explicit EvaporatorCoil(double air) : coil(air) {}

    // `seconds` on, with the air at `air` degrees.
    void Advance(double seconds, double air, bool compressor_on, bool reversed);

    // Degrees.
    double Temperature() const { return coil; }
    // 0 for a clean coil, 1 for a fully iced one.
    double Frost() const { return frost; }

private:
    double Target(double air, bool compressor_on, bool reversed) const;

    double coil;
    double frost = 0.0;
};

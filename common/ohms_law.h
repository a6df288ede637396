#pragma once

namespace voltara {

// Current in amperes from a voltage and a resistance (0 for 0 ohms).
double CALCI(double volts, double ohms);

// Resistance in ohms from a voltage and a current (0 for 0 amperes).
double CALCR(double volts, double amps);

// Voltage in volts from a current and a resistance.
double CALCV(double amps, double ohms);

}  // namespace voltara

/*
 * Ohm's law three ways: current and resistance as quotients through divide, voltage as a plain
 * product.
 */
#include "common/ohms_law.h"

#include "common/divide.h"

namespace voltara {

double CALCI(double volts, double ohms) { return divide(volts, ohms); }

double CALCR(double volts, double amps) { return divide(volts, amps); }

double CALCV(double amps, double ohms) { return amps * ohms; }

}  // namespace voltara

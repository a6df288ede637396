#pragma once

namespace voltara {

// Every division of the forms' calculations goes through here. A zero divisor (0/0
// included) gives 0, never an infinity or a NaN; any other divisor gives the
// ordinary IEEE quotient.
inline double divide(double numerator, double divisor) {
    return divisor == 0.0 ? 0.0 : numerator / divisor;
}

}  // namespace voltara

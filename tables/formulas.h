// The reactance and resonance formulas of the reactance and tuned-circuit
// forms. Every formula but CALCX_FL, which has no guard, gives 0 unless its
// guard holds (every comparison strictly greater than 0); each divides only
// through divide(). Products are formed left to right as written. Plain C++,
// no state.
#pragma once

namespace voltara {

// Two pi as the forms have always used it: the decimal 6.28318530717958 taken
// as the nearest double, not the full-precision value.
inline constexpr double kTwoPi = 6.28318530717958;

// ---- Reactance ----------------------------------------------------------

// Frequency in hertz from an inductive reactance (ohms) and an inductance
// (henries): X / (2pi x L), when L > 0.
double CALCF_XL(double x_ohms, double l_henries);
// Frequency in hertz from a capacitive reactance and a capacitance (farads):
// 1 / ((2pi x C) x X), when X > 0 and C > 0.
double CALCF_XC(double x_ohms, double c_farads);
// Inductance in henries from a reactance and a frequency: X / (2pi x f), when f > 0.
double CALCL_XF(double x_ohms, double f_hertz);
// Capacitance in farads from a reactance and a frequency:
// 1 / ((2pi x f) x X), when X > 0 and f > 0.
double CALCC_XF(double x_ohms, double f_hertz);
// Inductive reactance in ohms: (2pi x f) x L, unguarded.
double CALCX_FL(double f_hertz, double l_henries);
// Capacitive reactance in ohms: 1 / ((2pi x f) x C), when f > 0 and C > 0.
double CALCX_FC(double f_hertz, double c_farads);

// ---- Resonance ----------------------------------------------------------

// Resonant frequency in hertz: 1 / (2pi x sqrt(L x C)), when L > 0 and C > 0.
// A product that underflows to 0 has the root 0, and the division gives 0.
double CALCF(double l_henries, double c_farads);
// Inductance that resonates C at f: 1 / (((2pi x f) x (2pi x f)) x C),
// when C > 0 and f > 0.
double CALCL(double c_farads, double f_hertz);
// Capacitance that resonates L at f: 1 / (((2pi x f) x (2pi x f)) x L),
// when L > 0 and f > 0.
double CALCC(double l_henries, double f_hertz);

}  // namespace voltara

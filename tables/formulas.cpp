/*
 * Evaluates reactance and resonance from plain doubles. Each guard turns a non-positive or NaN
 * input into 0 before any division, every division goes through divide(), and CALCL and CALCC
 * share one helper.
 */
#include "tables/formulas.h"

#include <cmath>

#include "common/divide.h"

namespace voltara {

namespace {

// 1 / (((2pi x f) x (2pi x f)) x x): the shared body of CALCL and CALCC.
double inverse_of_omega_squared_times(double f, double x) {
    const double omega = kTwoPi * f;
    // Squares omega before multiplying by x. For example, f 1000 and x 1e-6 give about 3.948e7 x
    // 1e-6 = 39.48, so the result is about 0.02533.
    return divide(1.0, (omega * omega) * x);
}

}  // namespace

double CALCF_XL(double x_ohms, double l_henries) {
    return l_henries > 0.0 ? divide(x_ohms, kTwoPi * l_henries) : 0.0;
}

double CALCF_XC(double x_ohms, double c_farads) {
    return x_ohms > 0.0 && c_farads > 0.0 ? divide(1.0, (kTwoPi * c_farads) * x_ohms) : 0.0;
}

double CALCL_XF(double x_ohms, double f_hertz) {
    return f_hertz > 0.0 ? divide(x_ohms, kTwoPi * f_hertz) : 0.0;
}

double CALCC_XF(double x_ohms, double f_hertz) {
    return x_ohms > 0.0 && f_hertz > 0.0 ? divide(1.0, (kTwoPi * f_hertz) * x_ohms) : 0.0;
}

double CALCX_FL(double f_hertz, double l_henries) { return (kTwoPi * f_hertz) * l_henries; }

double CALCX_FC(double f_hertz, double c_farads) {
    return f_hertz > 0.0 && c_farads > 0.0 ? divide(1.0, (kTwoPi * f_hertz) * c_farads) : 0.0;
}

double CALCF(double l_henries, double c_farads) {
    if (!(l_henries > 0.0 && c_farads > 0.0)) return 0.0;
    const double product = l_henries * c_farads;
    // L 1e-3 and C 1e-6 give a root of about 3.162e-5, which makes about 5033 Hz. The product > 0
    // test catches two tiny positives whose product underflows to 0.
    return divide(1.0, kTwoPi * (product > 0.0 ? std::sqrt(product) : 0.0));
}

double CALCL(double c_farads, double f_hertz) {
    return c_farads > 0.0 && f_hertz > 0.0 ? inverse_of_omega_squared_times(f_hertz, c_farads)
                                           : 0.0;
}

double CALCC(double l_henries, double f_hertz) {
    return l_henries > 0.0 && f_hertz > 0.0 ? inverse_of_omega_squared_times(f_hertz, l_henries)
                                            : 0.0;
}

}  // namespace voltara

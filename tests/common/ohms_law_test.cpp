/*
 * Checks that divide returns 0.0 for a zero divisor of either sign, whatever the dividend, and the
 * plain IEEE quotient otherwise. It also checks that CALCR, CALCI and CALCV give the expected
 * Ohm's-law results, and zero when the divisor is zero.
 */
#include "common/divide.h"
#include "common/ohms_law.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace voltara;

namespace {

TEST(Divide, ZeroDivisorGivesZero) {
    EXPECT_EQ(divide(5.0, 0.0), 0.0);
    EXPECT_EQ(divide(0.0, 0.0), 0.0);
    EXPECT_EQ(divide(-5.0, -0.0), 0.0);
    EXPECT_EQ(divide(std::numeric_limits<double>::infinity(), 0.0), 0.0);
}

TEST(Divide, OtherwiseTheIeeeQuotient) {
    EXPECT_EQ(divide(1.0, 4.0), 0.25);
    EXPECT_EQ(divide(1.0, 3.0), 1.0 / 3.0);
    EXPECT_EQ(divide(-12.0, 0.002), -6000.0);
    // A subnormal divisor is not zero, so 1 / 1e-320 overflows to infinity instead of giving 0.
    EXPECT_EQ(divide(1.0, 1e-320), std::numeric_limits<double>::infinity());
    EXPECT_EQ(divide(0.0, 7.0), 0.0);
}

TEST(OhmsLaw, Calculations) {
    EXPECT_EQ(CALCR(12.0, 0.002), 6000.0);
    EXPECT_EQ(CALCI(12.0, 6000.0), 0.002);
    EXPECT_EQ(CALCV(0.002, 4700.0), 9.4);
    EXPECT_EQ(CALCI(5.0, 2.0), 2.5);
}

TEST(OhmsLaw, ZeroDivisorGivesZero) {
    EXPECT_EQ(CALCI(5.0, 0.0), 0.0);
    EXPECT_EQ(CALCR(0.0, 0.0), 0.0);
    EXPECT_EQ(CALCR(12.0, 0.0), 0.0);
    EXPECT_EQ(CALCV(0.0, 4700.0), 0.0);
}

}  // namespace

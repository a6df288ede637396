/*
 * Checks the text that each prefix formatter in common/notation.h writes for a value. Each
 * FormatCase carries the formatter's printed name, a pointer to it, the value, the decimals and
 * the exact expected text. One parametrized test calls every case at width 16. Each quantity has
 * its own suite of cases, and all suites share the Format fixture and case_name. A last plain test
 * runs narrower widths to show how overflow follows the width passed in.
 */
#include "common/notation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/case_name.h"

using namespace voltara;

namespace {

using Formatter = std::string (*)(double, int, int);

// The expected text has no padding, because the width only caps the length. A result that would be
// longer becomes exactly width stars, so "4K70" is expected as it stands even at width 16.
struct FormatCase {
    const char* formatter_name;
    Formatter formatter;
    double value;
    int decimals;  // width is 16 throughout
    std::string expected;
};

// gtest finds this through argument-dependent lookup and uses it in failure output, so a failing
// case reads like the call it made, with the fixed width of 16 written in.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.formatter_name << "(" << c.value << ", 16, " << c.decimals << ")";
}

// The value and the decimals name a case; the quantity is the prefix.
std::string case_name(const ::testing::TestParamInfo<FormatCase>& info) {
    // gtest needs case names to be unique within one instantiation, so no suite may list the same
    // value with the same decimals twice. The prefix is kept apart by each suite's own name.
    return voltara::testing::number_name(info.param.value) + "_dp" +
           std::to_string(info.param.decimals);
}

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, WritesTheResultField) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.formatter(c.value, 16, c.decimals), c.expected);
}

// The overflow result at the width of 16 used by every parametrized case.
const std::string kStars(16, '*');

// Expands to the stringized name and then the function pointer, which fill the first two
// FormatCase fields in that order.
#define F(fn) #fn, fn

// 4700 at 2 decimals is scaled to 4.70, and the K takes the place of the point. 999.999 gives
// "1000R00", so the row is chosen before rounding carries into the next prefix. 1e12 at 12
// decimals would need 4+1+12 = 17 characters, so it gives stars. 1e15 stays in G because no row
// lies above it. -470 would print as 18 characters in the p row, which overflows.
INSTANTIATE_TEST_SUITE_P(
    Resistance, Format,
    ::testing::Values(
        FormatCase{F(NUMTORES), 4700.0, 2, "4K70"},
        FormatCase{F(NUMTORES), 4700.0 + 3300.0, 2, "8K00"},
        FormatCase{F(NUMTORES), 4700.0, 1, "4K7"}, FormatCase{F(NUMTORES), 4700.0, 0, "5"},
        FormatCase{F(NUMTORES), 1000.0, 2, "1K00"}, FormatCase{F(NUMTORES), 0.47, 2, "470m00"},
        FormatCase{F(NUMTORES), 3.3e6, 2, "3M30"}, FormatCase{F(NUMTORES), 999.999, 2, "1000R00"},
        FormatCase{F(NUMTORES), 1.125, 2, "1R13"}, FormatCase{F(NUMTORES), 8.575, 2, "8R58"},
        FormatCase{F(NUMTORES), 1e12, 2, "1000G00"}, FormatCase{F(NUMTORES), 1e12, 12, kStars},
        FormatCase{F(NUMTORES), 1e-13, 2, "0p10"}, FormatCase{F(NUMTORES), 0.0, 2, "0R00"},
        FormatCase{F(NUMTORES), 0.0, 0, "0"}, FormatCase{F(NUMTORES), 2.2e9, 2, "2G20"},
        FormatCase{F(NUMTORES), 4.7e-6, 2, "4u70"}, FormatCase{F(NUMTORES), 4.7e-9, 2, "4n70"},
        FormatCase{F(NUMTORES), 4.7e-12, 2, "4p70"}, FormatCase{F(NUMTORES), 999.0, 2, "999R00"},
        FormatCase{F(NUMTORES), 1e15, 2, "1000000G00"},
        FormatCase{F(NUMTORES), std::numeric_limits<double>::infinity(), 2, kStars},
        // negative values take the fall-through row
        FormatCase{F(NUMTORES), -4.7, 1, "-4700000000000p0"},
        FormatCase{F(NUMTORES), -470.0, 1, kStars}),
    case_name);

// 1e-16 is 0.0001p: it shows as "0p00" at 2 decimals and as "0p0001" at 4. 0.9999999 stays in the
// m row and rounds up to 1000m00. 4700 stays in F because F is the top row.
INSTANTIATE_TEST_SUITE_P(
    Capacitance, Format,
    ::testing::Values(
        FormatCase{F(NUMTOCAP), 1.2 * 1e-9, 2, "1n20"}, FormatCase{F(NUMTOCAP), 1.5, 2, "1F50"},
        FormatCase{F(NUMTOCAP), 1e-15, 2, "1f00"},
        FormatCase{F(NUMTOCAP), 1.0 * 1e-12, 12, "1p000000000000"},
        FormatCase{F(NUMTOCAP), 0.0, 2, "0p00"}, FormatCase{F(NUMTOCAP), 0.9999999, 2, "1000m00"},
        FormatCase{F(NUMTOCAP), 100e-6, 2, "100u00"}, FormatCase{F(NUMTOCAP), 2.2e-3, 2, "2m20"},
        FormatCase{F(NUMTOCAP), 1e-16, 2, "0p00"}, FormatCase{F(NUMTOCAP), 1e-16, 4, "0p0001"},
        FormatCase{F(NUMTOCAP), 4700.0, 2, "4700F00"}),
    case_name);

// Here K is the top row, so 4.7e6 prints as 4700K00, and zero falls to the H row.
INSTANTIATE_TEST_SUITE_P(Inductance, Format,
                         ::testing::Values(FormatCase{F(NUMTOIND), 5e-12, 2, "5p00"},
                                           FormatCase{F(NUMTOIND), 0.0, 2, "0H00"},
                                           FormatCase{F(NUMTOIND), 1500.0, 2, "1K50"},
                                           FormatCase{F(NUMTOIND), 4.7e6, 2, "4700K00"},
                                           FormatCase{F(NUMTOIND), 2.5, 2, "2H50"},
                                           FormatCase{F(NUMTOIND), 10e-3, 2, "10m00"},
                                           FormatCase{F(NUMTOIND), 4.7e-6, 1, "4u7"},
                                           FormatCase{F(NUMTOIND), 1e-13, 2, "0p10"}),
                         case_name);

// Both zero and 1e-6 land in the m row, so m is the lowest prefix this formatter uses. 1e12
// reaches T.
INSTANTIATE_TEST_SUITE_P(Frequency, Format,
                         ::testing::Values(FormatCase{F(NUMTOFREQ), 1.5e6, 2, "1M50"},
                                           FormatCase{F(NUMTOFREQ), 1e12, 2, "1T00"},
                                           FormatCase{F(NUMTOFREQ), 0.5, 2, "500m00"},
                                           FormatCase{F(NUMTOFREQ), 0.0, 2, "0m00"},
                                           FormatCase{F(NUMTOFREQ), 2.45e9, 2, "2G45"},
                                           FormatCase{F(NUMTOFREQ), 50.0, 2, "50H00"},
                                           FormatCase{F(NUMTOFREQ), 10700.0, 1, "10K7"},
                                           FormatCase{F(NUMTOFREQ), 1e-6, 2, "0m00"}),
                         case_name);

// 5e-12 uses the p row, but 1e-13 falls through to the m row and shows as 0m00. -2.0 also takes
// the m row, giving -2000m0.
INSTANTIATE_TEST_SUITE_P(Voltage, Format,
                         ::testing::Values(FormatCase{F(NUMTOVOLTS), 12.0, 1, "12V0"},
                                           FormatCase{F(NUMTOVOLTS), 5e-12, 2, "5p00"},
                                           FormatCase{F(NUMTOVOLTS), 1e-13, 2, "0m00"},
                                           FormatCase{F(NUMTOVOLTS), 0.0, 2, "0V00"},
                                           FormatCase{F(NUMTOVOLTS), 1.2e3, 2, "1K20"},
                                           FormatCase{F(NUMTOVOLTS), 0.6, 2, "600m00"},
                                           FormatCase{F(NUMTOVOLTS), -2.0, 1, "-2000m0"}),
                         case_name);

// -0.0005 is -0.5 in the m row, so at 1 decimal it keeps its minus sign as "-0m5". 0.00101 gives
// the "1m01" that the bias form's Ie box shows.
INSTANTIATE_TEST_SUITE_P(Current, Format,
                         ::testing::Values(FormatCase{F(NUMTOAMPS), 0.00101, 2, "1m01"},
                                           FormatCase{F(NUMTOAMPS), 1e-10, 2, "100p00"},
                                           FormatCase{F(NUMTOAMPS), -0.0005, 1, "-0m5"},
                                           FormatCase{F(NUMTOAMPS), 0.0, 2, "0A00"},
                                           FormatCase{F(NUMTOAMPS), 2.5, 2, "2A50"},
                                           FormatCase{F(NUMTOAMPS), 1e-13, 2, "0m00"},
                                           FormatCase{F(NUMTOAMPS), 0.002, 2, "2m00"}),
                         case_name);

#undef F

// 47000 would be "47K00", which is 5 characters in a width of 4, so it gives four stars. 1e-9
// would be "1n00", which is 4 characters in a width of 3. Text that fits is not padded to the
// width.
TEST(Format, NarrowFieldsOverflowToTheirOwnWidth) {
    EXPECT_EQ(NUMTORES(4700.0, 4, 2), "4K70");
    EXPECT_EQ(NUMTORES(47000.0, 4, 2), "****");
    EXPECT_EQ(NUMTORES(470.0, 8, 2), "470R00");
    EXPECT_EQ(NUMTOCAP(1e-9, 3, 2), "***");
}

}  // namespace

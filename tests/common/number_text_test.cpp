/*
 * Checks the plain number helpers in common/notation.h. fixed_width_text is tested on table cases
 * for layout, overflow, rounding and sign, and then against a reference built from printf's
 * expansion on random inputs. That property test skips inputs near rounding ties, where the
 * formatter follows its own rule. plain_integer_text is tested for its ten-character field.
 * decimal_prefix_value is tested on edge cases, against strtod, and on ten-thousand-digit inputs.
 * strip_leading_blanks is tested on which blanks it removes.
 */
#include "common/notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "tests/support/case_name.h"

using namespace voltara;

namespace {

// `text` right-aligned in a field of `width` blanks.
std::string field(const std::string& text, int width) {
    // Callers pass text no longer than width.
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string stars(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

struct FixedCase {
    double x;
    int width;
    int decimals;
    std::string expected;  // right-aligned to the width by the test
};

std::string fixed_case_name(const ::testing::TestParamInfo<FixedCase>& info) {
    const FixedCase& c = info.param;
    return voltara::testing::number_name(c.x) + "_w" + std::to_string(c.width) + "_dp" +
           std::to_string(c.decimals);
}

class FixedWidthText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedWidthText, WritesTheField) {
    const FixedCase& c = GetParam();
    // An expected text that already fills the width, such as stars or "1234567890123.00" at 16, is
    // compared as it stands. Anything shorter is padded with blanks on the left first.
    const std::string expected = c.expected.size() == static_cast<std::size_t>(c.width)
                                     ? c.expected
                                     : field(c.expected, c.width);
    EXPECT_EQ(fixed_width_text(c.x, c.width, c.decimals), expected)
        << "x=" << c.x << " width=" << c.width << " decimals=" << c.decimals;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 0.5 at width 1 drops its decimals and rounds a tie up to "1". 1.0 with 2 decimals would need the
// 4 characters of "1.00" in a width of 3. The 22-digit integer fits in width 30 but overflows
// width 21.
INSTANTIATE_TEST_SUITE_P(
    Layout, FixedWidthText,
    ::testing::Values(FixedCase{4.7, 16, 2, "4.70"}, FixedCase{0.5, 16, 2, "0.50"},
                      FixedCase{-0.5, 16, 2, "-0.50"}, FixedCase{0.0, 16, 2, "0.00"},
                      FixedCase{0.0, 16, 0, "0"}, FixedCase{4700.0, 16, 0, "4700"},
                      FixedCase{0.25, 16, 12, "0.250000000000"},
                      // width 1 ignores the decimals
                      FixedCase{3.0, 1, 0, "3"}, FixedCase{3.0, 1, 2, "3"},
                      FixedCase{12.0, 1, 0, "*"}, FixedCase{0.5, 1, 5, "1"},
                      // no integer place left
                      FixedCase{1.0, 3, 2, "***"}, FixedCase{0.0, 2, 1, "**"},
                      // integer parts beyond 64 bits keep their exact digits
                      FixedCase{1e20, 25, 0, "100000000000000000000"},
                      FixedCase{1180591620717411303424.0, 30, 0, "1180591620717411303424"},
                      FixedCase{1180591620717411303424.0, 21, 0, stars(21)}),
    fixed_case_name);

INSTANTIATE_TEST_SUITE_P(
    Overflow, FixedWidthText,
    ::testing::Values(FixedCase{kInf, 16, 2, stars(16)}, FixedCase{-kInf, 16, 2, stars(16)},
                      FixedCase{kNaN, 16, 2, stars(16)}, FixedCase{kNaN, 1, 0, "*"},
                      FixedCase{12345678901234.0, 16, 2, stars(16)},
                      FixedCase{1234567890123.0, 16, 2, "1234567890123.00"},
                      FixedCase{-5e12, 16, 2, stars(16)},
                      FixedCase{-5e11, 16, 2, "-500000000000.00"},
                      FixedCase{999.9999999999995, 16, 12, stars(16)},
                      FixedCase{9.999, 5, 2, "10.00"}, FixedCase{99.999, 5, 2, "*****"},
                      FixedCase{-9.999, 5, 2, "*****"}, FixedCase{-9.99, 5, 2, "-9.99"}),
    fixed_case_name);

// The cases stored just below a tie round differently from a correctly rounded printf. That is why
// exact_field declines to judge inputs near ties.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FixedWidthText,
    ::testing::Values(FixedCase{999.999, 16, 2, "1000.00"}, FixedCase{-9.996, 16, 2, "-10.00"},
                      FixedCase{0.999, 16, 2, "1.00"}, FixedCase{1.124, 16, 2, "1.12"},
                      // exact ties round away from zero
                      FixedCase{1.125, 16, 2, "1.13"}, FixedCase{2.5, 16, 0, "3"},
                      FixedCase{0.5, 16, 0, "1"}, FixedCase{-2.5, 16, 0, "-3"},
                      // stored just below a tie: 4 then 9s up to the 16th significant
                      // digit and a 17th digit of 2 or more rounds up ...
                      FixedCase{8.575, 16, 2, "8.58"}, FixedCase{0.015, 16, 2, "0.02"},
                      FixedCase{12.345678901234492, 16, 12, "12.345678901235"},
                      FixedCase{123.45678901234542, 16, 12, "123.456789012346"},
                      // ... but not when the 17th digit is below 2 ...
                      FixedCase{8.165, 16, 2, "8.16"},
                      FixedCase{123.45678901234541, 16, 12, "123.456789012345"},
                      // ... nor when a 9 is missing before it ...
                      FixedCase{12.34567890123449, 16, 12, "12.345678901234"},
                      // ... nor beyond 15 significant digits shown (a wide field).
                      FixedCase{123456789012345.046875, 18, 1, "123456789012345.0"},
                      // ... nor when no significant digit is shown.
                      FixedCase{0.0049999999999999996, 16, 2, "0.00"},
                      FixedCase{0.0049999999999999996, 16, 3, "0.005"}),
    fixed_case_name);

INSTANTIATE_TEST_SUITE_P(Sign, FixedWidthText,
                         ::testing::Values(FixedCase{-0.004, 16, 2, "0.00"},
                                           FixedCase{-0.005, 16, 2, "-0.01"},
                                           FixedCase{-0.3, 16, 0, "0"},
                                           FixedCase{-0.7, 16, 0, "-1"},
                                           FixedCase{-0.0, 16, 2, "0.00"},
                                           FixedCase{-3.0, 1, 0, "*"}, FixedCase{-3.0, 2, 0, "-3"}),
                         fixed_case_name);

// The exact decimal expansion of |x|, correctly rounded at `decimals`, laid
// out by the field rules; empty when x lies too close to a rounding tie for
// the exact expansion to decide (there the field follows its own rule).
std::string exact_field(double x, int width, int decimals) {
    // Width 1 forces 0 decimals, as the Layout cases show.
    const int d = width == 1 ? 0 : decimals;
    char shown[400];
    // shown is |x| rounded correctly at d places. expansion carries 8 more places, which are used
    // below to judge how near a tie x lies.
    std::snprintf(shown, sizeof shown, "%.*f", d, std::fabs(x));
    char expansion[400];
    std::snprintf(expansion, sizeof expansion, "%.*f", d + 8, std::fabs(x));

    std::string s = shown;
    // significant counts the shown digits from the first nonzero one, leaving out the point.
    // nonzero records whether any nonzero digit shows, and that decides the minus sign.
    int significant = 0;
    bool started = false;
    bool nonzero = false;
    for (char c : s) {
        if (c >= '1' && c <= '9') {
            started = nonzero = true;
        }
        if (started && c != '.') {
            ++significant;
        }
    }
    // Digits past the last place, as a fraction of one unit of that place.
    const std::string tail_digits =
        std::string(expansion).substr(std::string(expansion).size() - 8);
    const double tail = std::strtod(tail_digits.c_str(), nullptr) / 1e8;
    // Allows for the double's own error, which grows with the decimals shown. At d = 12 it is
    // 0.004; below about d = 9 the floor of 1e-6 holds.
    const double noise = std::max(1e-6, std::pow(10.0, d) * 4e-15);
    // Opens the window further downward when few significant digits are shown, covering the
    // just-below-tie rule. With 13 digits shown, below is 0.001, so the window opens near 0.399.
    // Beyond 15 digits shown, that rule does not apply and below is 0.
    const double below = significant <= 15 ? std::pow(10.0, -(16 - significant)) : 0.0;
    // Inside the window the formatter's tie rule decides the result, so the case is left out and
    // not compared.
    if (tail > 0.4 - below - noise && tail < 0.5 + noise) {
        return {};
    }
    if (std::signbit(x) && nonzero) {
        s = "-" + s;
    }
    // An overflowing result is as many stars as the width.
    if (s.size() > static_cast<std::size_t>(width)) {
        return stars(width);
    }
    return field(s, width);
}

TEST(FixedWidthTextProperty, MatchesTheExactExpansionAwayFromTies) {
    // The fixed seed makes every run draw the same 200000 cases. Magnitudes run from 1e-8 up to
    // just under 1e17, with either sign.
    std::mt19937_64 rng(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 16);
    std::uniform_int_distribution<int> decimals(0, 12);
    std::uniform_int_distribution<int> width(1, 24);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (rng() & 1) {
            x = -x;
        }
        const int d = decimals(rng);
        // Three draws in four keep the common width of 16. The rest draw a width from 1 to 24,
        // which exercises overflow and the width-1 rule.
        const int w = (rng() & 3) ? 16 : width(rng);
        const std::string expected = exact_field(x, w, d);
        if (expected.empty()) {
            continue;
        }
        ++compared;
        ASSERT_EQ(fixed_width_text(x, w, d), expected)
            << "x=" << x << " width=" << w << " decimals=" << d;
    }
    // Makes sure the tie window skips only a small share, so that most random cases are really
    // compared.
    EXPECT_GT(compared, 150000);
}

// The field is ten characters wide. -1234567890 needs eleven, so it overflows, and the most
// negative long long does too.
TEST(PlainIntegerText, RightAlignsInTenCharacters) {
    EXPECT_EQ(plain_integer_text(0), "         0");
    EXPECT_EQ(plain_integer_text(2), "         2");
    EXPECT_EQ(plain_integer_text(12), "        12");
    EXPECT_EQ(plain_integer_text(-7), "        -7");
    EXPECT_EQ(plain_integer_text(1234567890), "1234567890");
    EXPECT_EQ(plain_integer_text(-123456789), "-123456789");
    EXPECT_EQ(plain_integer_text(12345678901LL), "**********");
    EXPECT_EQ(plain_integer_text(-1234567890), "**********");
    EXPECT_EQ(plain_integer_text(std::numeric_limits<long long>::min()), "**********");
}

TEST(PlainIntegerText, ReadsBackAsTheInteger) {
    // The blank padding must read back through decimal_prefix_value's skipping of leading blanks.
    for (int n = 0; n <= 12; ++n) {
        EXPECT_EQ(decimal_prefix_value(plain_integer_text(n)), n);
    }
}

struct PrefixCase {
    std::string text;
    double expected;
};

class DecimalPrefixValue : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(DecimalPrefixValue, ReadsTheLeadingNumber) {
    const PrefixCase& c = GetParam();
    EXPECT_EQ(decimal_prefix_value(c.text), c.expected) << '"' << c.text << '"';
}

// Only an optional sign directly followed by digits with at most one point is read. So "1e3" gives
// 1, "1,5" gives 1, and "- 5" gives 0. "\v5" gives 0 because a vertical tab is not skipped, unlike
// space, tab, CR and LF. "9007199254740993" rounds to the nearest double, which is one below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalPrefixValue,
    ::testing::Values(
        PrefixCase{"", 0.0}, PrefixCase{"   ", 0.0}, PrefixCase{".", 0.0}, PrefixCase{"abc", 0.0},
        PrefixCase{"-", 0.0}, PrefixCase{"+", 0.0}, PrefixCase{"4.7", 4.7}, PrefixCase{"1.5k", 1.5},
        PrefixCase{"1a.23", 1.0}, PrefixCase{"1e3", 1.0}, PrefixCase{".5", 0.5},
        PrefixCase{"5.", 5.0}, PrefixCase{"4.7.1", 4.7}, PrefixCase{"4K7", 4.0},
        PrefixCase{"12 volts", 12.0}, PrefixCase{"\t3.25", 3.25}, PrefixCase{"\n7", 7.0},
        PrefixCase{" \r\n\t 8", 8.0}, PrefixCase{"- 5", 0.0}, PrefixCase{"+5", 5.0},
        PrefixCase{"-5", -5.0}, PrefixCase{"-0.25x", -0.25}, PrefixCase{"+-5", 0.0},
        PrefixCase{"--5", 0.0}, PrefixCase{"1,5", 1.0}, PrefixCase{"0x10", 0.0},
        PrefixCase{"\v5", 0.0}, PrefixCase{"000123.4500", 123.45}, PrefixCase{"0.1", 0.1},
        PrefixCase{"123456789012345678", 123456789012345678.0},
        PrefixCase{"9007199254740993", 9007199254740992.0}, PrefixCase{"         2", 2.0}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) {
        return voltara::testing::text_name(info.param.text);
    });

TEST(DecimalPrefixValueProperty, NearestDoubleForUpToEighteenDigits) {
    // strtod in the "C" locale rounds correctly and serves as the reference.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        // Texts have 1 to 18 digits. In three draws of four a point is inserted at any position,
        // including either end, so both ".5"-style and "5."-style texts occur.
        const int digits = 1 + static_cast<int>(rng() % 18);
        std::string text;
        for (int k = 0; k < digits; ++k) {
            text += static_cast<char>('0' + rng() % 10);
        }
        if (rng() % 4 != 0) {
            text.insert(rng() % (text.size() + 1), 1, '.');
        }
        // Exact equality requires the nearest double, not just a close one.
        ASSERT_EQ(decimal_prefix_value(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(DecimalPrefixValue, HandlesTenThousandDigits) {
    const std::string nines(10000, '9');
    // An overflowing value becomes infinity with its sign. A value too small to hold becomes 0. A
    // digit at the ten-thousandth place does not move 1.0, and long runs of leading or trailing
    // zeros are ignored.
    EXPECT_EQ(decimal_prefix_value(nines), std::numeric_limits<double>::infinity());
    EXPECT_EQ(decimal_prefix_value("-" + nines), -std::numeric_limits<double>::infinity());

    const std::string tiny = "0." + std::string(9998, '0') + "1";
    EXPECT_EQ(decimal_prefix_value(tiny), 0.0);

    const std::string one = "1." + std::string(9998, '0') + "1";
    EXPECT_EQ(decimal_prefix_value(one), 1.0);

    const std::string fours = "123." + std::string(9996, '4');
    EXPECT_EQ(decimal_prefix_value(fours), std::strtod(fours.c_str(), nullptr));

    const std::string zeros = std::string(5000, '0') + "42." + std::string(5000, '0');
    EXPECT_EQ(decimal_prefix_value(zeros), 42.0);
}

TEST(StripLeadingBlanks, RemovesOnlyTheLeadingRun) {
    // Only space, tab, CR and LF are stripped, so "\v5" is kept whole. Blanks after the first
    // other character stay.
    EXPECT_EQ(strip_leading_blanks(""), "");
    EXPECT_EQ(strip_leading_blanks("    "), "");
    EXPECT_EQ(strip_leading_blanks(" \t\r\n"), "");
    EXPECT_EQ(strip_leading_blanks("abc"), "abc");
    EXPECT_EQ(strip_leading_blanks("   4K70"), "4K70");
    EXPECT_EQ(strip_leading_blanks("\t\n 1 2  "), "1 2  ");
    EXPECT_EQ(strip_leading_blanks("\v5"), "\v5");
}

}  // namespace

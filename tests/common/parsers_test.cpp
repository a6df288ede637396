/*
 * Drives each engineering-notation parser through a table of texts and checks both the value
 * returned and the flag left behind. On bad text a parser returns 0.0 and clears the flag. When
 * the flag arrives false, it returns 0.0 and leaves it false, so one flag can gate a chain of
 * parses. A family's letter takes the place of the decimal point and scales the number, and each
 * family allows its own letters.
 */
#include "common/notation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

using namespace voltara;

namespace {

using Parser = double (*)(std::string_view, bool&);

// One row of the table; valid_after is compared after the call, with the flag set to true before
// it.
struct ParseCase {
    const char* parser_name;
    Parser parser;
    std::string text;
    double expected;
    bool valid_after;  // starting from true
};

// Lets gtest print a failing case as the call it made, such as RESTONUM("4K7"), instead of raw
// bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.parser_name << "(\"" << c.text << "\")";
}

// Test names join the parser name and text_name of the text, so each instance is named after its
// input.
std::string case_name(const ::testing::TestParamInfo<ParseCase>& info) {
    return std::string(info.param.parser_name) + "_" + voltara::testing::text_name(info.param.text);
}

class Parse : public ::testing::TestWithParam<ParseCase> {};

// The flag starts true, so a valid_after of false means the parser itself cleared it.
TEST_P(Parse, GivesValueAndFlag) {
    const ParseCase& c = GetParam();
    bool valid = true;
    EXPECT_EQ(c.parser(c.text, valid), c.expected);
    EXPECT_EQ(valid, c.valid_after);
}

// Stringizes the function name and passes the function, filling parser_name and parser together.
#define P(fn) #fn, fn

// K, M, G and lower-case m, u, n, p mark the point and scale: 4K7 is 4.7 × 1e3 = 4700 and K47 is
// 0.47 × 1e3 = 470, while R marks the point at unit scale. Empty text, a lone dot or a lone letter
// gives 0.0 and stays valid. A second letter, a dot beside a letter, k or r, whitespace, signs,
// exponents, commas or a NUL all clear the flag.
INSTANTIATE_TEST_SUITE_P(
    Resistance, Parse,
    ::testing::Values(
        ParseCase{P(RESTONUM), "4K7", 4700.0, true}, ParseCase{P(RESTONUM), "K47", 470.0, true},
        ParseCase{P(RESTONUM), "47K", 47000.0, true}, ParseCase{P(RESTONUM), "4.7", 4.7, true},
        ParseCase{P(RESTONUM), "4R7", 4.7, true}, ParseCase{P(RESTONUM), "0K47", 470.0, true},
        ParseCase{P(RESTONUM), "3M3", 3300000.0, true}, ParseCase{P(RESTONUM), "470", 470.0, true},
        ParseCase{P(RESTONUM), "", 0.0, true}, ParseCase{P(RESTONUM), ".", 0.0, true},
        ParseCase{P(RESTONUM), "K", 0.0, true}, ParseCase{P(RESTONUM), "007", 7.0, true},
        ParseCase{P(RESTONUM), "2G2", 2.2 * 1e9, true},
        ParseCase{P(RESTONUM), "4m7", 4.7 * 1e-3, true},
        ParseCase{P(RESTONUM), "4u7", 4.7 * 1e-6, true},
        ParseCase{P(RESTONUM), "4n7", 4.7 * 1e-9, true},
        ParseCase{P(RESTONUM), "4p7", 4.7 * 1e-12, true},
        ParseCase{P(RESTONUM), "8R575", 8.575, true}, ParseCase{P(RESTONUM), "4.7K", 0.0, false},
        ParseCase{P(RESTONUM), "4K7K", 0.0, false}, ParseCase{P(RESTONUM), "4..7", 0.0, false},
        ParseCase{P(RESTONUM), "4k7", 0.0, false}, ParseCase{P(RESTONUM), "4K7 ", 0.0, false},
        ParseCase{P(RESTONUM), " 4K7", 0.0, false}, ParseCase{P(RESTONUM), "   ", 0.0, false},
        ParseCase{P(RESTONUM), "\t47", 0.0, false}, ParseCase{P(RESTONUM), "-47", 0.0, false},
        ParseCase{P(RESTONUM), "+47", 0.0, false}, ParseCase{P(RESTONUM), "1e3", 0.0, false},
        ParseCase{P(RESTONUM), "4,7", 0.0, false}, ParseCase{P(RESTONUM), "4F7", 0.0, false},
        ParseCase{P(RESTONUM), "1T", 0.0, false}, ParseCase{P(RESTONUM), "4r7", 0.0, false},
        ParseCase{P(RESTONUM), "..", 0.0, false},
        // Every byte counts: a NUL does not end the text.
        ParseCase{P(RESTONUM), std::string("4K7\0", 4), 0.0, false}),
    case_name);

// Case picks the letter: f is femto and F farads for capacitance, m is milli and M mega for
// frequency, and voltage and current take V or v and A or a as the unit letter.
INSTANTIATE_TEST_SUITE_P(
    OtherFamilies, Parse,
    ::testing::Values(
        ParseCase{P(CAPTONUM), "1n2", 1.2 * 1e-9, true}, ParseCase{P(CAPTONUM), "1F5", 1.5, true},
        ParseCase{P(CAPTONUM), "3f3", 3.3 * 1e-15, true},
        ParseCase{P(CAPTONUM), "100u", 100.0 * 1e-6, true},
        ParseCase{P(CAPTONUM), "1K", 0.0, false}, ParseCase{P(CAPTONUM), "1M", 0.0, false},
        ParseCase{P(CAPTONUM), "1R", 0.0, false}, ParseCase{P(CAPTONUM), "1N2", 0.0, false},

        ParseCase{P(INDTONUM), "4M7", 4700000.0, true}, ParseCase{P(INDTONUM), "M", 0.0, true},
        ParseCase{P(INDTONUM), "1K5", 1500.0, true}, ParseCase{P(INDTONUM), "10H", 10.0, true},
        ParseCase{P(INDTONUM), "4u7", 4.7 * 1e-6, true}, ParseCase{P(INDTONUM), "1m", 1e-3, true},
        ParseCase{P(INDTONUM), "1h", 0.0, false}, ParseCase{P(INDTONUM), "1G", 0.0, false},

        ParseCase{P(FREQTONUM), "1m", 0.001, true}, ParseCase{P(FREQTONUM), "1M", 1000000.0, true},
        ParseCase{P(FREQTONUM), "2T5", 2.5 * 1e12, true},
        ParseCase{P(FREQTONUM), "50H", 50.0, true}, ParseCase{P(FREQTONUM), "1G", 1e9, true},
        ParseCase{P(FREQTONUM), "10K7", 10700.0, true}, ParseCase{P(FREQTONUM), "1u", 0.0, false},
        ParseCase{P(FREQTONUM), "1k", 0.0, false},

        ParseCase{P(VOLTSTONUM), "12V0", 12.0, true}, ParseCase{P(VOLTSTONUM), "12v0", 12.0, true},
        ParseCase{P(VOLTSTONUM), "1K2", 1200.0, true},
        ParseCase{P(VOLTSTONUM), "5p", 5.0 * 1e-12, true},
        ParseCase{P(VOLTSTONUM), "1A", 0.0, false}, ParseCase{P(VOLTSTONUM), "12V0V", 0.0, false},

        ParseCase{P(AMPSTONUM), "1m01", 1.01 * 1e-3, true},
        ParseCase{P(AMPSTONUM), "2a5", 2.5, true}, ParseCase{P(AMPSTONUM), "2A5", 2.5, true},
        ParseCase{P(AMPSTONUM), "100p", 100.0 * 1e-12, true},
        ParseCase{P(AMPSTONUM), "3G", 3e9, true}, ParseCase{P(AMPSTONUM), "1V", 0.0, false}),
    case_name);

#undef P

// A flag that is already false makes every parser return 0.0, even for good text, and the flag
// stays false.
TEST(Parse, FlagFalseOnEntryGivesZeroAndStaysFalse) {
    for (Parser parser : {RESTONUM, CAPTONUM, INDTONUM, FREQTONUM, VOLTSTONUM, AMPSTONUM}) {
        bool valid = false;
        EXPECT_EQ(parser("4K7", valid), 0.0);
        EXPECT_EQ(parser("", valid), 0.0);
        EXPECT_EQ(parser("1", valid), 0.0);
        EXPECT_FALSE(valid);
    }
}

// A flag shared by several parses stays true only while every text is good, and good results add
// exactly: 4700 + 3300 = 8000.
TEST(Parse, OneFlagThreadsThroughACalculation) {
    bool valid = true;
    const double a = RESTONUM("4K7", valid);
    const double b = RESTONUM("3K3", valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(a + b, 8000.0);
    EXPECT_EQ(RESTONUM("4K7K", valid), 0.0);
    EXPECT_FALSE(valid);
    // a good text after a bad one does not restore the flag
    EXPECT_EQ(RESTONUM("1K", valid), 0.0);
    EXPECT_FALSE(valid);
}

// Zeros of any length count as digits: 5000 zeros, 4K7, then 5000 zeros is 4.7000… × 1e3 = 4700. A
// bad byte after 9999 digits is still caught.
TEST(Parse, LongTextsNeitherOverflowNorLoseTheLetter) {
    bool valid = true;
    const std::string text = std::string(5000, '0') + "4K7" + std::string(5000, '0');
    EXPECT_EQ(RESTONUM(text, valid), 4700.0);
    EXPECT_TRUE(valid);

    const std::string bad = std::string(9999, '1') + "x";
    EXPECT_EQ(RESTONUM(bad, valid), 0.0);
    EXPECT_FALSE(valid);
}

}  // namespace

// The reactance and resonance formulas of the table forms (tables/formulas.h).
#include "tables/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/notation.h"
#include "tests/support/case_name.h"

using namespace voltara;

namespace {

// Pins the reactance and resonance formulas to exact double results. One set of tests ties them to
// the short decimal 2π they use. Another shows their worked values through the notation formatters
// at 2 decimals. Others fix the order in which each formula multiplies its operands, so results
// stay identical to the last bit, and check that zero, negative or underflowing operands give 0
// instead of a negative value or an infinity. kFullTwoPi is only a reference value, used to prove
// that kTwoPi differs from it at double precision.
constexpr double kFullTwoPi = 2.0 * 3.14159265358979323846;

// Both inequalities matter: if kTwoPi became the full-precision value, the first two EXPECT_EQs
// would fail and the EXPECT_NEs would catch the swap from the other side.
TEST(TwoPi, IsTheShortDecimalNotFullPrecision) {
    EXPECT_EQ(kTwoPi, 6.28318530717958);
    EXPECT_NE(kTwoPi, kFullTwoPi);
    // The constant shows in the results: 1 / 2pi exactly as the forms compute it.
    EXPECT_EQ(CALCF(1.0, 1.0), 1.0 / 6.28318530717958);
    EXPECT_NE(CALCF(1.0, 1.0), 1.0 / kFullTwoPi);
    // CALCX_FL(1, 1) is (kTwoPi * 1) * 1, so the constant comes back unchanged.
    EXPECT_EQ(CALCX_FL(1.0, 1.0), 6.28318530717958);
}

// The worked values of the reactance and tuned-circuit forms, as the forms
// show them at 2 decimals.
struct Shown {
    const char* what;
    double value;
    // Called as format(value, 16, 2): a field of 16 characters with 2 decimals, as the forms show
    // results.
    std::string (*format)(double, int, int);
    // The unit letter stands where the decimal point would be, as 6.28 ohms shows as 6R28.
    const char* text;
};

class FormulaExamples : public ::testing::TestWithParam<Shown> {};

TEST_P(FormulaExamples, ShowAsTheFormsShowThem) {
    const Shown& c = GetParam();
    // A mismatch prints the case's description and the raw double, so a rounding change shows
    // beside the text it produced.
    EXPECT_EQ(c.format(c.value, 16, 2), c.text) << c.what << " = " << c.value;
}

// XL of 1 mH at 1 kHz is 2π·1e3·1e-3 ≈ 6.283, shown 6R28. The inverse formulas are fed the rounded
// 6.28, not the exact reactance, so f comes back as 999H49 rather than 1K00. That is why these
// expected texts sit just below the round values.
INSTANTIATE_TEST_SUITE_P(
    Reactance, FormulaExamples,
    ::testing::Values(Shown{"XL of 1m at 1K", CALCX_FL(1e3, 1e-3), NUMTORES, "6R28"},
                      Shown{"XC of 1u at 1K", CALCX_FC(1e3, 1e-6), NUMTORES, "159R15"},
                      Shown{"f of 6R28 with 1m", CALCF_XL(6.28, 1e-3), NUMTOFREQ, "999H49"},
                      Shown{"f of 6R28 with 2m", CALCF_XL(6.28, 2e-3), NUMTOFREQ, "499H75"},
                      Shown{"f of 159R15 with 1u", CALCF_XC(159.15, 1e-6), NUMTOFREQ, "1K00"},
                      Shown{"L of 6R28 at 1K", CALCL_XF(6.28, 1e3), NUMTOIND, "999u49"},
                      Shown{"C of 159R15 at 1K", CALCC_XF(159.15, 1e3), NUMTOCAP, "1u00"}),
    voltara::testing::NamedByWhat());

// 1 µH with 1 nF and 10 µH with 100 pF have the same product, 1e-15, so both give 1/(2π·√1e-15) ≈
// 5.033e6, shown 5M03. C for 10 H at 1 mHz is 1/((2π·1e-3)²·10) ≈ 2533.03, shown 2533F03.
INSTANTIATE_TEST_SUITE_P(
    Resonance, FormulaExamples,
    ::testing::Values(Shown{"f of 1u and 1n", CALCF(1e-6, 1e-9), NUMTOFREQ, "5M03"},
                      Shown{"f of 10u and 100p", CALCF(10e-6, 100e-12), NUMTOFREQ, "5M03"},
                      Shown{"f of 1 and 1", CALCF(1.0, 1.0), NUMTOFREQ, "159m15"},
                      Shown{"f of 1m and 1m", CALCF(1e-3, 1e-3), NUMTOFREQ, "159H15"},
                      Shown{"L for 100p at 1M", CALCL(100e-12, 1e6), NUMTOIND, "253u30"},
                      Shown{"L for 1n at 1K", CALCL(1e-9, 1e3), NUMTOIND, "25H33"},
                      Shown{"C for 10u at 1M", CALCC(10e-6, 1e6), NUMTOCAP, "2n53"},
                      Shown{"C for 1m at 1K", CALCC(1e-3, 1e3), NUMTOCAP, "25u33"},
                      Shown{"C for 10 at 1m", CALCC(10.0, 1e-3), NUMTOCAP, "2533F03"}),
    voltara::testing::NamedByWhat());

TEST(Resonance, TooWideAtTwelveDecimals) {
    // At 12 decimals, 2533.03 needs 4 digits, the letter and 12 decimals: 17 characters in a
    // 16-character field. The formatter then fills the whole field with asterisks.
    EXPECT_EQ(NUMTOCAP(CALCC(10.0, 1e-3), 16, 12), std::string(16, '*'));
}

// 5.0329e6 at 3 decimals keeps one more digit than the 5M03 above.
TEST(Resonance, ThreeDecimals) { EXPECT_EQ(NUMTOFREQ(CALCF(1e-6, 1e-9), 16, 3), "5M033"); }

// Operands are multiplied left to right as written; reordering them changes
// the last bit for some values, so the results are compared exactly.
TEST(Formulas, OperandOrderAsWritten) {
    const double x = 159.15, c = 1e-6, f = 1e3, l = 4.7e-3;
    // The first argument is the reactance, but it is multiplied in last, after 2π·c.
    EXPECT_EQ(CALCF_XC(x, c), 1.0 / ((kTwoPi * c) * x));
    EXPECT_EQ(CALCC_XF(x, f), 1.0 / ((kTwoPi * f) * x));
    EXPECT_EQ(CALCX_FC(f, c), 1.0 / ((kTwoPi * f) * c));
    EXPECT_EQ(CALCX_FL(f, l), (kTwoPi * f) * l);
    EXPECT_EQ(CALCF_XL(x, l), x / (kTwoPi * l));
    EXPECT_EQ(CALCL_XF(x, f), x / (kTwoPi * f));
    // CALCF takes the root of the product l·c, not the product of two roots.
    EXPECT_EQ(CALCF(l, c), 1.0 / (kTwoPi * std::sqrt(l * c)));
    // The square of 2πf is formed by multiplying the product by itself, not by pow. CALCL takes
    // the capacitance first and CALCC the inductance first.
    EXPECT_EQ(CALCL(c, f), 1.0 / (((kTwoPi * f) * (kTwoPi * f)) * c));
    EXPECT_EQ(CALCC(l, f), 1.0 / (((kTwoPi * f) * (kTwoPi * f)) * l));
}

// Each guard is strictly greater than zero: zero and negative operands give 0.
struct Guarded {
    const char* what;
    // Each formula is passed as a plain function of two doubles, so every one under test must be
    // an addressable function.
    double (*formula)(double, double);
    double a;
    double b;
};

class Guards : public ::testing::TestWithParam<Guarded> {};

TEST_P(Guards, GiveZero) {
    const Guarded& c = GetParam();
    EXPECT_EQ(c.formula(c.a, c.b), 0.0) << c.what << "(" << c.a << ", " << c.b << ")";
}

// Each guarded formula gets zero and negative values in each operand. CALCX_FL has only zero
// cases, because a negative operand passes through it (see InductiveReactanceHasNone).
INSTANTIATE_TEST_SUITE_P(
    AllFormulas, Guards,
    ::testing::Values(
        Guarded{"CALCF_XL", CALCF_XL, 5.0, 0.0}, Guarded{"CALCF_XL", CALCF_XL, 5.0, -1.0},
        Guarded{"CALCF_XL", CALCF_XL, 0.0, 1e-3}, Guarded{"CALCF_XC", CALCF_XC, 0.0, 1e-6},
        Guarded{"CALCF_XC", CALCF_XC, -5.0, 1e-6}, Guarded{"CALCF_XC", CALCF_XC, 5.0, 0.0},
        Guarded{"CALCF_XC", CALCF_XC, 5.0, -1e-6}, Guarded{"CALCL_XF", CALCL_XF, 5.0, 0.0},
        Guarded{"CALCL_XF", CALCL_XF, 5.0, -1.0}, Guarded{"CALCL_XF", CALCL_XF, 0.0, 1e3},
        Guarded{"CALCC_XF", CALCC_XF, 0.0, 1e3}, Guarded{"CALCC_XF", CALCC_XF, -5.0, 1e3},
        Guarded{"CALCC_XF", CALCC_XF, 5.0, 0.0}, Guarded{"CALCC_XF", CALCC_XF, 5.0, -1e3},
        Guarded{"CALCX_FL", CALCX_FL, 0.0, 1e-3}, Guarded{"CALCX_FL", CALCX_FL, 1e3, 0.0},
        Guarded{"CALCX_FC", CALCX_FC, 0.0, 1e-6}, Guarded{"CALCX_FC", CALCX_FC, -1e3, 1e-6},
        Guarded{"CALCX_FC", CALCX_FC, 1e3, 0.0}, Guarded{"CALCX_FC", CALCX_FC, 1e3, -1e-6},
        Guarded{"CALCF", CALCF, 0.0, 1e-9}, Guarded{"CALCF", CALCF, -1e-6, 1e-9},
        Guarded{"CALCF", CALCF, 1e-6, 0.0}, Guarded{"CALCF", CALCF, -1e-6, -1e-9},
        Guarded{"CALCL", CALCL, 0.0, 1e6}, Guarded{"CALCL", CALCL, -1e-9, 1e6},
        Guarded{"CALCL", CALCL, 1e-9, 0.0}, Guarded{"CALCL", CALCL, 1e-9, -1e6},
        Guarded{"CALCC", CALCC, 0.0, 1e6}, Guarded{"CALCC", CALCC, -1e-3, 1e6},
        Guarded{"CALCC", CALCC, 1e-3, 0.0}, Guarded{"CALCC", CALCC, 1e-3, -1e6}),
    [](const ::testing::TestParamInfo<Guarded>& info) {
        // gtest needs a distinct name for each case. No formula repeats an operand pair here, so
        // the formula name and both operands make each name unique.
        return std::string(info.param.what) + "_" + voltara::testing::number_name(info.param.a) +
               "_" + voltara::testing::number_name(info.param.b);
    });

TEST(Guards, InductiveReactanceHasNone) {
    // Only the unguarded formula passes a negative operand through.
    EXPECT_EQ(CALCX_FL(-1.0, 1.0), -6.28318530717958);
}

// The product of two 1e-200 operands is 1e-400, below the smallest double, so it becomes 0.0 even
// though each operand is positive.
TEST(Guards, ProductsThatUnderflowDivideToZero) {
    // Both operands pass the guard, but their product is 0: the root is 0 and
    // the division by it gives 0, not an infinity.
    EXPECT_EQ(CALCF(1e-200, 1e-200), 0.0);
    // (2π·1e-100)² is about 3.9e-199. Times 1e-300, it underflows to 0 before the division.
    EXPECT_EQ(CALCL(1e-300, 1e-100), 0.0);
    EXPECT_EQ(CALCC(1e-300, 1e-100), 0.0);
    // Here the underflow is in (2π·1e-200)·1e-200, the denominator built from the first and second
    // operands.
    EXPECT_EQ(CALCF_XC(1e-200, 1e-200), 0.0);
    EXPECT_EQ(CALCX_FC(1e-200, 1e-200), 0.0);
    EXPECT_EQ(CALCC_XF(1e-200, 1e-200), 0.0);
}

}  // namespace

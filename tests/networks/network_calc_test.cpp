// How a column's values combine, and what Calculate makes of the twelve texts,
// without a window.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "common/notation.h"
#include "networks/network_calc.h"
#include "tests/support/case_name.h"

namespace voltara::networks {
namespace {

constexpr std::optional<double> kEmpty = std::nullopt;

struct CombineCase {
    const char* what;
    Rule rule;
    ColumnValues column;
    double value;
};

class Combine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(Combine, GivesTheColumnsValue) {
    const CombineCase& c = GetParam();
    EXPECT_DOUBLE_EQ(combine(c.rule, c.column), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Combine,
    ::testing::Values(
        CombineCase{"sum of nothing", Rule::Sum, {}, 0.0},
        CombineCase{
            "sum skips empty fields", Rule::Sum, {1.0, kEmpty, 2.5, kEmpty, kEmpty, 4.0}, 7.5},
        // A field that holds text counts even when its value is 0 or negative.
        CombineCase{"sum takes zero and negative",
                    Rule::Sum,
                    {3.0, 0.0, -1.0, kEmpty, kEmpty, kEmpty},
                    2.0},
        CombineCase{"parallel of nothing", Rule::ProductOverSum, {}, 0.0},
        CombineCase{"parallel of one",
                    Rule::ProductOverSum,
                    {kEmpty, 4700.0, kEmpty, kEmpty, kEmpty, kEmpty},
                    4700.0},
        CombineCase{"parallel of two equal halves",
                    Rule::ProductOverSum,
                    {100.0, 100.0, kEmpty, kEmpty, kEmpty, kEmpty},
                    50.0},
        CombineCase{
            "parallel of six", Rule::ProductOverSum, {60.0, 60.0, 60.0, 60.0, 60.0, 60.0}, 10.0},
        // Values not above 0 take no part, wherever they stand.
        CombineCase{"parallel skips zero and negative",
                    Rule::ProductOverSum,
                    {0.0, 30.0, -5.0, 60.0, kEmpty, 0.0},
                    20.0},
        CombineCase{"parallel of only zeros",
                    Rule::ProductOverSum,
                    {0.0, 0.0, kEmpty, kEmpty, kEmpty, kEmpty},
                    0.0}),
    voltara::testing::NamedByWhat{});

std::array<std::string, kFields> texts(std::initializer_list<std::pair<int, const char*>> filled) {
    std::array<std::string, kFields> t;
    for (const auto& [k, text] : filled) t[k] = text;
    return t;
}

constexpr ColumnRule kSeriesSum{Rule::Sum, false};
constexpr ColumnRule kParallelProduct{Rule::ProductOverSum, true};

TEST(NetworkCalculate, RewritesEveryInputAndFormatsBothResults) {
    const Outcome o = calculate(texts({{0, "4K7"}, {1, "300"}, {6, "1K"}, {7, "0"}, {8, "1K"}}),
                                RESTONUM, NUMTORES, kSeriesSum, kParallelProduct, 16, 2);
    ASSERT_TRUE(o.valid);
    EXPECT_EQ(o.series, "5K00");
    EXPECT_EQ(o.parallel, "500R00");
    EXPECT_EQ(o.inputs[0], "4K70");
    EXPECT_EQ(o.inputs[1], "300R00");
    EXPECT_EQ(o.inputs[2], "");  // held no text
    EXPECT_EQ(o.inputs[7], "");  // a zero parallel input is emptied
    EXPECT_EQ(o.inputs[8], "1K00");
}

TEST(NetworkCalculate, AZeroInputIsRewrittenWhereTheColumnKeepsIt) {
    const Outcome o =
        calculate(texts({{0, "0"}}), RESTONUM, NUMTORES, kSeriesSum, kParallelProduct, 16, 2);
    ASSERT_TRUE(o.valid);
    EXPECT_EQ(o.inputs[0], "0R00");
}

// The first text that cannot be read ends the reading: nothing is rewritten
// and both results are the zero result.
TEST(NetworkCalculate, ABadTextLeavesTheInputsAndZeroesTheResults) {
    const Outcome o = calculate(texts({{0, "4K7"}, {5, "4K7K"}, {6, "1K"}}), RESTONUM, NUMTORES,
                                kSeriesSum, kParallelProduct, 16, 2);
    EXPECT_FALSE(o.valid);
    EXPECT_EQ(o.series, "0R00");
    EXPECT_EQ(o.parallel, "0R00");
    for (const std::string& input : o.inputs) EXPECT_EQ(input, "");
}

}  // namespace
}  // namespace voltara::networks

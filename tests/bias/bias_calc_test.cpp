// The bias calculation alone: entry texts in, the stage's quantities out, and
// each as the form shows it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bias/bias_calc.h"
#include "tests/support/case_name.h"

namespace voltara::bias {
namespace {

using Texts = std::map<std::string, std::string>;

// The quantities by name, as the form shows them at `decimals`; nothing when
// the entries cannot be read.
std::optional<Texts> shown(const Entries& entries, int decimals = 1) {
    const std::optional<Stage> stage = calculate(entries);
    if (!stage) return std::nullopt;
    const StageTexts t = texts(*stage, 16, decimals);
    return Texts{{"vcc", t.vcc}, {"ic", t.ic}, {"hfe", t.hfe}, {"bcr", t.bcr},
                 {"ve", t.ve},   {"vc", t.vc}, {"ib", t.ib},   {"ie", t.ie},
                 {"re", t.re},   {"rc", t.rc}, {"rb1", t.rb1}, {"rb2", t.rb2}};
}

// The worked example: supply 12, collector current 1m, gain 100.
const Entries kExample{"12", "1m", "100", "", ""};
const Texts kExampleTexts{
    {"vcc", "12V0"}, {"ic", "1m0"}, {"hfe", "100.0"}, {"bcr", "10.0"},
    {"ve", "1V8"},   {"vc", "6V9"}, {"ib", "10u0"},   {"ie", "1m01"},
    {"re", "1K8"},   {"rc", "5K1"}, {"rb1", "95K0"},  {"rb2", "27K8"},
};
TEST(BiasCalc, WorkedExample) { EXPECT_EQ(shown(kExample), kExampleTexts); }

// The quantities themselves, before any rounding by the formatters.
TEST(BiasCalc, WorkedExampleValues) {
    const std::optional<Stage> s = calculate(kExample);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->ve, 1.8);
    EXPECT_DOUBLE_EQ(s->vc, 6.9);
    EXPECT_DOUBLE_EQ(s->ib, 10e-6);
    EXPECT_DOUBLE_EQ(s->ie, 1.01e-3);
    EXPECT_DOUBLE_EQ(s->re, 1.8 / 1.01e-3);
    EXPECT_DOUBLE_EQ(s->rc, 5.1 / 1e-3);
    EXPECT_DOUBLE_EQ(s->rb1, (12 - 2.5) / 100e-6);
    EXPECT_DOUBLE_EQ(s->rb2, 2.5 / 90e-6);
    EXPECT_DOUBLE_EQ(s->bcr, 10.0);
}

TEST(BiasCalc, RewrittenEntriesGiveTheSameTexts) {
    const Entries rewritten{"12V0", "1m0", "100.0", "10.0", "1V8"};
    EXPECT_EQ(shown(rewritten), kExampleTexts);
}

TEST(BiasCalc, UnreadableEntriesFail) {
    const std::vector<Entries> bad{
        {"", "1m", "100", "", ""},       // supply missing, the rest valid
        {" ", "1m", "100", "", ""},      // a blank is text, but not a voltage
        {"12 ", "1m", "100", "", ""},    // trailing blank
        {"-12", "1m", "100", "", ""},    // sign
        {"12", "1M2m", "100", "", ""},   // two multiplier letters
        {"12", "1V", "100", "", ""},     // a voltage letter in a current
        {"12", "1m", "100", "", "1,2"},  // comma in the emitter voltage
        {"12", "1m", "100", "", " "},    // a blank emitter voltage is not empty
    };
    for (const auto& e : bad) {
        EXPECT_FALSE(calculate(e)) << "'" << e.vcc << "' '" << e.ic << "' '" << e.ve << "'";
    }
}

// Cases that change some boxes of the worked example; every box not named
// keeps the worked example's text.
struct Case {
    const char* what;
    Entries entries;
    Texts changed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class BiasCalcCase : public ::testing::TestWithParam<Case> {};

TEST_P(BiasCalcCase, Texts) {
    const auto& c = GetParam();
    Texts expected = kExampleTexts;
    for (const auto& [quantity, text] : c.changed) expected[quantity] = text;
    EXPECT_EQ(shown(c.entries), expected);
}

const std::string kStars(16, '*');

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, BiasCalcCase,
    ::testing::Values(
        // No collector current: every quotient by a zero current is 0.
        Case{"empty current",
             {"12", "", "100", "", ""},
             {{"ic", "0A0"},
              {"ib", "0A0"},
              {"ie", "0A00"},
              {"re", "0R0"},
              {"rc", "0R0"},
              {"rb1", "0R0"},
              {"rb2", "0R0"}}},
        Case{"gain 0",
             {"12", "1m", "0", "", ""},
             {{"ib", "0A0"}, {"ie", "1m00"}, {"rb1", "0R0"}, {"rb2", "0R0"}, {"hfe", "0.0"}}},
        // A negative gain is taken: negative base current and divider.
        Case{
            "gain -100",
            {"12", "1m", "-100", "", ""},
            {{"ib", "0m0"}, {"ie", "990u00"}, {"rb1", kStars}, {"rb2", kStars}, {"hfe", "-100.0"}}},
        Case{"gain takes no multiplier letter",
             {"12", "1m", "1K", "", ""},
             {{"ib", "1m0"},
              {"ie", "2m00"},
              {"re", "900R0"},
              {"rb1", "950R0"},
              {"rb2", "277R8"},
              {"hfe", "1.0"}}},
        // Ratio 1: the divider current equals the base current, R2 divides by 0.
        Case{"ratio 1",
             {"12", "1m", "100", "1", ""},
             {{"rb1", "950K0"}, {"rb2", "0R0"}, {"bcr", "1.0"}}},
        // A blank ratio is not empty: it reads 0, not 10.
        Case{"ratio blank",
             {"12", "1m", "100", " ", ""},
             {{"rb1", "0R0"}, {"rb2", kStars}, {"bcr", "0.0"}}},
        Case{"emitter 1V2, ratio 20",
             {"12", "1m", "100", "20", "1V2"},
             {{"ve", "1V2"},
              {"vc", "6V6"},
              {"re", "1K2"},
              {"rc", "5K4"},
              {"rb1", "50K5"},
              {"rb2", "10K0"},
              {"bcr", "20.0"}}},
        // An emitter voltage of 0 is given, not defaulted.
        Case{"emitter 0",
             {"12", "1m", "100", "", "0"},
             {{"ve", "0V0"},
              {"vc", "6V0"},
              {"re", "0R0"},
              {"rc", "6K0"},
              {"rb1", "113K0"},
              {"rb2", "7K8"}}}),
    voltara::testing::NamedByWhat{});

// A gain that is empty or does not begin with a number reads 0, as a gain of
// 0 does, and raises no error.
TEST(BiasCalc, GainWithoutANumberIsZero) {
    const auto zero = shown({"12", "1m", "0", "", ""});
    ASSERT_TRUE(zero);
    for (const char* gain : {"", "abc", " ", "K1"}) {
        EXPECT_EQ(shown({"12", "1m", gain, "", ""}), zero) << "'" << gain << "'";
    }
}

// Typed entries are rounded by the rewrite, and the next press computes with
// the rounded value.
TEST(BiasCalc, RoundingByTheRewriteCarriesIntoTheNextPress) {
    const auto first = shown({"12", "1m234", "100", "", ""});
    ASSERT_TRUE(first);
    const Texts& t1 = *first;
    EXPECT_EQ(t1.at("ic"), "1m2");
    EXPECT_EQ(t1.at("vcc"), "12V0");
    EXPECT_EQ(t1.at("ib"), "12u3");

    const auto second = shown({t1.at("vcc"), t1.at("ic"), t1.at("hfe"), t1.at("bcr"), t1.at("ve")});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->at("ib"), "12u0");
}

}  // namespace
}  // namespace voltara::bias

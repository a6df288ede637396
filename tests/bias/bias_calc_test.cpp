// The bias calculation on texts alone: entry texts in, box texts out.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "bias/bias_calc.h"

namespace voltara::bias {
namespace {

using Texts = std::map<std::string, std::string>;

Texts texts_of(const Writes& writes) {
    Texts t;
    for (const auto& w : writes) t[w.box] = w.text;
    return t;
}

// The worked example: supply 12, collector current 1m, gain 100.
const Entries kExample{"12", "1m", "100", "", ""};
const Texts kExampleTexts{
    {"TBox_Vcc", "12V0"},  {"TBoxEnt_Vcc", "12V0"}, {"TboxEnt_Ve", "1V8"},
    {"TBox_Vc", "6V9"},    {"TBox_Ib", "10u0"},     {"TboxEnt_Ic", "1m0"},
    {"TBox_Ie", "1m01"},   {"TBox_Re", "1K8"},      {"TBox_Rc", "5K1"},
    {"TBox_RB1", "95K0"},  {"TBox_RB2", "27K8"},    {"TboxEnt_bcr", "10.0"},
    {"TboxEnt_Hfe", "100.0"},
};

TEST(BiasCalc, WorkedExampleWritesThirteenBoxesInOrder) {
    const auto writes = calculate(kExample, 1);
    ASSERT_TRUE(writes);
    EXPECT_EQ(texts_of(*writes), kExampleTexts);

    std::vector<std::string> order;
    for (const auto& w : *writes) order.push_back(w.box);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "TBox_Vcc", "TBoxEnt_Vcc", "TboxEnt_Ve", "TBox_Vc", "TBox_Ib",
                         "TboxEnt_Ic", "TBox_Ie", "TBox_Re", "TBox_Rc", "TBox_RB1", "TBox_RB2",
                         "TboxEnt_bcr", "TboxEnt_Hfe"}));
}

TEST(BiasCalc, RewrittenEntriesGiveTheSameTexts) {
    const Entries rewritten{"12V0", "1m0", "100.0", "10.0", "1V8"};
    const auto writes = calculate(rewritten, 1);
    ASSERT_TRUE(writes);
    EXPECT_EQ(texts_of(*writes), kExampleTexts);
}

TEST(BiasCalc, UnreadableEntriesFail) {
    const std::vector<Entries> bad{
        {"", "1m", "100", "", ""},      // supply missing, the rest valid
        {" ", "1m", "100", "", ""},     // a blank is text, but not a voltage
        {"12 ", "1m", "100", "", ""},   // trailing blank
        {"-12", "1m", "100", "", ""},   // sign
        {"12", "1M2m", "100", "", ""},  // two multiplier letters
        {"12", "1V", "100", "", ""},    // a voltage letter in a current
        {"12", "1m", "100", "", "1,2"}, // comma in the emitter voltage
        {"12", "1m", "100", "", " "},   // a blank emitter voltage is not empty
    };
    for (const auto& e : bad) {
        EXPECT_FALSE(calculate(e, 1)) << "'" << e.vcc << "' '" << e.ic << "' '" << e.ve << "'";
    }
    EXPECT_STREQ(kEntryError, "Formatting error or missing data,\rplease check each entry field.");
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
    const auto writes = calculate(c.entries, 1);
    ASSERT_TRUE(writes);
    Texts expected = kExampleTexts;
    for (const auto& [box, text] : c.changed) expected[box] = text;
    EXPECT_EQ(texts_of(*writes), expected);
}

const std::string kStars(16, '*');

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, BiasCalcCase,
    ::testing::Values(
        // No collector current: every quotient by a zero current is 0.
        Case{"empty current",
             {"12", "", "100", "", ""},
             {{"TboxEnt_Ic", "0A0"}, {"TBox_Ib", "0A0"}, {"TBox_Ie", "0A00"},
              {"TBox_Re", "0R0"}, {"TBox_Rc", "0R0"}, {"TBox_RB1", "0R0"},
              {"TBox_RB2", "0R0"}}},
        Case{"gain 0",
             {"12", "1m", "0", "", ""},
             {{"TBox_Ib", "0A0"}, {"TBox_Ie", "1m00"}, {"TBox_RB1", "0R0"},
              {"TBox_RB2", "0R0"}, {"TboxEnt_Hfe", "0.0"}}},
        // A negative gain is taken: negative base current and divider.
        Case{"gain -100",
             {"12", "1m", "-100", "", ""},
             {{"TBox_Ib", "0m0"}, {"TBox_Ie", "990u00"}, {"TBox_RB1", kStars},
              {"TBox_RB2", kStars}, {"TboxEnt_Hfe", "-100.0"}}},
        Case{"gain takes no multiplier letter",
             {"12", "1m", "1K", "", ""},
             {{"TBox_Ib", "1m0"}, {"TBox_Ie", "2m00"}, {"TBox_Re", "900R0"},
              {"TBox_RB1", "950R0"}, {"TBox_RB2", "277R8"}, {"TboxEnt_Hfe", "1.0"}}},
        // Ratio 1: the divider current equals the base current, R2 divides by 0.
        Case{"ratio 1",
             {"12", "1m", "100", "1", ""},
             {{"TBox_RB1", "950K0"}, {"TBox_RB2", "0R0"}, {"TboxEnt_bcr", "1.0"}}},
        // A blank ratio is not empty: it reads 0, not 10.
        Case{"ratio blank",
             {"12", "1m", "100", " ", ""},
             {{"TBox_RB1", "0R0"}, {"TBox_RB2", kStars}, {"TboxEnt_bcr", "0.0"}}},
        Case{"emitter 1V2, ratio 20",
             {"12", "1m", "100", "20", "1V2"},
             {{"TboxEnt_Ve", "1V2"}, {"TBox_Vc", "6V6"}, {"TBox_Re", "1K2"},
              {"TBox_Rc", "5K4"}, {"TBox_RB1", "50K5"}, {"TBox_RB2", "10K0"},
              {"TboxEnt_bcr", "20.0"}}},
        // An emitter voltage of 0 is given, not defaulted.
        Case{"emitter 0",
             {"12", "1m", "100", "", "0"},
             {{"TboxEnt_Ve", "0V0"}, {"TBox_Vc", "6V0"}, {"TBox_Re", "0R0"},
              {"TBox_Rc", "6K0"}, {"TBox_RB1", "113K0"}, {"TBox_RB2", "7K8"}}}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.what)) name += std::isalnum(ch) ? ch : '_';
        return name;
    });

// A gain that is empty or does not begin with a number reads 0, as a gain of
// 0 does, and raises no error.
TEST(BiasCalc, GainWithoutANumberIsZero) {
    const auto zero = calculate({"12", "1m", "0", "", ""}, 1);
    ASSERT_TRUE(zero);
    for (const char* gain : {"", "abc", " ", "K1"}) {
        const auto writes = calculate({"12", "1m", gain, "", ""}, 1);
        ASSERT_TRUE(writes) << "'" << gain << "'";
        EXPECT_EQ(texts_of(*writes), texts_of(*zero)) << "'" << gain << "'";
    }
}

// Typed entries are rounded by the rewrite, and the next press computes with
// the rounded value.
TEST(BiasCalc, RoundingByTheRewriteCarriesIntoTheNextPress) {
    const auto first = calculate({"12", "1m234", "100", "", ""}, 1);
    ASSERT_TRUE(first);
    const Texts t1 = texts_of(*first);
    EXPECT_EQ(t1.at("TboxEnt_Ic"), "1m2");
    EXPECT_EQ(t1.at("TBoxEnt_Vcc"), "12V0");
    EXPECT_EQ(t1.at("TBox_Ib"), "12u3");

    const auto second = calculate({t1.at("TBoxEnt_Vcc"), t1.at("TboxEnt_Ic"),
                                   t1.at("TboxEnt_Hfe"), t1.at("TboxEnt_bcr"),
                                   t1.at("TboxEnt_Ve")},
                                  1);
    ASSERT_TRUE(second);
    EXPECT_EQ(texts_of(*second).at("TBox_Ib"), "12u0");
}

}  // namespace
}  // namespace voltara::bias

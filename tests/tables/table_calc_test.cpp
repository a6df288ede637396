// The row calculation of the two-of-three table forms (tables/two_of_three.h),
// run on each form's own calculation as its description holds it, without a
// window.
#include "tables/two_of_three.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tables/table_form.h"
#include "tests/support/case_name.h"

using namespace voltara::tables;

namespace {

// Drives calculate_rows over an in-memory Table whose read and write callbacks record every access
// as a (column, row) pair. The Calculation comes from each form's own description through the
// three accessors. The tests cover the tick count and its message, and how select_mode maps ticked
// pairs to mode numbers and each mode to its computed column. They also cover the texts a row
// shows after a calculation at 0, 2 and 3 decimals, the order and count of reads and writes, and
// how an invalid given stops the calculation at its row.
const Calculation& ohms_law_calculation() { return ohms_law_form().calculation; }
const Calculation& reactance_calculation() { return reactance_form().calculation; }
const Calculation& tuned_circuit_calculation() { return tuned_circuit_form().calculation; }

// A table of texts by box number (TBox1 .. TBox18 at 0 .. 17), with every read
// and write recorded.
struct Table {
    // Stored column by column: index kRows * column + row. With six rows, (1, 0) is index 6,
    // TBox7.
    std::array<std::string, kFields> box;
    std::vector<std::pair<int, int>> reads;   // (column, row)
    std::vector<std::pair<int, int>> writes;  // (column, row)

    std::string& at(int column, int row) { return box[kRows * column + row]; }

    // Reads and writes go to this table through the callbacks, with a field width of 16. The
    // return value is calculate_rows's, which is false when a given text is invalid.
    bool calculate(const Calculation& calc, int mode, int decimals = 2) {
        return calculate_rows(
            calc, mode,
            [&](int c, int r) {
                // Recorded before the text is returned, so a read that fails to parse is still the
                // last entry in reads.
                reads.emplace_back(c, r);
                return at(c, r);
            },
            [&](int c, int r, const std::string& text) {
                writes.emplace_back(c, r);
                at(c, r) = text;
            },
            16, decimals);
    }

    // The three columns of one row, in column order, for comparing against an expected row.
    std::array<std::string, 3> row(int r) { return {at(0, r), at(1, r), at(2, r)}; }
};

// Only the counts other than 2 produce a message, so 0 and 3 are the values checked in its text.
TEST(TickCount, MessageCarriesTheCount) {
    EXPECT_EQ(tick_count({false, false, false}), 0);
    EXPECT_EQ(tick_count({false, true, false}), 1);
    EXPECT_EQ(tick_count({true, true, true}), 3);
    EXPECT_EQ(tick_count_message(0), "You must tick 2 of the checkboxes, not 0");
    EXPECT_EQ(tick_count_message(3), "You must tick 2 of the checkboxes, not 3");
}

// Each form numbers its modes by its own pair tests; the mode decides which
// column is computed.
struct ModeCase {
    const char* what;
    const Calculation& (*calculation)();
    std::array<bool, 3> ticks;
    // 1-based, as select_mode returns it; 0 means no pair matched.
    int mode;
    // Column index 0..2 that the mode fills; the other two are its givens.
    int computed;
};

class ModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTable, TickedPairSelectsMode) {
    const ModeCase& c = GetParam();
    const Calculation calc = c.calculation();
    ASSERT_EQ(select_mode(calc, c.ticks), c.mode) << c.what;
    // The modes are stored from index 0, so mode n is modes[n - 1].
    EXPECT_EQ(calc.modes[c.mode - 1].computed(), c.computed) << c.what;
}

// The mode numbers differ by form. V+R is mode 2 in Ohm's law, but X+f is mode 2 in the reactance
// form, where it computes column 0 (L or C). Each form's numbering follows the order of its own
// pair tests.
INSTANTIATE_TEST_SUITE_P(
    Forms, ModeTable,
    ::testing::Values(ModeCase{"ohms law V+I", ohms_law_calculation, {true, true, false}, 1, 2},
                      ModeCase{"ohms law V+R", ohms_law_calculation, {true, false, true}, 2, 1},
                      ModeCase{"ohms law I+R", ohms_law_calculation, {false, true, true}, 3, 0},
                      ModeCase{"reactance L/C+X", reactance_calculation, {true, true, false}, 1, 2},
                      ModeCase{"reactance X+f", reactance_calculation, {false, true, true}, 2, 0},
                      ModeCase{"reactance L/C+f", reactance_calculation, {true, false, true}, 3, 1},
                      ModeCase{"tuned L+C", tuned_circuit_calculation, {true, true, false}, 1, 2},
                      ModeCase{"tuned C+f", tuned_circuit_calculation, {false, true, true}, 2, 0},
                      ModeCase{"tuned L+f", tuned_circuit_calculation, {true, false, true}, 3, 1}),
    voltara::testing::NamedByWhat{});

// With every box ticked, each pair matches, and the result is 3, the mode of the last pair
// select_mode checks.
TEST(ModeTable, AllThreeTickedSelectTheLastPairTested) {
    EXPECT_EQ(select_mode(ohms_law_calculation(), {true, true, true}), 3);
    EXPECT_EQ(select_mode(tuned_circuit_calculation(), {true, true, true}), 3);
}

// A single tick or none matches no pair, and select_mode gives 0.
TEST(ModeTable, NoPairNoMode) {
    EXPECT_EQ(select_mode(ohms_law_calculation(), {false, false, true}), 0);
    EXPECT_EQ(select_mode(tuned_circuit_calculation(), {false, false, false}), 0);
}

// A row of givens, the mode and what the row reads after the calculation.
struct RowCase {
    const char* what;
    const Calculation& (*calculation)();
    int mode;
    int row;
    std::array<std::string, 3> typed;
    std::array<std::string, 3> shown;
    // Defaults to 2, the decimals a form opens with.
    int decimals = 2;
};

class Rows : public ::testing::TestWithParam<RowCase> {};

TEST_P(Rows, GivensRewrittenBesideTheComputedValue) {
    const RowCase& c = GetParam();
    Table t;
    // Only the case's row is typed; every other row starts empty and is calculated too.
    for (int col = 0; col < 3; ++col) t.at(col, c.row) = c.typed[col];
    EXPECT_TRUE(t.calculate(c.calculation(), c.mode, c.decimals)) << c.what;
    EXPECT_EQ(t.row(c.row), c.shown) << c.what;
}

// 12 V / 2 mA = 6000 Ω, shown 6K00. 10 mA × 4.7 kΩ = 47 V. An empty resistance reads as 0 and
// gives a current of 0, not an infinity. A lower-case v is accepted and rewritten as V. At 0
// decimals, 5 V / 4.7 kΩ ≈ 1.06 mA shows as just "1", with no letter. Current × resistance of 999G
// by 999G overflows the field into asterisks.
INSTANTIATE_TEST_SUITE_P(
    OhmsLaw, Rows,
    ::testing::Values(
        RowCase{
            "12 and 2m", ohms_law_calculation, 1, 0, {"12", "2m", ""}, {"12V00", "2m00", "6K00"}},
        RowCase{"5 and 1K", ohms_law_calculation, 2, 0, {"5", "", "1K"}, {"5V00", "5m00", "1K00"}},
        RowCase{"10m and 4K7",
                ohms_law_calculation,
                3,
                0,
                {"", "10m", "4K7"},
                {"47V00", "10m00", "4K70"}},
        RowCase{
            "zero divisor", ohms_law_calculation, 2, 2, {"12", "", ""}, {"12V00", "0A00", "0R00"}},
        RowCase{
            "12v, 4.7", ohms_law_calculation, 2, 5, {"12v", "", "4.7"}, {"12V00", "2A55", "4R70"}},
        RowCase{"0 decimals", ohms_law_calculation, 2, 0, {"5", "", "4K7"}, {"5", "1", "5"}, 0},
        RowCase{"999G x 999G",
                ohms_law_calculation,
                3,
                0,
                {"", "999G", "999G"},
                {std::string(16, '*'), "999G00", "999G00"}}),
    voltara::testing::NamedByWhat{});

// Rows 0 to 2 are inductor rows and rows 3 to 5 capacitor rows, so 1u is typed in row 3. Empty
// givens read as 0, and a zero inductance or frequency gives zeros in the computed column through
// the formulas' guards.
INSTANTIATE_TEST_SUITE_P(
    Reactance, Rows,
    ::testing::Values(
        RowCase{
            "XL 1m 1K", reactance_calculation, 3, 0, {"1m", "", "1K"}, {"1m00", "6R28", "1K00"}},
        RowCase{
            "XC 1u 1K", reactance_calculation, 3, 3, {"1u", "", "1K"}, {"1u00", "159R15", "1K00"}},
        RowCase{"fL", reactance_calculation, 1, 0, {"1m", "6R28", ""}, {"1m00", "6R28", "999H49"}},
        RowCase{"fL row 2",
                reactance_calculation,
                1,
                1,
                {"2m", "6R28", ""},
                {"2m00", "6R28", "499H75"}},
        RowCase{
            "fC", reactance_calculation, 1, 3, {"1u", "159R15", ""}, {"1u00", "159R15", "1K00"}},
        RowCase{"L", reactance_calculation, 2, 0, {"", "6R28", "1K"}, {"999u49", "6R28", "1K00"}},
        RowCase{"C", reactance_calculation, 2, 3, {"", "159R15", "1K"}, {"1u00", "159R15", "1K00"}},
        RowCase{"no L", reactance_calculation, 1, 0, {"", "6R28", ""}, {"0H00", "6R28", "0m00"}},
        RowCase{"no f, inductor",
                reactance_calculation,
                2,
                2,
                {"", "6R28", ""},
                {"0H00", "6R28", "0m00"}},
        RowCase{"no f, capacitor",
                reactance_calculation,
                2,
                4,
                {"", "6R28", ""},
                {"0p00", "6R28", "0m00"}},
        RowCase{"3 decimals",
                reactance_calculation,
                3,
                0,
                {"1m", "", "1K"},
                {"1m000", "6R283", "1K000"},
                3},
        RowCase{"0 decimals", reactance_calculation, 3, 0, {"1m", "", "1K"}, {"1", "6", "1"}, 0},
        RowCase{
            "4.7 henries", reactance_calculation, 3, 1, {"4.7", "", ""}, {"4H70", "0R00", "0m00"}}),
    voltara::testing::NamedByWhat{});

// 1/(2π·√(1·1)) ≈ 0.15915 shows as 159m15 at 2 decimals but as 159 at 0 decimals: the scaled
// digits are kept and only the letter and fraction are dropped. A zero inductance gives 0p00, not
// an infinity.
INSTANTIATE_TEST_SUITE_P(
    TunedCircuit, Rows,
    ::testing::Values(
        RowCase{
            "1u 1n", tuned_circuit_calculation, 1, 0, {"1u", "1n", ""}, {"1u00", "1n00", "5M03"}},
        RowCase{"1u 1n at 3",
                tuned_circuit_calculation,
                1,
                0,
                {"1u", "1n", ""},
                {"1u000", "1n000", "5M033"},
                3},
        RowCase{
            "1u 1n at 0", tuned_circuit_calculation, 1, 0, {"1u", "1n", ""}, {"1", "1", "5"}, 0},
        RowCase{"1 1 at 0", tuned_circuit_calculation, 1, 0, {"1", "1", ""}, {"1", "1", "159"}, 0},
        RowCase{"1 1", tuned_circuit_calculation, 1, 1, {"1", "1", ""}, {"1H00", "1F00", "159m15"}},
        RowCase{"100p 1M",
                tuned_circuit_calculation,
                2,
                0,
                {"", "100p", "1M"},
                {"253u30", "100p00", "1M00"}},
        RowCase{"10u 1M",
                tuned_circuit_calculation,
                3,
                0,
                {"10u", "", "1M"},
                {"10u00", "2n53", "1M00"}},
        RowCase{
            "zero L", tuned_circuit_calculation, 3, 0, {"0", "", "1M"}, {"0H00", "0p00", "1M00"}},
        RowCase{"10 at 1m",
                tuned_circuit_calculation,
                3,
                5,
                {"10", "", "1m"},
                {"10H00", "2533F03", "1m00"}}),
    voltara::testing::NamedByWhat{});

// Mode 1 on an all-empty table parses every given as 0. Each box then takes the zero form of its
// own row kind's notation, so the reactance form's capacitor rows show 0p00 in column 0.
TEST(Rows, EmptyTableFillsWithZeroForms) {
    struct Case {
        const Calculation& (*calculation)();
        std::array<std::string, 3> top, bottom;
    };
    for (const Case& c :
         {Case{ohms_law_calculation, {"0V00", "0A00", "0R00"}, {"0V00", "0A00", "0R00"}},
          Case{reactance_calculation, {"0H00", "0R00", "0m00"}, {"0p00", "0R00", "0m00"}},
          Case{tuned_circuit_calculation, {"0H00", "0p00", "0m00"}, {"0H00", "0p00", "0m00"}}}) {
        Table t;
        EXPECT_TRUE(t.calculate(c.calculation(), 1));
        for (int r = 0; r < 3; ++r) EXPECT_EQ(t.row(r), c.top) << r;
        for (int r = 3; r < 6; ++r) EXPECT_EQ(t.row(r), c.bottom) << r;
    }
}

TEST(Rows, ComputedColumnIsNeverRead) {
    for (int mode = 1; mode <= 3; ++mode) {
        Table t;
        const Calculation calc = reactance_calculation();
        const int computed = calc.modes[mode - 1].computed();
        // Text that would fail to parse: the calculation can only succeed if this column is never
        // read.
        for (int r = 0; r < kRows; ++r) t.at(computed, r) = "not a number";
        EXPECT_TRUE(t.calculate(calc, mode)) << mode;
        for (const auto& [c, r] : t.reads) EXPECT_NE(c, computed) << "mode " << mode;
        // 2 givens × 6 rows = 12 reads; 3 columns × 6 rows = 18 writes.
        EXPECT_EQ(t.reads.size(), 12u);
        EXPECT_EQ(t.writes.size(), 18u);
    }
}

TEST(Rows, EachRowReadsGivensInColumnOrderAndWritesAllThreeInColumnOrder) {
    Table t;
    // Mode 3 of the tuned-circuit form has L and f given (columns 0 and 2) and computes C (column
    // 1).
    t.calculate(tuned_circuit_calculation(), 3);  // L and f given
    ASSERT_GE(t.reads.size(), 2u);
    EXPECT_EQ(t.reads[0], std::make_pair(0, 0));
    EXPECT_EQ(t.reads[1], std::make_pair(2, 0));
    ASSERT_GE(t.writes.size(), 3u);
    EXPECT_EQ(t.writes[0], std::make_pair(0, 0));
    EXPECT_EQ(t.writes[1], std::make_pair(1, 0));
    EXPECT_EQ(t.writes[2], std::make_pair(2, 0));
}

// An invalid given value stops its row and every later row: earlier rows are
// rewritten, the rest stay exactly as typed, and nothing after it is read.
struct Invalid {
    const char* what;
    const Calculation& (*calculation)();
    int mode;
    // Always one of the mode's two given columns in the cases below, so the bad text is actually
    // read.
    int column;  // where the bad text stands, in row 2 (the third row)
    const char* text;
};

class InvalidGiven : public ::testing::TestWithParam<Invalid> {};

TEST_P(InvalidGiven, StopsItsRowAndTheRest) {
    const Invalid& c = GetParam();
    const Calculation calc = c.calculation();
    // The two given columns of the mode.
    const std::array<int, 2> given = calc.modes[c.mode - 1].given();
    Table t;
    for (int r = 0; r < kRows; ++r) {
        // Rows 0 and 1 get valid givens of "1", so they are rewritten with a letter and their
        // computed column filled.
        for (int col : given) t.at(col, r) = "1";
    }
    t.at(c.column, 2) = c.text;
    const auto before = t.box;

    EXPECT_FALSE(t.calculate(calc, c.mode)) << c.what;
    for (int r = 0; r < 2; ++r) {
        for (int col = 0; col < 3; ++col) {
            // Every box in the first two rows must change: the givens are reformatted and the
            // empty computed box is filled.
            EXPECT_NE(t.at(col, r), before[kRows * col + r]) << c.what;
        }
    }
    // Row 2 stays as typed, including a valid given read before the bad one: a row's writes only
    // follow the reads of both its givens.
    for (int r = 2; r < kRows; ++r) {
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(t.at(col, r), before[kRows * col + r]) << c.what << " row " << r + 1;
        }
    }
    ASSERT_FALSE(t.reads.empty());
    // In "second given after a good first", (0, 2) is read and then (1, 2). Nothing is read after
    // the bad box.
    EXPECT_EQ(t.reads.back(), std::make_pair(c.column, 2)) << c.what;
}

// The bad texts include a blank inside a number, a letter of another column's notation, a field of
// asterisks, blanks only, and a wrong letter case: 4N7 and 1k are rejected, while 12v is accepted
// in the row tests.
INSTANTIATE_TEST_SUITE_P(
    Forms, InvalidGiven,
    ::testing::Values(Invalid{"current with a blank", ohms_law_calculation, 3, 1, "1 m"},
                      Invalid{"voltage with R", ohms_law_calculation, 1, 0, "12R"},
                      Invalid{"second given after a good first", ohms_law_calculation, 1, 1, "2x"},
                      Invalid{"asterisks", ohms_law_calculation, 2, 0, "****************"},
                      Invalid{"frequency with a blank", reactance_calculation, 2, 2, "1 K"},
                      Invalid{"inductance with F", reactance_calculation, 1, 0, "1F"},
                      Invalid{"frequency with R", reactance_calculation, 3, 2, "1R"},
                      Invalid{"blanks only", reactance_calculation, 1, 1, "  "},
                      Invalid{"capacitance 4n7x", tuned_circuit_calculation, 1, 1, "4n7x"},
                      Invalid{"capacitance upper-case N", tuned_circuit_calculation, 1, 1, "4N7"},
                      Invalid{"frequency lower-case k", tuned_circuit_calculation, 2, 2, "1k"}),
    voltara::testing::NamedByWhat{});

TEST(Rows, ReactanceRowKindsUseTheirOwnNotation) {
    // F is a capacitance letter: good in a capacitor row, bad in an inductor row.
    Table t;
    // Row 3 is a capacitor row. In mode 3 the empty frequency reads as 0, so only the notation of
    // "1F" decides the outcome.
    t.at(0, 3) = "1F";
    EXPECT_TRUE(t.calculate(reactance_calculation(), 3));
    EXPECT_EQ(t.at(0, 3), "1F00");
    Table u;
    u.at(0, 0) = "1F";
    EXPECT_FALSE(u.calculate(reactance_calculation(), 3));
}

}  // namespace

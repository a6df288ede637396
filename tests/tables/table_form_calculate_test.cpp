// "Calculate" on each table form, typed, ticked and pressed through the real
// widgets.
#include "tests/tables/table_forms.h"

namespace voltara::testing {
namespace {

// Drives the Calculate button of the Ohm's law, reactance and tuned circuit table forms through
// their real widgets, then checks the six rewritten rows and the messages raised. Each case ticks
// the checkboxes, sets the decimal count, types the table, clicks, and reads back every box.
// Parameterised suites cover a valid pair of givens, empty or zero givens, decimal counts and
// malformed entries. Standalone tests cover a fresh form, feeding rounded results back in, and an
// oversized result. A last suite checks that any tick count other than two is reported and leaves
// every box untouched.
const std::string kFormatting =
    "Formatting error or missing data\rPlease check the data entry fields";

const RowTexts kEmpty{"", "", ""};
const RowTexts kOhms2{"0V00", "0A00", "0R00"};
const RowTexts kOhms3{"0V000", "0A000", "0R000"};
const RowTexts kZeros0{"0", "0", "0"};
const RowTexts kInductor2{"0H00", "0R00", "0m00"};
const RowTexts kCapacitor2{"0p00", "0R00", "0m00"};
const RowTexts kInductor3{"0H000", "0R000", "0m000"};
const RowTexts kCapacitor3{"0p000", "0R000", "0m000"};
const RowTexts kTuned2{"0H00", "0p00", "0m00"};
const RowTexts kTuned3{"0H000", "0p000", "0m000"};

// The reactance form's zero rows differ between inductor and capacitor rows.
TableTexts reactance(const RowTexts& inductor, const RowTexts& capacitor,
                     std::vector<std::pair<int, RowTexts>> given) {
    // Rows 4 to 6 default to the capacitor zero texts and rows 1 to 3 to the inductor base. Each
    // given row is appended after those defaults, so a given row 4 follows its default in the list
    // passed to rows.
    std::vector<std::pair<int, RowTexts>> all{{4, capacitor}, {5, capacitor}, {6, capacitor}};
    all.insert(all.end(), given.begin(), given.end());
    return rows(inductor, all);
}

// Every row typed alike but one.
TableTexts all_but(const RowTexts& every, int row, const RowTexts& odd) {
    // The expected table for an invalid case often equals the typed one, which is why the same
    // base and odd row serve for both.
    return rows(every, {{row, odd}});
}

// The ticks pick the two given columns, and the unticked third column is computed. Text typed into
// the unticked column, such as "not read", must not matter because it is overwritten.
struct CalcCase {
    const char* name;
    const TableFormUnderTest* form;
    std::array<bool, 3> ticks;
    int decimals;
    TableTexts typed;
    // The expected text of all six rows, with each number written using its unit letter as the
    // decimal point, as in "6K00".
    TableTexts shown;
    // The messages expected for the whole case: empty on success, or exactly one formatting
    // message even when several rows are malformed.
    std::vector<std::string> messages;
};

// Lets gtest print only the case name instead of dumping the struct when a case fails.
void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

// Uses the case name as the instantiated test's suffix, so the names within each suite must be
// unique and valid identifiers.
std::string case_name(const ::testing::TestParamInfo<CalcCase>& info) { return info.param.name; }

class Calculate : public TableFormTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(Calculate, RewritesEveryRowFromItsTickedPair) {
    const CalcCase& c = GetParam();
    // Messages are checked after with_form returns, so the presenter must keep what was raised
    // while the form was open.
    with_form(*c.form, [&] {
        tick(c.form->checks, c.ticks);
        set_decimals(c.decimals);
        type_table(*this, c.typed);
        click("BtnCalculate");
        const TableTexts shown = table(*this);
        // Rows are compared one by one so that a failure names the 1-based row instead of printing
        // two whole tables.
        for (int r = 0; r < 6; ++r) EXPECT_EQ(shown[r], c.shown[r]) << "row " << r + 1;
    });
    EXPECT_EQ(message_texts(), c.messages);
}

// Rows 1 to 6 below are typed row by row as voltage/current/resistance,
// component/reactance/frequency or inductance/capacitance/frequency.
INSTANTIATE_TEST_SUITE_P(
    OhmsLaw, Calculate,
    ::testing::Values(
        CalcCase{"VoltageAndCurrent",
                 &kOhmsLaw,
                 {true, true, false},
                 2,
                 rows(kEmpty, {{1, {"12", "2m", "not read"}}}),
                 rows(kOhms2, {{1, {"12V00", "2m00", "6K00"}}}),
                 {}},
        CalcCase{"VoltageAndResistanceWithZeroDivisor",
                 &kOhmsLaw,
                 {true, false, true},
                 2,
                 rows(kEmpty, {{1, {"5", "", "1K"}}, {2, {"12", "", ""}}, {3, {"12v", "", "4.7"}}}),
                 rows(kOhms2, {{1, {"5V00", "5m00", "1K00"}},
                               {2, {"12V00", "0A00", "0R00"}},
                               {3, {"12V00", "2A55", "4R70"}}}),
                 {}},
        CalcCase{
            "CurrentAndResistanceAtThreeDecimals",
            &kOhmsLaw,
            {false, true, true},
            3,
            rows(kEmpty, {{1, {"", "10m", "4K7"}}, {2, {"", "0", "1K"}}}),
            rows(kOhms3, {{1, {"47V000", "10m000", "4K700"}}, {2, {"0V000", "0A000", "1K000"}}}),
            {}},
        CalcCase{"ZeroDecimals",
                 &kOhmsLaw,
                 {true, false, true},
                 0,
                 rows(kEmpty, {{1, {"5", "", "4K7"}}}),
                 rows(kZeros0, {{1, {"5", "1", "5"}}}),
                 {}},
        CalcCase{"InvalidCurrentInRowThree",
                 &kOhmsLaw,
                 {false, true, true},
                 2,
                 all_but({"", "1m", "1K"}, 3, {"", "1 m", "1K"}),
                 rows({"", "1m", "1K"}, {{1, {"1V00", "1m00", "1K00"}},
                                         {2, {"1V00", "1m00", "1K00"}},
                                         {3, {"", "1 m", "1K"}}}),
                 {kFormatting}},
        CalcCase{"InvalidSecondGivenLeavesTheFirst",
                 &kOhmsLaw,
                 {true, true, false},
                 2,
                 all_but({"12", "2m", ""}, 1, {"12", "2mA", ""}),
                 all_but({"12", "2m", ""}, 1, {"12", "2mA", ""}),
                 {kFormatting}}),
    case_name);

// Trace for row 1 of the component-and-frequency case: X = 2π·1000·0.001 = 6.283, shown as
// "6R283". For row 4: 1/(2π·1000·1e-6) = 159.155, shown as "159R155". Going the other way, 1m and
// 6.28 give 6.28/(2π·0.001) ≈ 999.49, shown as "999H49". Malformed entries stop the run at that
// row: earlier rows are rewritten, while the bad row and every later row keep their typed text.
INSTANTIATE_TEST_SUITE_P(
    Reactance, Calculate,
    ::testing::Values(CalcCase{"ComponentAndReactance",
                               &kReactance,
                               {true, true, false},
                               2,
                               rows(kEmpty, {{1, {"1m", "6R28", "not read"}},
                                             {2, {"2m", "6R28", ""}},
                                             {4, {"1u", "159R15", ""}},
                                             {5, {"", "6R28", ""}}}),
                               reactance(kInductor2, kCapacitor2,
                                         {{1, {"1m00", "6R28", "999H49"}},
                                          {2, {"2m00", "6R28", "499H75"}},
                                          {4, {"1u00", "159R15", "1K00"}},
                                          {5, {"0p00", "6R28", "0m00"}}}),
                               {}},
                      CalcCase{"ReactanceAndFrequency",
                               &kReactance,
                               {false, true, true},
                               2,
                               rows(kEmpty, {{1, {"not read", "6R28", "1K"}},
                                             {2, {"", "6R28", ""}},
                                             {4, {"", "159R15", "1K"}},
                                             {5, {"", "6R28", ""}}}),
                               reactance(kInductor2, kCapacitor2,
                                         {{1, {"999u49", "6R28", "1K00"}},
                                          {2, {"0H00", "6R28", "0m00"}},
                                          {4, {"1u00", "159R15", "1K00"}},
                                          {5, {"0p00", "6R28", "0m00"}}}),
                               {}},
                      CalcCase{"ComponentAndFrequencyAtThreeDecimals",
                               &kReactance,
                               {true, false, true},
                               3,
                               rows(kEmpty, {{1, {"1m", "", "1K"}}, {4, {"1u", "", "1K"}}}),
                               reactance(kInductor3, kCapacitor3,
                                         {{1, {"1m000", "6R283", "1K000"}},
                                          {4, {"1u000", "159R155", "1K000"}}}),
                               {}},
                      CalcCase{"ZeroDecimals",
                               &kReactance,
                               {true, false, true},
                               0,
                               rows(kEmpty, {{1, {"1m", "", "1K"}}}),
                               rows(kZeros0, {{1, {"1", "6", "1"}}}),
                               {}},
                      CalcCase{"InvalidFrequencyInRowThree",
                               &kReactance,
                               {false, true, true},
                               2,
                               all_but({"", "6R28", "1K"}, 3, {"", "6R28", "1 K"}),
                               rows({"", "6R28", "1K"}, {{1, {"999u49", "6R28", "1K00"}},
                                                         {2, {"999u49", "6R28", "1K00"}},
                                                         {3, {"", "6R28", "1 K"}}}),
                               {kFormatting}},
                      CalcCase{"CapacitanceLetterInAnInductorRow",
                               &kReactance,
                               {true, false, true},
                               2,
                               rows(kEmpty, {{1, {"1F", "", "1K"}}, {4, {"1F", "", ""}}}),
                               rows(kEmpty, {{1, {"1F", "", "1K"}}, {4, {"1F", "", ""}}}),
                               {kFormatting}}),
    case_name);

// Resonance is f = 1/(2π√(LC)). For 1u and 1n, √1e-15 ≈ 3.162e-8, which gives about 5.033e6, shown
// as "5M03". Solving for inductance from 100p at 1M gives 1/((2π·1e6)²·1e-10) ≈ 2.533e-4, shown as
// "253u30". A zero or missing given, as in row 3 or row 4 of some cases, yields zeros without any
// message.
INSTANTIATE_TEST_SUITE_P(
    TunedCircuit, Calculate,
    ::testing::Values(CalcCase{"InductanceAndCapacitance",
                               &kTunedCircuit,
                               {true, true, false},
                               2,
                               rows(kEmpty, {{1, {"1u", "1n", "not read"}},
                                             {2, {"10u", "100p", ""}},
                                             {3, {"1", "1", ""}},
                                             {4, {"1m", "1m", ""}}}),
                               rows(kTuned2, {{1, {"1u00", "1n00", "5M03"}},
                                              {2, {"10u00", "100p00", "5M03"}},
                                              {3, {"1H00", "1F00", "159m15"}},
                                              {4, {"1m00", "1m00", "159H15"}}}),
                               {}},
                      CalcCase{"CapacitanceAndFrequency",
                               &kTunedCircuit,
                               {false, true, true},
                               2,
                               rows(kEmpty, {{1, {"", "100p", "1M"}},
                                             {2, {"", "1n", "1K"}},
                                             {3, {"", "", "1K"}}}),
                               rows(kTuned2, {{1, {"253u30", "100p00", "1M00"}},
                                              {2, {"25H33", "1n00", "1K00"}},
                                              {3, {"0H00", "0p00", "1K00"}}}),
                               {}},
                      CalcCase{"InductanceAndFrequency",
                               &kTunedCircuit,
                               {true, false, true},
                               2,
                               rows(kEmpty, {{1, {"10u", "", "1M"}},
                                             {2, {"1m", "", "1K"}},
                                             {3, {"10", "", "1m"}},
                                             {4, {"0", "", "1M"}}}),
                               rows(kTuned2, {{1, {"10u00", "2n53", "1M00"}},
                                              {2, {"1m00", "25u33", "1K00"}},
                                              {3, {"10H00", "2533F03", "1m00"}},
                                              {4, {"0H00", "0p00", "1M00"}}}),
                               {}},
                      CalcCase{"ThreeDecimals",
                               &kTunedCircuit,
                               {true, true, false},
                               3,
                               rows(kEmpty, {{1, {"1u", "1n", ""}}}),
                               rows(kTuned3, {{1, {"1u000", "1n000", "5M033"}}}),
                               {}},
                      CalcCase{"InvalidCapacitanceInRowThree",
                               &kTunedCircuit,
                               {true, true, false},
                               2,
                               all_but({"1u", "1n", ""}, 3, {"1u", "4N7", ""}),
                               rows({"1u", "1n", ""}, {{1, {"1u00", "1n00", "5M03"}},
                                                       {2, {"1u00", "1n00", "5M03"}},
                                                       {3, {"1u", "4N7", ""}}}),
                               {kFormatting}}),
    case_name);

// The case passes only if a fresh form, with nothing ticked or set by the test, calculates without
// a tick-count message and shows every row at two decimals.
TEST_F(TableFormTest, FreshFormCalculatesEveryRowToZero) {
    for (const auto* form : {&kOhmsLaw, &kReactance, &kTunedCircuit}) {
        with_form(*form, [&] {
            click("BtnCalculate");
            const TableTexts shown = table(*this);
            // Reactance needs its own expectation because its capacitor rows show "0p00" where
            // inductor rows show "0H00".
            const TableTexts want = form == &kOhmsLaw     ? rows(kOhms2)
                                    : form == &kReactance ? reactance(kInductor2, kCapacitor2, {})
                                                          : rows(kTuned2);
            for (int r = 0; r < 6; ++r) {
                EXPECT_EQ(shown[r], want[r]) << form->name << " row " << r + 1;
            }
        });
    }
    EXPECT_TRUE(presenter.messages.empty());
}

// At zero decimals the rewritten givens lose their prefixes, so "1u" and "1n" come back as plain
// "1". The second click therefore reads 1 H and 1 F, and 1/(2π) ≈ 0.159 Hz.
TEST_F(TableFormTest, ZeroDecimalResultsReadBackAsPlainNumbers) {
    with_form(kTunedCircuit, [&] {
        set_decimals(0);
        type(table_box(1, 1), "1u");
        type(table_box(1, 2), "1n");
        click("BtnCalculate");
        // 1u and 1n resonate at about 5.03 MHz, and at zero decimals that is shown as "5".
        EXPECT_EQ(table(*this)[0], (RowTexts{"1", "1", "5"}));
        click("BtnCalculate");  // now 1 henry and 1 farad
        EXPECT_EQ(table(*this)[0], (RowTexts{"1", "1", "159"}));
    });
    EXPECT_TRUE(presenter.messages.empty());
}

// 999G × 999G ≈ 1e24 volts does not fit the box, so it is shown as sixteen asterisks with no
// message. Once that box becomes a given, the calculation rejects it as malformed and leaves the
// row unchanged.
TEST_F(TableFormTest, TooWideResultIsRejectedAsAGivenLater) {
    with_form(kOhmsLaw, [&] {
        tick(kOhmsLaw.checks, {false, true, true});
        type(table_box(1, 2), "999G");
        type(table_box(1, 3), "999G");
        click("BtnCalculate");
        EXPECT_EQ(table(*this)[0], (RowTexts{std::string(16, '*'), "999G00", "999G00"}));
        EXPECT_TRUE(presenter.messages.empty());
        tick(kOhmsLaw.checks, {true, true, false});
        click("BtnCalculate");
        EXPECT_EQ(table(*this)[0], (RowTexts{std::string(16, '*'), "999G00", "999G00"}));
    });
    // Only the second click raises a message, because the overflow itself is silent.
    EXPECT_EQ(message_texts(), std::vector<std::string>{kFormatting});
}

// A tick count other than 2 is reported with the count; no box is read or
// written.
struct TickCase {
    // The form whose checkboxes are ticked.
    const TableFormUnderTest* form;
    // Holds zero, one or three ticks, never two.
    std::array<bool, 3> ticks;
    // The count as text, appended to the expected message and used in the test name.
    const char* count;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.form->name << " " << c.count; }

class TickCount : public TableFormTest, public ::testing::WithParamInterface<TickCase> {};

// Row 4's "x" would be malformed if it were read, so an unchanged table and a lone tick message
// show that no box was parsed.
TEST_P(TickCount, IsReportedAndNothingChanges) {
    const TickCase& c = GetParam();
    const TableTexts typed = rows(kEmpty, {{1, {"1", "2", "3"}}, {4, {"4K7", "x", ""}}});
    with_form(*c.form, [&] {
        tick(c.form->checks, c.ticks);
        type_table(*this, typed);
        click("BtnCalculate");
        EXPECT_EQ(table(*this), typed);
    });
    // An ASSERT is used so that the index below never reads past an empty message list.
    ASSERT_EQ(presenter.messages.size(), 1u);
    EXPECT_EQ(presenter.messages[0].text,
              std::string("You must tick 2 of the checkboxes, not ") + c.count);
    // The tick message is plain and has no title, unlike the formatting message whose text carries
    // its own line break.
    EXPECT_EQ(presenter.messages[0].kind, tk::MessageKind::Plain);
    EXPECT_EQ(presenter.messages[0].title, "");
}

// The one-tick case for the tuned circuit ticks the first box while the other forms tick the last,
// so both ends of the checkbox row are covered.
INSTANTIATE_TEST_SUITE_P(Forms, TickCount,
                         ::testing::Values(TickCase{&kOhmsLaw, {false, false, false}, "0"},
                                           TickCase{&kOhmsLaw, {false, false, true}, "1"},
                                           TickCase{&kOhmsLaw, {true, true, true}, "3"},
                                           TickCase{&kReactance, {false, false, false}, "0"},
                                           TickCase{&kReactance, {false, false, true}, "1"},
                                           TickCase{&kReactance, {true, true, true}, "3"},
                                           TickCase{&kTunedCircuit, {false, false, false}, "0"},
                                           TickCase{&kTunedCircuit, {true, false, false}, "1"},
                                           TickCase{&kTunedCircuit, {true, true, true}, "3"}),
                         [](const ::testing::TestParamInfo<TickCase>& info) {
                             // Builds names such as OhmsLaw_0Ticked, which requires form->name to
                             // be a valid identifier fragment.
                             return std::string(info.param.form->name) + "_" + info.param.count +
                                    "Ticked";
                         });

}  // namespace
}  // namespace voltara::testing

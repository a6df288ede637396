// Calculate on each network form, through the real boxes and button.
#include <map>
#include <string>
#include <vector>

#include "tests/networks/network_forms.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// The exact text of the message each rejected case expects, with a carriage return between its two
// sentences.
const std::string kEntryError =
    "Formatting error or missing data\rPlease check the data entry fields";

// One row of the Calculate table: what is typed into which box, then what every box and both
// result boxes must show after Calculate, and whether the entry is refused.
struct CalcCase {
    const char* name;
    // A function rather than a form object, so the table can be built as a static without
    // depending on when the forms come into being; it is called only inside the test body.
    const NetworkFormUnderTest& (*form)();
    std::map<std::string, std::string> typed;  // box -> what the user types
    // Every input box after Calculate; a box not named is empty. With
    // `rejected` the inputs must still hold what was typed.
    std::map<std::string, std::string> inputs;
    // Expected text of the series result box after Calculate; with two decimals, "4K7" and "3K3"
    // in series give "8K00".
    std::string series;
    // Expected parallel result; for 4K7 and 3K3 it is 4.7·3.3/8.0 = 1.93875 kilo-ohms, shown as
    // "1K94".
    std::string parallel;
    // When true, Calculate must show kEntryError once, and the inputs must keep exactly what was
    // typed. The result boxes still get the expected values, the zero texts in every such row.
    bool rejected = false;
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

// Function-local static: the table is built once, on first call, when INSTANTIATE_TEST_SUITE_P
// asks for it.
const std::vector<CalcCase>& cases() {
    static const std::vector<CalcCase> all = {
        // resistor form: series adds, parallel is product over sum
        {"ResAllEmpty", resistors, {}, {}, "0R00", "0R00"},
        {"ResSeriesAdds",
         resistors,
         {{"TBox1", "4K7"}, {"TBox2", "3K3"}},
         {{"TBox1", "4K70"}, {"TBox2", "3K30"}},
         "8K00",
         "0R00"},
        {"ResParallelPair",
         resistors,
         {{"TBox7", "4K7"}, {"TBox8", "3K3"}},
         {{"TBox7", "4K70"}, {"TBox8", "3K30"}},
         "0R00",
         "1K94"},
        {"ResParallelEqualPair",
         resistors,
         {{"TBox7", "10K"}, {"TBox12", "10K"}},
         {{"TBox7", "10K00"}, {"TBox12", "10K00"}},
         "0R00",
         "5K00"},
        {"ResParallelThree",
         resistors,
         {{"TBox7", "1K"}, {"TBox8", "1K"}, {"TBox9", "1K"}},
         {{"TBox7", "1K00"}, {"TBox8", "1K00"}, {"TBox9", "1K00"}},
         "0R00",
         "333R33"},
        {"ResZeroKeptInSeriesEmptiedInParallel",
         resistors,
         {{"TBox1", "0"}, {"TBox2", "K"}, {"TBox7", "R"}, {"TBox8", "."}, {"TBox9", "1K"}},
         {{"TBox1", "0R00"}, {"TBox2", "0R00"}, {"TBox9", "1K00"}},
         "0R00",
         "1K00"},
        {"ResMultipliers",
         resistors,
         {{"TBox1", "1m2"}, {"TBox6", "3M3"}, {"TBox10", "1.5"}},
         {{"TBox1", "1m20"}, {"TBox6", "3M30"}, {"TBox10", "1R50"}},
         "3M30",
         "1R50"},
        {"ResOverflow",
         resistors,
         {{"TBox1", "9999999999999G"}, {"TBox2", "9999999999999G"}},
         {{"TBox1", "9999999999999G00"}, {"TBox2", "9999999999999G00"}},
         "****************",
         "0R00"},
        {"ResWrongCaseInField4",
         resistors,
         {{"TBox1", "1K"}, {"TBox2", "2K"}, {"TBox3", "3K"}, {"TBox4", "4k7"}, {"TBox5", "5K"}},
         {},
         "0R00",
         "0R00",
         true},
        {"ResTrailingBlank",
         resistors,
         {{"TBox4", "4K7 "}, {"TBox7", "1K"}},
         {},
         "0R00",
         "0R00",
         true},
        {"ResBlanksOnly", resistors, {{"TBox3", "   "}}, {}, "0R00", "0R00", true},
        {"ResBadFirstField",
         resistors,
         {{"TBox1", "x"}, {"TBox7", "1K"}},
         {},
         "0R00",
         "0R00",
         true},
        {"ResResultBoxesAreNotRead",
         resistors,
         {{"TBox_SAnswer", "junk"}, {"TBox_PAnswer", "1K"}, {"TBox1", "1K"}},
         {{"TBox1", "1K00"}},
         "1K00",
         "0R00"},

        // capacitor form: series is product over sum, parallel adds, zeros
        // emptied in both columns
        {"CapAllEmpty", capacitors, {}, {}, "0p00", "0p00"},
        {"CapSeriesProductOverSum",
         capacitors,
         {{"TBox1", "10n"}, {"TBox2", "10n"}},
         {{"TBox1", "10n00"}, {"TBox2", "10n00"}},
         "5n00",
         "0p00"},
        {"CapParallelAdds",
         capacitors,
         {{"TBox7", "10n"}, {"TBox8", "10n"}},
         {{"TBox7", "10n00"}, {"TBox8", "10n00"}},
         "0p00",
         "20n00"},
        {"CapSingleSeries", capacitors, {{"TBox3", "4n7"}}, {{"TBox3", "4n70"}}, "4n70", "0p00"},
        {"CapZerosEmptiedInBothColumns",
         capacitors,
         {{"TBox1", "0"}, {"TBox2", "F"}, {"TBox7", "."}, {"TBox8", "0"}},
         {},
         "0p00",
         "0p00"},
        {"CapZeroTakesNoPart",
         capacitors,
         {{"TBox1", "0"}, {"TBox2", "10n"}, {"TBox7", "0"}, {"TBox8", "1n"}},
         {{"TBox2", "10n00"}, {"TBox8", "1n00"}},
         "10n00",
         "1n00"},
        {"CapMultipliers",
         capacitors,
         {{"TBox1", "100f"}, {"TBox7", "2F2"}, {"TBox8", "1n2"}},
         {{"TBox1", "100f00"}, {"TBox7", "2F20"}, {"TBox8", "1n20"}},
         "100f00",
         "2F20"},
        {"CapResistanceLetter",
         capacitors,
         {{"TBox1", "1n"}, {"TBox2", "4K7"}},
         {},
         "0p00",
         "0p00",
         true},
        {"CapUpperCaseN", capacitors, {{"TBox9", "1N2"}}, {}, "0p00", "0p00", true},
        {"CapTrailingBlank", capacitors, {{"TBox12", "1n2 "}}, {}, "0p00", "0p00", true},

        // inductor form: combined as the resistor form
        {"IndAllEmpty", inductors, {}, {}, "0H00", "0H00"},
        {"IndSeriesAdds",
         inductors,
         {{"TBox1", "10m"}, {"TBox2", "10m"}},
         {{"TBox1", "10m00"}, {"TBox2", "10m00"}},
         "20m00",
         "0H00"},
        {"IndParallelProductOverSum",
         inductors,
         {{"TBox7", "10m"}, {"TBox8", "10m"}},
         {{"TBox7", "10m00"}, {"TBox8", "10m00"}},
         "0H00",
         "5m00"},
        {"IndZeroKeptInSeriesEmptiedInParallel",
         inductors,
         {{"TBox1", "0"}, {"TBox2", "H"}, {"TBox7", "H"}, {"TBox8", "1K2"}},
         {{"TBox1", "0H00"}, {"TBox2", "0H00"}, {"TBox8", "1K20"}},
         "0H00",
         "1K20"},
        {"IndMultipliers",
         inductors,
         {{"TBox1", "2H2"}, {"TBox2", "4u7"}, {"TBox3", "1n5"}},
         {{"TBox1", "2H20"}, {"TBox2", "4u70"}, {"TBox3", "1n50"}},
         "2H20",
         "0H00"},
        {"IndCapacitanceLetter",
         inductors,
         {{"TBox1", "1m"}, {"TBox2", "4F7"}},
         {},
         "0H00",
         "0H00",
         true},
        {"IndLowerCaseH", inductors, {{"TBox2", "1h"}}, {}, "0H00", "0H00", true},
        {"IndExponent", inductors, {{"TBox7", "1e-3"}}, {}, "0H00", "0H00", true},
        {"IndSign", inductors, {{"TBox8", "-1m"}}, {}, "0H00", "0H00", true},
    };
    return all;
}

// Joins the form fixture's helpers (with_form, type, click, text, presenter) with a CalcCase
// parameter.
class Calculate : public NetworkFormTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(Calculate, RewritesInputsAndWritesBothResults) {
    const CalcCase& c = GetParam();
    with_form(c.form(), [&] {
        // Boxes are typed in the map's key order, which is alphabetical, so "TBox10" comes before
        // "TBox2"; no case depends on typing order.
        for (const auto& [name, typed] : c.typed) type(name, typed);
        click("BtnCalculate");

        // All twelve input boxes are checked, not only the typed ones. A box that Calculate
        // empties, such as a zero in the resistor parallel column, must then read "".
        for (int k = 1; k <= 12; ++k) {
            const std::string name = "TBox" + std::to_string(k);
            // A refused entry leaves the boxes untouched, so it is compared with what was typed;
            // an accepted one is compared with the rewritten text.
            const auto& source = c.rejected ? c.typed : c.inputs;
            const auto it = source.find(name);
            // Streaming the box name labels a failure with the box that differed.
            EXPECT_EQ(text(name), it == source.end() ? "" : it->second) << name;
        }
        EXPECT_EQ(text("TBox_SAnswer"), c.series);
        EXPECT_EQ(text("TBox_PAnswer"), c.parallel);
        if (c.rejected) {
            EXPECT_EQ(message_texts(), std::vector<std::string>{kEntryError});
            // ASSERT rather than EXPECT, so an empty message list ends the test before messages[0]
            // is read.
            ASSERT_EQ(presenter.messages.size(), 1u);
            EXPECT_EQ(presenter.messages[0].kind, tk::MessageKind::Plain);
        } else {
            // An accepted Calculate must show no message at all, not even a plain one.
            EXPECT_TRUE(presenter.messages.empty());
        }
    });
}

// The case name becomes the test name's suffix, so each name in cases() must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(NetworkForms, Calculate, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The results are written once the message has been dismissed, in the error
// path as in the other.
TEST_F(NetworkFormTest, ResultsAreWrittenAfterTheMessageIsDismissed) {
    with_form(resistors(), [&] {
        // A result box holding "old" shows whether the results have been written by the time the
        // message appears.
        type("TBox_SAnswer", "old");
        type("TBox1", "bad");
        std::string shown_meanwhile;
        // Runs while the error message is being presented, before it is dismissed, and records the
        // series result box at that moment.
        presenter.on_present = [&](const tk::Message&) { shown_meanwhile = text("TBox_SAnswer"); };
        click("BtnCalculate");
        // Still "old" means the results are not written before the message is dismissed.
        EXPECT_EQ(shown_meanwhile, "old");
        // After dismissal the zero result is written, even though "bad" was refused.
        EXPECT_EQ(text("TBox_SAnswer"), "0R00");
    });
}

}  // namespace
}  // namespace voltara::testing

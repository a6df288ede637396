/*
 * Checks the comma-ended record that a form's fields are stored in. encode_record writes each text
 * followed by a comma, then, when given, the decimals count right-aligned ten wide and a comma.
 * split_record cuts a record into the fields its commas end. plan_load maps those fields onto a
 * RecordLayout: first the layout's texts in order, then the decimals field, with anything beyond
 * counted as surplus. Most cases share the resistor layout and texts built below, so one encoded
 * record serves as the worked example.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "frame/record.h"

namespace {

using voltara::frame::encode_record;
using voltara::frame::plan_load;
using voltara::frame::RecordLayout;
using voltara::frame::split_record;

// Fourteen texts, one per resistor_layout field: the first of the twelve inputs and both answers
// are filled, and the rest are empty.
std::vector<std::string> resistor_texts() {
    std::vector<std::string> texts(14);
    texts[0] = "4K70";
    texts[12] = "4K70";
    texts[13] = "0R00";
    return texts;
}

// Twelve input fields TBox1 to TBox12, then the two answer fields. decimals keeps its default,
// which the last test turns off.
RecordLayout resistor_layout() {
    RecordLayout layout;
    layout.file = "Resistors.txt";
    for (int k = 1; k <= 12; ++k) layout.fields.push_back("TBox" + std::to_string(k));
    layout.fields.push_back("TBox_SAnswer");
    layout.fields.push_back("TBox_PAnswer");
    return layout;
}

TEST(EncodeRecord, TheResistorWorkedExampleIs37Bytes) {
    const std::string bytes = encode_record(resistor_texts(), 2);
    // The 12 text bytes and 14 commas make 26; the ten-wide decimals field and its comma add 11,
    // giving 37.
    EXPECT_EQ(bytes, "4K70,,,,,,,,,,,,4K70,0R00,         2,");
    EXPECT_EQ(bytes.size(), 37u);
}

TEST(EncodeRecord, WritesTextsExactlyAndTheDecimalsTenWide) {
    EXPECT_EQ(encode_record({"  4K7 ", "", "\t"}, 12), "  4K7 ,,\t,        12,");
    // Without decimals no field is written for them at all, not even an empty one.
    EXPECT_EQ(encode_record({"a", "b"}, std::nullopt), "a,b,");
    EXPECT_EQ(encode_record({}, 0), "         0,");
}

TEST(SplitRecord, EveryCommaEndsAFieldAndTheTailIsDropped) {
    EXPECT_EQ(split_record(""), std::vector<std::string>{});
    // A text with no comma ends no field, so nothing is returned.
    EXPECT_EQ(split_record("4K7"), std::vector<std::string>{});
    EXPECT_EQ(split_record(",,"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(split_record(" a ,b,tail"), (std::vector<std::string>{" a ", "b"}));
}

TEST(SplitRecord, RoundTripsAnEncodedRecord) {
    const auto texts = resistor_texts();
    std::vector<std::string> expected = texts;
    // The decimals come back as a fifteenth field, with their padding spaces kept.
    expected.push_back("         2");
    EXPECT_EQ(split_record(encode_record(texts, 2)), expected);
}

TEST(PlanLoad, AWholeRecordGivesEveryTextAndTheDecimals) {
    const auto plan = plan_load(resistor_layout(), encode_record(resistor_texts(), 5));
    EXPECT_EQ(plan.texts, resistor_texts());
    ASSERT_TRUE(plan.decimals.has_value());
    EXPECT_EQ(*plan.decimals, 5.0);
    EXPECT_EQ(plan.surplus, 0);
}

TEST(PlanLoad, AShortRecordGivesOnlyTheFieldsItHolds) {
    // Only the two comma-ended fields count; the unterminated "3K" gives neither decimals nor
    // surplus.
    const auto plan = plan_load(resistor_layout(), "1K,2K,3K");
    EXPECT_EQ(plan.texts, (std::vector<std::string>{"1K", "2K"}));
    EXPECT_FALSE(plan.decimals.has_value());
    EXPECT_EQ(plan.surplus, 0);
}

TEST(PlanLoad, CountsEachFieldBeyondTheLast) {
    const std::string fifteen = encode_record(resistor_texts(), 2);
    // Fifteen fields fill the texts and the decimals, and each further comma-ended field adds one
    // to surplus.
    EXPECT_EQ(plan_load(resistor_layout(), fifteen + "x,").surplus, 1);
    EXPECT_EQ(plan_load(resistor_layout(), fifteen + "x,,").surplus, 2);
    EXPECT_EQ(plan_load(resistor_layout(), fifteen + "x,,").texts.size(), 14u);
}

TEST(PlanLoad, OnlyTheFirst64KiBCount) {
    // A record whose last comma is the bound's last byte loads whole; one
    // byte longer, its decimals field ends beyond the bound and is not read.
    constexpr std::size_t k64KiB = 65536;
    for (const std::size_t size : {k64KiB, k64KiB + 1}) {
        std::vector<std::string> texts(14);
        texts[0] = std::string(size - 25, 'a');  // 14 commas and the 11-byte decimals field
        const std::string record = encode_record(texts, 5);
        ASSERT_EQ(record.size(), size);
        const auto plan = plan_load(resistor_layout(), record);
        EXPECT_EQ(plan.texts, texts) << size;
        EXPECT_EQ(plan.decimals.has_value(), size == k64KiB) << size;
    }
}

TEST(PlanLoad, ShowsAtMost300SurplusMessages) {
    struct Case {
        std::size_t commas;
        int surplus;
    };
    // For example, 16 empty fields fill 14 texts and the decimals and leave 1 surplus; 316 commas
    // would give 301 surplus, which is capped at 300.
    const Case cases[] = {{16, 1},    {17, 2},    {300, 285},  // the most that 300 bytes can give
                          {315, 300}, {316, 300}, {65536, 300}};
    for (const Case& c : cases) {
        const auto plan = plan_load(resistor_layout(), std::string(c.commas, ','));
        EXPECT_EQ(plan.surplus, c.surplus) << c.commas << " commas";
        // The form's own fields load as ever.
        EXPECT_EQ(plan.texts, std::vector<std::string>(14)) << c.commas << " commas";
        // An empty decimals field reads as 0, so the value is present rather than nullopt.
        EXPECT_EQ(plan.decimals, std::optional<double>(0)) << c.commas << " commas";
    }
}

TEST(PlanLoad, ReadsTheDecimalsFieldByItsDecimalPrefix) {
    const std::string texts(14, ',');
    struct Case {
        const char* field;
        double value;
    };
    // Leading spaces are skipped and reading stops at the first character that cannot continue a
    // number, so "abc" and "" give 0 while " 7.9x" gives 7.9.
    const Case cases[] = {{"         5", 5}, {"99", 99}, {"abc", 0}, {"", 0}, {" 7.9x", 7.9}};
    for (const Case& c : cases) {
        const auto plan = plan_load(resistor_layout(), texts + c.field + ",");
        ASSERT_TRUE(plan.decimals.has_value()) << c.field;
        EXPECT_EQ(*plan.decimals, c.value) << c.field;
    }
}

TEST(PlanLoad, WithoutADecimalsFieldTheNextFieldIsSurplus) {
    RecordLayout layout = resistor_layout();
    layout.decimals = false;
    // With decimals off, the fifteenth field "2" is counted as surplus instead.
    const auto plan = plan_load(layout, std::string(14, ',') + "2,");
    EXPECT_EQ(plan.texts.size(), 14u);
    EXPECT_FALSE(plan.decimals.has_value());
    EXPECT_EQ(plan.surplus, 1);
}

}  // namespace

// A result field written at 1 decimal or more, unless negative or asterisks,
// is engineering value text of its family, and its parser reads it back as
// exactly the value the field shows.

#include "common/notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

using namespace voltara;

namespace {

// Pairs one family's formatter with its parser. letters maps each letter the formatter writes to
// its multiplier, which shown_value uses to work out the value a field shows.
struct Family {
    const char* name;
    std::string (*format)(double, int, int);
    double (*parse)(std::string_view, bool&);
    // The letters its formatter writes and what each stands for.
    std::map<char, double> letters;
};

// Each family lists only its own letters, so a field carrying another family's letter fails in
// shown_value.
const Family kFamilies[] = {
    {"resistance",
     NUMTORES,
     RESTONUM,
     {{'G', 1e9},
      {'M', 1e6},
      {'K', 1e3},
      {'R', 1.0},
      {'m', 1e-3},
      {'u', 1e-6},
      {'n', 1e-9},
      {'p', 1e-12}}},
    {"capacitance",
     NUMTOCAP,
     CAPTONUM,
     {{'F', 1.0}, {'m', 1e-3}, {'u', 1e-6}, {'n', 1e-9}, {'p', 1e-12}, {'f', 1e-15}}},
    {"inductance",
     NUMTOIND,
     INDTONUM,
     {{'K', 1e3}, {'H', 1.0}, {'m', 1e-3}, {'u', 1e-6}, {'n', 1e-9}, {'p', 1e-12}}},
    {"frequency",
     NUMTOFREQ,
     FREQTONUM,
     {{'T', 1e12}, {'G', 1e9}, {'M', 1e6}, {'K', 1e3}, {'H', 1.0}, {'m', 1e-3}}},
    {"voltage",
     NUMTOVOLTS,
     VOLTSTONUM,
     {{'G', 1e9},
      {'M', 1e6},
      {'K', 1e3},
      {'V', 1.0},
      {'m', 1e-3},
      {'u', 1e-6},
      {'n', 1e-9},
      {'p', 1e-12}}},
    {"current",
     NUMTOAMPS,
     AMPSTONUM,
     {{'G', 1e9},
      {'M', 1e6},
      {'K', 1e3},
      {'A', 1.0},
      {'m', 1e-3},
      {'u', 1e-6},
      {'n', 1e-9},
      {'p', 1e-12}}},
};

// The value a field shows: its digits read as a decimal ("C"-locale strtod,
// correctly rounded) times the multiplier of its letter.
double shown_value(const Family& family, const std::string& text) {
    // Every non-digit becomes '.', and the last one is kept as the letter: "4K70" turns into
    // "4.70" with K, giving 4.70 × 1e3 = 4700. A field with no letter leaves letter at 0, and a
    // field written with a '.' keeps '.' as its letter. Neither is in the map, so both fail.
    std::string digits = text;
    char letter = 0;
    for (char& c : digits) {
        if (c < '0' || c > '9') {
            letter = c;
            c = '.';
        }
    }
    const auto it = family.letters.find(letter);
    if (it == family.letters.end()) {
        ADD_FAILURE() << family.name << ": field " << text << " has no letter of its family";
        return 0.0;
    }
    return std::strtod(digits.c_str(), nullptr) * it->second;
}

TEST(ReadBack, EveryFamilyReadsItsFieldsBackAsShown) {
    // The seed is fixed, so a failing text recurs on every run; values span 1e-17 up to just below
    // 1e16.
    std::mt19937_64 rng(1234567);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-17, 15);
    std::uniform_int_distribution<int> decimals(1, 12);
    for (const Family& family : kFamilies) {
        int checked = 0;
        for (int i = 0; i < 40000; ++i) {
            double value = mantissa(rng) * std::pow(10.0, exponent(rng));
            // One draw in eight is rounded to a whole number, one to thousandths and one set to
            // zero; the rest keep full precision.
            switch (rng() % 8) {
                case 0: value = std::round(value); break;                    // whole numbers
                case 1: value = std::round(value * 1000.0) / 1000.0; break;  // typed-looking values
                case 2: value = 0.0; break;
                default: break;
            }
            const int d = decimals(rng);
            const std::string text = family.format(value, 16, d);
            // Empty, negative and asterisk fields are not value text, so they are skipped and not
            // counted.
            if (text.empty() || text[0] == '-' || text[0] == '*') {
                continue;
            }
            ++checked;
            bool valid = true;
            const double read = family.parse(text, valid);
            ASSERT_TRUE(valid) << family.name << " " << text;
            ASSERT_EQ(read, shown_value(family, text))
                << family.name << " value=" << value << " decimals=" << d << " text=" << text;
        }
        // More than 30000 of the 40000 draws must be checked, so the skips cannot leave a family
        // barely tested.
        EXPECT_GT(checked, 30000) << family.name;
    }
}

TEST(ReadBack, ZeroDecimalFieldsReadBackInTheBaseUnit) {
    bool valid = true;
    // At zero decimals the parser gives 5.0 for 4700 and 1.0 for 1.2e-9, not the value with its
    // multiplier. The exact read-back rule above holds only from 1 decimal up.
    EXPECT_EQ(RESTONUM(NUMTORES(4700.0, 16, 0), valid), 5.0);
    EXPECT_EQ(CAPTONUM(NUMTOCAP(1.2e-9, 16, 0), valid), 1.0);
    EXPECT_TRUE(valid);
}

}  // namespace

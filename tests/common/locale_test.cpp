// The notation is the same under any C locale: a decimal-comma locale
// changes no digit written and no value read.

#include "common/notation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

using namespace voltara;

namespace {

// Runs every formatter over the same values, so any digit or separator that depends on the locale
// shows up as a difference between the two runs.
std::vector<std::string> sample_texts() {
    std::vector<std::string> out;
    for (double x : {4.7, 0.015, -9.996, 1234.5678, 8.575, 1e-13, 3.3e6}) {
        out.push_back(fixed_width_text(x, 16, 2));
        out.push_back(NUMTORES(x, 16, 2));
        out.push_back(NUMTOCAP(x, 16, 3));
        out.push_back(NUMTOIND(x, 16, 1));
        out.push_back(NUMTOFREQ(x, 16, 12));
        out.push_back(NUMTOVOLTS(x, 16, 2));
        out.push_back(NUMTOAMPS(x, 16, 2));
    }
    return out;
}

// "1,5" is included so that a reader following the locale would return 1.5 under a comma locale
// instead of stopping at the comma. One valid flag is shared by all five reader calls.
std::vector<double> sample_values(bool& valid) {
    std::vector<double> out;
    for (const char* t : {"4.7", "-0.25", "1,5", "123456789.123456789", ".5"}) {
        out.push_back(decimal_prefix_value(t));
    }
    out.push_back(RESTONUM("4.7", valid));
    out.push_back(RESTONUM("4K7", valid));
    out.push_back(CAPTONUM("1n2", valid));
    out.push_back(FREQTONUM("2.45", valid));
    out.push_back(VOLTSTONUM("0.6", valid));
    return out;
}

// Switches to a decimal-comma locale, the system's or the one the build made.
bool use_decimal_comma_locale() {
    // Tries common installed locale names first. Failing those, it points LOCPATH at the build's
    // locale directory for a single setlocale call and then removes LOCPATH, so later locale loads
    // are not redirected.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            return true;
        }
    }
    ::setenv("LOCPATH", VOLTARA_TEST_LOCALE_DIR, 1);
    const bool found = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    return found;
}

struct RestoreCLocale {
    ~RestoreCLocale() { std::setlocale(LC_ALL, "C"); }
};

TEST(Locale, DecimalCommaChangesNothing) {
    // Resets the locale to "C" on every way out, including the skip and a failed ASSERT, so later
    // tests never run under the comma locale.
    const RestoreCLocale restore;
    bool valid_c = true;
    const std::vector<std::string> texts_c = sample_texts();
    // The "C" results are taken before the switch, while the process is still in its starting
    // locale.
    const std::vector<double> values_c = sample_values(valid_c);

    if (!use_decimal_comma_locale()) {
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    }
    // Without this check an unchanged decimal point would make the equality checks below pass
    // trivially.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    bool valid_de = true;
    const std::vector<std::string> texts_de = sample_texts();
    const std::vector<double> values_de = sample_values(valid_de);

    EXPECT_EQ(texts_de, texts_c);
    EXPECT_EQ(values_de, values_c);
    EXPECT_TRUE(valid_c);
    EXPECT_EQ(valid_de, valid_c);
    // and the "C" results are the expected ones, not merely equal
    EXPECT_EQ(values_c[0], 4.7);
    // values_c[2] comes from "1,5", which is read only up to the comma. texts_c[0] is 4.7 at 2
    // decimals, right-aligned in 16 characters.
    EXPECT_EQ(values_c[2], 1.0);
    EXPECT_EQ(texts_c[0], "            4.70");
}

}  // namespace

// The six result formatters, width 16 and 1 to 12 decimals, on finite values
// of zero or more made from the input bytes. A result field is either 16
// asterisks (only for a value too wide for the field) or digits, the range's
// letter in place of the point and exactly `decimals` digits, with
// - the letter of the range chosen on the raw value;
// - the digits of the scaled value rounded half up at the last place (checked
//   against its exact expansion wherever the rest is not within a hair of
//   half a unit, where the program's own digit rule decides);
// - read back by the family's parser, with the flag still set, as exactly the
//   value its digits show times the letter's multiplier.
//
// The input's first byte chooses how the value is made, so that the corpus
// reaches ties, values just below a tie and the edges of every range:
//   0: the next 8 bytes are the double's bits;
//   1: a decimal mantissa of up to 17 digits and a power of ten from -40 to 23;
//   2: a power of ten from -18 to 15 moved by up to 64 representable steps.
// The decimals are 1 + (last byte mod 12).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/oracle.h"

using namespace voltara::fuzz;

namespace {

constexpr int kWidth = 16;

std::uint64_t take_u64(const std::uint8_t* data, std::size_t size, std::size_t from) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8 && from + i < size; ++i) {
        v |= static_cast<std::uint64_t>(data[from + i]) << (8 * i);
    }
    return v;
}

double make_value(const std::uint8_t* data, std::size_t size) {
    const std::uint64_t bits = take_u64(data, size, 1);
    switch (data[0] % 3) {
        case 0: {
            double x;
            std::memcpy(&x, &bits, sizeof x);
            return x;
        }
        case 1: {
            const auto mantissa = static_cast<unsigned long long>(bits % 100000000000000000ULL);
            const int exponent = static_cast<int>(size > 9 ? data[9] % 64 : 0) - 40;
            char text[48];
            std::snprintf(text, sizeof text, "%llue%d", mantissa, exponent);
            return std::strtod(text, nullptr);
        }
        default: {
            const int power = static_cast<int>(bits % 34) - 18;
            double x = std::strtod(("1e" + std::to_string(power)).c_str(), nullptr);
            const int steps = static_cast<int>((bits >> 8) % 129) - 64;
            for (int i = 0; i < std::abs(steps); ++i) {
                x = std::nextafter(x, steps < 0 ? 0.0 : std::numeric_limits<double>::infinity());
            }
            return x;
        }
    }
}

// The field the value must give, from the exact decimal expansion of the
// scaled value (glibc prints it exactly): its digits at `decimals` places,
// rounded up when the rest is half a unit or more. Empty when the rest lies so
// close below half a unit (or within a hair above it) that the program's own
// digit rule decides; "*" when the rounded digits do not fit.
std::string expected_digits(double scaled, int decimals, int int_places) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 30, scaled);
    std::string text(buf);
    const std::size_t point = text.find('.');
    const std::string rest = "0." + text.substr(point + 1 + static_cast<std::size_t>(decimals));
    text.resize(point + 1 + static_cast<std::size_t>(decimals));
    const double half = std::strtod(rest.c_str(), nullptr) - 0.5;
    // Digits shown from the first that is not 0. With s of them (1 to 15) a
    // rest of 4 followed by 9s up to the 16th significant digit may round up
    // too, which reaches down to 0.5 - 10^(s - 16) units.
    int shown = 0;
    for (const char c : text) {
        if (shown > 0 || (c >= '1' && c <= '9')) {
            shown += is_digit(c) ? 1 : 0;
        }
    }
    // The digits come from repeated multiplication by 10, each product
    // rounded: by the last place their rest may be off by about 10^(d - 16)
    // units, so a rest that close to half a unit is left to that rule too.
    const double drift = std::max(1e-9, std::pow(10.0, decimals - 14));
    const double below =
        std::max(drift, shown >= 1 && shown <= 15 ? std::pow(10.0, shown - 16) : 0.0);
    if (half > -below && half < drift) {
        return {};
    }
    if (half > 0) {
        std::size_t i = text.size();
        for (;;) {
            if (i == 0) {
                text.insert(text.begin(), '1');
                break;
            }
            char& c = text[--i];
            if (c == '.') {
                continue;
            }
            if (c != '9') {
                ++c;
                break;
            }
            c = '0';
        }
    }
    if (text.find('.') > static_cast<std::size_t>(int_places)) {
        return "*";
    }
    return text;
}

void check(const Family& f, double value, int decimals) {
    const std::string text = f.format(value, kWidth, decimals);
    const std::string about = std::string(f.name) + " of " + show(value) + " at " +
                              std::to_string(decimals) + " decimals gave \"" + text + "\"";

    const Range& range = range_of(f, value);
    const double scaled = scale(range, value);
    const int int_places = kWidth - decimals - 1;
    const double unit = std::pow(10.0, -decimals);
    const double slack = 8 * ulp(scaled) + 1e-15;
    const std::string expected = expected_digits(scaled, decimals, int_places);

    if (text.find('*') != std::string::npos) {
        if (text != std::string(kWidth, '*')) {
            fail("partly starred field", text, about);
        }
        // Only a value whose digits, rounded up, reach beyond the integer
        // places may overflow.
        if ((!expected.empty() && expected != "*") ||
            scaled + unit + slack < std::pow(10.0, int_places)) {
            fail("a value that fits shows as asterisks", text, about + ", expected " + expected);
        }
        return;
    }
    if (expected == "*") {
        fail("a value too wide for the field shows digits", text, about);
    }

    // Shape: digits, the letter, `decimals` digits; no superfluous leading 0.
    const std::size_t at = text.size() - static_cast<std::size_t>(decimals) - 1;
    if (text.size() < static_cast<std::size_t>(decimals) + 2 || text.size() > kWidth) {
        fail("result of the wrong length", text, about);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != at && !is_digit(text[i])) {
            fail("result field holds something besides digits and one letter", text, about);
        }
    }
    if (text[at] != range.letter) {
        fail("wrong range letter", text, about + ", expected the letter " + range.letter);
    }
    if (at > 1 && text[0] == '0') {
        fail("leading zero", text, about);
    }

    // The digits are the scaled value rounded at the last place: half a unit
    // or more rounds up. Next to half a unit the program's own digit rule
    // decides; the digits must then still lie within one unit.
    std::string digits = text;
    digits[at] = '.';
    if (!expected.empty() && digits != expected) {
        fail("wrongly rounded digits", text,
             about + ", expected " + expected + " from " + show(scaled));
    }
    const double shown = read_digits(digits);
    if (std::fabs(shown - scaled) > unit * (1 + 1e-9) + slack + 4 * ulp(shown)) {
        fail("digits too far from the value", text, about + ", scaled value " + show(scaled));
    }

    bool valid = true;
    const double back = f.parse(text, valid);
    const double want = shown * factor_of(f, range.letter);
    if (!valid || back != want) {
        fail("result does not read back as the value it shows", text,
             about + ", read back " + show(back) + (valid ? "" : " (flag cleared)") +
                 ", expected " + show(want));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const double value = std::fabs(make_value(data, size));
    if (!std::isfinite(value)) {
        return 0;
    }
    const int decimals = 1 + data[size - 1] % 12;
    for (const Family& f : kFamilies) {
        check(f, value, decimals);
    }
    return 0;
}

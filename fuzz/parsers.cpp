// The six engineering value parsers on arbitrary bytes. For every family:
// - with the flag already false the result is 0 and the flag stays false;
// - the flag stays true exactly when the text holds only digits and at most
//   one marker (the point or one of the family's letters);
// - a bad text gives 0;
// - a good text gives its digits, the marker read as the point, times the
//   letter's multiplier.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/oracle.h"

using namespace voltara::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (const Family& f : kFamilies) {
        bool cleared = false;
        if (f.parse(text, cleared) != 0.0 || cleared) {
            fail(f.name, text,
                 "a parse with the flag already false must give 0 and leave it false");
        }

        int markers = 0;
        bool other = false;
        std::size_t marker_at = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (is_digit(c)) {
                continue;
            }
            if (c == '.' || f.letters.find(c) != std::string_view::npos) {
                ++markers;
                marker_at = i;
            } else {
                other = true;
            }
        }
        const bool good = !other && markers <= 1;

        bool valid = true;
        const double value = f.parse(text, valid);
        if (valid != good) {
            fail(f.name, text, good ? "good text cleared the flag" : "bad text left the flag set");
        }
        if (!good) {
            if (value != 0.0) {
                fail(f.name, text, "bad text gave " + show(value) + ", not 0");
            }
            continue;
        }

        std::string digits(text);
        double factor = 1.0;
        if (markers == 1 && digits[marker_at] != '.') {
            factor = factor_of(f, digits[marker_at]);
            digits[marker_at] = '.';
        }
        const double x = read_digits(digits);
        if (!same_reading(value, x, factor, count_digits(text))) {
            fail(f.name, text, "read " + show(value) + ", expected " + show(x * factor));
        }
    }
    return 0;
}

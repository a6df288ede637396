// Decimal prefix reading on arbitrary bytes: never a crash or undefined
// behaviour, never NaN, a finite number for every prefix within the range of
// a double (only digits beyond the largest double read as an infinity of the
// prefix's sign), and the number that the text's prefix spells (blanks, TABs,
// CR and LF skipped, one sign, digits with at most one point), exactly while
// it has at most 18 digits. Long inputs (the corpus
// holds some of thousands of digits) must read in linear time; the fuzzer's
// -timeout catches one that does not.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/oracle.h"

using namespace voltara::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = voltara::decimal_prefix_value(text);

    if (std::isnan(value)) {
        fail("decimal prefix reading gave NaN", text);
    }

    std::size_t i = 0;
    while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    double sign = 1.0;
    if (i < size && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1.0 : 1.0;
        ++i;
    }
    const std::size_t start = i;
    bool point = false;
    while (i < size && (is_digit(text[i]) || (text[i] == '.' && !point))) {
        point = point || text[i] == '.';
        ++i;
    }
    const std::string_view number = text.substr(start, i - start);
    const double want = read_digits(number);
    if (std::isinf(value) && !std::isinf(want)) {
        fail("decimal prefix reading overflowed on a number within range", text,
             "read " + show(value) + ", expected " + show(sign * want));
    }
    if (!same_reading(std::fabs(value), want, 1.0, count_digits(number)) ||
        (value != 0.0 && std::signbit(value) != (sign < 0))) {
        fail("decimal prefix reading gave the wrong number", text,
             "read " + show(value) + ", expected " + show(sign * want));
    }
    return 0;
}

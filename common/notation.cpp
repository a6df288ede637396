/*
 * Converts between doubles and the engineering text the forms show. The *TONUM parsers read digits
 * with at most one marker, either a point or a letter of the family; a letter stands where the
 * point would be and scales the value, so "4K7" is 4700. The NUMTO* formatters pick the first
 * matching row of a range table and scale the value. write_fixed then lays out and rounds the
 * digits in a fixed width, the leading blanks are dropped, and the row's letter replaces the
 * point. The parsers share the caller's valid flag: once it is false, later parses return 0
 * without reading their text.
 */
#include "common/notation.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <system_error>

namespace voltara {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Texts up to this length are handled in a buffer on the stack.
constexpr std::size_t kStackText = 64;

// ---- Fixed-width number text -------------------------------------------------

// Next digit of a fraction 0 <= f < 1: f is multiplied by 10 in double
// precision, the integer part is the digit and the rest stays in f. The
// subtraction is exact, so only the multiplication rounds.
inline int next_digit(double& f) {
    // Example: f = 0.25 becomes 2.5, the digit is 2 and f is left at 0.5; the next call gives 5
    // and leaves 0.
    f *= 10.0;
    int g = static_cast<int>(f);
    if (g > 9) {
        g = 9;  // cannot happen for f < 1; kept so a digit is always a digit
    }
    f -= g;
    return g;
}

// Writes the fixed-width text of x into out[0, width). width >= 1.
void write_fixed(double x, int width, int decimals, char* out) {
    // Every failure below fills the whole field with '*', so the caller still gets exactly width
    // characters.
    const auto stars = [&] { std::memset(out, '*', static_cast<std::size_t>(width)); };

    if (decimals < 0) {
        decimals = 0;
    }
    // A point needs a digit before it, so width 1 drops the decimals. Otherwise the field is
    // int_places digits, the point, then the decimals; width 6 with 2 decimals gives 3 integer
    // places.
    const bool has_point = decimals > 0 && width > 1;
    const int frac_places = has_point ? decimals : 0;
    const int int_places = has_point ? width - decimals - 1 : width;
    // Too many decimals for the width gives stars; so do an infinity and a NaN. Width 3 with 2
    // decimals leaves 0 integer places.
    if (int_places <= 0 || !std::isfinite(x)) {
        stars();
        return;
    }

    const bool negative = x < 0;
    const double magnitude = std::fabs(x);
    const double whole = std::trunc(magnitude);
    double fraction = magnitude - whole;  // exact

    // Integer part, right-aligned in the integer places.
    int pos = int_places - 1;
    // Below 1e19 the integral part fits in 64 unsigned bits, whose limit is about 1.8e19, so its
    // digits come from division by 10, right to left. A digit that would land left of the field
    // gives stars, as 999 does in two integer places.
    if (whole < 1e19) {
        auto n = static_cast<std::uint64_t>(whole);
        do {
            if (pos < 0) {
                stars();
                return;
            }
            out[pos--] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
    } else {
        // Twenty digits or more: the exact digits of the integral double.
        char digits[320];
        // With precision 0, to_chars writes every digit of the integral value. The largest finite
        // double has 309 digits, which fit in the 320-char buffer.
        const auto res =
            std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
        const auto len = static_cast<int>(res.ptr - digits);
        if (res.ec != std::errc() || len > int_places) {
            stars();
            return;
        }
        // This leaves pos one place left of the first copied digit, the same state the loop above
        // ends in.
        pos -= len;
        std::memcpy(out + pos + 1, digits, static_cast<std::size_t>(len));
    }
    const int first_digit = pos + 1;
    // The blanks left of the first digit are the room that a rounding carry and the minus sign use
    // later.
    std::memset(out, ' ', static_cast<std::size_t>(first_digit));

    // Decimal places.
    if (has_point) {
        out[int_places] = '.';
        // These digits are cut, not rounded; the step below rounds from the next digit. For
        // 3.14159 in width 6 with 2 decimals, the field so far is "  3.14".
        for (int k = 0; k < frac_places; ++k) {
            out[int_places + 1 + k] = static_cast<char>('0' + next_digit(fraction));
        }
    }

    // Significant digits shown: from the leftmost non-zero digit to the last
    // place, the point not counted.
    int significant = 0;
    // In "  3.14" the first non-zero digit is at index 2, an integer place, so significant is 6 -
    // 2 - 1 = 3. When no non-zero digit is shown, as for 0.04 with one decimal, it stays 0, and
    // that turns off the near-tie check.
    for (int i = first_digit; i < width; ++i) {
        if (out[i] >= '1' && out[i] <= '9') {
            significant = width - i - ((has_point && i < int_places) ? 1 : 0);
            break;
        }
    }

    // r is the first dropped digit, and 5 or more rounds up. For 3.14159, r is 1, so "3.14" stays.
    const int r = next_digit(fraction);
    bool round_up = r >= 5;
    if (r == 4 && significant >= 1 && significant <= 15) {
        // Stored just below a tie: every digit after r up to the 16th
        // significant one is 9 and the 17th is 2 or more.
        bool nines = true;
        // r is significant digit number significant+1. This loop reads places significant+2
        // through 16, and the test after it reads the 17th.
        for (int k = significant + 2; k <= 16 && nines; ++k) {
            nines = next_digit(fraction) == 9;
        }
        round_up = nines && next_digit(fraction) >= 2;
    }

    if (round_up) {
        // The carry walks right to left and skips the point. 9.96 in width 4 with 1 decimal is "
        // 9.9" with r = 6; both 9s turn to 0, then the blank takes '1', giving "10.0".
        int i = width - 1;
        for (;;) {
            if (i < 0) {
                stars();  // the carry left the field
                return;
            }
            char& c = out[i];
            if (c == '.') {
                --i;
            } else if (c == ' ') {
                c = '1';
                break;
            } else if (c == '9') {
                c = '0';
                --i;
            } else {
                ++c;
                break;
            }
        }
    }

    if (negative) {
        // The minus goes in the blank just left of the leftmost non-blank character, and only when
        // a digit 1 to 9 is shown. -0.04 in width 4 with 1 decimal prints " 0.0", not "-0.0".
        int leftmost = -1;
        bool nonzero = false;
        for (int i = 0; i < width; ++i) {
            const char c = out[i];
            if (c == ' ') {
                continue;
            }
            if (leftmost < 0) {
                leftmost = i;
            }
            if (c >= '1' && c <= '9') {
                nonzero = true;
                break;
            }
        }
        if (nonzero) {
            if (leftmost == 0) {
                stars();  // no place left for the sign
                return;
            }
            out[leftmost - 1] = '-';
        }
    }
}

// ---- Decimal reading ---------------------------------------------------------

// The value of [first, last), which holds only digits and at most one point,
// as the nearest double; 0 when it holds no digit.
double read_plain_decimal(const char* first, const char* last) {
    double value = 0.0;
    const auto res = std::from_chars(first, last, value, std::chars_format::fixed);
    if (res.ec == std::errc()) {
        return value;
    }
    // from_chars reports out of range both when the value overflows and when it underflows. The
    // digits before the point tell the two apart: "1" followed by 400 zeros gives infinity, and
    // "0." followed by 400 zeros and a 1 gives 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: too large when a non-zero digit
        // stands before the point, otherwise too small.
        for (const char* p = first; p != last && *p != '.'; ++p) {
            if (*p != '0') {
                return std::numeric_limits<double>::infinity();
            }
        }
    }
    return 0.0;  // no digit, or a value below the smallest double
}

// ---- Engineering value parsing -------------------------------------------------

struct Multiplier {
    char letter;
    double factor;
};

// The marker set of a family is its letters and the point.
double parse_value(std::string_view text, bool& valid, std::span<const Multiplier> letters) {
    // With valid already false the parse does nothing and returns 0, so a caller can run several
    // parses and test the flag once.
    if (!valid) {
        return 0.0;
    }
    int markers = 0;
    std::size_t marker_pos = 0;
    double factor = 1.0;
    bool letter = false;
    // Each non-digit must be the point or a letter of this family, so a sign, a blank or another
    // family's letter clears valid. Letters match by exact case: in kVoltage, 'm' is 1e-3 and 'M'
    // is 1e6.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            continue;
        }
        bool known = c == '.';
        double f = 1.0;
        for (const Multiplier& m : letters) {
            if (m.letter == c) {
                known = true;
                f = m.factor;
                break;
            }
        }
        if (!known) {
            valid = false;
            return 0.0;
        }
        ++markers;
        marker_pos = i;
        letter = c != '.';
        factor = f;
    }
    // Two markers, as in "4.7K" or "1K2K", clear valid. Empty text has no marker and parses as 0,
    // with valid left true.
    if (markers > 1) {
        valid = false;
        return 0.0;
    }

    const char* first = text.data();
    const char* last = first + text.size();
    // A number with no marker, or with only a point, needs no scaling: "4.7" gives 4.7.
    if (markers == 0 || !letter) {
        return read_plain_decimal(first, last);
    }

    // The letter stands in place of the point.
    double value;
    // Text of up to 64 chars is patched in a stack buffer and longer text in a heap copy. In both,
    // a point is written at the letter's place before reading.
    if (text.size() <= kStackText) {
        char buf[kStackText];
        std::memcpy(buf, first, text.size());
        buf[marker_pos] = '.';
        value = read_plain_decimal(buf, buf + text.size());
    } else {
        std::string copy(text);
        copy[marker_pos] = '.';
        value = read_plain_decimal(copy.data(), copy.data() + copy.size());
    }
    // With kResistance, "4K7" reads as "4.7" times 1e3 = 4700. "47K" reads as "47." = 47000, and a
    // lone "K" reads as "." = 0.
    return value * factor;
}

// Each family's unit letter has factor 1, so "1V2" in kVoltage is 1.2. kVoltage and kCurrent also
// accept the lower-case unit letter.
constexpr Multiplier kResistance[] = {
    {'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3},
    {'R', 1.0},   {'K', 1e3},  {'M', 1e6},  {'G', 1e9},
};
constexpr Multiplier kCapacitance[] = {
    {'f', 1e-15}, {'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'F', 1.0},
};
constexpr Multiplier kInductance[] = {
    {'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'H', 1.0}, {'K', 1e3}, {'M', 1e6},
};
constexpr Multiplier kFrequency[] = {
    {'m', 1e-3}, {'H', 1.0}, {'K', 1e3}, {'M', 1e6}, {'G', 1e9}, {'T', 1e12},
};
constexpr Multiplier kVoltage[] = {
    {'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'V', 1.0},
    {'v', 1.0},   {'K', 1e3},  {'M', 1e6},  {'G', 1e9},
};
constexpr Multiplier kCurrent[] = {
    {'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'A', 1.0},
    {'a', 1.0},   {'K', 1e3},  {'M', 1e6},  {'G', 1e9},
};

// ---- Result field formatting -------------------------------------------------

enum class Test { at_least, is_zero, always };
enum class Scale { none, divide, multiply };

// One row of a formatting table. test and bound choose the row, scale and factor bring the value
// into the row's range, and letter replaces the point in the text.
struct Range {
    Test test;
    double bound;
    Scale scale;
    double factor;
    char letter;
};

// The last row of every table takes whatever no other row took.
std::string format_field(double value, int width, int decimals, std::span<const Range> ranges) {
    if (width < 1) {
        return {};
    }
    // Rows are scanned from the top and the first passing test wins, so each table lists its
    // bounds from largest to smallest. Negative values and NaN fail every at_least test and fall
    // to the last row.
    const Range* row = &ranges.back();
    for (const Range& r : ranges) {
        if (r.test == Test::always || (r.test == Test::at_least && value >= r.bound) ||
            (r.test == Test::is_zero && value == 0.0)) {
            row = &r;
            break;
        }
    }
    // With kResistanceRanges, 4700 passes the 1e3 row and becomes 4.7. Width 8 with 2 decimals
    // then writes "    4.70", which ends as "4K70".
    double scaled = value;
    if (row->scale == Scale::divide) {
        scaled = value / row->factor;
    } else if (row->scale == Scale::multiply) {
        scaled = value * row->factor;
    }

    const auto w = static_cast<std::size_t>(width);
    char stack_buf[kStackText];
    std::string heap_buf;
    char* buf = stack_buf;
    // Fields wider than 64 chars are written into a heap buffer instead of the stack.
    if (w > kStackText) {
        heap_buf.resize(w);
        buf = heap_buf.data();
    }
    write_fixed(scaled, width, decimals, buf);

    // Dropping the leading blanks makes the text variable in length. A field of stars has no point
    // and so gets no letter; neither does a value written with no decimals.
    std::size_t start = 0;
    while (start < w && is_blank(buf[start])) {
        ++start;
    }
    for (std::size_t i = start; i < w; ++i) {
        if (buf[i] == '.') {
            buf[i] = row->letter;
        }
    }
    return std::string(buf + start, w - start);
}

// Zero takes the is_zero row and prints with 'R', as in "0R00". A negative value, or a positive
// one below 1e-12, takes the last row.
constexpr Range kResistanceRanges[] = {
    {Test::at_least, 1e9, Scale::divide, 1e9, 'G'},
    {Test::at_least, 1e6, Scale::divide, 1e6, 'M'},
    {Test::at_least, 1e3, Scale::divide, 1e3, 'K'},
    {Test::at_least, 1.0, Scale::none, 1.0, 'R'},
    {Test::at_least, 1e-3, Scale::multiply, 1e3, 'm'},
    {Test::at_least, 1e-6, Scale::multiply, 1e6, 'u'},
    {Test::at_least, 1e-9, Scale::multiply, 1e9, 'n'},
    {Test::at_least, 1e-12, Scale::multiply, 1e12, 'p'},
    {Test::is_zero, 0.0, Scale::none, 1.0, 'R'},
    {Test::always, 0.0, Scale::multiply, 1e12, 'p'},
};
// Example: -2 volts in width 16 with 2 decimals passes no at_least row. The last row multiplies it
// by 1e3, and the text is "-2000m00".
constexpr Range kVoltageRanges[] = {
    {Test::at_least, 1e9, Scale::divide, 1e9, 'G'},
    {Test::at_least, 1e6, Scale::divide, 1e6, 'M'},
    {Test::at_least, 1e3, Scale::divide, 1e3, 'K'},
    {Test::at_least, 1.0, Scale::none, 1.0, 'V'},
    {Test::at_least, 1e-3, Scale::multiply, 1e3, 'm'},
    {Test::at_least, 1e-6, Scale::multiply, 1e6, 'u'},
    {Test::at_least, 1e-9, Scale::multiply, 1e9, 'n'},
    {Test::at_least, 1e-12, Scale::multiply, 1e12, 'p'},
    {Test::is_zero, 0.0, Scale::none, 1.0, 'V'},
    {Test::always, 0.0, Scale::multiply, 1e3, 'm'},
};
constexpr Range kCurrentRanges[] = {
    {Test::at_least, 1e9, Scale::divide, 1e9, 'G'},
    {Test::at_least, 1e6, Scale::divide, 1e6, 'M'},
    {Test::at_least, 1e3, Scale::divide, 1e3, 'K'},
    {Test::at_least, 1.0, Scale::none, 1.0, 'A'},
    {Test::at_least, 1e-3, Scale::multiply, 1e3, 'm'},
    {Test::at_least, 1e-6, Scale::multiply, 1e6, 'u'},
    {Test::at_least, 1e-9, Scale::multiply, 1e9, 'n'},
    {Test::at_least, 1e-12, Scale::multiply, 1e12, 'p'},
    {Test::is_zero, 0.0, Scale::none, 1.0, 'A'},
    {Test::always, 0.0, Scale::multiply, 1e3, 'm'},
};
// This table has no is_zero row, so 0 falls to the last row and prints with 'p', as in "0p00".
constexpr Range kCapacitanceRanges[] = {
    {Test::at_least, 1.0, Scale::none, 1.0, 'F'},
    {Test::at_least, 1e-3, Scale::multiply, 1e3, 'm'},
    {Test::at_least, 1e-6, Scale::multiply, 1e6, 'u'},
    {Test::at_least, 1e-9, Scale::multiply, 1e9, 'n'},
    {Test::at_least, 1e-12, Scale::multiply, 1e12, 'p'},
    {Test::at_least, 1e-15, Scale::multiply, 1e15, 'f'},
    {Test::always, 0.0, Scale::multiply, 1e12, 'p'},
};
constexpr Range kInductanceRanges[] = {
    {Test::at_least, 1e3, Scale::divide, 1e3, 'K'},
    {Test::at_least, 1.0, Scale::none, 1.0, 'H'},
    {Test::at_least, 1e-3, Scale::multiply, 1e3, 'm'},
    {Test::at_least, 1e-6, Scale::multiply, 1e6, 'u'},
    {Test::at_least, 1e-9, Scale::multiply, 1e9, 'n'},
    {Test::at_least, 1e-12, Scale::multiply, 1e12, 'p'},
    {Test::is_zero, 0.0, Scale::none, 1.0, 'H'},
    {Test::always, 0.0, Scale::multiply, 1e12, 'p'},
};
// This table has no row below 1 and no is_zero row, so any value under 1, zero included, is shown
// in thousandths with 'm'.
constexpr Range kFrequencyRanges[] = {
    {Test::at_least, 1e12, Scale::divide, 1e12, 'T'},
    {Test::at_least, 1e9, Scale::divide, 1e9, 'G'},
    {Test::at_least, 1e6, Scale::divide, 1e6, 'M'},
    {Test::at_least, 1e3, Scale::divide, 1e3, 'K'},
    {Test::at_least, 1.0, Scale::none, 1.0, 'H'},
    {Test::always, 0.0, Scale::multiply, 1e3, 'm'},
};

}  // namespace

// ---- Public conversions ------------------------------------------------------

std::string fixed_width_text(double x, int width, int decimals) {
    // Unlike the result fields, this text keeps its leading blanks, so it is always width chars
    // long. A width below 1 gives empty text.
    if (width < 1) {
        return {};
    }
    std::string out(static_cast<std::size_t>(width), ' ');
    write_fixed(x, width, decimals, out.data());
    return out;
}

// The number is right-aligned in ten places. The magnitude is taken in unsigned arithmetic, which
// also covers the most negative long long. Example: -123 gives "      -123". 1234567890 fills the
// field exactly, while -1234567890 leaves no place for the sign and gives ten stars.
std::string plain_integer_text(long long n) {
    constexpr int kWidth = 10;
    std::string out(kWidth, ' ');
    auto magnitude = static_cast<unsigned long long>(n);
    if (n < 0) {
        magnitude = 0ULL - magnitude;
    }
    int pos = kWidth - 1;
    do {
        if (pos < 0) {
            return std::string(kWidth, '*');
        }
        out[static_cast<std::size_t>(pos--)] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) {
        if (pos < 0) {
            return std::string(kWidth, '*');
        }
        out[static_cast<std::size_t>(pos)] = '-';
    }
    return out;
}

// Reads the leading number and ignores whatever follows: blanks, an optional sign, then digits
// with at most one point. "  -4.7V" gives -4.7 and "1.2.3" gives 1.2. Text with no digit, such as
// "." or "V", gives 0.
double decimal_prefix_value(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && is_blank(s[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && s[i] == '-') {
        negative = true;
        ++i;
    } else if (i < n && s[i] == '+') {
        ++i;
    }
    const std::size_t start = i;
    bool point = false;
    bool digit = false;
    while (i < n) {
        const char c = s[i];
        if (is_digit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digit) {
        return 0.0;
    }
    const double value = read_plain_decimal(s.data() + start, s.data() + i);
    return negative ? -value : value;
}

// Trailing blanks are kept; text that is all blank gives an empty string.
std::string strip_leading_blanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i])) {
        ++i;
    }
    return std::string(s.substr(i));
}

// ---- Parsers -------------------------------------------------------------------

double RESTONUM(std::string_view text, bool& valid) {
    // Each parser pairs parse_value with its own family's letters; every family also accepts the
    // point.
    return parse_value(text, valid, kResistance);
}

double CAPTONUM(std::string_view text, bool& valid) {
    return parse_value(text, valid, kCapacitance);
}

double INDTONUM(std::string_view text, bool& valid) {
    return parse_value(text, valid, kInductance);
}

double FREQTONUM(std::string_view text, bool& valid) {
    return parse_value(text, valid, kFrequency);
}

double VOLTSTONUM(std::string_view text, bool& valid) { return parse_value(text, valid, kVoltage); }

double AMPSTONUM(std::string_view text, bool& valid) { return parse_value(text, valid, kCurrent); }

// ---- Formatters ----------------------------------------------------------------

std::string NUMTORES(double value, int width, int decimals) {
    // Each formatter pairs format_field with its own family's range table.
    return format_field(value, width, decimals, kResistanceRanges);
}

std::string NUMTOCAP(double value, int width, int decimals) {
    return format_field(value, width, decimals, kCapacitanceRanges);
}

std::string NUMTOIND(double value, int width, int decimals) {
    return format_field(value, width, decimals, kInductanceRanges);
}

std::string NUMTOFREQ(double value, int width, int decimals) {
    return format_field(value, width, decimals, kFrequencyRanges);
}

std::string NUMTOVOLTS(double value, int width, int decimals) {
    return format_field(value, width, decimals, kVoltageRanges);
}

std::string NUMTOAMPS(double value, int width, int decimals) {
    return format_field(value, width, decimals, kCurrentRanges);
}

}  // namespace voltara

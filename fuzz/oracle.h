// What the fuzz targets check the notation against: each unit family's letters,
// multipliers and result ranges written out a second time, here, so that a
// fault in the program's own tables shows up as a disagreement. Plain decimal
// text is read with strtod (the fuzz targets never change the C locale).
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/notation.h"

namespace voltara::fuzz {

[[noreturn]] inline void fail(const char* what, std::string_view text,
                              const std::string& detail = {}) {
    std::fprintf(stderr, "\n*** %s\n    input text: \"", what);
    for (const char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02x", u);
        }
    }
    std::fprintf(stderr, "\"%s (%zu bytes)\n", text.size() > 200 ? "..." : "", text.size());
    if (!detail.empty()) {
        std::fprintf(stderr, "    %s\n", detail.c_str());
    }
    std::abort();
}

inline std::string show(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

struct Letter {
    char letter;
    double factor;
};

// One result range: values of at least `bound` (or exactly 0 when `zero_row`,
// or anything left when `rest`) are divided (op '/') or multiplied (op '*') by
// `factor`, or left alone (op '='), and shown with `letter`.
struct Range {
    double bound;
    char op;
    double factor;
    char letter;
    bool zero_row = false;
    bool rest = false;
};

struct Family {
    const char* name;
    double (*parse)(std::string_view, bool&);
    std::string (*format)(double, int, int);
    std::string_view letters;  // the multiplier letters; "." is a marker too
    const Letter* factors;
    const Range* ranges;  // the last one has rest = true
};

inline constexpr Letter kOhms[] = {{'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3},
                                   {'R', 1},     {'K', 1e3},  {'M', 1e6},  {'G', 1e9}};
inline constexpr Letter kFarads[] = {{'f', 1e-15}, {'p', 1e-12}, {'n', 1e-9},
                                     {'u', 1e-6},  {'m', 1e-3},  {'F', 1}};
inline constexpr Letter kHenries[] = {{'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3},
                                      {'H', 1},     {'K', 1e3},  {'M', 1e6}};
inline constexpr Letter kHertz[] = {{'m', 1e-3}, {'H', 1},   {'K', 1e3},
                                    {'M', 1e6},  {'G', 1e9}, {'T', 1e12}};
inline constexpr Letter kVolts[] = {{'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'V', 1},
                                    {'v', 1},     {'K', 1e3},  {'M', 1e6},  {'G', 1e9}};
inline constexpr Letter kAmps[] = {{'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'A', 1},
                                   {'a', 1},     {'K', 1e3},  {'M', 1e6},  {'G', 1e9}};

// Resistance, voltage and current share their rows but for the unit letter
// and the row that takes what is left.
#define VOLTARA_FUZZ_WIDE_RANGES(unit, rest_factor, rest_letter)                             \
    {                                                                                        \
        {1e9, '/', 1e9, 'G'}, {1e6, '/', 1e6, 'M'}, {1e3, '/', 1e3, 'K'}, {1, '=', 1, unit}, \
            {1e-3, '*', 1e3, 'm'}, {1e-6, '*', 1e6, 'u'}, {1e-9, '*', 1e9, 'n'},             \
            {1e-12, '*', 1e12, 'p'}, {0, '=', 1, unit, true}, {                              \
            0, '*', rest_factor, rest_letter, false, true                                    \
        }                                                                                    \
    }

inline constexpr Range kOhmRanges[] = VOLTARA_FUZZ_WIDE_RANGES('R', 1e12, 'p');
inline constexpr Range kVoltRanges[] = VOLTARA_FUZZ_WIDE_RANGES('V', 1e3, 'm');
inline constexpr Range kAmpRanges[] = VOLTARA_FUZZ_WIDE_RANGES('A', 1e3, 'm');
#undef VOLTARA_FUZZ_WIDE_RANGES

inline constexpr Range kFaradRanges[] = {
    {1, '=', 1, 'F'},
    {1e-3, '*', 1e3, 'm'},
    {1e-6, '*', 1e6, 'u'},
    {1e-9, '*', 1e9, 'n'},
    {1e-12, '*', 1e12, 'p'},
    {1e-15, '*', 1e15, 'f'},
    {0, '*', 1e12, 'p', false, true},
};
inline constexpr Range kHenryRanges[] = {
    {1e3, '/', 1e3, 'K'},   {1, '=', 1, 'H'},
    {1e-3, '*', 1e3, 'm'},  {1e-6, '*', 1e6, 'u'},
    {1e-9, '*', 1e9, 'n'},  {1e-12, '*', 1e12, 'p'},
    {0, '=', 1, 'H', true}, {0, '*', 1e12, 'p', false, true},
};
inline constexpr Range kHertzRanges[] = {
    {1e12, '/', 1e12, 'T'}, {1e9, '/', 1e9, 'G'}, {1e6, '/', 1e6, 'M'},
    {1e3, '/', 1e3, 'K'},   {1, '=', 1, 'H'},     {0, '*', 1e3, 'm', false, true},
};

inline const Family kFamilies[] = {
    {"resistance", RESTONUM, NUMTORES, "pnumRKMG", kOhms, kOhmRanges},
    {"capacitance", CAPTONUM, NUMTOCAP, "fpnumF", kFarads, kFaradRanges},
    {"inductance", INDTONUM, NUMTOIND, "pnumHKM", kHenries, kHenryRanges},
    {"frequency", FREQTONUM, NUMTOFREQ, "mHKMGT", kHertz, kHertzRanges},
    {"voltage", VOLTSTONUM, NUMTOVOLTS, "pnumvVKMG", kVolts, kVoltRanges},
    {"current", AMPSTONUM, NUMTOAMPS, "pnumaAKMG", kAmps, kAmpRanges},
};

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The multiplier of one of the family's letters.
inline double factor_of(const Family& f, char letter) {
    for (std::size_t i = 0; i < f.letters.size(); ++i) {
        if (f.factors[i].letter == letter) {
            return f.factors[i].factor;
        }
    }
    fail("letter without a multiplier in the checker's own table", std::string_view(&letter, 1));
}

// The range a formatter must choose for a value.
inline const Range& range_of(const Family& f, double value) {
    const Range* r = f.ranges;
    for (;; ++r) {
        if (r->rest || (r->zero_row ? value == 0 : value >= r->bound)) {
            return *r;
        }
    }
}

inline double scale(const Range& r, double value) {
    return r.op == '/' ? value / r.factor : r.op == '*' ? value * r.factor : value;
}

// Text of digits and at most one point, read as the nearest double; 0 for a
// text with no digit.
inline double read_digits(std::string_view text) {
    const std::string copy(text);
    bool any = false;
    for (const char c : copy) {
        any = any || is_digit(c);
    }
    if (!any) {
        return 0.0;
    }
    char* end = nullptr;
    const double x = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) {
        fail("checker: strtod stopped early", text);
    }
    return x;
}

// The distance from x to the next double away from zero.
inline double ulp(double x) {
    const double a = std::fabs(x);
    return std::nextafter(a, HUGE_VAL) - a;
}

inline int count_digits(std::string_view text) {
    int n = 0;
    for (const char c : text) {
        n += is_digit(c) ? 1 : 0;
    }
    return n;
}

// Whether `got` is the reading `x` (a digit text's nearest double) times
// `factor`: exactly, or, for digit strings longer than 18 digits, where the
// reading need not be exact, within a few units in the last place (a reading
// beyond the largest double may then stop at the largest double).
inline bool same_reading(double got, double x, double factor, int digits) {
    const double want = x * factor;
    if (got == want) {
        return true;
    }
    if (digits <= 18) {
        return false;
    }
    if (std::isinf(x)) {
        return got >= 1.7976931348623157e308 * factor * (1 - 1e-12);
    }
    return std::isfinite(want) && std::fabs(got - want) <= 1e-15 * std::fabs(want);
}

}  // namespace voltara::fuzz

#pragma once

// Engineering value notation: the number/text conversions that every form
// stands on. Texts are byte strings; lengths and positions count bytes.
// Nothing here depends on the C locale, keeps state or reports errors other
// than through the parsers' validity flag.

#include <string>
#include <string_view>

namespace voltara {

// ---- Number and text conversions -------------------------------------------

// x right-aligned in exactly `width` characters with `decimals` decimal places
// (no point at 0 decimals or at width 1), rounded by the program's own rule:
// ties round away from zero, and so does a value stored just below a tie
// (digits 4 then 9s). A value that does not fit, or is not finite, gives
// `width` asterisks. A width below 1 gives the empty text.
std::string fixed_width_text(double x, int width, int decimals);

// n right-aligned in exactly 10 characters (10 asterisks if it does not fit).
std::string plain_integer_text(long long n);

// The decimal number at the start of s: leading blanks, TABs, line feeds and
// carriage returns are skipped, then an optional "-" or "+", then digits with
// at most one point; the first other character ends the number. The result is
// the nearest double (0 when no digit is read). No exponent, no separators.
double decimal_prefix_value(std::string_view s);

// s without its leading run of blanks, TABs, line feeds and carriage returns.
std::string strip_leading_blanks(std::string_view s);

// A blank as the notation skips it: a space, TAB, line feed or carriage return.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A parser or a formatter of one quantity, as a form picks them.
using Parser = double (*)(std::string_view text, bool& valid);
using Formatter = std::string (*)(double value, int width, int decimals);

// ---- Engineering value parsers ---------------------------------------------
//
// Each reads an unsigned decimal in which one multiplier letter of the family
// may stand in place of the point ("4K7" = 4700). Any other character, or a
// second letter or point, is bad text: `valid` is set to false and 0 returned.
// `valid` is only ever cleared; with `valid` already false the result is 0.
// The empty text, or a letter or point alone, is 0 and valid.

double RESTONUM(std::string_view text, bool& valid);    // ohms:    p n u m R K M G
double CAPTONUM(std::string_view text, bool& valid);    // farads:  f p n u m F
double INDTONUM(std::string_view text, bool& valid);    // henries: p n u m H K M
double FREQTONUM(std::string_view text, bool& valid);   // hertz:   m H K M G T
double VOLTSTONUM(std::string_view text, bool& valid);  // volts:   p n u m V v K M G
double AMPSTONUM(std::string_view text, bool& valid);   // amperes: p n u m A a K M G

// ---- Result field formatters -----------------------------------------------
//
// The value is scaled into the first range of its family (largest first) whose
// lower bound it reaches, written by fixed_width_text, the point replaced by
// the range's letter, and the leading blanks removed. At 0 decimals no letter
// is written. A value too wide for the field gives `width` asterisks.

std::string NUMTORES(double value, int width, int decimals);
std::string NUMTOCAP(double value, int width, int decimals);
std::string NUMTOIND(double value, int width, int decimals);
std::string NUMTOFREQ(double value, int width, int decimals);
std::string NUMTOVOLTS(double value, int width, int decimals);
std::string NUMTOAMPS(double value, int width, int decimals);

}  // namespace voltara

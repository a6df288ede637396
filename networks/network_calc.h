// The calculation of the network forms, free of any window: up to six values
// in a series column and six in a parallel column, each column combined by its
// own rule.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/notation.h"

namespace voltara::networks {

inline constexpr int kColumnFields = 6;
inline constexpr int kFields = 2 * kColumnFields;  // the series column first

// How a column's values combine.
enum class Rule {
    Sum,             // the plain sum of the fields that hold text
    ProductOverSum,  // P := P * v / (P + v) over the fields holding a value above 0
};

// A column's fields: the value of each one that holds text, nothing for one
// that holds none.
using ColumnValues = std::array<std::optional<double>, kColumnFields>;

// The value of a column by its rule; 0 when no field counts.
double combine(Rule rule, const ColumnValues& column);

// A column's rule and what a good Calculate does with an input whose value is
// not above 0: empty it, or rewrite it as the zero result.
struct ColumnRule {
    Rule rule = Rule::Sum;
    bool empties_zero_inputs = false;
};

// What Calculate shows.
struct Outcome {
    bool valid = false;                       // every text could be read
    std::array<std::string, kFields> inputs;  // the inputs' new texts, when valid
    std::string series;                       // the two results (the zero result
    std::string parallel;                     // when a text could not be read)
};

// Reads the twelve texts with one validity flag for the whole form, combines
// each column and formats every value at `width` and `decimals`. The first bad
// text ends the reading: then no input is rewritten and both results are the
// zero result.
Outcome calculate(const std::array<std::string, kFields>& texts, Parser parse, Formatter format,
                  ColumnRule series, ColumnRule parallel, int width, int decimals);

}  // namespace voltara::networks

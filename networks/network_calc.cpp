/*
 * Turns the twelve input texts of a network form into formatted results, with no window involved.
 * calculate parses the texts and groups the non-blank ones into the series and parallel columns.
 * It then folds each column through combine by that column's rule and formats both the inputs and
 * the two results.
 */
#include "networks/network_calc.h"

#include "common/divide.h"

namespace voltara::networks {

double combine(Rule rule, const ColumnValues& column) {
    double result = 0.0;
    int count = 0;
    for (const std::optional<double>& field : column) {
        if (!field) continue;
        const double value = *field;
        if (rule == Rule::Sum) {
            result += value;
            continue;
        }
        // Product over sum skips any value not above 0, NaN included, so 6 and 3 become 18 / 9 =
        // 2, and a column holding only 0 stays 0.
        if (!(value > 0.0)) continue;
        ++count;
        if (count == 1) {
            result = value;
        } else if (result + value > 0.0) {
            result = divide(result * value, result + value);
        }
    }
    return result;
}

Outcome calculate(const std::array<std::string, kFields>& texts, Parser parse, Formatter format,
                  ColumnRule series, ColumnRule parallel, int width, int decimals) {
    std::array<double, kFields> values{};
    bool valid = true;
    values[0] = parse(texts[0], valid);
    // The shared flag stops the loop at the first bad text, and every later value stays 0.
    for (int k = 1; k < kFields && valid; ++k) values[k] = parse(texts[k], valid);

    Outcome outcome;
    outcome.valid = valid;
    double series_value = 0.0;
    double parallel_value = 0.0;
    if (valid) {
        std::array<ColumnValues, 2> columns;
        for (int k = 0; k < kFields; ++k) {
            if (!strip_leading_blanks(texts[k]).empty()) {
                columns[k / kColumnFields][k % kColumnFields] = values[k];
            }
        }
        series_value = combine(series.rule, columns[0]);
        parallel_value = combine(parallel.rule, columns[1]);
        for (int k = 0; k < kFields; ++k) {
            const ColumnRule& rule = k < kColumnFields ? series : parallel;
            const bool holds_text = columns[k / kColumnFields][k % kColumnFields].has_value();
            // A box holding only blanks stays blank; in a column that empties zero inputs, a box
            // whose value is 0 is blanked too.
            const bool shown = holds_text && (!rule.empties_zero_inputs || values[k] > 0.0);
            outcome.inputs[k] = shown ? format(values[k], width, decimals) : "";
        }
    }
    outcome.series = format(series_value, width, decimals);
    outcome.parallel = format(parallel_value, width, decimals);
    return outcome;
}

}  // namespace voltara::networks

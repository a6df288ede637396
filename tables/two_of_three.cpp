/*
 * Runs the two-of-three table calculation. select_mode picks the mode whose two columns are both
 * ticked. calculate_rows then walks the six rows: it parses each row's two given columns through
 * one shared validity flag, computes the third with that row kind's formula for the mode, and
 * writes all three back. The first failed parse stops the walk.
 */
#include "tables/two_of_three.h"

#include <optional>

#include "common/notation.h"

namespace voltara::tables {

// Sorts the pair so the lower column is read first, e.g. {2, 0} gives {0, 2}.
std::array<int, 2> Mode::given() const {
    const int a = pair[0] < pair[1] ? pair[0] : pair[1];
    const int b = pair[0] < pair[1] ? pair[1] : pair[0];
    return {a, b};
}

namespace {

// One row: both given values parsed (the second only while the flag holds),
// then the computed one; nothing when a parse cleared the flag.
std::optional<Values> compute_row(const RowKind& kind, const Mode& mode, Formula formula, int row,
                                  const ReadCell& read, bool& valid) {
    Values values{0.0, 0.0, 0.0};
    for (int column : mode.given()) {
        // Checked before each parse, since a failed parse clears the flag and the next column must
        // then stay unread.
        if (!valid) return std::nullopt;
        values[column] = kind.parse[column](read(column, row), valid);
    }
    if (!valid) return std::nullopt;
    values[mode.computed()] = formula(values);
    return values;
}

}  // namespace

bool calculate_rows(const Calculation& calculation, int mode, const ReadCell& read,
                    const WriteCell& write, int width, int decimals) {
    bool valid = true;
    // An out-of-range mode reads and writes nothing and reports success.
    if (mode < 1 || mode > kModes) return valid;
    const Mode& selected = calculation.modes[mode - 1];
    for (int row = 0; row < kRows; ++row) {
        const RowKind& kind = calculation.kinds[calculation.kind_of_row[row]];
        const std::optional<Values> values =
            compute_row(kind, selected, kind.formula[mode - 1], row, read, valid);
        if (!values) break;  // the flag is cleared: this row and the rest stay as they are
        for (int column = 0; column < kColumns; ++column) {
            write(column, row, kind.format[column]((*values)[column], width, decimals));
        }
    }
    return valid;
}

int tick_count(const std::array<bool, kColumns>& ticks) {
    int count = 0;
    for (bool ticked : ticks) count += ticked ? 1 : 0;
    return count;
}

std::string tick_count_message(int count) {
    return "You must tick 2 of the checkboxes, not " + fixed_width_text(count, 1, 0);
}

int select_mode(const Calculation& calculation, const std::array<bool, kColumns>& ticks) {
    int mode = 0;
    for (int m = 0; m < kModes; ++m) {
        const Mode& candidate = calculation.modes[m];
        // No break: a later match overwrites, so all three ticked gives the last mode.
        if (ticks[candidate.pair[0]] && ticks[candidate.pair[1]]) mode = m + 1;
    }
    return mode;
}

}  // namespace voltara::tables

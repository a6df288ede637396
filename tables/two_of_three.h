// The calculation that every two-of-three table form runs, free of any
// window: six table rows of three quantities; the user ticks the two
// quantities that are given and every row gets the third computed from them.
// What differs from form to form is a Calculation, which each form's file
// gives in its description (tables/ohms_law.cpp).
//
// Columns and rows are counted from 0 here: column 0 is the leftmost
// quantity, row 0 the top table row.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/notation.h"

namespace voltara::tables {

inline constexpr int kColumns = 3;
inline constexpr int kRows = 6;
inline constexpr int kFields = kColumns * kRows;
// One mode for each pair of columns.
inline constexpr int kModes = kColumns * (kColumns - 1) / 2;

// The row's three quantities, by column; a formula reads the two given ones.
using Values = std::array<double, kColumns>;
using Formula = double (*)(const Values& values);

// A calculation mode: the pair of ticked columns that selects it. The order
// within the pair does not matter: the given values are the two columns of the
// pair, read from the lower-numbered column first; the third column is
// computed.
struct Mode {
    std::array<int, 2> pair;
    // The column not in the pair: the three column numbers add up to
    // kColumns * (kColumns - 1) / 2.
    int computed() const { return kColumns * (kColumns - 1) / 2 - pair[0] - pair[1]; }
    std::array<int, 2> given() const;
};

// What one kind of row reads, writes and computes. Most forms have one kind
// for all six rows; the reactance form has inductor and capacitor rows.
struct RowKind {
    std::array<Parser, kColumns> parse;
    std::array<Formatter, kColumns> format;
    std::array<Formula, kModes> formula;  // by mode, mode 1 first
};

// What one table form calculates: its modes, numbered from 1 in the order of
// the form's own pair tests, and the kind of each row.
struct Calculation {
    std::array<Mode, kModes> modes;  // mode 1 first
    std::vector<RowKind> kinds;
    std::array<int, kRows> kind_of_row;  // index into kinds
};

// The number of ticked quantity check boxes.
int tick_count(const std::array<bool, kColumns>& ticks);

// "You must tick 2 of the checkboxes, not " and the count.
std::string tick_count_message(int count);

// The mode (1..kModes) of the last pair, in mode order, whose two boxes are
// both ticked, or 0 when none is. With two boxes ticked, as the forms call it,
// one pair matches; with all three ticked every pair does, and that is the
// last mode.
int select_mode(const Calculation& calculation, const std::array<bool, kColumns>& ticks);

using ReadCell = std::function<std::string(int column, int row)>;
using WriteCell = std::function<void(int column, int row, const std::string& text)>;

// The row loop of "Calculate" in `mode` (1..kModes): for each row in turn,
// parse its two given values through one validity flag, compute the third,
// and write all three back in column order. The computed column is never read.
// The first text that fails to parse leaves its row and every later row
// unread and unwritten. Returns the flag: false when a text failed.
bool calculate_rows(const Calculation& calculation, int mode, const ReadCell& read,
                    const WriteCell& write, int width, int decimals);

}  // namespace voltara::tables

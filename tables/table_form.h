// The two-of-three table form: six table rows of three quantities, three
// quantity check boxes over the columns, the row loop of "Calculate" and the
// row clear buttons; the arrow keys step over the 18 boxes row by row. The
// Ohm's-law, reactance and tuned-circuit forms are this one form, each told
// by a description in a file of its own (tables/ohms_law.cpp).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/form.h"
#include "tables/two_of_three.h"

namespace voltara::tables {

// A quantity check box over its column, at row 85.
struct CheckBox {
    std::string name;     // ChkVoltages
    std::string caption;  // "Voltages"
    int col = 0;
    int width = 0;
    bool ticked = false;
};

// What stands beside one text box: its caption label to the left and its unit
// label to the right.
struct Cell {
    std::string caption;  // "V1:"
    int caption_width = 0;
    std::string unit;  // "V"
    int unit_col = 0;
    int unit_width = 0;
};

struct TableColumn {
    CheckBox check;
    int caption_col = 0;            // label_1 .. label_18, column by column
    int box_col = 0;                // TBox1 .. TBox18
    std::array<Cell, kRows> cells;  // top to bottom
};

// Six cells like `cell` but for their captions, which are `cell.caption`, the
// row number and ":" ("V" gives "V1:" to "V6:").
std::array<Cell, kRows> numbered_cells(const Cell& cell);

// The row clear buttons BtnClr1 .. BtnClr6, one per table row.
struct ClearButtons {
    std::string caption;  // "C"
    int col = 0;
    int width = 0;
    std::string procedure;  // OLCLEAR
};

// The one line drawn across the form.
struct Line {
    int row = 0;
    int col1 = 0;
    int col2 = 0;
};

// The rows of table row 1; each further row stands 40 lower.
struct RowTops {
    int labels = 120;         // caption and unit labels
    int boxes = 120;          // text boxes
    int clear_buttons = 120;  // BtnClr1
};

// A table form: what the frame builds, and the family's look and calculation.
struct TableForm {
    frame::Description frame;

    int calculate_col = 0;                  // BtnCalculate, at row 45 beside the spinner
    std::optional<int> decimals_label_col;  // Label_S2 "Decimals:" at row 50, 90 wide
    std::optional<Line> line;
    ClearButtons clear;
    RowTops tops;
    std::array<TableColumn, kColumns> columns;
    Calculation calculation;
};

// The three descriptions, each made on first use and kept to the end of the
// program.
const TableForm& ohms_law_form();
const TableForm& reactance_form();
const TableForm& tuned_circuit_form();

// The text box of table row `row` in column `column`, both counted from 1:
// the boxes are numbered down the columns, so row 2 of column 3 is TBox14.
std::string table_box(int row, int column);
// The boxes the arrow keys step over: row by row, left to right (TBox1,
// TBox7, TBox13, TBox2, ...).
std::vector<std::string> stepped_boxes();
// The record's fields: TBox1 to TBox18 (the decimals follow them).
std::vector<std::string> record_boxes();

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it; `form` must outlive it.
void open_table_form(const TableForm& form);
void open_table_form(TableForm&&) = delete;

}  // namespace voltara::tables

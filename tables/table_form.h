// The two-of-three table form: six table rows of three quantities, three
// quantity check boxes over the columns, the row loop of "Calculate" and the
// row clear buttons; the arrow keys step over the 18 boxes row by row. The
// Ohm's-law, reactance and tuned-circuit forms are this one form,
// each told by a description.
#pragma once

#include <array>
#include <optional>
#include <string>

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
    int caption_col = 0;  // label_1 .. label_18, column by column
    int box_col = 0;      // TBox1 .. TBox18
    std::array<Cell, kRows> cells;
};

// The row clear buttons BtnClr1 .. BtnClr6, one per table row.
struct ClearButtons {
    std::string caption;  // "C"
    int col = 0;
    int width = 0;
};

// The one line drawn across the form.
struct Line {
    int row = 0;
    int col1 = 0;
    int col2 = 0;
};

// The form window and the two controls beside the spinner at row 45.
struct FormWindow {
    std::string name;   // OL_Frm
    std::string title;  // "Ohms Law Form", as it stands (some end in a blank)
    int outer_width = 0;
    int outer_height = 0;
    int spinner_col = 0;
    int calculate_col = 0;  // BtnCalculate
};

// The rows of table row 1; each further row stands 40 lower.
struct RowTops {
    int labels = 120;         // caption and unit labels
    int boxes = 120;          // text boxes
    int clear_buttons = 120;  // BtnClr1
};

struct TableForm {
    FormWindow window;
    std::optional<int> decimals_label_col;  // Label_S2 "Decimals:" at row 50, 90 wide
    std::optional<Line> line;
    ClearButtons clear;
    RowTops tops;
    std::array<TableColumn, kColumns> columns;
    Calculation calculation;
    std::optional<std::string> report_answer;  // none: "&Report" does nothing
    tk::HelpWindow help;
    std::string file;             // "OhmsLaw.txt"
    std::string surplus;          // shown once per surplus field of a loaded record
    frame::ProcedureNames names;  // OLCALC, GTOLDPNUM, KYPRCOL, OLNAV, OLLOAD, ...
    std::string clear_name;       // OLCLEAR, the row clear buttons' procedure
};

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it.
void open_table_form(const TableForm& form);

}  // namespace voltara::tables

// The two-of-three table form: six table rows of three quantities, three
// quantity check boxes over the columns, the row loop of "Calculate", row
// clear buttons, the field stepper over the 18 boxes and the saved-results
// row. The Ohm's-law, reactance and tuned-circuit forms are this one form,
// each told by a description.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "networks/form_frame.h"
#include "networks/saved_results.h"
#include "tables/two_of_three.h"

namespace voltara::tables {

// The names under which the form's procedures run. The open procedure
// (OPENOHMSLAWFRM) is named by the shell's launcher that runs it.
struct ProcedureNames {
    std::string calculate;  // OLCALC
    std::string clear;      // OLCLEAR, with the row
    std::string decimals;   // GTOLDPNUM
    std::string key;        // KYPRCOL, with the direction
    std::string navigate;   // OLNAV, with the position
    std::string help;       // OLHLP
    std::string load;       // OLLOAD
    std::string save;       // OLSAVE
    std::string report;     // OLREPORT
    std::string exit;       // OLEXIT
};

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
    std::string unit;     // "V"
    int unit_col = 0;
    int unit_width = 0;
};

struct Column {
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

// Where the drawn line comes in the order of definition, if the form has one.
enum class LinePlace { None, AfterToolBar, AfterCheckBoxes };

struct Line {
    LinePlace place = LinePlace::None;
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

struct Description {
    FormWindow frame;
    std::optional<int> decimals_label_col;  // Label_S2 "Decimals:" at row 50, 90 wide
    Line line;
    ClearButtons clear;
    RowTops tops;
    std::array<Column, kColumns> columns;
    Calculation calculation;
    std::optional<std::string> report_answer;  // none: "&Report" does nothing
    frame::HelpWindow help;
    saved::Row saved;
    ProcedureNames names;
};

// The row of a table form's saved-results file: TBox1 to TBox18 and the
// decimals, with the messages naming `file` and the form's surplus message.
saved::Row table_row(const std::string& file, const std::string& surplus);

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it.
void open_table_form(const Description& form);

}  // namespace voltara::tables

// The bias form: a drawn single-transistor stage with its labels and boxes,
// five entries that "Calculate" reads, the thirteen boxes it writes, and
// "Clear". Its description is in bias/bipolar_bias.cpp.
#pragma once

#include <string>
#include <vector>

#include "bias/bias_calc.h"
#include "frame/form.h"

namespace voltara::bias {

enum class Shape { Line, Rectangle, Ellipse };

// One drawing operation; points ROW FIRST (row, column).
struct DrawOp {
    Shape shape;
    int row1, col1, row2, col2;
    int pen;
};

enum class ControlKind { Label, TextBox };

// A label or a text box at (col, row); a text box has no caption.
struct Control {
    ControlKind kind;
    std::string name;
    int col, row, width;
    std::string caption;
};

// Where a push button stands.
struct Place {
    int col = 0;
    int row = 0;
};

// An entry box, and the entry it holds.
struct EntryBox {
    std::string name;
    std::string Entries::*text;
};

// A box that a good Calculate writes, and the quantity it shows.
struct ResultBox {
    std::string name;
    std::string StageTexts::*text;
};

// The bias form: what the frame builds, its own drawing and controls, and the
// boxes that Calculate reads and writes.
struct BiasForm {
    frame::Description frame;  // the record holds the thirteen boxes

    std::vector<DrawOp> circuit;     // drawn before any control, in this order
    Place calculate_button;          // BtnCalculate
    Place clear_button;              // BtnClear
    std::string clear_procedure;     // BIASCLR: empties every box of the record
    std::vector<Control> controls;   // after the two buttons, in creation order
    std::vector<EntryBox> entries;   // read by Calculate, in this order
    std::vector<ResultBox> results;  // written by a good Calculate, in this order
};

// The description, made on first use and kept to the end of the program.
const BiasForm& bias_form();

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it; `form` must outlive it.
void open_bias_form(const BiasForm& form);
void open_bias_form(BiasForm&&) = delete;

}  // namespace voltara::bias

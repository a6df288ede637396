// The calculator form frame shared by every data-entry form: the working
// state, the window with its arrow hot keys, decimals spinner, status bar and
// tool bar, the field stepper, and the modal help window.
//
// A form builds itself from these pieces in its own order (the order decides
// the Tab order), then opens with open_form(), which returns once the form has
// been closed.
#pragma once

#include <string>
#include <vector>

#include "toolkit/help_window.h"
#include "toolkit/toolkit.h"

namespace voltara::frame {

// The working state of an open form. It lives in the open procedure's frame
// and is dropped when the form closes.
struct State {
    int DP_QTY = 2;     // decimals of every formatted value
    int FLD_WDTH = 16;  // width handed to every formatter
    int FLDNUM = 0;     // field stepper position, 0 = none
    int FLDMAX = 0;     // highest stepper position
};

// The five procedures of the tool bar, in their order.
struct ToolProcedures {
    tk::Procedure load;
    tk::Procedure report;
    tk::Procedure save;
    tk::Procedure help;
    tk::Procedure exit;
};

// Defines the hidden form window at column 0, row 0 with its outer size.
void define_form_window(const std::string& window, const std::string& title, int outer_width,
                        int outer_height);

// The working state by its variables' names, for the error log.
std::vector<tk::Variable> variables(const State& state);

// Up arrow runs `up` (the key procedure with direction 1), Down arrow `down`
// (direction 2).
void define_arrow_keys(const std::string& window, tk::Procedure up, tk::Procedure down);

// The decimals spinner Spn_2 at (col, 45), 50 wide, 2 in 0..12, with its
// tooltip; every change after the definition runs `on_change`.
void define_decimals_spinner(const std::string& window, int col, tk::Procedure on_change);

// The status bar: "Field width: 16", the status text (300), the clock (90), the
// date at opening (115).
void define_status_bar(const std::string& window, const std::string& status_text);

// The tool bar ToolBar_1: BtnLoad "&Load", BtnReport "&Report", BtnSave "&Save",
// the help button (its name per form) "&Help", BtnExit "e&Xit".
void define_tool_bar(const std::string& window, const std::string& help_button,
                     ToolProcedures procedures);

// Ends the definition, centres the form and activates it; returns when the
// form has been closed.
void open_form(const std::string& window);

// The field stepper: Up (direction 1) moves back, Down (direction 2) forward,
// clamped to 1..fldmax; from 0 both go to 1. Any other direction changes nothing.
int stepped_position(int fldnum, int direction, int fldmax);

// The forms' help windows.
using tk::HelpLabel;
using tk::HelpWindow;
using tk::show_help;

}  // namespace voltara::frame

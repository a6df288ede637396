// The network form: up to six values in a series column and six in a parallel
// column, each column combined by its own rule. The resistor, capacitor and
// inductor forms are this one form, each told by a description.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "networks/form_frame.h"
#include "networks/saved_results.h"

namespace voltara::networks {

// How a column's values combine.
enum class Rule {
    Sum,             // the plain sum of the fields that hold text
    ProductOverSum,  // P := P * v / (P + v) over the fields holding a value above 0
};

struct Column {
    Rule rule = Rule::Sum;
    // After a good Calculate, an input whose value is not above 0 is emptied;
    // otherwise it is rewritten as the zero result field.
    bool empties_zero_inputs = false;
};

// The names under which the form's procedures run.
struct ProcedureNames {
    std::string open;            // OPENRESFRM
    std::string calculate;       // RESCALC
    std::string clear_series;    // CLRSERIES
    std::string clear_parallel;  // CLRPARALLEL
    std::string decimals;        // GTDPNUM
    std::string key;             // KYPRC
    std::string navigate;        // RNAV
    std::string help;            // RESHLP
    std::string load;            // RESLOAD
    std::string save;            // RESSAVE
    std::string report;          // RESREPORT
    std::string exit;            // RESEXIT
};

// Widths of the captions that differ from form to form.
struct CaptionWidths {
    int decimals = 100;         // Label_S2 "Decimals:"
    int series_heading = 100;   // Label_T1 "SERIES:"
    int parallel_heading = 100; // Label_P1 "PARALLEL:"
    int series_value = 120;     // label_SAnswer "Series value:"
    int parallel_value = 130;   // label_PAnswer "Parallel value:"
};

using Parser = double (*)(std::string_view text, bool& valid);
using Formatter = std::string (*)(double value, int width, int decimals);

// The help window: seven labels at column 10, 100 high. The first, second,
// sixth and seventh read alike on every network form but for the component's
// name; the others are the form's own.
struct HelpSpec {
    std::string name;   // ResHlp_1
    std::string topic;  // "Resistors"
    int outer_width = 0;
    int outer_height = 0;
    std::string label_prefix;  // "Label_RH": Label_RH1 to Label_RH7
    int label_width = 0;
    std::array<int, 7> rows{};
    std::string component;    // "resistor"
    std::string multipliers;  // the third label
    std::string examples;     // the fourth label
    std::string entry_note;   // the fifth label
};

struct Description {
    std::string window;  // Res_Frm
    std::string title;   // "Resistor Form " with its trailing blank
    int outer_width = 630;
    int outer_height = 450;
    int spinner_col = 440;
    std::string help_button;  // BtnRHelp
    std::string status_text = "Status: ";

    std::string component;  // "Resistor": captions "Resistor 1:" to "Resistor 12:"
    std::string unit;       // "ohms", the unit label beside every box
    int unit_width = 50;
    CaptionWidths widths;
    int first_box_row = 135;          // TBox1; its labels stand at 140
    int series_value_unit_row = 320;  // label_19, beside TBox_SAnswer at 320

    Column series;
    Column parallel;
    Parser parse = nullptr;
    Formatter format = nullptr;

    std::string report_answer;  // "Report not yet coded"
    HelpSpec help;
    std::string file;  // "Resistors.txt"
    ProcedureNames names;
};

// The saved-results row of a network form: TBox1 to TBox12, TBox_SAnswer,
// TBox_PAnswer and the decimals, with the messages naming the file.
saved::Row network_row(const std::string& file);

// The help window that `help` describes.
frame::HelpWindow network_help(const HelpSpec& help);

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it.
void open_network_form(const Description& form);

}  // namespace voltara::networks

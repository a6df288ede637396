// The network form: up to six values in a series column and six in a parallel
// column, each column combined by its own rule. The resistor, capacitor and
// inductor forms are this one form, each told by a description.
#pragma once

#include <array>
#include <string>

#include "frame/form.h"
#include "networks/network_calc.h"

namespace voltara::networks {

// A column as one form has it: how it combines and what of its look differs
// from form to form.
struct NetworkColumn {
    ColumnRule rule;
    int heading_width = 100;   // "SERIES:" / "PARALLEL:"
    int value_width = 120;     // "Series value:" / "Parallel value:"
    int first_box_row = 140;   // the top input box; its labels stand at 140
    int value_unit_row = 320;  // the result box's unit label; the box is at 320
};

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

struct NetworkForm {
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
    int decimals_width = 100;  // Label_S2 "Decimals:"

    NetworkColumn series;    // TBox1 to TBox6, TBox_SAnswer
    NetworkColumn parallel;  // TBox7 to TBox12, TBox_PAnswer
    Parser parse = nullptr;
    Formatter format = nullptr;

    std::string report_answer;  // "Report not yet coded"
    HelpSpec help;
    std::string file;             // "Resistors.txt"
    frame::ProcedureNames names;  // RESCALC, GTDPNUM, KYPRC, RNAV, RESLOAD, ...
    std::string clear_series;     // CLRSERIES
    std::string clear_parallel;   // CLRPARALLEL
};

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it.
void open_network_form(const NetworkForm& form);

}  // namespace voltara::networks

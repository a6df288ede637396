// The network form: up to six values in a series column and six in a parallel
// column, each column combined by its own rule. The resistor, capacitor and
// inductor forms are this one form, each told by a description in a file of
// its own (networks/resistors.cpp).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/form.h"
#include "networks/network_calc.h"
#include "toolkit/help_window.h"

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

// A network form: what the frame builds, and the family's look.
struct NetworkForm {
    frame::Description frame;

    std::string component;  // "Resistor": captions "Resistor 1:" to "Resistor 12:"
    std::string unit;       // "ohms", the unit label beside every box
    int unit_width = 50;
    int decimals_width = 100;  // Label_S2 "Decimals:"

    NetworkColumn series;    // TBox1 to TBox6, TBox_SAnswer
    NetworkColumn parallel;  // TBox7 to TBox12, TBox_PAnswer
    Parser parse = nullptr;
    Formatter format = nullptr;

    std::string clear_series;    // CLRSERIES
    std::string clear_parallel;  // CLRPARALLEL
};

// The three descriptions, each made on first use and kept to the end of the
// program.
const NetworkForm& resistor_form();
const NetworkForm& capacitor_form();
const NetworkForm& inductor_form();

// TBox1 to TBox12, the series column first: the fields the arrow keys step
// over.
std::vector<std::string> input_boxes();
// The record's fields: TBox1 to TBox12, TBox_SAnswer and TBox_PAnswer (the
// decimals follow them).
std::vector<std::string> record_boxes();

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
tk::HelpWindow help_window(const HelpSpec& help);

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it; `form` must outlive it.
void open_network_form(const NetworkForm& form);
void open_network_form(NetworkForm&&) = delete;

}  // namespace voltara::networks

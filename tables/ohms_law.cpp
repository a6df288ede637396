// The Ohm's-law form: voltage, current and resistance, each row's third from
// the two that are ticked.
#include "common/notation.h"
#include "common/ohms_law.h"
#include "frame/texts.h"
#include "tables/table_form.h"
#include "tables/tables.h"

namespace voltara {

namespace tables {

// Builds the Ohm's-law description once, on the first call, as a function-local static. The
// reference it returns stays valid to the program's end, which open_table_form needs while the
// form is open. The designated initialisers must keep TableForm's declaration order or this file
// no longer compiles. The load's surplus message is built from the file name by
// frame::error_loading_message. With report_answer empty, the Report button does nothing. The unit
// labels stand at 203, 390 and 585, each to the right of its column's boxes. The rule on row 80
// runs from 10 to 645 inside the 660-wide window.
const TableForm& ohms_law_form() {
    // Each column's check box stands at its box column: 68, 255 and 450. Each entry in modes names
    // the two ticked columns, and the formula at the same index reads exactly that pair to fill
    // the third. Ticking voltages and currents, as the form starts, matches pair {0, 1}, so a row
    // with 10 and 2 passes 10 and 2 to CALCR. Voltage with resistance uses CALCI, and current with
    // resistance uses CALCV. All six rows use kind 0, whose parse and format entries go by column,
    // for example VOLTSTONUM and NUMTOVOLTS for column 0.
    static const TableForm form{
        .frame =
            {
                .window = "OL_Frm",
                .title = "Ohms Law Form",
                .outer_width = 660,
                .outer_height = 450,
                .help_button = "BtnTCHelp",
                .report_answer = std::nullopt,  // "&Report" does nothing
                .spinner_col = 445,
                .fields = stepped_boxes(),
                .record = {.file = "OhmsLaw.txt",
                           .fields = record_boxes(),
                           .surplus = frame::error_loading_message("OhmsLaw.txt")},
                .help =
                    {
                        .name = "OL_Hlp",
                        .topic = "Ohms Law",
                        .outer_width = 610,
                        .outer_height = 410,
                        .labels =
                            {
                                {.name = "Label_OH1",
                                 .row = 10,
                                 .width = 550,
                                 .text = "This form allows the user to calculate voltage, "
                                         "current and resistance using Ohms Law."},
                                {.name = "Label_OH2",
                                 .row = 60,
                                 .width = 580,
                                 .text = "Values may be entered using conventional decimal "
                                         "notation e.g. 4.7 or the decimal point may be "
                                         "replaced by the following multiplier characters:",
                                 .height = 120},
                                {.name = "Label_OH3",
                                 .row = 110,
                                 .width = 580,
                                 .text = "p = pico, n = nano, u = micro, m = milli, . or R = "
                                         "times 1, K = thousand, M = million, G = thousand "
                                         "million.  Results will always be displayed using the "
                                         "multipliers.",
                                 .height = 120},
                                {.name = "Label_OH4",
                                 .row = 180,
                                 .width = 550,
                                 .text = "So 4K7 = 4700 ohms 1m2 = 0.0012 ohms, 3M3 = 3,300,000 "
                                         "ohms etc. Note the case sensitivity."},
                                {.name = "Label_OH5",
                                 .row = 230,
                                 .width = 550,
                                 .text = "Incorrect data entry will result in a simple error "
                                         "message."},
                                {.name = "Label_OH6",
                                 .row = 260,
                                 .width = 580,
                                 .text = "Each column of text boxes holding the resistance "
                                         "current ansd voltage values may be individually "
                                         "cleared using the [clear] buttons."},
                                {.name = "Label_OH7",
                                 .row = 310,
                                 .width = 550,
                                 .text = "If the result exceeds the field size (16 characters)"
                                         "then an overflow (****) will occur."},
                            },
                    },
                .names = {.calculate = "OLCALC",
                          .decimals = "GTOLDPNUM",
                          .key = "KYPRCOL",
                          .navigate = "OLNAV",
                          .load = "OLLOAD",
                          .report = "OLREPORT",
                          .save = "OLSAVE",
                          .help = "OLHLP",
                          .exit = "OLEXIT"},
            },
        .calculate_col = 100,
        .decimals_label_col = 350,
        .line = Line{.row = 80, .col1 = 10, .col2 = 645},
        .clear = {.caption = "C", .col = 10, .width = 20, .procedure = "OLCLEAR"},
        .tops = {.labels = 120, .boxes = 120, .clear_buttons = 120},
        .columns = {{
            {.check = {.name = "ChkVoltages",
                       .caption = "Voltages",
                       .col = 68,
                       .width = 100,
                       .ticked = true},
             .caption_col = 40,
             .box_col = 68,
             .cells = numbered_cells({.caption = "V",
                                      .caption_width = 25,
                                      .unit = "V",
                                      .unit_col = 203,
                                      .unit_width = 10})},
            {.check = {.name = "ChkCurrents",
                       .caption = "Currents",
                       .col = 255,
                       .width = 100,
                       .ticked = true},
             .caption_col = 230,
             .box_col = 255,
             .cells = numbered_cells({.caption = "I",
                                      .caption_width = 25,
                                      .unit = "A",
                                      .unit_col = 390,
                                      .unit_width = 10})},
            {.check = {.name = "ChkResistances",
                       .caption = "Resistances",
                       .col = 450,
                       .width = 130,
                       .ticked = false},
             .caption_col = 420,
             .box_col = 450,
             .cells = numbered_cells({.caption = "R",
                                      .caption_width = 30,
                                      .unit = "Ohms",
                                      .unit_col = 585,
                                      .unit_width = 50})},
        }},
        // Columns: 0 voltage, 1 current, 2 resistance. Each formula names its
        // operands in the order the form has always passed them.
        .calculation =
            {
                .modes = {{{.pair = {0, 1}}, {.pair = {0, 2}}, {.pair = {1, 2}}}},
                .kinds = {{.parse = {VOLTSTONUM, AMPSTONUM, RESTONUM},
                           .format = {NUMTOVOLTS, NUMTOAMPS, NUMTORES},
                           .formula = {
                               [](const Values& v) { return CALCR(v[0], v[1]); },
                               [](const Values& v) { return CALCI(v[0], v[2]); },
                               [](const Values& v) { return CALCV(v[1], v[2]); },
                           }}},
                .kind_of_row = {0, 0, 0, 0, 0, 0},
            },
    };
    // Every call gets this same object, so the help labels, column cells and captureless formula
    // lambdas are made only once.
    return form;
}

}  // namespace tables

// Passes the static description by reference and returns once the form has been closed. The
// launcher in shell.cpp then shows Win_1 again.
void OPENOHMSLAWFRM() { tables::open_table_form(tables::ohms_law_form()); }

}  // namespace voltara

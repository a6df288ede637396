// The reactance form: component value, reactance and frequency, in three
// inductor rows and three capacitor rows, each row's third from the two that
// are ticked.
#include "common/notation.h"
#include "frame/texts.h"
#include "tables/formulas.h"
#include "tables/table_form.h"
#include "tables/tables.h"

namespace voltara {

namespace tables {

// Returns the one reactance description, built on the first call and kept to the end of the
// program, so the reference handed to open_table_form outlives the open form. Component and
// Reactances start ticked and Frequencies clear, so a fresh form already has the exactly two ticks
// that Calculate demands. The help window is 670 by 550, and its labels run from row 10 down to
// row 455.
const TableForm& reactance_form() {
    // This is a function-local static, so the initializer runs once, on the first call, including
    // the stepped_boxes and record_boxes calls, and the language makes that first initialization
    // safe if two threads reach it together. The reactance column spells out all six cells instead
    // of using numbered_cells, because its captions change from XL to XC at row 4 and its first
    // two unit labels sit at column 395 instead of 390. The line at row 227 falls between table
    // row 3 (boxes at 115 + 2 × 40 = 195) and row 4 (boxes at 235), so it separates the inductor
    // rows from the capacitor rows.
    static const TableForm form{
        .frame =
            {
                .window = "Reac_Frm",
                .title = "Reactance Circuit Form ",
                .outer_width = 650,
                .outer_height = 450,
                .help_button = "BtnTCHelp",
                .report_answer = std::nullopt,  // "&Report" does nothing
                .spinner_col = 420,
                .fields = stepped_boxes(),
                .record = {.file = "Reactances.txt",
                           .fields = record_boxes(),
                           .surplus = frame::kLoadingError},
                .help =
                    {
                        .name = "Reac_Hlp",
                        .topic = "Reactance",
                        .outer_width = 670,
                        .outer_height = 550,
                        .labels =
                            {
                                {.name = "Label_TCH1",
                                 .row = 10,
                                 .width = 640,
                                 .text = "This reactance form allows the user to calculate "
                                         "either the reactance, frequency or component value "
                                         "from the other two provided values determined by "
                                         "which two check boxes are ticked."},
                                {.name = "Label_TCH2",
                                 .row = 80,
                                 .width = 640,
                                 .text = "Values may be entered using conventional decimal "
                                         "notation or by using a unit multipler letter so for "
                                         "example 4.7 microhenries may be entered as 4u7"},
                                {.name = "Label_TCH4",
                                 .row = 125,
                                 .width = 450,
                                 .text = "Inductors: n = nano, p = pico, u = micro, m = milli, "
                                         ". or H = Henries."},
                                {.name = "Label_TCH5",
                                 .row = 180,
                                 .width = 450,
                                 .text = "Capacitors: f = femto, p = pico, n = nano, u = micro, "
                                         "m = milli, . or F = Farads."},
                                {.name = "Label_TCH6",
                                 .row = 235,
                                 .width = 450,
                                 .text = "Frequency: m = milli, . or H = Hertz, K = thousand, "
                                         "M = million, G = thousand million, T = million "
                                         "million."},
                                {.name = "Label_TCH7",
                                 .row = 290,
                                 .width = 640,
                                 .text = "Results will always be displayed using the "
                                         "multiplier letters. So 1n2 = 1.2 nanofarads, 3p3 = "
                                         "3.3 picofarads etc. Note the case sensitivity."},
                                {.name = "Label_TCH8",
                                 .row = 345,
                                 .width = 450,
                                 .text = "Incorrect data entry will result in a simple error "
                                         "message. Empty fields will be ignored."},
                                {.name = "Label_TCH9",
                                 .row = 400,
                                 .width = 450,
                                 .text = "Each horizontal row may be individually cleared "
                                         "using the [C] buttons. Note the case sensitivity for "
                                         "m and M"},
                                {.name = "Label_TCH10",
                                 .row = 455,
                                 .width = 450,
                                 .text = "If the result exceeds the field size (16 characters) "
                                         "then an overflow (****) will occur."},
                            },
                    },
                .names = {.calculate = "REACCALC",
                          .decimals = "GTREACDPNUM",
                          .key = "KYPRCREAC",
                          .navigate = "REACNAV",
                          .load = "REACLOAD",
                          .report = "REACREPORT",
                          .save = "REACSAVE",
                          .help = "REACHLP",
                          .exit = "REACEXIT"},
            },
        .calculate_col = 105,
        .decimals_label_col = std::nullopt,
        .line = Line{.row = 227, .col1 = 10, .col2 = 620},
        .clear = {.caption = "Clr", .col = 5, .width = 27, .procedure = "REACCLEAR"},
        .tops = {.labels = 120, .boxes = 115, .clear_buttons = 115},
        // Rows 1 to 3 are inductor rows and rows 4 to 6 capacitor rows, each
        // kind numbered from 1. A cell is its caption, the caption's width,
        // the unit, the unit's column and the unit's width.
        .columns = {{
            {.check = {.name = "ChkComponents",
                       .caption = "Component",
                       .col = 70,
                       .width = 140,
                       .ticked = true},
             .caption_col = 35,
             .box_col = 61,
             .cells = {{
                 {"L1:", 28, "H", 196, 14},
                 {"L2:", 28, "H", 196, 14},
                 {"L3:", 28, "H", 196, 14},
                 {"C1:", 28, "F", 196, 14},
                 {"C2:", 28, "F", 196, 14},
                 {"C3:", 28, "F", 196, 14},
             }}},
            {.check = {.name = "ChkReactances",
                       .caption = "Reactances",
                       .col = 270,
                       .width = 140,
                       .ticked = true},
             .caption_col = 221,
             .box_col = 260,
             .cells = {{
                 {"XL1:", 35, "Ohms", 395, 50},
                 {"XL2:", 35, "Ohms", 395, 40},
                 {"XL3:", 35, "Ohms", 390, 40},
                 {"XC1:", 38, "Ohms", 390, 40},
                 {"XC2:", 38, "Ohms", 390, 40},
                 {"XC3:", 38, "Ohms", 390, 40},
             }}},
            {.check = {.name = "ChkFrequencies",
                       .caption = "Frequencies",
                       .col = 470,
                       .width = 140,
                       .ticked = false},
             .caption_col = 450,
             .box_col = 480,
             .cells = numbered_cells({.caption = "F",
                                      .caption_width = 30,
                                      .unit = "Hz",
                                      .unit_col = 615,
                                      .unit_width = 20})},
        }},
        // Columns: 0 component, 1 reactance, 2 frequency; kind 0 the inductor
        // rows, kind 1 the capacitor rows. Each formula names its operands in
        // the order the form has always passed them.
        .calculation =
            {
                .modes = {{{.pair = {0, 1}}, {.pair = {1, 2}}, {.pair = {0, 2}}}},
                .kinds = {{.parse = {INDTONUM, RESTONUM, FREQTONUM},
                           .format = {NUMTOIND, NUMTORES, NUMTOFREQ},
                           .formula = {
                               [](const Values& v) { return CALCF_XL(v[1], v[0]); },
                               [](const Values& v) { return CALCL_XF(v[1], v[2]); },
                               [](const Values& v) { return CALCX_FL(v[2], v[0]); },
                           }},
                          {.parse = {CAPTONUM, RESTONUM, FREQTONUM},
                           .format = {NUMTOCAP, NUMTORES, NUMTOFREQ},
                           .formula = {
                               [](const Values& v) { return CALCF_XC(v[1], v[0]); },
                               [](const Values& v) { return CALCC_XF(v[1], v[2]); },
                               [](const Values& v) { return CALCX_FC(v[2], v[0]); },
                           }}},
                .kind_of_row = {0, 0, 0, 1, 1, 1},
            },
    };
    // kind_of_row sends table rows 1 to 3 to kind 0, which parses and formats column 0 with the
    // inductor routines, and rows 4 to 6 to kind 1, which uses the capacitor routines. Each
    // formula reads only the two columns of the mode at its index. Formula 0 takes v[1] and v[0]
    // (the pair {0, 1}), formula 1 takes v[1] and v[2] (the pair {1, 2}), and formula 2 takes v[2]
    // and v[0] (the pair {0, 2}). So for a capacitor row, the pair {0, 1} reaches CALCF_XC as (XC,
    // C), and the frequency column is the one left unread. Reordering modes without reordering
    // formulas would feed operands to the wrong quantities.
    return form;
}

}  // namespace tables

// Opens the reactance form and returns once it is closed. open_table_form's lambdas capture the
// description by reference, and passing this static keeps them valid for the whole time the form
// is open; the deleted rvalue overload would reject a temporary here. A record's surplus message
// is the fixed kLoadingError, not one built from the file name.
void OPENREACFRM() { tables::open_table_form(tables::reactance_form()); }

}  // namespace voltara

// The tuned-circuit form: inductance, capacitance and resonant frequency,
// each row's third from the two that are ticked.
#include "common/notation.h"
#include "frame/texts.h"
#include "tables/formulas.h"
#include "tables/table_form.h"
#include "tables/tables.h"

namespace voltara {

namespace tables {

// Returns the tuned-circuit description, built once on the first call and held for the rest of the
// program, so open_table_form can keep referring to it while the form is open. Every column uses
// numbered_cells, which gives L1: to L6:, C1: to C6: and F1: to F6:, each column with one unit and
// one unit position. Inductors and Capacitors start ticked and Frequencies clear, so the form
// opens with exactly the two ticks that Calculate accepts.
const TableForm& tuned_circuit_form() {
    // This is a function-local static, so its initializer runs once, along with the stepped_boxes,
    // record_boxes and error_loading_message calls, and its first initialization is safe against
    // concurrent callers. With no line and no decimals label column, define_controls draws no line
    // and adds no Label_S2. The clear buttons and boxes start at 115, while the caption and unit
    // labels start 5 lower at 120; each further row is 40 lower. The help window is 650 by 480,
    // and only its first two labels set a height, of 140.
    static const TableForm form{
        .frame =
            {
                .window = "TC_Frm",
                .title = "Tuned Circuit Form ",
                .outer_width = 640,
                .outer_height = 450,
                .help_button = "BtnTCHelp",
                .report_answer = frame::kReportNotYetCoded,
                .spinner_col = 420,
                .fields = stepped_boxes(),
                .record = {.file = "TunedCircuits.txt",
                           .fields = record_boxes(),
                           .surplus = frame::error_loading_message("TunedCircuits.txt")},
                .help =
                    {
                        .name = "TC_Hlp",
                        .topic = "Tuned Circuits",
                        .outer_width = 650,
                        .outer_height = 480,
                        .labels =
                            {
                                {.name = "Label_TCH1",
                                 .row = 10,
                                 .width = 630,
                                 .text = "This tuned circuit form allows the user to calculate "
                                         "either the resonant frequency, the capacitor required "
                                         "to resonate with a given inductor",
                                 .height = 140},
                                {.name = "Label_TCH2",
                                 .row = 50,
                                 .width = 630,
                                 .text = "at a given frequency or the inductance required to "
                                         "resonate a given capacitor at a given frequency. "
                                         "Values may be entered using conventional decimal "
                                         "notation",
                                 .height = 140},
                                {.name = "Label_TCH3",
                                 .row = 120,
                                 .width = 630,
                                 .text = "e.g. 4.7 or the decimal point may be replaced by the "
                                         "following multiplier characters:"},
                                {.name = "Label_TCH4",
                                 .row = 160,
                                 .width = 630,
                                 .text = "Inductors: n = nano, p = pico, u = micro, m = milli, "
                                         ". or H = Henries."},
                                {.name = "Label_TCH5",
                                 .row = 185,
                                 .width = 630,
                                 .text = "Capacitors: f = femto, p = pico, n = nano, u = micro, "
                                         "m = milli, . or F = Farads."},
                                {.name = "Label_TCH6",
                                 .row = 210,
                                 .width = 630,
                                 .text = "Frequency: m = milli, H = Hertz, K = thousand, M = "
                                         "million, G = thousand million, T = million million."},
                                {.name = "Label_TCH7",
                                 .row = 255,
                                 .width = 630,
                                 .text = "Results will always be displayed using the "
                                         "multipliers. So 1n2 = 1.2 nanofarads, 3p3 = 3.3 "
                                         "picofarads etc. Note the case sensitivity."},
                                {.name = "Label_TCH8",
                                 .row = 305,
                                 .width = 630,
                                 .text = "Incorrect data entry will result in a simple error "
                                         "message. Empty fields will be ignored."},
                                {.name = "Label_TCH9",
                                 .row = 350,
                                 .width = 630,
                                 .text = "Each horizontal row may be individually cleared "
                                         "using the [C] buttons. Note the case sensitivity for "
                                         "m and M"},
                                {.name = "Label_TCH10",
                                 .row = 390,
                                 .width = 630,
                                 .text = "If the result exceeds the field size (16 characters)"
                                         "then an overflow (****) will occur."},
                            },
                    },
                .names = {.calculate = "TCCALC",
                          .decimals = "GTTCDPNUM",
                          .key = "KYPRCTC",
                          .navigate = "TCNAV",
                          .load = "TCLOAD",
                          .report = "TCREPORT",
                          .save = "TCSAVE",
                          .help = "TCHLP",
                          .exit = "TCEXIT"},
            },
        .calculate_col = 280,
        .decimals_label_col = std::nullopt,
        .line = std::nullopt,
        .clear = {.caption = "Clr", .col = 5, .width = 30, .procedure = "TCCLEAR"},
        .tops = {.labels = 120, .boxes = 115, .clear_buttons = 115},
        .columns = {{
            {.check = {.name = "ChkInductors",
                       .caption = "Inductors",
                       .col = 70,
                       .width = 100,
                       .ticked = true},
             .caption_col = 40,
             .box_col = 65,
             .cells = numbered_cells({.caption = "L",
                                      .caption_width = 25,
                                      .unit = "H",
                                      .unit_col = 200,
                                      .unit_width = 12})},
            {.check = {.name = "ChkCapacitors",
                       .caption = "Capacitors",
                       .col = 260,
                       .width = 140,
                       .ticked = true},
             .caption_col = 230,
             .box_col = 255,
             .cells = numbered_cells({.caption = "C",
                                      .caption_width = 25,
                                      .unit = "F",
                                      .unit_col = 390,
                                      .unit_width = 12})},
            {.check = {.name = "ChkFrequencies",
                       .caption = "Frequencies",
                       .col = 450,
                       .width = 140,
                       .ticked = false},
             .caption_col = 420,
             .box_col = 445,
             .cells = numbered_cells({.caption = "F",
                                      .caption_width = 25,
                                      .unit = "Hz",
                                      .unit_col = 580,
                                      .unit_width = 20})},
        }},
        // Columns: 0 inductance, 1 capacitance, 2 frequency. Each formula names
        // its operands in the order the form has always passed them.
        .calculation =
            {
                .modes = {{{.pair = {0, 1}}, {.pair = {1, 2}}, {.pair = {0, 2}}}},
                .kinds = {{.parse = {INDTONUM, CAPTONUM, FREQTONUM},
                           .format = {NUMTOIND, NUMTOCAP, NUMTOFREQ},
                           .formula = {
                               [](const Values& v) { return CALCF(v[0], v[1]); },
                               [](const Values& v) { return CALCL(v[1], v[2]); },
                               [](const Values& v) { return CALCC(v[0], v[2]); },
                           }}},
                .kind_of_row = {0, 0, 0, 0, 0, 0},
            },
    };
    // There is a single kind, and kind_of_row sends all six rows to it. So every row parses column
    // 0 as an inductance, column 1 as a capacitance and column 2 as a frequency. Each formula
    // reads only its mode's pair: CALCF takes v[0] and v[1] (pair {0, 1}), CALCL takes v[1] and
    // v[2] (pair {1, 2}), and CALCC takes v[0] and v[2] (pair {0, 2}). The column missing from
    // each pair is the one not read. Keep modes and formulas in the same order when changing
    // either.
    return form;
}

}  // namespace tables

// Opens the tuned-circuit form and returns when it is closed. Passing the static description by
// reference meets open_table_form's need for an argument that outlives the call, which its deleted
// rvalue overload enforces. The record file is TunedCircuits.txt, and the surplus message is built
// from that same name.
void OPENTCFRM() { tables::open_table_form(tables::tuned_circuit_form()); }

}  // namespace voltara

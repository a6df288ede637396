// The resistor form: series values add, parallel values combine as product
// over sum, and a zero parallel input is emptied.
#include "common/notation.h"
#include "frame/texts.h"
#include "networks/network_form.h"
#include "networks/networks.h"

namespace voltara {

namespace networks {

// Builds the resistor description once, on the first call, and returns a reference to that one
// object for the rest of the program. This meets open_network_form's need that the form outlive
// the call. Since C++11 a function-local static is initialised exactly once, even when two threads
// call here at the same moment.
const NetworkForm& resistor_form() {
    // Designated initialisers must follow NetworkForm's declaration order, so reordering its
    // members breaks this list at compile time. Members not named keep their defaults: unit_width
    // 50, the parallel column's first_box_row 140 against the series column's 135, and
    // value_unit_row 320 for both. The series rule adds, so 100 and 220 ohms give 320. The
    // parallel rule divides product by sum, so 100 and 100 ohms give 10000 / 200 = 50, and a 0
    // typed in a parallel box is emptied.
    static const NetworkForm form{
        .frame =
            {
                .window = "Res_Frm",
                .title = "Resistor Form ",
                .outer_width = 630,
                .outer_height = 450,
                .help_button = "BtnRHelp",
                .report_answer = frame::kReportNotYetCoded,
                .spinner_col = 440,
                .fields = input_boxes(),
                .record = {.file = "Resistors.txt",
                           .fields = record_boxes(),
                           .surplus = frame::kLoadingError},
                .help = help_window({
                    .name = "ResHlp_1",
                    .topic = "Resistors",
                    .outer_width = 620,
                    .outer_height = 450,
                    .label_prefix = "Label_RH",
                    .label_width = 600,
                    .rows = {10, 60, 100, 170, 220, 260, 310},
                    .component = "resistor",
                    .multipliers = "p = pico, n = nano, u = micro, m = milli, . or R = times 1, "
                                   "K = thousand, M = million, G = thousand million.  Results "
                                   "will always be displayed using the multipliers.",
                    .examples = "So 4K7 = 4700 ohms 1m2 = 0.0012 ohms, 3M3 = 3,300,000 ohms "
                                "etc. Note the case sensitivity.",
                    .entry_note = "Incorrect data entry will result in a simple error message.",
                }),
                .names = {.calculate = "RESCALC",
                          .decimals = "GTDPNUM",
                          .key = "KYPRC",
                          .navigate = "RNAV",
                          .load = "RESLOAD",
                          .report = "RESREPORT",
                          .save = "RESSAVE",
                          .help = "RESHLP",
                          .exit = "RESEXIT"},
            },
        .component = "Resistor",
        .unit = "ohms",
        .decimals_width = 100,
        .series = {.rule = {.rule = Rule::Sum, .empties_zero_inputs = false},
                   .heading_width = 100,
                   .value_width = 120,
                   .first_box_row = 135},
        .parallel = {.rule = {.rule = Rule::ProductOverSum, .empties_zero_inputs = true},
                     .heading_width = 100,
                     .value_width = 130},
        .parse = RESTONUM,
        .format = NUMTORES,
        .clear_series = "CLRSERIES",
        .clear_parallel = "CLRPARALLEL",
    };
    return form;
}

}  // namespace networks

// Passes the static description as an lvalue; the deleted rvalue overload refuses a temporary.
// Returns once the form has been closed.
void OPENRESFRM() { networks::open_network_form(networks::resistor_form()); }

}  // namespace voltara

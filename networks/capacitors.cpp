// The capacitor form: the rules swap, series values combining as product over
// sum and parallel values adding, and a zero input is emptied in both columns.
#include "common/notation.h"
#include "frame/texts.h"
#include "networks/network_form.h"
#include "networks/networks.h"

namespace voltara {

namespace networks {

// Built once, on the first call, as a function-local static. The reference it returns must stay
// valid while the form is open, because open_network_form hands over callbacks that capture the
// form by reference, and the Clear buttons capture its window name the same way.
const NetworkForm& capacitor_form() {
    // Both columns empty zero inputs: a good Calculate blanks any box whose value is not above 0.
    // Series combines by product over sum, so 6n and 3n give 6e-9 × 3e-9 / 9e-9 = 2e-9, while
    // parallel adds them to 9e-9. The record lists the twelve inputs and then the two answer
    // boxes, fourteen texts in all. unit_width and value_unit_row stay at NetworkForm's defaults,
    // and TBox1 sits at row 135, five above the 140 of its labels.
    static const NetworkForm form{
        .frame =
            {
                .window = "Cap_Frm",
                .title = "Capacitor Form ",
                .outer_width = 630,
                .outer_height = 450,
                .help_button = "BtnCHelp",
                .report_answer = "Not yet coded",
                .spinner_col = 440,
                .fields = input_boxes(),
                .record = {.file = "Capacitors.txt",
                           .fields = record_boxes(),
                           .surplus = frame::kLoadingError},
                .help = help_window({
                    .name = "CapHlp_1",
                    .topic = "Capacitors",
                    .outer_width = 600,
                    .outer_height = 380,
                    .label_prefix = "Label_CH",
                    .label_width = 580,
                    .rows = {10, 60, 100, 150, 180, 230, 280},
                    .component = "capacitor",
                    .multipliers = "f = femto, p = pico, n = nano, u = micro, m = milli, . or F = "
                                   "times 1. Results will always be displayed using the "
                                   "multipliers.",
                    .examples =
                        "So 1n2 = 1.2 nanoF, 3p3 = 3.3 picoF etc. Note the case sensitivity.",
                    .entry_note = "Incorrect data entry will result in a simple error message. "
                                  "Empty fields will be ignored.",
                }),
                .names = {.calculate = "CAPCALC",
                          .decimals = "GTCDPNUM",
                          .key = "KYPRCC",
                          .navigate = "CNAV",
                          .load = "CAPLOAD",
                          .report = "CAPREPORT",
                          .save = "CAPSAVE",
                          .help = "CAPHLP",
                          .exit = "CAPEXIT"},
            },
        .component = "Capacitor",
        .unit = "F",
        .decimals_width = 90,
        .series = {.rule = {.rule = Rule::ProductOverSum, .empties_zero_inputs = true},
                   .heading_width = 90,
                   .value_width = 120,
                   .first_box_row = 135},
        .parallel = {.rule = {.rule = Rule::Sum, .empties_zero_inputs = true},
                     .heading_width = 120,
                     .value_width = 120},
        .parse = CAPTONUM,
        .format = NUMTOCAP,
        .clear_series = "CLRCSERIES",
        .clear_parallel = "CLRCPARALLEL",
    };
    return form;
}

}  // namespace networks

// Opens a window from the static description above, so nothing is rebuilt for each opening.
void OPENCAPFRM() { networks::open_network_form(networks::capacitor_form()); }

}  // namespace voltara

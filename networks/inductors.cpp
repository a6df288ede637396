// The inductor form: combined as the resistor form is, with narrow "H" unit
// labels and its own positions for TBox1 and label_19.
#include "common/notation.h"
#include "frame/texts.h"
#include "networks/network_form.h"
#include "networks/networks.h"

namespace voltara {

namespace networks {

// Function-local static built on the first call; open_network_form's callbacks capture this
// reference, so the form must outlive the open window, which the static lifetime gives.
const NetworkForm& inductor_form() {
    // Unlike the capacitor form, the series column adds and does not empty zero inputs. A series
    // box holding 0 is rewritten as the formatted zero and still counts in the sum, so 1K2 plus
    // 1m2 gives 1200.0012. The parallel column takes product over sum over values above 0 and
    // blanks the others, so two boxes of 2m give 0.001. field_row(1) is 140, so first_box_row 140
    // keeps TBox1 level with its labels, and value_unit_row 315 sits against the answer row of
    // 320.
    static const NetworkForm form{
        .frame =
            {
                .window = "Ind_Frm",
                .title = "Inductor Form ",
                .outer_width = 630,
                .outer_height = 450,
                .help_button = "BtnIHelp",
                .report_answer = frame::kReportNotYetCoded,
                .spinner_col = 440,
                .fields = input_boxes(),
                .record = {.file = "Inductors.txt",
                           .fields = record_boxes(),
                           .surplus = frame::kLoadingError},
                .help = help_window({
                    .name = "IndHlp_1",
                    .topic = "Inductors",
                    .outer_width = 600,
                    .outer_height = 390,
                    .label_prefix = "Label_IH",
                    .label_width = 580,
                    .rows = {10, 60, 110, 160, 210, 250, 300},
                    .component = "inductor",
                    .multipliers = "p = pico, n = nano, u = micro, m = milli, . or H = times 1, "
                                   "K = thousand.  Results will always be displayed using the "
                                   "multipliers.",
                    .examples = "So 1K2 = 1200 henries 1m2 = 0.0012 henries, 3n3 = 3.3 "
                                "nanohenries etc. Note the case sensitivity.",
                    .entry_note = "Incorrect data entry will result in a simple error message.",
                }),
                .names = {.calculate = "INDCALC",
                          .decimals = "GTIDPNUM",
                          .key = "KYPRCI",
                          .navigate = "INAV",
                          .load = "INDLOAD",
                          .report = "INDREPORT",
                          .save = "INDSAVE",
                          .help = "INDHLP",
                          .exit = "INDEXIT"},
            },
        .component = "Inductor",
        .unit = "H",
        .unit_width = 15,
        .decimals_width = 100,
        // TBox1 shares its labels' row here, and label_19 stands 5 above its box.
        .series = {.rule = {.rule = Rule::Sum, .empties_zero_inputs = false},
                   .heading_width = 120,
                   .value_width = 130,
                   .first_box_row = 140,
                   .value_unit_row = 315},
        .parallel = {.rule = {.rule = Rule::ProductOverSum, .empties_zero_inputs = true},
                     .heading_width = 120,
                     .value_width = 130},
        .parse = INDTONUM,
        .format = NUMTOIND,
        .clear_series = "CLRISERIES",
        .clear_parallel = "CLRIPARALLEL",
    };
    return form;
}

}  // namespace networks

// Each call opens a window from the same static description; nothing is rebuilt for each opening.
void OPENINDFRM() { networks::open_network_form(networks::inductor_form()); }

}  // namespace voltara

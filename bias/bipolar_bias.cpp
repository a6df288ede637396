// The bipolar bias form: a drawn single-transistor stage, the five entries of
// the bias calculation under it, and its saved results in "BipolarBias.txt".
#include "bias/bias.h"
#include "bias/bias_form.h"
#include "frame/texts.h"

namespace voltara {

namespace bias {

namespace {

// The thirteen boxes: the five entries under the stage and the eight results
// on it.
constexpr const char* kEntryVcc = "TBoxEnt_Vcc";
// Ic entry: second of the frame fields and tenth in the record, with a box at column 132 on row
// 370. It is read into Entries::ic, and a good Calculate writes StageTexts::ic back into it. Its
// name begins "Tbox", unlike the Vcc entry's "TBox", and every table uses it exactly as written.
constexpr const char* kEntryIc = "TboxEnt_Ic";
// Hfe entry: third field and eleventh in the record, with a box at column 235. It is read into
// Entries::hfe, and a good Calculate writes StageTexts::hfe into it last of all.
constexpr const char* kEntryHfe = "TboxEnt_Hfe";
// Base current ratio entry: fourth field and twelfth in the record. Its box at column 460 lies
// within the span of its 185-wide label, which starts at column 298. It is read into Entries::bcr
// and written back from StageTexts::bcr.
constexpr const char* kEntryBcr = "TboxEnt_bcr";
// Emitter voltage entry: last of the five fields and the thirteenth, final record field. Its box
// is 50 wide where the other boxes are 55. It is read into Entries::ve and written third by a good
// Calculate.
constexpr const char* kEntryVe = "TboxEnt_Ve";
// The supply shown on the drawing, beside its "Vcc:" label at the top right. It is not in the
// entries list, so Calculate does not read it. A good Calculate writes StageTexts::vcc first into
// this box and then into the Vcc entry.
constexpr const char* kVcc = "TBox_Vcc";
// Collector voltage: fifth in the record, with a box at column 485 on row 135; it is written
// fourth.
constexpr const char* kVc = "TBox_Vc";
// Base current: seventh in the record, with a box at column 200 on row 150, just left of the
// transistor outline; it is written fifth.
constexpr const char* kIb = "TBox_Ib";
// Emitter current: sixth in the record, with a box at column 485 on row 225; it is written
// seventh.
constexpr const char* kIe = "TBox_Ie";
// Shown by the resistor drawn between the emitter lead and 0 V, which is labelled "R3:". Its box
// is at column 320 on row 260; it is third in the record and written from StageTexts::re.
constexpr const char* kRe = "TBox_Re";
// Shown by the resistor "R4:", drawn from the supply rail to the collector junction. It is fourth
// in the record and written from StageTexts::rc.
constexpr const char* kRc = "TBox_Rc";
// Shown by the resistor "R1:", drawn from the supply rail down to the base lead's junction. It is
// first in the record and written tenth.
constexpr const char* kRb1 = "TBox_RB1";
// Shown by the resistor "R2:", drawn from the base junction down to 0 V. It is second in the
// record and written eleventh.
constexpr const char* kRb2 = "TBox_RB2";

}  // namespace

// The description is a function-local static, built on the first call; C++ makes concurrent first
// calls initialise it only once. It lives until the program ends, which meets open_bias_form's
// rule that the form outlive the call.
const BiasForm& bias_form() {
    using enum Shape;
    using enum ControlKind;
    // Only three frame variables are bound, each to a WorkingState member. The help form stacks
    // eleven labels 50 rows apart, from row 10 to row 510. The decimals procedure name is empty,
    // in line with the absent spinner. The circuit list is drawn in order, so reordering it
    // changes what the ellipse's fill hides. Controls give column before row, the reverse of the
    // row-first drawing operations.
    static const BiasForm form{
        .frame =
            {
                .window = "Bias_Frm",
                .title = "Bias Form ",
                .outer_width = 640,
                .outer_height = 500,
                .status_text = "Status:",
                .help_button = "BtnTCHelp",
                .report_answer = frame::kReportNotYetCoded,
                .spinner_col = std::nullopt,  // no spinner: the decimals stay at one
                .decimals = 1,
                .variables = {{.name = "FLDNUM", .value = &frame::WorkingState::position},
                              {.name = "FLDMAX", .value = &frame::WorkingState::last_position},
                              {.name = "DPQTY", .value = &frame::WorkingState::decimals}},
                .fields = {kEntryVcc, kEntryIc, kEntryHfe, kEntryBcr, kEntryVe},
                // The eight result boxes, then the five entries; no spinner, so
                // the record ends with the thirteenth field.
                .record = {.file = "BipolarBias.txt",
                           .fields = {kRb1, kRb2, kRe, kRc, kVc, kIe, kIb, kVcc, kEntryVcc,
                                      kEntryIc, kEntryHfe, kEntryBcr, kEntryVe},
                           .decimals = false,
                           .surplus = frame::error_loading_message("BipolarBias.txt")},
                .help =
                    {
                        .name = "BB_Hlp",
                        .topic = "Bipolar Bias",
                        .outer_width = 670,
                        .outer_height = 630,
                        .labels =
                            {
                                {.name = "Label_BBH1",
                                 .row = 10,
                                 .width = 620,
                                 .text = "This form provides the user with a simple model to "
                                         "calculate the bias parameters for a single bipolar "
                                         "transistor amplifier."},
                                {.name = "Label_BBH2",
                                 .row = 60,
                                 .width = 620,
                                 .text = "The results are approximate as they do not include "
                                         "any intrinsic resistances inside the device but are "
                                         "close enough for all practical purposes."},
                                {.name = "Label_BBH3",
                                 .row = 110,
                                 .width = 620,
                                 .text = "Values may be entered using conventional decimal "
                                         "notation e.g. 4.7 or the decimal point may be "
                                         "replaced by the following multiplier characters:"},
                                {.name = "Label_BBH4",
                                 .row = 160,
                                 .width = 620,
                                 .text = "Voltages: m = milli, . or v or V = Volts. Currents: u "
                                         "= micro, m = milli, . or a or A = Amps. The number of "
                                         "decimal places is fixed at two as "},
                                {.name = "Label_BBH5",
                                 .row = 210,
                                 .width = 480,
                                 .text = "this is more than adequate for this model. The "
                                         "minimum required data fields are Vcc, Ia and Hfe."},
                                {.name = "Label_BBH6",
                                 .row = 260,
                                 .width = 620,
                                 .text = "Resistor values are calculated and not rounded to "
                                         "the nearest E12 number so some additional tests will "
                                         "be required."},
                                {.name = "Label_BBH7",
                                 .row = 310,
                                 .width = 620,
                                 .text = "Results will always be displayed using the "
                                         "multipliers. So 1V2 = 1.2 volts, 3K3 = 3300 ohms etc. "
                                         "Note the case sensitivity."},
                                {.name = "Label_BBH8",
                                 .row = 360,
                                 .width = 480,
                                 .text = "Incorrect data entry will result in a simple error "
                                         "message. Empty fields will be ignored."},
                                {.name = "Label_BBH9",
                                 .row = 410,
                                 .width = 620,
                                 .text = "Each horizontal row may be individually cleared "
                                         "using the [C] buttons. Note the case sensitivity for "
                                         "m and M"},
                                {.name = "Label_BBH10",
                                 .row = 460,
                                 .width = 480,
                                 .text = "If the result exceeds the field size (16 characters) "
                                         "then an overflow (****) will occur."},
                                {.name = "Label_BBH11",
                                 .row = 510,
                                 .width = 620,
                                 .text = "Base Current Ratio is the ratio of current in the "
                                         "base rasistor chain to the base current and defaults "
                                         "to 10. Emitter voltage defaults to Vcc/10. Both may "
                                         "be over-written."},
                            },
                    },
                .names = {.calculate = "BIASCALC",
                          .decimals = "",
                          .key = "BBKYPRC",
                          .navigate = "BBNAV",
                          .load = "BIASLOAD",
                          .report = "BIASREPORT",
                          .save = "BIASSAVE",
                          .help = "BIASHLP",
                          .exit = "BIASEXIT"},
            },
        // The stage, in drawing order: the ellipse's white fill covers what
        // comes before it and lies under the base bar, strokes and arrowhead
        // after it. Each operation: shape, row 1, column 1, row 2, column 2,
        // pen width.
        .circuit =
            {
                {Line, 50, 190, 50, 450, 1},         // supply rail
                {Line, 50, 190, 100, 190, 1},        // rail into R1
                {Rectangle, 80, 180, 130, 200, 1},   // R1
                {Line, 50, 390, 100, 390, 1},        // rail into R4
                {Rectangle, 240, 180, 290, 200, 1},  // R2
                {Rectangle, 80, 380, 130, 400, 1},   // R4
                {Rectangle, 240, 380, 290, 400, 1},  // R3
                {Line, 130, 190, 240, 190, 1},       // R1 to R2
                {Line, 130, 390, 157, 390, 1},       // R4 to the collector junction
                {Line, 156, 315, 156, 390, 1},       // junction to the collector stroke
                {Line, 290, 190, 320, 190, 1},       // R2 to 0 V
                {Line, 290, 390, 320, 390, 1},       // R3 to 0 V
                {Line, 320, 150, 320, 450, 2},       // 0 V rail
                {Ellipse, 150, 260, 220, 330, 1},    // transistor outline, filled white
                {Line, 184, 190, 184, 285, 1},       // base lead
                {Line, 160, 285, 205, 285, 2},       // base bar
                {Line, 184, 285, 156, 315, 1},       // collector stroke
                {Line, 184, 285, 213, 314, 1},       // emitter stroke
                {Line, 204, 309, 213, 314, 1},       // arrowhead, first barb
                {Line, 208, 305, 213, 314, 1},       // arrowhead, second barb
                {Line, 213, 314, 213, 390, 1},       // emitter lead across
                {Line, 213, 390, 240, 390, 1},       // emitter lead down to R3
                {Line, 335, 10, 335, 620, 1},        // separator above the entries
            },
        .calculate_button = {.col = 20, .row = 140},
        .clear_button = {.col = 20, .row = 200},
        .clear_procedure = "BIASCLR",
        // Each control: kind, name, column, row, width, caption.
        .controls =
            {
                {Label, "label_RB1", 135, 80, 25, "R1:"},
                {TextBox, kRb1, 120, 100, 55, ""},
                {Label, "label_RB2", 135, 240, 25, "R2:"},
                {TextBox, kRb2, 120, 260, 55, ""},
                {Label, "label_Re", 335, 240, 25, "R3:"},
                {TextBox, kRe, 320, 260, 55, ""},
                {Label, "label_Rc", 335, 80, 25, "R4:"},
                {TextBox, kRc, 320, 100, 55, ""},
                {Label, "label_Ib", 215, 130, 25, "Ib:"},
                {TextBox, kIb, 200, 150, 55, ""},
                {Label, "label_Ie", 450, 230, 25, "Ie:"},
                {TextBox, kIe, 485, 225, 55, ""},
                {Label, "label_Vc", 450, 140, 25, "Vc:"},
                {TextBox, kVc, 485, 135, 55, ""},
                {Label, "label_Vcc", 470, 45, 35, "Vcc:"},
                {Label, "label_0v", 465, 310, 25, "-0v"},
                {TextBox, kVcc, 510, 40, 55, ""},
                {Label, "Label_Dentry", 10, 342, 100, "Data entry fields:"},
                {Label, "labelEnt_Vcc", 10, 370, 35, "Vcc:"},
                {TextBox, kEntryVcc, 45, 370, 55, ""},
                {Label, "label_Ic", 110, 370, 20, "Ic:"},
                {TextBox, kEntryIc, 132, 370, 55, ""},
                {Label, "label_Hfe", 200, 370, 35, "Hfe:"},
                {TextBox, kEntryHfe, 235, 370, 55, ""},
                {Label, "label_bcr", 298, 370, 185,
                 "Base Current Ratio:"},  // reaches under the box
                {TextBox, kEntryBcr, 460, 370, 55, ""},
                {Label, "label_Ve", 525, 370, 25, "Ve:"},
                {TextBox, kEntryVe, 560, 370, 50, ""},
            },
        .entries =
            {
                {kEntryVcc, &Entries::vcc},
                {kEntryIc, &Entries::ic},
                {kEntryHfe, &Entries::hfe},
                {kEntryBcr, &Entries::bcr},
                {kEntryVe, &Entries::ve},
            },
        // In the order a good Calculate writes them; the supply shows in two.
        .results =
            {
                {kVcc, &StageTexts::vcc},
                {kEntryVcc, &StageTexts::vcc},
                {kEntryVe, &StageTexts::ve},
                {kVc, &StageTexts::vc},
                {kIb, &StageTexts::ib},
                {kEntryIc, &StageTexts::ic},
                {kIe, &StageTexts::ie},
                {kRe, &StageTexts::re},
                {kRc, &StageTexts::rc},
                {kRb1, &StageTexts::rb1},
                {kRb2, &StageTexts::rb2},
                {kEntryBcr, &StageTexts::bcr},
                {kEntryHfe, &StageTexts::hfe},
            },
    };
    // Every call returns the same object, so member pointers and names taken from it stay valid
    // for the whole run.
    return form;
}

}  // namespace bias

// Entry point that opens the bias form. The static description meets open_bias_form's lifetime
// rule, and passing a temporary would select the deleted rvalue overload and fail to compile.
void OPENBIASFRM() { bias::open_bias_form(bias::bias_form()); }

}  // namespace voltara

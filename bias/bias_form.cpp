#include "bias/bias.h"
#include "bias/bias_form.h"

#include <array>
#include <optional>
#include <string>

#include "bias/bias_calc.h"
#include "frame/texts.h"
#include "toolkit/toolkit.h"

namespace voltara::bias {

namespace {

constexpr const char* kWindow = "Bias_Frm";
const std::string kFile = "BipolarBias.txt";

// Shown when an entry cannot be read.
constexpr const char* kBiasEntryError =
    "Formatting error or missing data,\rplease check each entry field.";

// The entry boxes, in stepper order.
constexpr std::array<const char*, 5> kEntries{"TBoxEnt_Vcc", "TboxEnt_Ic", "TboxEnt_Hfe",
                                              "TboxEnt_bcr", "TboxEnt_Ve"};

// The boxes a good Calculate writes, in the order it writes them, and what
// each shows; the supply shows twice.
struct ResultBox {
    const char* name;
    std::string StageTexts::*text;
};
const std::array<ResultBox, 13> kResultBoxes{{
    {"TBox_Vcc", &StageTexts::vcc},
    {kEntries[0], &StageTexts::vcc},
    {kEntries[4], &StageTexts::ve},
    {"TBox_Vc", &StageTexts::vc},
    {"TBox_Ib", &StageTexts::ib},
    {kEntries[1], &StageTexts::ic},
    {"TBox_Ie", &StageTexts::ie},
    {"TBox_Re", &StageTexts::re},
    {"TBox_Rc", &StageTexts::rc},
    {"TBox_RB1", &StageTexts::rb1},
    {"TBox_RB2", &StageTexts::rb2},
    {kEntries[3], &StageTexts::bcr},
    {kEntries[2], &StageTexts::hfe},
}};

// The saved record: the eight result boxes, then the five entries; no
// spinner, so the record ends with the thirteenth field.
frame::RecordLayout bias_record() {
    return {kFile,
            {"TBox_RB1", "TBox_RB2", "TBox_Re", "TBox_Rc", "TBox_Vc", "TBox_Ie", "TBox_Ib",
             "TBox_Vcc", kEntries[0], kEntries[1], kEntries[2], kEntries[3], kEntries[4]},
            false,
            frame::error_loading_message(kFile)};
}

// ---------------------------------------------------------------- drawing

enum class Shape { Line, Rectangle, Ellipse };

// One drawing operation; points ROW FIRST (row, column).
struct DrawOp {
    Shape shape;
    int row1, col1, row2, col2;
    int pen;
};

// The stage, in drawing order: the ellipse's white fill covers what comes
// before it and lies under the base bar, strokes and arrowhead after it.
constexpr std::array<DrawOp, 23> kCircuit{{
    {Shape::Line, 50, 190, 50, 450, 1},         // supply rail
    {Shape::Line, 50, 190, 100, 190, 1},        // rail into R1
    {Shape::Rectangle, 80, 180, 130, 200, 1},   // R1
    {Shape::Line, 50, 390, 100, 390, 1},        // rail into R4
    {Shape::Rectangle, 240, 180, 290, 200, 1},  // R2
    {Shape::Rectangle, 80, 380, 130, 400, 1},   // R4
    {Shape::Rectangle, 240, 380, 290, 400, 1},  // R3
    {Shape::Line, 130, 190, 240, 190, 1},       // R1 to R2
    {Shape::Line, 130, 390, 157, 390, 1},       // R4 to the collector junction
    {Shape::Line, 156, 315, 156, 390, 1},       // junction to the collector stroke
    {Shape::Line, 290, 190, 320, 190, 1},       // R2 to 0 V
    {Shape::Line, 290, 390, 320, 390, 1},       // R3 to 0 V
    {Shape::Line, 320, 150, 320, 450, 2},       // 0 V rail
    {Shape::Ellipse, 150, 260, 220, 330, 1},    // transistor outline, filled white
    {Shape::Line, 184, 190, 184, 285, 1},       // base lead
    {Shape::Line, 160, 285, 205, 285, 2},       // base bar
    {Shape::Line, 184, 285, 156, 315, 1},       // collector stroke
    {Shape::Line, 184, 285, 213, 314, 1},       // emitter stroke
    {Shape::Line, 204, 309, 213, 314, 1},       // arrowhead, first barb
    {Shape::Line, 208, 305, 213, 314, 1},       // arrowhead, second barb
    {Shape::Line, 213, 314, 213, 390, 1},       // emitter lead across
    {Shape::Line, 213, 390, 240, 390, 1},       // emitter lead down to R3
    {Shape::Line, 335, 10, 335, 620, 1},        // separator above the entries
}};

void draw_circuit() {
    for (const DrawOp& op : kCircuit) {
        switch (op.shape) {
            case Shape::Line:
                tk::draw_line(kWindow, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack);
                break;
            case Shape::Rectangle:
                tk::draw_rectangle(kWindow, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack);
                break;
            case Shape::Ellipse:
                tk::draw_ellipse(kWindow, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack,
                                 tk::kWhite);
                break;
        }
    }
}

// ---------------------------------------------------------------- layout

// Labels and text boxes in creation order (column, row); a text box has no
// caption.
struct Control {
    bool is_label;
    const char* name;
    int col, row, width;
    const char* caption;
};

constexpr std::array<Control, 28> kControls{{
    {true, "label_RB1", 135, 80, 25, "R1:"},
    {false, "TBox_RB1", 120, 100, 55, ""},
    {true, "label_RB2", 135, 240, 25, "R2:"},
    {false, "TBox_RB2", 120, 260, 55, ""},
    {true, "label_Re", 335, 240, 25, "R3:"},
    {false, "TBox_Re", 320, 260, 55, ""},
    {true, "label_Rc", 335, 80, 25, "R4:"},
    {false, "TBox_Rc", 320, 100, 55, ""},
    {true, "label_Ib", 215, 130, 25, "Ib:"},
    {false, "TBox_Ib", 200, 150, 55, ""},
    {true, "label_Ie", 450, 230, 25, "Ie:"},
    {false, "TBox_Ie", 485, 225, 55, ""},
    {true, "label_Vc", 450, 140, 25, "Vc:"},
    {false, "TBox_Vc", 485, 135, 55, ""},
    {true, "label_Vcc", 470, 45, 35, "Vcc:"},
    {true, "label_0v", 465, 310, 25, "-0v"},
    {false, "TBox_Vcc", 510, 40, 55, ""},
    {true, "Label_Dentry", 10, 342, 100, "Data entry fields:"},
    {true, "labelEnt_Vcc", 10, 370, 35, "Vcc:"},
    {false, kEntries[0], 45, 370, 55, ""},
    {true, "label_Ic", 110, 370, 20, "Ic:"},
    {false, kEntries[1], 132, 370, 55, ""},
    {true, "label_Hfe", 200, 370, 35, "Hfe:"},
    {false, kEntries[2], 235, 370, 55, ""},
    {true, "label_bcr", 298, 370, 185, "Base Current Ratio:"},  // reaches under the box
    {false, kEntries[3], 460, 370, 55, ""},
    {true, "label_Ve", 525, 370, 25, "Ve:"},
    {false, kEntries[4], 560, 370, 50, ""},
}};

// ---------------------------------------------------------------- help

const tk::HelpWindow kHelp{
    "BB_Hlp",
    "Bipolar Bias",
    670,
    630,
    {
        {"Label_BBH1", 10, 620,
         "This form provides the user with a simple model to calculate the bias parameters "
         "for a single bipolar transistor amplifier."},
        {"Label_BBH2", 60, 620,
         "The results are approximate as they do not include any intrinsic resistances "
         "inside the device but are close enough for all practical purposes."},
        {"Label_BBH3", 110, 620,
         "Values may be entered using conventional decimal notation e.g. 4.7 or the decimal "
         "point may be replaced by the following multiplier characters:"},
        {"Label_BBH4", 160, 620,
         "Voltages: m = milli, . or v or V = Volts. Currents: u = micro, m = milli, . or a or "
         "A = Amps. The number of decimal places is fixed at two as "},
        {"Label_BBH5", 210, 480,
         "this is more than adequate for this model. The minimum required data fields are "
         "Vcc, Ia and Hfe."},
        {"Label_BBH6", 260, 620,
         "Resistor values are calculated and not rounded to the nearest E12 number so some "
         "additional tests will be required."},
        {"Label_BBH7", 310, 620,
         "Results will always be displayed using the multipliers. So 1V2 = 1.2 volts, 3K3 = "
         "3300 ohms etc. Note the case sensitivity."},
        {"Label_BBH8", 360, 480,
         "Incorrect data entry will result in a simple error message. Empty fields will be "
         "ignored."},
        {"Label_BBH9", 410, 620,
         "Each horizontal row may be individually cleared using the [C] buttons. Note the "
         "case sensitivity for m and M"},
        {"Label_BBH10", 460, 480,
         "If the result exceeds the field size (16 characters) then an overflow (****) will "
         "occur."},
        {"Label_BBH11", 510, 620,
         "Base Current Ratio is the ratio of current in the base rasistor chain to the base "
         "current and defaults to 10. Emitter voltage defaults to Vcc/10. Both may be "
         "over-written."},
    },
};

// ---------------------------------------------------------------- the form

// "Calculate": the five entries in; every box rewritten, or the entry error.
void calculate(const frame::OpenForm& open) {
    Entries entries;
    std::string* const fields[] = {&entries.vcc, &entries.ic, &entries.hfe, &entries.bcr,
                                   &entries.ve};
    for (std::size_t k = 0; k < kEntries.size(); ++k) {
        *fields[k] = tk::get_text(kWindow, kEntries[k]);
    }
    const std::optional<Stage> stage = bias::calculate(entries);
    if (!stage) {
        tk::plain_box(kBiasEntryError);
        return;
    }
    const StageTexts shown = texts(*stage, open.state().field_width, open.state().decimals);
    for (const ResultBox& box : kResultBoxes) tk::set_text(kWindow, box.name, shown.*box.text);
}

// "Clear": empties all thirteen boxes.
void clear(const frame::OpenForm& open) {
    for (const std::string& box : open.description().record.fields) tk::set_text(kWindow, box, "");
}

// The stage drawn, then Calculate, Clear and the labels and boxes in their
// creation order (which is the Tab order).
void define_controls(frame::OpenForm& open) {
    draw_circuit();
    tk::add_button(kWindow, "BtnCalculate", 20, 140, "Calculate", open.calculate());
    tk::add_button(kWindow, "BtnClear", 20, 200, "Clear", open.procedure("BIASCLR", clear));
    for (const Control& c : kControls) {
        if (c.is_label) {
            tk::add_label(kWindow, c.name, c.col, c.row, c.caption, c.width);
        } else {
            tk::add_text_box(kWindow, c.name, c.col, c.row, c.width);
        }
    }
}

frame::Description describe() {
    return {
        .window = kWindow,
        .title = "Bias Form ",
        .outer_width = 640,
        .outer_height = 500,
        .status_text = "Status:",
        .help_button = "BtnTCHelp",
        .report_answer = frame::kReportNotYetCoded,
        .spinner_col = std::nullopt,  // the decimals stay at one
        .decimals = 1,
        .variables = {{"FLDNUM", &frame::WorkingState::position},
                      {"FLDMAX", &frame::WorkingState::last_position},
                      {"DPQTY", &frame::WorkingState::decimals}},
        .fields = {kEntries.begin(), kEntries.end()},
        .record = bias_record(),
        .help = kHelp,
        .names = {.calculate = "BIASCALC",
                  .decimals = "",
                  .key = "BBKYPRC",
                  .navigate = "BBNAV",
                  .load = "BIASLOAD",
                  .report = "BIASREPORT",
                  .save = "BIASSAVE",
                  .help = "BIASHLP",
                  .exit = "BIASEXIT"},
        .define_controls = define_controls,
        .calculate = calculate,
    };
}

}  // namespace

const frame::Description& bias_form() {
    static const frame::Description form = describe();
    return form;
}

}  // namespace voltara::bias

namespace voltara {

void OPENBIASFRM() { frame::open_form(bias::bias_form()); }

}  // namespace voltara

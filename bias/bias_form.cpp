#include "bias/bias.h"
#include "bias/bias_form.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bias/bias_calc.h"
#include "networks/form_frame.h"
#include "networks/saved_results.h"
#include "toolkit/toolkit.h"

namespace voltara::bias {

namespace {

const std::string kForm = "Bias_Frm";

// The open form's working state; set for the lifetime of OPENBIASFRM.
State* current = nullptr;

State& state() {
    if (current == nullptr) tk::fatal_error("The bias form is not open");
    return *current;
}

// The entry boxes, in stepper order.
constexpr std::array<const char*, 5> kEntries{
    "TBoxEnt_Vcc", "TboxEnt_Ic", "TboxEnt_Hfe", "TboxEnt_bcr", "TboxEnt_Ve"};

// The saved record: the eight result boxes, then the five entries.
const saved::Row kSavedRow{
    .file = "BipolarBias.txt",
    .text_fields = {"TBox_RB1", "TBox_RB2", "TBox_Re", "TBox_Rc", "TBox_Vc", "TBox_Ie", "TBox_Ib",
                    "TBox_Vcc", kEntries[0], kEntries[1], kEntries[2], kEntries[3], kEntries[4]},
    .decimals_field = false,  // no spinner: the record ends with the thirteenth field
    .cannot_open = "Cannot open file BipolarBias.txt, DOS error",
    .missing = "File BipolarBias.txt is not present",
    .surplus = "Error loading BipolarBias.txt",
};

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
    {Shape::Line, 50, 190, 50, 450, 1},        // supply rail
    {Shape::Line, 50, 190, 100, 190, 1},       // rail into R1
    {Shape::Rectangle, 80, 180, 130, 200, 1},  // R1
    {Shape::Line, 50, 390, 100, 390, 1},       // rail into R4
    {Shape::Rectangle, 240, 180, 290, 200, 1}, // R2
    {Shape::Rectangle, 80, 380, 130, 400, 1},  // R4
    {Shape::Rectangle, 240, 380, 290, 400, 1}, // R3
    {Shape::Line, 130, 190, 240, 190, 1},      // R1 to R2
    {Shape::Line, 130, 390, 157, 390, 1},      // R4 to the collector junction
    {Shape::Line, 156, 315, 156, 390, 1},      // junction to the collector stroke
    {Shape::Line, 290, 190, 320, 190, 1},      // R2 to 0 V
    {Shape::Line, 290, 390, 320, 390, 1},      // R3 to 0 V
    {Shape::Line, 320, 150, 320, 450, 2},      // 0 V rail
    {Shape::Ellipse, 150, 260, 220, 330, 1},   // transistor outline, filled white
    {Shape::Line, 184, 190, 184, 285, 1},      // base lead
    {Shape::Line, 160, 285, 205, 285, 2},      // base bar
    {Shape::Line, 184, 285, 156, 315, 1},      // collector stroke
    {Shape::Line, 184, 285, 213, 314, 1},      // emitter stroke
    {Shape::Line, 204, 309, 213, 314, 1},      // arrowhead, first barb
    {Shape::Line, 208, 305, 213, 314, 1},      // arrowhead, second barb
    {Shape::Line, 213, 314, 213, 390, 1},      // emitter lead across
    {Shape::Line, 213, 390, 240, 390, 1},      // emitter lead down to R3
    {Shape::Line, 335, 10, 335, 620, 1},       // separator above the entries
}};

void draw_circuit() {
    for (const DrawOp& op : kCircuit) {
        switch (op.shape) {
        case Shape::Line:
            tk::draw_line(kForm, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack);
            break;
        case Shape::Rectangle:
            tk::draw_rectangle(kForm, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack);
            break;
        case Shape::Ellipse:
            tk::draw_ellipse(kForm, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack,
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

void define_controls() {
    tk::add_button(kForm, "BtnCalculate", 20, 140, "Calculate", {"BIASCALC", BIASCALC});
    tk::add_button(kForm, "BtnClear", 20, 200, "Clear", {"BIASCLR", BIASCLR});
    for (const Control& c : kControls) {
        if (c.is_label) {
            tk::add_label(kForm, c.name, c.col, c.row, c.caption, c.width);
        } else {
            tk::add_text_box(kForm, c.name, c.col, c.row, c.width);
        }
    }
}

// ---------------------------------------------------------------- help

const frame::HelpWindow kHelp{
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

}  // namespace

// ---------------------------------------------------------------- procedures

void BBKYPRC(int direction, int& position, int maximum) {
    position = frame::stepped_position(position, direction, maximum);
    const int n = position;
    tk::call("BBNAV", [n] { BBNAV(n); });
}

void BBNAV(int position) {
    if (position >= 1 && position <= static_cast<int>(kEntries.size())) {
        tk::focus(kForm, kEntries[position - 1]);
    }
}

void BIASCALC() {
    const Entries entries{tk::get_text(kForm, kEntries[0]), tk::get_text(kForm, kEntries[1]),
                          tk::get_text(kForm, kEntries[2]), tk::get_text(kForm, kEntries[3]),
                          tk::get_text(kForm, kEntries[4])};
    const auto writes = calculate(entries, state().DPQTY);
    if (!writes) {
        tk::plain_box(kEntryError);
        return;
    }
    for (const Write& w : *writes) tk::set_text(kForm, w.box, w.text);
}

void BIASCLR() {
    for (const std::string& box : kSavedRow.text_fields) tk::set_text(kForm, box, "");
}

void BIASLOAD() { saved::load(kForm, kSavedRow); }

void BIASREPORT() { tk::plain_box("Report not yet coded"); }

void BIASSAVE() { saved::save(kForm, kSavedRow); }

void BIASHLP() { frame::show_help(kHelp); }

void BIASEXIT() { tk::release(kForm); }

}  // namespace voltara::bias

namespace voltara {

void OPENBIASFRM() {
    using namespace bias;
    State form_state;
    State* const outer = current;
    current = &form_state;
    struct Restore {
        State* outer;
        ~Restore() { current = outer; }
    } restore{outer};

    frame::define_form_window(kForm, "Bias Form ", 640, 500);
    tk::set_variables(kForm, [&form_state] {
        return std::vector<tk::Variable>{{"FLDNUM", std::to_string(form_state.FLDNUM)},
                                         {"FLDMAX", std::to_string(form_state.FLDMAX)},
                                         {"DPQTY", std::to_string(form_state.DPQTY)}};
    });
    frame::define_arrow_keys(kForm,
                             {"BBKYPRC", [] { BBKYPRC(1, state().FLDNUM, state().FLDMAX); }},
                             {"BBKYPRC", [] { BBKYPRC(2, state().FLDNUM, state().FLDMAX); }});
    draw_circuit();
    frame::define_status_bar(kForm, "Status:");
    frame::define_tool_bar(kForm, "BtnTCHelp",
                           {{"BIASLOAD", BIASLOAD},
                            {"BIASREPORT", BIASREPORT},
                            {"BIASSAVE", BIASSAVE},
                            {"BIASHLP", BIASHLP},
                            {"BIASEXIT", BIASEXIT}});
    define_controls();
    frame::open_form(kForm);
}

}  // namespace voltara

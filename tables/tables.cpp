/*
 * Builds the three table-form descriptions step by step and opens them. Each builder starts from a
 * default TableForm, then sets the window, the check boxes and cells of its three columns through
 * the column helper, its calculation, help labels and record file, and finally the procedure names
 * through name_procedures. The column helper can only vary captions by row number. So the
 * reactance builder first makes uniform L and XL columns, then rewrites rows 4 to 6 and two unit
 * positions. Each open procedure passes a freshly built description to open_table_form.
 */
#include "tables/tables.h"

#include <string>
#include <utility>

#include "frame/texts.h"

namespace voltara {

namespace tables {

namespace {

// A column whose six cells differ only in the row number of their captions.
TableColumn column(CheckBox check, int caption_col, int box_col, const std::string& caption,
                   int caption_width, const std::string& unit, int unit_col, int unit_width) {
    // The cells start empty and the loop below fills every one of them; the check box arrives by
    // value and is moved in.
    TableColumn c{std::move(check), caption_col, box_col, {}};
    for (int row = 0; row < kRows; ++row) {
        // Row index 0 yields caption + "1:", so "I" gives I1: to I6:. The unit, unit column and
        // widths are the same in every row.
        c.cells[row] = Cell{caption + std::to_string(row + 1) + ":", caption_width, unit, unit_col,
                            unit_width};
    }
    return c;
}

// The names of a form's procedures: most are its prefix and a suffix.
void name_procedures(TableForm& d, const std::string& prefix, const std::string& key,
                     const std::string& navigate, const std::string& decimals) {
    // These are positional, so the order must stay calculate, decimals, key, navigate, load,
    // report, save, help, exit. Only the decimals, key and navigate names break the prefix
    // pattern, and they are passed in whole. With the prefix "OL", calculate becomes OLCALC and
    // exit becomes OLEXIT.
    d.names = {prefix + "CALC", decimals,        key,
               navigate,        prefix + "LOAD", prefix + "REPORT",
               prefix + "SAVE", prefix + "HLP",  prefix + "EXIT"};
    // The row clear buttons use the same prefix, so "OL" gives OLCLEAR.
    d.clear_name = prefix + "CLEAR";
}

}  // namespace

// Voltages and Currents start ticked and Resistances clear, so the form opens with the two ticks
// Calculate requires.
TableForm ohms_law_form() {
    TableForm d;
    d.window = {"OL_Frm", "Ohms Law Form", 660, 450, 445, 100};
    // Only this builder sets a decimals column, so only the Ohm's-law form gets the Label_S2
    // "Decimals:" label, at column 350.
    d.decimals_label_col = 350;
    // Row 80 lies just above the check boxes at 85 and well above table row 1 at 120.
    d.line = Line{80, 10, 645};
    d.clear = {"C", 10, 20};
    // Labels, boxes and clear buttons share a top of 120, so row r sits at 120 + 40 × (r − 1) and
    // row 6 at 320.
    d.tops = {120, 120, 120};
    d.columns = {
        column({"ChkVoltages", "Voltages", 68, 100, true}, 40, 68, "V", 25, "V", 203, 10),
        column({"ChkCurrents", "Currents", 255, 100, true}, 230, 255, "I", 25, "A", 390, 10),
        column({"ChkResistances", "Resistances", 450, 130, false}, 420, 450, "R", 30, "Ohms", 585,
               50),
    };
    d.calculation = ohms_law_calculation();
    d.help = {
        "OL_Hlp",
        "Ohms Law",
        610,
        410,
        {
            {"Label_OH1", 10, 550,
             "This form allows the user to calculate voltage, current and resistance using "
             "Ohms Law.",
             100},
            {"Label_OH2", 60, 580,
             "Values may be entered using conventional decimal notation e.g. 4.7 or the "
             "decimal point may be replaced by the following multiplier characters:",
             120},
            {"Label_OH3", 110, 580,
             "p = pico, n = nano, u = micro, m = milli, . or R = times 1, K = thousand, M = "
             "million, G = thousand million.  Results will always be displayed using the "
             "multipliers.",
             120},
            {"Label_OH4", 180, 550,
             "So 4K7 = 4700 ohms 1m2 = 0.0012 ohms, 3M3 = 3,300,000 ohms etc. Note the case "
             "sensitivity.",
             100},
            {"Label_OH5", 230, 550, "Incorrect data entry will result in a simple error message.",
             100},
            {"Label_OH6", 260, 580,
             "Each column of text boxes holding the resistance current ansd voltage values may "
             "be individually cleared using the [clear] buttons.",
             100},
            {"Label_OH7", 310, 550,
             "If the result exceeds the field size (16 characters)then an overflow (****) will "
             "occur.",
             100},
        }};
    d.file = "OhmsLaw.txt";
    // The surplus message is built from the record's file name, OhmsLaw.txt.
    d.surplus = frame::error_loading_message(d.file);
    name_procedures(d, "OL", "KYPRCOL", "OLNAV", "GTOLDPNUM");
    return d;
}

TableForm reactance_form() {
    TableForm d;
    d.window = {"Reac_Frm", "Reactance Circuit Form ", 650, 450, 420, 105};
    d.line = Line{227, 10, 620};
    d.clear = {"Clr", 5, 27};
    d.tops = {120, 115, 115};
    // Both the component and reactance columns start as six inductor cells (L1: to L6:, XL1: to
    // XL6:); the loop below turns rows 4 to 6 into capacitor rows.
    d.columns = {
        column({"ChkComponents", "Component", 70, 140, true}, 35, 61, "L", 28, "H", 196, 14),
        column({"ChkReactances", "Reactances", 270, 140, true}, 221, 260, "XL", 35, "Ohms", 390,
               40),
        column({"ChkFrequencies", "Frequencies", 470, 140, false}, 450, 480, "F", 30, "Hz", 615,
               20),
    };
    // Rows 4 to 6 are capacitor rows, numbered 1 to 3 again.
    for (int row = 3; row < kRows; ++row) {
        // Row indices 3, 4 and 5 give n of 1, 2 and 3, so the captions become C1: to C3: and XC1:
        // to XC3:. The reactance units stay Ohms.
        const std::string n = std::to_string(row - 2);
        Cell& component = d.columns[0].cells[row];
        component.caption = "C" + n + ":";
        // Built rather than assigned from a literal, which GCC 12 at -O3
        // wrongly flags with -Wrestrict.
        component.unit = std::string(1, 'F');
        Cell& reactance = d.columns[1].cells[row];
        reactance.caption = "XC" + n + ":";
        // XC captions are 38 wide, against 35 for the XL ones.
        reactance.caption_width = 38;
    }
    // Only rows 1 and 2 of the reactance column move their unit label to column 395, and only row
    // 1 widens it to 50. Rows 3 to 6 keep 390 and 40 from column().
    d.columns[1].cells[0].unit_col = 395;
    d.columns[1].cells[0].unit_width = 50;
    d.columns[1].cells[1].unit_col = 395;
    d.calculation = reactance_calculation();
    d.help = {
        "Reac_Hlp",
        "Reactance",
        670,
        550,
        {
            {"Label_TCH1", 10, 640,
             "This reactance form allows the user to calculate either the reactance, frequency "
             "or component value from the other two provided values determined by which two "
             "check boxes are ticked."},
            {"Label_TCH2", 80, 640,
             "Values may be entered using conventional decimal notation or by using a unit "
             "multipler letter so for example 4.7 microhenries may be entered as 4u7"},
            {"Label_TCH4", 125, 450,
             "Inductors: n = nano, p = pico, u = micro, m = milli, . or H = Henries."},
            {"Label_TCH5", 180, 450,
             "Capacitors: f = femto, p = pico, n = nano, u = micro, m = milli, . or F = "
             "Farads."},
            {"Label_TCH6", 235, 450,
             "Frequency: m = milli, . or H = Hertz, K = thousand, M = million, G = thousand "
             "million, T = million million."},
            {"Label_TCH7", 290, 640,
             "Results will always be displayed using the multiplier letters. So 1n2 = 1.2 "
             "nanofarads, 3p3 = 3.3 picofarads etc. Note the case sensitivity."},
            {"Label_TCH8", 345, 450,
             "Incorrect data entry will result in a simple error message. Empty fields will be "
             "ignored."},
            {"Label_TCH9", 400, 450,
             "Each horizontal row may be individually cleared using the [C] buttons. Note the "
             "case sensitivity for m and M"},
            {"Label_TCH10", 455, 450,
             "If the result exceeds the field size (16 characters) then an overflow (****) will "
             "occur."},
        }};
    d.file = "Reactances.txt";
    // This is the fixed kLoadingError, whereas the other two builders make their message from
    // their file names.
    d.surplus = frame::kLoadingError;
    name_procedures(d, "REAC", "KYPRCREAC", "REACNAV", "GTREACDPNUM");
    return d;
}

TableForm tuned_circuit_form() {
    TableForm d;
    // No line and no decimals column are set here, so both keep the empty defaults of TableForm,
    // and define_controls draws neither.
    d.window = {"TC_Frm", "Tuned Circuit Form ", 640, 450, 420, 280};
    d.clear = {"Clr", 5, 30};
    d.tops = {120, 115, 115};
    d.columns = {
        column({"ChkInductors", "Inductors", 70, 100, true}, 40, 65, "L", 25, "H", 200, 12),
        column({"ChkCapacitors", "Capacitors", 260, 140, true}, 230, 255, "C", 25, "F", 390, 12),
        column({"ChkFrequencies", "Frequencies", 450, 140, false}, 420, 445, "F", 25, "Hz", 580,
               20),
    };
    d.calculation = tuned_circuit_calculation();
    // This is the only builder that sets report_answer; the other two leave it at its default.
    d.report_answer = frame::kReportNotYetCoded;
    d.help = {
        "TC_Hlp",
        "Tuned Circuits",
        650,
        480,
        {
            {"Label_TCH1", 10, 630,
             "This tuned circuit form allows the user to calculate either the resonant "
             "frequency, the capacitor required to resonate with a given inductor",
             140},
            {"Label_TCH2", 50, 630,
             "at a given frequency or the inductance required to resonate a given capacitor at "
             "a given frequency. Values may be entered using conventional decimal notation",
             140},
            {"Label_TCH3", 120, 630,
             "e.g. 4.7 or the decimal point may be replaced by the following multiplier "
             "characters:"},
            {"Label_TCH4", 160, 630,
             "Inductors: n = nano, p = pico, u = micro, m = milli, . or H = Henries."},
            {"Label_TCH5", 185, 630,
             "Capacitors: f = femto, p = pico, n = nano, u = micro, m = milli, . or F = "
             "Farads."},
            {"Label_TCH6", 210, 630,
             "Frequency: m = milli, H = Hertz, K = thousand, M = million, G = thousand "
             "million, T = million million."},
            {"Label_TCH7", 255, 630,
             "Results will always be displayed using the multipliers. So 1n2 = 1.2 "
             "nanofarads, 3p3 = 3.3 picofarads etc. Note the case sensitivity."},
            {"Label_TCH8", 305, 630,
             "Incorrect data entry will result in a simple error message. Empty fields will be "
             "ignored."},
            {"Label_TCH9", 350, 630,
             "Each horizontal row may be individually cleared using the [C] buttons. Note the "
             "case sensitivity for m and M"},
            {"Label_TCH10", 390, 630,
             "If the result exceeds the field size (16 characters)then an overflow (****) will "
             "occur."},
        }};
    d.file = "TunedCircuits.txt";
    d.surplus = frame::error_loading_message(d.file);
    name_procedures(d, "TC", "KYPRCTC", "TCNAV", "GTTCDPNUM");
    return d;
}

}  // namespace tables

// Each open procedure hands a freshly built description to open_table_form.
void OPENOHMSLAWFRM() { tables::open_table_form(tables::ohms_law_form()); }

void OPENREACFRM() { tables::open_table_form(tables::reactance_form()); }

void OPENTCFRM() { tables::open_table_form(tables::tuned_circuit_form()); }

}  // namespace voltara

/*
 * Builds the shared pieces of a calculator form window: the hidden window itself, the Up and Down
 * hot keys, the decimals spinner, the status bar and the tool bar. Each function adds one piece to
 * the named window and keeps no state of its own. A form calls the define functions in the order
 * it wants for its Tab order, and calls open_form last, because open_form ends the definition
 * before centring and activating the window.
 */
#include "networks/form_frame.h"

#include <string>
#include <utility>

namespace voltara::frame {

namespace {

constexpr int kSpinnerRow = 45;
constexpr int kSpinnerWidth = 50;
// The spinner starts at 2, matching State's default DP_QTY, and ranges from 0 to 12, as its
// tooltip text says.
constexpr int kFirstDecimals = 2;
constexpr int kMostDecimals = 12;

}  // namespace

void define_form_window(const std::string& window, const std::string& title, int outer_width,
                        int outer_height) {
    tk::define_window(window, title, 0, 0, outer_width, outer_height, tk::WindowKind::Form);
}

std::vector<tk::Variable> variables(const State& state) {
    // Each value goes in as decimal text under the name of its State field, so a fresh State
    // yields DP_QTY "2", FLD_WDTH "16", FLDNUM "0" and FLDMAX "0".
    return {{"DP_QTY", std::to_string(state.DP_QTY)},
            {"FLD_WDTH", std::to_string(state.FLD_WDTH)},
            {"FLDNUM", std::to_string(state.FLDNUM)},
            {"FLDMAX", std::to_string(state.FLDMAX)}};
}

void define_arrow_keys(const std::string& window, tk::Procedure up, tk::Procedure down) {
    tk::add_hot_key(window, tk::Modifier::None, tk::kKeyUp, std::move(up));
    tk::add_hot_key(window, tk::Modifier::None, tk::kKeyDown, std::move(down));
}

void define_decimals_spinner(const std::string& window, int col, tk::Procedure on_change) {
    tk::SpinnerSpec settings;
    settings.col = col;
    settings.row = kSpinnerRow;
    settings.width = kSpinnerWidth;
    settings.value = kFirstDecimals;
    settings.minimum = 0;
    settings.maximum = kMostDecimals;
    settings.tooltip = "Range 0 - 12";
    tk::add_spinner(window, "Spn_2", settings, std::move(on_change));
}

void define_status_bar(const std::string& window, const std::string& status_text) {
    using Kind = tk::StatusPart::Kind;
    // The first part's text is fixed, so it shows 16 whatever width the state holds.
    tk::add_status_bar(window, "StatusBar",
                       {
                           {Kind::Text, "Field width: 16", 0},
                           {Kind::Text, status_text, 300},
                           {Kind::Clock, "", 90},
                           {Kind::Date, "", 115},
                       });
}

void define_tool_bar(const std::string& window, const std::string& help_button,
                     ToolProcedures procedures) {
    tk::add_tool_bar(window, "ToolBar_1",
                     {
                         {"BtnLoad", "&Load", std::move(procedures.load)},
                         {"BtnReport", "&Report", std::move(procedures.report)},
                         {"BtnSave", "&Save", std::move(procedures.save)},
                         {help_button, "&Help", std::move(procedures.help)},
                         {"BtnExit", "e&Xit", std::move(procedures.exit)},
                     });
}

void open_form(const std::string& window) {
    tk::end_definition(window);
    tk::centre(window);
    tk::activate(window);
}

}  // namespace voltara::frame

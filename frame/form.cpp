/*
 * Builds and opens one calculator form from its static Description and its FormCode. open()
 * defines the window, then the frame's own parts (log variables, arrow keys, optional decimals
 * spinner, status bar, tool bar), then the form's controls, and only then ends the definition,
 * centres and activates it. Every registered procedure captures this OpenForm, so it must outlive
 * the window; open_form keeps it alive for the whole call.
 */
#include "frame/form.h"

#include <string>
#include <utility>

#include "frame/saved_results.h"
#include "frame/stepper.h"
#include "frame/texts.h"
#include "toolkit/fatal.h"

namespace voltara::frame {

namespace {

constexpr int kSpinnerRow = 45;
constexpr int kSpinnerWidth = 50;
constexpr int kMostDecimals = 12;

}  // namespace

std::vector<StateVariable> usual_variables() {
    return {{"DP_QTY", &WorkingState::decimals},
            {"FLD_WDTH", &WorkingState::field_width},
            {"FLDNUM", &WorkingState::position},
            {"FLDMAX", &WorkingState::last_position}};
}

OpenForm::OpenForm(const Description& description, FormCode code)
    : description_(description), code_(std::move(code)) {
    state_.decimals = description.decimals;
    // The stepper covers every listed field: with four text boxes, last_position is 4 and position
    // runs 1..4.
    state_.last_position = static_cast<int>(description.fields.size());
}

tk::Procedure OpenForm::procedure(const std::string& name, FormProcedure body) {
    // The body is moved into the lambda, which holds this form and hands it to the body each time
    // the procedure runs.
    return {name, [this, body = std::move(body)] { body(*this); }};
}

tk::Procedure OpenForm::calculate_procedure() {
    return procedure(description_.names.calculate, code_.on_calculate);
}

void OpenForm::open() {
    const Description& form = description_;
    const ProcedureNames& names = form.names;
    const std::string& window = form.window;

    tk::define_window(window, form.title, 0, 0, form.outer_width, form.outer_height,
                      tk::WindowKind::Form);
    // The variables are read when the callback runs, so the log shows the working state's values
    // at that moment, not at opening.
    tk::set_variables(window, [this] {
        std::vector<tk::Variable> shown;
        for (const StateVariable& v : description_.variables) {
            shown.push_back({v.name, std::to_string(state_.*v.value)});
        }
        return shown;
    });

    // Up runs the key procedure with direction 1, Down with direction 2.
    for (const auto& [key, direction] : {std::pair{tk::kKeyUp, 1}, std::pair{tk::kKeyDown, 2}}) {
        tk::add_hot_key(window, tk::Modifier::None, key,
                        {names.key, [this, direction] {
                             // position is passed by reference, so the stepped value is stored
                             // back into the working state.
                             step(description_, direction, state_.position, state_.last_position);
                         }});
    }

    if (form.spinner_col) {
        tk::SpinnerSpec spinner;
        spinner.col = *form.spinner_col;
        spinner.row = kSpinnerRow;
        spinner.width = kSpinnerWidth;
        spinner.value = form.decimals;
        spinner.minimum = 0;
        spinner.maximum = kMostDecimals;
        spinner.tooltip = "Range 0 - 12";
        tk::add_spinner(window, kDecimalsSpinner, spinner,
                        {names.decimals, [this] {
                             // The spinner's new value becomes the decimals the form's formatters
                             // are handed afterwards.
                             state_.decimals = tk::get_value(description_.window, kDecimalsSpinner);
                         }});
    }

    using Part = tk::StatusPart::Kind;
    tk::add_status_bar(window, "StatusBar",
                       {
                           {Part::Text, "Field width: 16", 0},
                           {Part::Text, form.status_text, 300},
                           {Part::Clock, "", 90},
                           {Part::Date, "", 115},
                       });

    tk::add_tool_bar(
        window, "ToolBar_1",
        {
            {"BtnLoad",
             "&Load",
             {names.load, [this] { load(description_.window, description_.record); }}},
            {"BtnReport",
             "&Report",
             {names.report,
              [this] {
                  if (description_.report_answer) tk::plain_box(*description_.report_answer);
              }}},
            {"BtnSave",
             "&Save",
             {names.save, [this] { save(description_.window, description_.record); }}},
            {form.help_button, "&Help", {names.help, [this] { tk::show_help(description_.help); }}},
            {"BtnExit", "e&Xit", {names.exit, [this] { tk::release(description_.window); }}},
        });

    // Defined after the frame's controls, the form's own controls follow them in creation and
    // therefore Tab order.
    code_.define_controls(*this);

    tk::end_definition(window);
    tk::centre(window);
    tk::activate(window);
}

void open_form(const Description& description, FormCode code) {
    OpenForm form(description, std::move(code));
    form.open();
}

void step(const Description& form, int direction, int& position, int last) {
    position = stepped_position(position, direction, last);
    // The new position is copied so the navigation procedure gets a value, not a reference to the
    // caller's variable.
    const int now = position;
    tk::call(form.names.navigate, [&form, now] { navigate(form, now); });
}

void navigate(const Description& form, int position) {
    // Positions are 1-based; 0, meaning no position yet, and anything past the last field are
    // ignored.
    if (position >= 1 && position <= static_cast<int>(form.fields.size())) {
        tk::focus(form.window, form.fields[position - 1]);
    }
}

}  // namespace voltara::frame

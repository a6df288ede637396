// The frame every calculator form is built on. What every form has, the frame
// builds from a frame::Description: its window, the fields its arrow keys step
// over, its record, its help window and the names of its procedures. A form
// family's description holds one as its `frame` beside the family's own look,
// and the family's code adds the form's own controls and its calculation
// (FormCode). The frame gives every form the same working state, arrow keys,
// decimals spinner, status bar, tool bar (Load, Report, Save, Help, Exit) and
// saved record, and opens it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/record.h"
#include "toolkit/help_window.h"
#include "toolkit/toolkit.h"

namespace voltara::frame {

// The working state of an open form. It lives while the form is open and is
// dropped when it closes.
struct WorkingState {
    int decimals = 2;       // decimals of every formatted value
    int field_width = 16;   // width handed to every formatter
    int position = 0;       // the field stepper's position, 0 = none yet
    int last_position = 0;  // the number of fields the stepper steps over
};

// A variable of the working state under the name the error log gives it.
struct StateVariable {
    std::string name;
    int WorkingState::*value;
};
// DP_QTY, FLD_WDTH, FLDNUM and FLDMAX, as most forms name them.
std::vector<StateVariable> usual_variables();

// The names under which the form's procedures run. The open procedure is
// named by the launcher that calls it.
struct ProcedureNames {
    std::string calculate;  // RESCALC
    std::string decimals;   // GTDPNUM, the spinner's change procedure
    std::string key;        // KYPRC, the arrow keys
    std::string navigate;   // RNAV, run by the key procedure
    std::string load;       // RESLOAD
    std::string report;     // RESREPORT
    std::string save;       // RESSAVE
    std::string help;       // RESHLP
    std::string exit;       // RESEXIT
};

// What every form has, as the frame builds it. Each form's description is a
// static const object made once, on the form's first opening, and kept to the
// end of the program; the open form refers to it.
struct Description {
    std::string window;  // "Res_Frm"
    std::string title;   // "Resistor Form ", as it stands (some end in a blank)
    int outer_width = 0;
    int outer_height = 0;
    std::string status_text = "Status: ";
    std::string help_button;                   // the tool bar's "&Help": BtnRHelp
    std::optional<std::string> report_answer;  // none: "&Report" does nothing
    // The decimals spinner Spn_2 at (col, 45); a form without one keeps its
    // decimals.
    std::optional<int> spinner_col;
    int decimals = 2;  // at opening; the spinner starts there
    std::vector<StateVariable> variables = usual_variables();

    std::vector<std::string> fields;  // the text boxes the arrow keys step over, in order
    RecordLayout record;
    tk::HelpWindow help;
    ProcedureNames names;
};

class OpenForm;
using FormProcedure = std::function<void(OpenForm& form)>;

// What a form does beyond the frame; its family's code gives it.
struct FormCode {
    // The form's own controls, in their creation order (which is the Tab
    // order), defined after the frame's.
    FormProcedure define_controls;
    // What pressing "Calculate" does: reads the form's boxes and writes its
    // results.
    FormProcedure on_calculate;
};

// One open form: its description, its code and its working state, for the
// procedures that run on it.
class OpenForm {
public:
    // The open form refers to `description`, which must outlive it.
    OpenForm(const Description& description, FormCode code);
    OpenForm(Description&&, FormCode) = delete;
    OpenForm(const OpenForm&) = delete;
    OpenForm& operator=(const OpenForm&) = delete;

    const Description& description() const { return description_; }
    const WorkingState& state() const { return state_; }

    // A procedure that runs `body` on this form under `name`.
    tk::Procedure procedure(const std::string& name, FormProcedure body);
    // The procedure that runs on_calculate under the form's calculate name,
    // for its Calculate button.
    tk::Procedure calculate_procedure();

    // Defines the window with everything on it, opens it and returns once it
    // has been closed.
    void open();

private:
    const Description& description_;
    FormCode code_;
    WorkingState state_;
};

// Builds the form, opens it and returns once it has been closed. The working
// state lives in this call and is dropped with it. `description` must outlive
// the call, as every form's static description does; a temporary is refused.
void open_form(const Description& description, FormCode code);
void open_form(Description&&, FormCode) = delete;

// The key procedure: steps `position` by `direction` (1 back, 2 forward)
// within 1..last, then runs the navigation procedure on the new position.
void step(const Description& form, int direction, int& position, int last);

// The navigation procedure: focuses the form's field at `position` (1 first),
// selecting its text; any other position does nothing.
void navigate(const Description& form, int position);

}  // namespace voltara::frame

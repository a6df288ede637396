// The fatal-error report and the error log: a run-time error that the
// program cannot go on from is appended to "ErrorLog.htm", shown in the
// "Program Error" box with the chain of callers, and ends the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace voltara::tk {

// A fatal run-time error: appends an entry to the error log, shows the
// "Program Error" box with the message and the chain of callers, and ends the
// program with exit code 0.
[[noreturn]] void fatal_error(std::string_view message);

// One variable of an open form's working state, as the error log shows it.
struct Variable {
    std::string name;
    std::string value;
};
using VariablesProvider = std::function<std::vector<Variable>()>;

// Until the window is released, each entry of the error log lists the
// window's text boxes, spinners and check boxes with their values, then the
// variables that `provider` gives. A second call replaces the provider.
void set_variables(std::string_view window, VariablesProvider provider);

// The folder of the error log: the program's folder unless a test has set
// another one (set_error_log_folder(), toolkit/qt_access.h).
std::string error_log_folder();
// Where the log goes when the program's folder cannot be written: the
// per-user state folder, $XDG_STATE_HOME/voltara or ~/.local/state/voltara
// ("" when neither variable names a folder).
std::string error_log_state_folder();

}  // namespace voltara::tk

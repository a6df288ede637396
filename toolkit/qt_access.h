// For tests and the toolkit's own use: the real Qt widgets behind the names.
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace voltara::tk {

// The top-level widget of a defined window, or nullptr.
QWidget* window_widget(std::string_view window);
// A control of a defined window, or nullptr.
QWidget* find_control(std::string_view window, std::string_view control);

// Whether the widget is the top-level widget of the main window (closing it
// ends the program).
bool is_main_window(const QWidget* widget);

// Destroys a defined window that is not being activated, with its controls,
// at once and without running anything (tests clean up with it).
void discard_window(std::string_view window);

// The folder of the error log: the program's folder unless a test has set
// another one (an empty folder restores the program's folder).
void set_error_log_folder(std::string folder);
std::string error_log_folder();
// Where the log goes when the program's folder cannot be written: the
// per-user state folder, $XDG_STATE_HOME/voltara or ~/.local/state/voltara
// ("" when neither variable names a folder).
std::string error_log_state_folder();

}  // namespace voltara::tk

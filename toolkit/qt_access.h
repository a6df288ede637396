// The test seam, for tests, the benchmarks and the toolkit's own use: the real
// Qt widgets behind the names, and the few calls that the program itself never
// makes. A user of this header links Qt Widgets itself; the toolkit does not
// pass Qt on.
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

// Whether a window of that name is defined and not yet destroyed.
bool window_exists(std::string_view window);

// Ticks or clears a check box; it runs no procedure.
void set_checked(std::string_view window, std::string_view control, bool ticked);

// Where the error log goes in place of the program's folder; an empty folder
// restores the program's folder.
void set_error_log_folder(std::string folder);

}  // namespace voltara::tk

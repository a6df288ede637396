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

}  // namespace voltara::tk

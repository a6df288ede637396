// For tests and the toolkit's own use: the real Qt widgets behind the names.
#pragma once

#include <string_view>

class QWidget;

namespace voltara::tk {

// The top-level widget of a defined window, or nullptr.
QWidget* window_widget(std::string_view window);
// A control of a defined window, or nullptr.
QWidget* find_control(std::string_view window, std::string_view control);

}  // namespace voltara::tk

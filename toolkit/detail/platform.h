// Inside the toolkit: which Qt platform the program starts on.
#pragma once

#include <string_view>

namespace voltara::tk::detail {

// Whether the program keeps the Qt platform that QT_QPA_PLATFORM names
// (given as its value; empty when the variable is unset or empty), or runs
// on X (xcb) in its place. It keeps only the platforms that need no display,
// offscreen and minimal, with any options after a colon ("offscreen:..."),
// when Qt would start on them: QT_QPA_PLATFORM is a list that Qt tries in
// turn, skipping empty entries and reading names in any case, so the first
// name of the list decides ("offscreen;xcb" is kept, "wayland;offscreen" is
// not). Any other platform, and Qt's own choice where none is named (which
// may be Wayland on a Wayland desktop), gives way to X.
bool keeps_qt_platform(std::string_view requested);

}  // namespace voltara::tk::detail

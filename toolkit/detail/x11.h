// Inside the toolkit: what a window needs from the X window system beyond
// what Qt does for it. Off an X display (the offscreen platform of the tests)
// each of these does nothing.
#pragma once

#include <cstdint>
#include <optional>

class QWidget;

namespace voltara::tk::detail {

// From now on, each time the top-level widget is shown with an empty title,
// both names that window managers show in its title bar (WM_NAME and
// _NET_WM_NAME) are emptied before the window appears: for an empty title Qt
// writes the program's name into _NET_WM_NAME.
void keep_x11_title_empty(QWidget& window);

// For a window that has just been made the active window again: when X has
// its input focus on the window while Qt does not count the window focused,
// moves the focus away and back, so that Qt hears of it.
//
// This happens when the input focus was put on a window while a modal window
// blocked it: Qt then turned the focus down and asked for it on the modal
// window, with the time of its last input event, which X ignores when the
// focus has changed since. After the modal window has gone X has the focus on
// the window already and reports nothing new, so Qt would leave the window
// inactive, its hot keys dead, for good.
void refresh_x11_focus(QWidget& window);

// The Latin letter, upper case, on the key with this X keycode: the first one
// that the keyboard's mapping holds for it, going through its groups in order
// (so the letter of a Latin group also while another group, a Cyrillic one
// say, is active). None for a key without one, for keycode 0 and off an X
// display.
std::optional<char> x11_latin_letter(std::uint32_t keycode);

}  // namespace voltara::tk::detail

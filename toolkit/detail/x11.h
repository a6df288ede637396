// Inside the toolkit: what a window needs from the X window system beyond
// what Qt does for it. Off an X display (the offscreen platform of the tests)
// each of these does nothing.
#pragma once

#include <cstdint>
#include <vector>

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

// The keysyms that the keyboard's mapping holds for the key with this X
// keycode, in the order of the core mapping: the first two levels of groups 1
// and 2 (a layout of one group repeats its group there), then the further
// levels of those groups, then groups 3 and 4; NoSymbol (0) where a level has
// none. The mapping the server has now (setxkbmap changes it). Empty for a
// keycode outside 8 to 255 and off an X display.
std::vector<std::uint32_t> x11_key_symbols(std::uint32_t keycode);

}  // namespace voltara::tk::detail

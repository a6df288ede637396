// The window toolkit: named windows and controls over Qt 6 Widgets.
//
// The shell and the forms speak only this vocabulary: windows and controls
// addressed by name (matched without regard to case), positions in pixels from
// the top left of a window's client area, texts, and named procedures. Nothing
// here exposes a Qt type; tests reach the real widgets, and the few calls that
// only they make, through toolkit/qt_access.h.
//
// Every procedure the toolkit runs (menu items, buttons, hot keys, spinner
// changes) goes through the dispatcher (toolkit/procedures.h), which keeps the
// chain of running procedures for the fatal-error report.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/procedures.h"

namespace voltara::tk {

// ---------------------------------------------------------------- windows

enum class WindowKind {
    Main,   // the program's main window: releasing or closing it ends the program
    Form,   // an ordinary top-level window (the calculator forms)
    Modal,  // a modal window owned by the main window (help windows)
};

// Defines a hidden window at (x, y) with the given outer size (border and title
// bar included; on the main window the menu bar too). A modal window's size is
// clamped to the screen width and the work-area height. Controls, menus, hot
// keys and drawings defined on it until end_definition() belong to it; while it
// is being defined no change procedure runs.
void define_window(std::string_view name, std::string_view title, int x, int y, int outer_width,
                   int outer_height, WindowKind kind);

// The window is complete: from now on value changes run their procedures.
void end_definition(std::string_view window);

// Moves the window, without resizing or showing it, so that its top left lands
// at ((screen width - outer width) / 2, (work-area height - outer height) / 2),
// or at column or row 0 where the window is wider or higher than that.
void centre(std::string_view window);

// Shows the window and makes it active, then runs a nested event loop until the
// window is released or closed; the window is then destroyed with its controls.
// For the main window the loop runs for the rest of the program.
void activate(std::string_view window);

// Hides a window (gone from the screen and the task bar, not minimised).
void hide(std::string_view window);

// Shows a hidden window again with its old position, size and state, makes it
// active and processes the events already waiting.
void show(std::string_view window);

// Releases a window: it closes once the running procedure has returned to the
// event loop. Releasing the main window ends the program at once with exit
// code 0; the call does not return.
void release(std::string_view window);

// ---------------------------------------------------------------- menus

// A pop-up of the window's menu bar; items added after it go into it.
void add_popup(std::string_view window, std::string_view caption);
void add_menu_item(std::string_view window, std::string_view caption, Procedure procedure);
void add_menu_separator(std::string_view window);
// An item of the window's context menu (right click in the client area).
void add_context_item(std::string_view window, std::string_view caption, Procedure procedure);

// ---------------------------------------------------------------- controls

// A static label, left-aligned, wrapped at word boundaries within its box.
void add_label(std::string_view window, std::string_view name, int col, int row,
               std::string_view caption, int width, int height = 24);

// A single-line text box, 24 high, initially empty; typing is limited to 255
// characters and, with the Insert toggle off, a typed letter or digit
// overwrites the character after the caret.
void add_text_box(std::string_view window, std::string_view name, int col, int row, int width);

// A push button, 28 high; a click runs the procedure, and so do Space, Return
// and the keypad's Enter while the button has the focus.
void add_button(std::string_view window, std::string_view name, int col, int row,
                std::string_view caption, Procedure procedure, int width = 100);

// A check box, 28 high. Ticking it runs no procedure.
void add_check_box(std::string_view window, std::string_view name, int col, int row,
                   std::string_view caption, int width, bool ticked);

// The decimals spinner: an edit field of the given width and 24 high, digits
// only, with 15-wide arrows joined to its right. Every change of its value after
// the window's definition runs on_change; setting the value it holds runs nothing.
struct SpinnerSpec {
    int col = 0;
    int row = 0;
    int width = 50;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    std::string tooltip;
};
void add_spinner(std::string_view window, std::string_view name, const SpinnerSpec& settings,
                 Procedure on_change);

// The tool bar along the top of the client area, with a border: flat text
// buttons, all as wide as the widest caption. "&X" in a caption makes Alt+X a
// hot key of the window that runs the same procedure.
struct ToolButton {
    std::string name;
    std::string caption;
    Procedure procedure;
};
void add_tool_bar(std::string_view window, std::string_view name, std::vector<ToolButton> buttons);

// The status bar along the bottom of the client area. No part prints over
// another: in a window too narrow for them all, the stretching part gives up
// its width first, and the window's edge cuts off what lies beyond it.
struct StatusPart {
    enum class Kind { Text, Clock, Date };
    Kind kind = Kind::Text;
    std::string text;  // for Kind::Text
    int width = 0;     // pixels; 0 stretches over what the others leave
};
void add_status_bar(std::string_view window, std::string_view name, std::vector<StatusPart> parts);

// ---------------------------------------------------------------- hot keys

// Virtual-key codes, as the forms name them.
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

enum class Modifier { None, Alt };

// A hot key of the window: live only while that window is the active window;
// the key press never reaches the focused control. A second definition for the
// same window, modifier and key replaces the first. Letters are given as their
// upper-case character code ('L').
void add_hot_key(std::string_view window, Modifier modifier, int key, Procedure procedure);

// ---------------------------------------------------------------- drawing

// Points are given ROW FIRST: (row, column) in client-area pixels. The window
// keeps every shape and repaints them in the order drawn.
struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

void draw_line(std::string_view window, int row1, int col1, int row2, int col2, int pen_width = 1,
               Colour pen = kBlack);
// Rectangle and ellipse take their top-left and bottom-right corners (the
// ellipse is inscribed in that box), with an optional solid fill.
void draw_rectangle(std::string_view window, int row1, int col1, int row2, int col2,
                    int pen_width = 1, Colour pen = kBlack, std::optional<Colour> fill = {});
void draw_ellipse(std::string_view window, int row1, int col1, int row2, int col2,
                  int pen_width = 1, Colour pen = kBlack, std::optional<Colour> fill = {});

// ---------------------------------------------------------------- values

// Shows the text without its trailing spaces, from its first character; a text
// of only spaces, tabs, CR and LF shows empty; setting the text the box already
// holds does nothing.
void set_text(std::string_view window, std::string_view control, std::string_view text);
// The text exactly as the box holds it.
std::string get_text(std::string_view window, std::string_view control);
// Whether every character of the box's text is a single-byte (Latin-1)
// character, so that get_text() gives it exactly; any other character (one
// pasted from elsewhere, say) comes back as "?".
bool text_is_latin1(std::string_view window, std::string_view control);

// The spinner: the value is clamped into its range and its fraction dropped.
void set_value(std::string_view window, std::string_view control, double value);
// The number its edit field shows, also while the user is typing into it (an
// emptied field shows its last value again).
int get_value(std::string_view window, std::string_view control);

bool is_checked(std::string_view window, std::string_view control);

// Gives the control the keyboard focus; a text box selects its whole text.
void focus(std::string_view window, std::string_view control);

// ---------------------------------------------------------------- messages

// Title "Information", the information icon, one OK.
void info_box(std::string_view text);
// Empty title, no icon, one OK.
void plain_box(std::string_view text);

// ---------------------------------------------------------------- clock

// The date format set at start-up ("dd/mm/yy"), used by every date text.
void set_date_format(std::string_view format);
std::string date_format();
std::string date_text();  // today, in the date format
std::string time_text();  // now, as "hh:mm:ss"

}  // namespace voltara::tk

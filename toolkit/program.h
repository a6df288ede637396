// The program's life outside its windows: whether it can start on the
// display it was given, its end on a termination signal, and its end at once.
#pragma once

namespace voltara::tk {

// The first call of the program, before anything opens a file: each of the
// standard descriptors 0, 1 and 2 that is closed is opened on /dev/null (0
// for reading, 1 and 2 for writing), so that no pipe, socket or file the
// program opens later takes its number and gets what is read from or written
// to the standard streams (Qt's warnings among them).
void open_standard_streams();

// Before the application object is made: whether the X display that the
// program's windows would go to answers. The program runs on X (Qt's xcb
// platform) whatever QT_QPA_PLATFORM names, Wayland included: the variable
// is set to xcb here, unless it names offscreen or minimal, which need no
// display and are left as they are (the result is then true). When the
// display does not answer (DISPLAY unset, or nothing there), one line on the
// standard error stream says so and how to give one, and the result is false.
bool display_answers();

// After the application object is made: whether its screen can show the
// windows (a colour depth of at least 16 bits). When it cannot, one line on
// the standard error stream says so and the result is false.
bool screen_usable();

// From now on SIGTERM, SIGHUP and SIGINT end the program as closing the main
// window does, with exit code 0 and nothing saved, from whichever event loop
// runs (the main window's, a form's, a message box's or a help window's). A
// signal that the program was started with ignored (nohup, a background job
// of a script) stays ignored. May be called before the application object
// exists; a signal that comes before it is acted on once its loop runs.
void end_on_signals();

// Ends the program at once with the exit code; nothing after it runs.
[[noreturn]] void end_program(int code);

}  // namespace voltara::tk

// The application shell: start-up, the main window with its menus and context
// menu, the launchers of the forms, and the program help window.
#pragma once

#include <functional>

namespace voltara {

// The open procedure of each form: it builds the form, activates it and
// returns once the form has been closed.
struct OpenProcedures {
    std::function<void()> resistors;
    std::function<void()> capacitors;
    std::function<void()> inductors;
    std::function<void()> ohms_law;
    std::function<void()> tuned_circuits;
    std::function<void()> reactance;
    std::function<void()> bias;
};

// Start-up without the activation: the date format, then Win_1 with its menu
// bar and context menu, centred and still hidden.
void define_main_window(const OpenProcedures& forms);

// Start-up: define_main_window(), then the activation of Win_1, inside which
// the rest of the program runs.
[[noreturn]] void MAIN(const OpenProcedures& forms);

// Releases Win_1: the program ends inside this call.
void APP_CLOSE();

// The program help window; returns when it has been closed.
void VTHLP();

// The menu entries whose forms are not written yet.
void ATTENFRM();
void LPFFRM();
void HPFFRM();

}  // namespace voltara

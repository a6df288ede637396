// The application shell: start-up, the main window with its menus and context
// menu, the launchers of the forms, and the program help window.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace voltara {

// Open procedures in place of the forms' own, by the open procedure's name
// ("OPENRESFRM"): the launcher of that form calls the one given here. An open
// procedure builds its form, activates it and returns once the form has been
// closed. The program gives none; tests give their own. A name that no
// launcher calls is refused (std::invalid_argument).
using OpenProcedures = std::map<std::string, std::function<void()>, std::less<>>;

// Start-up without the activation: the date format, then Win_1 with its menu
// bar and context menu, centred and still hidden.
void define_main_window(const OpenProcedures& stand_ins = {});

// Start-up: define_main_window(), then the activation of Win_1, inside which
// the rest of the program runs.
[[noreturn]] void MAIN(const OpenProcedures& stand_ins = {});

// Releases Win_1: the program ends inside this call.
void APP_CLOSE();

// The program help window; returns when it has been closed.
void VTHLP();

// The menu entries whose forms are not written yet.
void ATTENFRM();
void LPFFRM();
void HPFFRM();

}  // namespace voltara

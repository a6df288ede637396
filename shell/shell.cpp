// Start-up, the main window Win_1, its menus and the launchers.
#include "shell/shell.h"

#include <string>
#include <string_view>
#include <utility>

#include "toolkit/program.h"
#include "toolkit/toolkit.h"

namespace voltara {

namespace {

constexpr const char* kMain = "Win_1";

// A launcher: hides Win_1, calls the form's open procedure under its name and
// shows Win_1 again when it returns.
void launch_form(std::string_view open_name, const std::function<void()>& open) {
    tk::hide(kMain);
    tk::call(open_name, open);
    tk::show(kMain);
}

void menu_item(const char* caption, const char* name, std::function<void()> body) {
    tk::add_menu_item(kMain, caption, tk::Procedure{name, std::move(body)});
}

// A launcher menu item: the launcher's name, the open procedure's name and
// the open procedure itself.
void launcher_item(const char* caption, const char* launcher, const char* open_name,
                   const std::function<void()>& open) {
    menu_item(caption, launcher, [open_name, open] { launch_form(open_name, open); });
}

}  // namespace

void APP_CLOSE() { tk::release(kMain); }

void ATTENFRM() { tk::info_box("Attenuator Form not yet coded"); }
void LPFFRM() { tk::info_box("Low Pass Filter Form not yet coded"); }
void HPFFRM() { tk::info_box("High Pass Filter Form not yet coded"); }

void define_main_window(const OpenProcedures& forms) {
    tk::set_date_format("dd/mm/yy");

    tk::define_window(kMain, "Engineer's Voltara", 0, 0, 600, 300, tk::WindowKind::Main);

    tk::add_popup(kMain, "Passives");
    launcher_item("Resistors", "RESFRM", "OPENRESFRM", forms.resistors);
    launcher_item("Capacitors", "CAPFRM", "OPENCAPFRM", forms.capacitors);
    launcher_item("Inductors", "INDFRM", "OPENINDFRM", forms.inductors);
    launcher_item("Ohms Law", "OHMSLAW", "OPENOHMSLAWFRM", forms.ohms_law);
    menu_item("Attenuators", "ATTENFRM", ATTENFRM);
    tk::add_menu_separator(kMain);
    menu_item("Exit", "APP_CLOSE", APP_CLOSE);

    tk::add_popup(kMain, "LC Applications");
    launcher_item("Tuned Circuits", "TCFRM", "OPENTCFRM", forms.tuned_circuits);
    launcher_item("Reactance", "REACFRM", "OPENREACFRM", forms.reactance);
    menu_item("Low Pass Filters", "LPFFRM", LPFFRM);
    menu_item("High Pass Filters", "HPFFRM", HPFFRM);

    tk::add_popup(kMain, "Actives");
    launcher_item("Bipolar Bias", "BIASFRM", "OPENBIASFRM", forms.bias);

    tk::add_popup(kMain, "Help");
    menu_item("Voltara Help", "VTHLP", VTHLP);
    menu_item("About", "About", [] {
        tk::info_box(std::string("Help:ABout - Voltara V0.15") + "\r" +
                     "(c) 2026 The Voltara developers");
    });

    tk::add_popup(kMain, "eXit");
    menu_item("Close Voltara", "APP_CLOSE", APP_CLOSE);

    for (const char* caption : {"Passives", "LC Applications", "Actives"}) {
        tk::add_context_item(kMain, caption,
                             tk::Procedure{caption, [caption] { tk::info_box(caption); }});
    }

    tk::end_definition(kMain);
    tk::centre(kMain);
}

void MAIN(const OpenProcedures& forms) {
    tk::run({"MAIN", [&forms] {
                 define_main_window(forms);
                 tk::activate(kMain);
             }});
    // The activation of the main window never returns: the program ends inside it.
    tk::end_program(0);
}

}  // namespace voltara

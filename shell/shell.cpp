// Start-up, the main window Win_1, its menus and the launchers.
#include "shell/shell.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "bias/bias.h"
#include "networks/networks.h"
#include "tables/tables.h"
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

// The launcher menu items of one definition of Win_1, with the open
// procedures given in place of the forms' own.
class Launchers {
public:
    explicit Launchers(const OpenProcedures& stand_ins) : unused_(stand_ins) {}

    // A launcher menu item: the launcher's name, the open procedure's name and
    // the form's open procedure, which a stand-in of that name replaces.
    void item(const char* caption, const char* launcher, const char* open_name,
              std::function<void()> open) {
        if (auto stand_in = unused_.find(open_name); stand_in != unused_.end()) {
            open = std::move(stand_in->second);
            unused_.erase(stand_in);
        }
        menu_item(caption, launcher,
                  [open_name, open = std::move(open)] { launch_form(open_name, open); });
    }

    // Refuses a stand-in that no launcher has called.
    void check_all_used() const {
        if (!unused_.empty()) {
            throw std::invalid_argument("no launcher calls " + unused_.begin()->first);
        }
    }

private:
    OpenProcedures unused_;
};

}  // namespace

void APP_CLOSE() { tk::release(kMain); }

void ATTENFRM() { tk::info_box("Attenuator Form not yet coded"); }
void LPFFRM() { tk::info_box("Low Pass Filter Form not yet coded"); }
void HPFFRM() { tk::info_box("High Pass Filter Form not yet coded"); }

void define_main_window(const OpenProcedures& stand_ins) {
    Launchers launcher(stand_ins);
    tk::set_date_format("dd/mm/yy");

    tk::define_window(kMain, "Engineer's Voltara", 0, 0, 600, 300, tk::WindowKind::Main);

    tk::add_popup(kMain, "Passives");
    launcher.item("Resistors", "RESFRM", "OPENRESFRM", OPENRESFRM);
    launcher.item("Capacitors", "CAPFRM", "OPENCAPFRM", OPENCAPFRM);
    launcher.item("Inductors", "INDFRM", "OPENINDFRM", OPENINDFRM);
    launcher.item("Ohms Law", "OHMSLAW", "OPENOHMSLAWFRM", OPENOHMSLAWFRM);
    menu_item("Attenuators", "ATTENFRM", ATTENFRM);
    tk::add_menu_separator(kMain);
    menu_item("Exit", "APP_CLOSE", APP_CLOSE);

    tk::add_popup(kMain, "LC Applications");
    launcher.item("Tuned Circuits", "TCFRM", "OPENTCFRM", OPENTCFRM);
    launcher.item("Reactance", "REACFRM", "OPENREACFRM", OPENREACFRM);
    menu_item("Low Pass Filters", "LPFFRM", LPFFRM);
    menu_item("High Pass Filters", "HPFFRM", HPFFRM);

    tk::add_popup(kMain, "Actives");
    launcher.item("Bipolar Bias", "BIASFRM", "OPENBIASFRM", OPENBIASFRM);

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
    launcher.check_all_used();
}

void MAIN(const OpenProcedures& stand_ins) {
    tk::run({"MAIN", [&stand_ins] {
                 define_main_window(stand_ins);
                 tk::activate(kMain);
             }});
    // The activation of the main window never returns: the program ends inside it.
    tk::end_program(0);
}

}  // namespace voltara

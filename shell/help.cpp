// The program help window VTHlp_1.
#include "shell/shell.h"
#include "toolkit/toolkit.h"

namespace voltara {

void VTHLP() {
    constexpr const char* kHelp = "VTHlp_1";
    tk::define_window(kHelp, "Help - Voltara", 0, 0, 600, 450, tk::WindowKind::Modal);
    struct Line {
        const char* name;
        int col, row, width;
        const char* text;
    };
    static constexpr Line kLines[] = {
        {"Label_VH1", 10, 10, 580,
         "This evolving application contains the following data entry forms and calculation "
         "routines to aid the electronics designer:"},
        {"Label_VH2", 10, 60, 580, "Passives:"},
        {"Label_VH3", 40, 90, 580, "Resistors / Capacitors / Inductors / Ohms Law /"},
        {"Label_VH4", 10, 130, 450, "LC Applications:"},
        {"Label_VH5", 40, 170, 580, "Tuned Circuits / Reactance /"},
        {"Label_VH6", 10, 210, 450, "Actives:"},
        {"Label_VH7", 40, 250, 450, "Bipolar Bias"},
        {"Label_VH8", 10, 290, 580,
         "Brief help forms explain the units mechanism within each functional form. Each "
         "functional form will save and retrieve only one set of results."},
        {"Label_V98", 10, 340, 580,
         "Further functions will be added in later versions. Please send feedback and comments "
         "by e-mail to voltara@example.org"},
    };
    for (const Line& line : kLines) {
        tk::add_label(kHelp, line.name, line.col, line.row, line.text, line.width, 100);
    }
    tk::end_definition(kHelp);
    tk::centre(kHelp);
    tk::activate(kHelp);
}

}  // namespace voltara

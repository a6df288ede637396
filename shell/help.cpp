// The program help window VTHlp_1.
#include "shell/shell.h"
#include "toolkit/help_window.h"

namespace voltara {

// Builds the help description once, on the first call, and shows that same static object on every
// call.
void VTHLP() {
    // Each label gives name, row, width and text, in that order. The rows run down from 10 to 340,
    // and no label is wider than 580 inside the 600-wide window.
    static const tk::HelpWindow kHelp{
        "VTHlp_1",
        "Voltara",
        600,
        450,
        {
            {"Label_VH1", 10, 580,
             "This evolving application contains the following data entry forms and "
             "calculation routines to aid the electronics designer:"},
            {"Label_VH2", 60, 580, "Passives:"},
            {"Label_VH3", 90, 580, "Resistors / Capacitors / Inductors / Ohms Law /", 100, 40},
            {"Label_VH4", 130, 450, "LC Applications:"},
            {"Label_VH5", 170, 580, "Tuned Circuits / Reactance /", 100, 40},
            {"Label_VH6", 210, 450, "Actives:"},
            {"Label_VH7", 250, 450, "Bipolar Bias", 100, 40},
            {"Label_VH8", 290, 580,
             "Brief help forms explain the units mechanism within each functional form. Each "
             "functional form will save and retrieve only one set of results."},
            {"Label_V98", 340, 580,
             "Further functions will be added in later versions. Please send feedback and "
             "comments by e-mail to voltara@example.org"},
        },
    };
    // VTHLP returns only once this window has been closed.
    tk::show_help(kHelp);
}

}  // namespace voltara

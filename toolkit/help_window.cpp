/*
 * Shows a help window: it is defined as modal at (0, 0), each label is added, the definition is
 * ended, and only then is the window centred and activated.
 */
#include "toolkit/help_window.h"

#include "toolkit/toolkit.h"

namespace voltara::tk {

void show_help(const HelpWindow& help) {
    define_window(help.name, "Help - " + help.topic, 0, 0, help.outer_width, help.outer_height,
                  WindowKind::Modal);
    for (const HelpLabel& label : help.labels) {
        add_label(help.name, label.name, label.col, label.row, label.text, label.width,
                  label.height);
    }
    end_definition(help.name);
    centre(help.name);
    activate(help.name);
}

}  // namespace voltara::tk

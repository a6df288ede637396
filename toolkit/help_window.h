// A help window: modal over the main window, titled "Help - " and its topic,
// holding fixed word-wrapping labels and closed with its close box.
#pragma once

#include <string>
#include <vector>

namespace voltara::tk {

struct HelpLabel {
    std::string name;
    int row = 0;
    int width = 0;
    std::string text;
    int height = 100;
    int col = 10;
};

struct HelpWindow {
    std::string name;   // "ResHlp_1"
    std::string topic;  // "Resistors" gives the title "Help - Resistors"
    int outer_width = 0;
    int outer_height = 0;
    std::vector<HelpLabel> labels;
};

// Builds the help window anew, centres it and activates it; returns when the
// user has closed it.
void show_help(const HelpWindow& help);

}  // namespace voltara::tk

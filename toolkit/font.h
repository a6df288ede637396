// The program's font, set once at start-up for every window, control, menu and
// message box.
#pragma once

namespace voltara::tk {

// The layouts place controls by the pixel and give labels and text boxes
// fixed sizes; they were drawn for Arial-metric text. Liberation Sans (Debian
// package fonts-liberation2) has Arial's metrics: at 12 pixels "Data entry
// fields:" fits its 100-pixel label and a 16-character result fits a
// 120-pixel text box, which the desktop's default font does not.
inline constexpr const char* kProgramFontFamily = "Liberation Sans";
inline constexpr int kProgramFontPixels = 12;

// Makes the program font the application's font, for every widget class.
// Call it once, after the application object exists and before any window is
// defined. Without the family installed the program still runs: the font
// system substitutes its nearest sans-serif face.
void use_program_font();

}  // namespace voltara::tk

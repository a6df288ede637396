// The control names and texts that the frame and every form share, each
// written once.
#pragma once

#include <string>

namespace voltara::frame {

// The decimals spinner of the forms that have one; the record keeps its value
// last.
inline constexpr const char* kDecimalsSpinner = "Spn_2";

// Saving and loading, naming the form's file.
inline std::string cannot_open_message(const std::string& file) {
    return "Cannot open file " + file + ", DOS error";
}
inline std::string missing_message(const std::string& file) {
    return "File " + file + " is not present";
}
// A record that would not load back as the form shows it.
inline std::string refused_save_message(const std::string& file, const std::string& reason) {
    return "Cannot save " + file + ": " + reason;
}
// Shown once per surplus field of a loaded record: the network and reactance
// forms say the one, the Ohm's-law, tuned-circuit and bias forms the other.
inline constexpr const char* kLoadingError = "Loading error";
inline std::string error_loading_message(const std::string& file) {
    return "Error loading " + file;
}

// Shown after a Calculate that met a text it cannot read (the network and
// table forms).
inline constexpr const char* kEntryError =
    "Formatting error or missing data\rPlease check the data entry fields";

// "&Report" on the forms that answer it.
inline constexpr const char* kReportNotYetCoded = "Report not yet coded";

}  // namespace voltara::frame

// The bias calculation of a single bipolar transistor stage, on texts: the
// five entry texts in, the thirteen box texts out (or nothing, when an entry
// cannot be read). No toolkit here, so that it can be tested alone.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace voltara::bias {

// The entry boxes' texts exactly as the boxes hold them.
struct Entries {
    std::string vcc;  // supply voltage (required)
    std::string ic;   // collector current
    std::string hfe;  // current gain, a plain decimal
    std::string bcr;  // base current ratio, a plain decimal; empty means 10
    std::string ve;   // emitter voltage; empty means 0.15 times the supply
};

// One box to set and its new text.
struct Write {
    const char* box;
    std::string text;
};

// The box writes of a successful calculation, in the order they are made.
using Writes = std::array<Write, 13>;

// The message shown when an entry cannot be read.
inline constexpr const char* kEntryError =
    "Formatting error or missing data,\rplease check each entry field.";

// The field width of every text written.
inline constexpr int kFieldWidth = 16;

// Reads the entries, computes the bias network and formats every result at
// `decimals` (the emitter current at one more). Empty when the supply entry
// is empty or the supply, collector-current or emitter-voltage text is not
// valid engineering value text.
std::optional<Writes> calculate(const Entries& entries, int decimals);

}  // namespace voltara::bias

// The bias calculation of a single bipolar transistor stage: the five entry
// texts in, the stage's currents, voltages and resistors out (or nothing,
// when an entry cannot be read), and each quantity as the form shows it. No
// toolkit here, so that it can be tested alone.
#pragma once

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

// The stage's quantities: the five entries as read, and what follows from
// them.
template <class T>
struct Quantities {
    T vcc;  // supply voltage
    T ic;   // collector current
    T hfe;  // current gain
    T bcr;  // base current ratio
    T ve;   // emitter voltage
    T vc;   // collector voltage
    T ib;   // base current
    T ie;   // emitter current
    T re;   // R3, the emitter resistor
    T rc;   // R4, the collector resistor
    T rb1;  // R1, the divider's upper resistor
    T rb2;  // R2, the divider's lower resistor
};
using Stage = Quantities<double>;
using StageTexts = Quantities<std::string>;

// Reads the entries and computes the bias network. Empty when the supply
// entry is empty or the supply, collector-current or emitter-voltage text is
// not valid engineering value text.
std::optional<Stage> calculate(const Entries& entries);

// Every quantity formatted at `width` and `decimals` (the emitter current at
// one more); the gain and the ratio as plain decimals without a letter.
StageTexts texts(const Stage& stage, int width, int decimals);

}  // namespace voltara::bias

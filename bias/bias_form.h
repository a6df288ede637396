// The procedures of the bias form. They run only while the form is open
// (inside OPENBIASFRM), from its buttons, tool bar and arrow keys.
#pragma once

namespace voltara::bias {

// The form's working state, alive while the form is open.
struct State {
    int FLDNUM = 0;  // field stepper position among the five entries, 0 = none
    int FLDMAX = 5;  // number of entries the stepper moves over
    int DPQTY = 1;   // decimals of every result
};

// Steps `position` back (direction 1) or forward (direction 2), clamped to
// 1..maximum, then focuses that entry. The arrow keys pass the form's FLDNUM
// and FLDMAX.
void BBKYPRC(int direction, int& position, int maximum);
// Focuses entry 1 to 5 (supply, current, gain, ratio, emitter voltage),
// selecting its text; any other position does nothing.
void BBNAV(int position);

void BIASCALC();    // "Calculate"
void BIASCLR();     // "Clear": empties all thirteen boxes
void BIASLOAD();    // "&Load"
void BIASREPORT();  // "&Report"
void BIASSAVE();    // "&Save"
void BIASHLP();     // "&Help"
void BIASEXIT();    // "e&Xit"

}  // namespace voltara::bias

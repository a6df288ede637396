// The open procedures of all seven forms, for whatever runs the whole
// program's main menu: the program itself, and the tests and benchmarks that
// drive the whole program.
// Its user links the form libraries (networks, tables and bias).
#pragma once

#include "bias/bias.h"
#include "networks/networks.h"
#include "shell/shell.h"
#include "tables/tables.h"

namespace voltara {

inline OpenProcedures all_forms() {
    OpenProcedures forms;
    forms.resistors = OPENRESFRM;
    forms.capacitors = OPENCAPFRM;
    forms.inductors = OPENINDFRM;
    forms.ohms_law = OPENOHMSLAWFRM;
    forms.tuned_circuits = OPENTCFRM;
    forms.reactance = OPENREACFRM;
    forms.bias = OPENBIASFRM;
    return forms;
}

}  // namespace voltara

// Engineer's Voltara: the program's entry.
#include <QApplication>

#include <clocale>

#include "bias/bias.h"
#include "networks/networks.h"
#include "shell/shell.h"
#include "tables/tables.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt sets the locale from the environment; number texts always use a point.
    std::setlocale(LC_NUMERIC, "C");
    // Command-line arguments change nothing.
    voltara::OpenProcedures forms;
    forms.resistors = voltara::OPENRESFRM;
    forms.capacitors = voltara::OPENCAPFRM;
    forms.inductors = voltara::OPENINDFRM;
    forms.ohms_law = voltara::OPENOHMSLAWFRM;
    forms.tuned_circuits = voltara::OPENTCFRM;
    forms.reactance = voltara::OPENREACFRM;
    forms.bias = voltara::OPENBIASFRM;
    voltara::MAIN(forms);
}

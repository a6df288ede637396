// The series and parallel network forms. Each open procedure builds its form,
// opens it and returns when the form has been closed.
#pragma once

namespace voltara {

void OPENRESFRM();  // "Resistor Form "
void OPENCAPFRM();  // "Capacitor Form "
void OPENINDFRM();  // "Inductor Form "

}  // namespace voltara

// The two-of-three table forms. Each open procedure builds its form, opens it
// and returns only when the form has been closed.
#pragma once

namespace voltara {

void OPENOHMSLAWFRM();  // "Ohms Law Form"
void OPENREACFRM();     // "Reactance Circuit Form "
void OPENTCFRM();       // "Tuned Circuit Form "

}  // namespace voltara

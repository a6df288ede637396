// The two-of-three table forms. Each open procedure builds its form, opens it
// and returns only when the form has been closed.
#pragma once

#include "tables/table_form.h"

namespace voltara {

void OPENOHMSLAWFRM();
void OPENREACFRM();
void OPENTCFRM();

namespace tables {

// The descriptions behind the open procedures.
Description ohms_law_form();
Description reactance_form();
Description tuned_circuit_form();

}  // namespace tables

}  // namespace voltara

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
TableForm ohms_law_form();
TableForm reactance_form();
TableForm tuned_circuit_form();

}  // namespace tables

}  // namespace voltara

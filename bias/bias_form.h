// The bias form as the frame opens it: its window, the five entries the
// arrow keys step over, its record, help window and procedures.
#pragma once

#include "frame/form.h"

namespace voltara::bias {

const frame::Description& bias_form();

}  // namespace voltara::bias

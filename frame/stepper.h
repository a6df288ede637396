// The field stepper's arithmetic, apart from any window.
#pragma once

namespace voltara::frame {

// Up (direction 1) moves back, Down (direction 2) forward, clamped to
// 1..last; from 0 (no field yet) both go to 1. Any other direction changes
// nothing.
int stepped_position(int position, int direction, int last);

}  // namespace voltara::frame

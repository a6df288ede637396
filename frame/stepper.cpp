/*
 * Moves a field position one step back or forward, keeping it between 1 and last, with no window
 * involved.
 */
#include "frame/stepper.h"

namespace voltara::frame {

int stepped_position(int position, int direction, int last) {
    if (direction == 1) {
        position -= 1;
        if (position < 1) position = 1;
    } else if (direction == 2) {
        position += 1;
        if (position > last) position = last;
    }
    return position;
}

}  // namespace voltara::frame

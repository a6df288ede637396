// The field stepper's arithmetic, apart from the window so that it stands on
// its own.
#include "networks/form_frame.h"

namespace voltara::frame {

int stepped_position(int fldnum, int direction, int fldmax) {
    if (direction == 1) {
        fldnum -= 1;
        if (fldnum < 1) fldnum = 1;
    } else if (direction == 2) {
        fldnum += 1;
        if (fldnum > fldmax) fldnum = fldmax;
    }
    return fldnum;
}

}  // namespace voltara::frame

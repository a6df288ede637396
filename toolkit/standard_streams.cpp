// The standard descriptors are open before anything else opens a file.
//
// A program started with one of 0, 1 or 2 closed (some launchers and scripts
// do that) would give its number to the next file it opens: the signal pipe
// or the X connection would then receive Qt's warnings, or be read as
// input. Each closed one is opened on /dev/null first.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/program.h"

namespace voltara::tk {

namespace {

bool is_closed(int descriptor) { return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

void open_standard_streams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (!is_closed(descriptor)) continue;
        int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        // Without /dev/null (a bare container or chroot), the root folder
        // holds the number: reading it and writing it fail, and nothing else
        // can take it.
        if (opened == -1) opened = open("/", O_RDONLY | O_DIRECTORY);
        if (opened == -1 || opened == descriptor) continue;
        // open gives the lowest free number, the closed one unless one below
        // it could not be filled: then the file is moved to its number.
        dup2(opened, descriptor);
        close(opened);
    }
}

}  // namespace voltara::tk

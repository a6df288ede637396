// The Qt platform the program starts on: the two that need no display are
// kept when Qt would start on them; any other platform, a list that Qt would
// try another platform of first, and Qt's own choice give way to X.
#include <gtest/gtest.h>

#include <string_view>

#include "toolkit/detail/platform.h"

namespace voltara::tk::detail {
namespace {

struct PlatformCase {
    std::string_view requested;
    bool kept;
};

TEST(QtPlatform, OnlyOffscreenAndMinimalFirstInTheListAreKept) {
    const PlatformCase cases[] = {
        {"offscreen", true},
        {"minimal", true},
        {"offscreen:fontconfig", true},  // options after a colon
        {"minimal:enable_fonts", true},
        {"OffScreen", true},      // Qt reads names in any case
        {"offscreen;xcb", true},  // Qt starts on the first that loads
        {";;offscreen", true},    // empty entries are skipped
        {"", false},              // unset or empty: Qt's own choice
        {";", false},
        {"xcb", false},
        {"xcb:option", false},
        {"wayland", false},
        {"wayland-egl", false},
        {"eglfs", false},
        {"vnc", false},
        {"vnc:size=640x480", false},
        {"linuxfb", false},
        {"minimalegl", false},  // a name that only starts like one
        {"offscreenx", false},
        {"wayland;xcb", false},
        {"wayland;offscreen", false},  // Qt would start on Wayland where it can
        {"xcb;offscreen", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keeps_qt_platform(c.requested), c.kept) << "[" << c.requested << "]";
    }
}

}  // namespace
}  // namespace voltara::tk::detail

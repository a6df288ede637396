// Whether the program can start on the display it was given: an X display
// that answers, and a screen of at least 16-bit colour. Without them Qt
// aborts (no display) or paints garbage and crashes (too few colours); here
// the program says why in one line and ends with exit code 1 instead.
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/program.h"

namespace voltara::tk {

namespace {

constexpr int kLeastDepth = 16;
constexpr const char* kHowToGiveOne =
    "start voltara from a desktop session, or set DISPLAY to a running X server";

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether Qt will start on X. QT_QPA_PLATFORM names a platform or a list of
// them, tried in turn ("xcb", "offscreen", "wayland;xcb", "xcb:option");
// without it Qt takes X, or Wayland where a Wayland display is set.
bool starts_on_x() {
    const char* requested = std::getenv("QT_QPA_PLATFORM");
    if (requested == nullptr || *requested == '\0') return !is_set("WAYLAND_DISPLAY");
    std::string_view list(requested);
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        std::string_view entry = list.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty() && entry != "xcb") return false;
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return true;
}

}  // namespace

bool display_answers() {
    if (!starts_on_x()) return true;
    if (!is_set("DISPLAY")) {
        std::fprintf(stderr, "voltara: no display: DISPLAY is not set; %s\n", kHowToGiveOne);
        return false;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!answers) {
        std::fprintf(stderr, "voltara: no display: the X display \"%s\" does not answer; %s\n",
                     std::getenv("DISPLAY"), kHowToGiveOne);
    }
    return answers;
}

bool screen_usable() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "voltara: no display: the display has no screen; %s\n", kHowToGiveOne);
        return false;
    }
    if (screen->depth() < kLeastDepth) {
        std::fprintf(stderr,
                     "voltara: the screen shows %d-bit colour and voltara needs at least %d-bit: "
                     "run it on a display of %d-bit colour or more\n",
                     screen->depth(), kLeastDepth, kLeastDepth);
        return false;
    }
    return true;
}

}  // namespace voltara::tk

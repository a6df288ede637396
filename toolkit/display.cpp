// Whether the program can start on the display it was given: an X display
// that answers, and a screen of at least 16-bit colour. Without them Qt
// aborts (no display) or paints garbage and crashes (too few colours); here
// the program says why in one line and ends with exit code 1 instead. The
// program runs on X whatever Qt platform the environment names, but for the
// two that need no display (offscreen and minimal).
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/detail/platform.h"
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

// The first name in the list, lower-cased: entries are separated by ';',
// options follow the name after ':', and empty entries and parts are
// skipped, as Qt reads the list.
std::string first_platform_name(std::string_view list) {
    while (!list.empty()) {
        const std::size_t entry_end = list.find(';');
        std::string_view entry = list.substr(0, entry_end);
        list =
            entry_end == std::string_view::npos ? std::string_view() : list.substr(entry_end + 1);
        while (!entry.empty()) {
            const std::size_t part_end = entry.find(':');
            const std::string_view part = entry.substr(0, part_end);
            if (!part.empty()) {
                std::string name(part);
                for (char& c : name) {
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                }
                return name;
            }
            entry = part_end == std::string_view::npos ? std::string_view()
                                                       : entry.substr(part_end + 1);
        }
    }
    return {};
}

// The program's windows go to X through xcb, as the toolkit talks to the X
// server directly: any platform but the two that need no display is
// replaced by xcb, before Qt reads the variable. Whether the program then
// starts on X.
bool start_on_x() {
    const char* requested = std::getenv("QT_QPA_PLATFORM");
    if (detail::keeps_qt_platform(requested == nullptr ? "" : requested)) return false;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

}  // namespace

bool detail::keeps_qt_platform(std::string_view requested) {
    const std::string name = first_platform_name(requested);
    return name == "offscreen" || name == "minimal";
}

bool display_answers() {
    if (!start_on_x()) return true;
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

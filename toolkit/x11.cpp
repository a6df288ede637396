// Window names, input focus and the keyboard mapping on an X display, through
// Qt's own connection.
#include "toolkit/detail/x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace voltara::tk::detail {

#if QT_CONFIG(xcb)

namespace {

// Qt's connection to the X display, or nullptr on any other platform.
xcb_connection_t* x11_connection() {
    auto* app = qGuiApp;
    if (app == nullptr) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t found = XCB_ATOM_NONE;
    if (reply != nullptr) found = reply->atom;
    std::free(reply);
    return found;
}

void clear_title(xcb_connection_t* connection, xcb_window_t id) {
    const xcb_atom_t net_wm_name = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (net_wm_name != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, net_wm_name, utf8, 8, 0,
                            nullptr);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(connection);
}

// The show event comes once the native window exists and before it is
// mapped, so that a window manager reads the empty names from the start.
class EmptyTitle : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            xcb_connection_t* connection = x11_connection();
            const WId id = window->internalWinId();
            if (connection != nullptr && id != 0 && window->windowTitle().isEmpty()) {
                clear_title(connection, static_cast<xcb_window_t>(id));
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keep_x11_title_empty(QWidget& window) {
    if (x11_connection() == nullptr || !window.isWindow()) return;
    window.installEventFilter(new EmptyTitle(&window));
}

void refresh_x11_focus(QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    QWindow* handle = window.windowHandle();
    if (connection == nullptr || handle == nullptr || !window.isVisible()) return;
    if (QGuiApplication::focusWindow() == handle) return;  // Qt knows
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    if (id == 0) return;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool focused = reply != nullptr && reply->focus == id;
    std::free(reply);
    if (!focused) return;  // the activation that was asked for takes its course
    // Away and back, as of now: X reports the focus leaving and coming in.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, XCB_CURRENT_TIME);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

// The server keeps the core keyboard mapping in step with the layout, so it is
// asked afresh for each key.
std::vector<std::uint32_t> x11_key_symbols(std::uint32_t keycode) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr || keycode < 8 || keycode > 255) return {};
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, static_cast<xcb_keycode_t>(keycode), 1),
        nullptr);
    if (reply == nullptr) return {};
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    std::vector<std::uint32_t> found(symbols,
                                     symbols + xcb_get_keyboard_mapping_keysyms_length(reply));
    std::free(reply);
    return found;
}

#else

void keep_x11_title_empty(QWidget&) {}
void refresh_x11_focus(QWidget&) {}
std::vector<std::uint32_t> x11_key_symbols(std::uint32_t) { return {}; }

#endif

}  // namespace voltara::tk::detail

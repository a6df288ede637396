// A window's menu bar, with its popups, and its context menu.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "toolkit/detail/registry.h"
#include "toolkit/detail/window.h"

namespace voltara::tk {

namespace {

// Every public function in this file looks the window up by name through here, and window_record
// treats an unknown name as a fatal error.
detail::WindowWidget& widget_for_menus(std::string_view window) {
    return detail::widget_of(detail::window_record(window));
}

// Captions have no access keys: a "&" shows as itself.
QString caption_text(std::string_view caption) {
    // Doubling each ampersand stops Qt from reading it as an access-key marker: "Save & Quit"
    // becomes "Save && Quit", which the menu shows as "Save & Quit".
    QString text = detail::qt_text(caption);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

void connect_procedure(QAction* action, Procedure procedure) {
    // The lambda owns the moved procedure and starts it through run(), so an exception escaping it
    // is fatal; the action is the context object, so the connection ends with it.
    QObject::connect(action, &QAction::triggered, action,
                     [procedure = std::move(procedure)] { run(procedure); });
}

}  // namespace

void add_popup(std::string_view window, std::string_view caption) {
    detail::WindowWidget& widget = widget_for_menus(window);
    QMenu* popup = widget.menu_bar()->addMenu(caption_text(caption));
    // Later items and separators go into this popup until the next add_popup call for the same
    // window.
    widget.set_current_popup(popup);
}

void add_menu_item(std::string_view window, std::string_view caption, Procedure procedure) {
    detail::WindowWidget& widget = widget_for_menus(window);
    // Until the window's first popup exists, items are placed directly on the menu bar.
    QAction* action = widget.current_popup() != nullptr
                          ? widget.current_popup()->addAction(caption_text(caption))
                          : widget.menu_bar()->addAction(caption_text(caption));
    connect_procedure(action, std::move(procedure));
}

void add_menu_separator(std::string_view window) {
    detail::WindowWidget& widget = widget_for_menus(window);
    if (widget.current_popup() != nullptr) {
        widget.current_popup()->addSeparator();
    } else {
        widget.menu_bar()->addSeparator();
    }
}

void add_context_item(std::string_view window, std::string_view caption, Procedure procedure) {
    detail::WindowWidget& widget = widget_for_menus(window);
    // Context items never go into the current popup.
    QAction* action = widget.context_menu()->addAction(caption_text(caption));
    connect_procedure(action, std::move(procedure));
}

}  // namespace voltara::tk

// The real main window and its menu items, for tests that open a form from
// the main menu as the user does.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include "shell/shell.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

// Win_1, defined on first use in a test program, its launchers calling these
// stand-ins in place of the forms' own open procedures.
inline QWidget* main_window(const OpenProcedures& stand_ins = {}) {
    if (!tk::window_exists("Win_1")) define_main_window(stand_ins);
    return tk::window_widget("Win_1");
}

// The item of the main window's menu bar with this caption, or nullptr.
inline QAction* menu_item(QWidget* main, const QString& caption) {
    for (QMenuBar* bar : main->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->menu() == nullptr && action->text().remove('&') == caption) return action;
        }
    }
    return nullptr;
}

}  // namespace voltara::testing

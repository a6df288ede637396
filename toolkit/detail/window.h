// Inside the toolkit: the top-level widget of every toolkit window.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/detail/registry.h"
#include "toolkit/detail/texts.h"
#include "toolkit/toolkit.h"

class QMenu;
class QMenuBar;

namespace voltara::tk::detail {

// A plain top-level widget (not a QMainWindow), so that controls are placed
// from the top left of the client area and the tool bar lies over the client
// area's top. A form's or modal window's client area is the widget itself; the
// main window has a menu bar at the top and an empty client widget below it.
class WindowWidget : public QWidget {
    Q_OBJECT

public:
    WindowWidget(WindowKind kind, std::string_view title, QWidget* parent);

    WindowKind kind() const { return kind_; }
    QWidget* client() { return client_ != nullptr ? client_ : this; }

    // Created on first use (the main window creates its own at once).
    QMenuBar* menu_bar();
    QMenu* current_popup() { return current_popup_; }
    void set_current_popup(QMenu* popup) { current_popup_ = popup; }
    QMenu* context_menu();

    // Places the window so that its outer rectangle (border included) is
    // `outer`. Without a border the client takes the whole rectangle; under a
    // window manager the border is measured once the window has been shown
    // and the client made that much smaller.
    void set_outer_geometry(const QRect& outer);
    QRect outer_geometry() const { return outer_; }

    // Closes the window once the procedure that the window's own event loop
    // is running now (if any) has returned to that loop.
    void close_when_returned();
    // The length of the chain of callers when the activation began.
    void set_activation_depth(std::size_t depth) {
        activation_depth_ = depth;
        activated_ = true;
    }
    bool closed() const { return closed_; }

    // Hide and show again with the same place, size and maximised state.
    void hide_window();
    void show_window();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void apply_outer_geometry();
    void check_border();
    void close_once_returned();
    void open_context_menu(const QPoint& pos);

    WindowKind kind_;
    QWidget* client_ = nullptr;
    QMenuBar* menu_bar_ = nullptr;
    QMenu* current_popup_ = nullptr;
    QMenu* context_menu_ = nullptr;
    QRect outer_;
    QSize client_size_;  // as last set by the toolkit
    bool border_known_ = false;
    bool closed_ = false;
    bool activated_ = false;
    std::size_t activation_depth_ = 0;
    std::uint64_t releasing_procedure_ = 0;  // serial number, 0 for none
    Qt::WindowStates saved_state_;
};

// The top-level widget of a window; a record without one is a fatal error.
WindowWidget& widget_of(WindowRecord& record);

// Makes the window that owned a modal window or a message box, now closed, the
// active window again, with the keyboard focus where it was and its hot keys
// live; a window that is no longer shown is left alone.
void hand_activation_back(QWidget& owner);

// The record store behind registry.h, for window.cpp.
WindowRecord& create_window_record(std::string_view name, WindowKind kind);
void erase_window_record(const WindowRecord& record);
WindowRecord* main_window_record();

}  // namespace voltara::tk::detail

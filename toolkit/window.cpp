// Toolkit windows: definition, placement, activation in a nested event loop,
// hiding, showing and release.
#include "toolkit/detail/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "toolkit/detail/procedures.h"
#include "toolkit/detail/registry.h"
#include "toolkit/detail/x11.h"
#include "toolkit/fatal.h"
#include "toolkit/geometry.h"
#include "toolkit/program.h"
#include "toolkit/qt_access.h"

namespace voltara::tk::detail {

namespace {

// Modal windows get dialog flags with a close button but no minimise or maximise buttons; Main and
// Form windows get the full title bar. CustomizeWindowHint makes only the listed hints take
// effect.
Qt::WindowFlags flags_for(WindowKind kind) {
    if (kind == WindowKind::Modal) {
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

// Screen width and work-area height of the primary screen.
Size screen_area() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the area is 0 by 0, and the callers clamp and centre against that.
    if (screen == nullptr) return {0, 0};
    // The width is the whole screen's, the height the available geometry's, which leaves out space
    // the desktop reserves for panels.
    return {screen->geometry().width(), screen->availableGeometry().height()};
}

}  // namespace

WindowWidget& widget_of(WindowRecord& record) {
    // A record whose widget is already gone (the QPointer turned null) ends the program with a
    // fatal error rather than being dereferenced.
    if (record.widget.isNull()) fatal_error("The window " + record.name + " has no widget");
    return *record.widget;
}

// A hidden owner is left alone rather than raised. refresh_x11_focus follows for the case where X
// has already given the window the input focus but Qt has not noticed.
void hand_activation_back(QWidget& owner) {
    if (!owner.isVisible()) return;
    owner.raise();
    owner.activateWindow();
    refresh_x11_focus(owner);
}

WindowWidget::WindowWidget(WindowKind kind, std::string_view title, QWidget* parent)
    : QWidget(parent, flags_for(kind)), kind_(kind) {
    setWindowTitle(qt_text(title));
    // Application modality blocks input to every other window while this one is shown;
    // define_window makes the main window its parent.
    if (kind == WindowKind::Modal) setWindowModality(Qt::ApplicationModal);
    // The main window stacks its menu bar above a separate client widget with no margins or
    // spacing, so the client starts right under the menu bar. Here client_ is created only for the
    // main window.
    if (kind == WindowKind::Main) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        menu_bar_ = new QMenuBar(this);
        menu_bar_->setNativeMenuBar(false);  // inside the window, within its outer size
        layout->setMenuBar(menu_bar_);
        client_ = new QWidget(this);
        client_->setAutoFillBackground(true);
        layout->addWidget(client_);
    }
}

QMenuBar* WindowWidget::menu_bar() {
    if (menu_bar_ == nullptr) {
        // Only the main window is built with a menu bar; any other window
        // gets one over the top of its client area.
        menu_bar_ = new QMenuBar(this);
        menu_bar_->setNativeMenuBar(false);
        // This bar is placed by hand with no layout, at its natural height; resizeEvent keeps its
        // width matched to the window's.
        menu_bar_->setGeometry(0, 0, width(), menu_bar_->sizeHint().height());
    }
    return menu_bar_;
}

QMenu* WindowWidget::context_menu() {
    if (context_menu_ == nullptr) {
        context_menu_ = new QMenu(this);
        QWidget* area = client();
        // With the custom policy a right click emits customContextMenuRequested with a position in
        // the client area's coordinates, which open_context_menu maps to the screen.
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { open_context_menu(pos); });
    }
    return context_menu_;
}

void WindowWidget::open_context_menu(const QPoint& pos) {
    // A context menu that has no items yet is not popped up.
    if (context_menu_ == nullptr || context_menu_->isEmpty()) return;
    context_menu_->popup(client()->mapToGlobal(pos));
}

void WindowWidget::set_outer_geometry(const QRect& outer) {
    outer_ = outer;
    apply_outer_geometry();
}

void WindowWidget::apply_outer_geometry() {
    // While maximised or full screen the rectangle stored by set_outer_geometry is kept but not
    // applied.
    if (isMaximized() || isFullScreen()) return;
    QSize border_extra(0, 0);
    // Until the border has been seen it counts as zero, so the client takes the whole outer size
    // and check_border shrinks it later. For example, an outer 400 by 300 with a border adding 10
    // across and 30 down gives a client of 390 by 270.
    if (border_known_) {
        border_extra = frameGeometry().size() - geometry().size();
    }
    // A border larger than the outer size still leaves a client of at least 1 by 1.
    client_size_ = QSize(std::max(1, outer_.width() - border_extra.width()),
                         std::max(1, outer_.height() - border_extra.height()));
    resize(client_size_);
    // On a top-level widget move() places the frame, so x and y give the border's top left corner.
    move(outer_.topLeft());  // the border's top left
}

// Under a window manager the border exists only once the window is shown. The
// first time it is seen the client is made smaller by the border, keeping the
// border's top left where it was put; a size changed meanwhile is left alone.
void WindowWidget::check_border() {
    if (border_known_ || !isVisible()) return;
    const QSize border_extra = frameGeometry().size() - geometry().size();
    if (border_extra.isNull()) return;  // no border (yet)
    border_known_ = true;
    // border_known_ is set before this test, so a window the user resized or maximised before its
    // first border sighting is never shrunk afterwards.
    if (isMaximized() || isFullScreen() || size() != client_size_) return;
    client_size_ = QSize(std::max(1, outer_.width() - border_extra.width()),
                         std::max(1, outer_.height() - border_extra.height()));
    resize(client_size_);
}

// A zero timer defers the close until control is back in the event loop; a serial of 0 means there
// is no procedure to wait for.
void WindowWidget::close_when_returned() {
    // The procedure that the window's loop runs is the first one above the
    // activation in the chain of callers.
    releasing_procedure_ = 0;
    // The chain is deeper than at activation only when the window's own loop started a procedure
    // that is still running. If the window was activated at chain size 2 and released at depth 4,
    // entry 2 is that procedure.
    if (activated_ && call_chain().size() > activation_depth_) {
        releasing_procedure_ = procedure_serial(activation_depth_);
    }
    QTimer::singleShot(0, this, [this] { close_once_returned(); });
}

void WindowWidget::close_once_returned() {
    // A procedure that released the window and then waits in a message box
    // has not returned yet: try again shortly.
    if (releasing_procedure_ != 0 && procedure_running(releasing_procedure_)) {
        QTimer::singleShot(10, this, [this] { close_once_returned(); });
        return;
    }
    close();
}

void WindowWidget::hide_window() {
    // The state is saved so that show_window can bring a maximised window back maximised.
    saved_state_ = windowState();
    hide();
}

void WindowWidget::show_window() {
    if (saved_state_ & Qt::WindowMaximized) {
        showMaximized();
    } else {
        show();
    }
    raise();
    activateWindow();
    // Waiting events, the show and the activation among them, are handled before the caller goes
    // on.
    QCoreApplication::processEvents();
}

void WindowWidget::paintEvent(QPaintEvent*) {
    WindowRecord* record = record_of(this);
    // A widget whose record has been erased paints nothing.
    if (record == nullptr) return;
    QPainter painter(this);
    paint_shapes(painter, *record);
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The main window's layout places its menu bar; any other window's bar is widened here by
    // hand.
    if (kind_ != WindowKind::Main && menu_bar_ != nullptr) {
        menu_bar_->setGeometry(0, 0, width(), menu_bar_->sizeHint().height());
    }
    if (WindowRecord* record = record_of(this)) place_bars(*record);
    // check_border runs from a queued timer, after the frame geometry has caught up, and is queued
    // again on every resize, move or show until the border is known.
    if (!border_known_) QTimer::singleShot(0, this, [this] { check_border(); });
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!border_known_) QTimer::singleShot(0, this, [this] { check_border(); });
}

void WindowWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (WindowRecord* record = record_of(this)) place_bars(*record);
    if (!border_known_) QTimer::singleShot(0, this, [this] { check_border(); });
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program with code 0 before its record is touched.
    if (kind_ == WindowKind::Main) end_program(0);
    event->accept();
    closed_ = true;
    WindowRecord* record = record_of(this);
    if (record == nullptr) return;
    record->released = true;
    // While activate() waits in the loop, quitting it hands the clean-up back to activate().
    // Otherwise the record is erased here and the widget is deleted later, because this code still
    // runs inside its own event handler.
    if (record->loop != nullptr) {
        record->loop->quit();  // activate() destroys the window
    } else {
        // Never activated: nothing waits for it.
        erase_window_record(*record);
        deleteLater();
    }
}

}  // namespace voltara::tk::detail

namespace voltara::tk {

using detail::WindowRecord;
using detail::WindowWidget;

void define_window(std::string_view name, std::string_view title, int x, int y, int outer_width,
                   int outer_height, WindowKind kind) {
    // A modal window is parented to the main window if one is defined, and has no parent
    // otherwise.
    QWidget* parent = nullptr;
    if (kind == WindowKind::Modal) {
        if (WindowRecord* main = detail::main_window_record()) parent = main->widget.data();
    }
    WindowRecord& record = detail::create_window_record(name, kind);
    auto* widget = new WindowWidget(kind, title, parent);
    record.widget = widget;
    Size outer{outer_width, outer_height};
    if (kind == WindowKind::Modal) {
        Size area = detail::screen_area();
        // Only modal windows have their size clamped to the screen width and work-area height.
        outer = clamped_size(area.width, area.height, outer);
    }
    widget->set_outer_geometry(QRect(x, y, outer.width, outer.height));
}

void end_definition(std::string_view window) { detail::window_record(window).defining = false; }

void centre(std::string_view window) {
    WindowWidget& widget = detail::widget_of(detail::window_record(window));
    QRect outer = widget.outer_geometry();
    Size area = detail::screen_area();
    Point top_left = centred_position(area.width, area.height, {outer.width(), outer.height()});
    outer.moveTopLeft(QPoint(top_left.x, top_left.y));
    widget.set_outer_geometry(outer);
}

void activate(std::string_view window) {
    WindowRecord& record = detail::window_record(window);
    // Activating ends the definition, so change procedures run from now on even without
    // end_definition().
    if (record.defining) record.defining = false;
    WindowWidget& widget = detail::widget_of(record);
    // Activating a window whose loop is already running only shows and raises it; no second loop
    // is started.
    if (record.loop != nullptr) {  // already active: bring it to the front
        widget.show_window();
        return;
    }
    // The window that was active gets the activation and the focus back
    // afterwards (a form after its help window).
    QPointer<QWidget> previous = QApplication::activeWindow();
    QEventLoop loop;
    record.loop = &loop;
    // The chain size is recorded so that close_when_returned can find the procedure this loop
    // starts.
    widget.set_activation_depth(call_chain().size());
    widget.show();
    widget.raise();
    widget.activateWindow();
    detail::apply_initial_focus(record);
    // A window closed during showing or initial focus has already had quit() called, which would
    // not stop a later exec(), so exec() is skipped.
    if (!widget.closed()) loop.exec();
    if (record.kind == WindowKind::Main) end_program(0);
    record.loop = nullptr;
    WindowWidget* doomed = &widget;
    // The record is erased before the widget is deleted, so any event raised during the deletion
    // finds no record.
    detail::erase_window_record(record);
    delete doomed;
    if (!previous.isNull()) detail::hand_activation_back(*previous);
}

void hide(std::string_view window) {
    detail::widget_of(detail::window_record(window)).hide_window();
}

void show(std::string_view window) {
    detail::widget_of(detail::window_record(window)).show_window();
}

void release(std::string_view window) {
    WindowRecord& record = detail::window_record(window);
    // Releasing the main window ends the program at once instead of deferring a close.
    if (record.kind == WindowKind::Main) end_program(0);
    // The window is marked released now; the close itself waits for the running procedure to
    // return.
    record.released = true;
    detail::widget_of(record).close_when_returned();
}

void discard_window(std::string_view window) {
    WindowRecord* record = detail::find_window_record(window);
    // An unknown name is ignored.
    if (record == nullptr) return;
    // A window whose activate() is still waiting in its loop cannot be discarded, and trying to is
    // a fatal error.
    if (record->loop != nullptr) {
        fatal_error("The active window " + record->name + " cannot be discarded");
    }
    QWidget* widget = record->widget.data();
    detail::erase_window_record(*record);
    delete widget;
}

}  // namespace voltara::tk

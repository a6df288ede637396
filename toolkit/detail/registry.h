// Inside the toolkit: the records of the defined windows and their controls.
// Not for the shell or the forms; they use toolkit/toolkit.h.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/fatal.h"
#include "toolkit/toolkit.h"

class QEventLoop;
class QPainter;

namespace voltara::tk::detail {

struct Shape {
    enum class Kind { Line, Rectangle, Ellipse };
    Kind kind;
    int row1, col1, row2, col2;
    int pen_width;
    Colour pen;
    std::optional<Colour> fill;
};

struct HotKey {
    Modifier modifier;
    int key;  // virtual-key code: 38 Up, 40 Down, 'A'..'Z'
    Procedure procedure;
};

class WindowWidget;  // the top-level widget of a toolkit window

struct WindowRecord {
    std::string name;  // as defined
    WindowKind kind = WindowKind::Form;
    QPointer<WindowWidget> widget;
    bool defining = true;  // until end_definition()
    bool released = false;
    std::map<std::string, QPointer<QWidget>> controls;  // by folded name
    std::vector<std::string> control_order;             // folded names, creation order
    std::vector<Shape> shapes;                          // in the order drawn
    std::vector<HotKey> hot_keys;
    QEventLoop* loop = nullptr;   // the activation's nested loop, while it runs
    VariablesProvider variables;  // the working state for the fatal-error report
};

// Names are matched without regard to case.
std::string fold(std::string_view name);

// The record of a defined window; an unknown name is a fatal error.
WindowRecord& window_record(std::string_view name);
WindowRecord* find_window_record(std::string_view name);
// The record whose top-level widget is `widget`, or nullptr.
WindowRecord* record_of(const QWidget* widget);
// Every defined window, in the order of their folded names.
std::vector<WindowRecord*> window_records();

// The parent widget for controls: the window's client area.
QWidget* client_area(WindowRecord& record);

// Adds a control to the window under `name` (unique within the window).
void register_control(WindowRecord& record, std::string_view name, QWidget* widget);

// A control of a window; an unknown window or control is a fatal error, and so
// is a control of another kind than T.
QWidget& control_widget(std::string_view window, std::string_view control);
template <class T>
T& control_as(std::string_view window, std::string_view control) {
    QWidget& w = control_widget(window, control);
    auto* typed = qobject_cast<T*>(&w);
    if (typed == nullptr) {
        fatal_error("Control " + std::string(control) + " of window " + std::string(window) +
                    " is not of the kind this operation needs");
    }
    return *typed;
}

// Hooks between the window and the controls.
void paint_shapes(QPainter& painter, const WindowRecord& record);  // drawing.cpp
void place_bars(WindowRecord& record);           // tool bar on top, status bar at the bottom
void apply_initial_focus(WindowRecord& record);  // at activation

}  // namespace voltara::tk::detail

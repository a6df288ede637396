// The records of the defined windows and their controls, by folded name.
#include "toolkit/detail/registry.h"

#include <memory>

#include "toolkit/detail/window.h"
#include "toolkit/qt_access.h"

namespace voltara::tk::detail {

namespace {

// The map owns every record, keyed by folded name; being ordered, it makes window_records and
// main_window_record walk the records in folded-name order.
std::map<std::string, std::unique_ptr<WindowRecord>>& records() {
    static std::map<std::string, std::unique_ptr<WindowRecord>> map;
    return map;
}

}  // namespace

// Only ASCII A to Z are lowered; every other byte stays as it is, so "Main" and "MAIN" share the
// key "main".
std::string fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

WindowRecord* find_window_record(std::string_view name) {
    auto it = records().find(fold(name));
    return it == records().end() ? nullptr : it->second.get();
}

WindowRecord& window_record(std::string_view name) {
    WindowRecord* record = find_window_record(name);
    if (record == nullptr) fatal_error("There is no window named " + std::string(name));
    return *record;
}

// This is a linear scan; the QPointer of a destroyed window gives nullptr, so it never matches the
// non-null widget asked about.
WindowRecord* record_of(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    for (auto& [key, record] : records()) {
        if (record->widget.data() == widget) return record.get();
    }
    return nullptr;
}

std::vector<WindowRecord*> window_records() {
    std::vector<WindowRecord*> all;
    for (auto& [key, record] : records()) all.push_back(record.get());
    return all;
}

QWidget* client_area(WindowRecord& record) { return widget_of(record).client(); }

void register_control(WindowRecord& record, std::string_view name, QWidget* widget) {
    std::string key = fold(name);
    auto it = record.controls.find(key);
    // A name whose earlier widget has been destroyed is free again, and its key is then appended
    // to control_order a second time.
    if (it != record.controls.end() && !it->second.isNull()) {
        fatal_error("The window " + record.name + " already has a control named " +
                    std::string(name));
    }
    // The object name keeps the name as given, not the folded key.
    widget->setObjectName(qt_text(name));
    record.controls[key] = widget;
    record.control_order.push_back(key);
}

QWidget& control_widget(std::string_view window, std::string_view control) {
    WindowRecord& record = window_record(window);
    auto it = record.controls.find(fold(control));
    // A control whose widget has been destroyed counts as missing.
    if (it == record.controls.end() || it->second.isNull()) {
        fatal_error("The window " + record.name + " has no control named " + std::string(control));
    }
    return *it->second;
}

WindowRecord& create_window_record(std::string_view name, WindowKind kind) {
    std::string key = fold(name);
    if (records().count(key) != 0) {
        fatal_error("A window named " + std::string(name) + " is already defined");
    }
    auto record = std::make_unique<WindowRecord>();
    record->name = std::string(name);
    record->kind = kind;
    // The reference is taken before the move, and it stays valid while the map holds the
    // unique_ptr, that is, until erase_window_record.
    WindowRecord& ref = *record;
    records().emplace(key, std::move(record));
    return ref;
}

// Erasing destroys the record, so references handed out for it dangle afterwards.
void erase_window_record(const WindowRecord& record) { records().erase(fold(record.name)); }

// This returns the first Main record in key order, or nullptr if there is none.
WindowRecord* main_window_record() {
    for (auto& [key, record] : records()) {
        if (record->kind == WindowKind::Main) return record.get();
    }
    return nullptr;
}

}  // namespace voltara::tk::detail

namespace voltara::tk {

QWidget* window_widget(std::string_view window) {
    detail::WindowRecord* record = detail::find_window_record(window);
    return record == nullptr ? nullptr : record->widget.data();
}

QWidget* find_control(std::string_view window, std::string_view control) {
    detail::WindowRecord* record = detail::find_window_record(window);
    if (record == nullptr) return nullptr;
    auto it = record->controls.find(detail::fold(control));
    // Unlike control_widget, this is never fatal; a destroyed control gives nullptr here.
    return it == record->controls.end() ? nullptr : it->second.data();
}

// A null or unregistered widget gives false.
bool is_main_window(const QWidget* widget) {
    detail::WindowRecord* record = detail::record_of(widget);
    return record != nullptr && record->kind == WindowKind::Main;
}

bool window_exists(std::string_view window) {
    return detail::find_window_record(window) != nullptr;
}

}  // namespace voltara::tk

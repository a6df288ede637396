// Hot keys: one event filter on the application takes the key presses that
// are hot keys of the active toolkit window before any widget, shortcut or
// mnemonic sees them.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <optional>

#include "toolkit/detail/registry.h"
#include "toolkit/fatal.h"

namespace voltara::tk::detail {

namespace {

// The Qt key of a virtual-key code, as far as the forms use them: the
// letters of the tool bars' Alt keys and the stepper's Up and Down.
std::optional<int> qt_key(int virtual_key) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') return Qt::Key_A + (virtual_key - 'A');
    switch (virtual_key) {
        case kKeyUp: return Qt::Key_Up;
        case kKeyDown: return Qt::Key_Down;
        default: return std::nullopt;
    }
}

Qt::KeyboardModifiers qt_modifiers(Modifier modifier) {
    return modifier == Modifier::Alt ? Qt::AltModifier : Qt::NoModifier;
}

class HotKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key_event = static_cast<QKeyEvent*>(event);
        std::optional<Procedure> procedure = hot_key_for(watched, *key_event);
        if (!procedure) return false;
        if (type == QEvent::ShortcutOverride) {
            // Ours: no shortcut may take it; the key press follows.
            event->accept();
            return true;
        }
        // The procedure may open a nested loop or release the window: nothing
        // of the window is touched after it.
        run(*procedure);
        return true;
    }

private:
    // The procedure of the active toolkit window's hot key for this press.
    static std::optional<Procedure> hot_key_for(QObject* watched, const QKeyEvent& event) {
        QWidget* active = QApplication::activeWindow();
        if (active == nullptr) return std::nullopt;
        // Only presses that go to the active window itself.
        auto* target = qobject_cast<QWidget*>(watched);
        if (target == nullptr || target->window() != active) return std::nullopt;
        WindowRecord* record = record_of(active);
        if (record == nullptr || record->defining || record->released) return std::nullopt;
        const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
        for (const HotKey& hot : record->hot_keys) {
            std::optional<int> key = qt_key(hot.key);
            if (key && *key == event.key() && held == qt_modifiers(hot.modifier)) {
                return hot.procedure;
            }
        }
        return std::nullopt;
    }
};

void install_filter() {
    static QPointer<HotKeyFilter> filter;
    if (!filter.isNull()) return;
    filter = new HotKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace

}  // namespace voltara::tk::detail

namespace voltara::tk {

void add_hot_key(std::string_view window, Modifier modifier, int key, Procedure procedure) {
    detail::WindowRecord& record = detail::window_record(window);
    if (!detail::qt_key(key)) {
        fatal_error("The key code " + std::to_string(key) + " cannot be a hot key");
    }
    detail::install_filter();
    for (detail::HotKey& hot : record.hot_keys) {
        if (hot.modifier == modifier && hot.key == key) {
            hot.procedure = std::move(procedure);  // a second definition replaces the first
            return;
        }
    }
    record.hot_keys.push_back({modifier, key, std::move(procedure)});
}

}  // namespace voltara::tk

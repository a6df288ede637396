// Hot keys: one event filter on the application takes the key presses that
// are hot keys of the active toolkit window before any widget, shortcut or
// mnemonic sees them. The letter of an Alt key names a physical key: it is
// matched by the Latin letter on the pressed key, whichever group of the
// layout is active.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <optional>

#include "toolkit/detail/registry.h"
#include "toolkit/detail/x11.h"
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

bool is_latin_letter(int key) { return key >= Qt::Key_A && key <= Qt::Key_Z; }

// The Qt key of a press with Alt held, as the hot keys name keys. A key that
// gives another character than a Latin letter in the active group (a Cyrillic
// letter, say) is the Latin letter it carries in the layout's first group
// that has one, on X, where the press tells its keycode; elsewhere, and for a
// key without a Latin letter, it is the key as pressed.
int alt_key(const QKeyEvent& event) {
    const int key = event.key();
    if (is_latin_letter(key) || event.text().isEmpty()) return key;
    const std::optional<char> latin = x11_latin_letter(event.nativeScanCode());
    return latin ? Qt::Key_A + (*latin - 'A') : key;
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
        const int pressed = held & Qt::AltModifier ? alt_key(event) : event.key();
        for (const HotKey& hot : record->hot_keys) {
            std::optional<int> key = qt_key(hot.key);
            if (key && *key == pressed && held == qt_modifiers(hot.modifier)) {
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

// Hot keys: one event filter on the application takes the key presses that
// are hot keys of the active toolkit window before any widget, shortcut or
// mnemonic sees them. The letter of an Alt key names a physical key: a key
// that gives a letter of another script than Latin is matched by the Latin
// letter it carries in another group of the layout, or else by its place on
// the keyboard.
#include "toolkit/detail/hot_keys.h"

#include <QApplication>
#include <QChar>
#include <QKeyEvent>
#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

// A letter of another script than Latin: Cyrillic, Greek, Arabic, kana and so
// on. The Latin letters with a mark (é) and the characters of no script of
// their own (digits, punctuation) are not.
bool is_letter_of_another_script(char32_t c) {
    if (!QChar::isLetter(c)) return false;
    const QChar::Script script = QChar::script(c);
    return script != QChar::Script_Latin && script != QChar::Script_Common &&
           script != QChar::Script_Inherited && script != QChar::Script_Unknown;
}

// The Qt key of the first Latin letter among keysyms (a Latin letter's keysym
// is its ASCII code).
std::optional<int> first_latin_letter(const std::vector<std::uint32_t>& keysyms) {
    for (const std::uint32_t keysym : keysyms) {
        if (keysym >= 'a' && keysym <= 'z') return Qt::Key_A + static_cast<int>(keysym - 'a');
        if (keysym >= 'A' && keysym <= 'Z') return Qt::Key_A + static_cast<int>(keysym - 'A');
    }
    return std::nullopt;
}

// The letter rows of a US keyboard by X keycode (those of the evdev and of
// the older XFree86 keycodes, which agree there): the Qt key of the letter
// that the key at this place has.
std::optional<int> us_letter_at(std::uint32_t keycode) {
    struct Row {
        std::uint32_t first;
        std::string_view letters;
    };
    static constexpr std::array<Row, 3> kRows{
        {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}}};
    for (const Row& row : kRows) {
        if (keycode >= row.first && keycode < row.first + row.letters.size()) {
            return Qt::Key_A + (row.letters[keycode - row.first] - 'A');
        }
    }
    return std::nullopt;
}

}  // namespace

int alt_hot_key(int key, char32_t pressed, std::uint32_t keycode,
                const std::function<std::vector<std::uint32_t>()>& key_symbols) {
    if (is_latin_letter(key) || !is_letter_of_another_script(pressed)) return key;
    if (std::optional<int> latin = first_latin_letter(key_symbols())) return *latin;
    return us_letter_at(keycode).value_or(key);
}

namespace {

// The character a press gives, 0 for none.
char32_t pressed_character(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    return characters.isEmpty() ? 0 : characters.front();
}

// The Qt key of a press with Alt held, as the hot keys name keys; on X the
// press tells its keycode.
int alt_key(const QKeyEvent& event) {
    const std::uint32_t keycode = event.nativeScanCode();
    return alt_hot_key(event.key(), pressed_character(event.text()), keycode,
                       [keycode] { return x11_key_symbols(keycode); });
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

// Labels, push buttons and check boxes; reading and setting control values;
// focus, also at a window's activation.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "toolkit/detail/registry.h"
#include "toolkit/detail/spinner.h"
#include "toolkit/detail/text_box.h"
#include "toolkit/detail/window.h"
#include "toolkit/qt_access.h"

namespace voltara::tk {

namespace {

inline constexpr int kButtonHeight = 28;
inline constexpr int kCheckBoxHeight = 28;

// A push button that Return and the keypad's Enter press while it has the
// focus, as Space does. A Qt push button takes them only as a dialog's
// default button, and our windows are no dialogs; making the buttons
// auto-default instead would also change how the style draws them. One press
// runs the procedure once: the repeats of a key held down run nothing (they
// would otherwise answer each message box the procedure shows with another).
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            held == Qt::NoModifier) {
            event->accept();
            // The procedure may open a nested loop or release the window:
            // nothing of the button is touched after it.
            if (!event->isAutoRepeat()) click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

void add_label(std::string_view window, std::string_view name, int col, int row,
               std::string_view caption, int width, int height) {
    detail::WindowRecord& record = detail::window_record(window);
    auto* label = new QLabel(detail::client_area(record));
    label->setTextFormat(Qt::PlainText);
    label->setText(detail::qt_text(caption));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(col, row, width, height);
    detail::register_control(record, name, label);
    label->show();
}

void add_button(std::string_view window, std::string_view name, int col, int row,
                std::string_view caption, Procedure procedure, int width) {
    detail::WindowRecord& record = detail::window_record(window);
    auto* button = new PushButton(detail::qt_text(caption), detail::client_area(record));
    button->setAutoDefault(false);
    button->setGeometry(col, row, width, kButtonHeight);
    QObject::connect(button, &QPushButton::clicked, button,
                     [procedure = std::move(procedure)] { run(procedure); });
    detail::register_control(record, name, button);
    button->show();
}

void add_check_box(std::string_view window, std::string_view name, int col, int row,
                   std::string_view caption, int width, bool ticked) {
    detail::WindowRecord& record = detail::window_record(window);
    auto* box = new QCheckBox(detail::qt_text(caption), detail::client_area(record));
    box->setChecked(ticked);
    box->setGeometry(col, row, width, kCheckBoxHeight);
    detail::register_control(record, name, box);
    box->show();
}

void set_text(std::string_view window, std::string_view control, std::string_view text) {
    auto& box = detail::control_as<detail::TextBox>(window, control);
    const QString shown = detail::shown_text(detail::qt_text(text));
    if (box.text() == shown) return;
    box.set_program_text(shown);
}

std::string get_text(std::string_view window, std::string_view control) {
    return detail::byte_text(detail::control_as<detail::TextBox>(window, control).text());
}

bool text_is_latin1(std::string_view window, std::string_view control) {
    const QString text = detail::control_as<detail::TextBox>(window, control).text();
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

void set_value(std::string_view window, std::string_view control, double value) {
    auto& spinner = detail::control_as<detail::Spinner>(window, control);
    const int bounded = spinner.bounded(value);
    if (bounded == spinner.value()) return;
    spinner.setValue(bounded);  // runs the change procedure
}

int get_value(std::string_view window, std::string_view control) {
    return detail::control_as<detail::Spinner>(window, control).current_value();
}

void set_checked(std::string_view window, std::string_view control, bool ticked) {
    detail::control_as<QCheckBox>(window, control).setChecked(ticked);
}

bool is_checked(std::string_view window, std::string_view control) {
    return detail::control_as<QCheckBox>(window, control).isChecked();
}

void focus(std::string_view window, std::string_view control) {
    QWidget& widget = detail::control_widget(window, control);
    widget.setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(&widget)) box->selectAll();
}

}  // namespace voltara::tk

namespace voltara::tk::detail {

// The first control in Tab order takes the focus when it is a push button or a
// text box; otherwise (the spinner) no control has it and the window itself
// holds the keyboard focus.
void apply_initial_focus(WindowRecord& record) {
    if (record.widget.isNull()) return;
    WindowWidget& window = *record.widget;
    for (const std::string& key : record.control_order) {
        auto it = record.controls.find(key);
        if (it == record.controls.end() || it->second.isNull()) continue;
        QWidget* widget = it->second.data();
        if ((widget->focusPolicy() & Qt::TabFocus) == 0 || !widget->isEnabled() ||
            !widget->isVisibleTo(&window)) {
            continue;
        }
        if (qobject_cast<QPushButton*>(widget) != nullptr) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (auto* box = qobject_cast<TextBox*>(widget)) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return;
        }
        break;
    }
    window.setFocus(Qt::OtherFocusReason);
}

}  // namespace voltara::tk::detail

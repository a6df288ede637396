// The single-line text box: overwrite typing, nothing typed with Alt, the
// typing limit, select-all on focus, and add_text_box().
#include "toolkit/detail/text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <limits>

#include "common/notation.h"
#include "toolkit/detail/registry.h"

namespace voltara::tk::detail {

namespace {

bool& insert_toggle() {
    static bool on = false;
    return on;
}

// A blank as the notation skips it.
bool is_blank(QChar c) {
    return c.unicode() < 0x80 && voltara::is_blank(static_cast<char>(c.unicode()));
}

// A typed letter or digit, without Ctrl, Alt or Meta: the keys that overwrite.
bool overwriting_key(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    if (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString typed = event.text();
    if (typed.size() != 1) return false;
    const QChar c = typed.front();
    return c.isLetter() || c.isDigit();
}

}  // namespace

bool typed_with_alt(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::AltModifier)) return false;
    const QString typed = event.text();
    return std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); });
}

bool insert_toggle_on() { return insert_toggle(); }
void set_insert_toggle(bool on) { insert_toggle() = on; }

// Checks every change of a text box's text. Text set by the program passes
// whole; a user's edit that inserts text keeps as much of the inserted text
// as fits within the typing limit (a paste is cut short) and is refused when
// none of it fits. Deleting is always allowed, also in a text the program
// made longer than the limit.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(TextBox* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int& pos) const override {
        if (box_->program_is_setting()) return Acceptable;
        const QString& before = box_->text_before_edit();
        if (input.size() <= kTypingLimit) return Acceptable;

        // The edit replaced the middle of the old text with the middle of the
        // new one; find what it inserted.
        const qsizetype common = std::min(before.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < common && before[prefix] == input[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix &&
               before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix]) {
            ++suffix;
        }
        const qsizetype inserted = input.size() - prefix - suffix;
        if (inserted <= 0) return Acceptable;  // a deletion

        const qsizetype kept = input.size() - inserted;  // what the edit left of the old text
        const qsizetype room = kTypingLimit - kept;
        if (room <= 0) return Invalid;
        input.remove(prefix + room, inserted - room);
        pos = static_cast<int>(prefix + room);
        return Acceptable;
    }

private:
    TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    // The typing limit is the validator's; the line edit's own maximum would
    // also cut text set by the program.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new TypingLimit(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { held_ = now; });
}

void TextBox::set_program_text(const QString& text) {
    program_setting_ = true;
    setText(text);
    program_setting_ = false;
    held_ = QLineEdit::text();
    // setText() leaves the caret at the end, so a text wider than the box
    // would show only its tail ("70K000000000000" for 470K000000000000):
    // the box shows what the program put there from its first character.
    home(false);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (typed_with_alt(*event)) {
        event->accept();  // taken, and nothing done
        return;
    }
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && held == Qt::NoModifier) {
        set_insert_toggle(!insert_toggle_on());
        event->accept();
        return;
    }
    if (!insert_toggle_on() && !isReadOnly() && overwriting_key(*event) && !hasSelectedText() &&
        cursorPosition() < text().size()) {
        // Overwrite: the typed character replaces the one after the caret.
        const int caret = cursorPosition();
        setSelection(caret, 1);
        QLineEdit::keyPressEvent(event);
        if (hasSelectedText()) {  // refused by the typing limit
            deselect();
            setCursorPosition(caret);
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:         // the click places the caret
        case Qt::ActiveWindowFocusReason:  // back to the window: keep the selection it had
        case Qt::PopupFocusReason: break;
        default: selectAll();
    }
}

QString shown_text(const QString& text) {
    if (std::all_of(text.begin(), text.end(), is_blank)) return QString();
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
    return text.left(end);
}

}  // namespace voltara::tk::detail

namespace voltara::tk {

void add_text_box(std::string_view window, std::string_view name, int col, int row, int width) {
    detail::WindowRecord& record = detail::window_record(window);
    auto* box = new detail::TextBox(detail::client_area(record));
    box->setGeometry(col, row, width, 24);
    detail::register_control(record, name, box);
    box->show();
}

}  // namespace voltara::tk

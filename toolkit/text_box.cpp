// The single-line text box: overwrite typing, nothing typed with Alt, the
// typing limit, long pastes and drops shortened, select-all on focus, and
// add_text_box().
#include "toolkit/detail/text_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <optional>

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

// What a paste or a drop into a text box holding `length` characters inserts
// of `pasted` when that is far longer than the box takes: its first
// max(kTypingLimit, length) + 1 characters and its last `length`. The typing
// limit looks no further into the edited text than that (its common start
// and end with the old text are no longer than the old text, and it keeps at
// most kTypingLimit characters from the start), so it keeps the same
// characters and puts the caret at the same place as for the whole text, or
// refuses both. Nothing when `pasted` is no longer than those two parts:
// it is inserted whole.
std::optional<QString> shortened_paste(const QString& pasted, qsizetype length) {
    const qsizetype head = std::max<qsizetype>(kTypingLimit, length) + 1;
    if (pasted.size() <= head + length) return std::nullopt;
    return pasted.left(head) + pasted.right(length);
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
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Ctrl+Shift+Insert, a paste key only in the X11 key bindings, pastes
        // the X selection there; the other paste keys paste the clipboard.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        if (const std::optional<QString> shortened =
                shortened_clipboard(selection ? QClipboard::Selection : QClipboard::Clipboard)) {
            paste_shortened(*shortened);
            // As after every key QLineEdit handles, what is selected becomes
            // the X selection. (QLineEdit also restarts the caret's blinking,
            // which the key's release does again.)
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (clipboard->supportsSelection() && hasSelectedText()) {
                clipboard->setText(selectedText(), QClipboard::Selection);
            }
            event->accept();
            return;
        }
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

// QLineEdit pastes the X selection where a middle click is released, unless
// an input method's composition takes the click.
void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() && !composing_ &&
        QGuiApplication::clipboard()->supportsSelection()) {
        if (const std::optional<QString> shortened = shortened_clipboard(QClipboard::Selection)) {
            deselect();
            paste_shortened(*shortened);
            // The rest of QLineEdit's handling of a release, which does
            // nothing else for a button that is not the left one.
            QMouseEvent rest(event->type(), event->position(), event->scenePosition(),
                             event->globalPosition(), Qt::NoButton, event->buttons(),
                             event->modifiers(), event->pointingDevice());
            QLineEdit::mouseReleaseEvent(&rest);
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

// QLineEdit's own menu, its Paste item taken over.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
        // QLineEdit connects its items by name.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            connect(action, &QAction::triggered, this, [this] {
                if (const std::optional<QString> shortened =
                        shortened_clipboard(QClipboard::Clipboard)) {
                    paste_shortened(*shortened);
                } else {
                    paste();
                }
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// QLineEdit inserts a dropped text where it is let go, as a paste there.
void TextBox::dropEvent(QDropEvent* event) {
    const std::optional<QString> shortened =
        isReadOnly() ? std::nullopt : shortened_paste(event->mimeData()->text(), text().size());
    if (!shortened) {
        QLineEdit::dropEvent(event);
        return;
    }
    // A text dragged out of this box is part of its text and so never
    // shortened: QLineEdit, which selects what the box dropped into itself by
    // the dropped text's length, sees the whole of such a text.
    QMimeData data;
    data.setText(*shortened);
    QDropEvent drop(event->position(), event->possibleActions(), &data, event->buttons(),
                    event->modifiers(), event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    QLineEdit::inputMethodEvent(event);
    if (!isReadOnly()) composing_ = !event->preeditString().isEmpty();
}

std::optional<QString> TextBox::shortened_clipboard(QClipboard::Mode mode) const {
    return shortened_paste(QGuiApplication::clipboard()->text(mode), text().size());
}

void TextBox::paste_shortened(const QString& shortened) {
    // QLineEdit's paste makes its insertion an undo step of its own, apart
    // from the edits before and after it. A shortened text is too long for
    // the box: the limit either cuts it, which clears the undo history, or
    // refuses it, which leaves text, caret, selection and history as they
    // were. After a refused paste the next edit still starts a new step.
    bool refused = false;
    const QMetaObject::Connection watch =
        connect(this, &QLineEdit::inputRejected, this, [&refused] { refused = true; });
    insert(shortened);
    disconnect(watch);
    if (refused) end_undo_step();
}

void TextBox::end_undo_step() {
    if (text().isEmpty()) return;  // the caret cannot move (a refused paste leaves a full box)
    const int caret = cursorPosition();
    const int start = selectionStart();  // -1 when nothing is selected
    const int end = selectionEnd();
    setCursorPosition(caret > 0 ? caret - 1 : 1);
    if (start < 0) {
        setCursorPosition(caret);
    } else {
        const int anchor = caret == start ? end : start;
        setSelection(anchor, caret - anchor);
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

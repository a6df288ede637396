// Inside the toolkit: the single-line text box and the text that set_text()
// shows in it.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/detail/texts.h"

namespace voltara::tk::detail {

// The most characters the user can type into a text box. Text set by the
// program is not limited.
inline constexpr int kTypingLimit = 255;

// The keyboard's Insert toggle, shared by every text box: off (the usual
// state) means a typed letter or digit overwrites.
bool insert_toggle_on();
void set_insert_toggle(bool on);

// A press with Alt held that would type a character. Such a press is no
// typing: the text boxes and the spinner's edit field take it and do
// nothing (the hot keys among such presses have been taken before). AltGr
// is not Alt: what it gives is typed.
bool typed_with_alt(const QKeyEvent& event);

class TypingLimit;

// A single-line, 24-high text box. With the Insert toggle off a typed letter
// or digit replaces the character after the caret (or the selection); every
// other character, and everything while the toggle is on, is inserted. A key
// pressed with Alt types nothing.
//
// The user's edits (typing, pasting, dropping) cannot make the text longer
// than kTypingLimit; text set by the program is kept whole. A pasted or
// dropped text far longer than that is shortened before QLineEdit inserts it,
// with the same outcome, so that the edit costs no more for a longer text.
//
// Focusing the box by any means but a mouse click, the window's reactivation
// or a closed popup selects its whole text.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent);

    // Sets the text as the program does: not limited, not an edit of the user.
    void set_program_text(const QString& text);

    // The text before the edit that is being checked.
    const QString& text_before_edit() const { return held_; }
    bool program_is_setting() const { return program_setting_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The clipboard's text (or the X selection's) shortened, or nothing when
    // it is short enough for QLineEdit's own paste, which fetches it again.
    std::optional<QString> shortened_clipboard(QClipboard::Mode mode) const;
    // Pastes a shortened text as QLineEdit's paste does.
    void paste_shortened(const QString& shortened);
    // Ends the undo step, as a move of the caret does, leaving caret and
    // selection as they are.
    void end_undo_step();

    QString held_;
    bool program_setting_ = false;
    bool composing_ = false;  // an input method's composition is shown
};

// The text that set_text() shows for `text`: without trailing spaces, and
// empty when the text holds nothing but spaces, tabs, CR and LF.
QString shown_text(const QString& text);

}  // namespace voltara::tk::detail

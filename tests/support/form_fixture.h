// The fixture of every form test: a real form opened for a script and closed
// with e&Xit afterwards, its controls found by name and driven through their
// real key and mouse events, as a user drives them. One meaning per verb:
//   type     key events into a named box, at its cursor, the focus left alone
//   retype   the box takes the focus, Ctrl+A and Delete empty it, then type
//   press    a key (with modifiers) to wherever the keyboard focus is
//   click    a left mouse click in the middle of a named control
//   tick     clicks on a check box until it shows the wanted tick
// What differs between the families (their forms, box names and layouts) is
// plain data next to each family's tests.
#pragma once

#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "tests/support/gui_fixture.h"

class QWidget;

namespace voltara::testing {

// A form as its tests know it.
struct FormUnderTest {
    const char* name;  // readable: test names and traces
    void (*open)();    // its open procedure
    std::string window;
    std::string file;  // its saved-results file
};

// The verbs are public so that a family's helpers (plain functions beside its
// tests) can drive the form with them.
class FormTest : public GuiTest {
public:
    // Opens the form with its open procedure, runs `script` once the form is
    // the active window, then closes it with e&Xit unless the script has. The
    // test fails when the form never became active or is still open after.
    void with_form(const FormUnderTest& form, const std::function<void()>& script);
    // The same with the form opened another way (a main-menu item, say).
    void with_form(const FormUnderTest& form, const std::function<void()>& open,
                   const std::function<void()>& script);

    // The open form's window name (fails the test when no form is open).
    const std::string& form_window() const;
    bool form_open() const;

    // Controls of the open form by name; each fails the test when absent or
    // of another kind.
    QWidget* widget(const std::string& name);
    QLineEdit* box(const std::string& name);
    QSpinBox* spinner();  // the decimals spinner, Spn_2

    void type(const std::string& name, const std::string& text);
    void retype(const std::string& name, const std::string& text);
    // Types into the spinner's edit field, replacing what it shows.
    void type_decimals(const std::string& digits);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(const std::string& name);
    void tick(const std::string& name, bool ticked);
    template <std::size_t N>
    void tick(const std::array<std::string, N>& names, const std::array<bool, N>& ticked) {
        for (std::size_t i = 0; i < N; ++i) tick(names[i], ticked[i]);
    }
    // Clicks the spinner's arrows until it shows `decimals`.
    void set_decimals(int decimals);

    std::string text(const std::string& name);  // exactly as the box holds it
    int decimals();                             // as the spinner's field stands
    bool has_focus(const std::string& name);
    // The name of the form's control that has the keyboard focus; "(none)"
    // or "(another widget)" when no control of the form has it.
    std::string focused();

    // Files by a name in the working directory, or by an absolute path.
    // A file's bytes ("" when absent or unreadable).
    std::string file_bytes(const QString& path) const;
    std::string file_bytes(const std::string& path) const;
    std::string file_bytes(const char* path) const { return file_bytes(std::string(path)); }
    void write_file(const QString& path, const std::string& bytes) const;
    void write_file(const std::string& path, const std::string& bytes) const;
    void write_file(const char* path, const std::string& bytes) const {
        write_file(std::string(path), bytes);
    }
    // The names in a directory, hidden ones included, sorted.
    static QStringList entries(const QString& path);

protected:
    const FormUnderTest* form_ = nullptr;

private:
    QString in_dir(const QString& path) const;
};

}  // namespace voltara::testing

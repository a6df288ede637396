// The fixture of the network form tests: one of the three forms opened for a
// script, its controls reached by name, typed into and clicked as a user would.
#pragma once

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <string>

#include "tests/support/gui_test.h"

namespace voltara::testing {

struct NetworkForm {
    const char* label;  // for test parameter names
    void (*open)();
    std::string window;
    std::string file;
    std::string help_button;
    std::string zero;  // the zero result field at 2 decimals
};

const NetworkForm& resistors();
const NetworkForm& capacitors();
const NetworkForm& inductors();

class NetworkFormTest : public GuiTest {
protected:
    // Opens the form, waits until it is the active window, runs the script and
    // closes the form with e&Xit unless the script has closed it.
    void with_form(const NetworkForm& form, const std::function<void()>& script);

    // The controls of the open form.
    QWidget* widget(const std::string& name);
    QLineEdit* box(const std::string& name);
    QSpinBox* spinner();

    // Types the text into a box through its key events.
    void type(const std::string& name, const std::string& text);
    // Types into the spinner's edit field, replacing what it shows.
    void type_decimals(const std::string& digits);
    void click(const std::string& name);
    // A key sent to wherever the keyboard focus is (the form when no control
    // has it).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::string text(const std::string& name);  // exactly as the box holds it
    bool has_focus(const std::string& name);
    bool form_open() const;

    // Fills every input box (tk::set_text) with the given text.
    void fill_inputs(const std::string& text);

    // The file's bytes in the working directory ("" when absent).
    std::string file_bytes(const std::string& file) const;
    void write_file(const std::string& file, const std::string& bytes) const;

    const NetworkForm* form_ = nullptr;
};

}  // namespace voltara::testing

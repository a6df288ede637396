/*
 * Builds the three network form descriptors and the helpers of NetworkFormTest, which all reach
 * controls through form_. with_form sets form_ before the opener runs and clears it after the form
 * has closed, so any helper that dereferences form_ may be called only from inside a with_form
 * script. Controls are found by name in the open form's window and are typed into or clicked
 * through QTest events, while fill_inputs and text go through the toolkit instead. The file
 * helpers read and write under dir().
 */
#include "tests/networks/network_test.h"

#include <QApplication>
#include <QFile>

#include "networks/networks.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

// Each descriptor is a function-local static, built on the first call and returned by reference,
// so form_ can keep pointing at it.
const NetworkForm& resistors() {
    static const NetworkForm form{"Resistors", OPENRESFRM, "Res_Frm", "Resistors.txt", "BtnRHelp",
                                  "0R00"};
    return form;
}

const NetworkForm& capacitors() {
    static const NetworkForm form{"Capacitors", OPENCAPFRM, "Cap_Frm", "Capacitors.txt",
                                  "BtnCHelp", "0p00"};
    return form;
}

const NetworkForm& inductors() {
    static const NetworkForm form{"Inductors", OPENINDFRM, "Ind_Frm", "Inductors.txt", "BtnIHelp",
                                  "0H00"};
    return form;
}

void NetworkFormTest::with_form(const NetworkForm& form, const std::function<void()>& script) {
    // Set before the opener runs so that widget(), press() and the other helpers work inside the
    // script.
    form_ = &form;
    while_open([&] { form.open(); },
               [&] {
                   QWidget* w = window(form.window);
                   // qWaitForWindowActive returns false after its own timeout, so a form that
                   // never becomes active fails the test instead of hanging it.
                   if (w != nullptr && QTest::qWaitForWindowActive(w)) {
                       script();
                   } else {
                       // The script is skipped, but the form is still closed below.
                       ADD_FAILURE() << form.window << " did not become the active window";
                   }
                   if (form_open()) click("BtnExit");
               });
    // Checked after while_open returns, whichever way the script ended.
    EXPECT_FALSE(tk::window_exists(form.window)) << "the form is still open";
    // Cleared so that no helper reaches a descriptor after its form is gone.
    form_ = nullptr;
}

QWidget* NetworkFormTest::widget(const std::string& name) { return control(form_->window, name); }

QLineEdit* NetworkFormTest::box(const std::string& name) {
    auto* edit = qobject_cast<QLineEdit*>(widget(name));
    // This is a non-fatal check: for a control of the wrong kind the failure is recorded, the test
    // carries on and null is returned.
    EXPECT_NE(edit, nullptr) << name << " is not a text box";
    return edit;
}

QSpinBox* NetworkFormTest::spinner() {
    auto* spin = qobject_cast<QSpinBox*>(widget("Spn_2"));
    EXPECT_NE(spin, nullptr) << "Spn_2 is not a spinner";
    return spin;
}

void NetworkFormTest::type(const std::string& name, const std::string& text) {
    // fromLatin1 turns each byte of the text into one character.
    QTest::keyClicks(box(name), QString::fromLatin1(text.c_str()));
}

void NetworkFormTest::type_decimals(const std::string& digits) {
    QSpinBox* spin = spinner();
    spin->setFocus(Qt::TabFocusReason);
    // Ctrl+A selects the whole edit field, so the digits typed next replace it.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::fromLatin1(digits.c_str()));
}

void NetworkFormTest::click(const std::string& name) { QTest::mouseClick(widget(name), Qt::LeftButton); }

void NetworkFormTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = window(form_->window);
    QTest::keyClick(target, key, modifiers);
}

std::string NetworkFormTest::text(const std::string& name) { return tk::get_text(form_->window, name); }

bool NetworkFormTest::has_focus(const std::string& name) {
    return QApplication::focusWidget() == widget(name);
}

bool NetworkFormTest::form_open() const {
    QWidget* w = tk::window_widget(form_->window);
    // A window that is defined but hidden counts as closed.
    return w != nullptr && w->isVisible();
}

// Sets the texts of boxes TBox1 to TBox12 through the toolkit, with no key events, unlike type().
void NetworkFormTest::fill_inputs(const std::string& text) {
    for (int k = 1; k <= 12; ++k) tk::set_text(form_->window, "TBox" + std::to_string(k), text);
}

std::string NetworkFormTest::file_bytes(const std::string& file) const {
    QFile f(dir() + "/" + QString::fromStdString(file));
    // An absent or unreadable file gives the same empty string as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

void NetworkFormTest::write_file(const std::string& file, const std::string& bytes) const {
    QFile f(dir() + "/" + QString::fromStdString(file));
    // An ASSERT here ends only this helper on failure; the second check makes sure every byte was
    // written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

}  // namespace voltara::testing

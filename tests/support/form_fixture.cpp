/*
 * Implements the FormTest verbs. with_form sets form_, opens the form through while_open, runs the
 * script once the form is the active window, then closes it with BtnExit and checks that it is
 * gone. Every control lookup goes through form_window(), so the verbs only work while with_form
 * has form_ set; outside it each lookup fails the test. Keys and clicks are sent through QTest as
 * real events. File helpers resolve relative names against dir().
 */
#include "tests/support/form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

// Opens the form with its own open procedure.
void FormTest::with_form(const FormUnderTest& form, const std::function<void()>& script) {
    with_form(
        form, [&] { form.open(); }, script);
}

void FormTest::with_form(const FormUnderTest& form, const std::function<void()>& open,
                         const std::function<void()>& script) {
    // Set before open() runs, because the script's verbs find their controls through
    // form_window().
    form_ = &form;
    while_open(open, [&] {
        QWidget* w = window(form.window);
        if (w != nullptr && QTest::qWaitForWindowActive(w)) {
            script();
        } else {
            ADD_FAILURE() << form.window << " did not become the active window";
        }
        // Runs inside the queued script, while open() has not yet returned, so the form is closed
        // from within its own run. It is skipped when the script already closed the form.
        if (form_open()) click("BtnExit");
    });
    EXPECT_FALSE(tk::window_exists(form.window)) << form.window << " is still open";
    // Cleared so that a verb used after this point fails with "no form is open" and does not reach
    // a closed form.
    form_ = nullptr;
}

const std::string& FormTest::form_window() const {
    // A static empty string, so that a reference can still be returned when no form is open.
    static const std::string none;
    if (form_ == nullptr) {
        ADD_FAILURE() << "no form is open";
        return none;
    }
    return form_->window;
}

bool FormTest::form_open() const {
    QWidget* w = tk::window_widget(form_window());
    // A window can still exist while hidden, so only a visible one counts as open.
    return w != nullptr && w->isVisible();
}

QWidget* FormTest::widget(const std::string& name) { return control(form_window(), name); }

QLineEdit* FormTest::box(const std::string& name) {
    auto* edit = qobject_cast<QLineEdit*>(widget(name));
    EXPECT_NE(edit, nullptr) << name << " is not a text box";
    return edit;
}

QSpinBox* FormTest::spinner() {
    auto* spin = qobject_cast<QSpinBox*>(widget("Spn_2"));
    EXPECT_NE(spin, nullptr) << "Spn_2 is not a spinner";
    return spin;
}

void FormTest::type(const std::string& name, const std::string& text) {
    QLineEdit* edit = box(name);
    if (edit == nullptr) return;
    // Latin-1 turns each byte into one character. The keys go in at the box's cursor, and the
    // focus is left alone.
    QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
}

void FormTest::retype(const std::string& name, const std::string& text) {
    QLineEdit* edit = box(name);
    if (edit == nullptr) return;
    edit->setFocus();
    // Ctrl+A selects everything and Delete removes the selection, so the typed text replaces the
    // whole contents.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
}

void FormTest::type_decimals(const std::string& digits) {
    QSpinBox* spin = spinner();
    if (spin == nullptr) return;
    spin->setFocus(Qt::TabFocusReason);
    // Ctrl+A selects the field, so the typed digits replace the value it shows.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::fromLatin1(digits.c_str()));
}

void FormTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // With nothing focused, the key goes to the form's window.
    if (target == nullptr) target = window(form_window());
    if (target != nullptr) QTest::keyClick(target, key, modifiers);
}

void FormTest::click(const std::string& name) {
    QWidget* w = widget(name);
    if (w != nullptr) QTest::mouseClick(w, Qt::LeftButton);
}

void FormTest::tick(const std::string& name, bool ticked) {
    auto* check = qobject_cast<QCheckBox*>(widget(name));
    ASSERT_NE(check, nullptr) << name << " is not a check box";
    // On the box itself, left of the caption.
    if (check->isChecked() != ticked) {
        // x=8 at half height aims at the tick box. A default click lands in the middle, which can
        // fall on the caption.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    }
    ASSERT_EQ(check->isChecked(), ticked) << name;
}

void FormTest::set_decimals(int decimals) {
    QSpinBox* spin = spinner();
    ASSERT_NE(spin, nullptr);
    // At most 13 clicks: a walk from 0 to 12 takes 12. The cap ends the loop if the spinner stops
    // moving, and the assert below then reports the value it reached.
    for (int i = 0; i < 13 && spin->value() != decimals; ++i) {
        const bool up = spin->value() < decimals;
        // 4 px in from the right edge, and 4 px from the top for up or from the bottom for down.
        // For a 60x24 spinner that is (56,4) or (56,20).
        const QPoint arrow(spin->width() - 4, up ? 4 : spin->height() - 4);
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrow);
    }
    ASSERT_EQ(spin->value(), decimals);
}

std::string FormTest::text(const std::string& name) { return tk::get_text(form_window(), name); }

int FormTest::decimals() { return tk::get_value(form_window(), "Spn_2"); }

bool FormTest::has_focus(const std::string& name) {
    return QApplication::focusWidget() == widget(name);
}

std::string FormTest::focused() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return "(none)";
    const std::string name = focus->objectName().toStdString();
    // The name must lead back to this same widget, so a widget of another window with the same
    // name is not reported.
    if (!name.empty() && tk::find_control(form_window(), name) == focus) return name;
    return "(another widget)";
}

QString FormTest::in_dir(const QString& path) const { return QDir(dir()).filePath(path); }

std::string FormTest::file_bytes(const QString& path) const {
    QFile f(in_dir(path));
    // Returns an empty string for a missing or unreadable file, the same as for an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

std::string FormTest::file_bytes(const std::string& path) const {
    return file_bytes(QString::fromStdString(path));
}

void FormTest::write_file(const QString& path, const std::string& bytes) const {
    QFile f(in_dir(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

void FormTest::write_file(const std::string& path, const std::string& bytes) const {
    write_file(QString::fromStdString(path), bytes);
}

QStringList FormTest::entries(const QString& path) {
    // Leaves out "." and "..", keeps hidden entries, and sorts the result by name.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace voltara::testing

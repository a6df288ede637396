// The fixture of the bias form tests: the form opened for a script, its
// boxes typed into and its buttons clicked as a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bias/bias.h"
#include "tests/support/gui_test.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

inline const std::string kForm = "Bias_Frm";
inline const std::string kEntryError = "Formatting error or missing data,\rplease check each entry field.";

// The thirteen boxes in saved-record order.
inline const std::vector<std::string> kBoxes{
    "TBox_RB1",    "TBox_RB2",   "TBox_Re",     "TBox_Rc",     "TBox_Vc",
    "TBox_Ie",     "TBox_Ib",    "TBox_Vcc",    "TBoxEnt_Vcc", "TboxEnt_Ic",
    "TboxEnt_Hfe", "TboxEnt_bcr", "TboxEnt_Ve"};

using Texts = std::map<std::string, std::string>;

// The worked example's texts after Calculate (12, 1m, 100).
inline const Texts kExampleTexts{
    {"TBox_RB1", "95K0"},    {"TBox_RB2", "27K8"},  {"TBox_Re", "1K8"},
    {"TBox_Rc", "5K1"},      {"TBox_Vc", "6V9"},    {"TBox_Ie", "1m01"},
    {"TBox_Ib", "10u0"},     {"TBox_Vcc", "12V0"},  {"TBoxEnt_Vcc", "12V0"},
    {"TboxEnt_Ic", "1m0"},   {"TboxEnt_Hfe", "100.0"}, {"TboxEnt_bcr", "10.0"},
    {"TboxEnt_Ve", "1V8"}};

inline constexpr char kExampleRecord[] = "95K0,27K8,1K8,5K1,6V9,1m01,10u0,12V0,12V0,1m0,100.0,10.0,1V8,";

class BiasForm : public GuiTest {
protected:
    // Opens the form, runs `script` once it is the active window, and closes
    // it with e&Xit.
    void with_form(const std::function<void()>& script) {
        while_open(OPENBIASFRM, [&] {
            QWidget* form = window(kForm);
            if (form != nullptr && QTest::qWaitForWindowActive(form)) {
                script();
            } else {
                ADD_FAILURE() << kForm << " did not become the active window";
            }
            if (form != nullptr && form->isVisible()) click("BtnExit");
        });
        EXPECT_FALSE(tk::window_exists(kForm)) << "the form is still open";
    }

    QLineEdit* box(const std::string& name) {
        return qobject_cast<QLineEdit*>(control(kForm, name));
    }

    void click(const std::string& name) {
        QWidget* w = control(kForm, name);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // Replaces a box's text by typing, as the user does (Ctrl+A, then keys).
    void type(const std::string& name, const QString& text) {
        QLineEdit* b = box(name);
        ASSERT_NE(b, nullptr);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }

    // An arrow key as the user presses it, on whatever has the focus.
    void press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = window(kForm);
        QTest::keyClick(target, key);
    }

    Texts texts() {
        Texts t;
        for (const auto& name : kBoxes) t[name] = box(name)->text().toStdString();
        return t;
    }

    std::string focused() {
        QWidget* f = QApplication::focusWidget();
        return f == nullptr ? "" : f->objectName().toStdString();
    }

    bool focused_on(const std::string& name) {
        return QApplication::focusWidget() == control(kForm, name);
    }

    void worked_example() {
        type("TBoxEnt_Vcc", "12");
        type("TboxEnt_Ic", "1m");
        type("TboxEnt_Hfe", "100");
        click("BtnCalculate");
    }

    std::string file_bytes() {
        QFile f(dir() + "/BipolarBias.txt");
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }

    void write_file(const std::string& bytes) {
        QFile f(dir() + "/BipolarBias.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

}  // namespace voltara::testing

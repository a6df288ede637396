// What the table form tests share: the three forms as the tests see them, and
// a fixture that drives their real widgets.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tables/tables.h"
#include "tests/support/gui_test.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

// Describes one table form as the tests drive it. `open` is the procedure that opens the form, and
// `window` is the name the toolkit looks the form up by. `checks` holds the three quantity check
// boxes in column order, and `file` is the saved-results file that Save writes and Load reads.
struct TableFormUnderTest {
    const char* name;  // for test names
    // Passed to `while_open` by `with_form`, which calls it to open the form.
    void (*open)();
    std::string window;
    // Index 0 to 2 matches table columns 1 to 3, and `tick` walks them in this order.
    std::array<std::string, 3> checks;  // by column
    std::string file;
};

// Defined inline in the header, so every test file that includes it shares this one object. The
// tests also print and name cases through pointers to it.
inline const TableFormUnderTest kOhmsLaw{
    "OhmsLaw", OPENOHMSLAWFRM, "OL_Frm", {"ChkVoltages", "ChkCurrents", "ChkResistances"},
    "OhmsLaw.txt"};
inline const TableFormUnderTest kReactance{
    "Reactance", OPENREACFRM, "Reac_Frm", {"ChkComponents", "ChkReactances", "ChkFrequencies"},
    "Reactances.txt"};
inline const TableFormUnderTest kTunedCircuit{
    "TunedCircuit", OPENTCFRM, "TC_Frm", {"ChkInductors", "ChkCapacitors", "ChkFrequencies"},
    "TunedCircuits.txt"};

using RowTexts = std::array<std::string, 3>;
using TableTexts = std::array<RowTexts, 6>;

// Boxes are numbered down each column, six to a column. Row 1, column 1 gives TBox1. Row 2, column
// 3 gives 6*2+2 = TBox14. Row 6, column 3 gives TBox18. Only rows 1 to 6 and columns 1 to 3 give
// the form's boxes.
inline std::string box(int row, int column) {  // both counted from 1
    return "TBox" + std::to_string(6 * (column - 1) + row);
}

// Helpers that go through `w()` or `form_` need `with_form` to have run at least once on this
// fixture, because `form_` starts out null.
class TableFormTest : public GuiTest {
protected:
    // Opens the form, runs `script` inside it and then presses "e&Xit"; the
    // test fails if the form did not close.
    void with_form(const TableFormUnderTest& form, const std::function<void()>& script) {
        // Stored before the form opens, so that the script and every helper it calls reach this
        // form through `w()`.
        form_ = &form;
        while_open(form.open, [this, script] {
            QWidget* form_window = window(form_->window);
            // The script runs only when the window is found and becomes active. Otherwise a
            // non-fatal failure is recorded and the exit below is still tried.
            if (form_window != nullptr && QTest::qWaitForWindowActive(form_window)) {
                script();
            } else {
                ADD_FAILURE() << form_->window << " did not become the active window";
            }
            // Pressing only while the window still exists lets a script that has already closed
            // the form end without a second press.
            if (tk::window_exists(form_->window)) press("BtnExit");
        });
        // Checked after `while_open` has returned, so it sees the state after the whole script and
        // the exit.
        EXPECT_FALSE(tk::window_exists(form.window)) << form.window << " still open";
    }

    const std::string& w() const { return form_->window; }

    void type(const std::string& name, const std::string& text) {
        // The text is converted as Latin-1, and each character is sent to the named control as a
        // separate key click.
        QTest::keyClicks(control(w(), name), QString::fromLatin1(text.c_str()));
    }

    void press(const std::string& name) {
        QWidget* button = control(w(), name);
        // A name that finds no widget is skipped here without a failure.
        if (button != nullptr) QTest::mouseClick(button, Qt::LeftButton);
    }

    // Clicks the quantity check boxes until they show the wanted ticks.
    void tick(const std::array<bool, 3>& wanted) {
        for (int c = 0; c < 3; ++c) {
            // The cast gives null when the control is missing or is not a QCheckBox. The assertion
            // then ends only this helper, not the test.
            auto* box = qobject_cast<QCheckBox*>(control(w(), form_->checks[c]));
            ASSERT_NE(box, nullptr);
            if (box->isChecked() != wanted[c]) {
                // Clicks 8 pixels in from the left edge, halfway down the box.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            }
            // Confirms that the single click toggled the box to the wanted state.
            ASSERT_EQ(box->isChecked(), wanted[c]) << form_->checks[c];
        }
    }

    // Clicks the spinner's arrows until it shows `decimals`.
    void set_decimals(int decimals) {
        auto* spinner = qobject_cast<QSpinBox*>(control(w(), "Spn_2"));
        ASSERT_NE(spinner, nullptr);
        // Each pass clicks one arrow towards `decimals`, so going from 2 to 12 takes 10 clicks.
        // The cap of 13 clicks stops the loop when a click fails to move the value, and the
        // assertion after the loop then reports it.
        for (int i = 0; i < 13 && spinner->value() != decimals; ++i) {
            const bool up = spinner->value() < decimals;
            // The up arrow is clicked 4 pixels below the top at the right edge, and the down arrow
            // 4 pixels above the bottom.
            const QPoint arrow(spinner->width() - 4, up ? 4 : spinner->height() - 4);
            QTest::mouseClick(spinner, Qt::LeftButton, {}, arrow);
        }
        ASSERT_EQ(spinner->value(), decimals);
    }

    // Reads the spinner through the toolkit rather than through the Qt widget.
    int decimals() { return tk::get_value(w(), "Spn_2"); }

    std::string text(const std::string& name) { return tk::get_text(w(), name); }

    // Types row by row. Empty entries are skipped, so those boxes keep whatever they already held.
    void type_table(const TableTexts& table) {
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 3; ++c)
                if (!table[r - 1][c - 1].empty()) type(box(r, c), table[r - 1][c - 1]);
    }

    // Reads all 18 boxes into [row-1][column-1] through `box`.
    TableTexts table() {
        TableTexts t;
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 3; ++c) t[r - 1][c - 1] = text(box(r, c));
        return t;
    }

    // The name of the control that has the keyboard focus on the form.
    std::string focused_box() {
        // Compares the focused widget with each of TBox1 to TBox18 in turn.
        QWidget* focus = QApplication::focusWidget();
        for (int n = 1; n <= 18; ++n) {
            const std::string name = "TBox" + std::to_string(n);
            if (focus != nullptr && focus == tk::find_control(w(), name)) return name;
        }
        // Distinguishes a form with no focus at all from a focus that sits on a spinner, button or
        // check box.
        return focus == nullptr ? "(none)" : "(another control)";
    }

    // Sends the key to the focused widget, or to the form window when nothing has focus.
    void arrow(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = window(w());
        QTest::keyClick(target, key);
    }

    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
    static std::string file_bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream truncates the file and writes the bytes unchanged, with no newline
    // translation in binary mode.
    static void write_file(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Null until `with_form` runs. It then keeps the last opened form, even after that form has
    // closed.
    const TableFormUnderTest* form_ = nullptr;
};

// A table of six rows, all `fill` but the rows given (counted from 1).
inline TableTexts rows(const RowTexts& fill, std::vector<std::pair<int, RowTexts>> given = {}) {
    // `rows({"1","2","3"}, {{4, {"","",""}}})` gives six rows of 1, 2, 3, except row 4, which is
    // empty. A row given twice takes its last texts.
    TableTexts t;
    t.fill(fill);
    for (auto& [r, texts] : given) t[r - 1] = texts;
    return t;
}

// Concatenates `n` copies. For example, `repeat("0V00,", 5)` is 25 characters, and zero or a
// negative `n` gives an empty string.
inline std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace voltara::testing

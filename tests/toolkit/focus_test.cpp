// Where the keyboard focus goes when a window opens, and the Tab order.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "tests/support/gui_fixture.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr const char* kForm = "Fcs_Frm";

// Fixture whose helpers each add one control to kForm. They are meant to run inside the define
// callback of with_form, between define_window and end_definition, so that the order of the calls
// is the order of creation.
class FocusTest : public GuiTest {
public:
    void add_spinner() {
        tk::SpinnerSpec settings;
        settings.col = 440;
        settings.row = 45;
        settings.value = 2;
        settings.maximum = 12;
        tk::add_spinner(kForm, "Spn_2", settings, {"GTDPNUM", [] {}});
    }
    void add_tool_bar() {
        tk::add_tool_bar(
            kForm, "ToolBar_1",
            {{"BtnLoad", "&Load", {"LOAD", [] {}}}, {"BtnExit", "e&Xit", {"EXIT", [] {}}}});
    }
    void add_box(const char* name, int row) {
        tk::add_text_box(kForm, name, 10, row, 130);
        tk::set_text(kForm, name, "4K7");
    }
    void add_button() {
        tk::add_button(kForm, "BtnCalculate", 100, 45, "Calculate", {"CALC", [] {}});
    }
    void add_check() { tk::add_check_box(kForm, "ChkVoltages", 68, 85, "Voltages", 100, true); }

protected:
    // Defines kForm at 600x400 and lets define add its controls. It then ends the definition and
    // centres the window before with_window runs script against it.
    void with_form(const std::function<void()>& define, const std::function<void()>& script) {
        tk::define_window(kForm, "Focus", 0, 0, 600, 400, tk::WindowKind::Form);
        define();
        tk::end_definition(kForm);
        tk::centre(kForm);
        with_window(kForm, script);
    }
};

// One opening scenario: what labels the trace, define adds the controls in creation order, and
// focused names the control expected to hold focus once the window is shown.
struct OpeningCase {
    const char* what;
    std::function<void(FocusTest&)> define;
    const char* focused;  // nullptr: no control, the window itself
};

// The first control created decides where focus lands. A spinner or check box first leaves the
// focus on the window even when a text box follows. Tool bars and labels created before a text box
// or button do not count.
TEST_F(FocusTest, OpeningFocusesTheFirstControlOnlyWhenItIsAButtonOrATextBox) {
    const OpeningCase cases[] = {
        {"spinner first",
         [](FocusTest& t) {
             t.add_spinner();
             t.add_tool_bar();
             t.add_box("TBox1", 135);
         },
         nullptr},
        {"text box first",
         [](FocusTest& t) {
             t.add_tool_bar();
             tk::add_label(kForm, "label_1", 10, 100, "R1:", 25);
             t.add_box("TBox1", 135);
             t.add_button();
         },
         "TBox1"},
        {"button first",
         [](FocusTest& t) {
             t.add_tool_bar();
             t.add_button();
             t.add_box("TBox1", 135);
         },
         "BtnCalculate"},
        {"check box first",
         [](FocusTest& t) {
             t.add_check();
             t.add_box("TBox1", 135);
         },
         nullptr},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case defines kForm afresh inside with_form, so one case's controls do not carry
        // over to the next.
        with_form([&] { c.define(*this); },
                  [&] {
                      QWidget* form = window(kForm);
                      QWidget* has_focus = QApplication::focusWidget();
                      // With the window itself focused, TBox1 must also show no selection, so
                      // opening did not select its "4K7" behind the focus.
                      if (c.focused == nullptr) {
                          EXPECT_EQ(has_focus, form);
                          auto* box = qobject_cast<QLineEdit*>(control(kForm, "TBox1"));
                          EXPECT_FALSE(box->hasSelectedText());
                      } else {
                          EXPECT_EQ(has_focus, control(kForm, c.focused));
                          // A text box that takes the opening focus has all its text selected,
                          // here the "4K7" set by add_box; a button has no text to check.
                          if (auto* box = qobject_cast<QLineEdit*>(has_focus)) {
                              EXPECT_EQ(box->selectedText(), QStringLiteral("4K7"));
                          }
                      }
                  });
    }
}

TEST_F(FocusTest, TabFollowsTheOrderOfCreationPastTheToolBar) {
    with_form(
        [&] {
            add_spinner();
            add_tool_bar();
            tk::add_status_bar(kForm, "StatusBar", {{tk::StatusPart::Kind::Text, "Status: ", 0}});
            add_button();
            tk::add_label(kForm, "label_1", 10, 100, "R1:", 25);
            add_box("TBox2", 175);  // placed below TBox1 but created first
            add_box("TBox1", 135);
        },
        [&] {
            QWidget* form = window(kForm);
            // Tab skips the tool bar, status bar and label, and wraps from TBox1 back to Spn_2.
            const char* order[] = {"Spn_2", "BtnCalculate", "TBox2", "TBox1", "Spn_2"};
            // Starting at the form, the first Tab reaches the first focusable control; each later
            // press is sent to whichever widget took focus.
            QWidget* at = form;
            for (const char* name : order) {
                SCOPED_TRACE(name);
                QTest::keyClick(at, Qt::Key_Tab);
                at = QApplication::focusWidget();
                EXPECT_EQ(at, control(kForm, name));
            }
            // Shift+Tab from Spn_2 steps back to TBox1, the last in the order, so the wrap holds
            // in both directions.
            QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), control(kForm, "TBox1"));
        });
}

}  // namespace
}  // namespace voltara::testing

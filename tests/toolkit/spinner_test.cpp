// The decimals spinner through its real widget: typing, the arrow buttons,
// values set by the program, and when its change procedure runs.
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// Form name for these tests; a GuiTest fixture method handles its opening and closing.
constexpr const char* kForm = "Spn_Frm";

class SpinnerTest : public GuiTest {
protected:
    // The decimals procedure: keeps the spinner's value, as the forms do.
    void define_form() {
        // Leaves the definition open; NothingRunsWhileTheWindowIsBeingDefined ends it itself to
        // show that the procedure only runs after that point.
        tk::define_window(kForm, "Spinner", 0, 0, 600, 300, tk::WindowKind::Form);
        tk::SpinnerSpec settings;
        settings.col = 440;
        settings.row = 45;
        settings.width = 50;
        settings.value = 2;
        settings.minimum = 0;
        settings.maximum = 12;
        settings.tooltip = "Range 0 - 12";
        // GTDPNUM copies the spinner's value into decimals and appends it to seen, so seen gets
        // one entry for each run of the change procedure.
        tk::add_spinner(kForm, "Spn_2", settings, {"GTDPNUM", [this] {
                                                       decimals = tk::get_value(kForm, "Spn_2");
                                                       seen.push_back(decimals);
                                                   }});
        tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    }

    // qobject_cast gives null when the control is not a QSpinBox; the first test asserts against
    // that.
    QSpinBox* spinner() { return qobject_cast<QSpinBox*>(control(kForm, "Spn_2")); }

    void with_form(const std::function<void()>& script) { with_window(kForm, script); }

    // Starts at 2 to match settings.value, because defining the spinner runs nothing.
    int decimals = 2;
    std::vector<int> seen;  // the value at each run of the decimals procedure
};

TEST_F(SpinnerTest, FieldOf50WithArrowsOf15JoinedToItsRight) {
    define_form();
    with_form([&] {
        QSpinBox* spin = spinner();
        ASSERT_NE(spin, nullptr);
        // Width 65 is the 50-pixel field plus the 15 pixels of arrows on its right, at the given
        // column and row.
        EXPECT_EQ(spin->geometry(), QRect(440, 45, 65, 24));
        auto* edit = spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The edit field keeps within its 50 pixels, columns 0 to 49.
        EXPECT_LE(edit->geometry().right(), 49);
        EXPECT_EQ(spin->toolTip(), QStringLiteral("Range 0 - 12"));
        EXPECT_EQ(edit->toolTip(), QStringLiteral("Range 0 - 12"));
        EXPECT_EQ(spin->value(), 2);
        EXPECT_EQ(spin->text(), QStringLiteral("2"));

        // The arrows lie in the 15 pixels right of the field.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(57, 6));
        EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 3);
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(57, 18));
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(57, 18));
        EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 1);
        // One run per click: 2 goes up to 3, then down to 2 and to 1.
        EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
    });
}

TEST_F(SpinnerTest, ArrowsStopAtTheEndsAndRunNothingThere) {
    define_form();
    with_form([&] {
        QSpinBox* spin = spinner();
        // Setting 11 runs the procedure, so seen is cleared afterwards and only the arrow clicks
        // are counted.
        tk::set_value(kForm, "Spn_2", 11);
        seen.clear();
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(57, 6));
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(57, 6));
        EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 12);
        EXPECT_EQ(seen, (std::vector<int>{12}));

        tk::set_value(kForm, "Spn_2", 0);
        seen.clear();
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(57, 18));
        EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 0);
        // A down click at the minimum of 0 runs nothing.
        EXPECT_TRUE(seen.empty());
    });
}

TEST_F(SpinnerTest, TypedNumberAboveTheMaximumBecomesTheMaximumAtOnce) {
    define_form();
    with_form([&] {
        QSpinBox* spin = spinner();
        tk::focus(kForm, "Spn_2");
        spin->selectAll();
        // After "1" then "5" the field would read 15, above 12; it becomes 12 while typing, and
        // decimals already holds 12, so the procedure ran before the focus left.
        QTest::keyClicks(spin, "15");
        EXPECT_EQ(spin->text(), QStringLiteral("12"));  // while the focus is still there
        EXPECT_EQ(decimals, 12);
        QTest::keyClick(spin, Qt::Key_Tab);
        EXPECT_TRUE(control(kForm, "TBox1")->hasFocus());
        EXPECT_EQ(spin->text(), QStringLiteral("12"));
        EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 12);
        EXPECT_EQ(decimals, 12);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), 12);

        // Digits only: no sign, no letters, no point.
        tk::focus(kForm, "Spn_2");
        spin->selectAll();
        // Only the digit gets through: the sign, letter, plus and point are refused, leaving "4".
        QTest::keyClicks(spin, "-a+.4");
        EXPECT_EQ(spin->text(), QStringLiteral("4"));
        QTest::keyClick(spin, Qt::Key_Tab);
        EXPECT_EQ(decimals, 4);
    });
}

struct TypedCase {
    const char* typed;
    int value;  // what every procedure reads, and what the field then shows
};

// A tool-bar procedure (Alt+S) and a push button read the spinner while the
// focus is still in its edit field: each sees the number the field shows,
// brought into 0..12, and the change procedure has already followed it.
TEST_F(SpinnerTest, ProceduresReadWhatTheFieldShowsWhileItIsBeingTyped) {
    // "99999999999" is beyond int yet still becomes 12, "007" reads as 7, and an empty field
    // returns to the value set just before, 2.
    const TypedCase cases[] = {
        {"99", 12}, {"13", 12}, {"99999999999", 12}, {"7", 7}, {"007", 7}, {"0", 0},
        {"12", 12}, {"", 2},  // an emptied field goes back to the value it held
    };
    define_form();
    std::vector<int> saved;
    std::vector<int> calculated;
    tk::add_tool_bar(
        kForm, "ToolBar_1",
        {{"BtnSave", "&Save", {"SAVE", [&] { saved.push_back(tk::get_value(kForm, "Spn_2")); }}}});
    tk::add_button(kForm, "BtnCalculate", 120, 45, "Calculate",
                   {"CALC", [&] { calculated.push_back(decimals); }});
    with_form([&] {
        QSpinBox* spin = spinner();
        for (const TypedCase& c : cases) {
            SCOPED_TRACE(c.typed);
            // Reset to 2 on every case, which the empty case relies on; Ctrl+A and Delete then
            // empty the field before typing.
            tk::set_value(kForm, "Spn_2", 2);
            tk::focus(kForm, "Spn_2");
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(spin, Qt::Key_Delete);
            QTest::keyClicks(spin, c.typed);
            EXPECT_EQ(decimals, c.value);

            QTest::keyClick(spin, Qt::Key_S, Qt::AltModifier);
            ASSERT_FALSE(saved.empty());
            EXPECT_EQ(saved.back(), c.value);
            EXPECT_EQ(spin->text(), QString::number(c.value));
            EXPECT_TRUE(spin->hasFocus());

            // The button's procedure reads decimals, which the change procedure has already
            // updated from the typed text.
            QTest::mouseClick(control(kForm, "BtnCalculate"), Qt::LeftButton);
            ASSERT_FALSE(calculated.empty());
            EXPECT_EQ(calculated.back(), c.value);
        }
        // Exactly one save for each case, eight in all.
        EXPECT_EQ(saved.size(), std::size(cases));
    });
}

struct SetCase {
    double set;
    int expected;
    bool runs;
};

TEST_F(SpinnerTest, ValueSetByTheProgramIsBoundedAndTruncated) {
    // The cases run in order, and each one's outcome depends on the value left by the previous
    // case: for example 5.0 after 5.9 keeps 5 and runs nothing, and -0.5 after -3.0 truncates to
    // the 0 already held.
    const SetCase cases[] = {
        {5.9, 5, true},
        {5.0, 5, false},  // the value it holds: nothing runs
        {5.2, 5, false},
        {-3.0, 0, true},
        {-0.5, 0, false},
        {12.99, 12, true},
        {99.0, 12, false},
        {std::numeric_limits<double>::infinity(), 12, false},
        {std::nan(""), 0, true},
        {7.0, 7, true},
        {-std::numeric_limits<double>::infinity(), 0, true},
    };
    define_form();
    with_form([&] {
        for (const SetCase& c : cases) {
            SCOPED_TRACE(c.set);
            seen.clear();
            tk::set_value(kForm, "Spn_2", c.set);
            EXPECT_EQ(tk::get_value(kForm, "Spn_2"), c.expected);
            EXPECT_EQ(spinner()->text(), QString::number(c.expected));
            EXPECT_EQ(seen, c.runs ? std::vector<int>{c.expected} : std::vector<int>{});
        }
    });
}

TEST_F(SpinnerTest, NothingRunsWhileTheWindowIsBeingDefined) {
    define_form();
    // While the form is being defined the value is stored but the procedure does not run.
    tk::set_value(kForm, "Spn_2", 9);
    EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 9);
    EXPECT_TRUE(seen.empty());
    tk::end_definition(kForm);
    tk::set_value(kForm, "Spn_2", 4);
    // After end_definition the same call runs the procedure once.
    EXPECT_EQ(seen, std::vector<int>{4});
    // Opens and closes the finished form with nothing to do in between.
    with_form([] {});
}

}  // namespace
}  // namespace voltara::testing

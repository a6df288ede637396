// What the three table forms share: layout, field stepper, row clear buttons,
// saved-results file, report and help.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <filesystem>

#include "tests/tables/table_forms.h"
#include "toolkit/geometry.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// The forms that every `EachForm` test runs over, in this order.
const std::vector<const TableFormUnderTest*> kForms{&kOhmsLaw, &kReactance, &kTunedCircuit};

// Makes the form's `name` the suffix of each `EachForm` test name, for example
// `Forms/EachForm.RowClearEmptiesItsRowOnly/OhmsLaw`.
std::string form_name(const ::testing::TestParamInfo<const TableFormUnderTest*>& info) {
    return info.param->name;
}

class EachForm : public TableFormTest,
                 public ::testing::WithParamInterface<const TableFormUnderTest*> {};

// ---- Layout -------------------------------------------------------------------

struct Placed {
    // The rectangle is compared with `QWidget::geometry`, which is measured from the top-left of
    // the control's parent.
    const char* name;
    int x, y, width, height;
    // When null, only the geometry is checked.
    const char* text = nullptr;  // caption, when checked
};

struct Layout {
    const TableFormUnderTest* form;
    const char* title;
    // Compared with the frame geometry, so these sizes include the window frame.
    int outer_width, outer_height;
    // True only where the form is expected to create a Label_S2 control.
    bool decimals_label;
    std::vector<Placed> controls;
};

// Lets a failure name the form instead of printing the raw bytes of the parameter.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.form->name; }

class Layouts : public TableFormTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(Layouts, ControlsStandWhereTheFormPutsThem) {
    const Layout& layout = GetParam();
    with_form(*layout.form, [&] {
        QWidget* form = window(form_window());
        EXPECT_EQ(form->windowTitle().toStdString(), layout.title);
        const QRect want = centred(layout.outer_width, layout.outer_height);
        // `qWaitFor` keeps polling until the frame matches or its default timeout runs out. This
        // tolerates a frame that is placed only after the window is shown. On failure, the actual
        // rectangle is printed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() == want; }))
            << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
            << form->frameGeometry().width() << "x" << form->frameGeometry().height();
        // The spinner comes first in Tab order, so nothing is focused at opening.
        EXPECT_EQ(QApplication::focusWidget(), form);
        // A form that should have no Label_S2 fails here if it creates one, and a form that should
        // have it fails if it does not.
        EXPECT_EQ(tk::find_control(form_window(), "Label_S2") != nullptr, layout.decimals_label);
        for (const Placed& p : layout.controls) {
            QWidget* c = widget(p.name);
            if (c == nullptr) continue;
            EXPECT_EQ(c->geometry(), QRect(p.x, p.y, p.width, p.height)) << p.name;
            if (p.text == nullptr) continue;
            QString caption;
            // Only labels and buttons supply a caption. Any other widget type leaves `caption`
            // empty, so its comparison fails.
            if (auto* label = qobject_cast<QLabel*>(c)) caption = label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(c)) caption = button->text();
            EXPECT_EQ(caption.toStdString(), p.text) << p.name;
        }
    });
}

// Titles are compared exactly, including the trailing space in the reactance and tuned-circuit
// titles.
INSTANTIATE_TEST_SUITE_P(
    Forms, Layouts,
    ::testing::Values(Layout{&kOhmsLaw,
                             "Ohms Law Form",
                             660,
                             450,
                             true,
                             {{"Spn_2", 445, 45, 50 + 15, 24},
                              {"BtnCalculate", 100, 45, 100, 28, "Calculate"},
                              {"Label_S2", 350, 50, 90, 24, "Decimals:"},
                              {"BtnClr1", 10, 120, 20, 28, "C"},
                              {"BtnClr6", 10, 320, 20, 28, "C"},
                              {"ChkVoltages", 68, 85, 100, 28, "Voltages"},
                              {"ChkCurrents", 255, 85, 100, 28, "Currents"},
                              {"ChkResistances", 450, 85, 130, 28, "Resistances"},
                              {"label_1", 40, 120, 25, 24, "V1:"},
                              {"label_12", 230, 320, 25, 24, "I6:"},
                              {"label_18", 420, 320, 30, 24, "R6:"},
                              {"TBox1", 68, 120, 130, 24},
                              {"TBox12", 255, 320, 130, 24},
                              {"TBox18", 450, 320, 130, 24},
                              {"label_19", 203, 120, 10, 24, "V"},
                              {"label_30", 390, 320, 10, 24, "A"},
                              {"label_36", 585, 320, 50, 24, "Ohms"}}},
                      Layout{&kReactance,
                             "Reactance Circuit Form ",
                             650,
                             450,
                             false,
                             {{"Spn_2", 420, 45, 50 + 15, 24},
                              {"BtnCalculate", 105, 45, 100, 28, "Calculate"},
                              {"BtnClr1", 5, 115, 27, 28, "Clr"},
                              {"BtnClr6", 5, 315, 27, 28, "Clr"},
                              {"ChkComponents", 70, 85, 140, 28, "Component"},
                              {"ChkReactances", 270, 85, 140, 28, "Reactances"},
                              {"ChkFrequencies", 470, 85, 140, 28, "Frequencies"},
                              {"label_3", 35, 200, 28, 24, "L3:"},
                              {"label_4", 35, 240, 28, 24, "C1:"},
                              {"label_9", 221, 200, 35, 24, "XL3:"},
                              {"label_10", 221, 240, 38, 24, "XC1:"},
                              {"label_18", 450, 320, 30, 24, "F6:"},
                              {"TBox1", 61, 115, 130, 24},
                              {"TBox12", 260, 315, 130, 24},
                              {"TBox18", 480, 315, 130, 24},
                              {"label_21", 196, 200, 14, 24, "H"},
                              {"label_22", 196, 240, 14, 24, "F"},
                              {"label_25", 395, 120, 50, 24, "Ohms"},
                              {"label_26", 395, 160, 40, 24, "Ohms"},
                              {"label_27", 390, 200, 40, 24, "Ohms"},
                              {"label_30", 390, 320, 40, 24, "Ohms"},
                              {"label_36", 615, 320, 20, 24, "Hz"}}},
                      Layout{&kTunedCircuit,
                             "Tuned Circuit Form ",
                             640,
                             450,
                             false,
                             {{"Spn_2", 420, 45, 50 + 15, 24},
                              {"BtnCalculate", 280, 45, 100, 28, "Calculate"},
                              {"BtnClr1", 5, 115, 30, 28, "Clr"},
                              {"BtnClr6", 5, 315, 30, 28, "Clr"},
                              {"ChkInductors", 70, 85, 100, 28, "Inductors"},
                              {"ChkCapacitors", 260, 85, 140, 28, "Capacitors"},
                              {"ChkFrequencies", 450, 85, 140, 28, "Frequencies"},
                              {"label_1", 40, 120, 25, 24, "L1:"},
                              {"label_7", 230, 120, 25, 24, "C1:"},
                              {"label_18", 420, 320, 25, 24, "F6:"},
                              {"TBox1", 65, 115, 130, 24},
                              {"TBox7", 255, 115, 130, 24},
                              {"TBox18", 445, 315, 130, 24},
                              {"label_19", 200, 120, 12, 24, "H"},
                              {"label_25", 390, 120, 12, 24, "F"},
                              {"label_36", 580, 320, 20, 24, "Hz"}}}),
    [](const ::testing::TestParamInfo<Layout>& info) {
        // The form name alone is enough, because each form has one layout case.
        return std::string(info.param.form->name);
    });

// The drawn line under the check boxes' row (Ohm's law), between the inductor
// and capacitor rows (reactance), or none (tuned circuits).
struct DrawnLine {
    const TableFormUnderTest* form;
    // With 0, no line may be dark at either of the two probed rows.
    int row;  // 0: no line
    // The first and last dark x positions of the line on its row.
    int col1, col2;
};

void PrintTo(const DrawnLine& l, std::ostream* os) { *os << l.form->name; }

class DrawnLines : public TableFormTest, public ::testing::WithParamInterface<DrawnLine> {};

TEST_P(DrawnLines, StandOnTheirRowBetweenTheirColumns) {
    const DrawnLine& line = GetParam();
    with_form(*line.form, [&] {
        QWidget* form = window(form_window());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // `grab` renders the form into a pixmap, so the drawn line can be checked pixel by pixel.
        QPixmap pixmap = form->grab();
        pixmap.setDevicePixelRatio(1.0);
        const QImage image = pixmap.toImage();
        // `QImage::pixel` takes x first, so `col` goes first. A grey level below 128 counts as
        // dark.
        auto dark = [&](int row, int col) { return qGray(image.pixel(col, row)) < 128; };
        // Column 300 crosses no control at rows 79 to 81 or 226 to 228 on any form.
        for (int row : {80, 227}) {
            // Each probed row is dark at x 300 only when it is the form's line row, and the rows
            // just above and below must be light. For the tuned-circuit form, row 0, so both rows
            // must be light.
            EXPECT_EQ(dark(row, 300), row == line.row) << "row " << row;
            EXPECT_FALSE(dark(row - 1, 300)) << "row " << row - 1;
            EXPECT_FALSE(dark(row + 1, 300)) << "row " << row + 1;
        }
        // Forms with no line stop after the probe rows.
        if (line.row == 0) return;
        // For Ohm's law, the line must be dark at x 10 and x 645 and light at x 9 and x 646, so
        // the line runs exactly from 10 to 645.
        EXPECT_TRUE(dark(line.row, line.col1));
        EXPECT_TRUE(dark(line.row, line.col2));
        EXPECT_FALSE(dark(line.row, line.col1 - 1));
        EXPECT_FALSE(dark(line.row, line.col2 + 1));
    });
}

INSTANTIATE_TEST_SUITE_P(Forms, DrawnLines,
                         ::testing::Values(DrawnLine{&kOhmsLaw, 80, 10, 645},
                                           DrawnLine{&kReactance, 227, 10, 620},
                                           DrawnLine{&kTunedCircuit, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<DrawnLine>& info) {
                             return std::string(info.param.form->name);
                         });

TEST_F(TableFormTest, TabFollowsTheOrderOfDefinition) {
    // Expects 2 + 6 + 3 + 18 = 29 names: the spinner, Calculate, the six row clear buttons, the
    // three check boxes, then TBox1 to TBox18.
    std::vector<std::string> expected{"Spn_2", "BtnCalculate"};
    for (int r = 1; r <= 6; ++r) expected.push_back("BtnClr" + std::to_string(r));
    for (const std::string& check : kOhmsLaw.checks) expected.push_back(check);
    for (int n = 1; n <= 18; ++n) expected.push_back("TBox" + std::to_string(n));
    with_form(kOhmsLaw, [&] {
        tk::focus(form_window(), "Spn_2");
        std::vector<std::string> visited;
        // At most 60 Tab presses. The loop stops as soon as 29 distinct visits are recorded, so a
        // wrap back to Spn_2 is never counted.
        for (int i = 0; i < 60 && visited.size() < expected.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            for (const std::string& name : expected) {
                // Focus on a direct child of a named control counts as that control.
                if (focus != nullptr &&
                    (focus == tk::find_control(form_window(), name) ||
                     focus->parentWidget() == tk::find_control(form_window(), name))) {
                    // Consecutive matches of the same name are recorded once.
                    if (visited.empty() || visited.back() != name) visited.push_back(name);
                }
            }
            // With no focused widget, the Tab goes to the form window.
            QTest::keyClick(focus != nullptr ? focus : window(form_window()), Qt::Key_Tab);
        }
        EXPECT_EQ(visited, expected);
    });
}

// Every procedure runs under its own name.
struct Named {
    const TableFormUnderTest* form;
    std::array<bool, 3> ticks;
    const char* button;
    // Compared with the last names of the call chain taken when a message is presented.
    std::vector<std::string> chain_tail;
};

void PrintTo(const Named& n, std::ostream* os) { *os << n.form->name << " " << n.button; }

class Names : public TableFormTest, public ::testing::WithParamInterface<Named> {};

TEST_P(Names, ProcedureRunsUnderItsName) {
    const Named& n = GetParam();
    std::vector<std::string> chain;
    // Keeps the chain of only the latest presented message. If nothing is presented, `chain` stays
    // empty and the size assertion fails, so each case's ticks and button must lead to a message.
    presenter.on_present = [&](const tk::Message&) { chain = tk::call_chain(); };
    with_form(*n.form, [&] {
        tick(n.form->checks, n.ticks);
        click(n.button);
    });
    ASSERT_GE(chain.size(), n.chain_tail.size());
    // The last `chain_tail.size()` names of the chain must equal `chain_tail`. Earlier callers are
    // ignored.
    EXPECT_EQ(
        std::vector<std::string>(chain.end() - static_cast<long>(n.chain_tail.size()), chain.end()),
        n.chain_tail);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Names,
    ::testing::Values(Named{&kOhmsLaw, {true, true, true}, "BtnCalculate", {"OLCALC"}},
                      Named{&kOhmsLaw, {true, true, false}, "BtnLoad", {"OLLOAD"}},
                      Named{&kReactance, {true, true, true}, "BtnCalculate", {"REACCALC"}},
                      Named{&kReactance, {true, true, false}, "BtnLoad", {"REACLOAD"}},
                      Named{&kTunedCircuit, {true, true, true}, "BtnCalculate", {"TCCALC"}},
                      Named{&kTunedCircuit, {true, true, false}, "BtnReport", {"TCREPORT"}}),
    [](const ::testing::TestParamInfo<Named>& info) {
        // Adding the button keeps the names unique, for example OhmsLaw_BtnCalculate and
        // OhmsLaw_BtnLoad.
        return std::string(info.param.form->name) + "_" + info.param.button;
    });

// ---- Field stepper --------------------------------------------------------------

TEST_P(EachForm, StepperWalksTheRowsAndSelectsTheWholeText) {
    // The stepper order goes across each row, then down: row r is TBox r, r+6 and r+12, as `box(r,
    // c)` numbers them.
    const std::vector<std::string> order{"TBox1", "TBox7",  "TBox13", "TBox2", "TBox8",  "TBox14",
                                         "TBox3", "TBox9",  "TBox15", "TBox4", "TBox10", "TBox16",
                                         "TBox5", "TBox11", "TBox17", "TBox6", "TBox12", "TBox18"};
    with_form(*GetParam(), [&] {
        type("TBox7", "4K7");
        // Typing into TBox7 leaves the stepper at no field, so this Up starts from nothing.
        press(Qt::Key_Up);  // from no field, Up also goes to field 1
        EXPECT_EQ(focused(), "TBox1");
        // Up on field 1 stays on field 1.
        press(Qt::Key_Up);
        EXPECT_EQ(focused(), "TBox1");
        // Down moves to the next field in `order`, TBox7, and selects all of its text.
        press(Qt::Key_Down);
        EXPECT_EQ(focused(), "TBox7");
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget("TBox7"))->selectedText(), "4K7");
        // A click moves the focus but not the stepper.
        QTest::mouseClick(widget("TBox10"), Qt::LeftButton);
        EXPECT_EQ(focused(), "TBox10");
        std::vector<std::string> visited;
        // The first 16 presses walk from TBox13 to TBox18, and the last two must stay on TBox18,
        // giving 18 entries in all.
        for (int i = 0; i < 18; ++i) {
            press(Qt::Key_Down);
            visited.push_back(focused());
        }
        std::vector<std::string> expected(order.begin() + 2, order.end());
        expected.push_back("TBox18");  // Down on field 18 stays there
        expected.push_back("TBox18");
        EXPECT_EQ(visited, expected);
        // Up from TBox18 goes back one step in `order`, to TBox12.
        press(Qt::Key_Up);
        EXPECT_EQ(focused(), "TBox12");
        // The arrows never reached a box: the typed text is as it was.
        EXPECT_EQ(text("TBox7"), "4K7");
        // The arrow keys leave the spinner at 2.
        EXPECT_EQ(decimals(), 2);
    });
}

TEST_F(TableFormTest, StepperStartsAfreshOnEveryOpening) {
    // Two openings in a row: each must start the stepper at field 1, so nothing from the first
    // opening carries over.
    for (int opening = 0; opening < 2; ++opening) {
        with_form(kReactance, [&] {
            press(Qt::Key_Down);
            EXPECT_EQ(focused(), "TBox1") << "opening " << opening + 1;
            press(Qt::Key_Down);
            EXPECT_EQ(focused(), "TBox7");
        });
    }
}

// ---- Row clear ------------------------------------------------------------------

TEST_P(EachForm, RowClearEmptiesItsRowOnly) {
    with_form(*GetParam(), [&] {
        // Every row holds "1", "2", "3".
        const TableTexts full = rows({"1", "2", "3"});
        type_table(*this, full);
        // Clearing row 4 must empty its three boxes and leave the other rows as typed.
        click("BtnClr4");
        EXPECT_EQ(table(*this), rows({"1", "2", "3"}, {{4, {"", "", ""}}}));
        click("BtnClr1");
        click("BtnClr6");
        EXPECT_EQ(table(*this),
                  rows({"1", "2", "3"}, {{1, {"", "", ""}}, {4, {"", "", ""}}, {6, {"", "", ""}}}));
        // The ticks are untouched: a Calculate still runs in mode 1.
        click("BtnCalculate");
        // Row 2 is still full. After Calculate its first box still starts with 1, and its third
        // box no longer reads "3".
        EXPECT_EQ(text(table_box(2, 1)).substr(0, 1), "1");
        EXPECT_NE(text(table_box(2, 3)), "3");
    });
    // Clearing rows and calculating present no message.
    EXPECT_TRUE(presenter.messages.empty());
}

// ---- Saved-results file ---------------------------------------------------------

struct Record {
    const TableFormUnderTest* form;
    // Typed before the ticks are set and Calculate is clicked.
    TableTexts typed;  // before Calculate with these ticks
    std::array<bool, 3> ticks;
    // The exact contents expected in the file after Save.
    std::string bytes;
    // For Ohm's law: 6 + 25 + 5 + 25 + 5 + 25 + 11 = 102. The other two records come to 101,
    // because their first field is 5 characters.
    std::size_t size;  // the worked record's length
};

void PrintTo(const Record& r, std::ostream* os) { *os << r.form->name; }

class Records : public TableFormTest, public ::testing::WithParamInterface<Record> {};

TEST_P(Records, SaveWritesTheRecordAndLoadPutsItBack) {
    const Record& r = GetParam();
    // The table as it stands after Calculate. This is what Save writes and what Load must put
    // back.
    TableTexts saved;
    with_form(*r.form, [&] {
        tick(r.form->checks, r.ticks);
        type_table(*this, r.typed);
        click("BtnCalculate");
        saved = table(*this);
        click("BtnSave");
    });
    EXPECT_EQ(file_bytes(r.form->file), r.bytes);
    EXPECT_EQ(file_bytes(r.form->file).size(), r.size);
    EXPECT_TRUE(presenter.messages.empty());

    with_form(*r.form, [&] {
        // Decimals, ticks and a stray text in row 2, column 2 are changed before loading, so the
        // load is seen to replace the table and the decimals.
        set_decimals(5);
        tick(r.form->checks, {false, true, true});
        type(table_box(2, 2), "left over");
        click("BtnLoad");
        EXPECT_EQ(table(*this), saved);
        // The decimals come back from the record's last field, 2.
        EXPECT_EQ(decimals(), 2);
        // The ticks are not part of the record.
        auto* first = qobject_cast<QCheckBox*>(widget(r.form->checks[0]));
        // `tick` above left the first box clear, and Load must not change it.
        EXPECT_FALSE(first->isChecked());
    });
    EXPECT_TRUE(presenter.messages.empty());
}

// The decimals field: the value right-aligned in 10 characters, then a comma, for 11 bytes in all.
const std::string kDecimals2 = "         2,";

INSTANTIATE_TEST_SUITE_P(
    Forms, Records,
    ::testing::Values(Record{&kOhmsLaw,
                             rows({"", "", ""}, {{1, {"12", "2m", ""}}}),
                             {true, true, false},
                             "12V00," + repeat("0V00,", 5) + "2m00," + repeat("0A00,", 5) +
                                 "6K00," + repeat("0R00,", 5) + kDecimals2,
                             102},
                      Record{&kReactance,
                             rows({"", "", ""}, {{1, {"1m", "", "1K"}}}),
                             {true, false, true},
                             "1m00," + repeat("0H00,", 2) + repeat("0p00,", 3) + "6R28," +
                                 repeat("0R00,", 5) + "1K00," + repeat("0m00,", 5) + kDecimals2,
                             101},
                      Record{&kTunedCircuit,
                             rows({"", "", ""}, {{1, {"1u", "1n", ""}}}),
                             {true, true, false},
                             "1u00," + repeat("0H00,", 5) + "1n00," + repeat("0p00,", 5) + "5M03," +
                                 repeat("0m00,", 5) + kDecimals2,
                             101}),
    [](const ::testing::TestParamInfo<Record>& info) {
        return std::string(info.param.form->name);
    });

TEST_P(EachForm, RecordOfEighteenFullFieldsLoadsWhole) {
    // Sixteen characters in every box at 12 decimals: 317 bytes.
    const std::string full = "999m000000000000";
    with_form(*GetParam(), [&] {
        type_table(*this, rows({full, full, full}));
        set_decimals(12);
        click("BtnSave");
    });
    // If the size is wrong, the test stops before loading.
    ASSERT_EQ(file_bytes(GetParam()->file).size(), 317u);
    with_form(*GetParam(), [&] {
        click("BtnLoad");
        EXPECT_EQ(table(*this), rows({full, full, full}));
        EXPECT_EQ(decimals(), 12);
    });
    EXPECT_TRUE(presenter.messages.empty());
}

struct LoadCase {
    const TableFormUnderTest* form;
    // The text presented once for each field after the decimals.
    const char* surplus;
    const char* first_box_at_five_decimals;  // "1" in TBox1 after Calculate
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.form->name; }

class Loads : public TableFormTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loads, SurplusFieldsAreReportedOnceEach) {
    const LoadCase& c = GetParam();
    std::string record;
    // Writes "1," to "18,", then the decimals "5,", then two surplus fields. Two surplus fields
    // should give two messages.
    for (int k = 1; k <= 18; ++k) record += std::to_string(k) + ",";
    write_file(c.form->file, record + "5,extra,another,");
    with_form(*c.form, [&] {
        click("BtnLoad");
        // Loaded text is shown as stored, without being reformatted.
        EXPECT_EQ(text("TBox1"), "1");
        EXPECT_EQ(text("TBox18"), "18");
        EXPECT_EQ(decimals(), 5);
        EXPECT_EQ(message_texts(), (std::vector<std::string>{c.surplus, c.surplus}));
        // The loaded decimals are the form's from now on.
        click("BtnCalculate");
        EXPECT_EQ(text("TBox1"), c.first_box_at_five_decimals);
    });
}

TEST_P(Loads, MissingFileIsReportedAndNothingChanges) {
    const LoadCase& c = GetParam();
    with_form(*c.form, [&] {
        // Row 5, column 1 holds text that a failed load must leave alone.
        type("TBox5", "4K7");
        click("BtnLoad");
        EXPECT_EQ(text("TBox5"), "4K7");
    });
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"File " + c.form->file + " is not present"});
}

TEST_P(Loads, UnwritableFileIsReportedAndTheFormStaysOpen) {
    const LoadCase& c = GetParam();
    // A directory with the file's name makes opening the file for writing fail.
    std::filesystem::create_directory(c.form->file);
    with_form(*c.form, [&] {
        click("BtnSave");
        EXPECT_TRUE(tk::window_exists(form_window()));
        click("BtnCalculate");
        // The failed save did not stop the form: Calculate still runs and fills TBox1.
        EXPECT_EQ(text("TBox1").substr(0, 1), "0");
    });
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Cannot open file " + c.form->file + ", DOS error"});
}

TEST_P(Loads, FieldWithACommaIsNotSaved) {
    const LoadCase& c = GetParam();
    // Prior contents, so the test can see that the failed save leaves the file untouched.
    write_file(c.form->file, "old record,");
    with_form(*c.form, [&] {
        type("TBox3", "1,5");
        click("BtnSave");
    });
    EXPECT_EQ(file_bytes(c.form->file), "old record,");
    ASSERT_EQ(presenter.messages.size(), 1u);
    // Only the file name is checked, not the full message.
    EXPECT_NE(presenter.messages[0].text.find(c.form->file), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Loads,
    ::testing::Values(LoadCase{&kOhmsLaw, "Error loading OhmsLaw.txt", "1V00000"},
                      LoadCase{&kReactance, "Loading error", "1H00000"},
                      LoadCase{&kTunedCircuit, "Error loading TunedCircuits.txt", "1H00000"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
        return std::string(info.param.form->name);
    });

// ---- Report and help ---------------------------------------------------------

TEST_F(TableFormTest, ReportAnswersOnlyOnTheTunedCircuitForm) {
    // These two forms open and close through Report with no message.
    with_form(kOhmsLaw, [&] { click("BtnReport"); });
    with_form(kReactance, [&] { click("BtnReport"); });
    EXPECT_TRUE(presenter.messages.empty());
    with_form(kTunedCircuit, [&] { click("BtnReport"); });
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Report not yet coded"});
}

struct HelpText {
    const char* name;
    // The label's y position, width and height. Its x is always 10.
    int row, width, height;
    const char* text;
};

struct Help {
    const TableFormUnderTest* form;
    const char* window;
    const char* title;
    int outer_width, outer_height;
    // Compared by index with `findChildren`, so both the count and the order must match.
    std::vector<HelpText> labels;  // every label, in the order created
};

void PrintTo(const Help& h, std::ostream* os) { *os << h.form->name; }

class Helps : public TableFormTest, public ::testing::WithParamInterface<Help> {};

TEST_P(Helps, OpensItsModalWindowAndReturnsWhenClosed) {
    const Help& h = GetParam();
    bool seen = false;
    with_form(*h.form, [&] {
        // Queued with a zero timer, so it runs from the event loop while `click` waits for the
        // modal help window to close.
        QTimer::singleShot(0, [&] {
            QWidget* help = tk::window_widget(h.window);
            // If the help window is not found, nothing closes it here, and the final check on
            // `seen` fails.
            if (help == nullptr) return;  // `seen` stays false
            seen = true;
            EXPECT_EQ(help->windowTitle().toStdString(), h.title);
            EXPECT_TRUE(help->isModal());
            const QRect want = centred(h.outer_width, h.outer_height);
            EXPECT_TRUE(QTest::qWaitFor([&] { return help->frameGeometry() == want; }))
                << help->frameGeometry().width() << "x" << help->frameGeometry().height();
            const QList<QLabel*> labels = help->findChildren<QLabel*>();
            ASSERT_EQ(labels.size(), static_cast<qsizetype>(h.labels.size()));
            for (std::size_t i = 0; i < h.labels.size(); ++i) {
                const HelpText& want_label = h.labels[i];
                const QLabel* label = labels[static_cast<qsizetype>(i)];
                EXPECT_EQ(label->objectName().toStdString(), want_label.name) << i;
                EXPECT_EQ(label->geometry(),
                          QRect(10, want_label.row, want_label.width, want_label.height))
                    << want_label.name;
                EXPECT_EQ(label->text().toStdString(), want_label.text) << want_label.name;
                EXPECT_TRUE(label->wordWrap()) << want_label.name;
            }
            // Closing the window ends the modal wait, so `click` returns.
            help->close();
        });
        // The help button has this same name on all three forms.
        click("BtnTCHelp");
        // After the help closes, only the table form itself is still open.
        EXPECT_FALSE(tk::window_exists(h.window));
        EXPECT_TRUE(tk::window_exists(form_window()));
    });
    EXPECT_TRUE(seen);
}

// Shared between the reactance and tuned-circuit help texts.
const char* const kInductorLetters =
    "Inductors: n = nano, p = pico, u = micro, m = milli, . or H = Henries.";
const char* const kCapacitorLetters =
    "Capacitors: f = femto, p = pico, n = nano, u = micro, m = milli, . or F = Farads.";
// Shared between the reactance and tuned-circuit help texts.
const char* const kIncorrectEntry =
    "Incorrect data entry will result in a simple error message. Empty fields will be ignored.";
// Shared between the reactance and tuned-circuit help texts.
const char* const kRowClear =
    "Each horizontal row may be individually cleared using the [C] buttons. Note the case "
    "sensitivity for m and M";

INSTANTIATE_TEST_SUITE_P(
    Forms, Helps,
    ::testing::Values(
        Help{
            &kOhmsLaw,
            "OL_Hlp",
            "Help - Ohms Law",
            610,
            410,
            {{"Label_OH1", 10, 550, 100,
              "This form allows the user to calculate voltage, current and resistance using Ohms "
              "Law."},
             {"Label_OH2", 60, 580, 120,
              "Values may be entered using conventional decimal notation e.g. 4.7 or the decimal "
              "point may be replaced by the following multiplier characters:"},
             {"Label_OH3", 110, 580, 120,
              "p = pico, n = nano, u = micro, m = milli, . or R = times 1, K = thousand, M = "
              "million, G = thousand million.  Results will always be displayed using the "
              "multipliers."},
             {"Label_OH4", 180, 550, 100,
              "So 4K7 = 4700 ohms 1m2 = 0.0012 ohms, 3M3 = 3,300,000 ohms etc. Note the case "
              "sensitivity."},
             {"Label_OH5", 230, 550, 100,
              "Incorrect data entry will result in a simple error message."},
             {"Label_OH6", 260, 580, 100,
              "Each column of text boxes holding the resistance current ansd voltage values may be "
              "individually cleared using the [clear] buttons."},
             {"Label_OH7", 310, 550, 100,
              "If the result exceeds the field size (16 characters)then an overflow (****) will "
              "occur."}}},
        // No Label_TCH3 on this form.
        Help{
            &kReactance,
            "Reac_Hlp",
            "Help - Reactance",
            670,
            550,
            {{"Label_TCH1", 10, 640, 100,
              "This reactance form allows the user to calculate either the reactance, frequency or "
              "component value from the other two provided values determined by which two check "
              "boxes are ticked."},
             {"Label_TCH2", 80, 640, 100,
              "Values may be entered using conventional decimal notation or by using a unit "
              "multipler letter so for example 4.7 microhenries may be entered as 4u7"},
             {"Label_TCH4", 125, 450, 100, kInductorLetters},
             {"Label_TCH5", 180, 450, 100, kCapacitorLetters},
             {"Label_TCH6", 235, 450, 100,
              "Frequency: m = milli, . or H = Hertz, K = thousand, M = million, G = thousand "
              "million, T = million million."},
             {"Label_TCH7", 290, 640, 100,
              "Results will always be displayed using the multiplier letters. So 1n2 = 1.2 "
              "nanofarads, 3p3 = 3.3 picofarads etc. Note the case sensitivity."},
             {"Label_TCH8", 345, 450, 100, kIncorrectEntry},
             {"Label_TCH9", 400, 450, 100, kRowClear},
             {"Label_TCH10", 455, 450, 100,
              "If the result exceeds the field size (16 characters) then an overflow (****) will "
              "occur."}}},
        Help{&kTunedCircuit,
             "TC_Hlp",
             "Help - Tuned Circuits",
             650,
             480,
             {{"Label_TCH1", 10, 630, 140,
               "This tuned circuit form allows the user to calculate either the resonant "
               "frequency, the capacitor required to resonate with a given inductor"},
              {"Label_TCH2", 50, 630, 140,
               "at a given frequency or the inductance required to resonate a given capacitor at a "
               "given frequency. Values may be entered using conventional decimal notation"},
              {"Label_TCH3", 120, 630, 100,
               "e.g. 4.7 or the decimal point may be replaced by the following multiplier "
               "characters:"},
              {"Label_TCH4", 160, 630, 100, kInductorLetters},
              {"Label_TCH5", 185, 630, 100, kCapacitorLetters},
              {"Label_TCH6", 210, 630, 100,
               "Frequency: m = milli, H = Hertz, K = thousand, M = million, G = thousand million, "
               "T = million million."},
              {"Label_TCH7", 255, 630, 100,
               "Results will always be displayed using the multipliers. So 1n2 = 1.2 nanofarads, "
               "3p3 = 3.3 picofarads etc. Note the case sensitivity."},
              {"Label_TCH8", 305, 630, 100, kIncorrectEntry},
              {"Label_TCH9", 350, 630, 100, kRowClear},
              {"Label_TCH10", 390, 630, 100,
               "If the result exceeds the field size (16 characters)then an overflow (****) will "
               "occur."}}}),
    [](const ::testing::TestParamInfo<Help>& info) { return std::string(info.param.form->name); });

// Runs every `EachForm` test once for each form in `kForms`.
INSTANTIATE_TEST_SUITE_P(Forms, EachForm, ::testing::ValuesIn(kForms), form_name);

}  // namespace
}  // namespace voltara::testing

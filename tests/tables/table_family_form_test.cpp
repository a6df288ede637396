// What the three table forms share: layout, field stepper, row clear buttons,
// saved-results file, report and help.
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>

#include "tests/tables/table_form_fixture.h"

namespace voltara::testing {
namespace {

const std::vector<const TableFormUnderTest*> kForms{&kOhmsLaw, &kReactance, &kTunedCircuit};

// Names each EachForm case by its form, so the three names must differ.
std::string form_name(const ::testing::TestParamInfo<const TableFormUnderTest*>& info) {
    return info.param->name;
}

class EachForm : public TableFormTest,
                 public ::testing::WithParamInterface<const TableFormUnderTest*> {};

// ---- Layout -------------------------------------------------------------------

struct Placed {
    const char* name;
    int x, y, width, height;
    // Left null for text boxes, whose contents are not compared.
    const char* text = nullptr;  // caption, when checked
};

struct Layout {
    const TableFormUnderTest* form;
    const char* title;
    // True only where the form has a Label_S2 control; only Ohm's law expects one.
    bool decimals_label;
    std::vector<Placed> controls;
};

// gtest prints the parameter through this when a case fails, instead of dumping the struct's
// bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.form->name; }

class Layouts : public TableFormTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(Layouts, ControlsStandWhereTheFormPutsThem) {
    const Layout& layout = GetParam();
    with_form(*layout.form, [&] {
        EXPECT_EQ(window(w())->windowTitle().toStdString(), layout.title);
        EXPECT_EQ(tk::find_control(w(), "Label_S2") != nullptr, layout.decimals_label);
        for (const Placed& p : layout.controls) {
            QWidget* c = control(w(), p.name);
            // control() has already failed the test when the widget is absent; skipping avoids
            // dereferencing null.
            if (c == nullptr) continue;
            EXPECT_EQ(c->geometry(), QRect(p.x, p.y, p.width, p.height)) << p.name;
            if (p.text == nullptr) continue;
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(c)) caption = label->text();
            // Only labels and buttons yield a caption; any other widget leaves it empty, so a text
            // given for one would fail.
            if (auto* button = qobject_cast<QAbstractButton*>(c)) caption = button->text();
            EXPECT_EQ(caption.toStdString(), p.text) << p.name;
        }
    });
}

// Titles are compared exactly, including the trailing space of the reactance and tuned-circuit
// titles.
INSTANTIATE_TEST_SUITE_P(
    Forms, Layouts,
    ::testing::Values(
        Layout{&kOhmsLaw, "Ohms Law Form", true,
               {{"BtnCalculate", 100, 45, 100, 28, "Calculate"},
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
        Layout{&kReactance, "Reactance Circuit Form ", false,
               {{"BtnCalculate", 105, 45, 100, 28, "Calculate"},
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
        Layout{&kTunedCircuit, "Tuned Circuit Form ", false,
               {{"BtnCalculate", 280, 45, 100, 28, "Calculate"},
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
                {"label_36", 580, 320, 20, 24, "Hz"}}}));

// Expected order: the decimals spinner, Calculate, the six clear buttons, the three checks, then
// the 18 boxes in number order.
TEST_F(TableFormTest, TabFollowsTheOrderOfDefinition) {
    std::vector<std::string> expected{"Spn_2", "BtnCalculate"};
    for (int r = 1; r <= 6; ++r) expected.push_back("BtnClr" + std::to_string(r));
    for (const std::string& check : kOhmsLaw.checks) expected.push_back(check);
    for (int n = 1; n <= 18; ++n) expected.push_back("TBox" + std::to_string(n));
    with_form(kOhmsLaw, [&] {
        tk::focus(w(), "Spn_2");
        std::vector<std::string> visited;
        // At most 60 presses, so a tab chain that never reaches every control ends the loop
        // instead of spinning.
        for (int i = 0; i < 60 && visited.size() < expected.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            for (const std::string& name : expected) {
                // The focus may sit in a child of a named control, such as a spinner's editor, so
                // the parent is matched too.
                if (focus != nullptr && (focus == tk::find_control(w(), name) ||
                                         focus->parentWidget() == tk::find_control(w(), name))) {
                    // A name is recorded once per consecutive run, so a press that leaves the
                    // focus in the same control does not count twice.
                    if (visited.empty() || visited.back() != name) visited.push_back(name);
                }
            }
            // With no focus widget, the key goes to the window itself.
            QTest::keyClick(focus != nullptr ? focus : window(w()), Qt::Key_Tab);
        }
        EXPECT_EQ(visited, expected);
    });
}

// Every procedure runs under its own name.
struct Named {
    const TableFormUnderTest* form;
    std::array<bool, 3> ticks;
    const char* button;
    // The last entries of tk::call_chain(), taken while the message is up.
    std::vector<std::string> chain_tail;
};

void PrintTo(const Named& n, std::ostream* os) { *os << n.form->name << " " << n.button; }

class Names : public TableFormTest, public ::testing::WithParamInterface<Named> {};

TEST_P(Names, ProcedureRunsUnderItsName) {
    const Named& n = GetParam();
    std::vector<std::string> chain;
    // Runs while the procedure that presented the message is still waiting. Each case's ticks and
    // button must make it present a message, or chain stays empty and the ASSERT below fails.
    presenter.on_present = [&](const tk::Message&) { chain = tk::call_chain(); };
    with_form(*n.form, [&] {
        tick(n.ticks);
        press(n.button);
    });
    ASSERT_GE(chain.size(), n.chain_tail.size());
    // Only the tail is compared, so callers further up the chain do not matter.
    EXPECT_EQ(std::vector<std::string>(chain.end() - static_cast<long>(n.chain_tail.size()), chain.end()),
              n.chain_tail);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Names,
    ::testing::Values(
        Named{&kOhmsLaw, {true, true, true}, "BtnCalculate", {"OLCALC"}},
        Named{&kOhmsLaw, {true, true, false}, "BtnLoad", {"OLLOAD"}},
        Named{&kReactance, {true, true, true}, "BtnCalculate", {"REACCALC"}},
        Named{&kReactance, {true, true, false}, "BtnLoad", {"REACLOAD"}},
        Named{&kTunedCircuit, {true, true, true}, "BtnCalculate", {"TCCALC"}},
        Named{&kTunedCircuit, {true, true, false}, "BtnReport", {"TCREPORT"}}));

// ---- Field stepper --------------------------------------------------------------

TEST_P(EachForm, StepperWalksTheRowsAndSelectsTheWholeText) {
    // Row by row across the three columns: TBox1, TBox7 and TBox13 make up row 1.
    const std::vector<std::string> order{
        "TBox1", "TBox7", "TBox13", "TBox2", "TBox8",  "TBox14", "TBox3", "TBox9",  "TBox15",
        "TBox4", "TBox10", "TBox16", "TBox5", "TBox11", "TBox17", "TBox6", "TBox12", "TBox18"};
    with_form(*GetParam(), [&] {
        type("TBox7", "4K7");
        // The stepper has no position yet after typing, so Up lands on the first field, and a
        // second Up stays there.
        arrow(Qt::Key_Up);  // from no field, Up also goes to field 1
        EXPECT_EQ(focused_box(), "TBox1");
        arrow(Qt::Key_Up);
        EXPECT_EQ(focused_box(), "TBox1");
        arrow(Qt::Key_Down);
        EXPECT_EQ(focused_box(), "TBox7");
        EXPECT_EQ(qobject_cast<QLineEdit*>(control(w(), "TBox7"))->selectedText(), "4K7");
        // A click moves the focus but not the stepper.
        QTest::mouseClick(control(w(), "TBox10"), Qt::LeftButton);
        EXPECT_EQ(focused_box(), "TBox10");
        std::vector<std::string> visited;
        for (int i = 0; i < 18; ++i) {
            arrow(Qt::Key_Down);
            visited.push_back(focused_box());
        }
        std::vector<std::string> expected(order.begin() + 2, order.end());
        // 16 steps reach TBox18; the last two of the 18 presses stay on it.
        expected.push_back("TBox18");  // Down on field 18 stays there
        expected.push_back("TBox18");
        EXPECT_EQ(visited, expected);
        // Up from TBox18 goes to TBox12, the field before it in the order.
        arrow(Qt::Key_Up);
        EXPECT_EQ(focused_box(), "TBox12");
        // The arrows never reached a box: the typed text is as it was.
        EXPECT_EQ(text("TBox7"), "4K7");
        // The arrows did not reach the decimals spinner either.
        EXPECT_EQ(decimals(), 2);
    });
}

TEST_F(TableFormTest, StepperStartsAfreshOnEveryOpening) {
    for (int opening = 0; opening < 2; ++opening) {
        with_form(kReactance, [&] {
            arrow(Qt::Key_Down);
            // A second opening starts from no field again, so Down lands on TBox1.
            EXPECT_EQ(focused_box(), "TBox1") << "opening " << opening + 1;
            arrow(Qt::Key_Down);
            EXPECT_EQ(focused_box(), "TBox7");
        });
    }
}

// ---- Row clear ------------------------------------------------------------------

TEST_P(EachForm, RowClearEmptiesItsRowOnly) {
    with_form(*GetParam(), [&] {
        const TableTexts full = rows({"1", "2", "3"});
        type_table(full);
        press("BtnClr4");
        // Row 4 is emptied and the others keep their three texts.
        EXPECT_EQ(table(), rows({"1", "2", "3"}, {{4, {"", "", ""}}}));
        press("BtnClr1");
        press("BtnClr6");
        EXPECT_EQ(table(), rows({"1", "2", "3"}, {{1, {"", "", ""}}, {4, {"", "", ""}}, {6, {"", "", ""}}}));
        // The ticks are untouched: a Calculate still runs in mode 1.
        press("BtnCalculate");
        EXPECT_EQ(text(box(2, 1)).substr(0, 1), "1");
        EXPECT_NE(text(box(2, 3)), "3");
    });
    // No message at all, which includes the tick-count message.
    EXPECT_TRUE(presenter.messages.empty());
}

// ---- Saved-results file ---------------------------------------------------------

struct Record {
    const TableFormUnderTest* form;
    // The three columns are typed before Calculate, with the ticks set from the ticks field.
    TableTexts typed;       // before Calculate in mode 1 (the form's opening ticks)
    std::array<bool, 3> ticks;
    std::string bytes;
};

void PrintTo(const Record& r, std::ostream* os) { *os << r.form->name; }

class Records : public TableFormTest, public ::testing::WithParamInterface<Record> {};

TEST_P(Records, SaveWritesTheRecordAndLoadPutsItBack) {
    const Record& r = GetParam();
    TableTexts saved;
    with_form(*r.form, [&] {
        tick(r.ticks);
        type_table(r.typed);
        press("BtnCalculate");
        // The table as Calculate left it, which the second opening's Load must reproduce.
        saved = table();
        press("BtnSave");
    });
    // The file is read from this test's working directory.
    EXPECT_EQ(file_bytes(r.form->file), r.bytes);
    EXPECT_TRUE(presenter.messages.empty());

    with_form(*r.form, [&] {
        // The decimals, the ticks and a box are disturbed, so Load must restore the table and
        // decimals and leave the ticks as set.
        set_decimals(5);
        tick({false, true, true});
        type(box(2, 2), "left over");
        press("BtnLoad");
        EXPECT_EQ(table(), saved);
        EXPECT_EQ(decimals(), 2);
        // The ticks are not part of the record.
        auto* first = qobject_cast<QCheckBox*>(control(w(), r.form->checks[0]));
        EXPECT_FALSE(first->isChecked());
    });
    EXPECT_TRUE(presenter.messages.empty());
}

// The record's last field: the decimals count, padded as the file holds it, then a comma.
const std::string kDecimals2 = "         2,";

// Eighteen comma-ended fields, column by column and top row first, then the decimals. In the
// reactance record, rows 2 and 3 of column 0 show 0H00 and rows 4 to 6 show 0p00, following the
// inductor and capacitor rows.
INSTANTIATE_TEST_SUITE_P(
    Forms, Records,
    ::testing::Values(
        Record{&kOhmsLaw, rows({"", "", ""}, {{1, {"12", "2m", ""}}}), {true, true, false},
               "12V00," + repeat("0V00,", 5) + "2m00," + repeat("0A00,", 5) + "6K00," +
                   repeat("0R00,", 5) + kDecimals2},
        Record{&kReactance, rows({"", "", ""}, {{1, {"1m", "", "1K"}}}), {true, false, true},
               "1m00," + repeat("0H00,", 2) + repeat("0p00,", 3) + "6R28," + repeat("0R00,", 5) +
                   "1K00," + repeat("0m00,", 5) + kDecimals2},
        Record{&kTunedCircuit, rows({"", "", ""}, {{1, {"1u", "1n", ""}}}), {true, true, false},
               "1u00," + repeat("0H00,", 5) + "1n00," + repeat("0p00,", 5) + "5M03," +
                   repeat("0m00,", 5) + kDecimals2}),
    [](const ::testing::TestParamInfo<Record>& info) { return std::string(info.param.form->name); });

// 6 + 25 + 5 + 25 + 5 + 25 + 11 = 102, and for the tuned-circuit record 5 + 25 + 5 + 25 + 5 + 25 +
// 11 = 101.
TEST(RecordSizes, AreTheWorkedOnes) {
    EXPECT_EQ(("12V00," + repeat("0V00,", 5) + "2m00," + repeat("0A00,", 5) + "6K00," +
               repeat("0R00,", 5) + kDecimals2)
                  .size(),
              102u);
    EXPECT_EQ(("1u00," + repeat("0H00,", 5) + "1n00," + repeat("0p00,", 5) + "5M03," +
               repeat("0m00,", 5) + kDecimals2)
                  .size(),
              101u);
}

TEST_P(EachForm, RecordOfEighteenFullFieldsLoadsWhole) {
    // Sixteen characters in every box at 12 decimals: 317 bytes.
    const std::string full = "999m000000000000";
    with_form(*GetParam(), [&] {
        type_table(rows({full, full, full}));
        // Set to 12 decimals without a Calculate, so the boxes are saved exactly as typed.
        set_decimals(12);
        press("BtnSave");
    });
    ASSERT_EQ(file_bytes(GetParam()->file).size(), 317u);
    with_form(*GetParam(), [&] {
        press("BtnLoad");
        EXPECT_EQ(table(), rows({full, full, full}));
        EXPECT_EQ(decimals(), 12);
    });
    EXPECT_TRUE(presenter.messages.empty());
}

struct LoadCase {
    const TableFormUnderTest* form;
    const char* surplus;
    const char* first_box_at_five_decimals;  // "1" in TBox1 after Calculate
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.form->name; }

class Loads : public TableFormTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loads, SurplusFieldsAreReportedOnceEach) {
    const LoadCase& c = GetParam();
    std::string record;
    for (int k = 1; k <= 18; ++k) record += std::to_string(k) + ",";
    // Fields 1 to 18, then 5 as the decimals, then two surplus fields.
    write_file(c.form->file, record + "5,extra,another,");
    with_form(*c.form, [&] {
        press("BtnLoad");
        EXPECT_EQ(text("TBox1"), "1");
        EXPECT_EQ(text("TBox18"), "18");
        EXPECT_EQ(decimals(), 5);
        // One message for each surplus field, so two identical texts.
        EXPECT_EQ(message_texts(), (std::vector<std::string>{c.surplus, c.surplus}));
        // The loaded decimals are the form's from now on.
        press("BtnCalculate");
        // "1" is recalculated at the loaded 5 decimals, with the letter of column 0's notation.
        EXPECT_EQ(text("TBox1"), c.first_box_at_five_decimals);
    });
}

TEST_P(Loads, MissingFileIsReportedAndNothingChanges) {
    const LoadCase& c = GetParam();
    with_form(*c.form, [&] {
        type("TBox5", "4K7");
        press("BtnLoad");
        // The missing file leaves the typed box untouched.
        EXPECT_EQ(text("TBox5"), "4K7");
    });
    EXPECT_EQ(message_texts(), std::vector<std::string>{"File " + c.form->file + " is not present"});
}

TEST_P(Loads, UnwritableFileIsReportedAndTheFormStaysOpen) {
    const LoadCase& c = GetParam();
    // A directory at the file's path makes the save fail to open it.
    std::filesystem::create_directory(c.form->file);
    with_form(*c.form, [&] {
        press("BtnSave");
        EXPECT_TRUE(tk::window_exists(w()));
        press("BtnCalculate");
        // The form still calculates after the error; its empty boxes give a zero.
        EXPECT_EQ(text("TBox1").substr(0, 1), "0");
    });
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Cannot open file " + c.form->file + ", DOS error"});
}

TEST_P(Loads, FieldWithACommaIsNotSaved) {
    const LoadCase& c = GetParam();
    // An existing record, which must survive a save that is refused.
    write_file(c.form->file, "old record,");
    with_form(*c.form, [&] {
        type("TBox3", "1,5");
        press("BtnSave");
    });
    // A comma inside a field would split the record, so nothing is written and the old bytes stay.
    EXPECT_EQ(file_bytes(c.form->file), "old record,");
    ASSERT_EQ(presenter.messages.size(), 1u);
    // Only the file's name is checked in the message text.
    EXPECT_NE(presenter.messages[0].text.find(c.form->file), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Loads,
    ::testing::Values(LoadCase{&kOhmsLaw, "Error loading OhmsLaw.txt", "1V00000"},
                      LoadCase{&kReactance, "Loading error", "1H00000"},
                      LoadCase{&kTunedCircuit, "Error loading TunedCircuits.txt", "1H00000"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.form->name); });

// ---- Report and help ---------------------------------------------------------

TEST_F(TableFormTest, ReportAnswersOnlyOnTheTunedCircuitForm) {
    // The other two forms present nothing for this button.
    with_form(kOhmsLaw, [&] { press("BtnReport"); });
    with_form(kReactance, [&] { press("BtnReport"); });
    EXPECT_TRUE(presenter.messages.empty());
    with_form(kTunedCircuit, [&] { press("BtnReport"); });
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Report not yet coded"});
}

struct Help {
    const TableFormUnderTest* form;
    const char* window;
    const char* title;
    std::vector<std::string> labels;
    const char* label_with_text;
    const char* text;
};

void PrintTo(const Help& h, std::ostream* os) { *os << h.form->name; }

class Helps : public TableFormTest, public ::testing::WithParamInterface<Help> {};

TEST_P(Helps, OpensItsModalWindowAndReturnsWhenClosed) {
    const Help& h = GetParam();
    bool seen = false;
    with_form(*h.form, [&] {
        // Queued before the press, it runs inside the help window's nested event loop once that
        // window is up; closing it lets the press return.
        QTimer::singleShot(0, [&] {
            QWidget* help = tk::window_widget(h.window);
            ASSERT_NE(help, nullptr);
            // Stays false if the callback never ran, which the EXPECT after with_form catches.
            seen = true;
            EXPECT_EQ(help->windowTitle().toStdString(), h.title);
            EXPECT_TRUE(help->isModal());
            for (const std::string& name : h.labels)
                EXPECT_NE(tk::find_control(h.window, name), nullptr) << name;
            auto* label = qobject_cast<QLabel*>(tk::find_control(h.window, h.label_with_text));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text().toStdString(), h.text);
            help->close();
        });
        press("BtnTCHelp");
        // Closing the help window also removes it from the toolkit's windows.
        EXPECT_FALSE(tk::window_exists(h.window));
    });
    EXPECT_TRUE(seen);
}

// Every form opens its help with BtnTCHelp. The label texts are compared character for character,
// so they must match the forms' labels exactly.
INSTANTIATE_TEST_SUITE_P(
    Forms, Helps,
    ::testing::Values(
        Help{&kOhmsLaw, "OL_Hlp", "Help - Ohms Law",
             {"Label_OH1", "Label_OH2", "Label_OH3", "Label_OH4", "Label_OH5", "Label_OH6", "Label_OH7"},
             "Label_OH6",
             "Each column of text boxes holding the resistance current ansd voltage values may be "
             "individually cleared using the [clear] buttons."},
        Help{&kReactance, "Reac_Hlp", "Help - Reactance",
             {"Label_TCH1", "Label_TCH2", "Label_TCH4", "Label_TCH5", "Label_TCH6", "Label_TCH7",
              "Label_TCH8", "Label_TCH9", "Label_TCH10"},
             "Label_TCH2",
             "Values may be entered using conventional decimal notation or by using a unit "
             "multipler letter so for example 4.7 microhenries may be entered as 4u7"},
        Help{&kTunedCircuit, "TC_Hlp", "Help - Tuned Circuits",
             {"Label_TCH1", "Label_TCH2", "Label_TCH3", "Label_TCH4", "Label_TCH5", "Label_TCH6",
              "Label_TCH7", "Label_TCH8", "Label_TCH9", "Label_TCH10"},
             "Label_TCH10",
             "If the result exceeds the field size (16 characters)then an overflow (****) will "
             "occur."}),
    [](const ::testing::TestParamInfo<Help>& info) { return std::string(info.param.form->name); });

TEST_F(TableFormTest, ReactanceHelpHasNoThirdLabel) {
    with_form(kReactance, [&] {
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(tk::find_control("Reac_Hlp", "Label_TCH3"), nullptr);
            // Closed here even when the check fails, so the press returns without waiting for the
            // watchdog.
            if (QWidget* help = tk::window_widget("Reac_Hlp")) help->close();
        });
        press("BtnTCHelp");
    });
}

// EachForm's tests are defined above and instantiated here, one case for each form in kForms.
INSTANTIATE_TEST_SUITE_P(Forms, EachForm, ::testing::ValuesIn(kForms), form_name);

}  // namespace
}  // namespace voltara::testing

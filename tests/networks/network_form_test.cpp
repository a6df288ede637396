// What each network form shows and does besides Calculate and its file: its
// window and layout, help window, report, clear buttons and ending.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

#include "tests/networks/network_forms.h"
#include "toolkit/geometry.h"
#include "toolkit/procedures.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// Builds the object name of the k-th value box, e.g. tbox(7) gives "TBox7". The tests treat boxes
// 1 to 6 as the series column and 7 to 12 as the parallel column.
std::string tbox(int k) { return "TBox" + std::to_string(k); }

// The frame as each form builds it: the centred 630 by 450 window, the tool
// bar, the status bar, the spinner, and no control focused at opening (the
// spinner comes first in Tab order).
TEST_F(NetworkFormTest, EachFormOpensCentredWithItsFrame) {
    // The same checks run on all three forms, and SCOPED_TRACE tags each failure with the form's
    // name.
    for (const NetworkFormUnderTest* form : {&resistors(), &capacitors(), &inductors()}) {
        SCOPED_TRACE(form->name);
        with_form(*form, [&] {
            QWidget* w = window(form->window);
            // qWaitFor polls until the frame matches the centred 630 by 450 rectangle, so a window
            // placed after it is shown still passes. On failure the message prints the frame's
            // actual position and size.
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() == centred(630, 450); }))
                << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
                << w->frameGeometry().width() << "x" << w->frameGeometry().height();
            EXPECT_FALSE(w->isModal());
            // The window itself holds focus rather than a child, which is how "no control focused"
            // is checked.
            EXPECT_EQ(QApplication::focusWidget(), w);

            // Listed left to right as the tool bar should show them. Only the help button's object
            // name differs between forms, so it comes from the form.
            const std::pair<std::string, const char*> tools[] = {{"BtnLoad", "&Load"},
                                                                 {"BtnReport", "&Report"},
                                                                 {"BtnSave", "&Save"},
                                                                 {form->help_button, "&Help"},
                                                                 {"BtnExit", "e&Xit"}};
            // Starting at -1 lets a first button at x 0 pass. Each later button must lie strictly
            // right of the one before, which checks the order and not just presence.
            int previous_x = -1;
            for (const auto& [name, caption] : tools) {
                auto* button = qobject_cast<QToolButton*>(widget(name));
                ASSERT_NE(button, nullptr) << name;
                EXPECT_EQ(button->text().toStdString(), caption) << name;
                EXPECT_GT(button->x(), previous_x) << name;
                previous_x = button->x();
            }

            auto* bar = qobject_cast<QStatusBar*>(widget("StatusBar"));
            ASSERT_NE(bar, nullptr);
            // Takes the labels in child order, so parts[0] is the leftmost part. parts[2] is
            // counted but its text is not checked.
            const QList<QLabel*> parts = bar->findChildren<QLabel*>();
            ASSERT_EQ(parts.size(), 4);
            EXPECT_EQ(parts[0]->text().toStdString(), "Field width: 16");
            EXPECT_EQ(parts[1]->text().toStdString(), "Status: ");
            // The expected date comes from the toolkit's own date_text, so the test does not pin a
            // calendar date.
            EXPECT_EQ(parts[3]->text().toStdString(), tk::date_text());

            // The decimals spinner opens at 2 within 0 to 12, and its tooltip states that range.
            QSpinBox* spin = spinner();
            EXPECT_EQ(spin->value(), 2);
            EXPECT_EQ(spin->minimum(), 0);
            EXPECT_EQ(spin->maximum(), 12);
            EXPECT_EQ(spin->toolTip().toStdString(), "Range 0 - 12");
        });
    }
}

// One expected geometry, found by object name. Height is not compared.
struct Place {
    const char* control;
    int x;
    int y;
    int width;
};

struct LayoutCase {
    // Holds a function rather than a form, so the form accessor is only called when the case is
    // printed, named or run.
    const NetworkFormUnderTest& (*form)();
    const char* title;
    const char* component;  // caption stem
    const char* unit;
    std::vector<Place> places;
};

// GoogleTest uses this to print a parameter in failure output. It prints only the form's name, not
// the whole table.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.form().name; }

class Layout : public NetworkFormTest, public ::testing::WithParamInterface<LayoutCase> {};

// The places in which the three forms differ, and a few they share.
TEST_P(Layout, ShowsTheFormsOwnTitleCaptionsAndPlaces) {
    const LayoutCase& c = GetParam();
    with_form(c.form(), [&] {
        // The expected titles keep their trailing space, e.g. "Resistor Form ".
        EXPECT_EQ(window(form_window())->windowTitle().toStdString(), c.title);
        // Captions label_1 to label_12 read stem, number and colon, e.g. "Capacitor 3:".
        for (int k = 1; k <= 12; ++k) {
            auto* caption = qobject_cast<QLabel*>(widget("label_" + std::to_string(k)));
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text().toStdString(),
                      std::string(c.component) + " " + std::to_string(k) + ":");
        }
        // All fourteen labels from label_13 to label_26 carry the form's unit. In the places
        // tables, label_19 sits beside the series answer at y 320 and label_26 at x 565, y 320
        // beside the parallel answer.
        for (int n = 13; n <= 26; ++n) {
            auto* unit = qobject_cast<QLabel*>(widget("label_" + std::to_string(n)));
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->text().toStdString(), c.unit) << "label_" << n;
        }
        // Only the listed controls are placed-checked, so each form lists the positions where it
        // differs plus a few shared ones.
        for (const Place& p : c.places) {
            const QRect g = widget(p.control)->geometry();
            EXPECT_EQ(g.x(), p.x) << p.control;
            EXPECT_EQ(g.y(), p.y) << p.control;
            EXPECT_EQ(g.width(), p.width) << p.control;
        }
    });
}

// The name generator makes each test name from the form's name. The spinner's expected width is
// written as 50 + 15.
INSTANTIATE_TEST_SUITE_P(NetworkForms, Layout,
                         ::testing::Values(LayoutCase{resistors,
                                                      "Resistor Form ",
                                                      "Resistor",
                                                      "ohms",
                                                      {{"Label_S2", 320, 50, 100},
                                                       {"Label_T1", 10, 95, 100},
                                                       {"Label_P1", 320, 95, 100},
                                                       {"label_SAnswer", 10, 320, 120},
                                                       {"label_PAnswer", 320, 320, 130},
                                                       {"TBox1", 120, 135, 120},
                                                       {"label_1", 10, 140, 100},
                                                       {"label_13", 245, 140, 50},
                                                       {"TBox2", 120, 170, 120},
                                                       {"TBox7", 440, 140, 120},
                                                       {"label_19", 245, 320, 50},
                                                       {"label_26", 565, 320, 50},
                                                       {"label_25", 565, 290, 50},
                                                       {"TBox_SAnswer", 120, 320, 120},
                                                       {"TBox_PAnswer", 440, 320, 120},
                                                       {"BtnCalculate", 120, 45, 100},
                                                       {"BtnClrSeries", 120, 90, 100},
                                                       {"BtnClrParallel", 440, 90, 100},
                                                       {"Spn_2", 440, 45, 50 + 15}}},
                                           LayoutCase{capacitors,
                                                      "Capacitor Form ",
                                                      "Capacitor",
                                                      "F",
                                                      {{"Label_S2", 320, 50, 90},
                                                       {"Label_T1", 10, 95, 90},
                                                       {"Label_P1", 320, 95, 120},
                                                       {"label_SAnswer", 10, 320, 120},
                                                       {"label_PAnswer", 320, 320, 120},
                                                       {"TBox1", 120, 135, 120},
                                                       {"label_13", 245, 140, 50},
                                                       {"label_19", 245, 320, 50},
                                                       {"label_20", 565, 140, 50}}},
                                           LayoutCase{inductors,
                                                      "Inductor Form ",
                                                      "Inductor",
                                                      "H",
                                                      {{"Label_S2", 320, 50, 100},
                                                       {"Label_T1", 10, 95, 120},
                                                       {"Label_P1", 320, 95, 120},
                                                       {"label_SAnswer", 10, 320, 130},
                                                       {"label_PAnswer", 320, 320, 130},
                                                       {"TBox1", 120, 140, 120},
                                                       {"label_13", 245, 140, 15},
                                                       {"label_18", 245, 290, 15},
                                                       {"label_19", 245, 315, 15},
                                                       {"label_26", 565, 320, 15}}}),
                         [](const auto& info) { return std::string(info.param.form().name); });

// Tab walks the controls in the order the form creates them.
TEST_F(NetworkFormTest, TabFollowsTheCreationOrder) {
    // Fifteen stops in all: the three buttons, series boxes 1 to 6, the series answer, parallel
    // boxes 7 to 12, then the parallel answer.
    std::vector<std::string> order = {"BtnCalculate", "BtnClrSeries", "BtnClrParallel"};
    for (int k = 1; k <= 6; ++k) order.push_back(tbox(k));
    order.push_back("TBox_SAnswer");
    for (int k = 7; k <= 12; ++k) order.push_back(tbox(k));
    order.push_back("TBox_PAnswer");
    for (const NetworkFormUnderTest* form : {&resistors(), &capacitors(), &inductors()}) {
        with_form(*form, [&] {
            // Starting on the spinner, first in Tab order, makes the first Tab land on
            // BtnCalculate.
            spinner()->setFocus(Qt::TabFocusReason);
            for (const std::string& name : order) {
                press(Qt::Key_Tab);
                // Each expectation names both the form and the control, so a failure shows where
                // the Tab walk went astray.
                EXPECT_TRUE(has_focus(name)) << form->name << ": " << name;
            }
        });
    }
}

// ---- help windows

struct HelpCase {
    const NetworkFormUnderTest& (*form)();
    // Object name of the help window; the label names are built from label_prefix.
    const char* window;
    const char* title;
    // outer_width and outer_height are the frame size the centred help window must have.
    int outer_width;
    int outer_height;
    const char* label_prefix;
    // width is shared by all seven labels, and rows gives each label's y. texts and rows are
    // indexed together.
    int width;
    std::vector<int> rows;
    std::vector<std::string> texts;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.form().name; }

class Help : public NetworkFormTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(Help, OpensModalWithTheFormsSevenLabels) {
    const HelpCase& c = GetParam();
    with_form(c.form(), [&] {
        bool seen = false;
        // The check is queued before the click. The help window is modal, so the timer fires while
        // the click is still waiting on it, and closing it lets the click return.
        QTimer::singleShot(0, [&] {
            QWidget* help = window(c.window);
            if (help == nullptr) return;
            seen = true;
            EXPECT_EQ(help->windowTitle().toStdString(), c.title);
            EXPECT_TRUE(help->isModal());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return help->frameGeometry() == centred(c.outer_width, c.outer_height); }))
                << help->frameGeometry().width() << "x" << help->frameGeometry().height();
            for (std::size_t i = 0; i < c.texts.size(); ++i) {
                // Labels are numbered from 1, e.g. Label_RH1 to Label_RH7 for resistors.
                const std::string name = c.label_prefix + std::to_string(i + 1);
                auto* label = qobject_cast<QLabel*>(control(c.window, name));
                // ADD_FAILURE and continue keep the loop going, so help->close() below still runs.
                // An early return would leave the modal window open.
                if (label == nullptr) {
                    ADD_FAILURE() << name << " is not a label";
                    continue;
                }
                EXPECT_EQ(label->text().toStdString(), c.texts[i]) << name;
                // Every label is expected at x 10, its row's y, the case's width and a height of
                // 100. For example, resistor label 4 should be QRect(10, 170, 600, 100).
                EXPECT_EQ(label->geometry(), QRect(10, c.rows[i], c.width, 100)) << name;
                EXPECT_TRUE(label->wordWrap()) << name;
            }
            help->close();
        });
        click(c.form().help_button);
        EXPECT_TRUE(seen);
        // After the click returns, the help window must be gone while the form stays open.
        EXPECT_FALSE(tk::window_exists(c.window));
        EXPECT_TRUE(form_open());
    });
}

// kValues and kOverflow are shared word for word by all three help windows.
const std::string kValues =
    "Values may be entered using conventional decimal notation e.g. 4.7 or the decimal point may "
    "be replaced by the following multiplier characters:";
const std::string kOverflow =
    "If the result exceeds the field size (16 characters)then an overflow (****) will occur.";

// The window sizes differ per form: resistors 620 by 450, capacitors 600 by 380 and inductors 600
// by 390. The label width is 20 less than the window width in each case.
INSTANTIATE_TEST_SUITE_P(
    NetworkForms, Help,
    ::testing::Values(
        HelpCase{resistors,
                 "ResHlp_1",
                 "Help - Resistors",
                 620,
                 450,
                 "Label_RH",
                 600,
                 {10, 60, 100, 170, 220, 260, 310},
                 {"This resistor form allows the user to calculate the results of connecting from "
                  "one to six resistors in series and parallel.",
                  kValues,
                  "p = pico, n = nano, u = micro, m = milli, . or R = times 1, K = thousand, M = "
                  "million, G = thousand million.  Results will always be displayed using the "
                  "multipliers.",
                  "So 4K7 = 4700 ohms 1m2 = 0.0012 ohms, 3M3 = 3,300,000 ohms etc. Note the case "
                  "sensitivity.",
                  "Incorrect data entry will result in a simple error message.",
                  "The two columns of text boxes holding the resistor values may be individually "
                  "cleared using the [clear] buttons.",
                  kOverflow}},
        HelpCase{capacitors,
                 "CapHlp_1",
                 "Help - Capacitors",
                 600,
                 380,
                 "Label_CH",
                 580,
                 {10, 60, 100, 150, 180, 230, 280},
                 {"This capacitor form allows the user to calculate the results of connecting "
                  "from one to six capacitors in series and parallel.",
                  kValues,
                  "f = femto, p = pico, n = nano, u = micro, m = milli, . or F = times 1. Results "
                  "will always be displayed using the multipliers.",
                  "So 1n2 = 1.2 nanoF, 3p3 = 3.3 picoF etc. Note the case sensitivity.",
                  "Incorrect data entry will result in a simple error message. Empty fields will "
                  "be ignored.",
                  "The two columns of text boxes holding the capacitor values may be individually "
                  "cleared using the [clear] buttons.",
                  kOverflow}},
        HelpCase{inductors,
                 "IndHlp_1",
                 "Help - Inductors",
                 600,
                 390,
                 "Label_IH",
                 580,
                 {10, 60, 110, 160, 210, 250, 300},
                 {"This inductor form allows the user to calculate the results of connecting from "
                  "one to six inductors in series and parallel.",
                  kValues,
                  "p = pico, n = nano, u = micro, m = milli, . or H = times 1, K = thousand.  "
                  "Results will always be displayed using the multipliers.",
                  "So 1K2 = 1200 henries 1m2 = 0.0012 henries, 3n3 = 3.3 nanohenries etc. Note "
                  "the case sensitivity.",
                  "Incorrect data entry will result in a simple error message.",
                  "The two columns of text boxes holding the inductor values may be individually "
                  "cleared using the [clear] buttons.",
                  kOverflow}}),
    [](const auto& info) { return std::string(info.param.form().name); });

// Alt+H follows the "&Help" mnemonic. Only the inductor form is exercised, and the queued close
// lets the key press return.
TEST_F(NetworkFormTest, AltHOpensTheHelpWindowAsTheButtonDoes) {
    with_form(inductors(), [&] {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* help = tk::window_widget("IndHlp_1");
            seen = help != nullptr;
            if (help != nullptr) help->close();
        });
        press(Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(seen);
    });
}

// ---- report, clear, ending

TEST_F(NetworkFormTest, ReportAnswersThatItIsNotYetCoded) {
    // The capacitor form's answer lacks the leading "Report", so each form carries its own
    // expected text.
    const std::pair<const NetworkFormUnderTest*, const char*> answers[] = {
        {&resistors(), "Report not yet coded"},
        {&capacitors(), "Not yet coded"},
        {&inductors(), "Report not yet coded"},
    };
    for (const auto& [form, answer] : answers) {
        // The presenter persists across the loop, so its messages are cleared before each form is
        // checked.
        presenter.messages.clear();
        with_form(*form, [&] {
            // A typed value must survive the report unchanged.
            type("TBox1", "1");
            click("BtnReport");
            EXPECT_EQ(message_texts(), std::vector<std::string>{answer}) << form->name;
            EXPECT_EQ(text("TBox1"), "1");
        });
    }
}

TEST_F(NetworkFormTest, EachClearEmptiesItsOwnColumnOnly) {
    with_form(resistors(), [&] {
        // All twelve inputs hold "1K". Both answers are set directly through the toolkit, so no
        // Calculate is needed.
        fill_inputs(resistors(), "1K");
        tk::set_text("Res_Frm", "TBox_SAnswer", "6K00");
        tk::set_text("Res_Frm", "TBox_PAnswer", "166R67");
        // Sets the decimals to 4 so the test can show that clearing leaves the spinner alone.
        type_decimals("4");
        // Series clear empties boxes 1 to 6 and the series answer only. The parallel column, its
        // answer and the spinner keep their values.
        click("BtnClrSeries");
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(text(tbox(k)), "") << tbox(k);
        EXPECT_EQ(text("TBox_SAnswer"), "");
        for (int k = 7; k <= 12; ++k) EXPECT_EQ(text(tbox(k)), "1K") << tbox(k);
        EXPECT_EQ(text("TBox_PAnswer"), "166R67");
        EXPECT_EQ(spinner()->value(), 4);

        click("BtnClrParallel");
        for (int k = 7; k <= 12; ++k) EXPECT_EQ(text(tbox(k)), "") << tbox(k);
        EXPECT_EQ(text("TBox_PAnswer"), "");
        // Neither clear shows any message.
        EXPECT_TRUE(presenter.messages.empty());
    });
}

TEST_F(NetworkFormTest, TheCloseBoxAndAltXEndTheFormAsExitDoes) {
    // The resistor form is ended through its close box. The capacitor form on the next line uses
    // Alt+X, the e&Xit mnemonic. Neither may show a message.
    with_form(resistors(), [&] { window("Res_Frm")->close(); });
    with_form(capacitors(), [&] { press(Qt::Key_X, Qt::AltModifier); });
    EXPECT_TRUE(presenter.messages.empty());
}

// The procedures run under their own names, so that a fatal report names
// them (the launcher names the open procedure; see the end-to-end test).

// Records the chain of running procedures whenever the watched box gets the
// focus.
class FocusChain : public QObject {
public:
    // Holds the chain from the latest FocusIn; each new focus overwrites it.
    std::vector<std::string> chain;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) chain = tk::call_chain();
        // Passes the event on to the base class, so the filter only observes and never consumes
        // it.
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(NetworkFormTest, ProceduresRunUnderTheirOwnNames) {
    struct Case {
        const NetworkFormUnderTest* form;
        // calculate, report, load, save, help, key, navigate
        std::vector<std::vector<std::string>> chains;
    };
    // There is one chain per action in the order the test drives them: calculate, report, load,
    // save, help, then the Down key. The key entry expects two names, e.g. KYPRC then RNAV for
    // resistors.
    const Case cases[] = {
        {&resistors(),
         {{"RESCALC"}, {"RESREPORT"}, {"RESLOAD"}, {"RESSAVE"}, {"RESHLP"}, {"KYPRC", "RNAV"}}},
        {&capacitors(),
         {{"CAPCALC"}, {"CAPREPORT"}, {"CAPLOAD"}, {"CAPSAVE"}, {"CAPHLP"}, {"KYPRCC", "CNAV"}}},
        {&inductors(),
         {{"INDCALC"}, {"INDREPORT"}, {"INDLOAD"}, {"INDSAVE"}, {"INDHLP"}, {"KYPRCI", "INAV"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form->name);
        std::vector<std::vector<std::string>> chains;
        // Each presented message records the chain running at that moment, so every
        // message-producing click adds exactly one entry.
        presenter.on_present = [&](const tk::Message&) { chains.push_back(tk::call_chain()); };
        with_form(*c.form, [&] {
            // The "?" makes Calculate fail with an entry message, which supplies the first chain.
            type("TBox1", "?");
            click("BtnCalculate");  // the entry message
            click("BtnReport");     // the report's answer
            click("BtnLoad");       // no file yet
            // A comma in TBox2 makes Save refuse with a message, supplying the save chain.
            type("TBox2", ",");
            click("BtnSave");  // refused for the comma
            // The help procedure shows no message, so its chain is read from inside the modal
            // window's wait, and the window is then closed.
            QTimer::singleShot(0, [&] {
                chains.push_back(tk::call_chain());
                if (QWidget* help = QApplication::activeModalWidget()) help->close();
            });
            click(c.form->help_button);
            // Focus goes back to the form after the help window closes, so the Down key reaches
            // its controls.
            QWidget* form = window(c.form->window);
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            // The filter object lives on the stack and is removed before it goes out of scope,
            // capturing only the focus change caused by the Down key.
            FocusChain focus;
            box("TBox1")->installEventFilter(&focus);
            // The Down key must move focus onto TBox1 for a chain to be recorded. Otherwise
            // focus.chain stays empty and the comparison fails.
            press(Qt::Key_Down);
            box("TBox1")->removeEventFilter(&focus);
            chains.push_back(focus.chain);
        });
        // Resets the hook, since its lambda refers to the local chains vector that ends with this
        // iteration.
        presenter.on_present = nullptr;
        EXPECT_EQ(chains, c.chains);
    }
}

}  // namespace
}  // namespace voltara::testing

// The pieces of a form's frame: control placement and sizes, the tool bar, the
// status bar with its clock, labels, push buttons and check boxes.
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// Every test in this file defines, fills and looks up its window under this one name, so control
// lookups below all pass it.
constexpr const char* kForm = "Frm_Frm";

// Fixture for the frame tests: SetUp defines the empty form, add_frame fills in the spinner,
// status bar and tool bar, and clicks records which tool bar handlers have run.
class FrameTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The form must exist before any add_ call, since each of them names it; the base SetUp
        // runs first so its own state is ready before the form is defined.
        tk::define_window(kForm, "Frame", 0, 0, 630, 450, tk::WindowKind::Form);
    }

    // The frame of the network forms, in their order of definition.
    void add_frame() {
        // Only the column, row, value and maximum are set here; every other field keeps its
        // default.
        tk::SpinnerSpec settings;
        settings.col = 440;
        settings.row = 45;
        settings.value = 2;
        settings.maximum = 12;
        tk::add_spinner(kForm, "Spn_2", settings, {"GTDPNUM", [] {}});
        // The first part is given width 0 and takes whatever width the other three leave; the 300,
        // 90 and 115 widths here are the ones the status bar tests expect back unchanged.
        tk::add_status_bar(kForm, "StatusBar",
                           {{tk::StatusPart::Kind::Text, "Field width: 16", 0},
                            {tk::StatusPart::Kind::Text, "Status: ", 300},
                            {tk::StatusPart::Kind::Clock, "", 90},
                            {tk::StatusPart::Kind::Date, "", 115}});
        // Five buttons, placed left to right in this order. Only the Load handler does anything:
        // it pushes "load" into clicks, so a test can see that a click reached it.
        tk::add_tool_bar(kForm, "ToolBar_1",
                         {{"BtnLoad", "&Load", {"LOAD", [this] { clicks.push_back("load"); }}},
                          {"BtnReport", "&Report", {"REPORT", [] {}}},
                          {"BtnSave", "&Save", {"SAVE", [] {}}},
                          {"BtnRHelp", "&Help", {"HELP", [] {}}},
                          {"BtnExit", "e&Xit", {"EXIT", [] {}}}});
    }

    // Runs the script through with_window with its default way of showing the form; the border
    // test, which reads pixels, waits for the window to be exposed itself.
    void with_form(const std::function<void()>& script) { with_window(kForm, script); }

    // Collects every QLabel under the status bar; the result is empty when no control is named
    // StatusBar or it is not a QStatusBar. The tests index it as parts 0 to 3 in the order
    // add_frame gave them.
    std::vector<QLabel*> status_parts() {
        std::vector<QLabel*> parts;
        if (auto* bar = qobject_cast<QStatusBar*>(control(kForm, "StatusBar"))) {
            for (QLabel* part : bar->findChildren<QLabel*>()) parts.push_back(part);
        }
        return parts;
    }

    // Filled only by the Load button's handler.
    std::vector<std::string> clicks;
};

TEST_F(FrameTest, ControlsStandAtTheirColumnAndRowOfTheClientAreaUnderTheToolBar) {
    add_frame();
    tk::add_label(kForm, "Label_S2", 350, 50, "Decimals:", 90);
    tk::add_button(kForm, "BtnCalculate", 100, 45, "Calculate", {"RESCALC", [] {}});
    tk::add_button(kForm, "BtnClr1", 10, 120, "C", {"OLCLEAR", [] {}}, 20);
    tk::add_text_box(kForm, "TBox1", 80, 135, 130);
    tk::add_check_box(kForm, "ChkVoltages", 68, 85, "Voltages", 100, true);
    with_form([&] {
        QWidget* form = window(kForm);
        // Expected places are in form coordinates. Widths not given to an add_ call come out as
        // defaults, for example BtnCalculate at 100 by 28 and the spinner at 65 by 24.
        const struct {
            const char* name;
            QRect geometry;
        } expected[] = {
            {"Spn_2", QRect(440, 45, 65, 24)},         {"Label_S2", QRect(350, 50, 90, 24)},
            {"BtnCalculate", QRect(100, 45, 100, 28)}, {"BtnClr1", QRect(10, 120, 20, 28)},
            {"TBox1", QRect(80, 135, 130, 24)},        {"ChkVoltages", QRect(68, 85, 100, 28)},
        };
        for (const auto& e : expected) {
            SCOPED_TRACE(e.name);
            // An ASSERT inside the script returns from the lambda, so one missing control ends the
            // remaining checks of this script.
            QWidget* w = control(kForm, e.name);
            ASSERT_NE(w, nullptr);
            // mapTo adds up every offset between the control and the form, so a control nested
            // under the tool bar or in a client widget is still measured from the form's top left.
            EXPECT_EQ(QRect(w->mapTo(form, QPoint(0, 0)), w->size()), e.geometry);
        }

        // The tool bar lies over the top of the same client area, the status
        // bar along its bottom, both the full width.
        QWidget* tool_bar = control(kForm, "ToolBar_1");
        QWidget* status_bar = control(kForm, "StatusBar");
        EXPECT_EQ(tool_bar->mapTo(form, QPoint(0, 0)), QPoint(0, 0));
        EXPECT_EQ(tool_bar->width(), form->width());
        EXPECT_LE(tool_bar->height(), 45);  // clear of the controls at row 45
        // The point just below the status bar's last row must land on the form's height, so the
        // bar reaches the form's bottom edge exactly.
        EXPECT_EQ(status_bar->mapTo(form, QPoint(0, status_bar->height())),
                  QPoint(0, form->height()));
        EXPECT_EQ(status_bar->width(), form->width());

        // Names are matched without regard to case.
        EXPECT_EQ(tk::find_control(kForm, "tbox1"), control(kForm, "TBox1"));
        EXPECT_EQ(control(kForm, "TBox1")->objectName(), QStringLiteral("TBox1"));
    });
}

TEST_F(FrameTest, ToolBarButtonsAreFlatTextButtonsAllAsWideAsTheWidestCaption) {
    add_frame();
    with_form([&] {
        const char* names[] = {"BtnLoad", "BtnReport", "BtnSave", "BtnRHelp", "BtnExit"};
        const char* shown[] = {"Load", "Report", "Save", "Help", "eXit"};
        auto* first = qobject_cast<QToolButton*>(control(kForm, "BtnLoad"));
        ASSERT_NE(first, nullptr);
        const QFontMetrics metrics(first->font());
        // Starts at -1 so the first button passes the left-to-right check even at x 0.
        int previous_right = -1;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(names[i]);
            auto* button = qobject_cast<QToolButton*>(control(kForm, names[i]));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->width(), first->width());
            // Width is measured against the caption without its ampersand, while each button must
            // also match the first one's width, so all share the widest caption.
            EXPECT_GE(button->width(), metrics.horizontalAdvance(QString::fromLatin1(shown[i])));
            EXPECT_GE(button->width(), 30);
            EXPECT_GE(button->height(), 20);
            EXPECT_TRUE(button->autoRaise());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
            EXPECT_GT(button->x(), previous_right);  // left to right in order
            previous_right = button->geometry().right();
        }
        // The button text keeps the ampersand as given.
        EXPECT_EQ(first->text(), QStringLiteral("&Load"));

        // A click must run the LOAD handler exactly once, leaving a single entry in clicks.
        QTest::mouseClick(first, Qt::LeftButton);
        EXPECT_EQ(clicks, std::vector<std::string>{"load"});
    });
}

TEST_F(FrameTest, TheToolBarHasABorder) {
    add_frame();
    with_form([&] {
        QWidget* form = window(kForm);
        // The window must be exposed before its pixels are read, or the image would not show the
        // painted bar.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QWidget* bar = control(kForm, "ToolBar_1");
        const QImage image = shown(form);
        // The bar starts at the form's origin, so bar coordinates double as image coordinates
        // here.
        const int bottom = bar->height() - 1;
        const int right = bar->width() - 1;
        // Right of the last button the bar holds nothing but its border.
        const int empty = control(kForm, "BtnExit")->mapTo(form, QPoint(0, 0)).x() +
                          control(kForm, "BtnExit")->width() + 20;
        // The sample column must still be 20 pixels inside the right edge, so it reads the bar's
        // inside rather than its border.
        ASSERT_LT(empty, right - 20);
        const QRgb inside = image.pixel(empty, bar->height() / 2);
        const QRgb below = image.pixel(empty, bottom + 5);  // the client area under the bar
        // The bottom edge stands out from the bar's inside and from the client
        // area under it, over the whole width; so do the top, left and right.
        for (int x : {1, empty, right - 1}) {
            EXPECT_NE(image.pixel(x, bottom), inside) << "bottom, column " << x;
            EXPECT_NE(image.pixel(x, bottom), below) << "bottom, column " << x;
            EXPECT_NE(image.pixel(x, 0), inside) << "top, column " << x;
        }
        EXPECT_NE(image.pixel(0, bar->height() / 2), inside) << "left";
        EXPECT_NE(image.pixel(right, bar->height() / 2), inside) << "right";
        // The border lies round the buttons, not over them.
        for (const char* name : {"BtnLoad", "BtnExit"}) {
            const QRect button(control(kForm, name)->mapTo(form, QPoint(0, 0)),
                               control(kForm, name)->size());
            // Each button must lie strictly between row 0 and the bottom edge row, so the border
            // never passes over a button.
            EXPECT_GT(button.top(), 0) << name;
            EXPECT_LT(button.bottom(), bottom) << name;
        }
    });
}

// A form made narrower than its status bar's parts: each part stays within
// its own place, left to right without overlapping, so that no text prints
// over another part's; the first part gives up its width first, the others
// keep theirs and are cut off by the window's edge.
TEST_F(FrameTest, StatusBarPartsNeverOverlapWhenTheFormIsNarrow) {
    add_frame();
    with_form([&] {
        QWidget* form = window(kForm);
        QWidget* bar = control(kForm, "StatusBar");
        std::vector<QLabel*> parts = status_parts();
        ASSERT_EQ(parts.size(), 4u);
        // Widths from add_frame; 0 marks the first part, whose width changes with the form and is
        // not compared.
        const int fixed[] = {0, 300, 90, 115};
        // The three fixed parts need 505 pixels, so from 500 down the form is narrower than its
        // parts and the first part must give way.
        for (int width : {630, 560, 500, 400, 250, 120}) {
            SCOPED_TRACE("form " + std::to_string(width) + " wide");
            form->resize(width, 450);
            // resize can take effect later, so the test waits until the new width is in place.
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->width() == width; }));
            // Forces the status bar's layout to run now, so the part geometries read below reflect
            // the new width.
            bar->layout()->activate();
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const QRect place = parts[i]->geometry();
                if (fixed[i] > 0) {
                    EXPECT_EQ(place.width(), fixed[i]) << "part " << i + 1;
                }
                if (i + 1 < parts.size()) {
                    EXPECT_LE(place.right(), parts[i + 1]->geometry().left()) << "part " << i + 1;
                }
            }
            // At every width the bar stays at the left edge and ends at the form's bottom.
            EXPECT_EQ(bar->x(), 0);
            EXPECT_EQ(bar->y() + bar->height(), form->height());
        }
        // Wide enough again: the first part has its width back.
        form->resize(630, 450);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->width() == 630; }));
        bar->layout()->activate();
        // More than 50 pixels shows the first part grew again rather than staying squeezed.
        EXPECT_GT(parts[0]->width(), 50);
        EXPECT_EQ(bar->width(), 630);
    });
}

TEST_F(FrameTest, StatusBarPartsAndTheClockTickingEverySecond) {
    add_frame();
    with_form([&] {
        auto* bar = qobject_cast<QStatusBar*>(control(kForm, "StatusBar"));
        ASSERT_NE(bar, nullptr);
        // The size grip is off, so no grip takes room at the bar's right end.
        EXPECT_FALSE(bar->isSizeGripEnabled());
        std::vector<QLabel*> parts = status_parts();
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(parts[0]->text(), QStringLiteral("Field width: 16"));
        EXPECT_EQ(parts[1]->text(), QStringLiteral("Status: "));
        // The date part must show the same text as tk::date_text at the time of the check.
        EXPECT_EQ(parts[3]->text(), QString::fromStdString(tk::date_text()));
        EXPECT_EQ(parts[1]->width(), 300);
        EXPECT_EQ(parts[2]->width(), 90);
        EXPECT_EQ(parts[3]->width(), 115);
        // The first part takes what the others leave.
        EXPECT_GT(parts[0]->width(), 50);
        EXPECT_LT(parts[0]->x(), parts[1]->x());
        EXPECT_LT(parts[1]->x(), parts[2]->x());
        EXPECT_LT(parts[2]->x(), parts[3]->x());

        // Two digits each for hours, minutes and seconds, nothing before or after.
        const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
        const QString opened = parts[2]->text();
        EXPECT_TRUE(clock.match(opened).hasMatch()) << opened.toStdString();
        // A clock ticking each second must change its text within 2000 ms; qWaitFor keeps
        // processing events while it waits.
        EXPECT_TRUE(QTest::qWaitFor([&] { return parts[2]->text() != opened; }, 2000));
        EXPECT_TRUE(clock.match(parts[2]->text()).hasMatch());
    });
}

TEST_F(FrameTest, ClockTicksWhileAProcedureWaitsInAMessageBox) {
    add_frame();
    QString before;
    QString during;
    // Runs while the message is being presented, that is while the RESCALC handler is still inside
    // plain_box; the wait below processes events, so the clock can only change if its ticks are
    // still delivered then.
    presenter.on_present = [&](const tk::Message&) {
        before = status_parts()[2]->text();
        // The box is up; the event loop goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return status_parts()[2]->text() != before; }, 2000));
        during = status_parts()[2]->text();
    };
    tk::add_button(kForm, "BtnCalculate", 100, 45, "Calculate",
                   {"RESCALC", [] { tk::plain_box("Formatting error or missing data"); }});
    with_form([&] { QTest::mouseClick(control(kForm, "BtnCalculate"), Qt::LeftButton); });
    // Exactly one message was presented, with the handler's text.
    ASSERT_EQ(message_texts(), std::vector<std::string>{"Formatting error or missing data"});
    // Only true if the clock text changed while the message was up.
    EXPECT_NE(before, during);
}

TEST_F(FrameTest, LabelsWrapAndButtonsAndCheckBoxesAct) {
    std::vector<std::string> runs;
    // Width 120 and height 100 are both given; the ampersand must come back as a plain character
    // in the label text.
    tk::add_label(kForm, "Label_H1", 10, 10,
                  "Values may be entered using conventional & decimal notation", 120, 100);
    tk::add_button(kForm, "BtnCalculate", 100, 150, "Calculate",
                   {"RESCALC", [&] { runs.push_back("calc"); }});
    tk::add_check_box(kForm, "ChkCurrents", 255, 150, "Currents", 100, false);
    with_form([&] {
        auto* label = qobject_cast<QLabel*>(control(kForm, "Label_H1"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        EXPECT_EQ(label->text(),
                  QStringLiteral("Values may be entered using conventional & decimal notation"));
        EXPECT_EQ(label->size(), QSize(120, 100));

        auto* button = qobject_cast<QPushButton*>(control(kForm, "BtnCalculate"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Calculate"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(runs, std::vector<std::string>{"calc"});

        auto* check = qobject_cast<QCheckBox*>(control(kForm, "ChkCurrents"));
        ASSERT_NE(check, nullptr);
        EXPECT_FALSE(tk::is_checked(kForm, "ChkCurrents"));
        // Clicks at (8, 14), near the left end and within the box's height.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, 14));
        // is_checked also finds the box by a lowercase name.
        EXPECT_TRUE(tk::is_checked(kForm, "chkcurrents"));
        // Setting the state through the toolkit must untick the widget itself.
        tk::set_checked(kForm, "ChkCurrents", false);
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(runs.size(), 1u);  // ticking runs nothing

        // Check boxes and push buttons take part in Tab.
        EXPECT_TRUE(check->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
    });
}

}  // namespace
}  // namespace voltara::testing

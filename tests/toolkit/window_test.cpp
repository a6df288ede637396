// Toolkit windows: names, definition and placement, activation in a nested
// loop, release and the close box, hiding and showing, modal windows and the
// activation after them, menus.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "toolkit/geometry.h"
#include "toolkit/help_window.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr const char* kForm = "Core_Frm";
constexpr const char* kHelp = "Core_Hlp";
constexpr const char* kMain = "Core_Main";

// The width comes from the full screen geometry but the height from the available geometry, which
// leaves out areas such as a task bar; every placement expectation below is computed against this
// mixed size.
tk::Size screen_area() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return {screen->geometry().width(), screen->availableGeometry().height()};
}

class WindowTest : public GuiTest {
protected:
    // This runs after every test, so discard_window is called here on all three names, including
    // ones the test never defined.
    void TearDown() override {
        for (const char* name : {kHelp, kForm, kMain}) tk::discard_window(name);
        GuiTest::TearDown();
    }

    // The sizes are the outer size: the test below finds them again in frameGeometry, not in the
    // client size. The trailing space in the title is kept as it stands and checked.
    void define_form(int width = 630, int height = 450) {
        tk::define_window(kForm, "Core Form ", 0, 0, width, height, tk::WindowKind::Form);
    }
};

// Lookups of windows and controls ignore case but not length: "Core_Frm2" is a different name, not
// a prefix match.
TEST_F(WindowTest, NamesAreMatchedWithoutRegardToCase) {
    define_form();
    tk::add_label(kForm, "Label_1", 10, 10, "text", 100);
    EXPECT_TRUE(tk::window_exists("core_frm"));
    EXPECT_TRUE(tk::window_exists("CORE_FRM"));
    EXPECT_FALSE(tk::window_exists("Core_Frm2"));
    // Comparing the pointers shows that both spellings reach one widget, not two windows.
    EXPECT_EQ(tk::window_widget("cOrE_fRm"), tk::window_widget(kForm));
    ASSERT_NE(tk::find_control(kForm, "Label_1"), nullptr);
    EXPECT_EQ(tk::find_control("CORE_FRM", "LABEL_1"), tk::find_control(kForm, "label_1"));
    // A control that was never added yields nullptr rather than an error.
    EXPECT_EQ(tk::find_control(kForm, "Label_2"), nullptr);
}

TEST_F(WindowTest, DefinedHiddenAtTheOuterSizeAndCentredWithoutShowing) {
    define_form(630, 450);
    QWidget* widget = window(kForm);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->windowTitle(), "Core Form ");
    EXPECT_EQ(widget->frameGeometry(), QRect(0, 0, 630, 450));
    EXPECT_TRUE(widget->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(widget->windowFlags() & Qt::WindowMaximizeButtonHint);

    // centre takes the name in any case and only moves the window; it stays hidden, as the last
    // expectation checks.
    tk::centre("core_frm");
    tk::Size area = screen_area();
    // Each case below halves the spare room; for example, a 1920x1040 area would put a 630x450
    // frame at (645, 295).
    tk::Point expected = tk::centred_position(area.width, area.height, {630, 450});
    EXPECT_EQ(widget->frameGeometry(), QRect(expected.x, expected.y, 630, 450));
    EXPECT_FALSE(widget->isVisible());
}

// A form is not made smaller for a small screen: where it does not fit, its
// top left corner stays on the screen, its title bar and tool bar in reach.
TEST_F(WindowTest, AFormLargerThanTheScreenIsCentredWithItsTopLeftOnTheScreen) {
    // Only a dimension that does not fit is pinned to 0; the other is still centred by halving its
    // spare room.
    const tk::Size area = screen_area();
    const struct {
        int width;
        int height;
        QPoint top_left;
    } cases[] = {
        {630, area.height + 50, {(area.width - 630) / 2, 0}},   // too high
        {area.width + 101, 300, {0, (area.height - 300) / 2}},  // too wide
        {area.width + 100, area.height + 200, {0, 0}},          // both
    };
    for (const auto& c : cases) {
        // Failures are labelled with the case's size, such as "630x1090" on a 1040-high area.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        define_form(c.width, c.height);
        QWidget* widget = window(kForm);
        tk::centre(kForm);
        EXPECT_EQ(widget->frameGeometry(), QRect(c.top_left, QSize(c.width, c.height)));
        // Discarding inside the loop lets the next case define the same name afresh.
        tk::discard_window(kForm);
    }
}

TEST_F(WindowTest, ControlsOfAFormStartAtItsTopLeftAndOfTheMainWindowBelowTheMenuBar) {
    define_form();
    tk::add_label(kForm, "Label_1", 10, 20, "form", 100);
    tk::define_window(kMain, "Main", 0, 0, 600, 300, tk::WindowKind::Main);
    // The popup gives the main window a menu bar, which the test looks up below to find the offset
    // of the client area.
    tk::add_popup(kMain, "Menu");
    tk::add_label(kMain, "Label_1", 10, 20, "main", 100);
    QWidget* form = window(kForm);
    QWidget* main = window(kMain);
    // Only the main window is shown; the form's label is checked by widget coordinates alone.
    main->show();
    EXPECT_EQ(control(kForm, "Label_1")->mapTo(form, QPoint(0, 0)), QPoint(10, 20));
    auto* bar = main->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->height(), 0);
    // For example, a 25-pixel menu bar puts a label added at (10, 20) at (10, 45) in the main
    // window's coordinates.
    EXPECT_EQ(control(kMain, "Label_1")->mapTo(main, QPoint(0, 0)), QPoint(10, 20 + bar->height()));
    // The outer size holds the menu bar (and the border, once the window
    // system has put one around the shown window).
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->frameGeometry().size() == QSize(600, 300); }))
        << main->frameGeometry().width() << "x" << main->frameGeometry().height();
}

// QPointer turns null when its QObject is deleted, so the checks after the activation prove that
// the window and its label were destroyed, not merely hidden.
TEST_F(WindowTest, ActivationShowsTheWindowAndReleaseEndsItDestroyingTheControls) {
    define_form();
    tk::add_label(kForm, "Label_1", 10, 10, "text", 100);
    tk::end_definition(kForm);
    QPointer<QWidget> widget = window(kForm);
    QPointer<QWidget> label = control(kForm, "Label_1");
    bool was_active = false;
    // Activation uses an upper-case name and release a lower-case one, so the same case folding
    // holds in this path too.
    while_open([] { tk::activate("CORE_FRM"); },
               [&] {
                   // qWaitForWindowActive waits, up to its default timeout, for the window system
                   // to activate the form.
                   was_active = QTest::qWaitForWindowActive(widget.data()) && widget->isVisible();
                   // The release runs inside a named procedure started by tk::run, as an event
                   // handler of the form would.
                   tk::run({"CORE_EXIT", [] { tk::release("core_frm"); }});
               });
    EXPECT_TRUE(was_active);
    EXPECT_FALSE(tk::window_exists(kForm));
    EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(label.isNull());
}

TEST_F(WindowTest, ReleaseWaitsUntilTheReleasingProcedureHasReturned) {
    define_form();
    tk::end_definition(kForm);
    QPointer<QWidget> widget = window(kForm);
    bool open_inside = false;
    bool open_while_waiting = false;
    while_open([] { tk::activate(kForm); },
               [&] {
                   tk::run({"CORE_EXIT", [&] {
                                tk::release(kForm);
                                // Right after release the window is still defined and visible.
                                open_inside = tk::window_exists(kForm) && widget->isVisible();
                                // The procedure waits in a nested loop, as in a message box.
                                QTest::qWait(100);
                                // qWait has run the event loop for 100 ms, and the window must
                                // still be open afterwards, so release is not carried out by
                                // events handled while the procedure is still running.
                                open_while_waiting =
                                    tk::window_exists(kForm) && widget->isVisible();
                            }});
               });
    EXPECT_TRUE(open_inside);
    EXPECT_TRUE(open_while_waiting);
    // Only once run has returned and the activation has ended is the name gone.
    EXPECT_FALSE(tk::window_exists(kForm));
    EXPECT_TRUE(widget.isNull());
}

TEST_F(WindowTest, AReleaseFromOutsideTheWindowsProceduresIsNotHeldBackByItsOpener) {
    define_form();
    tk::end_definition(kForm);
    bool returned = false;
    tk::run({"CORE_OPENER", [&] {
                 // Not a procedure of the form: a plain timer of the event loop.
                 QTimer::singleShot(0, [] { tk::release(kForm); });
                 tk::activate(kForm);
                 returned = true;
             }});
    EXPECT_TRUE(returned);
    EXPECT_FALSE(tk::window_exists(kForm));
}

TEST_F(WindowTest, TheCloseBoxEndsTheActivation) {
    define_form();
    tk::end_definition(kForm);
    QPointer<QWidget> widget = window(kForm);
    // close() is what the close box triggers; it alone must end the activation and discard the
    // window under its name.
    while_open([] { tk::activate(kForm); }, [&] { widget->close(); });
    EXPECT_FALSE(tk::window_exists(kForm));
    EXPECT_TRUE(widget.isNull());
}

TEST_F(WindowTest, AModalWindowBlocksTheFormAndReturnsToItWhenClosed) {
    define_form();
    tk::end_definition(kForm);
    QPointer<QWidget> form = window(kForm);
    bool modal_on_top = false;
    bool help_gone = false;
    bool form_open_after = false;
    while_open([] { tk::activate(kForm); },
               [&] {
                   tk::run({"CORE_HELP", [&] {
                                tk::define_window(kHelp, "Help - Core", 0, 0, 300, 200,
                                                  tk::WindowKind::Modal);
                                tk::end_definition(kHelp);
                                tk::centre(kHelp);
                                // The timer is set before activate(kHelp), which does not return
                                // while the help window is open, so the check and the close have
                                // to come from the event loop during that activation.
                                QTimer::singleShot(0, [&] {
                                    QWidget* help = tk::window_widget(kHelp);
                                    modal_on_top = help != nullptr && help->isVisible() &&
                                                   QApplication::activeModalWidget() == help;
                                    if (help != nullptr) help->close();
                                });
                                tk::activate(kHelp);
                                // By the time activate returns, the help window has been closed,
                                // and its name must be gone as well.
                                help_gone = !tk::window_exists(kHelp);
                            }});
                   // With the help window gone, no modal widget may remain, and the form must
                   // still be open and visible.
                   form_open_after = tk::window_exists(kForm) && form->isVisible() &&
                                     QApplication::activeModalWidget() == nullptr;
                   tk::release(kForm);
               });
    EXPECT_TRUE(modal_on_top);
    EXPECT_TRUE(help_gone);
    EXPECT_TRUE(form_open_after);
    EXPECT_FALSE(tk::window_exists(kForm));
}

// Closing a help window gives the form that opened it the activation back,
// with the focus on the control that had it and its hot keys and buttons
// live, also when the focus was put on the form while the help window was up.
TEST_F(WindowTest, AfterItsHelpWindowTheFormIsActiveWithItsFocusAndHotKeys) {
    define_form();
    std::vector<std::string> runs;
    tk::add_hot_key(kForm, tk::Modifier::None, tk::kKeyUp, {"UP", [&] { runs.push_back("up"); }});
    tk::add_button(kForm, "BtnCalculate", 100, 45, "Calculate",
                   {"CALC", [&] { runs.push_back("calc"); }});
    tk::add_text_box(kForm, "TBox1", 10, 80, 100);
    tk::add_text_box(kForm, "TBox2", 10, 120, 100);
    tk::end_definition(kForm);
    QWidget* form = window(kForm);
    QWidget* second = control(kForm, "TBox2");
    while_open(
        [] { tk::activate(kForm); },
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            // Both passes run the same checks; the second also activates the form while the help
            // window is still up.
            for (bool focus_put_on_form : {false, true}) {
                SCOPED_TRACE(focus_put_on_form ? "focus put on the form meanwhile" : "help closed");
                runs.clear();
                // The focus is put on the second text box before help opens; it must come back to
                // that box afterwards.
                tk::focus(kForm, "TBox2");
                bool help_was_active = false;
                QTimer::singleShot(0, [&] {
                    QWidget* help = tk::window_widget(kHelp);
                    // If no help window appeared, help_was_active stays false and the expectation
                    // below fails.
                    if (help == nullptr) return;
                    help_was_active = QTest::qWaitForWindowActive(help);
                    if (focus_put_on_form) form->activateWindow();
                    // The help window is modal, so this Up must not reach the form's hot key; runs
                    // must end up with exactly one "up", from the click after the help window
                    // closes.
                    QTest::keyClick(second, Qt::Key_Up);  // blocked by the help window
                    help->close();
                });
                // show_help returns only after the help window has been closed, which the check
                // that the name no longer exists relies on.
                tk::run({"HELP", [] { tk::show_help({kHelp, "Core", 300, 200, {}}); }});
                EXPECT_TRUE(help_was_active);
                EXPECT_FALSE(tk::window_exists(kHelp));
                // Activation comes back through the window system, so qWaitFor polls for it
                // instead of checking once.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
                EXPECT_EQ(QApplication::focusWidget(), second);
                QTest::keyClick(second, Qt::Key_Up);
                QTest::mouseClick(control(kForm, "BtnCalculate"), Qt::LeftButton);
                EXPECT_EQ(runs, (std::vector<std::string>{"up", "calc"}));
            }
            // Releasing here ends the activation so that while_open can return.
            tk::release(kForm);
        });
}

TEST_F(WindowTest, AModalWindowIsOwnedByTheMainWindowAndClampedToTheWorkArea) {
    tk::define_window(kMain, "Main", 0, 0, 600, 300, tk::WindowKind::Main);
    tk::Size area = screen_area();
    tk::define_window(kHelp, "Help - Core", 0, 0, area.width + 100, area.height + 200,
                      tk::WindowKind::Modal);
    QWidget* help = window(kHelp);
    ASSERT_NE(help, nullptr);
    // The modal window's parent is the main window, yet it stays a top-level window of its own.
    EXPECT_EQ(help->parentWidget(), window(kMain));
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(help->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(help->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(help->windowFlags() & Qt::WindowCloseButtonHint);
    // The requested size is larger than the area by 100x200, but the frame is clamped to exactly
    // the area.
    EXPECT_EQ(help->frameGeometry().size(), QSize(area.width, area.height));
    tk::centre(kHelp);
    // A frame the size of the whole area can only be centred at the origin.
    EXPECT_EQ(help->frameGeometry().topLeft(), QPoint(0, 0));
}

TEST_F(WindowTest, HideAndShowKeepThePlaceTheSizeAndTheMaximisedState) {
    define_form(400, 300);
    tk::end_definition(kForm);
    tk::centre(kForm);
    QWidget* widget = window(kForm);
    while_open([] { tk::activate(kForm); },
               [&] {
                   widget->move(30, 40);
                   // Moving and resizing by hand gives a geometry that differs from the centred
                   // one, so show has to restore it rather than centre again.
                   widget->resize(350, 250);
                   const QRect before = widget->frameGeometry();
                   tk::hide(kForm);
                   EXPECT_FALSE(widget->isVisible());
                   // hide must not minimise the window, only take it off the screen.
                   EXPECT_FALSE(widget->isMinimized());
                   tk::show(kForm);
                   EXPECT_TRUE(widget->isVisible());
                   EXPECT_EQ(widget->frameGeometry(), before);
                   EXPECT_TRUE(QTest::qWaitForWindowActive(widget));

                   widget->showMaximized();
                   // Maximising goes through the window system, so the test waits until the state
                   // has taken hold before hiding.
                   ASSERT_TRUE(QTest::qWaitFor([&] { return widget->isMaximized(); }));
                   tk::hide(kForm);
                   tk::show(kForm);
                   EXPECT_TRUE(widget->isMaximized());
                   tk::release(kForm);
               });
    EXPECT_FALSE(tk::window_exists(kForm));
}

TEST_F(WindowTest, MenuItemsRunTheirProceduresUnderTheirNames) {
    tk::define_window(kMain, "Main", 0, 0, 600, 300, tk::WindowKind::Main);
    std::vector<std::vector<std::string>> chains;
    auto item = [&](const char* name) {
        // Each item records tk::call_chain while its procedure runs; the test triggers the actions
        // directly, so each chain holds only that item's own name.
        return tk::Procedure{name, [&chains] { chains.push_back(tk::call_chain()); }};
    };
    tk::add_popup(kMain, "First");
    tk::add_menu_item(kMain, "One", item("ONE"));
    tk::add_menu_separator(kMain);
    tk::add_menu_item(kMain, "Two", item("TWO"));
    tk::add_popup(kMain, "Second");
    tk::add_menu_item(kMain, "Three", item("THREE"));
    tk::end_definition(kMain);

    auto* bar = window(kMain)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList popups;
    std::vector<QStringList> items;
    for (QAction* popup : bar->actions()) {
        popups << popup->text();
        QStringList texts;
        for (QAction* action : popup->menu()->actions()) {
            // Separators are recorded as "-" so that their place between items is checked as well.
            texts << (action->isSeparator() ? QString("-") : action->text());
        }
        items.push_back(texts);
    }
    EXPECT_EQ(popups, QStringList({"First", "Second"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], QStringList({"One", "-", "Two"}));
    EXPECT_EQ(items[1], QStringList({"Three"}));

    // Index 2 of the first popup is "Two", because the separator counts as the action at index 1.
    bar->actions()[0]->menu()->actions()[2]->trigger();
    bar->actions()[1]->menu()->actions()[0]->trigger();
    EXPECT_EQ(chains, (std::vector<std::vector<std::string>>{{"TWO"}, {"THREE"}}));
    // Once the procedures have returned, the chain is empty again.
    EXPECT_TRUE(tk::call_chain().empty());
}

TEST_F(WindowTest, RightClickOpensTheContextMenuAtThePointerAndAnItemRunsAfterItCloses) {
    tk::define_window(kMain, "Main", 0, 0, 600, 300, tk::WindowKind::Main);
    tk::add_popup(kMain, "Menu");
    // This starts true, so the expectation passes only if Beta ran and saw no open popup.
    bool menu_open_while_running = true;
    std::vector<std::string> ran;
    tk::add_context_item(kMain, "Alpha", {"ALPHA", [&] { ran.push_back("ALPHA"); }});
    tk::add_context_item(kMain, "Beta", {"BETA", [&] {
                                             ran.push_back("BETA");
                                             menu_open_while_running =
                                                 QApplication::activePopupWidget() != nullptr;
                                         }});
    tk::end_definition(kMain);
    QWidget* main = window(kMain);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));

    // A right click in the client area, through the window system.
    auto* bar = main->findChild<QMenuBar*>();
    // The point is 100 pixels below the menu bar, inside the client area.
    QPoint in_client(200, bar->height() + 100);
    // The click goes to the QWindow, so it takes the window system's path to the widget instead of
    // being delivered to the widget directly.
    QTest::mouseClick(main->windowHandle(), Qt::RightButton, {}, in_client);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The menu's top left must be at the clicked point, mapped to global coordinates.
    EXPECT_EQ(menu->pos(), main->mapToGlobal(in_client));
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    EXPECT_EQ(texts, QStringList({"Alpha", "Beta"}));

    // The click lands on the centre of the second action, "Beta".
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    EXPECT_EQ(ran, std::vector<std::string>{"BETA"});
    EXPECT_FALSE(menu_open_while_running);
    // After the item has run, no popup remains open.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace voltara::testing

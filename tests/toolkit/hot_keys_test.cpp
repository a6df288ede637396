// Hot keys: live only while their window is the active window, taken away
// from the focused control, one run per press.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "toolkit/detail/hot_keys.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr const char* kForm = "Hot_Frm";
constexpr const char* kHelp = "Hot_Hlp";

// Notes every key press but the modifier keys that reaches a widget.
class KeyRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Control) {
            keys.push_back(key);
        }
        return false;
    }
    std::vector<int> keys;
};

class HotKeyTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        tk::define_window(kForm, "Hot keys", 0, 0, 600, 400, tk::WindowKind::Form);
        tk::add_hot_key(kForm, tk::Modifier::None, tk::kKeyUp,
                        {"KYPRC", [this] { runs.push_back("up"); }});
        tk::add_hot_key(kForm, tk::Modifier::None, tk::kKeyDown,
                        {"KYPRC", [this] { runs.push_back("down"); }});
        tk::SpinnerSpec settings;
        settings.col = 440;
        settings.row = 45;
        settings.value = 2;
        settings.maximum = 12;
        tk::add_spinner(kForm, "Spn_2", settings,
                        {"GTDPNUM", [this] { runs.push_back("spinner"); }});
    }

    void with_form(const std::function<void()>& script) { with_window(kForm, script); }

    std::vector<std::string> runs;
};

TEST_F(HotKeyTest, ArrowKeysRunTheirProcedureAndNeverReachTheFocusedControl) {
    tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    with_form([&] {
        auto* box = qobject_cast<QLineEdit*>(control(kForm, "TBox1"));
        auto* spin = qobject_cast<QSpinBox*>(control(kForm, "Spn_2"));
        KeyRecorder box_keys;
        KeyRecorder spin_keys;
        box->installEventFilter(&box_keys);
        spin->installEventFilter(&spin_keys);

        tk::set_text(kForm, "TBox1", "ABCD");
        tk::focus(kForm, "TBox1");
        box->setCursorPosition(2);
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Up, Qt::KeypadModifier);  // the keypad's arrow too
        EXPECT_EQ(runs, (std::vector<std::string>{"up", "down", "up"}));
        EXPECT_TRUE(box_keys.keys.empty());
        EXPECT_EQ(box->cursorPosition(), 2);

        tk::focus(kForm, "Spn_2");
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Up);
        EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 2);  // not stepped
        EXPECT_TRUE(spin_keys.keys.empty());
        EXPECT_EQ(runs.size(), 5u);

        // With another modifier it is not the hot key: the control has it.
        runs.clear();
        QTest::keyClick(spin, Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(spin_keys.keys, std::vector<int>{Qt::Key_Up});
        EXPECT_EQ(tk::get_value(kForm, "Spn_2"), 3);
        EXPECT_EQ(runs, std::vector<std::string>{"spinner"});
        tk::focus(kForm, "TBox1");
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(box_keys.keys, std::vector<int>{Qt::Key_Down});
        EXPECT_EQ(runs, std::vector<std::string>{"spinner"});
    });
}

TEST_F(HotKeyTest, ASecondDefinitionReplacesTheFirst) {
    tk::add_hot_key(kForm, tk::Modifier::None, tk::kKeyUp,
                    {"OTHER", [this] { runs.push_back("second"); }});
    tk::add_hot_key(kForm, tk::Modifier::Alt, 'Q', {"ALTQ", [this] { runs.push_back("alt q"); }});
    tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    with_form([&] {
        QWidget* box = control(kForm, "TBox1");
        tk::focus(kForm, "TBox1");
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_Q);  // plain Q is typed
        EXPECT_EQ(runs, (std::vector<std::string>{"second", "alt q"}));
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "q");
    });
}

TEST_F(HotKeyTest, DeadWhileAModalWindowIsActiveAndFocusComesBack) {
    tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    tk::add_text_box(kForm, "TBox2", 10, 125, 130);
    with_form([&] {
        QWidget* form = window(kForm);
        QWidget* second = control(kForm, "TBox2");
        tk::focus(kForm, "TBox2");
        QTest::keyClick(second, Qt::Key_Down);
        EXPECT_EQ(runs.size(), 1u);

        tk::define_window(kHelp, "Help - Hot keys", 0, 0, 300, 200, tk::WindowKind::Modal);
        tk::add_text_box(kHelp, "TBoxH", 10, 10, 130);
        tk::end_definition(kHelp);
        KeyRecorder help_keys;
        QTimer::singleShot(0, [&] {
            QWidget* help = window(kHelp);
            EXPECT_TRUE(QTest::qWaitForWindowActive(help));
            QWidget* box = control(kHelp, "TBoxH");
            box->installEventFilter(&help_keys);
            tk::focus(kHelp, "TBoxH");
            QTest::keyClick(box, Qt::Key_Up);
            QTest::keyClick(box, Qt::Key_Down);
            // Sent to the form itself while it is not the active window.
            QTest::keyClick(second, Qt::Key_Down);
            tk::release(kHelp);
        });
        tk::activate(kHelp);  // returns when the help window has closed

        EXPECT_EQ(runs.size(), 1u);  // nothing ran on the form meanwhile
        EXPECT_EQ(help_keys.keys, (std::vector<int>{Qt::Key_Up, Qt::Key_Down}));

        // Back on the form (the desktop brings it to the front again): the
        // focus is where it was and the keys are live.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        EXPECT_EQ(QApplication::focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Up);
        EXPECT_EQ(runs, (std::vector<std::string>{"down", "up"}));
    });
}

// Return and the keypad's Enter press the focused push button as Space does,
// once per press; they do nothing elsewhere, and the hot keys stay live.
TEST_F(HotKeyTest, ReturnAndEnterPressTheFocusedPushButtonOnce) {
    int calculations = 0;
    tk::add_button(kForm, "BtnCalculate", 100, 45, "Calculate", {"CALC", [&] { ++calculations; }});
    tk::add_button(kForm, "BtnExit", 210, 45, "Exit", {"EXIT", [] { tk::release(kForm); }});
    tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    with_form([&] {
        QWidget* button = control(kForm, "BtnCalculate");
        QWidget* box = control(kForm, "TBox1");
        tk::focus(kForm, "BtnCalculate");
        const struct {
            const char* what;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int presses;
        } cases[] = {
            {"Return", Qt::Key_Return, Qt::NoModifier, 1},
            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
            {"Space", Qt::Key_Space, Qt::NoModifier, 1},
            {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0},
            {"Shift+Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const int before = calculations;
            QTest::keyClick(button, c.key, c.modifiers);
            EXPECT_EQ(calculations - before, c.presses);
            EXPECT_EQ(QApplication::focusWidget(), button);
        }

        // A key held down: its repeats press nothing more.
        const int before = calculations;
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         true);
        QApplication::sendEvent(button, &first);
        QApplication::sendEvent(button, &repeat);
        QApplication::sendEvent(button, &repeat);
        EXPECT_EQ(calculations - before, 1);

        // The hot keys still take their keys on the button.
        QTest::keyClick(button, Qt::Key_Up);
        EXPECT_EQ(runs, std::vector<std::string>{"up"});

        // In a text box and on the form itself Return presses nothing.
        const int in_box = calculations;
        tk::set_text(kForm, "TBox1", "4K7");
        tk::focus(kForm, "TBox1");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        window(kForm)->setFocus();
        QTest::keyClick(window(kForm), Qt::Key_Return);
        EXPECT_EQ(calculations, in_box);
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "4K7");

        // A procedure that ends the form: the press ends it once.
        tk::focus(kForm, "BtnExit");
        QTest::keyClick(control(kForm, "BtnExit"), Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_FALSE(tk::window_exists(kForm));
}

TEST_F(HotKeyTest, ToolBarAltKeysRunOncePerPressWhereverTheFocusIs) {
    std::vector<std::string> bar_runs;
    tk::add_tool_bar(kForm, "ToolBar_1",
                     {{"BtnLoad", "&Load", {"LOAD", [&] { bar_runs.push_back("load"); }}},
                      {"BtnReport", "&Report", {"REPORT", [&] { bar_runs.push_back("report"); }}},
                      {"BtnSave", "&Save", {"SAVE", [&] { bar_runs.push_back("save"); }}},
                      {"BtnRHelp", "&Help", {"HELP", [&] { bar_runs.push_back("help"); }}},
                      {"BtnExit", "e&Xit", {"EXIT", [&] {
                                                bar_runs.push_back("exit");
                                                tk::release(kForm);
                                            }}}});
    tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    with_form([&] {
        QWidget* box = control(kForm, "TBox1");
        QWidget* spin = control(kForm, "Spn_2");
        tk::focus(kForm, "TBox1");
        QTest::keyClick(box, Qt::Key_L, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
        tk::focus(kForm, "Spn_2");
        QTest::keyClick(spin, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(spin, Qt::Key_H, Qt::AltModifier);
        // With the focus on no control at all.
        window(kForm)->setFocus();
        QTest::keyClick(window(kForm), Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(bar_runs, (std::vector<std::string>{"load", "report", "save", "help", "load"}));
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "");

        // A click runs the same procedure.
        QTest::mouseClick(control(kForm, "BtnSave"), Qt::LeftButton);
        EXPECT_EQ(bar_runs.back(), "save");

        // Alt+X ends the form as e&Xit does.
        QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);
        EXPECT_EQ(bar_runs.back(), "exit");
    });
    EXPECT_FALSE(tk::window_exists(kForm));
    EXPECT_EQ(std::count(bar_runs.begin(), bar_runs.end(), "exit"), 1);
}

// A key pressed with Alt held that is no hot key types nothing, neither in a
// text box nor in the spinner's field, and runs nothing; the hot keys among
// the Alt keys still run. AltGr is not Alt: what it gives is typed, as the
// plain keys are.
TEST_F(HotKeyTest, AltWithAKeyThatIsNoHotKeyTypesNothing) {
    std::vector<std::string> bar_runs;
    tk::add_tool_bar(kForm, "ToolBar_1",
                     {{"BtnLoad", "&Load", {"LOAD", [&] { bar_runs.push_back("load"); }}},
                      {"BtnSave", "&Save", {"SAVE", [&] { bar_runs.push_back("save"); }}}});
    tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;     // UTF-8, as the press carries it
        const char* box;      // TBox1 after the press into "4K7"
        const char* spinner;  // the spinner's field after the press into "1"
    } cases[] = {
        {"Alt+K", Qt::Key_K, Qt::AltModifier, "k", "4K7", "1"},
        {"Alt+C", Qt::Key_C, Qt::AltModifier, "c", "4K7", "1"},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, "1", "4K7", "1"},
        {"Alt+.", Qt::Key_Period, Qt::AltModifier, ".", "4K7", "1"},
        {"Alt+Shift+K", Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier, "K", "4K7", "1"},
        {"Alt+Shift+S", Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, "S", "4K7", "1"},
        {"Alt+keypad 5", Qt::Key_5, Qt::AltModifier | Qt::KeypadModifier, "5", "4K7", "1"},
        {"Ctrl+Alt+1", Qt::Key_1, Qt::AltModifier | Qt::ControlModifier, "1", "4K7", "1"},
        {"Alt+Cyrillic letter", 0x42B, Qt::AltModifier, "\u044b", "4K7", "1"},
        {"AltGr+Q", Qt::Key_At, Qt::GroupSwitchModifier, "@", "4K7@", "1"},
        {"AltGr+M", Qt::Key_mu, Qt::GroupSwitchModifier, "\u00b5", "4K7\u00b5", "1"},
        {"K", Qt::Key_K, Qt::NoModifier, "k", "4K7k", "1"},
        {"Shift+K", Qt::Key_K, Qt::ShiftModifier, "K", "4K7K", "1"},
        {"1", Qt::Key_1, Qt::NoModifier, "1", "4K71", "11"},
        {"keypad 0", Qt::Key_0, Qt::KeypadModifier, "0", "4K70", "10"},
    };
    with_form([&] {
        auto* box = qobject_cast<QLineEdit*>(control(kForm, "TBox1"));
        auto* spin = qobject_cast<QSpinBox*>(control(kForm, "Spn_2"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto key = static_cast<Qt::Key>(c.key);
            const QString text = QString::fromUtf8(c.text);

            tk::set_text(kForm, "TBox1", "4K7");
            tk::focus(kForm, "TBox1");
            box->end(false);
            QTest::sendKeyEvent(QTest::Click, box, key, text, c.modifiers);
            EXPECT_EQ(box->text().toStdString(), c.box);
            EXPECT_EQ(QApplication::focusWidget(), box);

            tk::set_value(kForm, "Spn_2", 1);
            tk::focus(kForm, "Spn_2");
            QTest::keyClick(spin, Qt::Key_End);
            QTest::sendKeyEvent(QTest::Click, spin, key, text, c.modifiers);
            EXPECT_EQ(spin->text().toStdString(), c.spinner);
            EXPECT_EQ(QApplication::focusWidget(), spin);
        }
        EXPECT_TRUE(bar_runs.empty());

        tk::set_text(kForm, "TBox1", "4K7");
        QTest::keyClick(spin, Qt::Key_S, Qt::AltModifier);
        tk::focus(kForm, "TBox1");
        box->end(false);
        QTest::keyClick(box, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(bar_runs, (std::vector<std::string>{"save", "load"}));
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "4K7");
    });
}

// The key a press with Alt held is matched as, on the keysyms that the X
// keyboard mapping of Xvfb lists for the pressed key (the first two levels of
// groups 1 and 2, then the further levels) under each layout, as far as they
// matter. Each case names the layout, after a slash the active group of a
// layout of several, and the key by what it has on a US keyboard.
TEST(AltHotKey, ALetterOfAnotherScriptIsTheKeysLatinLetterElseItsPlace) {
    using Keysyms = std::vector<std::uint32_t>;
    const struct {
        const char* what;
        int key;           // the press's Qt key: for a character, its capital's code
        char32_t pressed;  // the character it gives, 0 for none
        std::uint32_t keycode;
        Keysyms keysyms;
        int expected;
    } cases[] = {
        // A Latin letter of the active group is that letter.
        {"us: S", Qt::Key_S, U's', 39, {0x73, 0x53}, Qt::Key_S},
        {"us,us(dvorak)/2: ;", Qt::Key_S, U's', 47, {0x3b, 0x3a, 0x73, 0x53}, Qt::Key_S},
        {"us,us(dvorak)/2: S", Qt::Key_O, U'o', 39, {0x73, 0x53, 0x6f, 0x4f}, Qt::Key_O},
        // Any other Latin-script character is the key as pressed, whatever
        // the other groups carry.
        {"us,us(dvorak)/1: ;", ';', U';', 47, {0x3b, 0x3a, 0x73, 0x53}, ';'},
        {"gr: Q", ';', U';', 24, {0x3b, 0x3a, 0x3b, 0x3a, 0xb7, 0, 0xb7}, ';'},
        {"ru: 1", Qt::Key_1, U'1', 10, {0x31, 0x21, 0x31, 0x21}, Qt::Key_1},
        {"fr: 2", Qt::Key_Eacute, 0xe9, 11, {0xe9, 0x32, 0xe9, 0x32}, Qt::Key_Eacute},
        {"gr: '", Qt::Key_Dead_Acute, 0, 47, {0xfe51, 0xfe57, 0xfe51, 0xfe57}, Qt::Key_Dead_Acute},
        // A letter of another script: the Latin letter of another group first,
        {"us,ru/2: S", 0x42b, 0x44b, 39, {0x73, 0x53, 0x6d9, 0x6f9}, Qt::Key_S},
        {"ru,us(dvorak)/1: S", 0x42b, 0x44b, 39, {0x6d9, 0x6f9, 0x6f, 0x4f}, Qt::Key_O},
        {"ru,us(dvorak)/1: ;", 0x416, 0x436, 47, {0x6d6, 0x6f6, 0x73, 0x53}, Qt::Key_S},
        {"ru,gr,us/1: S", 0x42b, 0x44b, 39, {0x6d9, 0x6f9, 0x7f2, 0x7d2, 0x73, 0x53}, Qt::Key_S},
        // without one in any group the key's place,
        {"ru: S", 0x42b, 0x44b, 39, {0x6d9, 0x6f9, 0x6d9, 0x6f9, 0, 0, 0}, Qt::Key_S},
        {"ru: Q", 0x419, 0x439, 24, {0x6ca, 0x6ea, 0x6ca, 0x6ea}, Qt::Key_Q},
        {"ru: P", 0x417, 0x437, 33, {0x6da, 0x6fa, 0x6da, 0x6fa}, Qt::Key_P},
        {"ru: L", 0x414, 0x434, 46, {0x6c4, 0x6e4, 0x6c4, 0x6e4}, Qt::Key_L},
        {"ru: Z", 0x42f, 0x44f, 52, {0x6d1, 0x6f1, 0x6d1, 0x6f1}, Qt::Key_Z},
        {"ru: M", 0x42c, 0x44c, 58, {0x6d8, 0x6f8, 0x6d8, 0x6f8}, Qt::Key_M},
        {"gr: S", 0x3a3, 0x3c3, 39, {0x7f2, 0x7d2, 0x7f2, 0x7d2, 0, 0, 0}, Qt::Key_S},
        {"gr: W", 0x3a3, 0x3c2, 25, {0x7f3, 0x7d2, 0x7f3, 0x7d2, 0x10003db}, Qt::Key_W},
        {"ara: X", 0x621, 0x621, 53, {0x5c1, 0x5f2, 0x5c1, 0x5f2, 0xab}, Qt::Key_X},
        {"jp(kana): L", 0x30ea, 0x30ea, 46, {0x4d8, 0, 0x4d8, 0}, Qt::Key_L},
        // and with no letter at that place the key as pressed.
        {"ru: ;", 0x416, 0x436, 47, {0x6d6, 0x6f6, 0x6d6, 0x6f6}, 0x416},
        {"ru: [", 0x425, 0x445, 34, {0x6c8, 0x6e8, 0x6c8, 0x6e8}, 0x425},
        {"ru: '", 0x42d, 0x44d, 48, {0x6dc, 0x6fc, 0x6dc, 0x6fc}, 0x42d},
        {"ru: ,", 0x411, 0x431, 59, {0x6c2, 0x6e2, 0x6c2, 0x6e2}, 0x411},
        {"not on X", 0x42b, 0x44b, 0, {}, 0x42b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tk::detail::alt_hot_key(c.key, c.pressed, c.keycode, [&] { return c.keysyms; }),
                  c.expected);
    }
}

// The form's tool bar takes such a press by the place of its key: off X no
// keyboard mapping is known, so a Cyrillic letter goes by the keycode alone.
TEST_F(HotKeyTest, AltWithALetterOfAnotherScriptRunsTheHotKeyAtItsPlace) {
    std::vector<std::string> bar_runs;
    tk::add_tool_bar(kForm, "ToolBar_1",
                     {{"BtnLoad", "&Load", {"LOAD", [&] { bar_runs.push_back("load"); }}},
                      {"BtnSave", "&Save", {"SAVE", [&] { bar_runs.push_back("save"); }}}});
    tk::add_text_box(kForm, "TBox1", 10, 85, 130);
    with_form([&] {
        QWidget* box = control(kForm, "TBox1");
        tk::set_text(kForm, "TBox1", "4K7");
        tk::focus(kForm, "TBox1");
        const auto press = [&](int key, std::uint32_t keycode, const char* text) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, Qt::AltModifier, keycode, 0, 0, QString::fromUtf8(text));
                QApplication::sendEvent(box, &event);
            }
        };
        press(0x42b, 39, "\u044b");  // the key of S
        press(0x414, 46, "\u0434");  // the key of L
        press(0x416, 47, "\u0436");  // the key of ;, no letter on a US keyboard
        press(0x421, 54, "\u0441");  // the key of C, no hot key
        EXPECT_EQ(bar_runs, (std::vector<std::string>{"save", "load"}));
        EXPECT_EQ(tk::get_text(kForm, "TBox1"), "4K7");
    });
}

}  // namespace
}  // namespace voltara::testing

// A seeded monkey: random mouse clicks and key presses across the main window
// and every form, opened through the real menu actions. Message boxes are
// answered by the recording presenter, help windows are closed after a few
// events; the program must not crash or hang, and no window may be left open.
// The fixture's watchdog times each window the monkey opens; the run as a
// whole has its own time-out in CTest (tests/monkey/CMakeLists.txt).
//
// The monkey never chooses what ends the whole program: the "Exit" and
// "Close Voltara" items (also disabled for the run), the menu bar of the main
// window (whose pop-ups hold them) and the main window's close box. It does
// use every form's e&Xit, Alt+X and close box.
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "tests/support/gui_fixture.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr unsigned kSeed = 7193;
constexpr int kEvents = 20000;
constexpr int kEventsPerBatch = 8;  // events between two passes of the event loop

const std::array<const char*, 7> kForms{"Res_Frm",  "Cap_Frm", "Ind_Frm", "OL_Frm",
                                        "Reac_Frm", "TC_Frm",  "Bias_Frm"};

QWidget* main_window() {
    if (!tk::window_exists("Win_1")) define_main_window();
    return tk::window_widget("Win_1");
}

bool ends_the_program(const QAction* action) {
    const QString caption = action->text().remove('&');
    return caption == "Exit" || caption == "Close Voltara";
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char text;  // 0: none
};

std::vector<Key> monkey_keys() {
    std::vector<Key> keys;
    for (char c = 'a'; c <= 'z'; ++c) {
        keys.push_back({static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), Qt::NoModifier, c});
        keys.push_back({static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), Qt::ShiftModifier,
                        static_cast<char>(c - 'a' + 'A')});
    }
    for (char c = '0'; c <= '9'; ++c) {
        keys.push_back({static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), Qt::NoModifier, c});
    }
    keys.push_back({Qt::Key_Space, Qt::NoModifier, ' '});
    keys.push_back({Qt::Key_Period, Qt::NoModifier, '.'});
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab,
                      Qt::Key_Insert, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape}) {
        keys.push_back({k, Qt::NoModifier, 0});
    }
    keys.push_back({Qt::Key_Backtab, Qt::ShiftModifier, 0});
    for (Qt::Key k : {Qt::Key_L, Qt::Key_R, Qt::Key_S, Qt::Key_H, Qt::Key_X}) {
        keys.push_back({k, Qt::AltModifier, 0});
    }
    return keys;
}

class Monkey : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A fatal error reports itself and ends the program with exit code 0,
        // which would pass for success: end with a failure instead.
        presenter.on_present = [](const tk::Message& m) {
            if (m.kind == tk::MessageKind::ProgramError) {
                std::fprintf(stderr, "monkey: fatal error report: %s\n", m.text.c_str());
                std::fflush(nullptr);
                std::_Exit(3);
            }
        };
    }

    // The window that takes the next event: an open pop-up menu, else a
    // modal (help) window, else the open form, else the main window.
    QWidget* target() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        if (QWidget* form = open_form()) return form;
        return main_;
    }

    QWidget* open_form() {
        for (const char* name : kForms) {
            QWidget* w = tk::window_widget(name);
            if (w != nullptr && w->isVisible()) return w;
        }
        return nullptr;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Events go straight to the widget that a real one would reach (the
    // control under the pointer, the focused control): the QWindow entry of
    // QTest would run the event loop, and with it the next batch, inside.
    void click(QWidget* window, QPoint pos, Qt::MouseButton button) {
        QWidget* under = window->childAt(pos);
        QWidget* receiver = under != nullptr ? under : window;
        QTest::mouseClick(receiver, button, Qt::NoModifier, receiver->mapFrom(window, pos));
        ++counts_[button == Qt::LeftButton ? "left clicks" : "right clicks"];
    }

    void press(QWidget* window) {
        QWidget* receiver = window;
        if (QWidget* focus = QApplication::focusWidget();
            focus != nullptr && focus->window() == window) {
            receiver = focus;
        }
        const Key& k = keys_[static_cast<std::size_t>(pick(static_cast<int>(keys_.size())))];
        if (k.text != 0) {
            QTest::keyClick(receiver, k.text, k.modifiers);
        } else {
            QTest::keyClick(receiver, k.key, k.modifiers);
        }
        ++counts_["key presses"];
    }

    // A click at a random point of the window, or at the middle of one of
    // its visible controls.
    void click_somewhere(QWidget* window, int top) {
        const Qt::MouseButton button = pick(8) == 0 ? Qt::RightButton : Qt::LeftButton;
        QList<QWidget*> controls;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->isVisible() && child->focusPolicy() != Qt::NoFocus) {
                controls.push_back(child);
            }
        }
        if (!controls.isEmpty() && pick(2) == 0) {
            QWidget* c = controls[pick(static_cast<int>(controls.size()))];
            const QPoint centre = c->mapTo(window, c->rect().center());
            if (centre.y() >= top) {
                click(window, centre, button);
                return;
            }
        }
        const int height = std::max(1, window->height() - top);
        click(window, QPoint(pick(std::max(1, window->width())), top + pick(height)), button);
    }

    // One event; false when it is not to be followed at once by another
    // (nothing took it, or it closed a window: the loop that the window ran
    // must return first, as it does between two events from a real user).
    bool one_event() {
        // A pop-up of the main window's menu bar holds the items that end the
        // program: it is shut at once.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (qobject_cast<QMenuBar*>(popup->parentWidget()) != nullptr) {
                popup->close();
                ++counts_["menu bar pop-ups shut"];
            }
        }
        QWidget* w = target();
        // Between a window's close and the return of its loop nothing is
        // shown (the main window comes back after the form's loop): a user
        // has nothing to click.
        if (w == nullptr || !w->isVisible()) return false;
        ++done_;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && w == modal) {
            // A help window: a few events, then its close box.
            if (modal != last_modal_) {
                last_modal_ = modal;
                modal_events_ = 3 + pick(4);
            }
            if (--modal_events_ < 0) {
                modal->close();
                ++counts_["help windows closed"];
                return false;
            }
        }
        if (w == main_) {
            const int top = menu_bar_bottom_;
            if (pick(10) < 6) {
                QAction* item = menu_items_[pick(static_cast<int>(menu_items_.size()))];
                ++counts_["menu items: " + item->text().toStdString()];
                item->trigger();  // a form runs inside, on later batches
            } else if (pick(2) == 0) {
                click_somewhere(w, top);
            } else {
                press(w);
            }
            return w->isVisible();
        }
        if (w == open_form() && pick(200) == 0) {
            w->close();  // the form's close box
            ++counts_["form close boxes"];
            return false;
        }
        if (pick(2) == 0) {
            click_somewhere(w, 0);
        } else {
            press(w);
        }
        return w->isVisible();
    }

    // One pass: the next pass is queued first, so that it runs inside any
    // event loop that an event of this pass enters (a form, a help window).
    // When such a loop returns, the rest of this pass is dropped.
    void batch() {
        if (done_ >= kEvents) {
            finish();
            return;
        }
        QTimer::singleShot(0, &top_loop_, [this] { batch(); });
        const int pass = ++passes_;
        for (int i = 0; i < kEventsPerBatch && done_ < kEvents; ++i) {
            const bool go_on = one_event();
            if (!go_on || passes_ != pass) return;
        }
    }

    // After the last event: close the help window and the form, as a user
    // would, until only the main window is left.
    void finish() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        } else if (QWidget* form = open_form()) {
            QTest::keyClick(form, Qt::Key_X, Qt::AltModifier);
        } else if (!finished_) {
            finished_ = true;
            QTimer::singleShot(0, &top_loop_, [this] { top_loop_.quit(); });
            return;
        }
        if (++finish_tries_ < 100) {
            QTimer::singleShot(10, &top_loop_, [this] { finish(); });
        } else {
            top_loop_.quit();  // the test reports what is still open
        }
    }

    std::mt19937 random_{kSeed};
    std::vector<Key> keys_ = monkey_keys();
    QWidget* main_ = nullptr;
    int menu_bar_bottom_ = 0;
    std::vector<QAction*> menu_items_;
    QPointer<QWidget> last_modal_;
    int modal_events_ = 0;
    int done_ = 0;
    int passes_ = 0;
    int finish_tries_ = 0;
    bool finished_ = false;
    QEventLoop top_loop_;
    std::map<std::string, int> counts_;
};

TEST_F(Monkey, TwentyThousandRandomClicksAndKeysLeaveNothingOpen) {
    std::cout << "[ seed     ] " << kSeed << ", " << kEvents << " events\n";
    main_ = main_window();
    ASSERT_NE(main_, nullptr);
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));

    QMenuBar* bar = main_->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    menu_bar_bottom_ = bar->geometry().bottom() + 1;
    std::vector<QAction*> disabled;
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->menu() != nullptr || action->isSeparator()) continue;
        if (ends_the_program(action)) {
            action->setEnabled(false);
            disabled.push_back(action);
        } else {
            menu_items_.push_back(action);
        }
    }
    ASSERT_EQ(disabled.size(), 2u);
    ASSERT_EQ(menu_items_.size(), 12u);

    QTimer::singleShot(0, &top_loop_, [this] { batch(); });
    top_loop_.exec();
    for (QAction* action : disabled) action->setEnabled(true);

    EXPECT_EQ(done_, kEvents);
    EXPECT_TRUE(finished_) << "windows were still open after the last event";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != main_ && w->isVisible() && !w->inherits("QMenu")) {
            ADD_FAILURE() << "left open: " << w->windowTitle().toStdString();
        }
    }
    for (const char* name : kForms) EXPECT_FALSE(tk::window_exists(name)) << name;
    EXPECT_TRUE(main_->isVisible());

    int forms_opened = 0;
    for (const auto& [what, count] : counts_) {
        std::cout << "[ monkey   ] " << what << ": " << count << "\n";
        if (what.rfind("menu items: ", 0) == 0) forms_opened += count;
    }
    std::cout << "[ monkey   ] messages answered: " << presenter.messages.size() << "\n";
    EXPECT_GT(counts_["help windows closed"], 0);
    EXPECT_GT(forms_opened, 0);
    main_->hide();
}

}  // namespace
}  // namespace voltara::testing

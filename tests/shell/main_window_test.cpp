// The main window Win_1: its geometry, menus, context menu, information boxes,
// the launchers around a form's open procedure, and the ways the program ends.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "tests/support/gui_fixture.h"
#include "toolkit/geometry.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr const char* kMain = "Win_1";

// What a test double of an open procedure saw while it ran.
struct Opening {
    // The form name the double was made with.
    std::string form;
    // Whether Win_1 was visible while the double ran.
    bool main_visible = true;
    // The value of tk::call_chain() at that moment. The launcher test expects the launcher's name
    // followed by the open procedure's name.
    std::vector<std::string> chain;
};

class MainWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Set before Win_1 is defined. The first test expects dd/mm/yy afterwards, so defining
        // Win_1 sets a format of its own.
        tk::set_date_format("yy-mm-dd");
        define_main_window(forms());
        main_ = window(kMain);
        ASSERT_NE(main_, nullptr);
    }
    // The help window is discarded too, whichever test opened it, and then Win_1.
    void TearDown() override {
        tk::discard_window("VTHlp_1");
        tk::discard_window(kMain);
        GuiTest::TearDown();
    }

    // Test doubles that record their call; the resistor form's also opens and
    // closes a real form window.
    OpenProcedures forms() {
        // record(name) makes a double that only notes its call.
        auto record = [this](std::string form) {
            return [this, form] {
                openings.push_back({form, main_->isVisible(), tk::call_chain()});
            };
        };
        // The resistor double opens a real 630 by 450 form. This shows a launcher hiding and
        // restoring Win_1 around a window that is actually shown and then released.
        auto resistors = [this] {
            openings.push_back({"resistors", main_->isVisible(), tk::call_chain()});
            tk::define_window("Res_Frm", "Resistor Form ", 0, 0, 630, 450, tk::WindowKind::Form);
            tk::end_definition("Res_Frm");
            tk::centre("Res_Frm");
            // Queued on the event loop, so the release under the name RESEXIT runs only once the
            // loop turns, not before Res_Frm is activated.
            QTimer::singleShot(0, [] { tk::run({"RESEXIT", [] { tk::release("Res_Frm"); }}); });
            tk::activate("Res_Frm");
        };
        // Keyed by open procedure name. MainWindowDefinition below shows that names no launcher
        // calls are refused.
        return {
            {"OPENRESFRM", resistors},
            {"OPENCAPFRM", record("capacitors")},
            {"OPENINDFRM", record("inductors")},
            {"OPENOHMSLAWFRM", record("ohms_law")},
            {"OPENTCFRM", record("tuned_circuits")},
            {"OPENREACFRM", record("reactance")},
            {"OPENBIASFRM", record("bias")},
        };
    }

    // The first QMenuBar found under Win_1.
    QMenuBar* menu_bar() { return main_->findChild<QMenuBar*>(); }

    // The item of the menu bar by pop-up and caption.
    QAction* item(const QString& popup, const QString& caption) {
        for (QAction* p : menu_bar()->actions()) {
            if (p->text() != popup) continue;
            for (QAction* a : p->menu()->actions()) {
                if (a->text() == caption) return a;
            }
        }
        // This failure is non-fatal: the test goes on, and choose() triggers nothing.
        ADD_FAILURE() << "no item " << caption.toStdString() << " under " << popup.toStdString();
        return nullptr;
    }

    void choose(const QString& popup, const QString& caption) {
        if (QAction* a = item(popup, caption)) a->trigger();
    }

    QWidget* main_ = nullptr;
    std::vector<Opening> openings;
};

TEST_F(MainWindowTest, Win1IsDefinedHiddenCentredAtItsOuterSizeWithTheDateFormatSet) {
    // Defining Win_1 in SetUp replaced the yy-mm-dd format set just before it.
    EXPECT_EQ(tk::date_format(), "dd/mm/yy");
    EXPECT_EQ(main_->windowTitle(), "Engineer's Voltara");
    EXPECT_FALSE(main_->isVisible());
    QScreen* screen = QGuiApplication::primaryScreen();
    // Unlike the help window, the 600 by 300 size here is not passed through clamped_size.
    tk::Point at = tk::centred_position(screen->geometry().width(),
                                        screen->availableGeometry().height(), {600, 300});
    EXPECT_EQ(main_->frameGeometry(), QRect(at.x, at.y, 600, 300));
    EXPECT_TRUE(main_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(main_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(main_->windowFlags() & Qt::WindowCloseButtonHint);
    // No controls: the menu bar and the empty client area only.
    for (QWidget* child : main_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == menu_bar() || child->isWindow()) continue;
        EXPECT_TRUE(child->findChildren<QWidget*>().isEmpty());
    }
}

TEST_F(MainWindowTest, TheMenuBarHoldsTheFivePopUpsWithTheirItemsInOrder) {
    std::vector<std::pair<QString, QStringList>> menus;
    for (QAction* p : menu_bar()->actions()) {
        QStringList items;
        for (QAction* a : p->menu()->actions()) {
            // Separators stand as "---" so that their places are compared as well.
            items << (a->isSeparator() ? QString("---") : a->text());
            EXPECT_TRUE(a->isEnabled());
            EXPECT_FALSE(a->isCheckable());
            EXPECT_TRUE(a->icon().isNull());
        }
        menus.emplace_back(p->text(), items);
    }
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"Passives",
         {"Resistors", "Capacitors", "Inductors", "Ohms Law", "Attenuators", "---", "Exit"}},
        {"LC Applications",
         {"Tuned Circuits", "Reactance", "Low Pass Filters", "High Pass Filters"}},
        {"Actives", {"Bipolar Bias"}},
        {"Help", {"Voltara Help", "About"}},
        {"eXit", {"Close Voltara"}},
    };
    // Compared as a whole, so the order of the pop-ups and of their items counts.
    EXPECT_EQ(menus, expected);
    // No access keys: no caption holds a mnemonic marker.
    for (QAction* p : menu_bar()->actions()) {
        EXPECT_FALSE(p->text().contains('&')) << p->text().toStdString();
    }
}

TEST_F(MainWindowTest, TheInformationItemsShowTheirTextsAndLeaveTheWindowAsItWas) {
    tk::show(kMain);
    const QRect before = main_->frameGeometry();
    const std::vector<std::pair<QString, QString>> items = {
        {"Passives", "Attenuators"},
        {"LC Applications", "Low Pass Filters"},
        {"LC Applications", "High Pass Filters"},
        {"Help", "About"},
    };
    for (const auto& [popup, caption] : items) choose(popup, caption);
    // One message is recorded per chosen item, in the order they were chosen.
    ASSERT_EQ(presenter.messages.size(), 4u);
    EXPECT_EQ(message_texts()[0], "Attenuator Form not yet coded");
    EXPECT_EQ(message_texts()[1], "Low Pass Filter Form not yet coded");
    EXPECT_EQ(message_texts()[2], "High Pass Filter Form not yet coded");
    // About: two lines, the first fixed, then the maker's notice.
    const std::string about = message_texts()[3];
    // The first line ends with the carriage return that separates it from the notice.
    const std::string first = "Help:ABout - Voltara V0.15\r";
    ASSERT_EQ(about.substr(0, first.size()), first);
    EXPECT_FALSE(about.substr(first.size()).empty());
    // No further carriage return follows, so the text has exactly two lines.
    EXPECT_EQ(about.find('\r', first.size()), std::string::npos);
    for (const auto& m : presenter.messages) {
        EXPECT_EQ(m.kind, tk::MessageKind::Information);
        EXPECT_EQ(m.title, "Information");
    }
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(main_->frameGeometry(), before);
    // No information item calls an open procedure.
    EXPECT_TRUE(openings.empty());
}

TEST_F(MainWindowTest, ContextMenuItemsShowTheirOwnCaptions) {
    tk::show(kMain);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
    // 300 pixels across and 120 below the menu bar, which is inside the client area.
    const QPoint in_client(300, menu_bar()->height() + 120);
    const QStringList captions = {"Passives", "LC Applications", "Actives"};
    for (int i = 0; i < captions.size(); ++i) {
        // For each item, a right click through the window system opens the context menu afresh.
        QTest::mouseClick(main_->windowHandle(), Qt::RightButton, {}, in_client);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The context menu opens at the click point in global coordinates.
        EXPECT_EQ(menu->pos(), main_->mapToGlobal(in_client));
        QStringList texts;
        for (QAction* a : menu->actions()) texts << a->text();
        ASSERT_EQ(texts, captions);
        // Chooses the i-th item of this opening. The message it shows must be its own caption.
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions()[i]).center());
        // Choosing an item closes the menu.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    ASSERT_EQ(presenter.messages.size(), 3u);
    for (int i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(presenter.messages[i].text, captions[i].toStdString());
        EXPECT_EQ(presenter.messages[i].title, "Information");
    }
}

TEST_F(MainWindowTest, EachLauncherHidesWin1AroundItsOpenProcedure) {
    tk::show(kMain);
    // Win_1 is moved away from its centred default geometry, so restoring the frame is really
    // tested.
    main_->move(40, 50);
    main_->resize(500, 280);
    const QRect before = main_->frameGeometry();
    struct Launch {
        QString popup, caption;
        std::string form, launcher, open;
    };
    const std::vector<Launch> launches = {
        {"Passives", "Resistors", "resistors", "RESFRM", "OPENRESFRM"},
        {"Passives", "Capacitors", "capacitors", "CAPFRM", "OPENCAPFRM"},
        {"Passives", "Inductors", "inductors", "INDFRM", "OPENINDFRM"},
        {"Passives", "Ohms Law", "ohms_law", "OHMSLAW", "OPENOHMSLAWFRM"},
        {"LC Applications", "Tuned Circuits", "tuned_circuits", "TCFRM", "OPENTCFRM"},
        {"LC Applications", "Reactance", "reactance", "REACFRM", "OPENREACFRM"},
        {"Actives", "Bipolar Bias", "bias", "BIASFRM", "OPENBIASFRM"},
    };
    for (const auto& launch : launches) {
        // Cleared so that each launch is checked alone.
        openings.clear();
        choose(launch.popup, launch.caption);
        // Exactly one double ran for the menu choice.
        ASSERT_EQ(openings.size(), 1u) << launch.launcher;
        EXPECT_EQ(openings[0].form, launch.form);
        // Win_1 was hidden while the open procedure ran.
        EXPECT_FALSE(openings[0].main_visible) << launch.launcher;
        // The call chain at the double's call: the launcher, then its open procedure.
        EXPECT_EQ(openings[0].chain, (std::vector<std::string>{launch.launcher, launch.open}));
        EXPECT_TRUE(main_->isVisible()) << launch.launcher;
        // Win_1 is shown again at the same frame and becomes active again.
        EXPECT_EQ(main_->frameGeometry(), before) << launch.launcher;
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_)) << launch.launcher;
    }
    // The resistor form released itself through RESEXIT.
    EXPECT_FALSE(tk::window_exists("Res_Frm"));
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(MainWindowTest, AMaximisedWin1IsMaximisedAgainAfterAForm) {
    tk::show(kMain);
    main_->showMaximized();
    // Waited for, because maximising may finish only after showMaximized returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main_->isMaximized(); }));
    choose("Passives", "Resistors");
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_FALSE(openings[0].main_visible);
    EXPECT_TRUE(main_->isVisible());
    // The maximised state survives the hide and show around the open procedure.
    EXPECT_TRUE(main_->isMaximized());
}

TEST_F(MainWindowTest, ExitCloseVoltaraAppCloseAndTheCloseBoxEndTheProgramWithCodeZero) {
    tk::show(kMain);
    // Nothing is asked on the way out: a box would end the child with code 3.
    presenter.on_present = [](const tk::Message&) { std::_Exit(3); };
    // Each EXPECT_EXIT runs its way out in a child process, which must end with code 0; its output
    // is not checked.
    EXPECT_EXIT(choose("Passives", "Exit"), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(choose("eXit", "Close Voltara"), ::testing::ExitedWithCode(0), "");
    // APP_CLOSE and Win_1's close box must end the program in the same way.
    EXPECT_EXIT(APP_CLOSE(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(main_->close(), ::testing::ExitedWithCode(0), "");
}

// A stand-in is given by its open procedure's name; one that no launcher calls
// (a form not yet coded, a misspelt name) is refused, not left unused.
using MainWindowDefinition = GuiTest;

TEST_F(MainWindowDefinition, AStandInThatNoLauncherCallsIsRefused) {
    for (const char* name : {"OPENATTENFRM", "ATTENFRM", "RESFRM", "openresfrm"}) {
        // Each call pairs a valid entry with one bad name: an open procedure no launcher calls,
        // two launcher names, and a valid name in lower case. The last case shows that names are
        // compared with case.
        EXPECT_THROW(define_main_window({{"OPENRESFRM", [] {}}, {name, [] {}}}),
                     std::invalid_argument)
            << name;
        // Discarded so that the next attempt starts without Win_1.
        tk::discard_window(kMain);
    }
}

// MAIN shows Win_1 centred and active; the program ends inside its activation.
TEST(Main, ShowsWin1AndEndsWhenItIsClosed) {
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] {
                QWidget* main = tk::window_widget(kMain);
                QScreen* screen = QGuiApplication::primaryScreen();
                tk::Point at = tk::centred_position(
                    screen->geometry().width(), screen->availableGeometry().height(), {600, 300});
                const QRect outer(at.x, at.y, 600, 300);
                // The marker is printed only when Win_1 is visible, active and at its centred 600
                // by 300 frame. The death test's pattern requires that marker on stderr.
                if (main != nullptr && main->isVisible() && QTest::qWaitForWindowActive(main) &&
                    QTest::qWaitFor([&] { return main->frameGeometry() == outer; })) {
                    std::fprintf(stderr, "WIN_1 ACTIVE AND CENTRED\n");
                }
                // Closed whatever the checks found, so the child does not wait on an open window.
                // Closing Win_1 must end the program with code 0.
                if (main != nullptr) main->close();
            });
            MAIN({});
        },
        ::testing::ExitedWithCode(0), "WIN_1 ACTIVE AND CENTRED");
}

}  // namespace
}  // namespace voltara::testing

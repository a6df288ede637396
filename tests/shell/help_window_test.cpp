// The program help window VTHlp_1, opened from "Voltara Help".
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

#include "shell/shell.h"
#include "tests/support/gui_fixture.h"
#include "toolkit/geometry.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// The help window is looked up again by this name after each opening.
constexpr const char* kMain = "Win_1";
constexpr const char* kHelp = "VTHlp_1";

// The expected geometry and text of one help label.
struct LabelSpec {
    const char* name;
    QRect geometry;
    QString text;
};

// Eight of the help window's labels. The ninth, Label_V98, is checked on its own because only part
// of its text is fixed, and the window must hold nine labels in all.
const std::vector<LabelSpec> kLabels = {
    {"Label_VH1",
     {10, 10, 580, 100},
     "This evolving application contains the following data entry forms and calculation routines "
     "to aid the electronics designer:"},
    {"Label_VH2", {10, 60, 580, 100}, "Passives:"},
    {"Label_VH3", {40, 90, 580, 100}, "Resistors / Capacitors / Inductors / Ohms Law /"},
    {"Label_VH4", {10, 130, 450, 100}, "LC Applications:"},
    {"Label_VH5", {40, 170, 580, 100}, "Tuned Circuits / Reactance /"},
    {"Label_VH6", {10, 210, 450, 100}, "Actives:"},
    {"Label_VH7", {40, 250, 450, 100}, "Bipolar Bias"},
    {"Label_VH8",
     {10, 290, 580, 100},
     "Brief help forms explain the units mechanism within each functional form. Each functional "
     "form will save and retrieve only one set of results."},
};

class HelpWindowTest : public GuiTest {
protected:
    // Win_1 is defined with no open procedures and shown. The test stops before its body unless
    // Win_1 becomes active, because the menu clicks below need an active window.
    void SetUp() override {
        GuiTest::SetUp();
        define_main_window({});
        main_ = window(kMain);
        tk::show(kMain);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    }
    void TearDown() override {
        // The help window is discarded first, since it is a child of Win_1.
        tk::discard_window(kHelp);
        tk::discard_window(kMain);
        GuiTest::TearDown();
    }

    // Finds the item by its captions. It returns null when the Help pop-up or its item is missing,
    // which the test asserts against.
    QAction* help_item() {
        for (QAction* p : main_->findChild<QMenuBar*>()->actions()) {
            if (p->text() != "Help") continue;
            for (QAction* a : p->menu()->actions()) {
                if (a->text() == "Voltara Help") return a;
            }
        }
        return nullptr;
    }

    // Whether a left click on the "Passives" pop-up of the menu bar, sent
    // through the window system, opens it.
    bool menu_opens_on_click() {
        QMenuBar* bar = main_->findChild<QMenuBar*>();
        // The centre of the first pop-up's caption, mapped into Win_1 coordinates, because the
        // click is addressed to Win_1's window handle.
        QPoint at = bar->mapTo(main_, bar->actionGeometry(bar->actions()[0]).center());
        // The click goes to the window handle rather than to the widget, so a modal window can
        // block it.
        QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {}, at);
        QWidget* popup = QApplication::activePopupWidget();
        // The pop-up is closed so it cannot take the next click or outlive the check.
        if (popup != nullptr) popup->close();
        return popup != nullptr;
    }

    QWidget* main_ = nullptr;
};

TEST_F(HelpWindowTest, VoltaraHelpOpensTheModalHelpWindowWithItsNineLabels) {
    ASSERT_NE(help_item(), nullptr);
    // Without the help window a click opens the menu: the check below can fail.
    ASSERT_TRUE(menu_opens_on_click());

    // An ASSERT inside the script returns from the script alone. This flag is set only after the
    // window is found, so it is what shows that the checks ran.
    bool checked = false;
    while_open([this] { help_item()->trigger(); },
               [&] {
                   QWidget* help = window(kHelp);
                   ASSERT_NE(help, nullptr);
                   checked = true;
                   EXPECT_TRUE(help->isVisible());
                   EXPECT_EQ(help->windowTitle(), "Help - Voltara");
                   EXPECT_EQ(help->parentWidget(), main_);
                   EXPECT_EQ(QApplication::activeModalWidget(), help);
                   EXPECT_FALSE(help->windowFlags() & Qt::WindowMinimizeButtonHint);
                   EXPECT_FALSE(help->windowFlags() & Qt::WindowMaximizeButtonHint);
                   // The expected outer frame comes from the toolkit's own size and centring
                   // helpers. They are fed the screen's full width, its available height and the
                   // 600 by 450 request, so the check follows the same rule on any screen.
                   QScreen* screen = QGuiApplication::primaryScreen();
                   tk::Size size =
                       tk::clamped_size(screen->geometry().width(),
                                        screen->availableGeometry().height(), {600, 450});
                   tk::Point at = tk::centred_position(screen->geometry().width(),
                                                       screen->availableGeometry().height(), size);
                   const QRect outer(at.x, at.y, size.width, size.height);
                   // Waited for, because the frame may settle only after the window is shown.
                   EXPECT_TRUE(QTest::qWaitFor([&] { return help->frameGeometry() == outer; }));

                   for (const auto& expected : kLabels) {
                       auto* label = qobject_cast<QLabel*>(control(kHelp, expected.name));
                       ASSERT_NE(label, nullptr) << expected.name;
                       EXPECT_EQ(label->geometry(), expected.geometry) << expected.name;
                       EXPECT_EQ(label->text(), expected.text) << expected.name;
                       EXPECT_TRUE(label->wordWrap()) << expected.name;
                   }
                   // For the ninth label only its place and an e-mail mention in its text are
                   // fixed.
                   auto* last = qobject_cast<QLabel*>(control(kHelp, "Label_V98"));
                   ASSERT_NE(last, nullptr);
                   EXPECT_EQ(last->geometry(), QRect(10, 340, 580, 100));
                   EXPECT_TRUE(last->text().contains("e-mail"));
                   // The eight labels from kLabels plus Label_V98.
                   EXPECT_EQ(help->findChildren<QLabel*>().size(), 9);

                   // Win_1 is disabled: a click on its menu does nothing.
                   EXPECT_FALSE(menu_opens_on_click());
                   // The script closes the window itself. The checks after while_open expect it
                   // destroyed and Win_1 usable again.
                   help->close();
               });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(tk::window_exists(kHelp));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Win_1 takes back the focus, and its menu answers clicks again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(main_));
    EXPECT_TRUE(menu_opens_on_click());
}

TEST_F(HelpWindowTest, EachOpeningBuildsTheWindowAnew) {
    std::vector<QString> first_texts;
    for (int opening = 0; opening < 2; ++opening) {
        // A QPointer turns null when its widget is deleted, so it tells a destroyed window from a
        // hidden one.
        QPointer<QWidget> seen;
        while_open([this] { help_item()->trigger(); },
                   [&] {
                       seen = window(kHelp);
                       auto* label = qobject_cast<QLabel*>(control(kHelp, "Label_VH1"));
                       // The text is collected only when the label is found; the size check after
                       // the loop catches a missing label.
                       if (label != nullptr) first_texts.push_back(label->text());
                       if (seen) seen->close();
                   });
        EXPECT_TRUE(seen.isNull()) << "the window of opening " << opening << " was not destroyed";
        EXPECT_FALSE(tk::window_exists(kHelp));
    }
    ASSERT_EQ(first_texts.size(), 2u);
    // Both openings show the full first text, so the second build is as complete as the first.
    EXPECT_EQ(first_texts[0], kLabels[0].text);
    EXPECT_EQ(first_texts[1], kLabels[0].text);
}

}  // namespace
}  // namespace voltara::testing

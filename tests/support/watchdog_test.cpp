// The GUI fixture's watchdog times each window, not the test: windows that
// come and go within the limit pass however long the test runs, and a window
// left open fails its test and is closed, even while others come and go in
// front of it. The failing cases are run by CTest alone, which expects them to
// fail with the watchdog's message. A short limit keeps them quick.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>

#include "tests/support/gui_fixture.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

constexpr int kLimitSeconds = 2;
constexpr int kLimitMs = kLimitSeconds * 1000;

class Watchdog : public GuiTest {
protected:
    Watchdog() { watchdog_seconds_ = kLimitSeconds; }

    static void define(const std::string& name) {
        tk::define_window(name, name, 0, 0, 300, 200, tk::WindowKind::Form);
        tk::end_definition(name);
    }
};

TEST_F(Watchdog, WindowsOpenWithinTheLimitPassHoweverLongTheTestRuns) {
    // Nothing open for longer than the limit.
    QTest::qWait(kLimitMs * 3 / 2);
    // Three windows in turn, each open for 40 % of the limit (the rest is
    // room for a loaded machine), longer than the limit together.
    for (const char* name : {"Wd_A", "Wd_B", "Wd_C"}) {
        define(name);
        with_window(name, [this, name] {
            QTest::qWait(kLimitMs * 4 / 10);
            EXPECT_TRUE(window(name)->isVisible()) << name << " was closed by the watchdog";
        });
        EXPECT_FALSE(tk::window_exists(name));
    }
}

TEST_F(Watchdog, DISABLED_AWindowLeftOpenFailsTheTest) {
    define("Wd_Open");
    // The script leaves the window open: only the watchdog ends its loop.
    while_open([] { tk::activate("Wd_Open"); }, [] {});
    EXPECT_FALSE(tk::window_exists("Wd_Open"));
}

TEST_F(Watchdog, DISABLED_AWindowLeftOpenFailsTheTestWhileOthersComeAndGo) {
    define("Wd_Under");
    while_open([] { tk::activate("Wd_Under"); },
               [this] {
                   // A window in front of it opened and closed again, every
                   // third of the limit, until the watchdog has closed it (its
                   // loop returns once this script has).
                   for (int i = 0; i < 6 && window("Wd_Under")->isVisible(); ++i) {
                       const std::string name = "Wd_Front" + std::to_string(i);
                       define(name);
                       with_window(name, [] { QTest::qWait(kLimitMs / 3); });
                   }
               });
    EXPECT_FALSE(tk::window_exists("Wd_Under"));
}

}  // namespace
}  // namespace voltara::testing

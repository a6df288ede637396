// The fixture of every GUI test: the real widgets under the offscreen platform,
// a temporary working directory per test, message boxes recorded instead of
// shown, and a watchdog that closes a window left open so that a nested event
// loop can never hang the suite. The watchdog times each window from the
// moment it is shown, not the test: a test may run as long as it needs while
// its windows come and go (CTest's time-out bounds the whole test).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/messages.h"

class QWidget;

namespace voltara::testing {

// Seconds that one window (a form's activation, a help window, a message box,
// a pop-up menu: each runs a nested event loop) may stay open before the
// watchdog closes every window but the main window and fails the test.
inline constexpr int kWatchdogSeconds = 20;

class WindowWatchdog;

// Records every message instead of showing a box. A test may set on_present
// to act while the "box" is up (the procedure that showed it is waiting).
class RecordingPresenter : public tk::MessagePresenter {
public:
    void present(const tk::Message& message) override;

    std::vector<tk::Message> messages;
    std::function<void(const tk::Message&)> on_present;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues `script` to run from the event loop, then calls `open`, which
    // blocks in a window's activation. The script must close what `open`
    // opened (or the watchdog does, failing the test).
    void while_open(const std::function<void()>& open, const std::function<void()>& script);

    // Ends the definition of the toolkit window `name`, activates it and runs
    // `script` once it is the active window (or, for `Shown::Exposed`, on the
    // screen), then releases it unless the script has closed it.
    enum class Shown { Active, Exposed };
    void with_window(const std::string& name, const std::function<void()>& script,
                     Shown shown = Shown::Active);

    // Texts of the recorded messages, in order.
    std::vector<std::string> message_texts() const;

    // A widget found by window and control name (fails the test when absent).
    QWidget* control(const std::string& window, const std::string& name);
    QWidget* window(const std::string& name);

    // The working directory of this test.
    QString dir() const { return temp_dir_->path(); }

    RecordingPresenter presenter;

    // Seconds a window may stay open before the watchdog acts; a test of the
    // watchdog itself shortens it in its constructor.
    int watchdog_seconds_ = kWatchdogSeconds;

private:
    std::unique_ptr<QTemporaryDir> temp_dir_;
    QString old_dir_;
    WindowWatchdog* watchdog_ = nullptr;
};

// Where a window of this outer size lands when centred on the primary
// screen (its size clamped as a modal window's is), as that rectangle.
QRect centred(int outer_width, int outer_height);

// The widget as it shows on the screen, one image pixel per widget pixel.
QImage shown(QWidget* widget);

}  // namespace voltara::testing

#include "tests/support/gui_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "toolkit/geometry.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

void RecordingPresenter::present(const tk::Message& message) {
    messages.push_back(message);
    if (on_present) on_present(message);
}

void GuiTest::SetUp() {
    temp_dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(temp_dir_->isValid());
    old_dir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp_dir_->path()));
    tk::set_message_presenter(&presenter);

    watchdog_ = new QTimer;
    watchdog_->setSingleShot(true);
    QObject::connect(watchdog_, &QTimer::timeout, [] {
        ADD_FAILURE() << "watchdog: a window was left open for " << kWatchdogSeconds << " s";
        // Not the main window: closing it would end the test program with
        // exit code 0 before the failure is reported.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !tk::is_main_window(w)) w->close();
        }
    });
    watchdog_->start(kWatchdogSeconds * 1000);
}

void GuiTest::TearDown() {
    delete watchdog_;
    watchdog_ = nullptr;
    tk::set_message_presenter(nullptr);
    QDir::setCurrent(old_dir_);
    temp_dir_.reset();
}

void GuiTest::while_open(const std::function<void()>& open, const std::function<void()>& script) {
    // A script that never ran checked nothing; one left queued must not run
    // in a later test either, so it is tied to this call.
    bool ran = false;
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        ran = true;
        script();
    });
    open();
    EXPECT_TRUE(ran) << "the script never ran: the window did not stay open";
}

void GuiTest::with_window(const std::string& name, const std::function<void()>& script,
                          Shown shown) {
    tk::end_definition(name);
    while_open([&name] { tk::activate(name); },
               [&] {
                   QWidget* w = window(name);
                   EXPECT_TRUE(shown == Shown::Active ? QTest::qWaitForWindowActive(w)
                                                      : QTest::qWaitForWindowExposed(w))
                       << name;
                   script();
                   if (tk::window_exists(name)) tk::release(name);
               });
}

std::vector<std::string> GuiTest::message_texts() const {
    std::vector<std::string> texts;
    for (const auto& m : presenter.messages) texts.push_back(m.text);
    return texts;
}

QWidget* GuiTest::control(const std::string& window, const std::string& name) {
    QWidget* w = tk::find_control(window, name);
    EXPECT_NE(w, nullptr) << "no control " << name << " on " << window;
    return w;
}

QWidget* GuiTest::window(const std::string& name) {
    QWidget* w = tk::window_widget(name);
    EXPECT_NE(w, nullptr) << "no window " << name;
    return w;
}

QRect centred(int outer_width, int outer_height) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const int screen_width = screen->geometry().width();
    const int work_height = screen->availableGeometry().height();
    const tk::Size size = tk::clamped_size(screen_width, work_height, {outer_width, outer_height});
    const tk::Point at = tk::centred_position(screen_width, work_height, size);
    return {at.x, at.y, size.width, size.height};
}

QImage shown(QWidget* widget) {
    QPixmap pixmap = widget->grab();
    pixmap.setDevicePixelRatio(1.0);
    return pixmap.toImage().scaled(widget->size());
}

}  // namespace voltara::testing

#include "tests/support/gui_fixture.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>

#include "toolkit/geometry.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

void RecordingPresenter::present(const tk::Message& message) {
    messages.push_back(message);
    if (on_present) on_present(message);
}

// Keeps the time at which each open window (every top-level widget but the
// main window) was shown, from the application's Show and Hide events. When
// one has been open for the limit, the test fails and every open window but
// the main window is closed, which ends the nested event loops they run. The
// main window is left alone: closing it would end the test program with exit
// code 0 before the failure is reported.
class WindowWatchdog : public QObject {
public:
    explicit WindowWatchdog(int seconds) : limit_(seconds) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { expire(); });
        // A window still open from before counts from now.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) opened(w);
        }
        qApp->installEventFilter(this);
        arm();
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && object->isWidgetType()) {
            auto* w = static_cast<QWidget*>(object);
            if (w->isWindow()) {
                if (type == QEvent::Show) {
                    opened(w);
                } else {
                    std::erase_if(open_, [w](const Open& o) { return o.window == w; });
                }
                arm();
            }
        }
        return false;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Open {
        QPointer<QWidget> window;
        Clock::time_point since;
    };

    void opened(QWidget* w) {
        if (tk::is_main_window(w)) return;
        const bool known =
            std::any_of(open_.begin(), open_.end(), [w](const Open& o) { return o.window == w; });
        if (!known) open_.push_back({w, Clock::now()});
    }

    // Forgets windows destroyed or hidden without an event seen here.
    void prune() {
        std::erase_if(open_,
                      [](const Open& o) { return o.window.isNull() || !o.window->isVisible(); });
    }

    // Runs the timer until the first deadline of the windows open now.
    void arm() {
        prune();
        if (open_.empty()) {
            timer_.stop();
            return;
        }
        Clock::time_point first = open_.front().since;
        for (const Open& o : open_) first = std::min(first, o.since);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(first + limit_ - Clock::now());
        timer_.start(std::max<std::chrono::milliseconds::rep>(0, left.count()));
    }

    void expire() {
        prune();
        const Clock::time_point now = Clock::now();
        std::string overdue;
        for (Open& o : open_) {
            if (now - o.since < limit_) continue;
            overdue += " \"" + o.window->windowTitle().toStdString() + "\"";
            // A window that refuses to close is reported again only after
            // another full limit.
            o.since = now;
        }
        if (!overdue.empty()) {
            ADD_FAILURE() << "watchdog: a window was left open for " << limit_.count() << " s"
                          << "\n  open too long:" << overdue;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && !tk::is_main_window(w)) w->close();
            }
        }
        arm();
    }

    const std::chrono::seconds limit_;
    std::vector<Open> open_;
    QTimer timer_;
};

void GuiTest::SetUp() {
    temp_dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(temp_dir_->isValid());
    old_dir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp_dir_->path()));
    tk::set_message_presenter(&presenter);

    watchdog_ = new WindowWatchdog(watchdog_seconds_);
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

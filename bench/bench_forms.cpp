// The forms under the real toolkit, headless: the time from choosing a form in
// the main menu to its window being shown (exposed and painted), one
// Calculate on a fully filled form of each family, and a large paste into a
// form's text box.
//
// Run by hand, e.g.
//   bench_forms --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// QT_QPA_PLATFORM defaults to offscreen.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bias/bias.h"
#include "networks/networks.h"
#include "shell/shell.h"
#include "tables/tables.h"
#include "tests/support/main_menu.h"
#include "toolkit/font.h"
#include "toolkit/messages.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = voltara::tk;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Counts the messages instead of showing boxes, so that nothing blocks.
class CountingPresenter : public tk::MessagePresenter {
public:
    void present(const tk::Message& message) override {
        ++count;
        last = message.text;
    }
    int count = 0;
    std::string last;
};

CountingPresenter presenter;

// ---------------------------------------------------------------- the probe

// What the application watches for while a form is being opened: the first
// Show of the form's top-level widget, and the end of the handling of the
// first Expose of its window (Qt widgets paint the whole window inside that
// handling), after which the form is released.
struct ShownProbe {
    std::string window;
    bool shown = false;
    bool exposed = false;
    Clock::time_point show_time{};
    Clock::time_point expose_time{};
    int paints = 0;  // paint events delivered to the form's widgets until exposed
};

class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;

    ShownProbe* probe = nullptr;
    int paints = 0;  // every paint event, for the Calculate variant with repaint

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint) ++paints;
        if (probe == nullptr || probe->exposed) return QApplication::notify(receiver, event);
        if (type != QEvent::Show && type != QEvent::Expose && type != QEvent::Paint) {
            return QApplication::notify(receiver, event);
        }
        QWidget* form = tk::window_widget(probe->window);
        const bool result = QApplication::notify(receiver, event);
        if (form == nullptr) return result;
        if (type == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (widget != nullptr && widget->window() == form) ++probe->paints;
        } else if (type == QEvent::Show && receiver == form && !probe->shown) {
            probe->shown = true;
            probe->show_time = Clock::now();
        } else if (type == QEvent::Expose && receiver == form->windowHandle() &&
                   form->windowHandle()->isExposed()) {
            probe->exposed = true;
            probe->expose_time = Clock::now();
            tk::release(probe->window);
        }
        return result;
    }
};

BenchApplication* app() { return static_cast<BenchApplication*>(QCoreApplication::instance()); }

// Lets the destroyed windows go and the main window settle between iterations.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- the main window

QWidget* main_window() {
    QWidget* main = voltara::testing::main_window();
    if (main != nullptr && !main->isVisible()) {
        main->show();
        settle();
    }
    return main;
}

// Chooses the menu item and returns once the form has been shown, released
// and closed again; the probe holds the times. A form that never shows is
// closed by a watchdog so that the run cannot hang.
bool open_from_menu(QAction* item, ShownProbe& probe, Clock::time_point& chosen) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&probe] {
        if (tk::window_exists(probe.window)) tk::release(probe.window);
    });
    watchdog.start(5000);
    app()->probe = &probe;
    chosen = Clock::now();
    item->trigger();  // the launcher: returns when the form has closed
    app()->probe = nullptr;
    watchdog.stop();
    settle();
    return probe.exposed;
}

// ---------------------------------------------------------------- (a) form shown

void BM_ShowForm(benchmark::State& state, const char* caption, const char* window) {
    QWidget* main = main_window();
    QAction* item = main == nullptr ? nullptr : voltara::testing::menu_item(main, caption);
    if (item == nullptr) {
        state.SkipWithError("no such menu item");
        return;
    }
    double show_total = 0.0;
    double paints = 0.0;
    for (auto _ : state) {
        ShownProbe probe{window};
        Clock::time_point chosen;
        if (!open_from_menu(item, probe, chosen)) {
            state.SkipWithError("the form was never exposed");
            return;
        }
        state.SetIterationTime(seconds(chosen, probe.expose_time));
        show_total += seconds(chosen, probe.show_time);
        paints += probe.paints;
    }
    // Menu choice to the Show event (built, not yet painted), in ms.
    state.counters["to_show_ms"] =
        benchmark::Counter(show_total * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_ShowForm, Resistors, "Resistors", "Res_Frm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowForm, Capacitors, "Capacitors", "Cap_Frm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowForm, Inductors, "Inductors", "Ind_Frm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowForm, OhmsLaw, "Ohms Law", "OL_Frm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowForm, TunedCircuits, "Tuned Circuits", "TC_Frm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowForm, Reactance, "Reactance", "Reac_Frm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowForm, BipolarBias, "Bipolar Bias", "Bias_Frm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- (b) one Calculate

struct Box {
    const char* name;
    const char* text;  // as the user typed it; "" for a result box
};

// A filled form: its boxes before Calculate, and check boxes to set.
struct Filling {
    void (*open)();
    const char* window;
    std::vector<Box> boxes;
    std::vector<std::pair<const char*, bool>> ticks;
    const char* result_box;  // holds another text after Calculate
};

// Every box is typed in the user's short notation, which Calculate rewrites as
// a result field, and the result boxes start empty: each Calculate, from the
// refilled form, sets every box it writes.
Filling resistor_filling() {
    return {voltara::OPENRESFRM,
            "Res_Frm",
            {{"TBox1", "4K7"},
             {"TBox2", "10K"},
             {"TBox3", "1M"},
             {"TBox4", "220"},
             {"TBox5", "3K3"},
             {"TBox6", "47R"},
             {"TBox7", "4K7"},
             {"TBox8", "2K2"},
             {"TBox9", "100K"},
             {"TBox10", "68"},
             {"TBox11", "1M5"},
             {"TBox12", "330"},
             {"TBox_SAnswer", ""},
             {"TBox_PAnswer", ""}},
            {},
            "TBox_PAnswer"};
}

// All 18 boxes, whichever column the mode computes.
Filling ohms_law_filling(int mode) {
    std::vector<std::pair<const char*, bool>> ticks;
    switch (mode) {
        case 1:
            ticks = {{"ChkVoltages", true}, {"ChkCurrents", true}, {"ChkResistances", false}};
            break;
        case 2:
            ticks = {{"ChkVoltages", true}, {"ChkCurrents", false}, {"ChkResistances", true}};
            break;
        default:
            ticks = {{"ChkVoltages", false}, {"ChkCurrents", true}, {"ChkResistances", true}};
            break;
    }
    const char* computed = mode == 1 ? "TBox13" : mode == 2 ? "TBox7" : "TBox1";
    return {voltara::OPENOHMSLAWFRM,
            "OL_Frm",
            {{"TBox1", "12"},
             {"TBox2", "5"},
             {"TBox3", "3V3"},
             {"TBox4", "1.5"},
             {"TBox5", "230"},
             {"TBox6", "9"},
             {"TBox7", "1m"},
             {"TBox8", "20m"},
             {"TBox9", "500u"},
             {"TBox10", "2"},
             {"TBox11", "0.1"},
             {"TBox12", "3m"},
             {"TBox13", "4K7"},
             {"TBox14", "220"},
             {"TBox15", "1M"},
             {"TBox16", "10"},
             {"TBox17", "2K2"},
             {"TBox18", "47"}},
            ticks,
            computed};
}

// The worked example: 12 V, 1 mA, gain 100, the ratio and emitter voltage left
// to their defaults.
Filling bias_filling() {
    return {voltara::OPENBIASFRM,
            "Bias_Frm",
            {{"TBoxEnt_Vcc", "12"},
             {"TboxEnt_Ic", "1m"},
             {"TboxEnt_Hfe", "100"},
             {"TboxEnt_bcr", ""},
             {"TboxEnt_Ve", ""},
             {"TBox_RB1", ""},
             {"TBox_RB2", ""},
             {"TBox_Re", ""},
             {"TBox_Rc", ""},
             {"TBox_Vc", ""},
             {"TBox_Ie", ""},
             {"TBox_Ib", ""},
             {"TBox_Vcc", ""}},
            {},
            "TBox_RB1"};
}

void fill(const Filling& form) {
    for (const Box& box : form.boxes) tk::set_text(form.window, box.name, box.text);
}

// Opens the form, runs `body` inside its loop once it is up, and returns when
// it has been closed again.
void with_form(const Filling& form, const std::function<void()>& body) {
    QTimer::singleShot(0, [&] {
        body();
        tk::release(form.window);
    });
    form.open();
    settle();
}

// The Calculate button's procedure through QPushButton::click(), timed alone;
// the refill before each one is not timed. With `repaint`, the time runs on
// until the events the Calculate left behind (the boxes' repaints) have been
// processed.
void run_calculate(benchmark::State& state, const Filling& form, bool repaint) {
    with_form(form, [&] {
        for (const auto& [name, ticked] : form.ticks) tk::set_checked(form.window, name, ticked);
        auto* button = qobject_cast<QPushButton*>(tk::find_control(form.window, "BtnCalculate"));
        if (button == nullptr) {
            state.SkipWithError("no BtnCalculate");
            return;
        }
        fill(form);
        QCoreApplication::processEvents();  // the form is painted once, filled
        const int messages = presenter.count;
        double paints = 0.0;
        for (auto _ : state) {
            fill(form);
            if (repaint) QCoreApplication::processEvents();
            const int paints_before = app()->paints;
            const Clock::time_point start = Clock::now();
            button->click();
            if (repaint) QCoreApplication::processEvents();
            state.SetIterationTime(seconds(start, Clock::now()));
            paints += app()->paints - paints_before;
        }
        std::string filled;
        for (const Box& box : form.boxes) {
            if (std::string(box.name) == form.result_box) filled = box.text;
        }
        if (presenter.count != messages) {
            state.SkipWithError(("Calculate showed a message: " + presenter.last).c_str());
        } else if (tk::get_text(form.window, form.result_box) == filled) {
            state.SkipWithError("Calculate did not write the result box");
        }
        if (repaint) {
            state.counters["paints"] =
                benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
        }
    });
}

void BM_CalculateResistors(benchmark::State& state) {
    run_calculate(state, resistor_filling(), state.range(0) != 0);
}
void BM_CalculateOhmsLaw(benchmark::State& state) {
    run_calculate(state, ohms_law_filling(static_cast<int>(state.range(1))), state.range(0) != 0);
}
void BM_CalculateBias(benchmark::State& state) {
    run_calculate(state, bias_filling(), state.range(0) != 0);
}

BENCHMARK(BM_CalculateResistors)
    ->ArgName("repaint")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculateOhmsLaw)
    ->ArgNames({"repaint", "mode"})
    ->ArgsProduct({{0, 1}, {1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculateBias)
    ->ArgName("repaint")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- (c) a large paste

// Ctrl+V into the resistor form's first box, emptied before each paste (not
// timed), of a text of `bytes` ASCII characters that the clipboard holds (under
// the offscreen platform the clipboard is the process's own, so fetching the
// text costs next to nothing: fetch_ms is that fetch alone). The box keeps
// the first 255 characters. Run alone for its peak resident memory, e.g.
//   /usr/bin/time -v bench_forms --benchmark_filter='Paste.*:20971520'
void BM_PasteIntoTextBox(benchmark::State& state) {
    const QString pasted(static_cast<qsizetype>(state.range(0)), QLatin1Char('7'));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(pasted);
    with_form(resistor_filling(), [&] {
        auto* box = qobject_cast<QLineEdit*>(tk::find_control("Res_Frm", "TBox1"));
        if (box == nullptr) {
            state.SkipWithError("no TBox1");
            return;
        }
        tk::focus("Res_Frm", "TBox1");
        double fetch_total = 0.0;
        for (auto _ : state) {
            tk::set_text("Res_Frm", "TBox1", "");
            QCoreApplication::processEvents();
            const Clock::time_point fetch_start = Clock::now();
            benchmark::DoNotOptimize(clipboard->text().size());
            fetch_total += seconds(fetch_start, Clock::now());

            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier,
                            QStringLiteral("\x16"));
            const Clock::time_point start = Clock::now();
            QCoreApplication::sendEvent(box, &press);
            state.SetIterationTime(seconds(start, Clock::now()));
        }
        if (box->text() != pasted.left(255)) state.SkipWithError("the box kept another text");
        state.counters["fetch_ms"] =
            benchmark::Counter(fetch_total * 1e3, benchmark::Counter::kAvgIterations);
    });
    clipboard->clear();
}

BENCHMARK(BM_PasteIntoTextBox)
    ->ArgName("bytes")
    ->Arg(1 << 20)
    ->Arg(20 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first opening of each form in a fresh process, before any benchmark
// (fonts, styles and the like are loaded on first use): printed once.
void print_first_openings() {
    QWidget* main = main_window();
    if (main == nullptr) return;
    const std::vector<std::pair<const char*, const char*>> forms = {
        {"Resistors", "Res_Frm"},     {"Capacitors", "Cap_Frm"},    {"Inductors", "Ind_Frm"},
        {"Ohms Law", "OL_Frm"},       {"Tuned Circuits", "TC_Frm"}, {"Reactance", "Reac_Frm"},
        {"Bipolar Bias", "Bias_Frm"},
    };
    std::printf("First opening in this process, menu choice to shown:\n");
    for (const auto& [caption, window] : forms) {
        QAction* item = voltara::testing::menu_item(main, caption);
        if (item == nullptr) continue;
        ShownProbe probe{window};
        Clock::time_point chosen;
        if (open_from_menu(item, probe, chosen)) {
            std::printf("  %-15s %7.2f ms\n", caption, seconds(chosen, probe.expose_time) * 1e3);
        } else {
            std::printf("  %-15s never shown\n", caption);
        }
    }
    std::fflush(stdout);
}

// The offscreen platform cannot raise windows or pass size hints on, and says
// so on every form opened; those notices alone are dropped.
QtMessageHandler default_handler = nullptr;

void quieter_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith("This plugin does not support")) return;
    default_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    default_handler = qInstallMessageHandler(quieter_handler);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Qt sees only the program's name; the benchmark's options are its own.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    BenchApplication application(qt_argc, qt_argv);
    tk::use_program_font();
    std::setlocale(LC_NUMERIC, "C");
    tk::set_message_presenter(&presenter);
    print_first_openings();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tk::set_message_presenter(nullptr);
    return 0;
}

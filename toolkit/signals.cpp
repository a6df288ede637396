// The termination signals end the program as closing the main window does.
//
// A signal handler may call almost nothing: it writes the signal's number
// into a pipe, and the event loop that runs at that moment, nested or not,
// reads the pipe through a socket notifier and ends the program there.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "toolkit/procedures.h"
#include "toolkit/program.h"

namespace voltara::tk {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] read by the event loop, [1] written by the handler.
int signal_pipe[2] = {-1, -1};

void on_signal(int number) {
    const int saved_errno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds an end that has not been acted on yet.
    const ssize_t written = write(signal_pipe[1], &byte, 1);
    static_cast<void>(written);
    errno = saved_errno;
}

void watch_pipe() {
    auto* notifier =
        new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char byte = 0;
        if (read(signal_pipe[0], &byte, 1) == 1) end_program(0);
    });
}

}  // namespace

void end_on_signals() {
    if (signal_pipe[0] != -1) return;
    if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "voltara: termination signals keep their usual effect: %s\n",
                     std::strerror(errno));
        return;
    }
    for (int number : kEndingSignals) {
        struct sigaction inherited {};
        if (sigaction(number, nullptr, &inherited) != 0 || inherited.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
    // The notifier needs the application's event dispatcher: made now, or
    // as the application object is made.
    if (QCoreApplication::instance() != nullptr) {
        watch_pipe();
    } else {
        qAddPreRoutine(watch_pipe);
    }
}

}  // namespace voltara::tk

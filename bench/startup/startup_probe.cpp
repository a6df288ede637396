// One start-up measurement on an X display: starts a program, waits until a
// top-level window with the given title is mapped, lets it settle, ends it,
// and prints the time from the start to the mapping and the program's peak
// resident memory:
//   bench_startup_probe TITLE SETTLE_MS PROGRAM [ARGS...]
//   -> "map_ms=12.345 rss_kib=23456"
// The root window's substructure is watched before the program starts, so no
// mapping is missed; without a window manager the program's top-level windows
// are the root's children. The program is sent SIGTERM, then SIGKILL, and
// always reaped; its peak memory comes from wait4.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string window_title(Display* display, Window window) {
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

void end_child(pid_t pid, rusage& usage) {
    int status = 0;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            return;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    const int settle_ms = std::atoi(argv[2]);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[3], argv + 3);
        std::perror("exec");
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::seconds(20);
    double map_ms = -1;
    while (map_ms < 0 && Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && window_title(display, event.xmap.window) == wanted) {
                map_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
        if (map_ms >= 0) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its window was mapped\n", argv[3]);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }

    if (map_ms >= 0) {
        usleep(static_cast<useconds_t>(settle_ms) * 1000);
    }
    rusage usage{};
    end_child(pid, usage);
    XCloseDisplay(display);
    if (map_ms < 0) {
        std::fprintf(stderr, "no window \"%s\" was mapped within 20 s\n", wanted.c_str());
        return 1;
    }
    std::printf("map_ms=%.3f rss_kib=%ld\n", map_ms, usage.ru_maxrss);
    return 0;
}

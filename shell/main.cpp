// Engineer's Voltara: the program's entry.
#include <QApplication>

#include <clocale>

#include "shell/shell.h"
#include "toolkit/font.h"
#include "toolkit/program.h"

int main(int argc, char** argv) {
    voltara::tk::open_standard_streams();
    voltara::tk::end_on_signals();
    if (!voltara::tk::display_answers()) return 1;
    // Command-line arguments change nothing: Qt sees only the program's name,
    // so that its own options (-platform, -style, -reverse, -qwindowtitle ...)
    // cannot change the program either.
    char fallback_name[] = "voltara";
    int qt_argc = 1;
    char* qt_argv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallback_name, nullptr};
    QApplication app(qt_argc, qt_argv);
    if (!voltara::tk::screen_usable()) return 1;
    voltara::tk::use_program_font();
    // Qt sets the locale from the environment; number texts always use a point.
    std::setlocale(LC_NUMERIC, "C");
    voltara::MAIN();
}

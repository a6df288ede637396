// Engineer's Voltara: the program's entry.
#include <QApplication>

#include <clocale>

#include "shell/shell.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt sets the locale from the environment; number texts always use a point.
    std::setlocale(LC_NUMERIC, "C");
    // Command-line arguments change nothing.
    voltara::MAIN({});
}

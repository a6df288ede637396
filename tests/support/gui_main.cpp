// main() of every GUI test program: one QApplication for the whole run, on the
// offscreen platform unless another one is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>

#include "toolkit/font.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run the program for each case, so the child owns a fresh
    // QApplication.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QApplication app(argc, argv);
    // The windows under test are drawn with the font the program uses.
    voltara::tk::use_program_font();
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}

// main() of every GUI test program: one QApplication for the whole run, on the
// offscreen platform unless another one is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "toolkit/font.h"

namespace {

pid_t test_process = 0;

}  // namespace

// The program ends itself with _Exit: when its main window closes, and after
// a fatal error, with code 0 both times. Inside a test of the test process
// itself that would end the run as if it had passed, so there it fails it.
// Tests that end the program on purpose do it in a child process (a death
// test, a fork), where the code is left as it is. The GUI test programs are
// linked with -Wl,--wrap=_Exit, so that the program's calls land here.
extern "C" [[noreturn]] void __real__Exit(int code);
extern "C" [[noreturn]] void __wrap__Exit(int code) {
    // A suite's own set-up counts as inside its tests.
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (suite != nullptr && ::getpid() == test_process &&
        GTEST_FLAG_GET(internal_run_death_test).empty()) {
        std::fprintf(stderr, "%s.%s: the program ended inside the test, with code %d\n",
                     suite->name(), test != nullptr ? test->name() : "(set-up)", code);
        std::fflush(stderr);
        __real__Exit(code == 0 ? 1 : code);
    }
    __real__Exit(code);
}

int main(int argc, char** argv) {
    test_process = ::getpid();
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

// The program ending itself inside a test fails that test: run by CTest alone,
// which expects this program to fail.
#include <gtest/gtest.h>

#include "toolkit/program.h"

TEST(ExitGuard, DISABLED_TheProgramEndingInsideATestFailsIt) { voltara::tk::end_program(0); }

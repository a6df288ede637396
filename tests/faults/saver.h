// What the saver (tests/faults/saver.cpp) types into a form: every text field
// of the form gets the same text, long for copy "A" and short for copy "B",
// so that a record mixed from the two, or cut short, is told apart from both.
#pragma once

#include <string>

namespace voltara::testing {

inline std::string saver_text(char copy) {
    return copy == 'A' ? std::string(60, 'A') : std::string(2, 'B');
}

}  // namespace voltara::testing

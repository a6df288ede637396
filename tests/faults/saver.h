// What the saver (tests/faults/saver.cpp) types into a form: every text field
// of the form gets the same text, long for copy "A" and short for copy "B",
// so that a record mixed from the two, or cut short, is told apart from both.
#pragma once

#include <cstddef>
#include <string>

namespace voltara::testing {

inline std::string saver_text(char copy) {
    return copy == 'A' ? std::string(60, 'A') : std::string(2, 'B');
}

// The record that the saver's copy writes on a form of that many text fields,
// with or without the decimals field (at its default, 2).
inline std::string saver_record(std::size_t fields, bool decimals, char copy) {
    std::string bytes;
    for (std::size_t k = 0; k < fields; ++k) bytes += saver_text(copy) + ",";
    if (decimals) bytes += "         2,";
    return bytes;
}

}  // namespace voltara::testing

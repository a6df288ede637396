// Readable names for the cases of parameterised tests: without a name
// generator GoogleTest prints a case as its bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace voltara::testing {

// The case's description as a test name: letters and digits kept, any other
// character made "_".
inline std::string test_name(std::string_view what) {
    std::string name;
    for (const char ch : what) {
        const bool letter_or_digit =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        name += letter_or_digit ? ch : '_';
    }
    return name;
}

// The name generator of cases that describe themselves in a member `what`.
struct NamedByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return test_name(info.param.what);
    }
};

}  // namespace voltara::testing

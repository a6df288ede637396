// Readable names for the cases of parameterised tests: without a name
// generator GoogleTest prints a case as its bytes.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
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

// A text exactly: letters and digits as they stand, each other character
// spelt out, so that texts that differ only in blanks or signs get names that
// differ too: "4K7 " -> "4K7_sp", " \t8" -> "sp_tab_8", "" -> "empty".
inline std::string text_name(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    bool in_word = false;
    for (char c : text) {
        const bool word =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (word) {
            if (!in_word && !name.empty()) name += '_';
            name += c;
            in_word = true;
            continue;
        }
        if (!name.empty()) name += '_';
        in_word = false;
        switch (c) {
            case ' ': name += "sp"; break;
            case '\t': name += "tab"; break;
            case '\n': name += "lf"; break;
            case '\r': name += "cr"; break;
            case '\v': name += "vt"; break;
            case '.': name += "dot"; break;
            case ',': name += "comma"; break;
            case '-': name += "minus"; break;
            case '+': name += "plus"; break;
            case '*': name += "star"; break;
            case '_': name += "underscore"; break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                name += 'x';
                name += kHex[byte >> 4];
                name += kHex[byte & 0xF];
            }
        }
    }
    return name.empty() ? "empty" : name;
}

// A number in its shortest exact form, '.' written 'p' and '-' "neg":
// 4.7 -> "4p7", -0.25 -> "neg0p25", 4.7e-06 -> "4p7eneg06", 1e+20 -> "1e20".
inline std::string number_name(double value) {
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    std::string name;
    if (error != std::errc()) return "unprintable";
    for (const char* p = digits; p != end; ++p) {
        switch (*p) {
            case '.': name += 'p'; break;
            case '-': name += "neg"; break;
            case '+': break;
            default: name += *p;
        }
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

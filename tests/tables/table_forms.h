// The three table forms as their tests know them, and the 6 by 3 table of
// their boxes.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tables/tables.h"
#include "tests/support/form_fixture.h"

namespace voltara::testing {

using TableFormTest = FormTest;

struct TableFormUnderTest : FormUnderTest {
    std::array<std::string, 3> checks;  // the quantities' check boxes, by column
};

inline const TableFormUnderTest kOhmsLaw{{"OhmsLaw", OPENOHMSLAWFRM, "OL_Frm", "OhmsLaw.txt"},
                                         {"ChkVoltages", "ChkCurrents", "ChkResistances"}};
inline const TableFormUnderTest kReactance{{"Reactance", OPENREACFRM, "Reac_Frm", "Reactances.txt"},
                                           {"ChkComponents", "ChkReactances", "ChkFrequencies"}};
inline const TableFormUnderTest kTunedCircuit{
    {"TunedCircuit", OPENTCFRM, "TC_Frm", "TunedCircuits.txt"},
    {"ChkInductors", "ChkCapacitors", "ChkFrequencies"}};

using RowTexts = std::array<std::string, 3>;
using TableTexts = std::array<RowTexts, 6>;

inline std::string table_box(int row, int column) {  // both counted from 1
    return "TBox" + std::to_string(6 * (column - 1) + row);
}

// Types each text that is not empty into its box of the open form.
inline void type_table(FormTest& test, const TableTexts& texts) {
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 3; ++c) {
            if (!texts[r - 1][c - 1].empty()) test.type(table_box(r, c), texts[r - 1][c - 1]);
        }
    }
}

// The texts of the open form's eighteen boxes.
inline TableTexts table(FormTest& test) {
    TableTexts t;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 3; ++c) t[r - 1][c - 1] = test.text(table_box(r, c));
    }
    return t;
}

// A table of six rows, all `fill` but the rows given (counted from 1).
inline TableTexts rows(const RowTexts& fill, std::vector<std::pair<int, RowTexts>> given = {}) {
    TableTexts t;
    t.fill(fill);
    for (auto& [r, texts] : given) t[r - 1] = texts;
    return t;
}

inline std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace voltara::testing

// The three network forms as their tests know them.
#pragma once

#include <string>

#include "networks/networks.h"
#include "tests/support/form_fixture.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

using NetworkFormTest = FormTest;

struct NetworkFormUnderTest : FormUnderTest {
    std::string help_button;
    std::string zero;  // the zero result field at 2 decimals
};

inline const NetworkFormUnderTest& resistors() {
    static const NetworkFormUnderTest form{{"Resistors", OPENRESFRM, "Res_Frm", "Resistors.txt"},
                                           "BtnRHelp",
                                           "0R00"};
    return form;
}

inline const NetworkFormUnderTest& capacitors() {
    static const NetworkFormUnderTest form{{"Capacitors", OPENCAPFRM, "Cap_Frm", "Capacitors.txt"},
                                           "BtnCHelp",
                                           "0p00"};
    return form;
}

inline const NetworkFormUnderTest& inductors() {
    static const NetworkFormUnderTest form{{"Inductors", OPENINDFRM, "Ind_Frm", "Inductors.txt"},
                                           "BtnIHelp",
                                           "0H00"};
    return form;
}

// Sets every input box of the open form (tk::set_text) to the text.
inline void fill_inputs(const NetworkFormUnderTest& form, const std::string& text) {
    for (int k = 1; k <= 12; ++k) tk::set_text(form.window, "TBox" + std::to_string(k), text);
}

}  // namespace voltara::testing

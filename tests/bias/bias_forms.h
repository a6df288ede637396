// The bias form as its tests know it: its boxes, and the worked example.
#pragma once

#include <QLineEdit>

#include <map>
#include <string>
#include <vector>

#include "bias/bias.h"
#include "tests/support/form_fixture.h"

namespace voltara::testing {

using BiasFormTest = FormTest;

inline const std::string kForm = "Bias_Frm";
inline const FormUnderTest kBias{"BipolarBias", OPENBIASFRM, kForm, "BipolarBias.txt"};
inline const std::string kEntryError =
    "Formatting error or missing data,\rplease check each entry field.";

// The thirteen boxes in saved-record order.
inline const std::vector<std::string> kBoxes{
    "TBox_RB1", "TBox_RB2",    "TBox_Re",    "TBox_Rc",     "TBox_Vc",     "TBox_Ie",   "TBox_Ib",
    "TBox_Vcc", "TBoxEnt_Vcc", "TboxEnt_Ic", "TboxEnt_Hfe", "TboxEnt_bcr", "TboxEnt_Ve"};

using Texts = std::map<std::string, std::string>;

// The worked example's texts after Calculate (12, 1m, 100).
inline const Texts kExampleTexts{
    {"TBox_RB1", "95K0"},  {"TBox_RB2", "27K8"},     {"TBox_Re", "1K8"},
    {"TBox_Rc", "5K1"},    {"TBox_Vc", "6V9"},       {"TBox_Ie", "1m01"},
    {"TBox_Ib", "10u0"},   {"TBox_Vcc", "12V0"},     {"TBoxEnt_Vcc", "12V0"},
    {"TboxEnt_Ic", "1m0"}, {"TboxEnt_Hfe", "100.0"}, {"TboxEnt_bcr", "10.0"},
    {"TboxEnt_Ve", "1V8"}};

inline constexpr char kExampleRecord[] =
    "95K0,27K8,1K8,5K1,6V9,1m01,10u0,12V0,12V0,1m0,100.0,10.0,1V8,";

// The thirteen boxes' texts on the open form.
inline Texts texts(FormTest& test) {
    Texts t;
    for (const auto& name : kBoxes) {
        QLineEdit* box = test.box(name);
        t[name] = box == nullptr ? "(no box)" : box->text().toStdString();
    }
    return t;
}

// Types the worked example's entries and presses Calculate.
inline void worked_example(FormTest& test) {
    test.retype("TBoxEnt_Vcc", "12");
    test.retype("TboxEnt_Ic", "1m");
    test.retype("TboxEnt_Hfe", "100");
    test.click("BtnCalculate");
}

}  // namespace voltara::testing

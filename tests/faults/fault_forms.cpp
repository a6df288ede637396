/*
 * Holds the data of three fault forms (resistors, Ohm's law and bipolar bias), each a
 * function-local static built once on first use. Two helpers drive a FormTest with that data. One
 * types a form's entry and presses Calculate. The other reads the field texts and the decimals
 * back in record order, ready to compare with a saved record.
 */
#include "tests/faults/fault_forms.h"

#include <QSpinBox>

#include "bias/bias.h"
#include "networks/networks.h"
#include "tables/tables.h"

namespace voltara::testing {

namespace {

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(prefix + std::to_string(k));
    return names;
}

std::string repeat(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

const FaultForm& resistor_fault_form() {
    // Built in a lambda because TBox_SAnswer and TBox_PAnswer follow TBox12 in record order. The
    // record leaves TBox2 to TBox12 empty and ends with the decimals 2 padded to ten characters.
    static const FaultForm form = [] {
        FaultForm f{{"Resistors", OPENRESFRM, "Res_Frm", "Resistors.txt"},
                    numbered("TBox", 12),
                    true,
                    "Loading error",
                    {{"TBox1", "4K7"}},
                    "4K70" + repeat(12, ",") + "4K70,0R00,         2,"};
        f.fields.push_back("TBox_SAnswer");
        f.fields.push_back("TBox_PAnswer");
        return f;
    }();
    return form;
}

const FaultForm& ohms_law_fault_form() {
    static const FaultForm form{{"OhmsLaw", OPENOHMSLAWFRM, "OL_Frm", "OhmsLaw.txt"},
                                numbered("TBox", 18),
                                true,
                                "Error loading OhmsLaw.txt",
                                {{"TBox1", "12"}, {"TBox7", "2m"}},
                                "12V00," + repeat(5, "0V00,") + "2m00," + repeat(5, "0A00,") +
                                    "6K00," + repeat(5, "0R00,") + "         2,"};
    return form;
}

const FaultForm& bias_fault_form() {
    static const FaultForm form{
        {"BipolarBias", OPENBIASFRM, "Bias_Frm", "BipolarBias.txt"},
        {"TBox_RB1", "TBox_RB2", "TBox_Re", "TBox_Rc", "TBox_Vc", "TBox_Ie", "TBox_Ib", "TBox_Vcc",
         "TBoxEnt_Vcc", "TboxEnt_Ic", "TboxEnt_Hfe", "TboxEnt_bcr", "TboxEnt_Ve"},
        false,
        "Error loading BipolarBias.txt",
        {{"TBoxEnt_Vcc", "12"}, {"TboxEnt_Ic", "1m"}, {"TboxEnt_Hfe", "100"}},
        "95K0,27K8,1K8,5K1,6V9,1m01,10u0,12V0,12V0,1m0,100.0,10.0,1V8,"};
    return form;
}

// Pointers to the statics stay valid for the whole run, so they can serve as test parameters.
const std::vector<const FaultForm*>& fault_forms() {
    static const std::vector<const FaultForm*> forms{&resistor_fault_form(), &ohms_law_fault_form(),
                                                     &bias_fault_form()};
    return forms;
}

void enter_and_calculate(FormTest& test, const FaultForm& form) {
    // Boxes are retyped in the listed order, and Calculate is clicked only after the last one.
    for (const auto& [box, typed] : form.typed) test.retype(box, typed);
    test.click("BtnCalculate");
}

std::vector<std::string> snapshot(FormTest& test, const FaultForm& form) {
    std::vector<std::string> texts;
    for (const std::string& box : form.fields) texts.push_back(test.text(box));
    if (form.decimals) {
        QSpinBox* spin = test.spinner();
        // -1 stands for a missing spinner; the decimals come after the fields, as in the record.
        texts.push_back(std::to_string(spin == nullptr ? -1 : spin->value()));
    }
    return texts;
}

}  // namespace voltara::testing

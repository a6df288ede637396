// The forms of the fault tests, one of each family, as plain data: what a
// user types into each and the record that Calculate and Save then write.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/form_fixture.h"

namespace voltara::testing {

struct FaultForm : FormUnderTest {
    std::vector<std::string> fields;  // the text fields, in record order
    bool decimals;                    // Spn_2 closes the record
    std::string surplus;              // the message for each field beyond the last
    // A user's entry and the record that Calculate and Save then write.
    std::vector<std::pair<std::string, std::string>> typed;
    std::string record;
};

const FaultForm& resistor_fault_form();
const FaultForm& ohms_law_fault_form();
const FaultForm& bias_fault_form();
// One form of each family.
const std::vector<const FaultForm*>& fault_forms();

// A fault test runs once for each of fault_forms().
class FaultTest : public FormTest, public ::testing::WithParamInterface<const FaultForm*> {
protected:
    const FaultForm& form() const { return *GetParam(); }
};

// Types the form's entry and presses Calculate, on the open form.
void enter_and_calculate(FormTest& test, const FaultForm& form);
// The text fields' texts and the decimals, as the open form shows them.
std::vector<std::string> snapshot(FormTest& test, const FaultForm& form);

}  // namespace voltara::testing

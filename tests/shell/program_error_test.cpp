// A fatal run-time error while a real form is open: the error log's entry
// holds that form's working state, whichever family the form belongs to.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/form_fixture.h"
#include "tests/support/main_menu.h"
#include "toolkit/fatal.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

struct FormCase {
    const char* caption;  // of its main-menu item
    const char* window;
    bool spinner;
    // The working state as the log lists it after the form's controls, in
    // its order: each variable's name and value.
    std::vector<std::pair<const char*, const char*>> state;
};

void PrintTo(const FormCase& form, std::ostream* out) { *out << form.window; }

class ProgramErrorTest : public FormTest, public ::testing::WithParamInterface<FormCase> {
protected:
    void TearDown() override {
        tk::discard_window("Win_1");
        tk::set_error_log_folder("");
        FormTest::TearDown();
    }
};

// Opened from the menu, stepped twice with the arrow keys, the first field
// typed into and the decimals set to 5: the log shows the text escaped, the
// stepper position 2 and the decimals. The death-test child runs the test
// again from its start, so the log's folder is handed to it through the
// environment.
TEST_P(ProgramErrorTest, TheLogHoldsTheOpenFormsTextsDecimalsAndStepperPosition) {
    const FormCase& form = GetParam();
    QTemporaryDir logs;
    const char* inherited = std::getenv("VOLTARA_TEST_LOG_FOLDER");
    const std::string folder = inherited != nullptr ? inherited : logs.path().toStdString();
    if (inherited == nullptr) setenv("VOLTARA_TEST_LOG_FOLDER", folder.c_str(), 1);
    tk::set_error_log_folder(folder);

    QAction* item = menu_item(main_window(), form.caption);
    ASSERT_NE(item, nullptr) << form.caption;
    // The form as the fixture drives it, opened by its menu item.
    const FormUnderTest opened{form.window, nullptr, form.window, ""};
    with_form(
        opened, [item] { item->trigger(); },
        [&] {
            press(Qt::Key_Down);
            QTest::keyClicks(QApplication::focusWidget(), "4K7 <&>");
            press(Qt::Key_Down);
            if (form.spinner) tk::set_value(form.window, "Spn_2", 5);
            EXPECT_EXIT(tk::run({"CORE_FAULT", [] { tk::centre("No_Such_Frm"); }}),
                        ::testing::ExitedWithCode(0), "Error log: ");
            tk::release(form.window);
        });
    unsetenv("VOLTARA_TEST_LOG_FOLDER");

    QFile file(QDir(QString::fromStdString(folder)).filePath("ErrorLog.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString variables =
        QString::fromUtf8(file.readAll()).section("<h3>Program variables</h3>", 1);
    EXPECT_TRUE(variables.contains(QString("<h4>%1</h4>").arg(form.window)))
        << variables.toStdString();
    EXPECT_TRUE(variables.contains("<td>4K7 &lt;&amp;&gt;</td>")) << variables.toStdString();
    qsizetype after = variables.indexOf("<td>4K7 &lt;&amp;&gt;</td>");
    for (const auto& [name, value] : form.state) {
        const qsizetype at = variables.indexOf(QString("%1</th><td>%2</td>").arg(name, value));
        EXPECT_GT(at, after)
            << name << " = " << value << " in its place: " << variables.toStdString();
        after = at;
    }
    if (form.spinner) {
        EXPECT_TRUE(variables.contains("Spn_2</th><td>5</td>"));
    }
}

// Stepped twice, with the decimals at 5.
const std::vector<std::pair<const char*, const char*>> kNetworkState{
    {"DP_QTY", "5"}, {"FLD_WDTH", "16"}, {"FLDNUM", "2"}, {"FLDMAX", "12"}};
const std::vector<std::pair<const char*, const char*>> kTableState{
    {"DP_QTY", "5"}, {"FLD_WDTH", "16"}, {"FLDNUM", "2"}, {"FLDMAX", "18"}};

INSTANTIATE_TEST_SUITE_P(
    EveryForm, ProgramErrorTest,
    ::testing::Values(FormCase{"Resistors", "Res_Frm", true, kNetworkState},
                      FormCase{"Capacitors", "Cap_Frm", true, kNetworkState},
                      FormCase{"Inductors", "Ind_Frm", true, kNetworkState},
                      FormCase{"Ohms Law", "OL_Frm", true, kTableState},
                      FormCase{"Tuned Circuits", "TC_Frm", true, kTableState},
                      FormCase{"Reactance", "Reac_Frm", true, kTableState},
                      FormCase{"Bipolar Bias",
                               "Bias_Frm",
                               false,
                               {{"FLDNUM", "2"}, {"FLDMAX", "5"}, {"DPQTY", "1"}}}),
    [](const ::testing::TestParamInfo<FormCase>& info) {
        return std::string(info.param.window).substr(0, std::string(info.param.window).find('_'));
    });

}  // namespace
}  // namespace voltara::testing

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

#include "shell/forms.h"
#include "tests/support/form_fixture.h"
#include "tests/support/main_menu.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

struct FormCase {
    const char* caption;  // of its main-menu item
    const char* window;
    bool spinner;
    const char* decimals_row;  // the decimals variable as the log shows it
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

    QAction* item = menu_item(main_window(all_forms()), form.caption);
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
    EXPECT_TRUE(variables.contains("FLDNUM</th><td>2</td>"));
    EXPECT_TRUE(variables.contains(form.decimals_row));
    if (form.spinner) {
        EXPECT_TRUE(variables.contains("Spn_2</th><td>5</td>"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, ProgramErrorTest,
    ::testing::Values(FormCase{"Resistors", "Res_Frm", true, "DP_QTY</th><td>5</td>"},
                      FormCase{"Capacitors", "Cap_Frm", true, "DP_QTY</th><td>5</td>"},
                      FormCase{"Inductors", "Ind_Frm", true, "DP_QTY</th><td>5</td>"},
                      FormCase{"Ohms Law", "OL_Frm", true, "DP_QTY</th><td>5</td>"},
                      FormCase{"Tuned Circuits", "TC_Frm", true, "DP_QTY</th><td>5</td>"},
                      FormCase{"Reactance", "Reac_Frm", true, "DP_QTY</th><td>5</td>"},
                      FormCase{"Bipolar Bias", "Bias_Frm", false, "DPQTY</th><td>1</td>"}),
    [](const ::testing::TestParamInfo<FormCase>& info) {
        return std::string(info.param.window).substr(0, std::string(info.param.window).find('_'));
    });

}  // namespace
}  // namespace voltara::testing

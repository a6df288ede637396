// Each network form from the main menu to e&Xit: the main window hides while
// the form is open and comes back when it closes.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "networks/networks.h"
#include "shell/shell.h"
#include "tests/support/from_main_menu.h"
#include "tests/networks/network_forms.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// The main window with the open procedures of the forms under test.
QWidget* main_window() {
    return ::voltara::testing::main_window(
        {{"OPENRESFRM", OPENRESFRM}, {"OPENCAPFRM", OPENCAPFRM}, {"OPENINDFRM", OPENINDFRM}});
}

struct Journey {
    const NetworkFormUnderTest& (*form)();
    const char* caption;
    const char* input;
    const char* series;
    std::vector<std::string> report_chain;  // launcher, open procedure, report
};

void PrintTo(const Journey& j, std::ostream* os) { *os << j.caption; }

class FromTheMainMenu : public NetworkFormTest, public ::testing::WithParamInterface<Journey> {};

TEST_P(FromTheMainMenu, OpensTheFormAndShowsTheMainWindowAgainAfterExit) {
    const Journey& j = GetParam();
    std::vector<std::string> chain;
    from_main_menu(*this, main_window(), j.caption, j.form(), [&] {
        type("TBox1", j.input);
        click("BtnCalculate");
        EXPECT_EQ(text("TBox_SAnswer"), j.series);
        presenter.on_present = [&](const tk::Message&) { chain = tk::call_chain(); };
        click("BtnReport");
        presenter.on_present = nullptr;
        click("BtnExit");
    });
    EXPECT_EQ(presenter.messages.size(), 1u);
    EXPECT_EQ(chain, j.report_chain);
}

INSTANTIATE_TEST_SUITE_P(
    NetworkForms, FromTheMainMenu,
    ::testing::Values(
        Journey{resistors, "Resistors", "4K7", "4K70", {"RESFRM", "OPENRESFRM", "RESREPORT"}},
        Journey{capacitors, "Capacitors", "10n", "10n00", {"CAPFRM", "OPENCAPFRM", "CAPREPORT"}},
        Journey{inductors, "Inductors", "10m", "10m00", {"INDFRM", "OPENINDFRM", "INDREPORT"}}),
    [](const auto& info) { return std::string(info.param.caption); });

}  // namespace
}  // namespace voltara::testing

// Each table form from the main menu to e&Xit: the main window is hidden while
// the form is open and shown again when it has closed.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/shell.h"
#include "tests/support/from_main_menu.h"
#include "tests/tables/table_forms.h"

namespace voltara::testing {
namespace {

// The main window with the open procedures of the forms under test.
QWidget* main_window() {
    return ::voltara::testing::main_window({{"OPENOHMSLAWFRM", OPENOHMSLAWFRM},
                                            {"OPENREACFRM", OPENREACFRM},
                                            {"OPENTCFRM", OPENTCFRM}});
}

struct Journey {
    const TableFormUnderTest* form;
    const char* caption;
    RowTexts typed;  // row 1, in the form's opening mode
    RowTexts shown;
    std::vector<std::string> load_chain;  // launcher, open procedure, load
};

void PrintTo(const Journey& j, std::ostream* os) { *os << j.caption; }

class FromTheMainMenu : public TableFormTest, public ::testing::WithParamInterface<Journey> {};

TEST_P(FromTheMainMenu, OpensTheFormAndShowsTheMainWindowAgainAfterExit) {
    const Journey& j = GetParam();
    std::vector<std::string> chain;
    from_main_menu(*this, main_window(), j.caption, *j.form, [&] {
        for (int col = 1; col <= 3; ++col) type(table_box(1, col), j.typed[col - 1]);
        click("BtnCalculate");
        EXPECT_EQ(table(*this)[0], j.shown);
        presenter.on_present = [&](const tk::Message&) { chain = tk::call_chain(); };
        click("BtnLoad");  // no saved file yet: a message
        presenter.on_present = nullptr;
        click("BtnExit");
    });
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"File " + j.form->file + " is not present"});
    EXPECT_EQ(chain, j.load_chain);
}

INSTANTIATE_TEST_SUITE_P(TableForms, FromTheMainMenu,
                         ::testing::Values(Journey{&kOhmsLaw,
                                                   "Ohms Law",
                                                   {"12", "2m", ""},
                                                   {"12V00", "2m00", "6K00"},
                                                   {"OHMSLAW", "OPENOHMSLAWFRM", "OLLOAD"}},
                                           Journey{&kReactance,
                                                   "Reactance",
                                                   {"1m", "6R28", ""},
                                                   {"1m00", "6R28", "999H49"},
                                                   {"REACFRM", "OPENREACFRM", "REACLOAD"}},
                                           Journey{&kTunedCircuit,
                                                   "Tuned Circuits",
                                                   {"1u", "1n", ""},
                                                   {"1u00", "1n00", "5M03"},
                                                   {"TCFRM", "OPENTCFRM", "TCLOAD"}}),
                         [](const ::testing::TestParamInfo<Journey>& info) {
                             return std::string(info.param.form->name);
                         });

}  // namespace
}  // namespace voltara::testing

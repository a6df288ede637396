// The bias form from the main menu to its end: the main window hides while the
// form is open and comes back when it closes, by e&Xit or by the close box.
#include <QAction>
#include <QMenuBar>

#include <string>

#include "shell/shell.h"
#include "tests/support/from_main_menu.h"
#include "tests/bias/bias_forms.h"

namespace voltara::testing {
namespace {

// The main window with the open procedures of the forms under test.
QWidget* main_window() { return ::voltara::testing::main_window({{"OPENBIASFRM", OPENBIASFRM}}); }

class FromTheMainMenu : public BiasFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FromTheMainMenu, BipolarBiasOpensTheFormAndTheMainWindowComesBack) {
    const bool by_close_box = GetParam();
    from_main_menu(*this, main_window(), "Bipolar Bias", kBias, [&] {
        worked_example(*this);
        EXPECT_EQ(texts(*this), kExampleTexts);
        if (by_close_box) {
            window(kForm)->close();
        } else {
            click("BtnExit");
        }
    });
    EXPECT_TRUE(presenter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, FromTheMainMenu, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "CloseBox" : "Exit");
                         });

}  // namespace
}  // namespace voltara::testing

// The bias form from the main menu to its end: the main window hides while the
// form is open and comes back when it closes, by e&Xit or by the close box.
#include <QAction>
#include <QMenuBar>

#include <string>

#include "shell/shell.h"
#include "tests/bias/bias_form_fixture.h"

namespace voltara::testing {
namespace {

// The main window, defined once per test program with the bias form's open
// procedure.
QWidget* main_window() {
    if (!tk::window_exists("Win_1")) {
        OpenProcedures open;
        open.bias = OPENBIASFRM;
        define_main_window(open);
    }
    return tk::window_widget("Win_1");
}

QAction* menu_item(QWidget* main, const QString& caption) {
    for (QMenuBar* bar : main->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->menu() == nullptr && action->text().remove('&') == caption) return action;
        }
    }
    return nullptr;
}

class FromTheMainMenu : public BiasForm, public ::testing::WithParamInterface<bool> {};

TEST_P(FromTheMainMenu, BipolarBiasOpensTheFormAndTheMainWindowComesBack) {
    const bool by_close_box = GetParam();
    QWidget* main = main_window();
    ASSERT_NE(main, nullptr);
    main->show();
    QAction* item = menu_item(main, "Bipolar Bias");
    ASSERT_NE(item, nullptr);

    bool main_hidden = false;
    while_open([&] { item->trigger(); },
               [&] {
                   QWidget* form = window(kForm);
                   ASSERT_NE(form, nullptr);
                   main_hidden = !main->isVisible();
                   worked_example();
                   EXPECT_EQ(texts(), kExampleTexts);
                   if (by_close_box) {
                       form->close();
                   } else {
                       click("BtnExit");
                   }
               });
    EXPECT_TRUE(main_hidden);
    EXPECT_FALSE(tk::window_exists(kForm));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(presenter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, FromTheMainMenu, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "CloseBox" : "Exit");
                         });

}  // namespace
}  // namespace voltara::testing

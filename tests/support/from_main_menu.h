// A form opened from the real main menu, for the end-to-end test of each
// family.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "tests/support/form_fixture.h"
#include "tests/support/main_menu.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

// Opens the form with the main menu's item `caption`, as the user does, and
// runs `script` in it. The main window hides while the form is open and shows
// again once the form has closed.
inline void from_main_menu(FormTest& test, QWidget* main, const QString& caption,
                           const FormUnderTest& form, const std::function<void()>& script) {
    ASSERT_NE(main, nullptr);
    main->show();
    QAction* item = menu_item(main, caption);
    ASSERT_NE(item, nullptr) << "no menu item " << caption.toStdString();

    bool main_hidden = false;
    test.with_form(
        form, [item] { item->trigger(); },
        [&] {
            main_hidden = !main->isVisible();
            script();
        });
    EXPECT_TRUE(main_hidden) << "the main window stayed up under " << form.window;
    EXPECT_FALSE(tk::window_exists(form.window));
    EXPECT_TRUE(main->isVisible()) << "the main window did not come back";
}

}  // namespace voltara::testing

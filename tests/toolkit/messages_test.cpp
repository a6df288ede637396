// Message boxes (the real Qt boxes and the presenter), the dispatcher's chain
// of callers, and the clock texts.
#include <QApplication>
#include <QDate>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// Form name shared by these tests; TearDown discards it so each test starts with no window of that
// name.
constexpr const char* kForm = "Msg_Frm";

// Snapshot of the modal box taken by read_and_dismiss from inside the box's own event loop; found
// stays false when no QMessageBox was the active modal widget, and the tests assert found before
// trusting the other fields.
struct ShownBox {
    bool found = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    bool ok_button = false;
    bool on_top = false;
    QWidget* owner = nullptr;
    bool application_modal = false;
};

// Reads the box that is up, then presses its OK button.
void read_and_dismiss(ShownBox& shown, bool& caller_waiting, const bool& returned) {
    // A zero-delay single shot runs from the event loop the modal box starts, so it fires once the
    // box is up and before the showing call has returned; the captured variables must therefore
    // outlive that call, which the callers ensure by keeping them on their own stack.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shown.found = true;
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.format = box->textFormat();
        shown.buttons = static_cast<int>(box->buttons().size());
        shown.ok_button = box->button(QMessageBox::Ok) != nullptr;
        shown.on_top = box->windowFlags() & Qt::WindowStaysOnTopHint;
        shown.owner = box->parentWidget();
        // Both the modality flag and being the active modal widget are required, so a box that is
        // application-modal but not the one on top does not count.
        shown.application_modal = box->windowModality() == Qt::ApplicationModal &&
                                  QApplication::activeModalWidget() == box;
        // returned is set by the caller only after the show call comes back, so reading false here
        // proves the call is still blocked; for example returned false gives caller_waiting true.
        caller_waiting = !returned;
        // Clicking OK closes the box and ends its loop, which lets the blocked show call return to
        // the test.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    });
}

class MessageTest : public GuiTest {
protected:
    void TearDown() override {
        tk::discard_window(kForm);
        GuiTest::TearDown();
    }
};

TEST_F(MessageTest, TheRealBoxesHaveTheirTitleIconOneOkAndBreakLinesAtCr) {
    // With no presenter the calls below put up real Qt boxes, which read_and_dismiss inspects and
    // closes.
    tk::set_message_presenter(nullptr);
    struct Case {
        const char* what;
        std::function<void()> show;
        QString title;
        QMessageBox::Icon icon;
    };
    // Every case shows the same text with a carriage return and bold tags, so one set of
    // expectations covers all three kinds.
    const std::vector<Case> cases = {
        {"information", [] { tk::info_box("First line\rSecond <b>line</b>"); }, "Information",
         QMessageBox::Information},
        {"plain", [] { tk::plain_box("First line\rSecond <b>line</b>"); }, "", QMessageBox::NoIcon},
        {"program error",
         [] {
             tk::show_message({tk::MessageKind::ProgramError, "Program Error",
                               "First line\rSecond <b>line</b>"});
         },
         "Program Error", QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        ShownBox shown;
        bool waiting = false;
        bool returned = false;
        // Armed before the call because the call blocks until the box is dismissed.
        read_and_dismiss(shown, waiting, returned);
        c.show();
        returned = true;
        ASSERT_TRUE(shown.found) << c.what;
        EXPECT_EQ(shown.title, c.title) << c.what;
        EXPECT_EQ(shown.icon, c.icon) << c.what;
        // The carriage return comes out as a line feed, and the tags stay literal because the box
        // uses plain text.
        EXPECT_EQ(shown.text, "First line\nSecond <b>line</b>") << c.what;
        EXPECT_EQ(shown.format, Qt::PlainText) << c.what;
        EXPECT_EQ(shown.buttons, 1) << c.what;
        EXPECT_TRUE(shown.ok_button) << c.what;
        EXPECT_TRUE(shown.on_top) << c.what;
        EXPECT_TRUE(waiting) << c.what;
    }
}

TEST_F(MessageTest, TheRealBoxIsOwnedByTheActiveWindowWhichItBlocks) {
    tk::define_window(kForm, "Messages", 0, 0, 400, 300, tk::WindowKind::Form);
    tk::end_definition(kForm);
    QWidget* form = window(kForm);
    ShownBox shown;
    // The first step opens the form; the second runs while it is open and ends by releasing it.
    while_open([] { tk::activate(kForm); },
               [&] {
                   ASSERT_TRUE(QTest::qWaitForWindowActive(form));
                   // Cleared only after the form is active, so the box has an active window to
                   // take as its owner.
                   tk::set_message_presenter(nullptr);
                   bool waiting = false;
                   bool returned = false;
                   read_and_dismiss(shown, waiting, returned);
                   tk::run({"MSG_SHOW", [] { tk::plain_box("Report not yet coded"); }});
                   returned = true;
                   tk::release(kForm);
               });
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.owner, form);
    EXPECT_TRUE(shown.application_modal);
    EXPECT_EQ(shown.text, "Report not yet coded");
}

// While a real box is up it is the active window and the form's arrow keys
// are dead; once it is dismissed the form is active again, the control that
// had the focus has it back, and the keys are live.
TEST_F(MessageTest, AfterTheBoxTheFormHasItsFocusAndItsHotKeysBack) {
    tk::define_window(kForm, "Messages", 0, 0, 400, 300, tk::WindowKind::Form);
    std::vector<std::string> runs;
    tk::add_hot_key(kForm, tk::Modifier::None, tk::kKeyUp, {"UP", [&] { runs.push_back("up"); }});
    tk::add_text_box(kForm, "TBox1", 10, 40, 100);
    tk::add_text_box(kForm, "TBox2", 10, 80, 100);
    tk::end_definition(kForm);
    QWidget* form = window(kForm);
    QWidget* second = control(kForm, "TBox2");
    bool box_seen = false;
    while_open(
        [] { tk::activate(kForm); },
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            tk::focus(kForm, "TBox2");
            tk::set_message_presenter(nullptr);
            // Runs inside the box's loop: it waits for the box to become the active window,
            // presses Up both in the box and straight at the form's text box, then dismisses the
            // box.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) return;
                box_seen = true;
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }));
                if (QWidget* in_box = QApplication::focusWidget()) {
                    QTest::keyClick(in_box, Qt::Key_Up);
                }
                QTest::keyClick(second, Qt::Key_Up);  // to the form under the box
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            tk::run({"MSG_SHOW", [] { tk::plain_box("Report not yet coded"); }});
            // Neither Up press made while the box was up ran the form's UP hot key.
            EXPECT_TRUE(runs.empty());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
            // Focus returns to TBox2, the control that held it before the box appeared.
            EXPECT_EQ(QApplication::focusWidget(), second);
            QTest::keyClick(second, Qt::Key_Up);
            // Once the box is gone the same key press runs the hot key exactly once.
            EXPECT_EQ(runs, (std::vector<std::string>{"up"}));
            tk::release(kForm);
        });
    EXPECT_TRUE(box_seen);
}

TEST_F(MessageTest, ThePresenterReceivesEveryBoxWithItsKindTitleAndText) {
    // No presenter is cleared here, so both boxes go to the fixture's presenter instead of real
    // boxes.
    tk::info_box("LC Applications");
    tk::plain_box("Formatting error or missing data\rPlease check the data entry fields");
    ASSERT_EQ(presenter.messages.size(), 2u);
    EXPECT_EQ(presenter.messages[0].kind, tk::MessageKind::Information);
    EXPECT_EQ(presenter.messages[0].title, "Information");
    EXPECT_EQ(presenter.messages[0].text, "LC Applications");
    EXPECT_EQ(presenter.messages[1].kind, tk::MessageKind::Plain);
    // A plain box has an empty title, and its text reaches the presenter with the carriage return
    // still in it.
    EXPECT_EQ(presenter.messages[1].title, "");
    EXPECT_EQ(presenter.messages[1].text,
              "Formatting error or missing data\rPlease check the data entry fields");
}

TEST(Dispatcher, TheChainHoldsTheRunningProceduresOutermostFirst) {
    std::vector<std::string> inside;
    std::vector<std::string> after_inner;
    tk::run({"OUTER", [&] {
                 // Chain read at the deepest level, with all three procedures still running.
                 tk::call("MIDDLE", [&] { tk::call("INNER", [&] { inside = tk::call_chain(); }); });
                 after_inner = tk::call_chain();
             }});
    EXPECT_EQ(inside, (std::vector<std::string>{"OUTER", "MIDDLE", "INNER"}));
    // Once the inner calls return, their names are popped and only the outermost remains.
    EXPECT_EQ(after_inner, std::vector<std::string>{"OUTER"});
    // Outside any run the chain is empty.
    EXPECT_TRUE(tk::call_chain().empty());

    // An exception caught inside a procedure unwinds the chain to the catcher.
    std::vector<std::string> in_handler;
    tk::run({"CATCHER", [&] {
                 try {
                     // The exception leaves call, which must pop THROWER even though it did not
                     // return normally.
                     tk::call("THROWER", [] { throw std::runtime_error("caught"); });
                 } catch (const std::runtime_error&) {
                     in_handler = tk::call_chain();
                 }
             }});
    EXPECT_EQ(in_handler, std::vector<std::string>{"CATCHER"});
    EXPECT_TRUE(tk::call_chain().empty());
}

TEST(Clock, DatesFollowTheDateFormatAndTimesAreTwentyFourHour) {
    // Today's date as Qt writes it in that pattern; read on both sides of the
    // call, so that a run across midnight still matches one of them.
    auto today_is = [](const QString& qt_pattern) {
        // Today's date is read on both sides of date_text, so a run that crosses midnight matches
        // one reading or the other.
        const QString before = QDate::currentDate().toString(qt_pattern);
        const QString text = QString::fromStdString(tk::date_text());
        const QString after = QDate::currentDate().toString(qt_pattern);
        return text == before || text == after ? ::testing::AssertionSuccess()
                                               : ::testing::AssertionFailure()
                                                     << text.toStdString() << " is not today as "
                                                     << qt_pattern.toStdString();
    };
    // The toolkit pattern writes the month as mm, while Qt writes it as MM; the test compares
    // against the Qt form.
    tk::set_date_format("dd/mm/yy");
    EXPECT_EQ(tk::date_format(), "dd/mm/yy");
    EXPECT_TRUE(today_is("dd/MM/yy"));  // day and month two digits each, the year's last two
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d$")
                    .match(QString::fromStdString(tk::date_text()))
                    .hasMatch());
    tk::set_date_format("dd/mm/yyyy");
    EXPECT_TRUE(today_is("dd/MM/yyyy"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$")
                    .match(QString::fromStdString(tk::date_text()))
                    .hasMatch());
    // Puts the short pattern back; the time check then wants hours 00 to 23, which rules out a
    // twelve-hour clock.
    tk::set_date_format("dd/mm/yy");
    EXPECT_TRUE(QRegularExpression("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$")
                    .match(QString::fromStdString(tk::time_text()))
                    .hasMatch());
}

}  // namespace
}  // namespace voltara::testing

// The fatal-error path: unknown names and escaping exceptions end the program
// with exit code 0 after the error log entry and the "Program Error" report.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/gui_test.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// Form name; TearDown discards it and clears the log folder.
constexpr const char* kForm = "Fatal_Frm";

// The report as the death-test child shows it, written where the parent can
// match it.
void print_report(const tk::Message& message) {
    std::fprintf(stderr, "PRESENTED kind=%d title=[%s] text=[%s]\n",
                 static_cast<int>(message.kind), message.title.c_str(), message.text.c_str());
    std::fflush(stderr);
}

class FatalTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Each message shown during these tests goes through print_report.
        presenter.on_present = print_report;
        // The log goes to this test's folder unless a test says otherwise.
        tk::set_error_log_folder(dir().toStdString());
    }
    void TearDown() override {
        tk::discard_window(kForm);
        // An empty folder is restored so later tests do not inherit this test's log folder.
        tk::set_error_log_folder("");
        GuiTest::TearDown();
    }
};

// Used as the start of a regular expression, which is why the brackets are escaped; the message
// text follows the open bracket.
const std::string kReport = "PRESENTED kind=2 title=\\[Program Error\\] text=\\[";

TEST_F(FatalTest, AnUnknownWindowOrControlNameIsFatal) {
    tk::define_window(kForm, "Fatal", 0, 0, 300, 200, tk::WindowKind::Form);
    tk::add_label(kForm, "Label_1", 10, 10, "text", 100);
    struct Case {
        const char* what;
        std::function<void()> statement;
        std::string named;
    };
    const std::vector<Case> cases = {
        {"centre", [] { tk::centre("No_Such_Frm"); }, "No_Such_Frm"},
        {"activate", [] { tk::activate("No_Such_Frm"); }, "No_Such_Frm"},
        {"release", [] { tk::release("No_Such_Frm"); }, "No_Such_Frm"},
        {"hide", [] { tk::hide("No_Such_Frm"); }, "No_Such_Frm"},
        {"menu", [] { tk::add_popup("No_Such_Frm", "Menu"); }, "No_Such_Frm"},
        {"control", [] { tk::set_text(kForm, "No_Such_Box", "1"); }, "No_Such_Box"},
        {"redefinition", [] { tk::define_window("FATAL_FRM", "Again", 0, 0, 10, 10,
                                                tk::WindowKind::Form); }, "FATAL_FRM"},
    };
    for (const auto& c : cases) {
        // Each statement runs in a child process that must exit with code 0; "[^]]*" skips
        // whatever the text holds before the unknown name, as long as it stays within the
        // brackets.
        EXPECT_EXIT(c.statement(), ::testing::ExitedWithCode(0), kReport + "[^]]*" + c.named)
            << c.what;
    }
}

TEST_F(FatalTest, AnExceptionEscapingAProcedureIsReportedWithTheChainOfCallers) {
    // The report text is the exception's message, a carriage return, then the callers from the
    // outermost inwards, joined by " > ".
    EXPECT_EXIT(tk::run({"CORE_OUTER", [] {
                             tk::call("CORE_INNER",
                                      [] { throw std::runtime_error("forced failure"); });
                         }}),
                ::testing::ExitedWithCode(0),
                kReport + "forced failure\rChain of callers: CORE_OUTER > CORE_INNER\\]");
    // A thrown value that is not a std::exception is reported as "unknown exception".
    EXPECT_EXIT(tk::run({"CORE_ODD", [] { throw 42; }}), ::testing::ExitedWithCode(0),
                kReport + "unknown exception\rChain of callers: CORE_ODD\\]");
}

TEST_F(FatalTest, AMenuItemRunsThroughTheDispatcher) {
    tk::define_window(kForm, "Fatal", 0, 0, 300, 200, tk::WindowKind::Form);
    tk::add_popup(kForm, "Menu");
    tk::add_menu_item(kForm, "Fail", {"CORE_MENU", [] { throw std::logic_error("menu failure"); }});
    // Takes the first item of the first menu in the menu bar, which is the item just added;
    // triggering it goes through the dispatcher, so CORE_MENU appears in the chain.
    QAction* item = window(kForm)->findChild<QMenuBar*>()->actions()[0]->menu()->actions()[0];
    EXPECT_EXIT(item->trigger(), ::testing::ExitedWithCode(0),
                kReport + "menu failure\rChain of callers: CORE_MENU\\]");
}

TEST_F(FatalTest, AnExceptionHandledEarlierLeavesNoTraceInALaterReport) {
    // The braces make both runs a single statement for the child process.
    EXPECT_EXIT(
        {
            tk::run({"CORE_FIRST", [] {
                         try {
                             tk::call("CORE_THROWS", [] { throw std::runtime_error("handled"); });
                         } catch (const std::runtime_error&) {
                         }
                     }});
            tk::run({"CORE_SECOND", [] { tk::centre("No_Such_Frm"); }});
        },
        ::testing::ExitedWithCode(0), kReport + "[^]]*No_Such_Frm\rChain of callers: CORE_SECOND\\]");
}

TEST_F(FatalTest, AFaultWhileReportingEndsTheProgramAtOnce) {
    // The presenter itself names an unknown window, so a fatal error happens during the report;
    // the child must still exit with code 0 after printing the first report.
    presenter.on_present = [](const tk::Message& message) {
        print_report(message);
        tk::centre("Also_Missing");  // without a guard this would recurse without end
    };
    EXPECT_EXIT(tk::centre("No_Such_Frm"), ::testing::ExitedWithCode(0), kReport + "[^]]*No_Such_Frm");
}

TEST_F(FatalTest, AnUnwritableLogDoesNotStopTheReport) {
    // A folder that cannot be created or written to; the report must still appear and the exit
    // code must still be 0.
    tk::set_error_log_folder("/nonexistent/voltara/logs");
    EXPECT_EXIT(tk::run({"CORE_OUTER", [] { throw std::runtime_error("no log"); }}),
                ::testing::ExitedWithCode(0), kReport + "no log\rChain of callers: CORE_OUTER\\]");
}

// The death-test child runs this test again from its start, so the folder is
// handed to it through the environment.
TEST_F(FatalTest, EachErrorIsAppendedToTheHtmlLog) {
    // Each death-test child reruns this test from its start; the environment variable makes both
    // children use the parent's folder rather than a fresh temporary one.
    QTemporaryDir logs;
    const char* inherited = std::getenv("VOLTARA_TEST_LOG_FOLDER");
    const std::string folder = inherited != nullptr ? inherited : logs.path().toStdString();
    // Set only in the parent, the process that owns the temporary folder.
    if (inherited == nullptr) setenv("VOLTARA_TEST_LOG_FOLDER", folder.c_str(), 1);
    tk::set_error_log_folder(folder);
    tk::set_date_format("dd/mm/yy");

    EXPECT_EXIT(tk::run({"CORE_OUTER", [] {
                             tk::call("CORE_INNER", [] {
                                 throw std::runtime_error("forced <failure> & more");
                             });
                         }}),
                ::testing::ExitedWithCode(0), "PRESENTED");
    EXPECT_EXIT(tk::run({"CORE_AGAIN", [] { tk::centre("No_Such_Frm"); }}),
                ::testing::ExitedWithCode(0), "PRESENTED");
    // Removed so that later tests do not inherit the folder.
    unsetenv("VOLTARA_TEST_LOG_FOLDER");

    QFile file(QDir(QString::fromStdString(folder)).filePath("ErrorLog.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(log.startsWith("<!DOCTYPE html>"));
    // Both errors go into one document, so it has a single html element and two hr separators, one
    // for each entry.
    EXPECT_EQ(log.count("<html>"), 1);
    EXPECT_EQ(log.count("<hr>"), 2);

    // Section 1 is the entry after the first separator, and section 2 the entry after the second.
    const QString first = log.section("<hr>", 1, 1);
    const QString second = log.section("<hr>", 2, 2);
    // Date and time in the start-up date format and hh:mm:ss.
    EXPECT_TRUE(first.contains(QRegularExpression("<h2>\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d</h2>")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QCoreApplication::applicationFilePath().toHtmlEscaped()));
    EXPECT_TRUE(first.contains(QRegularExpression("Time since start</th><td>\\d+\\.\\d{3} s<")));
    // Markup characters in the message are escaped, so no literal failure tag appears in the log.
    EXPECT_TRUE(first.contains("forced &lt;failure&gt; &amp; more"));
    EXPECT_FALSE(first.contains("<failure>"));
    EXPECT_TRUE(first.contains("CORE_OUTER &gt; CORE_INNER"));
    EXPECT_TRUE(first.contains(QString("Qt version</th><td>") + qVersion()));
    EXPECT_TRUE(first.contains("Screen</th><td>"));
    EXPECT_TRUE(first.contains("Date format</th><td>dd/mm/yy"));
    EXPECT_TRUE(first.contains("Working directory</th><td>"));
    EXPECT_TRUE(first.contains("std::runtime_error"));
    // The chain comes before the system information, settings and details.
    EXPECT_LT(first.indexOf("CORE_OUTER"), first.indexOf("Qt version"));
    EXPECT_LT(first.indexOf("Qt version"), first.indexOf("Date format"));
    EXPECT_LT(first.indexOf("Date format"), first.indexOf("std::runtime_error"));

    EXPECT_TRUE(second.contains("No_Such_Frm"));
    EXPECT_TRUE(second.contains("Chain of callers</th><td>CORE_AGAIN<"));
}

}  // namespace
}  // namespace voltara::testing

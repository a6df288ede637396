// The fatal-error path: unknown names and escaping exceptions end the program
// with exit code 0 after the error log entry and the "Program Error" report.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "toolkit/fatal.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

// Each test that needs a window defines it under this name; TearDown discards it again.
constexpr const char* kForm = "Fatal_Frm";

// The report as the death-test child shows it, written where the parent can
// match it.
void print_report(const tk::Message& message) {
    std::fprintf(stderr, "PRESENTED kind=%d title=[%s] text=[%s]\n", static_cast<int>(message.kind),
                 message.title.c_str(), message.text.c_str());
    std::fflush(stderr);
}

// Sets an environment variable (unset for nullptr) for its lifetime. A
// death-test child runs the test again from its start and so sets it too.
class ScopedVariable {
public:
    // setenv copies both strings, so value need only live through the constructor.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Delegates, so a std::string value follows the same save and set steps.
    ScopedVariable(const char* name, const std::string& value)
        : ScopedVariable(name, value.c_str()) {}
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not owned: the name must outlive this object; every caller here passes a string literal.
    const char* name_;
    std::optional<std::string> old_;
};

// The log's text in the folder ("" when there is none).
QString log_in(const QString& folder) {
    // Reads the whole ErrorLog.htm in the folder; an open failure returns an empty QString.
    QFile file(QDir(folder).filePath("ErrorLog.htm"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Fixture for the fatal-path tests: each report is printed to stderr, and logs go to the test's
// own folder.
class FatalTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Print each presented message so the death-test parent can match it in the child's
        // stderr.
        presenter.on_present = print_report;
        // The log goes to this test's folder unless a test says otherwise.
        tk::set_error_log_folder(dir().toStdString());
    }
    void TearDown() override {
        // The window is discarded so a later test can define kForm again; a second definition of
        // the same name is itself fatal, as the redefinition case shows.
        tk::discard_window(kForm);
        tk::set_error_log_folder("");
        GuiTest::TearDown();
    }
};

// A regular expression: the square brackets are escaped to match literally. Each pattern below
// adds what must follow the opening bracket of the text.
const std::string kReport = "PRESENTED kind=2 title=\\[Program Error\\] text=\\[";

TEST_F(FatalTest, AnUnknownWindowOrControlNameIsFatal) {
    tk::define_window(kForm, "Fatal", 0, 0, 300, 200, tk::WindowKind::Form);
    tk::add_label(kForm, "Label_1", 10, 10, "text", 100);
    struct Case {
        const char* what;
        std::function<void()> statement;
        std::string named;
    };
    // Each case names the window or control that must show up in the report; "FATAL_FRM" differs
    // from kForm only in case, and names match regardless of case, so it is a redefinition.
    const std::vector<Case> cases = {
        {"centre", [] { tk::centre("No_Such_Frm"); }, "No_Such_Frm"},
        {"activate", [] { tk::activate("No_Such_Frm"); }, "No_Such_Frm"},
        {"release", [] { tk::release("No_Such_Frm"); }, "No_Such_Frm"},
        {"hide", [] { tk::hide("No_Such_Frm"); }, "No_Such_Frm"},
        {"menu", [] { tk::add_popup("No_Such_Frm", "Menu"); }, "No_Such_Frm"},
        {"control", [] { tk::set_text(kForm, "No_Such_Box", "1"); }, "No_Such_Box"},
        {"redefinition",
         [] { tk::define_window("FATAL_FRM", "Again", 0, 0, 10, 10, tk::WindowKind::Form); },
         "FATAL_FRM"},
    };
    for (const auto& c : cases) {
        // Each case runs in its own death-test child; the pattern allows any text without a
        // closing bracket between the start of the report and the name.
        EXPECT_EXIT(c.statement(), ::testing::ExitedWithCode(0), kReport + "[^]]*" + c.named)
            << c.what;
    }
}

TEST_F(FatalTest, AnExceptionEscapingAProcedureIsReportedWithTheChainOfCallers) {
    // The chain lists caller names from outside in, joined by " > ", and the report's lines are
    // separated by carriage returns.
    EXPECT_EXIT(
        tk::run(
            {"CORE_OUTER",
             [] { tk::call("CORE_INNER", [] { throw std::runtime_error("forced failure"); }); }}),
        ::testing::ExitedWithCode(0),
        kReport + "forced failure\rChain of callers: CORE_OUTER > CORE_INNER\r");
    // A thrown value that is not a std::exception is reported as "unknown exception".
    EXPECT_EXIT(tk::run({"CORE_ODD", [] { throw 42; }}), ::testing::ExitedWithCode(0),
                kReport + "unknown exception\rChain of callers: CORE_ODD\r");
}

TEST_F(FatalTest, AMenuItemRunsThroughTheDispatcher) {
    tk::define_window(kForm, "Fatal", 0, 0, 300, 200, tk::WindowKind::Form);
    tk::add_popup(kForm, "Menu");
    tk::add_menu_item(kForm, "Fail", {"CORE_MENU", [] { throw std::logic_error("menu failure"); }});
    // The first item of the first menu of the menu bar; triggering it must go through the same
    // dispatcher, so CORE_MENU heads the chain.
    QAction* item = window(kForm)->findChild<QMenuBar*>()->actions()[0]->menu()->actions()[0];
    EXPECT_EXIT(item->trigger(), ::testing::ExitedWithCode(0),
                kReport + "menu failure\rChain of callers: CORE_MENU\r");
}

TEST_F(FatalTest, AnExceptionHandledEarlierLeavesNoTraceInALaterReport) {
    // The exception caught inside CORE_FIRST must have left CORE_THROWS off the chain, so the
    // later report names only CORE_SECOND.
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
        ::testing::ExitedWithCode(0),
        kReport + "[^]]*No_Such_Frm\rChain of callers: CORE_SECOND\r");
}

TEST_F(FatalTest, AFaultWhileReportingEndsTheProgramAtOnce) {
    // The presenter itself hits an unknown name while showing the first report; the child must
    // still exit with code 0, and the first report must already be printed.
    presenter.on_present = [](const tk::Message& message) {
        print_report(message);
        tk::centre("Also_Missing");  // without a guard this would recurse without end
    };
    EXPECT_EXIT(tk::centre("No_Such_Frm"), ::testing::ExitedWithCode(0),
                kReport + "[^]]*No_Such_Frm");
}

// Neither the program's folder nor the state folder can be made: a regular
// file stands where a folder would be, which stops the superuser too.
TEST_F(FatalTest, AnUnwritableLogDoesNotStopTheReport) {
    // A regular file named "file" in the test folder; both the state folder and the program folder
    // below are paths through it, so neither can be created.
    QFile file(dir() + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const ScopedVariable state("XDG_STATE_HOME", (dir() + "/file/state").toStdString());
    tk::set_error_log_folder((dir() + "/file/program").toStdString());
    EXPECT_EXIT(tk::run({"CORE_OUTER", [] { throw std::runtime_error("no log"); }}),
                ::testing::ExitedWithCode(0),
                kReport +
                    "no log\rChain of callers: CORE_OUTER\rError log: could not be written\\]");
}

// The death-test child runs this test again from its start, so the folder is
// handed to it through the environment.
TEST_F(FatalTest, EachErrorIsAppendedToTheHtmlLog) {
    // Used only in the parent; a child takes the folder from the environment so both children and
    // the parent share one log file.
    QTemporaryDir logs;
    const char* inherited = std::getenv("VOLTARA_TEST_LOG_FOLDER");
    const std::string folder = inherited != nullptr ? inherited : logs.path().toStdString();
    // Set only by the parent; the children inherit it and take the branch above.
    if (inherited == nullptr) setenv("VOLTARA_TEST_LOG_FOLDER", folder.c_str(), 1);
    tk::set_error_log_folder(folder);
    // The date format used for each entry's heading, and listed in its settings.
    tk::set_date_format("dd/mm/yy");

    EXPECT_EXIT(tk::run({"CORE_OUTER",
                         [] {
                             tk::call("CORE_INNER",
                                      [] { throw std::runtime_error("forced <failure> & more"); });
                         }}),
                ::testing::ExitedWithCode(0),
                kReport + "[^]]*\rError log: " + folder + "/ErrorLog.htm\\]");
    // A second child appends a second entry to the same file.
    EXPECT_EXIT(tk::run({"CORE_AGAIN", [] { tk::centre("No_Such_Frm"); }}),
                ::testing::ExitedWithCode(0), "PRESENTED");
    unsetenv("VOLTARA_TEST_LOG_FOLDER");

    const QString log = log_in(QString::fromStdString(folder));
    EXPECT_TRUE(log.startsWith("<!DOCTYPE html>"));
    // One html element and one hr per entry show that each entry is appended to a single page
    // rather than starting a new one.
    EXPECT_EQ(log.count("<html>"), 1);
    EXPECT_EQ(log.count("<hr>"), 2);

    // Text after the first and after the second hr, that is each entry on its own.
    const QString first = log.section("<hr>", 1, 1);
    const QString second = log.section("<hr>", 2, 2);
    // Date and time in the start-up date format and hh:mm:ss.
    EXPECT_TRUE(
        first.contains(QRegularExpression("<h2>\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d</h2>")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QCoreApplication::applicationFilePath().toHtmlEscaped()));
    // Time since start in seconds with exactly three decimals.
    EXPECT_TRUE(first.contains(QRegularExpression("Time since start</th><td>\\d+\\.\\d{3} s<")));
    // The error text is HTML-escaped, so its angle brackets and ampersand never appear raw.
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

TEST(ErrorLogStateFolder, FollowsXdgStateHomeOrElseHome) {
    struct Case {
        // Each case sets both variables, runs the lookup and compares the folder it returns; with
        // neither variable set the result is empty.
        const char* state;  // XDG_STATE_HOME; nullptr for unset
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/x/state", "/h", "/x/state/voltara"},
        {nullptr, "/h", "/h/.local/state/voltara"},
        {"", "/h", "/h/.local/state/voltara"},
        {"relative/state", "/h", "/h/.local/state/voltara"},  // not to be used
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state != nullptr ? c.state : "(unset)");
        // Both variables are restored at the end of each iteration, so cases do not leak into each
        // other or into later tests.
        const ScopedVariable state("XDG_STATE_HOME", c.state);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(tk::error_log_state_folder(), c.folder);
    }
}

// A folder nobody can write in for its lifetime: read-only by its mode, and
// for the superuser, whom the mode does not stop, by a read-only bind mount.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& path) : path_(path) {
        // Without the superuser, mode 0555 removes write permission for everyone.
        if (geteuid() != 0) {
            made_ = chmod(path.c_str(), 0555) == 0;
            return;
        }
        // The superuser bind-mounts the folder onto itself, then remounts that bind read-only;
        // made_ holds only if both steps succeed.
        mounted_ = mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
        made_ = mounted_ && mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                                  nullptr) == 0;
    }
    ~ReadOnlyFolder() {
        // Detaches the mount and, without the superuser, gives the folder write permission again
        // so the temporary folder can be removed.
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
        if (geteuid() != 0) chmod(path_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool made() const { return made_; }

private:
    std::string path_;
    bool mounted_ = false;
    bool made_ = false;
};

// Permission bits of the path, including the setuid, setgid and sticky bits; 0 when stat fails.
mode_t mode_of(const QString& path) {
    struct stat st {};
    if (stat(path.toLocal8Bit().constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// The program's folder is read-only (as after an installation into
// /usr/local): the entry goes into the state folder, made private to the
// user with each folder it needs, and the box says where. The folders are
// handed to the death-test child through the environment.
TEST_F(FatalTest, WhenTheProgramFolderCannotBeWrittenTheLogGoesToTheStateFolder) {
    QTemporaryDir top;
    const char* inherited = std::getenv("VOLTARA_TEST_TOP_FOLDER");
    // The child reuses the parent's folder, whose read-only state lasts on disk or in the mount.
    const QString root = inherited != nullptr ? QString(inherited) : top.path();
    const QString program = root + "/program";
    const QString state = root + "/state/home";
    std::optional<ReadOnlyFolder> read_only;
    std::optional<ScopedVariable> handed;
    // Only the parent creates the program folder, makes it read-only and hands the root on; a
    // child skips this and finds it already done.
    if (inherited == nullptr) {
        ASSERT_TRUE(QDir().mkpath(program));
        read_only.emplace(program.toStdString());
        if (!read_only->made()) GTEST_SKIP() << "no read-only folder can be made here";
        handed.emplace("VOLTARA_TEST_TOP_FOLDER", root.toStdString());
    }
    // State folder set to a path not yet made, so the logger must create root/state and the folder
    // below it.
    const ScopedVariable state_home("XDG_STATE_HOME", state.toStdString());
    tk::set_error_log_folder(program.toStdString());

    // Where the entry is expected: the voltara folder under XDG_STATE_HOME.
    const QString log_path = state + "/voltara/ErrorLog.htm";
    EXPECT_EXIT(tk::run({"CORE_OUTER", [] { throw std::runtime_error("read-only"); }}),
                ::testing::ExitedWithCode(0),
                kReport + "read-only\rChain of callers: CORE_OUTER\rError log: " +
                    log_path.toStdString() + "\\]");

    // Nothing may have been written into the read-only program folder.
    EXPECT_TRUE(log_in(program).isEmpty());
    const QString log = log_in(state + "/voltara");
    EXPECT_TRUE(log.startsWith("<!DOCTYPE html>"));
    EXPECT_EQ(log.count("<hr>"), 1);
    EXPECT_TRUE(log.contains("Error</th><td>read-only<"));
    // Each folder the logger had to make, from root/state down, is private to the user with mode
    // 0700.
    EXPECT_EQ(mode_of(root + "/state"), 0700u);
    EXPECT_EQ(mode_of(state), 0700u);
    EXPECT_EQ(mode_of(state + "/voltara"), 0700u);
}

// Each entry ends with the program's variables: every open form's text boxes
// (blanks kept, everything escaped), spinner and check boxes, then the
// working state its provider gives. A released window is no longer listed.
TEST_F(FatalTest, TheLogListsTheOpenFormsControlsAndWorkingState) {
    QTemporaryDir logs;
    const char* inherited = std::getenv("VOLTARA_TEST_LOG_FOLDER");
    const std::string folder = inherited != nullptr ? inherited : logs.path().toStdString();
    // Set in parent and child alike; the child gets the same value back, and either way it is
    // restored afterwards.
    const ScopedVariable handed("VOLTARA_TEST_LOG_FOLDER", folder);
    tk::set_error_log_folder(folder);

    tk::define_window(kForm, "Fatal", 0, 0, 600, 300, tk::WindowKind::Form);
    tk::add_label(kForm, "Label_1", 10, 10, "caption", 100);
    tk::add_text_box(kForm, "TBox1", 10, 40, 120);
    tk::add_text_box(kForm, "TBox2", 10, 70, 120);
    tk::add_spinner(kForm, "Spn_2", {440, 45, 50, 2, 0, 12, "Range 0 - 12"}, {"GTDPNUM", [] {}});
    tk::add_check_box(kForm, "ChkV", 10, 100, "V", 50, true);
    tk::end_definition(kForm);
    // Leading blanks and markup that is already escaped must survive as text: the log escapes it
    // once more, so &amp; appears as &amp;amp;.
    tk::set_text(kForm, "TBox1", "  4K7 <b>&amp;</b>");
    tk::set_value(kForm, "Spn_2", 7);
    int position = 3;
    // The provider captures position by reference and is asked at report time, in the child, where
    // position is still 3.
    tk::set_variables(kForm, [&position] {
        return std::vector<tk::Variable>{{"DP_QTY", "7"},
                                         {"FLDNUM", std::to_string(position)},
                                         {"NOTE<>", "a & b"}};
    });
    // Defined with its own variables and then discarded, so neither the form nor its variables may
    // appear.
    tk::define_window("Gone_Frm", "Gone", 0, 0, 300, 200, tk::WindowKind::Form);
    tk::set_variables("Gone_Frm", [] { return std::vector<tk::Variable>{{"GONE", "1"}}; });
    tk::discard_window("Gone_Frm");

    EXPECT_EXIT(tk::run({"CORE_OUTER", [] { throw std::runtime_error("with a form"); }}),
                ::testing::ExitedWithCode(0), "PRESENTED");

    const QString log = log_in(QString::fromStdString(folder));
    // Everything after the variables heading, which must follow the details section.
    const QString variables = log.section("<h3>Program variables</h3>", 1);
    ASSERT_FALSE(variables.isEmpty()) << log.toStdString();
    EXPECT_LT(log.indexOf("<h3>Details</h3>"), log.indexOf("<h3>Program variables</h3>"));
    EXPECT_TRUE(variables.contains("<h4>Fatal_Frm</h4>\n<table style=\"white-space: pre\">"));
    EXPECT_TRUE(variables.contains("TBox1</th><td>  4K7 &lt;b&gt;&amp;amp;&lt;/b&gt;</td>"))
        << variables.toStdString();
    EXPECT_TRUE(variables.contains("TBox2</th><td></td>"));
    EXPECT_TRUE(variables.contains("Spn_2</th><td>7</td>"));
    EXPECT_TRUE(variables.contains("ChkV</th><td>ticked</td>"));
    EXPECT_TRUE(variables.contains("DP_QTY</th><td>7</td>"));
    EXPECT_TRUE(variables.contains("FLDNUM</th><td>3</td>"));
    EXPECT_TRUE(variables.contains("NOTE&lt;&gt;</th><td>a &amp; b</td>"));
    // Labels are not listed among the form's variables.
    EXPECT_FALSE(variables.contains("Label_1"));
    EXPECT_FALSE(variables.contains("Gone_Frm"));
    EXPECT_FALSE(variables.contains("GONE"));
}

}  // namespace
}  // namespace voltara::testing

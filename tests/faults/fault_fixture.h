// The fixture of the fault tests: one form of each family, opened through its
// real open procedure, typed into and clicked as a user would, in a working
// directory that a test can make read-only, full or unreadable.
#pragma once

#include <QTest>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/gui_test.h"

namespace voltara::testing {

struct FaultForm {
    const char* label;  // for test parameter names
    void (*open)();
    std::string window;
    std::string file;
    std::vector<std::string> fields;  // the text fields, in record order
    bool decimals;                    // Spn_2 closes the record
    std::string surplus;              // the message for each field beyond the last
    // A user's entry and the record that Calculate and Save then write.
    std::vector<std::pair<std::string, std::string>> typed;
    std::string record;
};

const FaultForm& resistor_form();
const FaultForm& ohms_law_form();
const FaultForm& bias_form();
// One form of each family.
const std::vector<const FaultForm*>& fault_forms();

// A directory that the file system refuses to write: mounted read-only over
// itself when the test runs as the superuser (whom permission bits do not
// bind), its permission bits cleared otherwise. The mount goes with the object.
class ReadOnly {
public:
    // Empty `why_not` when the path was made read-only.
    explicit ReadOnly(const std::string& path);
    ~ReadOnly();
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    std::string why_not;

private:
    std::string path_;
    bool mounted_ = false;
    bool chmodded_ = false;
    unsigned mode_ = 0;
};

// A small file system of its own (tmpfs) at the path, when the machine allows
// mounting; gone with the object.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& path, int kib);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Fills what is left with a file of that name until the file system
    // refuses more; false when it never did.
    bool fill(const std::string& name);

private:
    std::string path_;
    bool mounted_ = false;
};

// Ends the test program, failing, when the scope it guards has not ended
// within `seconds`: a call that blocks for good (the open of a FIFO without a
// writer, say) then fails its test at once instead of hanging the suite
// until the test runner's time-out. The GUI fixture's watchdog cannot help
// there, as it needs the event loop that the blocked call holds.
class HangGuard {
public:
    HangGuard(std::string what, int seconds = 10);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
    std::thread watcher_;
};

class FaultTest : public GuiTest, public ::testing::WithParamInterface<const FaultForm*> {
protected:
    const FaultForm& form() const { return *GetParam(); }

    // Opens the form in the current working directory, waits until it is the
    // active window, runs the script and leaves with e&Xit.
    void with_form(const std::function<void()>& script);

    void type(const std::string& box, const std::string& text);
    void click(const std::string& control);
    std::string text(const std::string& box);
    int decimals();
    bool form_open();
    // Types the form's entry and presses Calculate.
    void enter_and_calculate();
    // The text fields' texts and the decimals, as the form shows them.
    std::vector<std::string> snapshot();

    // A file's bytes ("" when absent or unreadable) and writing one.
    static std::string bytes_of(const QString& path);
    static void write_bytes(const QString& path, const std::string& bytes);
    // Names in the directory, hidden ones included.
    static QStringList entries(const QString& path);
};

}  // namespace voltara::testing

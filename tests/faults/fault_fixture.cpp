/*
 * Gives the fault tests three forms' data and the means to provoke faults: a path made read-only,
 * a small tmpfs that can be filled, and a watchdog that ends a hung test. Each form's data is a
 * function-local static built once, and fault_forms hands out pointers to them as test parameters.
 * FaultTest methods reach the current form through form() and drive its window with QTest, by
 * control name.
 */
#include "tests/faults/fault_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bias/bias.h"
#include "networks/networks.h"
#include "tables/tables.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {

namespace {

// Gives prefix1 … prefixN, for example TBox1 … TBox12 for a count of 12.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(prefix + std::to_string(k));
    return names;
}

std::string repeat(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

const FaultForm& resistor_form() {
    // Built in a lambda because the two answer boxes follow TBox12 in record order. The record is
    // 4K70, then empty fields up to TBox12, then 4K70 for TBox_SAnswer, 0R00 for TBox_PAnswer, and
    // the decimals 2 right-aligned in ten characters.
    static const FaultForm form = [] {
        FaultForm f{"Resistors", OPENRESFRM, "Res_Frm", "Resistors.txt", numbered("TBox", 12),
                    true, "Loading error", {{"TBox1", "4K7"}},
                    "4K70" + repeat(12, ",") + "4K70,0R00,         2,"};
        f.fields.push_back("TBox_SAnswer");
        f.fields.push_back("TBox_PAnswer");
        return f;
    }();
    return form;
}

const FaultForm& ohms_law_form() {
    // Eighteen fields in groups of six: 12V00 and five 0V00, 2m00 and five 0A00, 6K00 (12 / 2m)
    // and five 0R00, then the decimals.
    static const FaultForm form{
        "OhmsLaw", OPENOHMSLAWFRM, "OL_Frm", "OhmsLaw.txt", numbered("TBox", 18), true,
        "Error loading OhmsLaw.txt", {{"TBox1", "12"}, {"TBox7", "2m"}},
        "12V00," + repeat(5, "0V00,") + "2m00," + repeat(5, "0A00,") + "6K00," + repeat(5, "0R00,") +
            "         2,"};
    return form;
}

const FaultForm& bias_form() {
    // Thirteen fields and no decimals field, so the record ends after 1V8.
    static const FaultForm form{
        "BipolarBias", OPENBIASFRM, "Bias_Frm", "BipolarBias.txt",
        {"TBox_RB1", "TBox_RB2", "TBox_Re", "TBox_Rc", "TBox_Vc", "TBox_Ie", "TBox_Ib", "TBox_Vcc",
         "TBoxEnt_Vcc", "TboxEnt_Ic", "TboxEnt_Hfe", "TboxEnt_bcr", "TboxEnt_Ve"},
        false, "Error loading BipolarBias.txt",
        {{"TBoxEnt_Vcc", "12"}, {"TboxEnt_Ic", "1m"}, {"TboxEnt_Hfe", "100"}},
        "95K0,27K8,1K8,5K1,6V9,1m01,10u0,12V0,12V0,1m0,100.0,10.0,1V8,"};
    return form;
}

const std::vector<const FaultForm*>& fault_forms() {
    static const std::vector<const FaultForm*> forms{&resistor_form(), &ohms_law_form(),
                                                     &bias_form()};
    return forms;
}

// ---------------------------------------------------------------- ReadOnly

ReadOnly::ReadOnly(const std::string& path) : path_(path) {
    // Without root, permission bits are enough; the low 12 mode bits are saved so the destructor
    // can restore them.
    if (geteuid() != 0) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) {
            why_not = std::string("stat: ") + std::strerror(errno);
            return;
        }
        mode_ = st.st_mode & 07777;
        // A directory stays searchable; nothing can be written.
        const mode_t read_only = S_ISDIR(st.st_mode) ? 0555 : 0444;
        if (chmod(path.c_str(), read_only) != 0) {
            why_not = std::string("chmod: ") + std::strerror(errno);
            return;
        }
        // Set only once chmod has succeeded, so the destructor never restores a mode it did not
        // change.
        chmodded_ = true;
        return;
    }
    // The superuser writes whatever the permission bits say: a read-only bind
    // mount of the path over itself stops even the superuser.
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        why_not = std::string("bind mount not permitted: ") + std::strerror(errno);
        return;
    }
    // Set before the remount, so a failed remount still leaves the bind mount to be undone;
    // why_not is then not empty.
    mounted_ = true;
    if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        why_not = std::string("read-only remount not permitted: ") + std::strerror(errno);
    }
}

ReadOnly::~ReadOnly() {
    // MNT_DETACH unmounts even while files under the path are still open.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    if (chmodded_) chmod(path_.c_str(), mode_);
}

// ---------------------------------------------------------------- SmallFileSystem

SmallFileSystem::SmallFileSystem(const std::string& path, int kib) : path_(path) {
    // Without root nothing is mounted, and mounted() reports false.
    if (geteuid() != 0) return;
    const std::string options = "size=" + std::to_string(kib) + "k";
    mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

bool SmallFileSystem::fill(const std::string& name) {
    const std::string file = path_ + "/" + name;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) return false;
    // Unbuffered, so each 512-byte write reaches the file system and a refusal shows at that
    // write, not at fclose.
    std::setvbuf(f, nullptr, _IONBF, 0);
    const std::string block(512, 'f');
    bool refused = false;
    // At most 100000 blocks (51.2 MB) are tried. The result is true only when a write came up
    // short, and false when fopen failed or every write succeeded.
    for (int i = 0; i < 100000 && !refused; ++i) {
        refused = std::fwrite(block.data(), 1, block.size(), f) != block.size();
    }
    std::fclose(f);
    return refused;
}

// ---------------------------------------------------------------- HangGuard

HangGuard::HangGuard(std::string what, int seconds) {
    // The watcher waits up to the given seconds for ended_. On time-out, _Exit ends the process at
    // once, without running destructors or exit handlers.
    watcher_ = std::thread([this, what = std::move(what), seconds] {
        std::unique_lock lock(mutex_);
        if (done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return ended_; })) return;
        std::fprintf(stderr, "FAILED: %s did not end within %d s: it hangs\n", what.c_str(),
                     seconds);
        std::fflush(stderr);
        std::_Exit(1);
    });
}

HangGuard::~HangGuard() {
    {
        const std::lock_guard lock(mutex_);
        // ended_ is set under the mutex before the notify, so the watcher cannot miss it. The join
        // waits for the watcher before the mutex and condition variable are destroyed.
        ended_ = true;
    }
    done_.notify_one();
    watcher_.join();
}

// ---------------------------------------------------------------- FaultTest

void FaultTest::with_form(const std::function<void()>& script) {
    while_open(form().open, [&] {
        QWidget* w = window(form().window);
        // The script runs only when the window exists and becomes active. The form is exited even
        // after a failed script and must be gone afterwards.
        if (w != nullptr && QTest::qWaitForWindowActive(w)) {
            script();
        } else {
            ADD_FAILURE() << form().window << " did not become the active window";
        }
        if (form_open()) click("BtnExit");
    });
    EXPECT_FALSE(tk::window_exists(form().window)) << "the form is still open";
}

void FaultTest::type(const std::string& box, const std::string& text) {
    auto* edit = qobject_cast<QLineEdit*>(control(form().window, box));
    ASSERT_NE(edit, nullptr) << box;
    // Focus is given first so the keys reach this box; the text is sent as Latin-1.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
}

void FaultTest::click(const std::string& name) {
    QWidget* w = control(form().window, name);
    ASSERT_NE(w, nullptr) << name;
    QTest::mouseClick(w, Qt::LeftButton);
}

std::string FaultTest::text(const std::string& box) { return tk::get_text(form().window, box); }

int FaultTest::decimals() {
    auto* spin = qobject_cast<QSpinBox*>(control(form().window, "Spn_2"));
    // Gives -1 when Spn_2 is missing or is not a spin box.
    return spin == nullptr ? -1 : spin->value();
}

bool FaultTest::form_open() {
    QWidget* w = tk::window_widget(form().window);
    return w != nullptr && w->isVisible();
}

void FaultTest::enter_and_calculate() {
    for (const auto& [box, typed] : form().typed) type(box, typed);
    click("BtnCalculate");
}

std::vector<std::string> FaultTest::snapshot() {
    std::vector<std::string> texts;
    for (const std::string& box : form().fields) texts.push_back(text(box));
    if (form().decimals) texts.push_back(std::to_string(decimals()));
    return texts;
}

std::string FaultTest::bytes_of(const QString& path) {
    QFile f(path);
    // An absent file and an unreadable file both give "", the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

void FaultTest::write_bytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

QStringList FaultTest::entries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDir::Name);
}

}  // namespace voltara::testing

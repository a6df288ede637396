// "&Load" of files that no save writes: random bytes, NUL bytes, 10 MiB, a
// directory of that name, a FIFO, a device node, a file without read
// permission. No crash, no hang,
// and the load does what it always does: the fields of the record's first
// 64 KiB into the controls unchecked, one message per surplus field, 300 at
// the most.
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "tests/faults/fault_forms.h"
#include "tests/faults/fault_guards.h"

namespace voltara::testing {
namespace {

constexpr std::size_t kLoadBound = 64 * 1024;
constexpr int kMostSurplusMessages = 300;
constexpr unsigned kSeed = 20240607;

class LoadFault : public FaultTest {
protected:
    QString file() const { return dir() + "/" + QString::fromStdString(form().file); }
    int record_fields() const {
        return static_cast<int>(form().fields.size()) + (form().decimals ? 1 : 0);
    }
    // The surplus messages that a record's first 64 KiB bring.
    std::vector<std::string> surplus_for(const std::string& bytes) const {
        const std::string head = bytes.substr(0, kLoadBound);
        const int fields = static_cast<int>(std::count(head.begin(), head.end(), ','));
        return std::vector<std::string>(
            std::clamp(fields - record_fields(), 0, kMostSurplusMessages), form().surplus);
    }

    // Loads the file into a fresh form and saves what the form then shows.
    std::string load_and_save() {
        std::string saved;
        with_form(form(), [&] {
            click("BtnLoad");
            EXPECT_TRUE(form_open());
            ASSERT_TRUE(QFile::remove(file()));
            click("BtnSave");
            saved = file_bytes(file());
        });
        return saved;
    }

    // The load changes nothing on the form and says nothing.
    void load_changes_nothing() {
        with_form(form(), [&] {
            enter_and_calculate(*this, form());
            const std::vector<std::string> before = snapshot(*this, form());
            presenter.messages.clear();
            click("BtnLoad");
            EXPECT_TRUE(presenter.messages.empty()) << presenter.messages.front().text;
            EXPECT_EQ(snapshot(*this, form()), before);
        });
    }

    // The same, for a load that might block: it fails the test rather than
    // hang it.
    void load_changes_nothing_at_once(const std::string& what) {
        SCOPED_TRACE(what);
        const HangGuard guard(what);
        load_changes_nothing();
    }
};

// Whatever random bytes bring into the form, saving it and loading that back
// into a fresh form gives the same record again.
TEST_P(LoadFault, RandomBytesLoadAsFieldsAndSurviveASaveAndALoad) {
    std::cout << "[ seed     ] " << kSeed << "\n";
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const std::size_t size : {40u, 300u, 5000u, 100000u}) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(byte(random));
        // Commas often enough that a record has fields of every length.
        for (std::size_t i = 0; i < size; i += 1 + static_cast<std::size_t>(byte(random) % 40)) {
            bytes[i] = ',';
        }
        write_file(file(), bytes);
        presenter.messages.clear();
        const std::string first = load_and_save();
        EXPECT_EQ(message_texts(), surplus_for(bytes)) << size << " random bytes";
        ASSERT_FALSE(first.empty()) << size << " random bytes";

        presenter.messages.clear();
        EXPECT_EQ(load_and_save(), first) << size << " random bytes";
        EXPECT_TRUE(presenter.messages.empty());
    }
}

TEST_P(LoadFault, NulBytes) {
    // Without a comma: no field at all.
    write_file(file(), std::string(4096, '\0'));
    load_changes_nothing();

    // Fields of NULs, two more than the form has.
    std::string bytes;
    for (int k = 0; k < record_fields() + 2; ++k) bytes += std::string(3, '\0') + ",";
    write_file(file(), bytes);
    presenter.messages.clear();
    const std::string first = load_and_save();
    EXPECT_EQ(message_texts(), std::vector<std::string>(2, form().surplus));
    presenter.messages.clear();
    EXPECT_EQ(load_and_save(), first);
}

TEST_P(LoadFault, TenMiBAreReadOnlyAsFarAs64KiB) {
    constexpr std::size_t kTenMiB = 10u << 20;
    // One field, then one whose comma lies far beyond the bound.
    const std::string start = form().typed[0].second + ",";
    write_file(file(), start + std::string(kTenMiB, 'x') + ",");
    with_form(form(), [&] {
        const std::string last = form().fields.back();
        retype(last, "kept");
        click("BtnLoad");
        EXPECT_EQ(text(form().fields[0]), form().typed[0].second);
        EXPECT_EQ(text(form().fields[1]), "");
        EXPECT_EQ(text(last), "kept");
        EXPECT_TRUE(presenter.messages.empty());
    });

    // Ten MiB of commas: the fields of the first 64 KiB count, no more, and
    // only 300 of their surplus fields get a message.
    const std::string commas(kTenMiB, ',');
    write_file(file(), commas);
    presenter.messages.clear();
    with_form(form(), [&] {
        retype(form().fields[0], "gone");
        click("BtnLoad");
        EXPECT_EQ(text(form().fields[0]), "");
        EXPECT_TRUE(form_open());
    });
    EXPECT_EQ(message_texts(), std::vector<std::string>(kMostSurplusMessages, form().surplus));
}

TEST_P(LoadFault, ADirectoryOfThatName) {
    ASSERT_TRUE(QDir(dir()).mkdir(QString::fromStdString(form().file)));
    load_changes_nothing();
}

TEST_P(LoadFault, AFifo) {
    const QByteArray path = QFile::encodeName(file());
    const QByteArray elsewhere = QFile::encodeName(dir() + "/fifo");
    ASSERT_EQ(mkfifo(path.constData(), 0644), 0) << std::strerror(errno);
    load_changes_nothing_at_once("a load of a FIFO without a writer");

    // A writer holds it open with a record waiting in it, one that would
    // change every field and bring a surplus message.
    std::string record;
    for (int k = 0; k <= record_fields(); ++k) record += "9,";
    const int writer = open(path.constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0) << std::strerror(errno);
    ASSERT_EQ(write(writer, record.data(), record.size()), static_cast<ssize_t>(record.size()));
    load_changes_nothing_at_once("a load of a FIFO that a writer holds open");
    close(writer);

    // A link to a FIFO elsewhere.
    ASSERT_EQ(unlink(path.constData()), 0);
    ASSERT_EQ(mkfifo(elsewhere.constData(), 0644), 0) << std::strerror(errno);
    ASSERT_EQ(symlink("fifo", path.constData()), 0) << std::strerror(errno);
    load_changes_nothing_at_once("a load of a link to a FIFO");

    struct stat st {};
    ASSERT_EQ(stat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is no longer one";
}

// A character device of our own with the numbers of /dev/urandom: were it
// read, its random bytes would bring fields and surplus messages.
TEST_P(LoadFault, ADeviceNode) {
    const QByteArray path = QFile::encodeName(file());
    const QByteArray elsewhere = QFile::encodeName(dir() + "/random");
    if (mknod(elsewhere.constData(), S_IFCHR | 0644, makedev(1, 9)) != 0) {
        GTEST_SKIP() << "mknod not permitted here: " << std::strerror(errno);
    }
    ASSERT_EQ(rename(elsewhere.constData(), path.constData()), 0);
    load_changes_nothing_at_once("a load of a device node");

    ASSERT_EQ(rename(path.constData(), elsewhere.constData()), 0);
    ASSERT_EQ(symlink("random", path.constData()), 0) << std::strerror(errno);
    load_changes_nothing_at_once("a load of a link to a device node");

    struct stat st {};
    ASSERT_EQ(stat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 9)) << "the node changed";
}

// Permission bits do not bind the superuser: then the load runs with the
// effective user id of "nobody", whom they do bind.
class AsNobody {
public:
    AsNobody() {
        if (geteuid() == 0) switched_ = seteuid(65534) == 0;
    }
    ~AsNobody() {
        if (switched_) (void)seteuid(0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    bool switched_ = false;
};

TEST_P(LoadFault, AFileWithoutReadPermission) {
    write_file(file(), form().record);
    ASSERT_EQ(chmod(file().toLocal8Bit().constData(), 0200), 0);
    // "nobody" must reach the file through the working directory.
    ASSERT_EQ(chmod(dir().toLocal8Bit().constData(), 0711), 0);
    with_form(form(), [&] {
        retype(form().fields[0], "typed");
        {
            AsNobody nobody;
            if (geteuid() == 0) GTEST_SKIP() << "cannot take another user id to read as";
            QFile probe(file());
            ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "the file is readable after all";
            click("BtnLoad");
        }
        EXPECT_EQ(text(form().fields[0]), "typed");
        EXPECT_TRUE(presenter.messages.empty());
    });
    // Readable again, for a test run by any user.
    ASSERT_EQ(chmod(file().toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(file_bytes(file()), form().record);
}

INSTANTIATE_TEST_SUITE_P(Families, LoadFault, ::testing::ValuesIn(fault_forms()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace voltara::testing

// "&Save" where the file system refuses: a read-only directory, a read-only
// file, a full file system, a sync that fails, and a name that is a FIFO or a
// device node. The user gets the form's message, the form stays open as it
// was, and the file keeps its old record whole. A record that would not load
// back whole is refused before the file is touched. The temporary file beside
// the record, unnamed or named, is never left behind; a folder that takes no
// new file has its record written in place.
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <iostream>

#include "tests/faults/fault_forms.h"
#include "tests/faults/fault_guards.h"

// The seams for a failing sync, for a file system without unnamed files and
// for a full disk: this test program is linked with --wrap=fsync,
// --wrap=openat and --wrap=write, so that every fsync(), openat() and write()
// of the program's own code comes here. An fsync fails with the errno that a
// test sets (0: the real call); an openat of an unnamed file (O_TMPFILE)
// fails as on a file system that has none, while a test asks so; a write to
// a regular file writes only over the bytes the file has and refuses to make
// it longer (ENOSPC), as on a full disk, while a test asks so.
namespace {
std::atomic<int> fsync_fails_with{0};
std::atomic<int> fsync_calls{0};
std::atomic<long long> fsync_size{-1};  // the size of the file last synced
QStringList fsync_saw;                  // the working directory's names meanwhile
std::atomic<bool> no_unnamed_files{false};
std::atomic<int> unnamed_refused{0};
std::atomic<bool> disk_full{false};
std::atomic<unsigned> modes_written{0};  // the permission bits of every regular file written, or'ed
}  // namespace

extern "C" ssize_t __real_write(int fd, const void* bytes, size_t count);
extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) modes_written |= st.st_mode & 07777;
    if (disk_full && S_ISREG(st.st_mode)) {
        const off_t at = lseek(fd, 0, SEEK_CUR);
        const off_t room = st.st_size - at;
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        count = std::min(count, static_cast<size_t>(room));
    }
    return __real_write(fd, bytes, count);
}

extern "C" int __real_openat(int folder, const char* path, int flags, ...);
extern "C" int __wrap_openat(int folder, const char* path, int flags, ...) {
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || unnamed) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (unnamed && no_unnamed_files) {
        ++unnamed_refused;
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_openat(folder, path, flags, mode);
}

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    ++fsync_calls;
    struct stat st {};
    fsync_size = fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    fsync_saw = QDir::current().entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (const int error = fsync_fails_with.load(); error != 0) {
        errno = error;
        return -1;
    }
    return __real_fsync(fd);
}

namespace voltara::testing {
namespace {

const std::string kOld = "old record,";

std::string cannot_open(const FaultForm& f) { return "Cannot open file " + f.file + ", DOS error"; }

class SaveFault : public FaultTest {
protected:
    // In the working directory `where`: Calculate, then a Save that must be
    // refused, twice; the form shows what it showed before and still works.
    void refused_save(const QString& where) {
        ASSERT_TRUE(QDir::setCurrent(where));
        with_form(form(), [&] {
            enter_and_calculate(*this, form());
            const std::vector<std::string> before = snapshot(*this, form());
            presenter.messages.clear();
            click("BtnSave");
            click("BtnSave");
            EXPECT_EQ(message_texts(), std::vector<std::string>(2, cannot_open(form())));
            EXPECT_TRUE(form_open());
            EXPECT_EQ(snapshot(*this, form()), before);
            presenter.messages.clear();
            click("BtnCalculate");
            EXPECT_EQ(snapshot(*this, form()), before) << "Calculate after the refused save";
            EXPECT_TRUE(presenter.messages.empty());
        });
        ASSERT_TRUE(QDir::setCurrent(dir()));
    }

    // In the working directory `where`: Calculate, then a Save that must
    // go through without a message.
    void whole_save(const QString& where) {
        ASSERT_TRUE(QDir::setCurrent(where));
        with_form(form(), [&] {
            enter_and_calculate(*this, form());
            click("BtnSave");
        });
        ASSERT_TRUE(QDir::setCurrent(dir()));
        EXPECT_TRUE(presenter.messages.empty());
    }

    QString sub(const char* name) {
        const QString path = dir() + "/" + name;
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
};

TEST_P(SaveFault, IntoAReadOnlyDirectory) {
    for (const bool with_old_record : {true, false}) {
        const QString ro = sub(with_old_record ? "with" : "without");
        const QString file = ro + "/" + QString::fromStdString(form().file);
        if (with_old_record) write_file(file, kOld);
        ReadOnly guard(ro.toStdString());
        if (!guard.why_not.empty()) GTEST_SKIP() << guard.why_not;
        if (with_old_record && geteuid() != 0) {
            // Only the directory's bits stand in the way of a user, and the
            // record the user may write is written in place.
            ASSERT_TRUE(QDir::setCurrent(ro));
            with_form(form(), [&] {
                enter_and_calculate(*this, form());
                click("BtnSave");
            });
            ASSERT_TRUE(QDir::setCurrent(dir()));
            EXPECT_TRUE(presenter.messages.empty());
            EXPECT_EQ(file_bytes(file), form().record);
        } else {
            refused_save(ro);
            EXPECT_EQ(file_bytes(file), with_old_record ? kOld : "");
        }
        EXPECT_EQ(entries(ro),
                  with_old_record ? QStringList{file.section('/', -1)} : QStringList{});
    }
}

TEST_P(SaveFault, OverAReadOnlyFile) {
    const QString work = sub("work");
    const QString file = work + "/" + QString::fromStdString(form().file);
    write_file(file, kOld);
    ReadOnly guard(file.toStdString());
    if (!guard.why_not.empty()) GTEST_SKIP() << guard.why_not;
    refused_save(work);
    EXPECT_EQ(file_bytes(file), kOld);
    // No temporary file is left beside it.
    EXPECT_EQ(entries(work), QStringList{file.section('/', -1)});
}

TEST_P(SaveFault, OntoAFullFileSystem) {
    const QString small = sub("small");
    const QString file = small + "/" + QString::fromStdString(form().file);
    SmallFileSystem fs(small.toStdString(), 64);
    if (fs.mounted()) {
        write_file(file, kOld);
        ASSERT_TRUE(fs.fill("filler")) << "the small file system never filled up";
        refused_save(small);
        EXPECT_EQ(file_bytes(file), kOld);
        EXPECT_EQ(entries(small), (QStringList{file.section('/', -1), "filler"}));

        // Room again: the same form, reopened, saves its record whole.
        ASSERT_TRUE(QFile::remove(small + "/filler"));
        ASSERT_TRUE(QDir::setCurrent(small));
        with_form(form(), [&] {
            enter_and_calculate(*this, form());
            click("BtnSave");
        });
        ASSERT_TRUE(QDir::setCurrent(dir()));
        EXPECT_EQ(file_bytes(file), form().record);
        return;
    }
    // No mounting here: the file size limit makes the writes fail instead.
    std::cout << "[ note     ] tmpfs cannot be mounted here; the file size limit stands in "
                 "for a full file system\n";
    write_file(file, kOld);
    {
        const FileSizeLimit limit(kOld.size());
        ASSERT_TRUE(limit.set());
        refused_save(small);
    }
    EXPECT_EQ(file_bytes(file), kOld);
    EXPECT_EQ(entries(small), QStringList{file.section('/', -1)});
}

// The record's sync fails (the disk reports an I/O error, or no room for the
// data it still held): the save must not put the record in place.
TEST_P(SaveFault, WhenTheSyncFails) {
    const QString work = sub("work");
    const QString file = work + "/" + QString::fromStdString(form().file);
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        for (const bool with_old_record : {true, false}) {
            if (with_old_record) write_file(file, kOld);
            fsync_calls = 0;
            fsync_fails_with = error;
            refused_save(work);
            fsync_fails_with = 0;
            EXPECT_EQ(fsync_calls, 2) << "each save syncs its record once";
            EXPECT_EQ(file_bytes(file), with_old_record ? kOld : "");
            EXPECT_EQ(entries(work),
                      with_old_record ? QStringList{file.section('/', -1)} : QStringList{});
            QFile::remove(file);
        }
    }

    // A sync that works: the record is synced whole, then put in place.
    write_file(file, kOld);
    fsync_calls = 0;
    whole_save(work);
    EXPECT_EQ(fsync_calls, 1);
    EXPECT_EQ(fsync_size, static_cast<long long>(form().record.size()));
    EXPECT_EQ(file_bytes(file), form().record);
}

// The temporary beside the record: unnamed while it is written or, on a file
// system without unnamed files, named after the record ("NAME.saving-" and six
// letters or digits). Either way none is left after a save, whole or failed,
// and while it is written nobody but the saver may open it (the record's own
// permission bits come once it is written).
TEST_P(SaveFault, LeavesNoTemporaryFileNamedOrNot) {
    const QString work = sub("work");
    const QString file = work + "/" + QString::fromStdString(form().file);
    const QString name = file.section('/', -1);
    const QRegularExpression temporary("^" + QRegularExpression::escape(name) +
                                       "\\.saving-[A-Za-z0-9]{6}$");
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        no_unnamed_files = !unnamed;
        unnamed_refused = 0;
        write_file(file, kOld);
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0640), 0);
        fsync_calls = 0;
        modes_written = 0;
        whole_save(work);
        EXPECT_EQ(file_bytes(file), form().record);
        EXPECT_EQ(entries(work), QStringList{name});
        EXPECT_EQ(fsync_calls, 1);
        EXPECT_EQ(unnamed_refused, unnamed ? 0 : 1);
        EXPECT_EQ(modes_written, 0600u) << "the temporary's mode while it was written";
        struct stat after {};
        ASSERT_EQ(stat(QFile::encodeName(file).constData(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        // What the directory held while the record was synced.
        if (unnamed) {
            EXPECT_EQ(fsync_saw, QStringList{name});
        } else {
            ASSERT_EQ(fsync_saw.size(), 2) << fsync_saw.join(" ").toStdString();
            EXPECT_EQ(fsync_saw[0], name);
            EXPECT_TRUE(temporary.match(fsync_saw[1]).hasMatch()) << fsync_saw[1].toStdString();
        }

        fsync_fails_with = EIO;
        refused_save(work);
        fsync_fails_with = 0;
        EXPECT_EQ(file_bytes(file), form().record);
        EXPECT_EQ(entries(work), QStringList{name});

        {
            const FileSizeLimit limit(10);
            ASSERT_TRUE(limit.set());
            refused_save(work);
        }
        EXPECT_EQ(file_bytes(file), form().record);
        EXPECT_EQ(entries(work), QStringList{name});
    }
    no_unnamed_files = false;
}

// A directory that takes no new file, the superuser's neither (immutable),
// holding a record that may be written: the record is written in place, in
// the same file. A sync that fails there shows the message and writes the old
// record back; with no record there the save is refused.
TEST_P(SaveFault, InPlaceWhereTheDirectoryTakesNoNewFile) {
    const QString work = sub("work");
    const QString file = work + "/" + QString::fromStdString(form().file);
    const QByteArray native = QFile::encodeName(file);
    write_file(file, kOld);
    struct stat before {};
    ASSERT_EQ(stat(native.constData(), &before), 0);
    {
        const Immutable guard(work.toStdString());
        if (!guard.why_not.empty()) GTEST_SKIP() << guard.why_not;
        fsync_calls = 0;
        whole_save(work);
        EXPECT_EQ(file_bytes(file), form().record);
        EXPECT_EQ(fsync_calls, 1);
        struct stat after {};
        ASSERT_EQ(stat(native.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the record was replaced, not written in place";
        EXPECT_EQ(after.st_mode, before.st_mode);

        write_file(file, kOld);
        fsync_fails_with = EIO;
        refused_save(work);
        fsync_fails_with = 0;
        EXPECT_EQ(file_bytes(file), kOld);
        EXPECT_EQ(entries(work), QStringList{file.section('/', -1)});
    }
    ASSERT_TRUE(QFile::remove(file));
    const Immutable guard(work.toStdString());
    refused_save(work);
    EXPECT_EQ(entries(work), QStringList{});
}

// A record with a second name is written in place. On a full disk, where only
// the growth of a file is refused, a record longer than the old one shows the
// message and both names keep the old record whole; one that is no longer is
// saved, over the bytes the file had.
TEST_P(SaveFault, InPlaceOntoAFullDisk) {
    const QString work = sub("work");
    const QString file = work + "/" + QString::fromStdString(form().file);
    const QString second = dir() + "/second.txt";
    write_file(file, kOld);
    ASSERT_EQ(link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
    disk_full = true;
    refused_save(work);
    disk_full = false;
    EXPECT_EQ(file_bytes(file), kOld);
    EXPECT_EQ(file_bytes(second), kOld);
    EXPECT_EQ(entries(work), QStringList{file.section('/', -1)});

    const std::string longer(form().record.size() + 10, 'x');
    write_file(file, longer);
    disk_full = true;
    whole_save(work);
    disk_full = false;
    EXPECT_EQ(file_bytes(second), form().record);
    EXPECT_EQ(entries(work), QStringList{file.section('/', -1)});
}

// What the name is, and what a link of that name leads to.
struct Node {
    struct stat self {};    // the name itself
    struct stat target {};  // through links
};

Node node_at(const QByteArray& path) {
    Node n;
    EXPECT_EQ(lstat(path.constData(), &n.self), 0) << std::strerror(errno);
    EXPECT_EQ(stat(path.constData(), &n.target), 0) << std::strerror(errno);
    return n;
}

void expect_same_node(const Node& before, const Node& after) {
    EXPECT_EQ(after.self.st_ino, before.self.st_ino) << "the name was replaced";
    EXPECT_EQ(after.self.st_mode, before.self.st_mode);
    EXPECT_EQ(after.target.st_ino, before.target.st_ino) << "the link's target was replaced";
    EXPECT_EQ(after.target.st_mode, before.target.st_mode);
    EXPECT_EQ(after.target.st_rdev, before.target.st_rdev);
}

class SaveOverNode : public SaveFault {
protected:
    // The form's file in `work` is (or links to) a node that is not a regular
    // file: the save is refused, and the node, the link and the folder stay
    // as they were. A save that opened a FIFO to write would block until a
    // reader came; the guard fails the test instead.
    void refused_over_node(const QString& work, const char* what) {
        SCOPED_TRACE(what);
        const QByteArray file = QFile::encodeName(work + "/" + QString::fromStdString(form().file));
        const Node before = node_at(file);
        const QStringList names = entries(work);
        {
            const HangGuard guard(std::string("a save over ") + what);
            refused_save(work);
        }
        expect_same_node(before, node_at(file));
        EXPECT_EQ(entries(work), names);
        ASSERT_EQ(unlink(file.constData()), 0);
    }

    QByteArray in(const QString& work, const char* name) const {
        return QFile::encodeName(work + "/" + name);
    }
};

TEST_P(SaveOverNode, AFifo) {
    const QString work = sub("work");
    const QByteArray file = in(work, form().file.c_str());
    ASSERT_EQ(mkfifo(file.constData(), 0644), 0) << std::strerror(errno);
    refused_over_node(work, "a FIFO");

    ASSERT_EQ(mkfifo(in(work, "fifo").constData(), 0644), 0) << std::strerror(errno);
    ASSERT_EQ(symlink("fifo", file.constData()), 0) << std::strerror(errno);
    refused_over_node(work, "a link to a FIFO");
}

// A device node of our own with the numbers of /dev/null.
TEST_P(SaveOverNode, ADeviceNode) {
    const QString work = sub("work");
    const QByteArray file = in(work, form().file.c_str());
    if (mknod(file.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "mknod not permitted here: " << std::strerror(errno);
    }
    refused_over_node(work, "a device node");

    ASSERT_EQ(mknod(in(work, "null").constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(symlink("null", file.constData()), 0) << std::strerror(errno);
    refused_over_node(work, "a link to a device node");
}

INSTANTIATE_TEST_SUITE_P(Families, SaveOverNode, ::testing::ValuesIn(fault_forms()),
                         [](const auto& info) { return std::string(info.param->name); });

// The largest record that a load reads whole is saved and loads back whole; a
// byte more, or a character beyond Latin-1, refuses the save with a message
// naming the file, and nothing is written.
TEST_P(SaveFault, ARecordThatWouldNotLoadBackWhole) {
    const QString file = dir() + "/" + QString::fromStdString(form().file);
    const std::size_t fields = form().fields.size();
    std::string largest = std::string(64 * 1024 - fields - (form().decimals ? 11 : 0), 'a');
    largest += std::string(fields, ',');
    if (form().decimals) largest += "         2,";
    ASSERT_EQ(largest.size(), 64u * 1024);
    write_file(file, largest);
    with_form(form(), [&] {
        click("BtnLoad");
        ASSERT_TRUE(QFile::remove(file));
        click("BtnSave");
        EXPECT_EQ(file_bytes(file), largest);

        retype(form().fields[1], "b");
        click("BtnSave");
        auto* box = qobject_cast<QLineEdit*>(control(form().window, form().fields[1]));
        ASSERT_NE(box, nullptr);
        box->clear();
        box->insert(QString::fromUtf8("\u20ac"));  // the euro sign, as a paste brings it
        click("BtnSave");
    });
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  "Cannot save " + form().file + ": the record is longer than 65536 bytes",
                  "Cannot save " + form().file + ": a field holds a character outside Latin-1"}));
    EXPECT_EQ(file_bytes(file), largest);
    presenter.messages.clear();
    with_form(form(), [&] {
        click("BtnLoad");
        EXPECT_EQ(text(form().fields[0]), largest.substr(0, largest.find(',')));
    });
    EXPECT_TRUE(presenter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Families, SaveFault, ::testing::ValuesIn(fault_forms()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace voltara::testing

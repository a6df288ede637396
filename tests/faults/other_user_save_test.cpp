// "&Save" by a user who is not the superuser, in a folder of the superuser's
// that the user may not write, in shared folders (sticky, or a group's), and
// in a folder of the user's own: a copy of the program (faults_saver ...
// once) runs under another user id and saves once. A record of the user's
// own in a folder the user may write is replaced; a record of another owner
// that the user may write, and any record where the folder takes no new
// file, is written in place and keeps its owner and group; a record the user
// may not write, or none at all, shows the form's message. Under a file-size
// limit the save shows the message too and keeps the old record. No
// temporary file is left in either folder. These tests need the superuser to
// set the scene.
//
// The user runs a copy of the saver in the test's own folder, with copies of
// the sanitizers' suppression files: the build tree may lie in a folder that
// the user may not enter (a checkout in the superuser's home folder).
#include <QDir>
#include <QFile>
#include <QProcess>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/faults/fault_forms.h"
#include "tests/faults/saver.h"

namespace voltara::testing {
namespace {

// The user that saves, and that owns the user's files: "nobody" on Debian.
constexpr uid_t kUser = 65534;
constexpr uid_t kRoot = 0;
constexpr uid_t kNoRecord = static_cast<uid_t>(-1);

// A folder of the test: its owner, group and mode.
struct Folder {
    uid_t owner;
    gid_t group;
    mode_t mode;
};

constexpr Folder kRootsFolder{kRoot, kRoot, 0755};
constexpr Folder kUsersFolder{kUser, kUser, 0755};
constexpr Folder kStickyFolder{kRoot, kRoot, 01777};  // like /tmp
constexpr Folder kGroupFolder{kRoot, kUser, 01775};   // a group's project folder

struct UserCase {
    const char* label;
    Folder where;               // the working folder
    bool through_link = false;  // it holds a link to the record in a folder of the superuser's
    uid_t record_owner = kNoRecord;
    gid_t record_group = kRoot;
    mode_t record_mode = 0;
    rlim_t size_limit = 0;  // the user's file size limit, 0 for none
    bool saved = false;
    bool in_place = false;  // the old file takes the record (else a new one does)
    mode_t mode_after = 0;  // the record keeps its owner and group in every case
};

const UserCase kCases[] = {
    {.label = "the superuser's folder, the user's record",
     .where = kRootsFolder,
     .record_owner = kUser,
     .record_group = kUser,
     .record_mode = 0644,
     .saved = true,
     .in_place = true,
     .mode_after = 0644},
    {.label = "the superuser's folder, no record", .where = kRootsFolder},
    {.label = "the superuser's folder, the superuser's record",
     .where = kRootsFolder,
     .record_owner = kRoot,
     .record_mode = 0644,
     .mode_after = 0644},
    {.label = "the superuser's folder, a record its owner may not write",
     .where = kRootsFolder,
     .record_owner = kUser,
     .record_group = kUser,
     .record_mode = 0444,
     .mode_after = 0444},
    // The file-size limit stops the new record part-way: the old one is
    // written back, and the program lives to show its message.
    {.label = "the superuser's folder, a write in place that fails part-way",
     .where = kRootsFolder,
     .record_owner = kUser,
     .record_group = kUser,
     .record_mode = 0644,
     .size_limit = 20,
     .in_place = true,
     .mode_after = 0644},
    {.label = "a link in the user's folder to the user's record in the superuser's",
     .where = kUsersFolder,
     .through_link = true,
     .record_owner = kUser,
     .record_group = kUser,
     .record_mode = 0640,
     .saved = true,
     .in_place = true,
     .mode_after = 0640},
    {.label = "the user's folder, the user's record",
     .where = kUsersFolder,
     .record_owner = kUser,
     .record_group = kUser,
     .record_mode = 0644,
     .saved = true,
     .mode_after = 0644},
    {.label = "the user's folder, the user's record, a file-size limit below the record",
     .where = kUsersFolder,
     .record_owner = kUser,
     .record_group = kUser,
     .record_mode = 0644,
     .size_limit = 20,
     .in_place = true,
     .mode_after = 0644},
    // A new file would be the user's: the old one takes the record.
    {.label = "the user's folder, the superuser's record that the user's group may write",
     .where = kUsersFolder,
     .record_owner = kRoot,
     .record_group = kUser,
     .record_mode = 0664,
     .saved = true,
     .in_place = true,
     .mode_after = 0664},
    // Written by another user, the file loses its set-id bits (the kernel's
    // doing) and stays the superuser's: it grants nothing new.
    {.label = "the user's folder, the superuser's set-id record that others may write",
     .where = kUsersFolder,
     .record_owner = kRoot,
     .record_mode = 06777,
     .saved = true,
     .in_place = true,
     .mode_after = 0777},
    // Only its owner may rename over it there.
    {.label = "a sticky folder, the superuser's record that others may write",
     .where = kStickyFolder,
     .record_owner = kRoot,
     .record_mode = 0666,
     .saved = true,
     .in_place = true,
     .mode_after = 0666},
    {.label = "a group's sticky folder, the superuser's record that the group may write",
     .where = kGroupFolder,
     .record_owner = kRoot,
     .record_group = kUser,
     .record_mode = 0664,
     .saved = true,
     .in_place = true,
     .mode_after = 0664},
    {.label = "a group's sticky folder, the user's record",
     .where = kGroupFolder,
     .record_owner = kUser,
     .record_group = kUser,
     .record_mode = 0644,
     .saved = true,
     .mode_after = 0644},
};

class OtherUserSave : public FaultTest {
protected:
    std::string record_of(char copy) const {
        return saver_record(form().fields.size(), form().decimals, copy);
    }

    // A folder of dir() of that kind.
    QString folder(const std::string& name, const Folder& kind) const {
        const QString path = dir() + "/" + QString::fromStdString(name);
        const QByteArray native = QFile::encodeName(path);
        EXPECT_EQ(mkdir(native.constData(), 0755), 0);
        EXPECT_EQ(chown(native.constData(), kind.owner, kind.group), 0);
        EXPECT_EQ(chmod(native.constData(), kind.mode), 0);
        return path;
    }

    // Puts a copy of the saver, and of each suppression file that the
    // sanitizers' options name, into a folder of the test's that every user
    // may enter; the environment names the copies.
    void make_saver_reachable() {
        const QString folder = dir() + "/saver";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
        saver_ = folder + "/faults_saver";
        ASSERT_TRUE(QFile::copy(VOLTARA_SAVER, saver_));
        ASSERT_EQ(chmod(QFile::encodeName(saver_).constData(), 0755), 0);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.remove("XDG_RUNTIME_DIR");
        int n = 0;
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
            QStringList options = env_.value(name).split(':');
            for (QString& option : options) {
                if (!option.startsWith("suppressions=")) continue;
                const QString copy = folder + "/suppressions" + QString::number(++n);
                ASSERT_TRUE(QFile::copy(option.mid(13), copy)) << option.toStdString();
                ASSERT_EQ(chmod(QFile::encodeName(copy).constData(), 0644), 0);
                option = "suppressions=" + copy;
            }
            if (env_.contains(name)) env_.insert(name, options.join(':'));
        }
    }

    // Runs one save as kUser in `where`; its exit code, and the messages it
    // showed.
    int save_as_user(const QString& where, rlim_t size_limit, std::vector<std::string>& messages) {
        QProcess saver;
        saver.setWorkingDirectory(where);
        saver.setProcessEnvironment(env_);
        saver.setChildProcessModifier([size_limit] {
            if (setgroups(0, nullptr) != 0 || setgid(kUser) != 0 || setuid(kUser) != 0) _exit(125);
            if (size_limit != 0) {
                const rlimit limit{size_limit, size_limit};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
            }
        });
        saver.start(saver_, {QString::fromLatin1(form().name), "A", "once"});
        EXPECT_TRUE(saver.waitForFinished(60000)) << "the saver did not finish";
        const QString err = QString::fromLocal8Bit(saver.readAllStandardError());
        for (const QString& line : err.split('\n')) {
            if (line.startsWith("message: ")) messages.push_back(line.mid(9).toStdString());
        }
        EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit) << err.toStdString();
        return saver.exitCode();
    }

private:
    QString saver_;
    QProcessEnvironment env_;
};

TEST_P(OtherUserSave, InTheSuperusersFoldersInSharedOnesAndInTheirOwn) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can set the scene for another user";
    // The user must reach the folders in the test's directory.
    ASSERT_EQ(chmod(QFile::encodeName(dir()).constData(), 0755), 0);
    make_saver_reachable();
    const std::string mine = record_of('A');
    const std::string old = "old record,";
    const QString name = QString::fromStdString(form().file);
    int n = 0;
    for (const UserCase& c : kCases) {
        SCOPED_TRACE(c.label);
        const std::string k = std::to_string(++n);
        const QString where = folder("work" + k, c.where);
        const QString roots = c.through_link ? folder("root" + k, kRootsFolder) : where;
        const QString record = roots + "/" + name;
        const QByteArray native = QFile::encodeName(record);
        struct stat before {};
        if (c.record_owner != kNoRecord) {
            write_file(record, old);
            ASSERT_EQ(chown(native.constData(), c.record_owner, c.record_group), 0);
            ASSERT_EQ(chmod(native.constData(), c.record_mode), 0);
            ASSERT_EQ(stat(native.constData(), &before), 0);
        }
        if (c.through_link) {
            const QByteArray link = QFile::encodeName(where + "/" + name);
            const std::string target = "../root" + k + "/" + form().file;
            ASSERT_EQ(symlink(target.c_str(), link.constData()), 0);
            ASSERT_EQ(lchown(link.constData(), kUser, kUser), 0);
        }
        const QStringList in_where = entries(where);
        const QStringList in_roots = entries(roots);

        std::vector<std::string> messages;
        const int code = save_as_user(where, c.size_limit, messages);
        const std::string now = file_bytes(record);
        if (c.saved) {
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(messages.empty()) << messages.front();
            EXPECT_EQ(now, mine);
        } else {
            EXPECT_EQ(code, 1);
            EXPECT_EQ(messages,
                      std::vector<std::string>{"Cannot open file " + form().file + ", DOS error"});
            EXPECT_EQ(now, c.record_owner == kNoRecord ? "" : old);
        }
        if (c.record_owner != kNoRecord) {
            struct stat after {};
            ASSERT_EQ(stat(native.constData(), &after), 0);
            EXPECT_EQ(after.st_ino == before.st_ino, c.in_place || !c.saved);
            EXPECT_EQ(after.st_uid, c.record_owner);
            EXPECT_EQ(after.st_gid, c.record_group);
            EXPECT_EQ(after.st_mode & 07777, c.mode_after);
        }
        if (c.through_link) {
            struct stat link {};
            ASSERT_EQ(lstat(QFile::encodeName(where + "/" + name).constData(), &link), 0);
            EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link was replaced";
        }
        // No temporary file is left, nor anything else.
        EXPECT_EQ(entries(where), in_where);
        EXPECT_EQ(entries(roots), in_roots);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, OtherUserSave, ::testing::ValuesIn(fault_forms()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace voltara::testing

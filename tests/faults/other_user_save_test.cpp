// "&Save" by a user who is not the superuser, in a folder of the superuser's
// that the user may not write, and in a folder of the user's own: a copy of
// the program (faults_saver ... once) runs under another user id and saves
// once. Where the folder takes no new file the record the user may write is
// written in place; where it does, the record is replaced; a record the user
// may not write, or none at all, shows the form's message. No temporary file
// is left in either folder. These tests need the superuser to set the scene.
//
// The user runs a copy of the saver in the test's own folder, with copies of
// the sanitizers' suppression files: the build tree may lie in a folder that
// the user may not enter (a checkout in the superuser's home folder).
#include <QDir>
#include <QFile>
#include <QProcess>

#include <grp.h>
#include <signal.h>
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

struct UserCase {
    const char* label;
    bool users_folder;   // the working folder is the user's (else the superuser's)
    bool through_link;   // the user's folder holds a link to the record in the superuser's
    uid_t record_owner;  // kNoRecord: none
    mode_t record_mode;
    rlim_t size_limit;  // the user's file size limit, 0 for none
    bool saved;
    bool in_place;  // the old file takes the record (else a new one does)
    uid_t owner_after;
    mode_t mode_after;
};

const UserCase kCases[] = {
    {"the superuser's folder, the user's record", false, false, kUser, 0644, 0, true, true, kUser,
     0644},
    {"the superuser's folder, no record", false, false, kNoRecord, 0, 0, false, false, 0, 0},
    {"the superuser's folder, the superuser's record", false, false, kRoot, 0644, 0, false, false,
     kRoot, 0644},
    {"the superuser's folder, a record its owner may not write", false, false, kUser, 0444, 0,
     false, false, kUser, 0444},
    {"the superuser's folder, a write in place that fails part-way", false, false, kUser, 0644, 10,
     false, true, kUser, 0644},
    {"a link in the user's folder to the user's record in the superuser's", true, true, kUser, 0640,
     0, true, true, kUser, 0640},
    {"the user's folder, the user's record", true, false, kUser, 0644, 0, true, false, kUser, 0644},
    // The owner cannot be given back, so the set-id bits do not come along.
    {"the user's folder, the superuser's set-id record that others may write", true, false, kRoot,
     06666, 0, true, false, kUser, 0666},
};

class OtherUserSave : public FaultTest {
protected:
    std::string record_of(char copy) const {
        return saver_record(form().fields.size(), form().decimals, copy);
    }

    // A folder of dir() with that owner, mode 0755.
    QString folder(const char* name, uid_t owner) const {
        const QString path = dir() + "/" + name;
        const QByteArray native = QFile::encodeName(path);
        EXPECT_EQ(mkdir(native.constData(), 0755), 0);
        EXPECT_EQ(chown(native.constData(), owner, owner), 0);
        EXPECT_EQ(chmod(native.constData(), 0755), 0);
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
                signal(SIGXFSZ, SIG_IGN);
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

TEST_P(OtherUserSave, InTheSuperusersFolderAndInTheirOwn) {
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
        const QString roots = folder(("root" + k).c_str(), kRoot);
        const QString users = folder(("user" + k).c_str(), kUser);
        const QString where = c.users_folder ? users : roots;
        const QString record = (c.through_link ? roots : where) + "/" + name;
        const QByteArray native = QFile::encodeName(record);
        struct stat before {};
        if (c.record_owner != kNoRecord) {
            write_file(record, old);
            ASSERT_EQ(chown(native.constData(), c.record_owner, c.record_owner), 0);
            ASSERT_EQ(chmod(native.constData(), c.record_mode), 0);
            ASSERT_EQ(stat(native.constData(), &before), 0);
        }
        if (c.through_link) {
            const QByteArray link = QFile::encodeName(where + "/" + name);
            const std::string target = "../root" + k + "/" + form().file;
            ASSERT_EQ(symlink(target.c_str(), link.constData()), 0);
            ASSERT_EQ(lchown(link.constData(), kUser, kUser), 0);
        }
        const QStringList in_roots = entries(roots);
        const QStringList in_users = entries(users);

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
            if (c.size_limit == 0) {
                EXPECT_EQ(now, c.record_owner == kNoRecord ? "" : old);
            } else {
                // Written in place, the record was emptied: what the limit let
                // through of the new one stays.
                EXPECT_LE(now.size(), c.size_limit);
                EXPECT_EQ(now, mine.substr(0, now.size()));
            }
        }
        if (c.record_owner != kNoRecord) {
            struct stat after {};
            ASSERT_EQ(stat(native.constData(), &after), 0);
            EXPECT_EQ(after.st_ino == before.st_ino, c.in_place || !c.saved);
            EXPECT_EQ(after.st_uid, c.owner_after);
            EXPECT_EQ(after.st_mode & 07777, c.mode_after);
        }
        if (c.through_link) {
            struct stat link {};
            ASSERT_EQ(lstat(QFile::encodeName(where + "/" + name).constData(), &link), 0);
            EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link was replaced";
        }
        // No temporary file is left, nor anything else.
        EXPECT_EQ(entries(roots), in_roots);
        EXPECT_EQ(entries(users), in_users);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, OtherUserSave, ::testing::ValuesIn(fault_forms()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace voltara::testing

// The record's file on the file system: a save leaves the record the same
// file in every respect its owner set (owner, group, mode, ACL, extended
// attributes, its other names), replacing it through a new file only where
// that file can be the old one, writing it in place elsewhere, and keeping
// the old record whole when it cannot write the new one. The cases that need
// another user or a mount namespace of their own run in a child process.
#include "frame/record_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace voltara::frame {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kUser = 65534;  // "nobody" on Debian
const std::string kOld = "old record,";
const std::string kNew = "4K70,,,,,,,,,,,,4K70,0R00,         2,";
const std::string kName = "Resistors.txt";

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void put(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

struct stat stat_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// What a command prints on its standard output, and whether it succeeded.
bool run(const std::string& command, std::string* out = nullptr) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return false;
    std::string text;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (out != nullptr) *out = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The child's exit code for a case that cannot be set up there.
constexpr int kCannot = 77;

// Runs `body` in a child process and gives its exit code; a child ended by
// a signal gives 128 and the signal's number.
int in_child(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) std::_Exit(body());
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Each test works in a folder of its own, the working directory meanwhile.
class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "record-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        old_dir_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_dir_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The folder's entries, sorted.
    std::vector<std::string> entries(const std::string& folder = ".") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path old_dir_;
};

TEST_F(RecordFileTest, AFileWithNothingSpecialIsReplacedAndKeepsItsMode) {
    put(kName, kOld, 0604);
    const ino_t before = stat_of(kName).st_ino;
    ASSERT_TRUE(replace_file(kName, kNew));
    EXPECT_EQ(bytes_of(kName), kNew);
    EXPECT_NE(stat_of(kName).st_ino, before) << "not replaced by a new file";
    EXPECT_EQ(stat_of(kName).st_mode & 07777, 0604u);
    EXPECT_EQ(entries(), std::vector<std::string>{kName});

    // None there: made.
    ASSERT_TRUE(replace_file("new.txt", kNew));
    EXPECT_EQ(bytes_of("new.txt"), kNew);
}

// setfacl -m u:nobody:rw on a record of mode 0640 makes the ACL's mask rw-,
// which the mode's group bits show (0660).
constexpr const char* kAcl = "user::rw-\n"
                             "user:nobody:rw-\n"
                             "group::r--\n"
                             "mask::rw-\n"
                             "other::---\n"
                             "\n";

TEST_F(RecordFileTest, AnAclAndAnExtendedAttributeStayAsTheyWere) {
    put(kName, kOld, 0640);
    if (!run("setfacl -m u:nobody:rw " + kName)) GTEST_SKIP() << "no setfacl, or no ACLs here";
    if (!run("setfattr -n user.comment -v kept " + kName)) {
        GTEST_SKIP() << "no setfattr, or no user attributes here";
    }
    std::string acl;
    ASSERT_TRUE(run("getfacl --omit-header " + kName, &acl));
    ASSERT_EQ(acl, kAcl);

    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(replace_file(kName, kNew + std::to_string(save)));
        EXPECT_EQ(bytes_of(kName), kNew + std::to_string(save));
        ASSERT_TRUE(run("getfacl --omit-header " + kName, &acl));
        EXPECT_EQ(acl, kAcl);
        std::string comment;
        EXPECT_TRUE(run("getfattr --only-values -n user.comment " + kName, &comment));
        EXPECT_EQ(comment, "kept");
        EXPECT_EQ(stat_of(kName).st_mode & 07777, 0660u);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{kName});
}

// A folder's default ACL would give a new file an ACL that the record never
// had.
TEST_F(RecordFileTest, AFoldersDefaultAclGivesTheRecordNone) {
    put(kName, kOld, 0644);
    if (!run("setfacl -d -m u:nobody:rwx .")) GTEST_SKIP() << "no setfacl, or no ACLs here";
    ASSERT_TRUE(replace_file(kName, kNew));
    EXPECT_EQ(bytes_of(kName), kNew);
    EXPECT_EQ(::getxattr(kName.c_str(), "system.posix_acl_access", nullptr, 0), -1)
        << "the record gained an ACL";
    EXPECT_EQ(stat_of(kName).st_mode & 07777, 0644u);
}

TEST_F(RecordFileTest, AHardLinkKeepsNamingTheRecord) {
    fs::create_directory("elsewhere");
    put(kName, kOld);
    ASSERT_EQ(::link(kName.c_str(), "elsewhere/second.txt"), 0);
    const ino_t before = stat_of(kName).st_ino;
    ASSERT_TRUE(replace_file(kName, kNew));
    EXPECT_EQ(bytes_of(kName), kNew);
    EXPECT_EQ(bytes_of("elsewhere/second.txt"), kNew);
    EXPECT_EQ(stat_of(kName).st_ino, before);
    EXPECT_EQ(stat_of(kName).st_nlink, 2u);

    // Shorter than what the file held: cut to the new length.
    ASSERT_TRUE(replace_file(kName, "1,"));
    EXPECT_EQ(bytes_of("elsewhere/second.txt"), "1,");
    EXPECT_EQ(entries(), (std::vector<std::string>{kName, "elsewhere"}));
}

// Two saves at once over a record with a second name, both in place: the
// record ends whole, one save's or the other's, never a mix of the two.
TEST_F(RecordFileTest, TwoSavesInPlaceAtOnceLeaveOneWholeRecord) {
    put(kName, kOld);
    ASSERT_EQ(::link(kName.c_str(), "second.txt"), 0);
    const std::string longer(4000, 'A');
    const std::string shorter(100, 'B');
    for (int round = 0; round < 200; ++round) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> savers;
        for (const std::string* bytes : {&longer, &shorter}) {
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                char byte = 0;
                ::close(go[1]);
                if (::read(go[0], &byte, 1) != 0) std::_Exit(3);  // until the pipe closes
                std::_Exit(replace_file(kName, *bytes) ? 0 : 1);
            }
            savers.push_back(pid);
        }
        ::close(go[0]);
        ::close(go[1]);  // both go
        for (const pid_t pid : savers) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        const std::string now = bytes_of(kName);
        ASSERT_TRUE(now == longer || now == shorter)
            << "round " << round << ": " << now.size() << " bytes, a mix";
    }
}

// A link to a file whose name leaves no room for the temporary's ending: the
// temporary's name is cut short, and the record is replaced.
TEST_F(RecordFileTest, ATargetWithTheLongestNameIsReplaced) {
    const std::string target(NAME_MAX, 't');
    put(target, kOld);
    ASSERT_EQ(::symlink(target.c_str(), kName.c_str()), 0);
    ASSERT_TRUE(replace_file(kName, kNew));
    EXPECT_EQ(bytes_of(target), kNew);
    EXPECT_TRUE(S_ISLNK(stat_of(kName).st_mode));
    EXPECT_EQ(entries(), (std::vector<std::string>{kName, target}));
}

// A record that its owner may only write cannot be read for its attributes:
// it is written in place. The superuser reads it all the same, so the save
// then runs as another user, the record's owner.
TEST_F(RecordFileTest, ARecordThatMayOnlyBeWrittenIsWrittenInPlace) {
    put(kName, kOld, 0200);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(".", kUser, kUser), 0);
        ASSERT_EQ(::chown(kName.c_str(), kUser, kUser), 0);
    }
    const ino_t before = stat_of(kName).st_ino;
    const int code = in_child([&] {
        if (root && (::setgid(kUser) != 0 || ::setuid(kUser) != 0)) return kCannot;
        return replace_file(kName, kNew) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(stat_of(kName).st_ino, before);
    EXPECT_EQ(stat_of(kName).st_mode & 07777, 0200u);
    ASSERT_EQ(::chmod(kName.c_str(), 0600), 0);
    EXPECT_EQ(bytes_of(kName), kNew);
}

// Under a file-size limit below the new record, the write fails (EFBIG)
// instead of the signal (SIGXFSZ) ending the program, through a new file and
// in place alike, and the old record stays whole; the signal's handling is
// what it was afterwards.
TEST_F(RecordFileTest, AFileSizeLimitFailsTheSaveAndKeepsTheOldRecord) {
    put(kName, kOld);
    put("linked.txt", kOld);
    ASSERT_EQ(::link("linked.txt", "second.txt"), 0);
    for (const std::string& name : {kName, std::string("linked.txt")}) {
        SCOPED_TRACE(name);
        const int code = in_child([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{20, 20};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return kCannot;
            if (replace_file(name, kNew)) return 1;
            struct sigaction now {};
            ::sigaction(SIGXFSZ, nullptr, &now);
            return now.sa_handler == SIG_DFL ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << (code > 128 ? "ended by a signal" : "saved, or the handling changed");
        EXPECT_EQ(bytes_of(name), kOld);
    }
    EXPECT_EQ(bytes_of("second.txt"), kOld);
    EXPECT_EQ(entries(), (std::vector<std::string>{kName, "linked.txt", "second.txt"}));
}

// A record that is a file mounted of its own onto the name (as containers
// mount files): it cannot be renamed over, and is written in place. In a
// mount namespace of the child's own.
TEST_F(RecordFileTest, ABindMountedRecordIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may mount";
    fs::create_directory("outside");
    fs::create_directory("work");
    put("outside/source.txt", kOld);
    put("work/" + kName, "under the mount,");
    const int code = in_child([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("outside/source.txt", ("work/" + kName).c_str(), nullptr, MS_BIND, nullptr) !=
                0) {
            return kCannot;
        }
        if (::chdir("work") != 0) return 3;
        return replace_file(kName, kNew) ? 0 : 1;
    });
    if (code == kCannot) GTEST_SKIP() << "no mount namespace of the test's own here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(bytes_of("outside/source.txt"), kNew);
    EXPECT_EQ(bytes_of("work/" + kName), "under the mount,");
    EXPECT_EQ(entries("work"), std::vector<std::string>{kName});
}

// Another user's record that the saver may write: in a sticky folder, where
// only its owner may rename over it, and in the saver's own folder, where a
// new file would be the saver's. It is written in place and stays its
// owner's.
TEST_F(RecordFileTest, AnotherUsersRecordStaysTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can set the scene for another user";
    ASSERT_EQ(::chmod(".", 0755), 0);
    struct Case {
        const char* folder;
        uid_t folder_owner;
        mode_t folder_mode;
    };
    for (const Case& c : {Case{"sticky", 0, 01777}, Case{"users", kUser, 0755}}) {
        SCOPED_TRACE(c.folder);
        fs::create_directory(c.folder);
        ASSERT_EQ(::chown(c.folder, c.folder_owner, c.folder_owner), 0);
        ASSERT_EQ(::chmod(c.folder, c.folder_mode), 0);
        const std::string record = std::string(c.folder) + "/" + kName;
        put(record, kOld, 0666);
        const ino_t before = stat_of(record).st_ino;
        const int code = in_child([&] {
            if (::setgid(kUser) != 0 || ::setuid(kUser) != 0) return kCannot;
            if (::chdir(c.folder) != 0) return 3;
            return replace_file(kName, kNew) ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(bytes_of(record), kNew);
        const struct stat after = stat_of(record);
        EXPECT_EQ(after.st_ino, before);
        EXPECT_EQ(after.st_uid, 0u);
        EXPECT_EQ(after.st_gid, 0u);
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        EXPECT_EQ(entries(c.folder), std::vector<std::string>{kName});
    }
}

}  // namespace
}  // namespace voltara::frame

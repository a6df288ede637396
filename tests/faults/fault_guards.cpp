/*
 * Scope guards for the fault tests: each constructor changes one piece of file system or process
 * state, keeps what it needs to undo it, and reports a failure in `why_not` or a flag, so that the
 * destructor undoes only what actually took effect. ReadOnly picks permission bits or a read-only
 * bind mount by effective user id; Immutable sets the immutable attribute through a directory
 * descriptor; FileSizeLimit lowers the soft file size limit; SmallFileSystem mounts a sized tmpfs;
 * HangGuard runs a watcher thread that ends the process unless its destructor signals first.
 */
#include "tests/faults/fault_guards.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace voltara::testing {

// ---------------------------------------------------------------- ReadOnly

ReadOnly::ReadOnly(const std::string& path) : path_(path) {
    if (geteuid() != 0) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) {
            why_not = std::string("stat: ") + std::strerror(errno);
            return;
        }
        // Masked with 07777 so that set-id and sticky bits come back too.
        mode_ = st.st_mode & 07777;
        // A directory stays searchable; nothing can be written.
        const mode_t read_only = S_ISDIR(st.st_mode) ? 0555 : 0444;
        if (chmod(path.c_str(), read_only) != 0) {
            why_not = std::string("chmod: ") + std::strerror(errno);
            return;
        }
        chmodded_ = true;
        return;
    }
    // The superuser writes whatever the permission bits say: a read-only bind
    // mount of the path over itself stops even the superuser.
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        why_not = std::string("bind mount not permitted: ") + std::strerror(errno);
        return;
    }
    // Set before the remount, so a failed remount still leaves the bind mount to be undone.
    mounted_ = true;
    // A read-only flag given with the first bind mount has no effect; the bind must be remounted
    // to become read-only.
    if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        why_not = std::string("read-only remount not permitted: ") + std::strerror(errno);
    }
}

ReadOnly::~ReadOnly() {
    // A detached unmount succeeds even while something in the test still uses the path.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    if (chmodded_) chmod(path_.c_str(), mode_);
}

// ---------------------------------------------------------------- Immutable

Immutable::Immutable(const std::string& path) {
    // O_DIRECTORY makes a path that is not a directory fail here, with `why_not` set.
    fd_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        why_not = std::string("open: ") + std::strerror(errno);
        return;
    }
    if (ioctl(fd_, FS_IOC_GETFLAGS, &flags_) != 0) {
        why_not = std::string("no file attributes here: ") + std::strerror(errno);
        return;
    }
    int immutable = flags_ | FS_IMMUTABLE_FL;
    if (ioctl(fd_, FS_IOC_SETFLAGS, &immutable) != 0) {
        why_not = std::string("cannot make a directory immutable: ") + std::strerror(errno);
    }
}

Immutable::~Immutable() {
    if (fd_ < 0) return;
    // Flags are written back only when setting them succeeded.
    if (why_not.empty()) ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    close(fd_);
}

// ---------------------------------------------------------------- FileSizeLimit

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit old{};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0) return;
    old_cur_ = old.rlim_cur;
    old_max_ = old.rlim_max;
    rlimit limit = old;
    // Only the soft limit changes; the hard limit stays, so an unprivileged process can raise the
    // soft limit back. A `bytes` above the hard limit makes setrlimit fail and leaves `set_`
    // false.
    limit.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (set_) {
        const rlimit old{.rlim_cur = old_cur_, .rlim_max = old_max_};
        setrlimit(RLIMIT_FSIZE, &old);
    }
}

// ---------------------------------------------------------------- SmallFileSystem

SmallFileSystem::SmallFileSystem(const std::string& path, int kib) : path_(path) {
    if (geteuid() != 0) return;
    // A `kib` of 64 gives "size=64k".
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
    // Unbuffered, so each fwrite reaches the file system and the first refusal shows at once.
    std::setvbuf(f, nullptr, _IONBF, 0);
    const std::string block(512, 'f');
    bool refused = false;
    // At most 100000 blocks of 512 bytes, about 49 MiB; a file system taking all of them makes
    // fill return false.
    for (int i = 0; i < 100000 && !refused; ++i) {
        refused = std::fwrite(block.data(), 1, block.size(), f) != block.size();
    }
    std::fclose(f);
    return refused;
}

// ---------------------------------------------------------------- HangGuard

HangGuard::HangGuard(std::string what, int seconds) {
    // The thread uses members through `this`; `watcher_` is declared after the mutex, the
    // condition and the flag, so those exist before it starts.
    watcher_ = std::thread([this, what = std::move(what), seconds] {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wakeups and a destructor that ran before the wait began.
        if (done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return ended_; })) return;
        std::fprintf(stderr, "FAILED: %s did not end within %d s: it hangs\n", what.c_str(),
                     seconds);
        std::fflush(stderr);
        // _Exit does not flush stdio, hence the fflush before it.
        std::_Exit(1);
    });
}

HangGuard::~HangGuard() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the watcher cannot check the flag and then miss the notification.
        ended_ = true;
    }
    done_.notify_one();
    watcher_.join();
}

}  // namespace voltara::testing

// Scope guards of the fault tests: a directory or file made read-only, a
// directory made immutable, a small file system that fills up, a file size
// limit, and a watch on a call that may hang.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace voltara::testing {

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

// A directory made immutable (chattr +i): no entry may be made, removed or
// renamed in it, by the superuser neither, while the files in it may still
// be written. The flag goes with the object.
class Immutable {
public:
    // Empty `why_not` when the directory was made immutable.
    explicit Immutable(const std::string& path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    std::string why_not;

private:
    int fd_ = -1;
    int flags_ = 0;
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

// A file size limit of `bytes` for this process; the old limit comes back
// with the object. SIGXFSZ keeps its handling: a save ignores it itself, so
// that a write past the limit fails with EFBIG instead of ending the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool set() const { return set_; }

private:
    unsigned long old_cur_ = 0;
    unsigned long old_max_ = 0;
    bool set_ = false;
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

}  // namespace voltara::testing

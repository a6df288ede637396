// The record's file on POSIX calls rather than QSaveFile and QFile, for three
// reasons:
// - the name's own bytes: every call works relative to the working directory
//   on the name as it is, so that a folder whose name is not UTF-8 works as
//   any other (an absolute path through QString would turn those bytes into
//   U+FFFD and name a folder that does not exist);
// - the owner: QSaveFile's new file belongs to whoever saves, and carries no
//   ACL and no extended attribute of the old one;
// - the cases where no new file may take the old one's place (below), where
//   the file is written in place instead, which QSaveFile does not do.
//
// A new file replaces the old one only where it can be the old one in every
// respect its owner set: the same owner and group, the same permission bits,
// the same ACL and extended attributes (carried over, and checked), and no
// second link. It is written unnamed beside the record (O_TMPFILE), synced,
// linked in as "NAME.saving-XXXXXX" and renamed over the record; on a file
// system without unnamed files it has that name from the start, and a save
// killed meanwhile leaves it behind. In every other case, and where the
// folder refuses the new file or the rename (a sticky folder, a file mounted
// of its own, another file system), the existing file is overwritten from
// its start, cut to the new length and synced, and a failure on the way
// writes its old bytes back.
#include "frame/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <map>
#include <random>

namespace voltara::frame {

namespace {

// Closes a descriptor when it goes; AT_FDCWD stands for the working
// directory and is never closed.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes it now, with the close's own result.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// While it lives, a write past the file-size limit (RLIMIT_FSIZE) fails with
// EFBIG instead of ending the program with SIGXFSZ. A signal ignored when it
// comes is discarded, so none is left to act once the old handling is back.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        restore_ = ::sigaction(SIGXFSZ, &ignore, &old_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (restore_) ::sigaction(SIGXFSZ, &old_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction old_ {};
    bool restore_ = false;
};

// The file that a name of the working directory stands for, links followed:
// its folder and its own name there, which is no link.
struct Target {
    Descriptor folder{AT_FDCWD};
    std::string name;
};

// The link's text; false when `name` is no link (or is absent).
bool read_link(int folder, const std::string& name, std::string& text) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            text = std::move(buffer);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Follows `path` from the working directory through every link, as an open
// would, to the folder and name of what it leads to (which need not exist: a
// dangling link names the file a save creates). A link's text is relative to
// the folder that holds the link. False when a folder on the way cannot be
// opened or the links go round.
bool find_target(const std::string& path, Target& target) {
    std::string next = path;
    for (int links = 0;; ++links) {
        // The kernel's own bound on the links of one lookup.
        if (links > 40) {
            errno = ELOOP;
            return false;
        }
        const std::size_t slash = next.rfind('/');
        if (slash != std::string::npos) {
            const std::string folder = slash == 0 ? "/" : next.substr(0, slash);
            const int fd =
                ::openat(target.folder.get(), folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) return false;
            target.folder.reset(fd);
            next = next.substr(slash + 1);
        }
        // A text ending in "/" names a folder, which no save replaces.
        target.name = next.empty() ? "." : next;
        if (!read_link(target.folder.get(), target.name, next)) {
            return errno == EINVAL || errno == ENOENT;
        }
    }
}

// Writes every byte from the file's offset on, through interrupted and short
// writes.
bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool truncate_to(int fd, std::size_t size) {
    while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Every extended attribute of the open file that the saver may see, the ACL
// among them (system.posix_acl_access), by name; false when they cannot be
// listed or read. A file system without attributes has none.
bool attributes_of(int fd, std::map<std::string, std::string>& out) {
    out.clear();
    std::string names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        if (size == 0) return true;
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return false;  // ERANGE: it grew meanwhile
    }
    for (std::size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        std::string value;
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
            if (size < 0) return false;
            value.assign(static_cast<std::size_t>(size), '\0');
            const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
            if (got >= 0) {
                value.resize(static_cast<std::size_t>(got));
                break;
            }
            if (errno != ERANGE) return false;
        }
        out.emplace(name, std::move(value));
    }
    return true;
}

// The attributes of the old file, which the new one is to have.
struct OldFile {
    struct stat st {};
    std::map<std::string, std::string> attributes;
};

// Gives the new file the old one's attributes, and no others (a folder's
// default ACL gives a new file one). What cannot be given shows in the check
// that follows.
void carry_attributes(int fd, const OldFile& old) {
    std::map<std::string, std::string> now;
    if (attributes_of(fd, now)) {
        for (const auto& [name, value] : now) {
            if (old.attributes.count(name) == 0) (void)::fremovexattr(fd, name.c_str());
        }
    }
    for (const auto& [name, value] : old.attributes) {
        (void)::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
    }
}

// The new file takes the old one's owner and group where the saver may give
// them (the superuser may; a user may give a group of theirs), its attributes
// and its permission bits, the sticky bit included; the bits come last, as
// the owner's change clears the set-id bits and the ACL sets the group's. A
// set-user-id or set-group-id bit goes with them only where the new file has
// the old one's owner or group: a user saving someone's set-id file must not
// make a set-id file of their own, not even for the moment before the check.
// True when the new file is then the old one in every respect.
bool take_the_old_ones_place(int fd, const OldFile& old) {
    if (::fchown(fd, old.st.st_uid, old.st.st_gid) != 0) (void)::fchown(fd, -1, old.st.st_gid);
    carry_attributes(fd, old);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    mode_t mode = old.st.st_mode & 01777;
    if (now.st_uid == old.st.st_uid) mode |= old.st.st_mode & S_ISUID;
    if (now.st_gid == old.st.st_gid) mode |= old.st.st_mode & S_ISGID;
    if (::fchmod(fd, mode) != 0 || ::fstat(fd, &now) != 0) return false;
    std::map<std::string, std::string> attributes;
    return now.st_uid == old.st.st_uid && now.st_gid == old.st.st_gid &&
           (now.st_mode & 07777) == (old.st.st_mode & 07777) && attributes_of(fd, attributes) &&
           attributes == old.attributes;
}

// A name for the temporary beside the record: the record's name, what the
// file is, and six random letters or digits; the record's name cut short
// where the whole would be longer than a name may be.
std::string temporary_name(const std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    constexpr std::size_t kSuffix = sizeof ".saving-XXXXXX" - 1;
    std::string out = name.substr(0, NAME_MAX - kSuffix) + ".saving-";
    for (int i = 0; i < 6; ++i) out += kLetters[pick(random)];
    return out;
}

constexpr int kNameTries = 100;

// Whether an errno says that the folder itself refuses a new file, where the
// record may still be writable: no write permission on the folder, a folder
// that may not change (immutable), or a read-only file system, which may yet
// hold a record mounted writable of its own.
bool folder_refuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Whether an errno from a rename over the record says that this record may
// not be replaced, where it may still be written: a sticky folder and another
// user's file (EPERM), a file mounted of its own (EBUSY), a link to another
// file system (EXDEV).
bool rename_refused(int error) { return error == EPERM || error == EBUSY || error == EXDEV; }

// Whether an errno from an open with O_TMPFILE says that the file system
// makes no unnamed files (EISDIR: a kernel that does not know the flag).
bool no_unnamed_files(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The permission bits a temporary is made with: a new record's own (those
// the umask leaves), but only the saver's while it takes the place of an old
// one, whose bits it gets once it is written: nobody else may open it
// meanwhile and write into the record later.
mode_t creation_mode(const OldFile* old) { return old == nullptr ? 0666 : 0600; }

// Saved; failed, the old file kept; or, nothing changed, the file is to be
// written in place.
enum class Outcome { Saved, Failed, InPlace };

// The record, the old file's owner, mode and attributes, and the sync that
// makes them durable. The sync's failure counts: a record that never reached
// the disk must not take the old one's place.
Outcome fill(int fd, const std::string& bytes, const OldFile* old) {
    if (!write_all(fd, bytes)) return Outcome::Failed;
    if (old != nullptr && !take_the_old_ones_place(fd, *old)) return Outcome::InPlace;
    return ::fsync(fd) == 0 ? Outcome::Saved : Outcome::Failed;
}

// Renames the temporary over the record; the temporary goes unless it is in
// place.
Outcome put_in_place(const Target& target, const std::string& temporary) {
    if (::renameat(target.folder.get(), temporary.c_str(), target.folder.get(),
                   target.name.c_str()) == 0) {
        return Outcome::Saved;
    }
    const int error = errno;
    ::unlinkat(target.folder.get(), temporary.c_str(), 0);
    return rename_refused(error) ? Outcome::InPlace : Outcome::Failed;
}

// The temporary made under its name from the start.
Outcome replace_through_named(const Target& target, const std::string& bytes, const OldFile* old) {
    std::string temporary;
    Descriptor fd;
    for (int tries = 0;; ++tries) {
        temporary = temporary_name(target.name);
        fd.reset(::openat(target.folder.get(), temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          creation_mode(old)));
        if (fd.get() >= 0) break;
        if (errno == EEXIST && tries < kNameTries) continue;
        return folder_refuses(errno) ? Outcome::InPlace : Outcome::Failed;
    }
    Outcome filled = fill(fd.get(), bytes, old);
    if (filled == Outcome::Saved && !fd.close()) filled = Outcome::Failed;
    if (filled != Outcome::Saved) {
        ::unlinkat(target.folder.get(), temporary.c_str(), 0);
        return filled;
    }
    return put_in_place(target, temporary);
}

// Gives the unnamed file `fd` the name `temporary` in the target's folder:
// through its /proc entry, which any user may link, or else by descriptor,
// which the kernel may keep for a privileged caller.
bool link_unnamed(int fd, const Target& target, const std::string& temporary) {
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, entry.c_str(), target.folder.get(), temporary.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno == EEXIST) return false;
    return ::linkat(fd, "", target.folder.get(), temporary.c_str(), AT_EMPTY_PATH) == 0;
}

// Replaces the record through a temporary beside it, unnamed while it is
// written where the file system allows.
Outcome replace_atomically(const Target& target, const std::string& bytes, const OldFile* old) {
    Descriptor fd(
        ::openat(target.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creation_mode(old)));
    if (fd.get() < 0) {
        if (no_unnamed_files(errno)) return replace_through_named(target, bytes, old);
        return folder_refuses(errno) ? Outcome::InPlace : Outcome::Failed;
    }
    // Nothing to remove on failure: an unnamed file goes with its descriptor.
    if (const Outcome filled = fill(fd.get(), bytes, old); filled != Outcome::Saved) return filled;

    // A file has no name of its own until it is linked, and a link never
    // replaces: it takes a new name, and the rename then puts it in place.
    std::string temporary;
    for (int tries = 0;; ++tries) {
        temporary = temporary_name(target.name);
        if (link_unnamed(fd.get(), target, temporary)) break;
        if (errno == EEXIST && tries < kNameTries) continue;
        // Neither way of linking is open here (no /proc, say): the record
        // goes the named way, written again.
        if (errno == ENOENT || errno == EPERM) return replace_through_named(target, bytes, old);
        return Outcome::Failed;
    }
    if (!fd.close()) {
        ::unlinkat(target.folder.get(), temporary.c_str(), 0);
        return Outcome::Failed;
    }
    return put_in_place(target, temporary);
}

// Whether the file may be replaced or written: only a regular file, as a FIFO
// or a device node would become a regular file in its place (or, written in
// place, block or act on its device); and not a file that its owner may not
// write, whoever saves, the superuser too, whom the permission bits do not
// stop.
bool may_take_the_record(const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) != 0;
}

// The whole contents of the open file from its start; false when they cannot
// be read.
bool read_all(int fd, std::size_t size, std::string& out) {
    out.assign(size, '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Waits until no other save writes the open file in place (a lock of its
// open file that goes with the descriptor), so that two saves at once cannot
// mix their records; false when the file stays locked for seconds. Where the
// file system has no locks the save goes on without.
bool lock_for_writing(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;  // the whole file
    for (int waited = 0; ::fcntl(fd, F_OFD_SETLK, &lock) != 0; ++waited) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) return true;
        if (waited == 5000) return false;
        ::usleep(1000);
    }
    return true;
}

// Makes the open file hold exactly `bytes` and syncs it: overwritten from its
// start, then cut to their length.
bool overwrite(int fd, const std::string& bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, bytes) && truncate_to(fd, bytes.size()) &&
           ::fsync(fd) == 0;
}

// Writes the record into the existing file. Nothing is created: a folder that
// refuses new files and holds no record gets none. The open does not block (a
// FIFO put there meanwhile) and what it opened is checked again, as the name
// may have changed since. The old contents are read first and written back
// when the new ones cannot be written whole: overwriting bytes the file has
// needs no new space, so a full disk, which refuses only the growth, keeps
// the old record. A record that the saver may write but not read is written
// without that way back.
bool write_in_place(const Target& target, const std::string& bytes) {
    constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    Descriptor fd(::openat(target.folder.get(), target.name.c_str(), O_RDWR | kFlags));
    bool readable = fd.get() >= 0;
    if (!readable && errno == EACCES) {
        fd.reset(::openat(target.folder.get(), target.name.c_str(), O_WRONLY | kFlags));
    }
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !may_take_the_record(st)) return false;
    if (!lock_for_writing(fd.get()) || ::fstat(fd.get(), &st) != 0) return false;
    std::string old;
    if (readable && !read_all(fd.get(), static_cast<std::size_t>(st.st_size), old)) return false;
    // Synced: the record is on the disk, whatever the close says.
    if (overwrite(fd.get(), bytes)) return true;
    if (readable) (void)overwrite(fd.get(), old);
    return false;
}

// What the old file found under the name is: one that a new file may
// replace (its attributes read); one to be written in place, which keeps
// whatever it has (a second name, or a record that its owner may only write,
// whose attributes cannot be read); or gone, as another save has just put
// its own file in its place.
enum class OldFileIs { Replaceable, ToWriteInPlace, Gone };

// Opens the old file to read its attributes, and checks that it is still the
// one that was found.
OldFileIs examine_old_file(const Target& target, const struct stat& found, OldFile& old) {
    if (found.st_nlink == 0) return OldFileIs::Gone;
    if (found.st_nlink != 1) return OldFileIs::ToWriteInPlace;
    const Descriptor fd(::openat(target.folder.get(), target.name.c_str(),
                                 O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno == ENOENT || errno == ELOOP ? OldFileIs::Gone : OldFileIs::ToWriteInPlace;
    }
    if (::fstat(fd.get(), &old.st) != 0) return OldFileIs::ToWriteInPlace;
    if (old.st.st_dev != found.st_dev || old.st.st_ino != found.st_ino) return OldFileIs::Gone;
    return attributes_of(fd.get(), old.attributes) ? OldFileIs::Replaceable
                                                   : OldFileIs::ToWriteInPlace;
}

// How often a save starts over when another one has put a new file in place
// between its look at the file and its reading of the attributes.
constexpr int kGoneTries = 100;

}  // namespace

bool file_exists(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0;
}

std::string read_file_start(const std::string& name, std::size_t limit) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const Descriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};

    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the end, or a read error: keep what came
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool replace_file(const std::string& name, const std::string& bytes) {
    const FileSizeSignalIgnored file_size_signal;
    for (int tries = 0;; ++tries) {
        Target target;
        if (!find_target(name, target)) return false;
        struct stat found {};
        if (::fstatat(target.folder.get(), target.name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return false;
            return replace_atomically(target, bytes, nullptr) == Outcome::Saved;
        }
        // A link here is one made since the links were followed: not replaced.
        if (!may_take_the_record(found)) return false;
        OldFile old;
        switch (examine_old_file(target, found, old)) {
            case OldFileIs::Replaceable: break;
            case OldFileIs::ToWriteInPlace: return write_in_place(target, bytes);
            case OldFileIs::Gone:
                if (tries < kGoneTries) continue;
                return false;
        }
        switch (replace_atomically(target, bytes, &old)) {
            case Outcome::Saved: return true;
            case Outcome::Failed: return false;
            case Outcome::InPlace: return write_in_place(target, bytes);
        }
        return false;
    }
}

}  // namespace voltara::frame

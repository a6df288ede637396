// Saving and loading a form's record, on the bytes of the file's name,
// relative to the working directory: no path goes through a text type, so a
// folder whose name is not UTF-8 works as any other.
//
// A save replaces the record atomically where the folder may be written: the
// record goes to a temporary file beside it, which is renamed over it only
// when every byte has been written and synced to the disk, so a failed save
// leaves the old record as it was. The temporary has no name while it is
// written (O_TMPFILE); it is linked in as "NAME.saving-XXXXXX" just before
// the rename. On a file system without unnamed files it is made under that
// name from the start, and a save killed meanwhile leaves it behind. Where
// the folder refuses new files but the record itself may be written, the
// record is emptied and written in place.
#include "frame/saved_results.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "frame/texts.h"
#include "toolkit/toolkit.h"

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

// Writes every byte, through interrupted and short writes.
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

// The new file takes the old one's owner and group where the saver may give
// them (the superuser may; a user may give a group of theirs), and its
// permission bits, the sticky bit included. A set-user-id or set-group-id bit
// goes with them only where the new file has the old one's owner or group: a
// user saving someone's set-id file must not make it a set-id file of their
// own.
bool keep_owner_and_mode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, -1, old.st_gid);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    mode_t mode = old.st_mode & 01777;
    if (now.st_uid == old.st_uid) mode |= old.st_mode & S_ISUID;
    if (now.st_gid == old.st_gid) mode |= old.st_mode & S_ISGID;
    return ::fchmod(fd, mode) == 0;
}

// The record, the old file's owner and mode, and the sync that makes them
// durable. The sync's failure counts: a record that never reached the disk
// must not take the old one's place.
bool fill(int fd, const std::string& bytes, const struct stat* old) {
    return write_all(fd, bytes) && (old == nullptr || keep_owner_and_mode(fd, *old)) &&
           ::fsync(fd) == 0;
}

// A name for the temporary beside the record: the record's name, what the
// file is, and six random letters or digits.
std::string temporary_name(const std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string out = name + ".saving-";
    for (int i = 0; i < 6; ++i) out += kLetters[pick(random)];
    return out;
}

constexpr int kNameTries = 100;

// Whether an errno says that the folder itself refuses a new file, where the
// record may still be writable: no write permission on the folder, a folder
// that may not change (immutable), or a read-only file system, which may yet
// hold a record mounted writable of its own.
bool folder_refuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Whether an errno from an open with O_TMPFILE says that the file system
// makes no unnamed files (EISDIR: a kernel that does not know the flag).
bool no_unnamed_files(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

enum class Outcome { Saved, Failed, FolderRefuses };

// Renames the temporary over the record; the temporary goes on failure.
Outcome put_in_place(const Target& target, const std::string& temporary) {
    if (::renameat(target.folder.get(), temporary.c_str(), target.folder.get(),
                   target.name.c_str()) == 0) {
        return Outcome::Saved;
    }
    ::unlinkat(target.folder.get(), temporary.c_str(), 0);
    return Outcome::Failed;
}

// The temporary made under its name from the start.
Outcome replace_through_named(const Target& target, const std::string& bytes,
                              const struct stat* old) {
    std::string temporary;
    Descriptor fd;
    for (int tries = 0;; ++tries) {
        temporary = temporary_name(target.name);
        fd.reset(::openat(target.folder.get(), temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.get() >= 0) break;
        if (errno == EEXIST && tries < kNameTries) continue;
        return folder_refuses(errno) ? Outcome::FolderRefuses : Outcome::Failed;
    }
    if (!fill(fd.get(), bytes, old) || !fd.close()) {
        ::unlinkat(target.folder.get(), temporary.c_str(), 0);
        return Outcome::Failed;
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
Outcome replace_atomically(const Target& target, const std::string& bytes, const struct stat* old) {
    Descriptor fd(::openat(target.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (no_unnamed_files(errno)) return replace_through_named(target, bytes, old);
        return folder_refuses(errno) ? Outcome::FolderRefuses : Outcome::Failed;
    }
    if (!fill(fd.get(), bytes, old)) return Outcome::Failed;  // nothing to remove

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

// Empties the existing record and writes it again, where the folder refuses
// a temporary. Nothing is created: a folder that refuses new files and holds
// no record gets none. The open does not block (a FIFO put there meanwhile)
// and what it opened is checked again, as the name may have changed since.
bool write_in_place(const Target& target, const std::string& bytes) {
    Descriptor fd(::openat(target.folder.get(), target.name.c_str(),
                           O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !may_take_the_record(st)) return false;
    while (::ftruncate(fd.get(), 0) != 0) {
        if (errno != EINTR) return false;
    }
    return write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close();
}

// Writes the whole record; false when it could not be written, made durable
// or put in place, and when the file must not be replaced. Through a link of
// that name the link stays a link and its target gets the record, the
// temporary lying beside the target.
bool write_record(const RecordLayout& layout, const std::string& bytes) {
    Target target;
    if (!find_target(layout.file, target)) return false;
    struct stat old {};
    const bool replaces =
        ::fstatat(target.folder.get(), target.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replaces && errno != ENOENT) return false;
    // A link here is one made since the links were followed: not replaced.
    if (replaces && !may_take_the_record(old)) return false;

    switch (replace_atomically(target, bytes, replaces ? &old : nullptr)) {
        case Outcome::Saved: return true;
        case Outcome::Failed: return false;
        case Outcome::FolderRefuses: return replaces && write_in_place(target, bytes);
    }
    return false;
}

// The whole record, up to kMaxRecordBytes; empty when the file cannot be
// opened or read, or is not a regular file. A FIFO, a socket or a device of
// that name (or a link to one) is never read: a FIFO would block the open
// until some writer came, and then every read while the writer stays; opening
// a device may act on it. The open itself does not block, and what it opened
// is checked again, as the name may have changed meanwhile.
std::string read_record(const RecordLayout& layout) {
    const char* path = layout.file.c_str();
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const Descriptor fd(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};

    std::string bytes(kMaxRecordBytes, '\0');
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

}  // namespace

void save(const std::string& window, const RecordLayout& layout) {
    // A record that would not load back as the form shows it is refused
    // before the file is touched.
    std::vector<std::string> texts;
    texts.reserve(layout.fields.size());
    bool latin1 = true;
    for (const std::string& control : layout.fields) {
        texts.push_back(tk::get_text(window, control));
        latin1 = latin1 && tk::text_is_latin1(window, control);
    }
    // A comma would end the field early on loading and move every later
    // field into the wrong control.
    for (const std::string& text : texts) {
        if (text.find(',') != std::string::npos) {
            tk::plain_box(refused_save_message(layout.file, "a field holds a comma"));
            return;
        }
    }
    // The record holds single bytes: any other character would be saved as
    // "?".
    if (!latin1) {
        tk::plain_box(
            refused_save_message(layout.file, "a field holds a character outside Latin-1"));
        return;
    }
    std::optional<int> decimals;
    if (layout.decimals) decimals = tk::get_value(window, kDecimalsSpinner);
    const std::string record = encode_record(texts, decimals);
    // A load reads no further than the bound: a longer record would come back
    // without its end.
    if (record.size() > kMaxRecordBytes) {
        tk::plain_box(refused_save_message(layout.file, "the record is longer than " +
                                                            std::to_string(kMaxRecordBytes) +
                                                            " bytes"));
        return;
    }

    if (!write_record(layout, record)) tk::plain_box(cannot_open_message(layout.file));
}

void load(const std::string& window, const RecordLayout& layout) {
    // Presence is the existence of any entry of that name, through links;
    // one that cannot be read as a file (a directory, say) then loads
    // nothing, like any other unreadable file.
    struct stat st {};
    if (::stat(layout.file.c_str(), &st) != 0) {
        tk::plain_box(missing_message(layout.file));
        return;
    }
    const LoadPlan plan = plan_load(layout, read_record(layout));
    for (std::size_t k = 0; k < plan.texts.size(); ++k) {
        tk::set_text(window, layout.fields[k], plan.texts[k]);
    }
    if (plan.decimals) tk::set_value(window, kDecimalsSpinner, *plan.decimals);
    for (int i = 0; i < plan.surplus; ++i) tk::plain_box(layout.surplus);
}

}  // namespace voltara::frame
